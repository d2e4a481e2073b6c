#pragma once

#include <QtWidgets/QMainWindow>

class QMenu;

namespace mvx {
class CDockManager;
class CDockWidget;
} // namespace mvx

// The main window of a small code editor: a document area in the middle
// where opened files are tabs, panels around it, a View menu that shows and
// hides them and locks the layout, and named perspectives. The arrangement,
// the open files, the lock and the perspectives live in the application's
// QSettings: read when the window is created, written when it closes.
class IdeWindow : public QMainWindow {
    Q_OBJECT
public:
    // Bump it when the panels change, so that layouts saved by an older
    // version are ignored instead of being half restored.
    static constexpr int LayoutVersion = 2;
    static const char* const GeometryKey;
    static const char* const LayoutKey;
    static const char* const LockKey;
    static const char* const PerspectivesGroup;
    // Documents are dock widgets named by this prefix and their file name.
    static const char* const DocumentPrefix;

    explicit IdeWindow(QWidget* parent = nullptr);

    mvx::CDockManager* dockManager() const;
    QMenu* viewMenu() const;
    QMenu* perspectivesMenu() const;
    QAction* closeAllDocumentsAction() const;
    QAction* lockLayoutAction() const;

    // Opens a file of the project as a tab of the document area, or shows
    // it when it is open already.
    mvx::CDockWidget* openDocument(const QString& fileName);
    // The open documents in the order of their tabs.
    QStringList documentNames() const;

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
    // Made when a document is opened, and by the manager when a restored
    // layout names one; a closed document goes away.
    mvx::CDockWidget* createDocument(const QString& objectName);
    void closeAllDocuments();
    void createMenus();
    void askForPerspectiveName();
    void rebuildPerspectivesMenu();
    void restoreSettings();
    void saveLayout() const;

    mvx::CDockManager* m_dockManager;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_perspectivesMenu = nullptr;
    QAction* m_closeAllDocuments = nullptr;
    QAction* m_lockLayout = nullptr;
};
