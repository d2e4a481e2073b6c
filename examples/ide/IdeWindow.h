#pragma once

#include <QtWidgets/QMainWindow>

class QMenu;

namespace mvx {
class CDockManager;
class CDockWidget;
} // namespace mvx

// The main window of a small code editor: an editor in the middle, panels
// around it, a View menu that shows and hides them, and named perspectives.
// The arrangement and the perspectives live in the application's QSettings:
// read when the window is created, the arrangement written when it closes.
class IdeWindow : public QMainWindow {
    Q_OBJECT
public:
    // Bump it when the panels change, so that layouts saved by an older
    // version are ignored instead of being half restored.
    static constexpr int LayoutVersion = 1;
    static const char* const GeometryKey;
    static const char* const LayoutKey;
    static const char* const PerspectivesGroup;

    explicit IdeWindow(QWidget* parent = nullptr);

    mvx::CDockManager* dockManager() const;
    QMenu* viewMenu() const;
    QMenu* perspectivesMenu() const;

    // Records the current arrangement under a name and stores every
    // perspective at once, so none is lost if the program does not end well.
    void savePerspective(const QString& name);

protected:
    // Saves here and not when the application quits: by then the floating
    // windows have been closed and would be restored as closed panels.
    void closeEvent(QCloseEvent* event) override;

private:
    void createPanels();
    mvx::CDockWidget* createPanel(const QString& objectName, const QString& title, QWidget* content);
    void createMenus();
    void askForPerspectiveName();
    void rebuildPerspectivesMenu();
    void restoreSettings();
    void saveLayout() const;

    mvx::CDockManager* m_dockManager;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_perspectivesMenu = nullptr;
};
