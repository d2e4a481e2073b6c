#include "DockWidgetTab_p.h"

#include "ButtonText.h"
#include "DockAreaTitleBar.h"
#include "DockAreaWidget.h"
#include "DockContainerWidget.h"
#include "DockDragController_p.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockWidget.h"
#include "DragSource.h"
#include "ElidingLabel.h"
#include "FlatToolButton.h"
#include "FloatingDockContainer.h"
#include "FocusFrame.h"
#include "Repolish.h"
#include "ContentFocus.h"
#include "StandardIcons.h"
#include "UserGestures_p.h"
#include "WidgetDisposal.h"

#include <QtGui/QAccessible>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace mvx {

namespace {

constexpr int SeparatorWidth = 1;
constexpr int ActiveMarkHeight = 2;

// Accessibility tools name a tab by its title, read when they ask: an
// accessible name set on every tab would have Qt make an accessibility
// object for each of them up front.
class AccessibleTab : public QAccessibleWidget {
public:
    explicit AccessibleTab(CDockWidgetTab* tab) : QAccessibleWidget(tab, QAccessible::Border) {}

    QString text(QAccessible::Text text) const override {
        // A name the application gives still wins.
        if (text == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const CDockWidgetTab*>(widget())->text();
        return QAccessibleWidget::text(text);
    }
};

QAccessibleInterface* accessibleTab(const QString& className, QObject* object) {
    if (className == QLatin1String(CDockWidgetTab::staticMetaObject.className()))
        return new AccessibleTab(static_cast<CDockWidgetTab*>(object));
    return nullptr;
}

} // namespace

void DockWidgetTabPrivate::applyLook() const {
    const bool own = !internal::isStyledBySheet(q);
    if (own)
        q->setContentsMargins(0, 0, SeparatorWidth, active ? ActiveMarkHeight : 0);
    titleLabel->setForegroundRole(own && active && focused ? QPalette::HighlightedText
                                                           : QPalette::WindowText);
    q->update();
}

void DockWidgetTabPrivate::translateTexts() const {
    if (closeButton)
        internal::setButtonText(closeButton, CDockWidgetTab::tr("Close Tab"));
}

QToolButton* DockWidgetTabPrivate::ensureCloseButton() {
    if (closeButton)
        return closeButton;
    closeButton = new internal::FlatToolButton(q);
    closeButton->setObjectName(QStringLiteral("tabCloseButton"));
    closeButton->setIcon(internal::closeIcon(q));
    translateTexts();
    QObject::connect(closeButton, &QToolButton::clicked, q, &CDockWidgetTab::closeRequested);
    // Hidden until the state asks for it, whether or not the tab shows.
    closeButton->setVisible(false);
    layout->addWidget(closeButton);
    return closeButton;
}

QLabel* DockWidgetTabPrivate::ensureIconLabel() {
    if (iconLabel)
        return iconLabel;
    iconLabel = new QLabel(q);
    iconLabel->setObjectName(QStringLiteral("dockWidgetTabIcon"));
    iconLabel->setVisible(false);
    layout->insertWidget(0, iconLabel);
    return iconLabel;
}

QPalette::ColorRole DockWidgetTabPrivate::backgroundRole(bool hovered) const {
    if (active)
        return focused ? QPalette::Highlight : QPalette::Base;
    return hovered ? QPalette::Midlight : QPalette::Window;
}

DockWidgetTabPrivate* CDockWidgetTab::*DockWidgetTabPrivate::s_d = nullptr;

CDockWidgetTab::CDockWidgetTab(CDockWidget* dockWidget, QWidget* parent)
    : QFrame(parent), d(new DockWidgetTabPrivate(this)) {
    DockWidgetTabPrivate::locate(&CDockWidgetTab::d);
    static const bool accessible = (QAccessible::installFactory(accessibleTab), true);
    Q_UNUSED(accessible);
    d->dockWidget = dockWidget;
    setObjectName(QStringLiteral("dockWidgetTab"));
    // Reached by Tab, not by a click: a click gives the focus to the content.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);

    d->titleLabel = new internal::ElidingLabel(this);
    d->titleLabel->setObjectName(QStringLiteral("dockWidgetTabLabel"));

    d->layout = new QHBoxLayout(this);
    d->layout->setContentsMargins(8, 2, 3, 2);
    d->layout->setSpacing(4);
    d->layout->addWidget(d->titleLabel, 1);
    d->updateContent();
    d->updateCloseButton();
    d->applyLook();
}

CDockWidgetTab::~CDockWidgetTab() {
    delete d;
}

CDockWidget* CDockWidgetTab::dockWidget() const {
    return d->dockWidget;
}

CDockAreaWidget* CDockWidgetTab::dockAreaWidget() const {
    return d->dockWidget->dockAreaWidget();
}

QAbstractButton* CDockWidgetTab::closeButton() const {
    return d->ensureCloseButton();
}

bool CDockWidgetTab::isActiveTab() const {
    return d->active;
}

bool CDockWidgetTab::isFocused() const {
    return d->focused;
}

QString CDockWidgetTab::text() const {
    return d->titleLabel->text();
}

void CDockWidgetTab::mousePressEvent(QMouseEvent* event) {
    event->accept();
    d->drag.press(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

void CDockWidgetTab::mouseMoveEvent(QMouseEvent* event) {
    if (d->drag.follows(event))
        return;
    const QPoint globalPos = event->globalPosition().toPoint();
    CDockAreaWidget* area = dockAreaWidget();
    if (!area || !(event->buttons() & Qt::LeftButton) || !d->drag.isPressed() ||
        !internal::userMay(d->dockWidget, CDockWidget::DockWidgetMovable)) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    const QWidget* titleBar = area->titleBar();
    const QRect bar(titleBar->mapToGlobal(QPoint(0, 0)), titleBar->size());
    const int outside = qMax(bar.top() - globalPos.y(), globalPos.y() - bar.bottom());
    // Along its bar the tab moves between the others; out of it, it is dragged.
    if (outside < QApplication::startDragDistance()) {
        d->moveAlongTheBar(globalPos);
        return;
    }
    if (!d->drag.starts(event))
        return;
    Q_EMIT dragStartRequested(d->drag.globalPressPos());
    d->drag.start(internal::DragItem::forDockWidget(d->dockWidget), globalPos);
}

void CDockWidgetTab::mouseReleaseEvent(QMouseEvent* event) {
    if (d->drag.release(event))
        return;
    const CDockManager* manager = d->dockWidget->dockManager();
    if (event->button() == Qt::MiddleButton && manager &&
        manager->testManagerConfigFlag(CDockManager::MiddleMouseButtonClosesTab)) {
        event->accept();
        internal::EventScope scope(this);
        Q_EMIT closeRequested();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void DockWidgetTabPrivate::moveAlongTheBar(const QPoint& globalPos) {
    CDockAreaWidget* area = q->dockAreaWidget();
    CDockManager* manager = dockWidget->dockManager();
    if (!manager)
        return;
    const CDockAreaTitleBar* titleBar = area->titleBar();
    const int own = area->indexOf(dockWidget);
    for (int i = 0; i < titleBar->tabCount(); ++i) {
        const CDockWidgetTab* other = titleBar->tab(i);
        if (i == own || !other->isVisible())
            continue;
        const int middle = other->mapToGlobal(other->rect().center()).x();
        const QRect rect(other->mapToGlobal(QPoint(0, 0)), other->size());
        // Past the middle of a neighbour, the tab takes its place.
        const bool passed = i > own ? globalPos.x() > middle : globalPos.x() < middle;
        if (passed && globalPos.x() >= rect.left() && globalPos.x() <= rect.right()) {
            DockManagerPrivate::get(manager)->moveTab(dockWidget, i);
            return;
        }
    }
}

void CDockWidgetTab::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    internal::EventScope scope(this);
    Q_EMIT doubleClicked();
}

void CDockWidgetTab::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    CDockWidget* dockWidget = d->dockWidget;
    CDockAreaWidget* area = dockWidget->dockAreaWidget();
    if (!area)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("dockWidgetTabMenu"));
    CDockManager* manager = dockWidget->dockManager();
    QAction* floating =
        menu.addAction(tr("Float"), dockWidget, [dockWidget] { dockWidget->setFloating(true); });
    floating->setEnabled(manager && !dockWidget->isAloneInFloatingWindow() &&
                         internal::userMay(dockWidget, CDockWidget::DockWidgetFloatable));
    // Where the areas have pin buttons, the tab goes where its area's pin sends it.
    if (manager && manager->testManagerConfigFlag(CDockManager::DockAreaHasAutoHideButton) &&
        !area->dockContainer()->isFloating()) {
        const QPointer<CDockAreaWidget> from(area);
        QAction* autoHide = menu.addAction(tr("Auto-Hide"), dockWidget, [from, dockWidget] {
            CDockManager* manager = dockWidget->dockManager();
            if (!from || !manager || dockWidget->dockAreaWidget() != from || !internal::userMayPin(dockWidget))
                return;
            from->setCurrentDockWidget(dockWidget);
            DockManagerPrivate::get(manager)->pinDockArea(from, false);
        });
        autoHide->setEnabled(internal::userMayPin(dockWidget));
    }
    menu.addSeparator();
    QAction* close = menu.addAction(tr("Close"), this, &CDockWidgetTab::closeRequested);
    close->setEnabled(internal::userMay(dockWidget, CDockWidget::DockWidgetClosable));
    QAction* closeOthers = menu.addAction(tr("Close Others"), area, [area, dockWidget] {
        QList<CDockWidget*> others = area->openedDockWidgets();
        others.removeOne(dockWidget);
        if (CDockManager* manager = dockWidget->dockManager())
            DockManagerPrivate::get(manager)->closeDockWidgets(others);
    });
    const QList<CDockWidget*> opened = area->openedDockWidgets();
    closeOthers->setEnabled(std::any_of(opened.cbegin(), opened.cend(), [dockWidget](const CDockWidget* other) {
        return other != dockWidget && internal::userMay(other, CDockWidget::DockWidgetClosable);
    }));
    internal::EventScope scope(this);
    menu.exec(event->globalPos());
}

void CDockWidgetTab::keyPressEvent(QKeyEvent* event) {
    CDockAreaWidget* area = dockAreaWidget();
    const bool plain = event->modifiers() == Qt::NoModifier;
    if (area && plain && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        d->focusNeighbour(event->key() == Qt::Key_Right ? 1 : -1);
    } else if (area && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                        event->key() == Qt::Key_Space)) {
        area->setCurrentDockWidget(d->dockWidget);
        internal::focusContent(d->dockWidget);
    } else if (area && event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        internal::EventScope scope(this);
        area->titleBar()->tabsMenu()->exec(mapToGlobal(QPoint(0, height())));
    } else {
        QFrame::keyPressEvent(event);
    }
}

void DockWidgetTabPrivate::focusNeighbour(int step) {
    const CDockAreaTitleBar* titleBar = q->dockAreaWidget()->titleBar();
    const int own = q->dockAreaWidget()->indexOf(dockWidget);
    for (int i = own + step; i >= 0 && i < titleBar->tabCount(); i += step) {
        if (CDockWidgetTab* next = titleBar->tab(i); next->isVisible()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void DockWidgetTabPrivate::setActiveTab(bool active) {
    if (this->active == active)
        return;
    this->active = active;
    // The current tab shows its whole title; the others shrink first.
    titleLabel->setKeepsWholeText(active);
    updateCloseButton();
    applyLook();
    internal::repolish(q, "activeTab");
    internal::repolish(titleLabel, "activeTab");
    Q_EMIT q->activeTabChanged(active);
}

void DockWidgetTabPrivate::setFocusedState(bool focused) {
    if (this->focused == focused)
        return;
    this->focused = focused;
    applyLook();
    internal::repolish(q, "focused");
    internal::repolish(titleLabel, "focused");
    Q_EMIT q->focusedChanged(focused);
}

void CDockWidgetTab::paintEvent(QPaintEvent* event) {
    if (internal::isStyledBySheet(this)) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QPalette& colors = palette();
    painter.fillRect(rect(), colors.color(d->backgroundRole(underMouse())));
    painter.fillRect(width() - SeparatorWidth, 0, SeparatorWidth, height(), colors.color(QPalette::Midlight));
    if (d->active)
        painter.fillRect(0, height() - ActiveMarkHeight, width(), ActiveMarkHeight, colors.color(QPalette::Highlight));
    internal::paintFocusFrame(&painter, this,
                              rect().adjusted(2, 2, -SeparatorWidth - 2, -ActiveMarkHeight - 1),
                              d->backgroundRole(underMouse()) == QPalette::Highlight);
}

void CDockWidgetTab::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        d->applyLook();
    if (event->type() == QEvent::LanguageChange)
        d->translateTexts();
}

void DockWidgetTabPrivate::updateContent() {
    titleLabel->setText(dockWidget->windowTitle());
    q->setToolTip(dockWidget->windowTitle());
    // Only a tool that listens hears of the new name, see AccessibleTab.
    if (QAccessible::isActive()) {
        QAccessibleEvent renamed(q, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    const QIcon icon = dockWidget->icon();
    if (icon.isNull()) {
        if (iconLabel)
            iconLabel->hide();
    } else {
        const int extent = q->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, q);
        ensureIconLabel()->setPixmap(icon.pixmap(QSize(extent, extent), q->devicePixelRatio()));
        iconLabel->show();
    }
}

void DockWidgetTabPrivate::updateCloseButton() {
    const CDockManager* manager = dockWidget->dockManager();
    const auto flags = manager ? manager->managerConfigFlags() : CDockManager::configFlags();
    const bool shown = internal::userMay(dockWidget, CDockWidget::DockWidgetClosable) &&
                       (flags.testFlag(CDockManager::AllTabsHaveCloseButton) ||
                        (active && flags.testFlag(CDockManager::ActiveTabHasCloseButton)));
    if (shown)
        ensureCloseButton()->show();
    else if (closeButton)
        closeButton->hide();
}

} // namespace mvx
