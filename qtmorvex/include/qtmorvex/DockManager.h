#pragma once

#include "DockContainerWidget.h"
#include "LayoutState.h"

#include <QtCore/QByteArray>
#include <QtCore/QFlags>
#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class QSettings;
class QUndoStack;

namespace mvx {

class CFloatingDockContainer;
class DockManagerPrivate;

/// The container of an application window and the owner of all its dock
/// widgets, floating windows, saved states and perspectives. Every layout
/// change, the user's and the application's, goes through the manager.
class MVX_EXPORT CDockManager : public CDockContainerWidget {
    Q_OBJECT
    Q_PROPERTY(bool crossManagerDocking READ crossManagerDocking WRITE setCrossManagerDocking)
    /// The flags the manager was created with.
    Q_PROPERTY(ConfigFlags configFlags READ managerConfigFlags CONSTANT)
    /// Whether the user may rearrange nothing; see setLayoutLocked().
    Q_PROPERTY(bool layoutLocked READ isLayoutLocked WRITE setLayoutLocked NOTIFY layoutLockedChanged)
    /// Whether drops may put dock widgets into the central area as tabs.
    Q_PROPERTY(bool centralAreaTakesTabs READ centralAreaTakesTabs WRITE setCentralAreaTakesTabs)
public:
    /// Process-wide options; see configFlags().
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
        DockAreaHasAutoHideButton = 0x100000, // a pin button that sends tabs to a side bar
        DoubleClickUndocksWidget = 0x10000000,

        DefaultConfig = ActiveTabHasCloseButton | DockAreaHasCloseButton | OpaqueSplitterResize |
                        DockAreaHasUndockButton | DockAreaHasTabsMenuButton |
                        FloatingContainerHasWidgetTitle | DoubleClickUndocksWidget
    };
    Q_DECLARE_FLAGS(ConfigFlags, eConfigFlag)
    Q_FLAG(ConfigFlags)

    /// With a QMainWindow parent the manager becomes its central widget; a
    /// central widget the window had stays its hidden child.
    explicit CDockManager(QWidget* parent = nullptr);
    /// Deletes every dock widget of the manager, with their content, and
    /// its floating windows.
    ~CDockManager() override;

    /// Process-wide; a manager reads them once, when it is created.
    static ConfigFlags configFlags();
    static void setConfigFlags(ConfigFlags flags);
    static void setConfigFlag(eConfigFlag flag, bool on = true);
    static bool testConfigFlag(eConfigFlag flag);
    /// The flags this manager was created with.
    ConfigFlags managerConfigFlags() const;
    bool testManagerConfigFlag(eConfigFlag flag) const;

    /// A new, closed dock widget with the title as title and object name,
    /// owned by the manager (or by parent when one is given) until it is
    /// added. Never null.
    CDockWidget* createDockWidget(const QString& title, QWidget* parent = nullptr);
    /// Puts the dock widget at an edge of the manager (no target area) or of
    /// targetArea, or with CenterDockWidgetArea as a tab of targetArea at
    /// index (-1: last). A dock widget of another manager moves here.
    /// Returns the area that now holds it and takes ownership. Refused (no
    /// dock widget, an unknown area code, a target of another manager, an
    /// empty or used object name, a dock widget holding this manager): prints
    /// a warning, returns null and leaves the dock widget where it was.
    CDockAreaWidget* addDockWidget(DockWidgetArea area, CDockWidget* dockWidget,
                                   CDockAreaWidget* targetArea = nullptr, int index = -1);
    /// Takes the dock widget out of the manager and un-parents it: the caller
    /// owns it and adds it to a manager again or deletes it. Unknown dock
    /// widgets are ignored.
    void removeDockWidget(CDockWidget* dockWidget);

    /// Every dock widget of the manager by object name.
    QMap<QString, CDockWidget*> dockWidgetsMap() const;
    /// The dock widget of that object name, or null.
    CDockWidget* findDockWidget(const QString& objectName) const;
    /// The floating windows, hidden ones included; owned by the manager.
    QList<CFloatingDockContainer*> floatingWidgets() const;

    /// Hides the manager and its visible floating windows; they come back
    /// when the manager is shown again.
    void hideManagerAndFloatingWidgets();

    /// The whole arrangement: areas, tabs, sizes, floating windows, closed
    /// dock widgets, tagged with version.
    QByteArray saveState(int version = 0) const;
    /// Applies a saved arrangement to the dock widgets that exist. A state
    /// that cannot be read or has another version is refused as a whole:
    /// returns false with a warning and the layout stays as it was.
    bool restoreState(const QByteArray& state, int version = 0);

    /// Records the current arrangement under a name, replacing one of that name.
    void addPerspective(const QString& name);
    /// Drops perspectives; unknown names are ignored.
    void removePerspective(const QString& name);
    void removePerspectives(const QStringList& names);
    /// Ascending, case-sensitive.
    QStringList perspectiveNames() const;
    /// Restores the named perspective; false for an unknown name or an
    /// unreadable layout, which leave the layout as it was.
    bool openPerspective(const QString& name);
    /// Writes every perspective into the group the caller has open.
    void savePerspectives(QSettings& settings) const;
    /// Replaces the perspectives by those of the caller's open group,
    /// skipping unreadable entries with a warning.
    void loadPerspectives(QSettings& settings);

    /// Rises each time the manager's window or one of its floating windows is
    /// activated; drag and drop picks the topmost manager by it.
    virtual unsigned int zOrderIndex() const;

    /// The library's default look as a style sheet, for an application's own
    /// sheet to start from; without a sheet the library paints that look itself.
    static QString defaultStyleSheet();

    /// Every layout change, by the user or by the application's calls, is
    /// one command here; undoing one gives back the layout saveState() had
    /// before it. Owned by the manager; an application that wants a clean
    /// start clears it after building its first layout.
    QUndoStack* undoStack() const;

    /// Drag and drop reaches only the manager's own areas unless it is
    /// opened to others: two managers that both allow it take each other's
    /// dock widgets, and a drop moves the dock widget into the target as
    /// addDockWidget() would. Off by default.
    void setCrossManagerDocking(bool enabled);
    bool crossManagerDocking() const;

    /// The dock widget of this manager that holds the keyboard focus, or
    /// held it last while the focus is outside every dock widget (a menu,
    /// another window); null before any had it. A focus inside a nested
    /// manager names the dock widget of this manager that holds it.
    CDockWidget* focusedDockWidget() const;

    /// Makes the dock widget the one of the central area, the area that
    /// stays in the middle as QMainWindow::setCentralWidget() has it for
    /// Qt's docks: the user cannot close, float, pin or drag it away, and
    /// other dock widgets dock around it. A dock widget new to the manager
    /// is added at its right edge first; a closed, floating or auto-hidden
    /// one is docked and opened. Returns its area, or null when refused
    /// (with a warning, as addDockWidget()). Null leaves the manager without
    /// a central area; a replaced central dock widget stays where it is, an
    /// ordinary one again. The central area is part of saved states.
    CDockAreaWidget* setCentralWidget(CDockWidget* dockWidget);
    /// The dock widget of the central area, or null.
    CDockWidget* centralWidget() const;
    /// Whether the user may drop dock widgets into the central area as tabs,
    /// as a document area takes opened files. Off by default; the
    /// application's addDockWidget() calls may always put tabs there.
    void setCentralAreaTakesTabs(bool enabled);
    bool centralAreaTakesTabs() const;

    /// Makes the dock widgets that a state names and the manager lacks.
    using DockWidgetFactory = std::function<CDockWidget*(const QString& name)>;
    /// When restoreState() or openPerspective() meet a name that no dock
    /// widget of the manager has, the factory is asked for one of that
    /// object name (an empty object name is set to it), made for example with
    /// createDockWidget(). It joins the manager where the state puts it, with
    /// dockWidgetAdded(); a null answer, or one the manager cannot take,
    /// drops the name. Asked only once the whole state has been read. An
    /// empty function (the default) asks for nothing.
    void setDockWidgetFactory(DockWidgetFactory factory);

    /// While the layout is locked the user can drag, float, dock, pin or
    /// close nothing: drags do not start, buttons and menu entries that
    /// would do so are disabled or hidden, double clicks and keys do
    /// nothing. Tab switches, splitter resizing and sliding side-bar panels
    /// out still work, and so do the application's own calls.
    void setLayoutLocked(bool locked);
    bool isLayoutLocked() const;

Q_SIGNALS:
    /// A dock widget joined the manager.
    void dockWidgetAdded(mvx::CDockWidget* dockWidget);
    /// Around removeDockWidget().
    void dockWidgetAboutToBeRemoved(mvx::CDockWidget* dockWidget);
    void dockWidgetRemoved(mvx::CDockWidget* dockWidget);
    /// A new floating window, owned by the manager.
    void floatingWidgetCreated(mvx::CFloatingDockContainer* floatingWidget);
    /// Around applying a layout, by restoreState() and openPerspective().
    void restoringState();
    void stateRestored();
    /// A perspective was added, removed or loaded.
    void perspectiveListChanged();
    /// After openPerspective() succeeded.
    void perspectiveOpened(const QString& name);
    /// The focus moved from a dock widget of this manager (old, null when
    /// none had it) to another one (now, null when the one that had it was
    /// removed or is being destroyed: then old is that dock widget).
    void focusedDockWidgetChanged(mvx::CDockWidget* old, mvx::CDockWidget* now);
    /// setLayoutLocked() changed the lock.
    void layoutLockedChanged(bool locked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DockManagerPrivate* d;
};

} // namespace mvx

Q_DECLARE_OPERATORS_FOR_FLAGS(mvx::CDockManager::ConfigFlags)
