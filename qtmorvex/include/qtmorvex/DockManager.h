#pragma once

#include "DockContainerWidget.h"
#include "LayoutState.h"

#include <QtCore/QByteArray>
#include <QtCore/QFlags>
#include <QtCore/QMap>
#include <QtCore/QStringList>

class QSettings;
class QUndoStack;

namespace mvx {

class CDockSplitter;
class CFloatingDockContainer;

namespace internal {
class DockDragController;
class LayoutCommand;
class LayoutViews;
struct DragItem;
struct DropTarget;
struct LayoutChange;
} // namespace internal

namespace model {
class LayoutModel;
}

// The container of an application window and the owner of all its dock
// widgets, floating windows, saved states and perspectives.
class MVX_EXPORT CDockManager : public CDockContainerWidget {
    Q_OBJECT
public:
    enum eConfigFlag {
        ActiveTabHasCloseButton = 0x0001,
        DockAreaHasCloseButton = 0x0002,
        DockAreaCloseButtonClosesTab = 0x0004,
        OpaqueSplitterResize = 0x0008,
        AllTabsHaveCloseButton = 0x0010,
        CompressedState = 0x0020,
        MiddleMouseButtonClosesTab = 0x0040,
        EqualSplitOnInsertion = 0x0080,
        DragPreviewShowsContentPixmap = 0x0800,
        AlwaysShowTabs = 0x2000,
        DockAreaHasUndockButton = 0x4000,
        DockAreaHasTabsMenuButton = 0x8000,
        FocusHighlighting = 0x10000,
        FloatingContainerHasWidgetTitle = 0x40000,
        FloatingContainerHasWidgetIcon = 0x80000,
        DoubleClickUndocksWidget = 0x10000000,

        DefaultConfig = ActiveTabHasCloseButton | DockAreaHasCloseButton | OpaqueSplitterResize |
                        DockAreaHasUndockButton | DockAreaHasTabsMenuButton |
                        FloatingContainerHasWidgetTitle | DoubleClickUndocksWidget
    };
    Q_DECLARE_FLAGS(ConfigFlags, eConfigFlag)
    Q_FLAG(ConfigFlags)

    // With a QMainWindow parent the manager becomes its central widget.
    explicit CDockManager(QWidget* parent = nullptr);
    ~CDockManager() override;

    // Process-wide; a manager reads them once, when it is created.
    static ConfigFlags configFlags();
    static void setConfigFlags(ConfigFlags flags);
    static void setConfigFlag(eConfigFlag flag, bool on = true);
    static bool testConfigFlag(eConfigFlag flag);
    // The flags this manager was created with.
    ConfigFlags managerConfigFlags() const;
    bool testManagerConfigFlag(eConfigFlag flag) const;

    CDockWidget* createDockWidget(const QString& title, QWidget* parent = nullptr);
    CDockAreaWidget* addDockWidget(DockWidgetArea area, CDockWidget* dockWidget,
                                   CDockAreaWidget* targetArea = nullptr, int index = -1);
    void removeDockWidget(CDockWidget* dockWidget);

    QMap<QString, CDockWidget*> dockWidgetsMap() const;
    CDockWidget* findDockWidget(const QString& objectName) const;
    QList<CFloatingDockContainer*> floatingWidgets() const;

    void hideManagerAndFloatingWidgets();

    QByteArray saveState(int version = 0) const;
    bool restoreState(const QByteArray& state, int version = 0);

    void addPerspective(const QString& name);
    void removePerspective(const QString& name);
    void removePerspectives(const QStringList& names);
    QStringList perspectiveNames() const;
    bool openPerspective(const QString& name);
    void savePerspectives(QSettings& settings) const;
    void loadPerspectives(QSettings& settings);

    // Rises each time the manager's window or one of its floating windows is
    // activated; drag and drop picks the topmost manager by it.
    virtual unsigned int zOrderIndex() const;

    // The library's default look as a style sheet, for an application's own
    // sheet to start from; without a sheet the library paints that look itself.
    static QString defaultStyleSheet();

    // Every layout change, by the user or by the application's calls, is
    // one command here; undoing one gives back the layout saveState() had
    // before it. Owned by the manager; an application that wants a clean
    // start clears it after building its first layout.
    QUndoStack* undoStack() const;

    // Drag and drop reaches only the manager's own areas unless it is
    // opened to others: two managers that both allow it take each other's
    // dock widgets, and a drop moves the dock widget into the target as
    // addDockWidget() would. Off by default.
    void setCrossManagerDocking(bool enabled);
    bool crossManagerDocking() const;

Q_SIGNALS:
    void dockWidgetAdded(mvx::CDockWidget* dockWidget);
    void dockWidgetAboutToBeRemoved(mvx::CDockWidget* dockWidget);
    void dockWidgetRemoved(mvx::CDockWidget* dockWidget);
    void floatingWidgetCreated(mvx::CFloatingDockContainer* floatingWidget);
    void restoringState();
    void stateRestored();
    void perspectiveListChanged();
    void perspectiveOpened(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class CDockAreaTitleBar;
    friend class CDockAreaWidget;
    friend class CDockContainerWidget;
    friend class CDockWidget;
    friend class CDockWidgetTab;
    friend class CFloatingDockContainer;
    friend class internal::LayoutViews;
    friend class internal::DockDragController;
    friend class internal::LayoutCommand;
    bool isRegistered(const CDockWidget* dockWidget) const;
    QString refusalToAdd(DockWidgetArea area, const CDockWidget* dockWidget,
                         const CDockAreaWidget* targetArea) const;
    void registerDockWidget(CDockWidget* dockWidget);
    void unregisterDockWidget(CDockWidget* dockWidget);
    QStringList registeredNames() const;
    void onDockWidgetRenamed(CDockWidget* dockWidget);
    // The one way the layout changes: the operation is validated and
    // applied to the model, the widgets follow, and a named change becomes
    // an undo step. Returns the area the operation left a dock widget in,
    // or null.
    CDockAreaWidget* applyOperation(const internal::LayoutChange& change);
    // Replaces the layout by one an undo or redo gives back.
    void replayLayout(const model::LayoutModel& layout);
    void refreshViews();
    // Takes sizes the user dragged, or a window resize gave, into the model.
    void takeSizesFromViews();
    void watchSplitter(CDockSplitter* splitter, quint32 nodeId);
    void onSplitterReleased();
    void setCurrentDockWidget(CDockAreaWidget* area, CDockWidget* dockWidget);
    void closeDockArea(CDockAreaWidget* area);
    void closeDockWidgets(const QList<CDockWidget*>& dockWidgets);
    void toggleDockWidget(CDockWidget* dockWidget, bool open);
    bool isAloneInFloatingWindow(const CDockWidget* dockWidget) const;
    bool isAreaAloneInFloatingWindow(const CDockAreaWidget* area) const;
    void dockWidgetDestroyed(CDockWidget* dockWidget);
    void registerFloatingWidget(CFloatingDockContainer* floatingWidget);
    void floatingWidgetMoved(CFloatingDockContainer* floatingWidget);
    void closeFloatingWidget(CFloatingDockContainer* floatingWidget);
    static bool isApplicationEnding();
    void floatDockWidget(CDockWidget* dockWidget);
    void floatDockArea(CDockAreaWidget* area);
    void disposeFloatingWidget(CFloatingDockContainer* floatingWidget);
    QRect floatingGeometryFor(const QWidget* widget) const;
    static void activateFloatingWidgetOf(const CDockWidget* dockWidget);
    void dockBack(CDockWidget* dockWidget);
    void dockBack(CFloatingDockContainer* floatingWidget);
    void showFloatingWidget(CFloatingDockContainer* floatingWidget);
    QRect clampedToScreen(const QRect& geometry) const;
    bool restoreState(const QByteArray& state, int version, const QString& undoText);
    void raiseZOrder();
    // Drag and drop: whether a dragged item may land here, the region a
    // drop would take (global, null when it would be refused), the drop
    // itself, and a float where nothing takes the item.
    bool acceptsDraggedItem(const internal::DragItem& item) const;
    QRect dropRegion(const internal::DragItem& item, const internal::DropTarget& target) const;
    void dropDraggedItem(const internal::DragItem& item, const internal::DropTarget& target);
    void floatDraggedItem(const internal::DragItem& item, const QRect& geometry);
    // The topmost window under a point that a manager taking the item shows.
    static QWidget* topmostWindowAt(const internal::DragItem& item, const QPoint& globalPos);
    static void raiseWindow(const QWidget* window);
    void moveTab(CDockWidget* dockWidget, int index);
    void watchWindow();
    void onFocusChanged(QWidget* now);
    static void markFocused(CDockWidget* dockWidget, bool focused);
    struct Private;
    Private* dm;
};

} // namespace mvx

Q_DECLARE_OPERATORS_FOR_FLAGS(mvx::CDockManager::ConfigFlags)
