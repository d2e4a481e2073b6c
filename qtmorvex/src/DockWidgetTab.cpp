#include "DockWidgetTab.h"

#include "DockAreaWidget.h"
#include "DockManager.h"
#include "DockWidget.h"
#include "DragStartDetector.h"
#include "ElidingLabel.h"
#include "FloatingDockContainer.h"
#include "Repolish.h"
#include "StandardIcons.h"
#include "WidgetDisposal.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace mvx {

struct CDockWidgetTab::Private {
    CDockWidget* dockWidget = nullptr;
    QLabel* iconLabel = nullptr;
    internal::ElidingLabel* titleLabel = nullptr;
    QToolButton* closeButton = nullptr;
    internal::DragStartDetector drag;
    bool active = false;
    bool focused = false;
};

CDockWidgetTab::CDockWidgetTab(CDockWidget* dockWidget, QWidget* parent) : QFrame(parent), d(new Private) {
    d->dockWidget = dockWidget;
    setObjectName(QStringLiteral("dockWidgetTab"));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    d->iconLabel = new QLabel(this);
    d->iconLabel->setObjectName(QStringLiteral("dockWidgetTabIcon"));
    d->titleLabel = new internal::ElidingLabel(this);
    d->titleLabel->setObjectName(QStringLiteral("dockWidgetTabLabel"));
    d->closeButton = new QToolButton(this);
    d->closeButton->setObjectName(QStringLiteral("tabCloseButton"));
    d->closeButton->setAutoRaise(true);
    d->closeButton->setFocusPolicy(Qt::NoFocus);
    d->closeButton->setIcon(internal::closeIcon(this));
    d->closeButton->setToolTip(tr("Close Tab"));
    d->closeButton->setAccessibleName(tr("Close Tab"));
    connect(d->closeButton, &QToolButton::clicked, this, &CDockWidgetTab::closeRequested);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 3, 2);
    layout->setSpacing(4);
    layout->addWidget(d->iconLabel);
    layout->addWidget(d->titleLabel, 1);
    layout->addWidget(d->closeButton);
    updateContent();
    updateCloseButton();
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
    return d->closeButton;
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
    if (d->drag.move(event))
        Q_EMIT dragStartRequested(d->drag.globalPressPos());
    QFrame::mouseMoveEvent(event);
}

void CDockWidgetTab::mouseReleaseEvent(QMouseEvent* event) {
    d->drag.release();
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
    QAction* detach =
        menu.addAction(tr("Detach"), dockWidget, [dockWidget] { dockWidget->setFloating(true); });
    detach->setEnabled(dockWidget->dockManager() && !dockWidget->isAloneInFloatingWindow());
    menu.addSeparator();
    menu.addAction(tr("Close"), this, &CDockWidgetTab::closeRequested);
    QAction* closeOthers = menu.addAction(tr("Close Others"), area, [area, dockWidget] {
        QList<CDockWidget*> others = area->openedDockWidgets();
        others.removeOne(dockWidget);
        if (CDockManager* manager = dockWidget->dockManager())
            manager->closeDockWidgets(others);
    });
    closeOthers->setEnabled(area->openDockWidgetsCount() > 1);
    internal::EventScope scope(this);
    menu.exec(event->globalPos());
}

void CDockWidgetTab::setActiveTab(bool active) {
    if (d->active == active)
        return;
    d->active = active;
    updateCloseButton();
    internal::repolish(this);
    internal::repolish(d->titleLabel);
    Q_EMIT activeTabChanged(active);
}

void CDockWidgetTab::setFocusedState(bool focused) {
    if (d->focused == focused)
        return;
    d->focused = focused;
    internal::repolish(this);
    internal::repolish(d->titleLabel);
    Q_EMIT focusedChanged(focused);
}

void CDockWidgetTab::updateContent() {
    d->titleLabel->setText(d->dockWidget->windowTitle());
    setToolTip(d->dockWidget->windowTitle());
    const QIcon icon = d->dockWidget->icon();
    if (icon.isNull()) {
        d->iconLabel->hide();
    } else {
        const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        d->iconLabel->setPixmap(icon.pixmap(QSize(extent, extent), devicePixelRatio()));
        d->iconLabel->show();
    }
}

void CDockWidgetTab::updateCloseButton() {
    const CDockManager* manager = d->dockWidget->dockManager();
    const auto flags = manager ? manager->managerConfigFlags() : CDockManager::configFlags();
    const bool shown = flags.testFlag(CDockManager::AllTabsHaveCloseButton) ||
                       (d->active && flags.testFlag(CDockManager::ActiveTabHasCloseButton));
    d->closeButton->setVisible(shown);
}

} // namespace mvx
