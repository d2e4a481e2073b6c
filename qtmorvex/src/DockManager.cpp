#include "DockManager.h"

#include "AutoHidePanel_p.h"
#include "ContentFocus.h"
#include "DockAreaTitleBar.h"
#include "DockAreaWidget_p.h"
#include "DockContainerWidget_p.h"
#include "DockDragController_p.h"
#include "DockSplitter.h"
#include "DockViewFactory.h"
#include "DockWidget_p.h"
#include "DockWidgetTab_p.h"
#include "FloatingDockContainer_p.h"
#include "LayoutChange_p.h"
#include "LayoutCommand_p.h"
#include "LayoutMergeKey_p.h"
#include "LayoutStateCodec.h"
#include "LayoutViews_p.h"
#include "model/LayoutGeometry_p.h"
#include "model/LayoutMinimumSize_p.h"
#include "PerspectiveStore.h"
#include "RenameHistory_p.h"
#include "SideBar_p.h"
#include "UserGestures_p.h"
#include "WidgetDisposal.h"
#include "WidgetTree.h"
#include "WindowPlacement.h"

#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtGui/QUndoStack>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <utility>

namespace mvx {

using internal::LayoutChange;
using internal::LayoutMergeKey;
namespace op = model::op;

namespace {

CDockManager::ConfigFlags& processConfigFlags() {
    static CDockManager::ConfigFlags flags = CDockManager::DefaultConfig;
    return flags;
}

unsigned int& zOrderCounter() {
    static unsigned int counter = 0;
    return counter;
}

// When each window was last activated or shown, for the topmost one.
QHash<const QWidget*, unsigned int>& windowZOrders() {
    static QHash<const QWidget*, unsigned int> orders;
    return orders;
}

QList<CDockManager*>& allManagers() {
    static QList<CDockManager*> managers;
    return managers;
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

// Tells when the application is ending: on quit, Qt closes every window
// before the event loop ends, and those closes are not the user's.
class ApplicationEndWatcher : public QObject {
public:
    static ApplicationEndWatcher& instance() {
        static auto* watcher = new ApplicationEndWatcher(qApp);
        return *watcher;
    }
    bool isEnding() const { return m_ending || QCoreApplication::closingDown(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::Quit) {
            m_ending = true;
            // A window that refuses to close keeps the application going.
            QTimer::singleShot(0, this, [this] { m_ending = false; });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit ApplicationEndWatcher(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }
    bool m_ending = false;
};

bool allFloatable(const QList<CDockWidget*>& dockWidgets) {
    return std::all_of(dockWidgets.cbegin(), dockWidgets.cend(), [](const CDockWidget* dockWidget) {
        return dockWidget->testFeature(CDockWidget::DockWidgetFloatable);
    });
}

} // namespace

struct CDockManager::Private {
    explicit Private(CDockManager* manager) : views(manager) {}

    ConfigFlags flags;
    model::LayoutModel layout;
    internal::LayoutViews views;
    QUndoStack* undoStack = nullptr;
    std::unique_ptr<CDockViewFactory> viewFactory; // null: the library's own
    internal::RenameHistory renames;
    QList<CDockWidget*> dockWidgets; // registered, in the order they came
    QHash<QString, CDockWidget*> byName;
    QHash<const CDockWidget*, QString> nameOf; // as the layout knows it
    // Dock widgets an undo took out of the layout: kept, hidden, for the
    // redo that brings them back.
    QList<QPointer<CDockWidget>> setAside;
    // Dock widgets dropped here from another manager, and the place each
    // had there: an undo of the drop gives them back.
    struct Origin {
        QPointer<CDockWidget> dockWidget;
        QPointer<CDockManager> manager;
        model::Place place;
    };
    QList<Origin> origins;
    // Floating windows to show together with the manager and its window.
    QList<QPointer<CFloatingDockContainer>> hiddenWithManager;
    bool hiddenWithFloatingWidgets = false;
    CPerspectiveStore perspectives;
    QPointer<QWidget> watchedWindow;
    unsigned int zOrder = 0;
    bool destroying = false;
    bool crossManagerDocking = false;
    bool centralTakesTabs = false;
    bool locked = false;
    DockWidgetFactory factory;
    QPointer<CDockWidget> focusedDockWidget;
    bool holdingFocus = false;

    // The factory's dock widgets for the names of a state that the manager
    // lacks, registered so that the state places them.
    QList<CDockWidget*> makeMissing(CDockManager* manager, const QStringList& names) {
        QList<CDockWidget*> made;
        for (const QString& name : names) {
            if (!factory || byName.contains(name))
                continue;
            CDockWidget* dockWidget = factory(name);
            if (!dockWidget)
                continue;
            if (dockWidget->objectName().isEmpty())
                dockWidget->setObjectName(name);
            const QString refusal = dockWidget->objectName() != name
                                        ? QStringLiteral("it is named \"%1\"").arg(dockWidget->objectName())
                                        : manager->refusalToAdd(CenterDockWidgetArea, dockWidget, nullptr);
            if (!refusal.isEmpty()) {
                qWarning("mvx::CDockManager: the dock widget made for \"%s\" was not taken: %s",
                         qUtf8Printable(name), qUtf8Printable(refusal));
                continue;
            }
            CDockManager* previous = dockWidget->dockManager();
            if (previous && previous != manager && previous->isRegistered(dockWidget))
                previous->removeDockWidget(dockWidget);
            manager->registerDockWidget(dockWidget);
            made.append(dockWidget);
        }
        return made;
    }

    // Buttons and entries follow what the user may do: the lock and the
    // central dock widget change it without the areas' tabs changing.
    void refreshUserControls(CDockManager* manager) const {
        DockContainerWidgetPrivate::get(manager)->updateTitleBars();
        for (CFloatingDockContainer* floatingWidget : views.windows()) {
            DockContainerWidgetPrivate::get(floatingWidget->dockContainer())->updateTitleBars();
            FloatingDockContainerPrivate::get(floatingWidget)->updateWindowTitle();
        }
    }

    // Applies a change after which the user works in the dock widget shown:
    // the focus goes there, and the places it passes on the way, as widgets
    // move, are not reported.
    template <typename Change>
    void focusAfter(CDockManager* manager, const QPointer<CDockWidget>& shown, const Change& change) {
        const bool held = std::exchange(holdingFocus, true);
        change();
        internal::focusContent(shown);
        holdingFocus = held;
        if (!held)
            manager->onFocusChanged(QApplication::focusWidget());
    }

    void setFocused(CDockManager* manager, CDockWidget* focused) {
        if (focused == focusedDockWidget)
            return;
        CDockWidget* previous = focusedDockWidget;
        focusedDockWidget = focused;
        if (flags.testFlag(FocusHighlighting)) {
            if (previous)
                markFocused(previous, false);
            if (focused)
                markFocused(focused, true);
        }
        Q_EMIT manager->focusedDockWidgetChanged(previous, focused);
    }

    // The least size of an area after a drop: the area's own, or for a new
    // one, that of the dragged dock widgets' content below a title bar.
    QSize areaMinimum(model::NodeId id, const internal::DragItem& item) const {
        if (const CDockAreaWidget* area = views.area(id))
            return area->minimumSizeHint().expandedTo(area->minimumSize());
        QSize content;
        for (const CDockWidget* dockWidget : item.dockWidgets())
            content = content.expandedTo(dockWidget->minimumSizeHint().expandedTo(dockWidget->minimumSize()));
        const CDockAreaWidget* source = item.dockWidget ? item.dockWidget->dockAreaWidget() : nullptr;
        const int titleHeight = source ? source->titleBar()->sizeHint().height() : 0;
        return content + QSize(0, titleHeight);
    }

    // The dock widget the user sees of a dragged item once it is dropped.
    static CDockWidget* shownDockWidget(const internal::DragItem& item) {
        if (item.kind == internal::DragItem::Kind::Area)
            return item.area->currentDockWidget();
        if (item.kind == internal::DragItem::Kind::Window) {
            const QList<CDockAreaWidget*> areas = item.window->dockContainer()->openedDockAreas();
            return areas.isEmpty() ? nullptr : areas.first()->currentDockWidget();
        }
        return item.dockWidget;
    }

    model::NodeId containerId(const CDockContainerWidget* container) const {
        return container->isFloating() ? internal::nodeIdOf(container->floatingWidget()) : 0;
    }

    // A container's tree in a layout, laid out as its widgets would lay it
    // out, in the container's coordinates.
    model::ContainerGeometry geometryOf(const model::LayoutModel& of, const CDockContainerWidget* container) const {
        const model::Node* root = of.containerRoot(containerId(container));
        if (!root)
            return {};
        model::GeometryOptions options;
        const QSplitter* anySplitter = container->findChild<QSplitter*>();
        options.handleWidth = anySplitter ? anySplitter->handleWidth() : 4;
        const CDockAreaWidget* anyArea = container->dockAreaCount() > 0 ? container->dockArea(0) : nullptr;
        options.titleBarHeight = anyArea ? anyArea->titleBar()->height() : 0;
        options.rightToLeft = container->layoutDirection() == Qt::RightToLeft;
        // Where the tree shows, mirrored already right to left.
        return model::containerGeometry(*root, DockContainerWidgetPrivate::get(container)->treeRect(), options);
    }

    // The drop of an item as an operation on this manager's layout.
    model::LayoutOperation dropOperation(const internal::DragItem& item, const internal::DropTarget& target,
                                         bool fromHere) const {
        op::Drop drop;
        drop.container = containerId(target.container);
        drop.target = target.area ? internal::nodeIdOf(target.area) : 0;
        drop.side = model::modelSide(target.side, target.container->layoutDirection() == Qt::RightToLeft);
        drop.index = target.tabIndex;
        if (fromHere && item.kind == internal::DragItem::Kind::Area) {
            drop.source = op::Drop::Source::Area;
            drop.sourceId = internal::nodeIdOf(item.area);
        } else if (fromHere && item.kind == internal::DragItem::Kind::Window) {
            drop.source = op::Drop::Source::Window;
            drop.sourceId = internal::nodeIdOf(item.window);
        } else {
            for (const CDockWidget* dockWidget : item.dockWidgets())
                drop.names.append(dockWidget->objectName());
            if (item.kind == internal::DragItem::Kind::Area && item.area->currentDockWidget())
                drop.current = item.area->currentDockWidget()->objectName();
        }
        return drop;
    }

    model::ApplyOptions options() const {
        return {flags.testFlag(EqualSplitOnInsertion), centralTakesTabs};
    }

    void showWaitingFloatingWindows() {
        const QList<QPointer<CFloatingDockContainer>> waiting = std::exchange(hiddenWithManager, {});
        for (const QPointer<CFloatingDockContainer>& floatingWidget : waiting) {
            if (floatingWidget && !floatingWidget->dockContainer()->openedDockAreas().isEmpty())
                floatingWidget->show();
        }
    }

    // Floating windows stand above the manager's window, really raised in
    // the window system, in the order they had among themselves.
    void raiseFloatingWindows() {
        QList<CFloatingDockContainer*> shown;
        for (CFloatingDockContainer* floatingWidget : views.windows()) {
            if (floatingWidget->isVisible())
                shown.append(floatingWidget);
        }
        std::sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) {
            return windowZOrders().value(a) < windowZOrders().value(b);
        });
        for (CFloatingDockContainer* floatingWidget : std::as_const(shown)) {
            floatingWidget->raise();
            CDockManager::raiseWindow(floatingWidget);
        }
    }

    // Where a window of dock widgets floated by a button or a call opens:
    // where the first of them floated last, else beside what they leave.
    QRect floatingGeometry(const CDockManager* manager, const QWidget* leaving,
                           const QStringList& names) const {
        if (const std::optional<QRect> last = layout.lastFloatingGeometry(names))
            return model::LayoutModel::boundedGeometry(manager->clampedToScreen(*last));
        return manager->floatingGeometryFor(leaving);
    }

    // A dock widget that left the manager is closed, and focused no more.
    void closeLeaving(CDockManager* manager, CDockWidget* dockWidget) {
        DockWidgetPrivate::get(dockWidget)->setClosedState(true);
        DockWidgetPrivate::get(dockWidget)->notifyStateChanges();
        if (focusedDockWidget == dockWidget)
            setFocused(manager, nullptr);
    }

    // The set-aside dock widgets that a layout names again, registered once
    // more, unless another dock widget took the name meanwhile; one that an
    // undo gave back to its former manager comes from there again.
    QList<CDockWidget*> takeBack(CDockManager* manager, const QStringList& named) {
        QList<CDockWidget*> returning;
        for (const QPointer<CDockWidget>& dockWidget : std::as_const(setAside)) {
            if (dockWidget && named.contains(dockWidget->objectName()) &&
                !byName.contains(dockWidget->objectName()))
                returning.append(dockWidget);
        }
        for (CDockWidget* dockWidget : std::as_const(returning)) {
            CDockManager* holder = dockWidget->dockManager();
            if (holder && holder != manager && holder->isRegistered(dockWidget))
                takeFrom(manager, holder, dockWidget);
            else
                manager->registerDockWidget(dockWidget);
        }
        return returning;
    }

    // A dock widget of another manager becomes this one's; that manager is
    // remembered with the place it had there.
    void takeFrom(CDockManager* manager, CDockManager* from, CDockWidget* dockWidget) {
        origins.removeIf([&](const Origin& origin) { return !origin.dockWidget || origin.dockWidget == dockWidget; });
        origins.append({dockWidget, from, from->dm->layout.placeOf(from->dm->nameOf.value(dockWidget))});
        from->removeDockWidget(dockWidget);
        manager->registerDockWidget(dockWidget);
    }

    const Origin* originOf(const CDockWidget* dockWidget) const {
        for (const Origin& origin : origins) {
            if (origin.dockWidget == dockWidget)
                return &origin;
        }
        return nullptr;
    }

    // The manager a dock widget came from, while it lives and can take it back.
    static CDockManager* formerManager(const Origin& origin) {
        CDockManager* former = origin.manager;
        if (!former || former->dm->destroying || former->findDockWidget(origin.dockWidget->objectName()))
            return nullptr;
        return former;
    }

    // A dock widget that came from a manager gone meanwhile stays here,
    // closed, rather than be lost.
    bool isStranded(const CDockWidget* dockWidget) const {
        const Origin* origin = originOf(dockWidget);
        return origin && !formerManager(*origin);
    }

    // Back to the manager it came from, where it lay there; it stays set
    // aside here for a redo that brings it again.
    void giveBack(CDockWidget* dockWidget) {
        const Origin* origin = originOf(dockWidget);
        CDockManager* former = origin ? formerManager(*origin) : nullptr;
        if (!former)
            return;
        former->registerDockWidget(dockWidget);
        if (!former->applyOperation({op::Return{dockWidget->objectName(), origin->place}, {}})) {
            former->unregisterDockWidget(dockWidget);
            return;
        }
        Q_EMIT former->dockWidgetAdded(dockWidget);
    }

    // A floating window deleted from outside loses its dock widgets no
    // more than one the user closes: they stay, closed, in a new view of
    // that window; those that may not be closed show in it.
    void keepDockWidgetsOf(CDockManager* manager, QObject* window) {
        if (destroying)
            return;
        const model::NodeId id = views.releaseWindow(window, layout);
        if (!id)
            return;
        QStringList closing;
        for (model::NodeId area : layout.areaIds(id)) {
            for (const model::Tab& tab : layout.findNode(area)->tabs) {
                const CDockWidget* dockWidget = byName.value(tab.name);
                if (dockWidget && dockWidget->testFeature(CDockWidget::DockWidgetClosable))
                    closing.append(tab.name);
            }
        }
        if (!closing.isEmpty())
            manager->applyOperation({op::SetClosed{closing, true}, {}});
        // The window's new view, even when nothing closed.
        manager->refreshViews();
    }

    // Out of the manager, kept hidden for a redo, like one never added.
    void putAside(CDockManager* manager, CDockWidget* dockWidget) {
        manager->unregisterDockWidget(dockWidget);
        setAside.append(dockWidget);
        dockWidget->setParent(manager);
        dockWidget->hide();
        closeLeaving(manager, dockWidget);
    }
};

CDockManager::CDockManager(QWidget* parent) : CDockContainerWidget(this, parent), dm(new Private(this)) {
    dm->flags = processConfigFlags();
    dm->undoStack = new QUndoStack(this);
    // Queued connections and signal spies need the pointer types of the signals.
    qRegisterMetaType<CDockWidget*>();
    qRegisterMetaType<CDockAreaWidget*>();
    qRegisterMetaType<CFloatingDockContainer*>();
    setObjectName(QStringLiteral("dockManager"));
    ApplicationEndWatcher::instance();
    allManagers().append(this);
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
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusChanged(now); });
    watchWindow();
}

CDockManager::~CDockManager() {
    dm->destroying = true;
    allManagers().removeOne(this);
    disconnect(qApp, nullptr, this, nullptr);
    if (dm->watchedWindow)
        dm->watchedWindow->removeEventFilter(this);
    // A drag may hold this manager's widgets, as its item or its target.
    internal::DockDragController& drag = internal::DockDragController::instance();
    if (drag.isDragging())
        drag.cancel();
    // Areas and windows go down whole, each with its dock widgets, so that no
    // dock widget is taken out of its area first; this happens here, while the
    // manager they call back is still whole. Guarded, since one child's
    // destructor may take another.
    const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const QList<QPointer<QWidget>> guarded(children.begin(), children.end());
    for (const QPointer<QWidget>& child : guarded)
        delete child.data();
    // Registered ones that live elsewhere are still the manager's.
    while (!dm->dockWidgets.isEmpty())
        delete dm->dockWidgets.constFirst();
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
    DockWidgetPrivate::get(dockWidget)->manager = this;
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
    if (!wasRegistered)
        registerDockWidget(dockWidget);
    const op::Add add{dockWidget->objectName(), area, targetArea ? internal::nodeIdOf(targetArea) : 0, index};
    // Dock widgets added one after the other, as an application builds its
    // layout, make one undo step: one snapshot, not one per dock widget.
    CDockAreaWidget* result =
        applyOperation({add, tr("Add Dock Widgets"), {LayoutMergeKey::Kind::AddDockWidgets, 0}});
    if (!result) {
        if (!wasRegistered)
            unregisterDockWidget(dockWidget);
        return nullptr;
    }
    if (!wasRegistered)
        Q_EMIT dockWidgetAdded(dockWidget);
    return result;
}

void CDockManager::removeDockWidget(CDockWidget* dockWidget) {
    if (!dockWidget || !isRegistered(dockWidget))
        return;
    Q_EMIT dockWidgetAboutToBeRemoved(dockWidget);
    // No undo step: the dock widget is the caller's from here on.
    applyOperation({op::Remove{dm->nameOf.value(dockWidget)}, {}});
    unregisterDockWidget(dockWidget);
    dockWidget->setParent(nullptr);
    DockWidgetPrivate::get(dockWidget)->manager = nullptr;
    dm->closeLeaving(this, dockWidget);
    Q_EMIT dockWidgetRemoved(dockWidget);
}

QMap<QString, CDockWidget*> CDockManager::dockWidgetsMap() const {
    QMap<QString, CDockWidget*> map;
    for (auto it = dm->byName.cbegin(); it != dm->byName.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

CDockWidget* CDockManager::findDockWidget(const QString& objectName) const {
    return dm->byName.value(objectName);
}

QList<CFloatingDockContainer*> CDockManager::floatingWidgets() const {
    return dm->views.windows();
}

void CDockManager::hideManagerAndFloatingWidgets() {
    hide();
    for (CFloatingDockContainer* floatingWidget : dm->views.windows()) {
        if (floatingWidget->isVisible()) {
            floatingWidget->hide();
            dm->hiddenWithManager.append(floatingWidget);
        }
    }
    dm->hiddenWithFloatingWidgets = true;
}

QByteArray CDockManager::saveState(int version) const {
    return LayoutStateCodec::encode(dm->layout.toState(), version, testManagerConfigFlag(CompressedState));
}

bool CDockManager::restoreState(const QByteArray& state, int version) {
    return restoreState(state, version, tr("Restore Layout"));
}

bool CDockManager::restoreState(const QByteArray& state, int version, const QString& undoText) {
    QString error;
    const std::optional<LayoutState> decoded = LayoutStateCodec::decode(state, version, &error);
    if (!decoded) {
        qWarning("mvx::CDockManager::restoreState: %s; the layout was left unchanged", qUtf8Printable(error));
        return false;
    }
    Q_EMIT restoringState();
    const QList<CDockWidget*> made = dm->makeMissing(this, decoded->dockWidgetNames());
    applyOperation({op::Replace{model::LayoutModel::fromState(*decoded, dm->layout, registeredNames())}, undoText});
    if (window()->isVisible())
        dm->raiseFloatingWindows();
    for (CDockWidget* dockWidget : made)
        Q_EMIT dockWidgetAdded(dockWidget);
    Q_EMIT stateRestored();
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
    if (!dm->perspectives.contains(name) ||
        !restoreState(dm->perspectives.value(name), 0, tr("Open Perspective %1").arg(name)))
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

QUndoStack* CDockManager::undoStack() const {
    return dm->undoStack;
}

CDockWidget* CDockManager::focusedDockWidget() const {
    return dm->focusedDockWidget;
}

CDockAreaWidget* CDockManager::setCentralWidget(CDockWidget* dockWidget) {
    if (dockWidget && !isRegistered(dockWidget) && !addDockWidget(RightDockWidgetArea, dockWidget))
        return nullptr;
    const QString name = dockWidget ? dm->nameOf.value(dockWidget) : QString();
    return applyOperation({op::SetCentral{name}, dockWidget ? tr("Set Central %1").arg(dockWidget->windowTitle())
                                                            : tr("Remove Central Area")});
}

CDockWidget* CDockManager::centralWidget() const {
    return dm->layout.central.isEmpty() ? nullptr : dm->byName.value(dm->layout.central);
}

void CDockManager::setCentralAreaTakesTabs(bool enabled) {
    dm->centralTakesTabs = enabled;
}

bool CDockManager::centralAreaTakesTabs() const {
    return dm->centralTakesTabs;
}

void CDockManager::setDockWidgetFactory(DockWidgetFactory factory) {
    dm->factory = std::move(factory);
}

void CDockManager::setViewFactory(CDockViewFactory* factory) {
    dm->viewFactory.reset(factory);
}

CDockViewFactory* CDockManager::viewFactory() const {
    return dm->viewFactory ? dm->viewFactory.get() : CDockViewFactory::defaultFactory();
}

void CDockManager::setLayoutLocked(bool locked) {
    if (dm->locked == locked)
        return;
    dm->locked = locked;
    internal::DockDragController& drag = internal::DockDragController::instance();
    if (locked && drag.isDragging() && drag.draggedManager() == this)
        drag.cancel();
    dm->refreshUserControls(this);
    if (internal::AutoHidePanel* panel = dm->views.autoHidePanelIfAny())
        panel->updateButtons();
    Q_EMIT layoutLockedChanged(locked);
}

bool CDockManager::isLayoutLocked() const {
    return dm->locked;
}

void CDockManager::setCrossManagerDocking(bool enabled) {
    dm->crossManagerDocking = enabled;
}

bool CDockManager::crossManagerDocking() const {
    return dm->crossManagerDocking;
}

bool CDockManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dm->watchedWindow && event->type() == QEvent::WindowActivate) {
        raiseZOrder();
        raiseWindow(dm->watchedWindow);
        dm->raiseFloatingWindows();
    }
    return CDockContainerWidget::eventFilter(watched, event);
}

void CDockManager::resizeEvent(QResizeEvent* event) {
    CDockContainerWidget::resizeEvent(event);
    if (internal::AutoHidePanel* panel = dm->views.autoHidePanelIfAny())
        panel->place(DockContainerWidgetPrivate::get(this)->treeRect());
}

void CDockManager::showEvent(QShowEvent* event) {
    CDockContainerWidget::showEvent(event);
    watchWindow();
    dm->hiddenWithFloatingWidgets = false;
    if (dm->hiddenWithManager.isEmpty())
        return;
    // A window that is not on screen yet goes there after this: floating
    // windows shown before it would lie behind it, and a Wayland compositor
    // would not know them as its children.
    const QWindow* handle = window()->windowHandle();
    if (handle && handle->isVisible()) {
        dm->showWaitingFloatingWindows();
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (!dm->hiddenWithFloatingWidgets && isVisible())
            dm->showWaitingFloatingWindows();
    });
}

bool CDockManager::isRegistered(const CDockWidget* dockWidget) const {
    return dm->nameOf.contains(dockWidget);
}

QString CDockManager::refusalToAdd(DockWidgetArea area, const CDockWidget* dockWidget,
                                   const CDockAreaWidget* targetArea) const {
    if (!dockWidget)
        return QStringLiteral("no dock widget given");
    if (!isKnownArea(area))
        return QStringLiteral("unknown dock widget area %1").arg(int(area));
    if (targetArea && (targetArea->dockManager() != this || dm->views.area(internal::nodeIdOf(targetArea)) != targetArea))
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

void CDockManager::registerDockWidget(CDockWidget* dockWidget) {
    dm->setAside.removeAll(dockWidget);
    DockWidgetPrivate::get(dockWidget)->manager = this;
    dm->dockWidgets.append(dockWidget);
    dm->byName.insert(dockWidget->objectName(), dockWidget);
    dm->nameOf.insert(dockWidget, dockWidget->objectName());
    connect(dockWidget, &QObject::objectNameChanged, this, [this, dockWidget] { onDockWidgetRenamed(dockWidget); });
}

void CDockManager::unregisterDockWidget(CDockWidget* dockWidget) {
    disconnect(dockWidget, &QObject::objectNameChanged, this, nullptr);
    dm->dockWidgets.removeOne(dockWidget);
    dm->byName.remove(dm->nameOf.take(dockWidget));
}

QStringList CDockManager::registeredNames() const {
    QStringList names;
    names.reserve(dm->dockWidgets.size());
    for (const CDockWidget* dockWidget : std::as_const(dm->dockWidgets))
        names.append(dm->nameOf.value(dockWidget));
    return names;
}

void CDockManager::onDockWidgetRenamed(CDockWidget* dockWidget) {
    const QString from = dm->nameOf.value(dockWidget);
    const QString to = dockWidget->objectName();
    if (from == to)
        return;
    model::LayoutModel renamed = dm->layout;
    const model::ApplyResult result = renamed.apply(op::Rename{from, to}, dm->options());
    if (!result.applied()) {
        // The manager knows its dock widgets by name: a name it cannot
        // follow would lose the dock widget from saved layouts.
        qWarning("mvx::CDockManager: dock widget \"%s\" cannot be renamed to \"%s\": %s; the name was kept",
                 qUtf8Printable(from), qUtf8Printable(to), qUtf8Printable(result.refusal));
        dockWidget->setObjectName(from);
        return;
    }
    dm->byName.remove(from);
    dm->byName.insert(to, dockWidget);
    dm->nameOf.insert(dockWidget, to);
    // No undo step of its own: the name is the application's. The steps
    // before follow it, so that undoing them keeps the dock widget.
    dm->renames.append(from, to);
    applyOperation({op::Rename{from, to}, {}});
}

CDockAreaWidget* CDockManager::applyOperation(const LayoutChange& change) {
    const model::ApplyResult result = dm->layout.apply(change.operation, dm->options());
    if (!result.applied()) {
        qWarning("mvx::CDockManager: %s; nothing was changed", qUtf8Printable(result.refusal));
        return nullptr;
    }
    if (result.changed) {
        refreshViews();
        if (result.before.central != dm->layout.central)
            dm->refreshUserControls(this);
        // Node ids and remembered places are no one's to see: a change of
        // nothing else is no step to undo.
        if (!change.undoText.isEmpty() && !result.before.looksLike(dm->layout))
            dm->undoStack->push(new internal::LayoutCommand(this, &dm->renames, result.before, dm->layout,
                                                            change.undoText, change.mergeKey));
    }
    return dm->views.area(result.area);
}

void CDockManager::replayLayout(const model::LayoutModel& layout) {
    if (dm->destroying)
        return;
    // A dock widget that the layout given back does not have leaves the
    // manager with it, and comes back with a layout that has it: so a
    // registered dock widget always lies in the layout, and a step gives
    // back exactly the layout it kept.
    const QList<CDockWidget*> returning = dm->takeBack(this, layout.names());
    model::LayoutModel fitted = layout.fittedTo(registeredNames());
    QList<CDockWidget*> leaving;
    QStringList stranded;
    for (const QString& name : std::exchange(fitted.unplaced, {})) {
        CDockWidget* dockWidget = findDockWidget(name);
        if (dm->isStranded(dockWidget))
            stranded.append(name);
        else
            leaving.append(dockWidget);
    }
    fitted.unplaced = stranded;
    for (CDockWidget* dockWidget : std::as_const(leaving))
        Q_EMIT dockWidgetAboutToBeRemoved(dockWidget);
    const model::ApplyResult result = dm->layout.apply(op::Replace{fitted}, dm->options());
    if (result.changed)
        refreshViews();
    if (result.before.central != dm->layout.central)
        dm->refreshUserControls(this);
    for (CDockWidget* dockWidget : std::as_const(leaving)) {
        dm->putAside(this, dockWidget);
        Q_EMIT dockWidgetRemoved(dockWidget);
        dm->giveBack(dockWidget);
    }
    for (CDockWidget* dockWidget : std::as_const(returning))
        Q_EMIT dockWidgetAdded(dockWidget);
}

void CDockManager::refreshViews() {
    // The views work from a copy: a slot that their signals reach may
    // change the layout again.
    const model::LayoutModel layout = dm->layout;
    dm->views.reconcile(layout);
    DockContainerWidgetPrivate::get(this)->applyPendingSplitterSizes();
    for (CFloatingDockContainer* floatingWidget : dm->views.windows())
        DockContainerWidgetPrivate::get(floatingWidget->dockContainer())->applyPendingSplitterSizes();
    // Observers hear the net effect of the change, once it is complete,
    // from the dock widgets the change moved, opened or closed.
    const QSet<const CDockWidget*> touched = dm->views.takeTouchedDockWidgets();
    if (touched.isEmpty())
        return;
    const QList<CDockWidget*> dockWidgets = dm->dockWidgets;
    for (CDockWidget* dockWidget : dockWidgets) {
        if (touched.contains(dockWidget))
            DockWidgetPrivate::get(dockWidget)->notifyStateChanges();
    }
}

void CDockManager::watchSplitter(CDockSplitter* splitter, quint32 nodeId) {
    // Live resizing is the splitter's; the layout takes the sizes once the
    // user lets go.
    connect(splitter, &CDockSplitter::handleReleased, this, [this, splitter, nodeId] {
        const model::Node* split = dm->layout.findNode(nodeId);
        QList<int> sizes;
        if (split && split->isSplit() && splitter->readLayoutSizes(split->sizes, &sizes))
            applyOperation({op::Resize{nodeId, sizes}, tr("Resize")});
    });
}

void CDockManager::setCurrentDockWidget(CDockAreaWidget* area, CDockWidget* dockWidget) {
    if (!isRegistered(dockWidget) || dockWidget->isClosed())
        return;
    // Tab switches in one area merge into one undo step.
    applyOperation({op::SetCurrent{internal::nodeIdOf(area), dm->nameOf.value(dockWidget)},
                    tr("Show %1").arg(dockWidget->windowTitle()),
                    {LayoutMergeKey::Kind::SwitchTab, internal::nodeIdOf(area)}});
}

void CDockManager::closeDockArea(CDockAreaWidget* area) {
    if (testManagerConfigFlag(DockAreaCloseButtonClosesTab)) {
        if (CDockWidget* current = area->currentDockWidget())
            closeDockWidgets({current});
        return;
    }
    closeDockWidgets(area->openedDockWidgets());
}

void CDockManager::closeDockWidgets(const QList<CDockWidget*>& dockWidgets) {
    QStringList names;
    for (const CDockWidget* dockWidget : dockWidgets) {
        if (isRegistered(dockWidget) && dockWidget->testFeature(CDockWidget::DockWidgetClosable) &&
            dockWidget != centralWidget())
            names.append(dm->nameOf.value(dockWidget));
    }
    if (!names.isEmpty())
        applyOperation({op::SetClosed{names, true}, names.size() == 1 ? tr("Close %1").arg(names.first())
                                                                      : tr("Close %n Panels", nullptr, int(names.size()))});
}

void CDockManager::toggleDockWidget(CDockWidget* dockWidget, bool open) {
    if (!isRegistered(dockWidget)) {
        // Not added yet: opening it adds it where a new dock widget goes.
        if (open)
            addDockWidget(CenterDockWidgetArea, dockWidget);
        return;
    }
    if (open == !dockWidget->isClosed())
        return;
    applyOperation({op::SetClosed{{dm->nameOf.value(dockWidget)}, !open},
                    (open ? tr("Open %1") : tr("Close %1")).arg(dockWidget->windowTitle())});
}

bool CDockManager::isAloneInFloatingWindow(const CDockWidget* dockWidget) const {
    return isRegistered(dockWidget) && dm->layout.isAloneInWindow(dm->nameOf.value(dockWidget));
}

bool CDockManager::isAreaAloneInFloatingWindow(const CDockAreaWidget* area) const {
    const CDockContainerWidget* container = area->dockContainer();
    return container && container->isFloating() && dm->layout.isAreaAloneInWindow(internal::nodeIdOf(area));
}

void CDockManager::dockWidgetDestroyed(CDockWidget* dockWidget) {
    if (!isRegistered(dockWidget)) {
        if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
            DockAreaWidgetPrivate::get(area)->removeDockWidget(dockWidget, nullptr);
        return;
    }
    if (dm->destroying) {
        if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
            DockAreaWidgetPrivate::get(area)->removeDockWidget(dockWidget, nullptr);
    } else {
        applyOperation({op::Remove{dm->nameOf.value(dockWidget)}, {}});
    }
    unregisterDockWidget(dockWidget);
    if (dm->focusedDockWidget == dockWidget && !dm->destroying) {
        dm->focusedDockWidget = nullptr;
        Q_EMIT focusedDockWidgetChanged(dockWidget, nullptr);
    }
}

void CDockManager::registerFloatingWidget(CFloatingDockContainer* floatingWidget) {
    // Destroyed is told before the window's children go: its dock widgets
    // can still be saved from an application that deletes the window.
    connect(floatingWidget, &QObject::destroyed, this, [this](QObject* window) { dm->keepDockWidgetsOf(this, window); });
    Q_EMIT floatingWidgetCreated(floatingWidget);
}

void CDockManager::floatingWidgetMoved(CFloatingDockContainer* floatingWidget) {
    // The user ended a move or a resize of the window: the layout takes
    // where it stands now.
    if (dm->destroying || floatingWidget->isHidden() ||
        dm->views.window(internal::nodeIdOf(floatingWidget)) != floatingWidget)
        return;
    applyOperation({op::MoveWindow{internal::nodeIdOf(floatingWidget),
                                   model::LayoutModel::boundedGeometry(floatingWidget->geometry())},
                    tr("Move Window")});
}

void CDockManager::closeFloatingWidget(CFloatingDockContainer* floatingWidget) {
    if (!dm->locked)
        closeDockWidgets(floatingWidget->dockWidgets());
}

bool CDockManager::isApplicationEnding() {
    return ApplicationEndWatcher::instance().isEnding();
}

void CDockManager::disposeFloatingWidget(CFloatingDockContainer* floatingWidget) {
    dm->hiddenWithManager.removeAll(floatingWidget);
    internal::disposeWidget(floatingWidget);
}

QRect CDockManager::floatingGeometryFor(const QWidget* widget) const {
    const QSize size = widget->size().expandedTo(QSize(240, 160));
    // Near where the item was, offset so that what lies under it shows.
    const QPoint offset(32, 32);
    const QPoint topLeft = widget->isVisible()
                               ? widget->mapToGlobal(QPoint(0, 0)) + offset
                               : window()->geometry().center() - QPoint(size.width(), size.height()) / 2;
    return model::LayoutModel::boundedGeometry(clampedToScreen(QRect(topLeft, size)));
}

void CDockManager::activateFloatingWidgetOf(const CDockWidget* dockWidget) {
    if (CFloatingDockContainer* floatingWidget = dockWidget->floatingDockContainer(); floatingWidget && floatingWidget->isVisible()) {
        floatingWidget->raise();
        floatingWidget->activateWindow();
    }
}

void CDockManager::floatDockWidget(CDockWidget* dockWidget) {
    if (!dockWidget->testFeature(CDockWidget::DockWidgetFloatable))
        return;
    if (!isRegistered(dockWidget) && !addDockWidget(CenterDockWidgetArea, dockWidget))
        return;
    CDockAreaWidget* area = dockWidget->dockAreaWidget();
    const QString name = dm->nameOf.value(dockWidget);
    const QRect geometry = dm->floatingGeometry(this, area ? static_cast<QWidget*>(area) : this, {name});
    dm->focusAfter(this, dockWidget, [&] {
        applyOperation({op::FloatDockWidget{name, geometry}, tr("Float %1").arg(dockWidget->windowTitle())});
        activateFloatingWidgetOf(dockWidget);
    });
}

void CDockManager::floatDockArea(CDockAreaWidget* area) {
    if (area->isAloneInFloatingWindow() || !area->features().testFlag(CDockWidget::DockWidgetFloatable))
        return;
    const QPointer<CDockWidget> current = area->currentDockWidget();
    QStringList names;
    if (current)
        names.append(dm->nameOf.value(current));
    for (const CDockWidget* dockWidget : area->dockWidgets())
        names.append(dm->nameOf.value(dockWidget));
    const QRect geometry = dm->floatingGeometry(this, area, names);
    dm->focusAfter(this, current, [&] {
        applyOperation({op::FloatArea{internal::nodeIdOf(area), geometry}, tr("Float Tabs")});
        if (current)
            activateFloatingWidgetOf(current);
    });
}

void CDockManager::dockBack(CDockWidget* dockWidget) {
    if (isRegistered(dockWidget) && dockWidget->isFloating()) {
        dm->focusAfter(this, dockWidget, [&] {
            applyOperation(
                {op::DockBack{dm->nameOf.value(dockWidget)}, tr("Dock %1").arg(dockWidget->windowTitle())});
        });
    }
}

void CDockManager::dockBack(CFloatingDockContainer* floatingWidget) {
    const QList<CDockAreaWidget*> areas = floatingWidget->dockContainer()->openedDockAreas();
    const QPointer<CDockWidget> shown = areas.isEmpty() ? nullptr : areas.first()->currentDockWidget();
    dm->focusAfter(this, shown,
                   [&] { applyOperation({op::DockBackWindow{internal::nodeIdOf(floatingWidget)}, tr("Dock Window")}); });
}

void CDockManager::showFloatingWidget(CFloatingDockContainer* floatingWidget) {
    // They show with the manager, and once its window does.
    if (dm->hiddenWithFloatingWidgets || !window()->isVisible()) {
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
    // A window whose title the user can reach stays where it is, even if its
    // lower part hangs off the screen; only one out of reach moves.
    const QRect wanted(geometry.topLeft(), size);
    const int grip = 24;
    if (wanted.top() >= available.top() && wanted.top() <= available.bottom() - grip &&
        wanted.right() >= available.left() + grip && wanted.left() <= available.right() - grip)
        return wanted;
    const int x = qBound(available.left(), geometry.left(), available.right() - size.width() + 1);
    const int y = qBound(available.top(), geometry.top(), available.bottom() - size.height() + 1);
    return {QPoint(x, y), size};
}

void CDockManager::raiseZOrder() {
    dm->zOrder = ++zOrderCounter();
}

void CDockManager::raiseWindow(const QWidget* window) {
    windowZOrders().insert(window, ++zOrderCounter());
}

bool CDockManager::acceptsDraggedItem(const internal::DragItem& item) const {
    if (item.manager == this)
        return true;
    if (!item.manager || !dm->crossManagerDocking || !item.manager->crossManagerDocking())
        return false;
    for (const CDockWidget* dockWidget : item.dockWidgets()) {
        // Never a manager inside itself, never two dock widgets of one name.
        if (internal::isSameOrInside(this, dockWidget) || findDockWidget(dockWidget->objectName()))
            return false;
    }
    return true;
}

QRect CDockManager::dropRegion(const internal::DragItem& item, const internal::DropTarget& target) const {
    // A floating window would undock what may not float.
    if (item.kind != internal::DragItem::Kind::Window && target.container->isFloating() &&
        !allFloatable(item.dockWidgets()))
        return {};
    // The drop applied to a copy: exactly what the layout would become.
    model::LayoutModel preview = dm->layout;
    const model::ApplyResult result = preview.apply(dm->dropOperation(item, target, item.manager == this), dm->options());
    if (!result.applied())
        return {};
    const model::Node* root = preview.containerRoot(dm->containerId(target.container));
    if (!root)
        return {};
    const QSplitter* anySplitter = target.container->findChild<QSplitter*>();
    const int handleWidth = anySplitter ? anySplitter->handleWidth() : 4;
    // A result that could not give every area its least size is no drop.
    const QSize needed = model::minimumSize(
        *root, [&](model::NodeId area) { return dm->areaMinimum(area, item); }, handleWidth);
    if (needed.width() > target.container->width() || needed.height() > target.container->height())
        return {};
    const model::ContainerGeometry geometry = dm->geometryOf(preview, target.container);
    QRect region;
    for (model::NodeId area : result.droppedAreas)
        region |= geometry.rectOf(area);
    return region.isNull() ? QRect() : region.translated(target.container->mapToGlobal(QPoint(0, 0)));
}

void CDockManager::dropDraggedItem(const internal::DragItem& item, const internal::DropTarget& target) {
    if (target.sideBar) {
        pinDraggedItem(item, target.sideBarLocation);
        return;
    }
    if (dropRegion(item, target).isNull())
        return;
    const model::LayoutOperation drop = dm->dropOperation(item, target, item.manager == this);
    const QList<CDockWidget*> moved = item.manager == this ? QList<CDockWidget*>{} : item.dockWidgets();
    const QPointer<CDockWidget> shown = Private::shownDockWidget(item);
    dm->focusAfter(this, shown, [&] {
        for (CDockWidget* dockWidget : moved)
            dm->takeFrom(this, item.manager, dockWidget);
        applyOperation({drop, tr("Drop %1").arg(item.title())});
        for (CDockWidget* dockWidget : moved)
            Q_EMIT dockWidgetAdded(dockWidget);
    });
}

void CDockManager::pinDraggedItem(const internal::DragItem& item, SideBarLocation location) {
    const QList<CDockWidget*> dragged = item.dockWidgets();
    const QList<CDockWidget*> moved = item.manager == this ? QList<CDockWidget*>{} : dragged;
    for (CDockWidget* dockWidget : moved)
        dm->takeFrom(this, item.manager, dockWidget);
    QStringList names;
    for (const CDockWidget* dockWidget : dragged)
        names.append(dockWidget->objectName());
    applyOperation({op::Pin{names, location, 240}, tr("Auto-Hide %1").arg(item.title())});
    for (CDockWidget* dockWidget : moved)
        Q_EMIT dockWidgetAdded(dockWidget);
}

void CDockManager::floatDraggedItem(const internal::DragItem& item, const QRect& geometry) {
    if (!allFloatable(item.dockWidgets()))
        return;
    const QRect bounded = model::LayoutModel::boundedGeometry(geometry);
    dm->focusAfter(this, Private::shownDockWidget(item), [&] {
        if (item.kind == internal::DragItem::Kind::Area)
            applyOperation({op::FloatArea{internal::nodeIdOf(item.area), bounded}, tr("Float Tabs")});
        else if (item.dockWidget)
            applyOperation({op::FloatDockWidget{dm->nameOf.value(item.dockWidget), bounded},
                            tr("Float %1").arg(item.dockWidget->windowTitle())});
    });
}

internal::DropTarget CDockManager::dropTargetAt(const internal::DragItem& item, const QPoint& globalPos) {
    // Where the compositor places windows no one knows where the others
    // stand: a drag reaches only the window it started in.
    const QList<CDockWidget*> dragged = item.dockWidgets();
    const QWidget* own = internal::canPlaceWindows() || dragged.isEmpty() ? nullptr : dragged.first()->window();
    // The topmost window under the point that a manager taking the item shows.
    QWidget* window = nullptr;
    unsigned int windowZ = 0;
    const auto consider = [&](QWidget* candidate) {
        const unsigned int z = windowZOrders().value(candidate);
        if ((!own || candidate == own) && candidate->isVisible() && candidate->geometry().contains(globalPos) &&
            (!window || z > windowZ)) {
            window = candidate;
            windowZ = z;
        }
    };
    for (CDockManager* manager : std::as_const(allManagers())) {
        if (!manager->isVisible() || !manager->acceptsDraggedItem(item))
            continue;
        consider(manager->window());
        for (CFloatingDockContainer* floatingWidget : manager->floatingWidgets()) {
            if (floatingWidget != item.window)
                consider(floatingWidget);
        }
    }
    if (!window)
        return {};
    QWidget* under = window->childAt(window->mapFromGlobal(globalPos));
    internal::DropTarget target;
    // Up from the widget under the cursor to the first container of a
    // manager that takes the item: an inner manager that does not take it
    // passes the drop on to the one it lies in.
    for (QWidget* widget = under ? under : window; widget; widget = widget->parentWidget()) {
        if (auto* bar = qobject_cast<internal::SideBar*>(widget)) {
            target.sideBar = bar;
            target.sideBarLocation = bar->location();
        }
        if (auto* container = qobject_cast<CDockContainerWidget*>(widget);
            container && container->dockManager()->acceptsDraggedItem(item)) {
            target.container = container;
            target.manager = container->dockManager();
            break;
        }
        if (widget->isWindow())
            break;
    }
    if (!target.container)
        return {};
    // The area is the one the layout puts under the point: the same
    // geometry gives the highlight of a drop.
    CDockManager* manager = target.manager;
    target.geometry = manager->dm->geometryOf(manager->dm->layout, target.container);
    if (!target.sideBar) {
        CDockAreaWidget* area =
            manager->dm->views.area(target.geometry.areaAt(target.container->mapFromGlobal(globalPos)));
        const bool itself = item.kind == internal::DragItem::Kind::Area && area == item.area;
        if (area && !itself && area->dockContainer() == target.container)
            target.area = area;
    }
    return target;
}

void CDockManager::setAutoHide(CDockWidget* dockWidget, bool on, SideBarLocation location) {
    if (!isRegistered(dockWidget) || (on && autoHideLocationOf(dockWidget) == location))
        return;
    const QString name = dm->nameOf.value(dockWidget);
    if (!on) {
        if (autoHideLocationOf(dockWidget))
            applyOperation({op::Unpin{name}, tr("Dock %1").arg(dockWidget->windowTitle())});
        return;
    }
    // The panel opens as wide (or high) as the dock widget was.
    const QWidget* shown = dockWidget->dockAreaWidget() ? static_cast<QWidget*>(dockWidget->dockAreaWidget()) : this;
    const bool across = location == SideBarLocation::Left || location == SideBarLocation::Right;
    const int size = qMax(120, across ? shown->width() : shown->height());
    applyOperation({op::Pin{{name}, location, size}, tr("Auto-Hide %1").arg(dockWidget->windowTitle())});
}

std::optional<SideBarLocation> CDockManager::autoHideLocationOf(const CDockWidget* dockWidget) const {
    return isRegistered(dockWidget) ? dm->layout.sideBarOf(dm->nameOf.value(dockWidget)) : std::nullopt;
}

void CDockManager::pinDockArea(CDockAreaWidget* area, bool wholeArea) {
    // To the side bar of the edge the area lies nearest to.
    const QRect room = DockContainerWidgetPrivate::get(this)->treeRect();
    const QPoint center = area->mapTo(this, area->rect().center());
    const QList<QPair<int, SideBarLocation>> distances{
        {center.x() - room.left(), SideBarLocation::Left},
        {room.right() - center.x(), SideBarLocation::Right},
        {center.y() - room.top(), SideBarLocation::Top},
        {room.bottom() - center.y(), SideBarLocation::Bottom}};
    // The edges by where they show; right to left the side bars swap too.
    const SideBarLocation location = internal::visualSideBarLocation(
        std::min_element(distances.begin(), distances.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; })
            ->second,
        layoutDirection());
    QStringList names;
    for (CDockWidget* dockWidget : wholeArea ? area->dockWidgets() : QList<CDockWidget*>{area->currentDockWidget()}) {
        if (dockWidget && internal::userMayPin(dockWidget))
            names.append(dm->nameOf.value(dockWidget));
    }
    const bool across = location == SideBarLocation::Left || location == SideBarLocation::Right;
    if (!names.isEmpty())
        applyOperation({op::Pin{names, location, qMax(120, across ? area->width() : area->height())},
                        tr("Auto-Hide Tabs")});
}

void CDockManager::toggleAutoHidePanel(CDockWidget* dockWidget) {
    const std::optional<SideBarLocation> location = autoHideLocationOf(dockWidget);
    const model::SideTab* tab = location ? dm->layout.sideTab(dm->nameOf.value(dockWidget)) : nullptr;
    if (!tab || tab->closed)
        return;
    internal::AutoHidePanel* panel = dm->views.autoHidePanel();
    if (panel->isOut() && panel->dockWidget() == dockWidget) {
        panel->slideIn();
        return;
    }
    panel->slideOut(dockWidget, *location, tab->size, DockContainerWidgetPrivate::get(this)->treeRect());
    for (size_t i = 0; i < 4; ++i) {
        if (internal::SideBar* bar = dm->views.sideBar(SideBarLocation(i)))
            bar->setActiveDockWidget(dockWidget);
    }
    internal::focusContent(dockWidget);
}

void CDockManager::autoHidePanelSlidIn() {
    for (size_t i = 0; i < 4; ++i) {
        if (internal::SideBar* bar = dm->views.sideBar(SideBarLocation(i)))
            bar->setActiveDockWidget(nullptr);
    }
}

void CDockManager::autoHidePanelResized(CDockWidget* dockWidget, int size) {
    if (isRegistered(dockWidget))
        applyOperation({op::ResizeSideTab{dm->nameOf.value(dockWidget), size}, tr("Resize")});
}

void CDockManager::moveTab(CDockWidget* dockWidget, int index) {
    CDockAreaWidget* area = dockWidget->dockAreaWidget();
    if (!isRegistered(dockWidget) || !area || area->indexOf(dockWidget) == index)
        return;
    // A tab dragged along its bar moves step by step: one undo step.
    applyOperation({op::MoveTab{dm->nameOf.value(dockWidget), index},
                    tr("Move %1").arg(dockWidget->windowTitle()),
                    {LayoutMergeKey::Kind::MoveTab, internal::nodeIdOf(area)}});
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
    // Focus leaving for a menu or another application keeps the mark, and
    // so does a focus that is nowhere for a moment, while the widget that
    // had it moves to another area or window.
    if (focused && !dm->holdingFocus)
        dm->setFocused(this, focused);
}

void CDockManager::markFocused(CDockWidget* dockWidget, bool focused) {
    DockWidgetTabPrivate::get(dockWidget->tabWidget())->setFocusedState(focused);
    if (CDockAreaWidget* area = dockWidget->dockAreaWidget())
        DockAreaWidgetPrivate::get(area)->setFocusedState(focused);
}

} // namespace mvx
