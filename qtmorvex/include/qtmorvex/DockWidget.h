#pragma once

#include "DockWidgetArea.h"
#include "Export.h"

#include <QtGui/QIcon>
#include <QtWidgets/QFrame>

class QAction;
class QScrollArea;

namespace mvx {

class CDockAreaWidget;
class CDockContainerWidget;
class CDockManager;
class CDockWidgetTab;
class CFloatingDockContainer;
class DockWidgetPrivate;

/// A panel: one content widget, a tab that represents it in its area, and a
/// checkable toggle-view action. Closing only hides it; it is never deleted
/// by the library except together with its manager, which owns it from
/// CDockManager::createDockWidget() or CDockManager::addDockWidget() on.
/// The title (windowTitle()) is for people; the object name is the key the
/// manager and saved layouts know it by.
class MVX_EXPORT CDockWidget : public QFrame {
    Q_OBJECT
    /// The text of the tab, the toggle action and a floating window.
    Q_PROPERTY(QString title READ windowTitle WRITE setWindowTitle NOTIFY titleChanged)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon NOTIFY iconChanged)
    /// True while the dock widget shows in no area.
    Q_PROPERTY(bool closed READ isClosed NOTIFY viewToggled)
    Q_PROPERTY(bool floating READ isFloating WRITE setFloating NOTIFY topLevelChanged)
    Q_PROPERTY(DockWidgetFeatures features READ features WRITE setFeatures NOTIFY featuresChanged)
public:
    /// How setWidget() places the content.
    enum eInsertMode {
        AutoScrollArea = 0,   ///< wrap in a resizing scroll area unless it is one already
        ForceScrollArea = 1,  ///< always wrap in a scroll area
        ForceNoScrollArea = 2 ///< never wrap
    };
    Q_ENUM(eInsertMode)

    /// What the user may do with the dock widget. The application's own
    /// calls (toggleView(), restoreState()) are not limited by them.
    enum DockWidgetFeature {
        NoDockWidgetFeatures = 0,
        /// A close button on its tab (as the manager's flags ask), and the
        /// area's close button, its tab's menu and a floating window's
        /// close button close it.
        DockWidgetClosable = 0x1,
        /// Its tab, or an area holding it, can be dragged.
        DockWidgetMovable = 0x2,
        /// It can be undocked: by the area's undock button, a double click,
        /// the tab menu's "Float", setFloating(true), or a drag released
        /// where nothing takes it.
        DockWidgetFloatable = 0x4,
        AllDockWidgetFeatures = DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable
    };
    Q_DECLARE_FLAGS(DockWidgetFeatures, DockWidgetFeature)
    Q_FLAG(DockWidgetFeatures)

    /// A dock widget with the title as its object name. Prefer
    /// CDockManager::createDockWidget(), which also gives it its manager.
    explicit CDockWidget(const QString& title, QWidget* parent = nullptr);
    /// Leaves its manager and area; deletes the content.
    ~CDockWidget() override;

    /// Takes ownership of the content; an earlier content is deleted. A null
    /// widget only deletes the earlier one.
    void setWidget(QWidget* widget, eInsertMode insertMode = AutoScrollArea);
    /// The content itself, never a wrapper; null when there is none.
    QWidget* widget() const;
    /// Hands the content back to the caller, unparented; null when there is none.
    QWidget* takeWidget();

    /// The tab that stands for the dock widget in its area. Owned by the dock
    /// widget; made with it, by the view factory of the manager it is made in
    /// (as createDockWidget() makes it), else by the library's own.
    CDockWidgetTab* tabWidget() const;
    /// The manager that owns the dock widget; null after
    /// CDockManager::removeDockWidget() or for one made without a manager.
    CDockManager* dockManager() const;
    /// The container of the area holding it, or null while it is in none.
    CDockContainerWidget* dockContainer() const;
    /// The area holding it, or null (not added yet, or removed).
    CDockAreaWidget* dockAreaWidget() const;
    /// The floating window holding it, or null while docked.
    CFloatingDockContainer* floatingDockContainer() const;

    /// True while it sits in a floating window.
    bool isFloating() const;
    /// True when the dock widget is all that its floating window shows.
    bool isAloneInFloatingWindow() const;
    /// true floats the dock widget in a window of its own; false docks it back
    /// where it was last docked (or into the manager when it never was).
    /// Without a manager, or floating one that is not DockWidgetFloatable,
    /// nothing happens.
    void setFloating(bool floating = true);

    /// Auto-hidden, the dock widget waits as a tab on a side bar of its
    /// manager and slides out over the layout when its tab is clicked.
    /// Turning it off docks it back where it was, with its size. Without a
    /// manager nothing happens.
    void setAutoHide(bool on, SideBarLocation location = SideBarLocation::Left);
    bool isAutoHide() const;
    /// The side bar of an auto-hidden dock widget; Left otherwise.
    SideBarLocation autoHideLocation() const;

    /// True while it shows in no area, as before it was first opened.
    bool isClosed() const;
    /// Opens (where it was last, or as a tab of the last area when it never
    /// was shown) or closes the dock widget. Without a manager nothing happens.
    void toggleView(bool open = true);
    /// A checkable action, owned by the dock widget, that calls toggleView().
    QAction* toggleViewAction() const;

    /// The icon of the tab, the toggle action and (by the flags) a floating window.
    void setIcon(const QIcon& icon);
    QIcon icon() const;

    /// All features by default. A change shows at once: the tab's close
    /// button, the area's undock and close buttons.
    void setFeatures(DockWidgetFeatures features);
    DockWidgetFeatures features() const;
    bool testFeature(DockWidgetFeature feature) const;

    /// As its content asks for.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// Shown (true) or hidden, by the user or by a restored layout; a
    /// rearrangement reports only its net effect.
    void viewToggled(bool open);
    void opened();
    void closed();
    void titleChanged(const QString& title);
    void iconChanged(const QIcon& icon);
    /// Floated (true) or docked.
    void topLevelChanged(bool floating);
    void featuresChanged(mvx::CDockWidget::DockWidgetFeatures features);

protected:
    bool event(QEvent* event) override;

private:
    DockWidgetPrivate* d;
};

} // namespace mvx

Q_DECLARE_OPERATORS_FOR_FLAGS(mvx::CDockWidget::DockWidgetFeatures)
