#include "DockAreaWidget.h"

#include "ContentFocus.h"
#include "DockAreaTitleBar.h"
#include "DockContainerWidget.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockWidget.h"
#include "DockWidgetTab.h"
#include "FloatingDockContainer.h"
#include "Repolish.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QStackedLayout>

#include <algorithm>

namespace mvx {

namespace {

CDockAreaWidget* areaHolding(QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (auto* area = qobject_cast<CDockAreaWidget*>(widget))
            return area;
    }
    return nullptr;
}

constexpr int BorderWidth = 1;

} // namespace

struct CDockAreaWidget::Private {
    QPointer<CDockManager> manager;
    CDockAreaTitleBar* titleBar = nullptr;
    QStackedLayout* stack = nullptr;
    QList<CDockWidget*> dockWidgets;
    QPointer<CDockWidget> current;
    quint32 nodeId = 0;
    QWidget* content = nullptr;

    void applyLook(CDockAreaWidget* area) const {
        // A style sheet sets the frame's margins from its own borders.
        if (!internal::isStyledBySheet(area))
            area->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
        area->update();
    }
};

CDockAreaWidget::CDockAreaWidget(CDockManager* dockManager, CDockContainerWidget* parent)
    : QFrame(parent), d(new Private) {
    d->manager = dockManager;
    setObjectName(QStringLiteral("dockAreaWidget"));
    setProperty("focused", false);

    d->titleBar = new CDockAreaTitleBar(this);
    d->content = new QWidget(this);
    d->content->setObjectName(QStringLiteral("dockAreaContent"));
    d->stack = new QStackedLayout(d->content);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->titleBar);
    layout->addWidget(d->content, 1);
    d->titleBar->updateState();
    addCycleShortcuts();
    d->applyLook(this);
}

CDockAreaWidget::~CDockAreaWidget() {
    // Dock widgets still inside go down with the area; they must not call back.
    for (CDockWidget* dockWidget : std::as_const(d->dockWidgets))
        dockWidget->setDockArea(nullptr);
    delete d;
}

CDockManager* CDockAreaWidget::dockManager() const {
    return d->manager;
}

CDockContainerWidget* CDockAreaWidget::dockContainer() const {
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* container = qobject_cast<CDockContainerWidget*>(widget))
            return container;
    }
    return nullptr;
}

CDockAreaTitleBar* CDockAreaWidget::titleBar() const {
    return d->titleBar;
}

QList<CDockWidget*> CDockAreaWidget::dockWidgets() const {
    return d->dockWidgets;
}

QList<CDockWidget*> CDockAreaWidget::openedDockWidgets() const {
    QList<CDockWidget*> opened;
    for (CDockWidget* dockWidget : d->dockWidgets) {
        if (!dockWidget->isClosed())
            opened.append(dockWidget);
    }
    return opened;
}

int CDockAreaWidget::dockWidgetsCount() const {
    return int(d->dockWidgets.size());
}

int CDockAreaWidget::openDockWidgetsCount() const {
    return int(openedDockWidgets().size());
}

CDockWidget* CDockAreaWidget::dockWidget(int index) const {
    return index >= 0 && index < d->dockWidgets.size() ? d->dockWidgets.at(index) : nullptr;
}

int CDockAreaWidget::indexOf(CDockWidget* dockWidget) const {
    return int(d->dockWidgets.indexOf(dockWidget));
}

CDockWidget* CDockAreaWidget::currentDockWidget() const {
    return d->current;
}

int CDockAreaWidget::currentIndex() const {
    return d->current ? indexOf(d->current) : -1;
}

void CDockAreaWidget::setCurrentDockWidget(CDockWidget* dockWidget) {
    if (d->manager && dockWidget && dockWidget != d->current && d->dockWidgets.contains(dockWidget))
        DockManagerPrivate::get(d->manager)->setCurrentDockWidget(this, dockWidget);
}

void CDockAreaWidget::setCurrentIndex(int index) {
    setCurrentDockWidget(dockWidget(index));
}

void CDockAreaWidget::closeArea() {
    if (d->manager)
        DockManagerPrivate::get(d->manager)->closeDockArea(this);
}

void CDockAreaWidget::setFloating() {
    if (d->manager)
        DockManagerPrivate::get(d->manager)->floatDockArea(this);
}

bool CDockAreaWidget::isAloneInFloatingWindow() const {
    return d->manager && DockManagerPrivate::get(d->manager)->isAreaAloneInFloatingWindow(this);
}

CDockWidget::DockWidgetFeatures CDockAreaWidget::features() const {
    CDockWidget::DockWidgetFeatures features = CDockWidget::AllDockWidgetFeatures;
    for (const CDockWidget* dockWidget : d->dockWidgets)
        features &= dockWidget->features();
    return features;
}

DockWidgetArea CDockAreaWidget::areaSideAt(const QPoint& globalPos) const {
    const QPoint pos = mapFromGlobal(globalPos);
    if (!rect().contains(pos))
        return NoDockWidgetArea;
    // The outer third on each side stands for that edge.
    const double x = double(pos.x()) / qMax(1, width());
    const double y = double(pos.y()) / qMax(1, height());
    const double edgeDistance = qMin(qMin(x, 1 - x), qMin(y, 1 - y));
    if (edgeDistance >= 1.0 / 3)
        return CenterDockWidgetArea;
    if (edgeDistance == x)
        return LeftDockWidgetArea;
    if (edgeDistance == 1 - x)
        return RightDockWidgetArea;
    return edgeDistance == y ? TopDockWidgetArea : BottomDockWidgetArea;
}

quint32 CDockAreaWidget::nodeId() const {
    return d->nodeId;
}

void CDockAreaWidget::setNodeId(quint32 id) {
    d->nodeId = id;
}

void CDockAreaWidget::syncDockWidgets(const QList<CDockWidget*>& dockWidgets, CDockWidget* current) {
    const QList<CDockWidget*> held = d->dockWidgets;
    for (CDockWidget* dockWidget : held) {
        if (!dockWidgets.contains(dockWidget))
            removeDockWidget(dockWidget, d->manager);
    }
    for (int i = 0; i < dockWidgets.size(); ++i) {
        CDockWidget* dockWidget = dockWidgets.at(i);
        if (d->dockWidgets.value(i) == dockWidget)
            continue;
        if (const int at = indexOf(dockWidget); at >= 0) {
            d->dockWidgets.move(at, i);
            d->titleBar->removeTab(dockWidget->tabWidget());
            d->titleBar->insertTab(i, dockWidget->tabWidget());
            continue;
        }
        if (CDockAreaWidget* previous = dockWidget->dockAreaWidget())
            previous->removeDockWidget(dockWidget, this);
        insertDockWidget(i, dockWidget);
    }
    // A new current tab updates the title bar already.
    const bool currentChanges = current != d->current;
    showCurrent(current);
    if (!currentChanges)
        updateTitleBar();
}

void CDockAreaWidget::insertDockWidget(int index, CDockWidget* dockWidget) {
    d->dockWidgets.insert(index, dockWidget);
    // The tab leaves the dock widget first, so that moving the dock widget
    // does not restyle the tab as well.
    d->titleBar->insertTab(index, dockWidget->tabWidget());
    d->stack->addWidget(dockWidget);
    dockWidget->setDockArea(this);
}

void CDockAreaWidget::removeDockWidget(CDockWidget* dockWidget, QWidget* newParent) {
    const int index = indexOf(dockWidget);
    if (index < 0)
        return;
    d->dockWidgets.removeAt(index);
    d->stack->removeWidget(dockWidget);
    CDockWidgetTab* tab = dockWidget->tabWidget();
    d->titleBar->removeTab(tab);
    // The dock widget moves before it takes its tab in, for the same reason.
    dockWidget->setParent(newParent);
    tab->setParent(dockWidget);
    tab->hide();
    dockWidget->setDockArea(nullptr);
    if (d->current == dockWidget)
        d->current = nullptr;
}

void CDockAreaWidget::showCurrent(CDockWidget* dockWidget) {
    if (dockWidget == d->current) {
        if (dockWidget && d->stack->currentWidget() != dockWidget)
            d->stack->setCurrentWidget(dockWidget);
        return;
    }
    const int index = indexOf(dockWidget);
    Q_EMIT currentChanging(index);
    d->current = dockWidget;
    if (dockWidget)
        d->stack->setCurrentWidget(dockWidget);
    updateTitleBar();
    if (CDockContainerWidget* container = dockContainer(); container && container->floatingWidget())
        container->floatingWidget()->updateWindowTitle();
    Q_EMIT currentChanged(index);
}

void CDockAreaWidget::updateTitleBar() {
    d->titleBar->updateState();
}

void CDockAreaWidget::addCycleShortcuts() {
    const QList<QPair<QKeySequence, int>> keys{{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1}};
    for (const auto& [sequence, step] : keys) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // Areas of nested managers share the keys: the innermost area that
        // holds the focus cycles, whichever of them Qt picks.
        const auto cycle = [step = step] {
            if (CDockAreaWidget* area = areaHolding(QApplication::focusWidget()))
                area->cycleCurrentDockWidget(step);
        };
        connect(shortcut, &QShortcut::activated, this, cycle);
        connect(shortcut, &QShortcut::activatedAmbiguously, this, cycle);
    }
}

void CDockAreaWidget::cycleCurrentDockWidget(int step) {
    const QList<CDockWidget*> opened = openedDockWidgets();
    if (opened.size() < 2 || !d->current)
        return;
    const qsizetype count = opened.size();
    CDockWidget* next = opened.at((opened.indexOf(d->current) + step + count) % count);
    const bool onTab = QApplication::focusWidget() == d->current->tabWidget();
    setCurrentDockWidget(next);
    // The focus follows, so that the keys go on cycling.
    if (onTab)
        next->tabWidget()->setFocus(Qt::TabFocusReason);
    else
        internal::focusContent(next);
}

void CDockAreaWidget::setFocusedState(bool focused) {
    if (property("focused").toBool() == focused)
        return;
    setProperty("focused", focused);
    d->applyLook(this);
    internal::repolish(this, "focused");
    d->titleBar->setProperty("focused", focused);
    internal::repolish(d->titleBar, "focused");
}

void CDockAreaWidget::paintEvent(QPaintEvent* event) {
    if (internal::isStyledBySheet(this)) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QPalette& colors = palette();
    // Only what is asked for: a drag's indicators ask for small parts often.
    const QRect content = d->content->geometry();
    for (const QRect& part : event->region()) {
        const QRect inside = part & content;
        if (inside != part)
            painter.fillRect(part, colors.color(QPalette::Window));
        painter.fillRect(inside, colors.color(QPalette::Base));
    }
    if (rect().adjusted(BorderWidth, BorderWidth, -2 * BorderWidth, -2 * BorderWidth).contains(event->rect()))
        return;
    painter.setPen(colors.color(property("focused").toBool() ? QPalette::Highlight : QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -BorderWidth, -BorderWidth));
}

void CDockAreaWidget::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        d->applyLook(this);
}

} // namespace mvx
