#include "DockManager.h"

#include "DockAreaWidget.h"
#include "DockWidget.h"
#include "DockWidgetPrivate.h"
#include "DockWidgetTab.h"
#include "FloatingDockContainer.h"
#include "LayoutStateCodec.h"
#include "PerspectiveStore.h"
#include "WidgetDisposal.h"
#include "WidgetTree.h"

#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMainWindow>

#include <utility>

namespace mvx {

namespace {

CDockManager::ConfigFlags& processConfigFlags() {
    static CDockManager::ConfigFlags flags = CDockManager::DefaultConfig;
    return flags;
}

unsigned int& zOrderCounter() {
    static unsigned int counter = 0;
    return counter;
}

bool isKnownArea(DockWidgetArea area) {
    switch (area) {
    case LeftDockWidgetArea:
    case RightDockWidgetArea:
    case TopDockWidgetArea:
    case BottomDockWidgetArea:
    case CenterDockWidgetArea:
        return true;
    default:
        return false;
    }
}

bool hasStyledAncestor(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (!w->styleSheet().isEmpty())
            return true;
    }
    return false;
}

} // namespace

struct CDockManager::Private {
    ConfigFlags flags;
    QList<CDockWidget*> dockWidgets; // every dock widget of the map
    QList<CFloatingDockContainer*> floatingWidgets;
    // Floating windows to show again together with the manager.
    QList<QPointer<CFloatingDockContainer>> hiddenWithManager;
    bool hiddenWithFloatingWidgets = false;
    CPerspectiveStore perspectives;
    QPointer<QWidget> watchedWindow;
    unsigned int zOrder = 0;
    bool destroying = false;
    QPointer<CDockWidget> focusedDockWidget;
};

CDockManager::CDockManager(QWidget* parent) : CDockContainerWidget(this, parent), dm(new Private) {
    dm->flags = processConfigFlags();
    // Queued connections and signal spies need the pointer types of the signals.
    qRegisterMetaType<CDockWidget*>();
    qRegisterMetaType<CDockAreaWidget*>();
    qRegisterMetaType<CFloatingDockContainer*>();
    setObjectName(QStringLiteral("dockManager"));
    if (auto* mainWindow = qobject_cast<QMainWindow*>(parent)) {
        // A central widget the window had is kept as a hidden child, not
        // deleted: the application may still hold a pointer to it, and the
        // window still owns it.
        if (QWidget* previous = mainWindow->takeCentralWidget()) {
            previous->setParent(mainWindow);
            previous->hide();
        }
        mainWindow->setCentralWidget(this);
    }
    if (qApp->styleSheet().isEmpty() && !hasStyledAncestor(this))
        setStyleSheet(defaultStyleSheet());
    if (dm->flags.testFlag(FocusHighlighting)) {
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { onFocusChanged(now); });
    }
    watchWindow();
}

CDockManager::~CDockManager() {
    dm->destroying = true;
    disconnect(qApp, nullptr, this, nullptr);
    if (dm->watchedWindow)
        dm->watchedWindow->removeEventFilter(this);
    // Dock widgets go first, while areas and windows are still whole; guarded
    // pointers, since content of one may hold another (nested managers).
    QList<QPointer<CDockWidget>> owned(dm->dockWidgets.begin(), dm->dockWidgets.end());
    for (CDockWidget* dockWidget : findChildren<CDockWidget*>()) {
        if (dockWidget->dockManager() == this && !isRegistered(dockWidget))
            owned.append(dockWidget);
    }
    for (const QPointer<CDockWidget>& dockWidget : owned)
        delete dockWidget.data();
    // Also the windows already disposed but not yet deleted: they still call back.
    qDeleteAll(findChildren<CFloatingDockContainer*>(Qt::FindDirectChildrenOnly));
    delete dm;
}

CDockManager::ConfigFlags CDockManager::configFlags() {
    return processConfigFlags();
}

void CDockManager::setConfigFlags(ConfigFlags flags) {
    processConfigFlags() = flags;
}

void CDockManager::setConfigFlag(eConfigFlag flag, bool on) {
    processConfigFlags().setFlag(flag, on);
}

bool CDockManager::testConfigFlag(eConfigFlag flag) {
    return processConfigFlags().testFlag(flag);
}

CDockManager::ConfigFlags CDockManager::managerConfigFlags() const {
    return dm->flags;
}

bool CDockManager::testManagerConfigFlag(eConfigFlag flag) const {
    return dm->flags.testFlag(flag);
}

CDockWidget* CDockManager::createDockWidget(const QString& title, QWidget* parent) {
    // Until it is added, the manager keeps it, so that it is never lost.
    auto* dockWidget = new CDockWidget(title, parent ? parent : this);
    if (!parent)
        dockWidget->hide();
    dockWidget->setDockManager(this);
    return dockWidget;
}

CDockAreaWidget* CDockManager::addDockWidget(DockWidgetArea area, CDockWidget* dockWidget,
                                             CDockAreaWidget* targetArea, int index) {
    const QString refusal = refusalToAdd(area, dockWidget, targetArea);
    if (!refusal.isEmpty()) {
        qWarning("mvx::CDockManager::addDockWidget: %s; nothing was changed", qUtf8Printable(refusal));
        return nullptr;
    }
    CDockManager* previous = dockWidget->dockManager();
    if (previous && previous != this && previous->isRegistered(dockWidget))
        previous->removeDockWidget(dockWidget);
    const bool wasRegistered = isRegistered(dockWidget);
    dockWidget->setDockManager(this);
    CDockContainerWidget* container = targetArea ? targetArea->dockContainer() : this;
    CDockAreaWidget* result = nullptr;
    if (targetArea && dockWidget->dockAreaWidget() == targetArea &&
        (area == CenterDockWidgetArea || targetArea->dockWidgetsCount() == 1)) {
        // Already there: at most its tab moves.
        targetArea->removeDockWidget(dockWidget);
        dockWidget->setClosedState(false);
        targetArea->insertDockWidget(index, dockWidget, true);
        result = targetArea;
    } else {
        takeOutOfArea(dockWidget);
        dockWidget->setClosedState(false);
        QWidget* target = targetArea;
        if (!target && area == CenterDockWidgetArea)
            target = lastDockArea();
        result = placeDockWidgets({dockWidget}, area, container, target, index);
    }
    container->updateLayoutState();
    if (!wasRegistered)
        dm->dockWidgets.append(dockWidget);
    dockWidget->notifyStateChanges();
    if (!wasRegistered)
        Q_EMIT dockWidgetAdded(dockWidget);
    return result;
}

void CDockManager::removeDockWidget(CDockWidget* dockWidget) {
    if (!dockWidget || !isRegistered(dockWidget))
        return;
    Q_EMIT dockWidgetAboutToBeRemoved(dockWidget);
    takeOutOfArea(dockWidget);
    dockWidget->setParent(nullptr);
    dm->dockWidgets.removeOne(dockWidget);
    dockWidget->setDockManager(nullptr);
    dockWidget->setClosedState(true);
    dockWidget->notifyStateChanges();
    if (dm->focusedDockWidget == dockWidget)
        onFocusChanged(nullptr);
    Q_EMIT dockWidgetRemoved(dockWidget);
}

QMap<QString, CDockWidget*> CDockManager::dockWidgetsMap() const {
    QMap<QString, CDockWidget*> map;
    for (CDockWidget* dockWidget : dm->dockWidgets)
        map.insert(dockWidget->objectName(), dockWidget);
    return map;
}

CDockWidget* CDockManager::findDockWidget(const QString& objectName) const {
    for (CDockWidget* dockWidget : dm->dockWidgets) {
        if (dockWidget->objectName() == objectName)
            return dockWidget;
    }
    return nullptr;
}

QList<CFloatingDockContainer*> CDockManager::floatingWidgets() const {
    return dm->floatingWidgets;
}

void CDockManager::hideManagerAndFloatingWidgets() {
    hide();
    for (CFloatingDockContainer* floatingWidget : std::as_const(dm->floatingWidgets)) {
        if (floatingWidget->isVisible()) {
            floatingWidget->hide();
            dm->hiddenWithManager.append(floatingWidget);
        }
    }
    dm->hiddenWithFloatingWidgets = true;
}

QByteArray CDockManager::saveState(int version) const {
    LayoutState state;
    if (QWidget* root = rootWidget())
        state.root = captureNode(root);
    for (CFloatingDockContainer* floatingWidget : dm->floatingWidgets) {
        CDockContainerWidget* container = floatingWidget->dockContainer();
        if (QWidget* root = container->rootWidget())
            state.floatingWindows.append({floatingWidget->geometry(), container->captureNode(root)});
    }
    return LayoutStateCodec::encode(state, version, testManagerConfigFlag(CompressedState));
}

bool CDockManager::restoreState(const QByteArray& state, int version) {
    QString error;
    const std::optional<LayoutState> decoded = LayoutStateCodec::decode(state, version, &error);
    if (!decoded) {
        qWarning("mvx::CDockManager::restoreState: %s; the layout was left unchanged", qUtf8Printable(error));
        return false;
    }
    applyLayoutState(*decoded);
    return true;
}

void CDockManager::addPerspective(const QString& name) {
    dm->perspectives.insert(name, saveState());
    Q_EMIT perspectiveListChanged();
}

void CDockManager::removePerspective(const QString& name) {
    removePerspectives({name});
}

void CDockManager::removePerspectives(const QStringList& names) {
    const int before = int(dm->perspectives.names().size());
    dm->perspectives.remove(names);
    if (dm->perspectives.names().size() != before)
        Q_EMIT perspectiveListChanged();
}

QStringList CDockManager::perspectiveNames() const {
    return dm->perspectives.names();
}

bool CDockManager::openPerspective(const QString& name) {
    if (!dm->perspectives.contains(name) || !restoreState(dm->perspectives.value(name)))
        return false;
    Q_EMIT perspectiveOpened(name);
    return true;
}

void CDockManager::savePerspectives(QSettings& settings) const {
    dm->perspectives.save(settings);
}

void CDockManager::loadPerspectives(QSettings& settings) {
    dm->perspectives.load(
        settings, [](const QByteArray& state) { return LayoutStateCodec::decode(state, 0).has_value(); });
    Q_EMIT perspectiveListChanged();
}

unsigned int CDockManager::zOrderIndex() const {
    return dm->zOrder;
}

QString CDockManager::defaultStyleSheet() {
    QFile file(QStringLiteral(":/qtmorvex/stylesheets/default.css"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool CDockManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dm->watchedWindow && event->type() == QEvent::WindowActivate)
        raiseZOrder();
    return CDockContainerWidget::eventFilter(watched, event);
}

void CDockManager::showEvent(QShowEvent* event) {
    CDockContainerWidget::showEvent(event);
    watchWindow();
    if (!dm->hiddenWithFloatingWidgets)
        return;
    dm->hiddenWithFloatingWidgets = false;
    const QList<QPointer<CFloatingDockContainer>> hidden = std::exchange(dm->hiddenWithManager, {});
    for (const QPointer<CFloatingDockContainer>& floatingWidget : hidden) {
        if (floatingWidget && !floatingWidget->dockContainer()->openedDockAreas().isEmpty())
            floatingWidget->show();
    }
}

bool CDockManager::isRegistered(const CDockWidget* dockWidget) const {
    return dm->dockWidgets.contains(const_cast<CDockWidget*>(dockWidget));
}

QString CDockManager::refusalToAdd(DockWidgetArea area, const CDockWidget* dockWidget,
                                   const CDockAreaWidget* targetArea) const {
    if (!dockWidget)
        return QStringLiteral("no dock widget given");
    if (!isKnownArea(area))
        return QStringLiteral("unknown dock widget area %1").arg(int(area));
    if (targetArea && (targetArea->dockManager() != this || !targetArea->dockContainer()))
        return QStringLiteral("the target area does not belong to this dock manager");
    if (dockWidget->objectName().isEmpty())
        return QStringLiteral("a dock widget needs an object name");
    if (const CDockWidget* other = findDockWidget(dockWidget->objectName()); other && other != dockWidget)
        return QStringLiteral("this dock manager already has a dock widget named \"%1\"")
            .arg(dockWidget->objectName());
    if (internal::isSameOrInside(this, dockWidget))
        return QStringLiteral("dock widget \"%1\" holds this dock manager").arg(dockWidget->objectName());
    return {};
}

CDockAreaWidget* CDockManager::placeDockWidgets(const QList<CDockWidget*>& dockWidgets, DockWidgetArea area,
                                                CDockContainerWidget* container, QWidget* target, int index) {
    auto* targetArea = qobject_cast<CDockAreaWidget*>(target);
    if (area == CenterDockWidgetArea && targetArea) {
        for (int i = 0; i < dockWidgets.size(); ++i) {
            CDockWidget* dockWidget = dockWidgets.at(i);
            targetArea->insertDockWidget(index < 0 ? -1 : index + i, dockWidget, !dockWidget->isClosed());
        }
        return targetArea;
    }
    auto* newArea = new CDockAreaWidget(this, container);
    for (CDockWidget* dockWidget : dockWidgets)
        newArea->insertDockWidget(-1, dockWidget, false);
    container->addDockArea(newArea, area, target);
    return newArea;
}

CDockAreaWidget* CDockManager::lastDockArea() const {
    return dockArea(dockAreaCount() - 1);
}

void CDockManager::takeOutOfArea(CDockWidget* dockWidget) {
    CDockAreaWidget* area = dockWidget->dockAreaWidget();
    if (!area)
        return;
    CDockContainerWidget* container = area->dockContainer();
    if (dockWidget == dm->focusedDockWidget)
        area->setFocusedState(false);
    area->removeDockWidget(dockWidget);
    if (area->dockWidgetsCount() == 0 && container)
        container->disposeDockArea(area);
    if (!container)
        return;
    if (CFloatingDockContainer* floatingWidget = container->floatingWidget();
        floatingWidget && container->dockAreaCount() == 0) {
        disposeFloatingWidget(floatingWidget);
    } else {
        container->updateLayoutState();
    }
}

void CDockManager::dockWidgetDestroyed(CDockWidget* dockWidget) {
    if (dm->destroying) {
        if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
            area->removeDockWidget(dockWidget);
    } else {
        takeOutOfArea(dockWidget);
    }
    dm->dockWidgets.removeOne(dockWidget);
}

void CDockManager::registerFloatingWidget(CFloatingDockContainer* floatingWidget) {
    dm->floatingWidgets.append(floatingWidget);
    Q_EMIT floatingWidgetCreated(floatingWidget);
}

void CDockManager::floatingWidgetDestroyed(CFloatingDockContainer* floatingWidget) {
    dm->floatingWidgets.removeOne(floatingWidget);
}

void CDockManager::disposeFloatingWidget(CFloatingDockContainer* floatingWidget) {
    dm->floatingWidgets.removeOne(floatingWidget);
    internal::disposeWidget(floatingWidget);
}

QRect CDockManager::floatingGeometryFor(const QWidget* widget) const {
    const QSize size = widget->size().expandedTo(QSize(240, 160));
    const QPoint topLeft = widget->isVisible()
                               ? widget->mapToGlobal(QPoint(0, 0))
                               : window()->geometry().center() - QPoint(size.width(), size.height()) / 2;
    return clampedToScreen(QRect(topLeft, size));
}

CFloatingDockContainer* CDockManager::createFloatingWidget(const QRect& geometry) {
    auto* floatingWidget = new CFloatingDockContainer(this);
    floatingWidget->setGeometry(geometry);
    return floatingWidget;
}

void CDockManager::floatDockWidget(CDockWidget* dockWidget) {
    if (!isRegistered(dockWidget) && !addDockWidget(CenterDockWidgetArea, dockWidget))
        return;
    CFloatingDockContainer* current = dockWidget->floatingDockContainer();
    if (dockWidget->isAloneInFloatingWindow()) {
        dockWidget->toggleView(true);
        return;
    }
    CDockAreaWidget* area = dockWidget->dockAreaWidget();
    const QRect geometry = floatingGeometryFor(area ? static_cast<QWidget*>(area) : this);
    if (area && !current)
        rememberDockBackPlace(area, {dockWidget});
    takeOutOfArea(dockWidget);
    dockWidget->setClosedState(false);
    CFloatingDockContainer* floatingWidget = createFloatingWidget(geometry);
    placeDockWidgets({dockWidget}, CenterDockWidgetArea, floatingWidget->dockContainer(), nullptr, -1);
    floatingWidget->dockContainer()->updateLayoutState();
    dockWidget->notifyStateChanges();
}

void CDockManager::floatDockArea(CDockAreaWidget* area) {
    CDockContainerWidget* container = area->dockContainer();
    if (!container || area->isAloneInFloatingWindow())
        return;
    const QRect geometry = floatingGeometryFor(area);
    const bool wasDocked = !container->isFloating();
    if (wasDocked)
        rememberDockBackPlace(area, area->dockWidgets());
    container->takeDockArea(area);
    container->updateLayoutState();
    CFloatingDockContainer* floatingWidget = createFloatingWidget(geometry);
    floatingWidget->dockContainer()->addDockArea(area, CenterDockWidgetArea, nullptr);
    floatingWidget->dockContainer()->updateLayoutState();
    for (CDockWidget* dockWidget : area->dockWidgets())
        dockWidget->notifyStateChanges();
}

void CDockManager::rememberDockBackPlace(CDockAreaWidget* area, const QList<CDockWidget*>& leaving) {
    internal::DockBackPlace place;
    if (area->dockWidgetsCount() > leaving.size()) {
        place.tabArea = area;
        place.tabIndex = area->indexOf(leaving.first());
    } else if (CDockContainerWidget* container = area->dockContainer()) {
        QWidget* sibling = nullptr;
        container->siblingPlaceOf(area, &sibling, &place.side);
        place.sibling = sibling;
    }
    for (CDockWidget* dockWidget : leaving)
        dockWidget->d->dockBackPlace = place;
}

void CDockManager::dockBack(CDockWidget* dockWidget) {
    if (!dockWidget->isFloating())
        return;
    takeOutOfArea(dockWidget);
    dockWidget->setClosedState(false);
    dockAtPlace({dockWidget}, dockWidget);
    dockWidget->notifyStateChanges();
}

void CDockManager::dockBack(CFloatingDockContainer* floatingWidget) {
    QList<CDockWidget*> moved;
    // Closed areas too: the window goes, their dock widgets must not.
    for (CDockAreaWidget* area : floatingWidget->dockContainer()->dockAreas()) {
        const QList<CDockWidget*> dockWidgets = area->dockWidgets();
        CDockWidget* current = area->currentDockWidget();
        for (CDockWidget* dockWidget : dockWidgets)
            area->removeDockWidget(dockWidget);
        dockAtPlace(dockWidgets, current);
        moved += dockWidgets;
    }
    disposeFloatingWidget(floatingWidget);
    for (CDockWidget* dockWidget : std::as_const(moved))
        dockWidget->notifyStateChanges();
}

CDockAreaWidget* CDockManager::dockAtPlace(const QList<CDockWidget*>& dockWidgets, CDockWidget* current) {
    const internal::DockBackPlace& place = dockWidgets.first()->d->dockBackPlace;
    CDockAreaWidget* area = nullptr;
    if (place.tabArea && place.tabArea->dockContainer() == this)
        area = placeDockWidgets(dockWidgets, CenterDockWidgetArea, this, place.tabArea, place.tabIndex);
    else if (place.sibling && containsInTree(place.sibling))
        area = placeDockWidgets(dockWidgets, place.side, this, place.sibling, -1);
    else
        area = placeDockWidgets(dockWidgets, CenterDockWidgetArea, this, lastDockArea(), -1);
    area->setCurrentDockWidget(current);
    updateLayoutState();
    return area;
}

void CDockManager::showFloatingWidget(CFloatingDockContainer* floatingWidget) {
    if (dm->hiddenWithFloatingWidgets) {
        if (!dm->hiddenWithManager.contains(floatingWidget))
            dm->hiddenWithManager.append(floatingWidget);
        return;
    }
    floatingWidget->show();
}

QRect CDockManager::clampedToScreen(const QRect& geometry) const {
    QScreen* screen = QGuiApplication::screenAt(geometry.center());
    if (!screen)
        screen = this->screen();
    if (!screen)
        return geometry;
    // The window frame must fit too; the manager's own window tells how wide
    // the window manager draws it.
    const QWidget* window = this->window();
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins margins = window->isVisible()
                                 ? QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                            frame.right() - client.right(), frame.bottom() - client.bottom())
                                 : QMargins();
    const QRect available = screen->availableGeometry().marginsRemoved(margins);
    const QSize size = geometry.size().boundedTo(available.size());
    const int x = qBound(available.left(), geometry.left(), available.right() - size.width() + 1);
    const int y = qBound(available.top(), geometry.top(), available.bottom() - size.height() + 1);
    return {QPoint(x, y), size};
}

void CDockManager::applyLayoutState(const LayoutState& state) {
    Q_EMIT restoringState();
    clearEverything();
    QHash<QString, CDockWidget*> byName;
    for (CDockWidget* dockWidget : std::as_const(dm->dockWidgets))
        byName.insert(dockWidget->objectName(), dockWidget);
    if (state.root)
        setRootWidget(buildNode(*state.root, byName));
    updateLayoutState();
    for (const LayoutFloatingState& floating : state.floatingWindows)
        buildFloatingWidget(floating, byName);
    if (isVisible()) {
        layout()->activate();
        applyPendingSplitterSizes();
    }
    for (CDockWidget* dockWidget : std::as_const(dm->dockWidgets))
        dockWidget->notifyStateChanges();
    Q_EMIT stateRestored();
}

void CDockManager::clearEverything() {
    // Until placed again, a dock widget lies closed in the manager. Nothing
    // is deleted but areas, splitters and windows.
    for (CDockWidget* dockWidget : std::as_const(dm->dockWidgets)) {
        if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
            area->removeDockWidget(dockWidget, this);
        else if (dockWidget->parentWidget() != this)
            dockWidget->setParent(this);
        dockWidget->hide();
        dockWidget->setClosedState(true);
    }
    clearLayout();
    const QList<CFloatingDockContainer*> floatingWidgets = dm->floatingWidgets;
    for (CFloatingDockContainer* floatingWidget : floatingWidgets)
        disposeFloatingWidget(floatingWidget);
}

void CDockManager::buildFloatingWidget(const LayoutFloatingState& floating,
                                       const QHash<QString, CDockWidget*>& dockWidgets) {
    CFloatingDockContainer* floatingWidget = createFloatingWidget(clampedToScreen(floating.geometry));
    CDockContainerWidget* container = floatingWidget->dockContainer();
    container->setRootWidget(container->buildNode(floating.root, dockWidgets));
    if (container->rootWidget())
        container->updateLayoutState();
    else
        disposeFloatingWidget(floatingWidget); // none of its dock widgets is known here
}

void CDockManager::raiseZOrder() {
    dm->zOrder = ++zOrderCounter();
}

void CDockManager::watchWindow() {
    QWidget* window = this->window();
    if (window == dm->watchedWindow)
        return;
    if (dm->watchedWindow)
        dm->watchedWindow->removeEventFilter(this);
    dm->watchedWindow = window;
    window->installEventFilter(this);
}

void CDockManager::onFocusChanged(QWidget* now) {
    CDockWidget* focused = nullptr;
    for (QWidget* widget = now; widget && !focused; widget = widget->parentWidget()) {
        auto* dockWidget = qobject_cast<CDockWidget*>(widget);
        if (dockWidget && isRegistered(dockWidget))
            focused = dockWidget;
    }
    // Focus leaving for a menu or another application keeps the mark.
    if ((!focused && now) || focused == dm->focusedDockWidget)
        return;
    if (CDockWidget* previous = dm->focusedDockWidget)
        markFocused(previous, false);
    dm->focusedDockWidget = focused;
    if (focused)
        markFocused(focused, true);
}

void CDockManager::markFocused(CDockWidget* dockWidget, bool focused) {
    dockWidget->tabWidget()->setFocusedState(focused);
    if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
        area->setFocusedState(focused);
}

} // namespace mvx
