#include "DragRows.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>

namespace bench {

namespace {

constexpr int MovesPerRun = 100;
constexpr QSize WindowSize(1600, 1000);

// As a hand drags: a path across the window, a few pixels a move.
QList<QPoint> sweepAcross(const QWidget& window) {
    QList<QPoint> points;
    for (int i = 0; i < MovesPerRun; ++i)
        points.append(window.mapToGlobal(QPoint(40 + i * 15, 60 + i * 9)));
    return points;
}

// The mouse of a drag that one widget keeps, as an event loop delivers it:
// each move is followed by the repaint it asks for.
class HeldMouse {
public:
    void setTarget(QWidget* widget) { m_widget = widget; }
    void press(const QPoint& global) { send(QEvent::MouseButtonPress, global, Qt::LeftButton); }
    void moveAndRepaint(const QPoint& global) {
        send(QEvent::MouseMove, global, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    void release(const QPoint& global) { send(QEvent::MouseButtonRelease, global, Qt::LeftButton); }

private:
    void send(QEvent::Type type, const QPoint& global, Qt::MouseButton button) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, m_widget->mapFromGlobal(global), global, button, held, Qt::NoModifier);
        QApplication::sendEvent(m_widget, &event);
    }

    QWidget* m_widget = nullptr;
};

// A shown window of as many areas as panels, in rows of ten, with the first
// panel's tab dragged across them: a drag of its own each run, so that none
// finds what an earlier sweep worked out.
class LibraryDragTrial : public Trial {
public:
    explicit LibraryDragTrial(int areas) {
        m_window.resize(WindowSize);
        auto* manager = new mvx::CDockManager(&m_window);
        mvx::CDockAreaWidget* last = nullptr;
        for (int i = 0; i < areas; ++i) {
            mvx::CDockWidget* panel = manager->createDockWidget(QStringLiteral("panel %1").arg(i));
            panel->setWidget(new QLabel(panel->objectName()), mvx::CDockWidget::ForceNoScrollArea);
            const bool newRow = i % 10 == 0;
            last = manager->addDockWidget(newRow ? mvx::BottomDockWidgetArea : mvx::RightDockWidgetArea, panel,
                                          newRow ? nullptr : last);
        }
        m_window.show();
        settle();
        m_points = sweepAcross(m_window);
        m_tab = manager->dockArea(0)->dockWidgets().first()->tabWidget();
        m_mouse.setTarget(m_tab);
    }

    void prepare() override {
        const QPoint onTab = m_tab->mapToGlobal(m_tab->rect().center());
        m_mouse.press(onTab);
        m_mouse.moveAndRepaint(onTab + QPoint(0, 80));
    }
    void run() override {
        for (const QPoint& point : std::as_const(m_points))
            m_mouse.moveAndRepaint(point);
    }
    void finish() override {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&m_window, &escape);
        m_mouse.release(m_points.last());
    }

private:
    QMainWindow m_window;
    QWidget* m_tab = nullptr;
    HeldMouse m_mouse;
    QList<QPoint> m_points;
};

// Qt's own: a QMainWindow of as many docked QDockWidgets, in rows of ten,
// the first one dragged by its title bar across the others. Not animated:
// an animated main window opens the gap where the drop would go in frames
// 16 ms apart, which a run of a hundred moves in a few milliseconds never
// reaches, so its moves would be timed without the layout and the repaint
// they ask for. Unanimated, each move shows the gap before the next, as the
// library shows its highlight.
class QtDragTrial : public Trial {
public:
    explicit QtDragTrial(int areas) {
        m_window.resize(WindowSize);
        m_window.setAnimated(false);
        m_window.setCentralWidget(new QLabel(QStringLiteral("central")));
        QDockWidget* rowHead = nullptr;
        QDockWidget* last = nullptr;
        for (int i = 0; i < areas; ++i) {
            auto* panel = new QDockWidget(QStringLiteral("panel %1").arg(i), &m_window);
            panel->setObjectName(panel->windowTitle());
            panel->setWidget(new QLabel(panel->objectName()));
            if (i == 0)
                m_window.addDockWidget(Qt::TopDockWidgetArea, panel);
            else if (i % 10 == 0)
                m_window.splitDockWidget(rowHead, panel, Qt::Vertical);
            else
                m_window.splitDockWidget(last, panel, Qt::Horizontal);
            if (i % 10 == 0)
                rowHead = panel;
            last = panel;
            m_panels.append(panel);
        }
        m_window.show();
        settle();
        m_points = sweepAcross(m_window);
        QDockWidget* dragged = m_panels.first();
        m_mouse.setTarget(dragged);
        const QPoint title = dragged->mapToGlobal(QPoint(12, 8));
        m_mouse.press(title);
        m_mouse.moveAndRepaint(title + QPoint(0, 80));
        m_mouse.moveAndRepaint(title + QPoint(0, 90));
        if (!dragged->isFloating())
            qWarning("bench: the QDockWidget drag did not start; the qt side measures nothing");
    }
    ~QtDragTrial() override {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(m_panels.first(), &escape);
        m_mouse.release(m_points.last());
    }

    void run() override {
        for (const QPoint& point : std::as_const(m_points))
            m_mouse.moveAndRepaint(point);
    }

private:
    QMainWindow m_window;
    QList<QDockWidget*> m_panels;
    HeldMouse m_mouse;
    QList<QPoint> m_points;
};

} // namespace

std::vector<Row> dragRows() {
    Row row;
    row.id = QStringLiteral("drag");
    row.title = QStringLiteral("drag over the areas, 100 moves, each repainted");
    row.scales = panelScales({10, 100, 1000});
    row.library = [](int areas) { return std::make_unique<LibraryDragTrial>(areas); };
    // One sweep of Qt's over a thousand dock widgets takes longer than twenty
    // minutes, each move laying out every one of them.
    row.qt = [](int areas) { return areas > 100 ? nullptr : std::make_unique<QtDragTrial>(areas); };
    return {row};
}

} // namespace bench
