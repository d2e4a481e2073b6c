#pragma once

#include "DockContainerWidget.h"
#include "LayoutState.h"

#include <QtCore/QByteArray>
#include <QtCore/QFlags>
#include <QtCore/QMap>
#include <QtCore/QStringList>

class QSettings;

namespace mvx {

class CFloatingDockContainer;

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

    // The library's default look, applied to every manager unless the
    // application sets a style sheet of its own on it.
    static QString defaultStyleSheet();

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
    friend class CDockAreaWidget;
    friend class CDockWidget;
    friend class CFloatingDockContainer;
    bool isRegistered(const CDockWidget* dockWidget) const;
    QString refusalToAdd(DockWidgetArea area, const CDockWidget* dockWidget,
                         const CDockAreaWidget* targetArea) const;
    CDockAreaWidget* placeDockWidgets(const QList<CDockWidget*>& dockWidgets, DockWidgetArea area,
                                      CDockContainerWidget* container, QWidget* target, int index);
    CDockAreaWidget* lastDockArea() const;
    // Takes a dock widget out of its area, disposing what is left empty.
    void takeOutOfArea(CDockWidget* dockWidget);
    void dockWidgetDestroyed(CDockWidget* dockWidget);
    void floatingWidgetDestroyed(CFloatingDockContainer* floatingWidget);
    void floatDockWidget(CDockWidget* dockWidget);
    void floatDockArea(CDockAreaWidget* area);
    CFloatingDockContainer* createFloatingWidget(const QRect& geometry);
    void registerFloatingWidget(CFloatingDockContainer* floatingWidget);
    void disposeFloatingWidget(CFloatingDockContainer* floatingWidget);
    QRect floatingGeometryFor(const QWidget* widget) const;
    void rememberDockBackPlace(CDockAreaWidget* area, const QList<CDockWidget*>& leaving);
    void dockBack(CDockWidget* dockWidget);
    void dockBack(CFloatingDockContainer* floatingWidget);
    CDockAreaWidget* dockAtPlace(const QList<CDockWidget*>& dockWidgets, CDockWidget* current);
    void showFloatingWidget(CFloatingDockContainer* floatingWidget);
    QRect clampedToScreen(const QRect& geometry) const;
    void applyLayoutState(const LayoutState& state);
    void clearEverything();
    void buildFloatingWidget(const LayoutFloatingState& floating,
                             const QHash<QString, CDockWidget*>& dockWidgets);
    void raiseZOrder();
    void watchWindow();
    void onFocusChanged(QWidget* now);
    static void markFocused(CDockWidget* dockWidget, bool focused);
    struct Private;
    Private* dm;
};

} // namespace mvx

Q_DECLARE_OPERATORS_FOR_FLAGS(mvx::CDockManager::ConfigFlags)
