#include "DragRows.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>

namespace bench {

namespace {

constexpr int MovesPerRun = 100;

// A shown window of as many areas as panels, split every other way, with
// the points a drag sweeps through.
class AreasWindow {
public:
    explicit AreasWindow(int areas) {
        m_window.setGeometry(0, 0, 1600, 1000);
        m_manager = new mvx::CDockManager(&m_window);
        // Rows of ten areas each.
        mvx::CDockAreaWidget* last = nullptr;
        for (int i = 0; i < areas; ++i) {
            mvx::CDockWidget* panel = m_manager->createDockWidget(QStringLiteral("panel %1").arg(i));
            panel->setWidget(new QLabel(panel->objectName()), mvx::CDockWidget::ForceNoScrollArea);
            const bool newRow = i % 10 == 0;
            last = m_manager->addDockWidget(newRow ? mvx::BottomDockWidgetArea : mvx::RightDockWidgetArea, panel,
                                            newRow ? nullptr : last);
        }
        m_window.show();
        settle();
        // As a hand drags: a path across the window, a few pixels a move.
        for (int i = 0; i < MovesPerRun; ++i)
            m_points.append(m_window.mapToGlobal(QPoint(40 + i * 15, 60 + i * 9)));
    }

    mvx::CDockManager* manager() const { return m_manager; }
    const QList<QPoint>& points() const { return m_points; }

private:
    QMainWindow m_window;
    mvx::CDockManager* m_manager;
    QList<QPoint> m_points;
};

// The mouse of a drag of the first panel's tab, kept going across runs.
class DragTrial : public Trial {
public:
    explicit DragTrial(int areas) : m_window(areas) {
        m_tab = m_window.manager()->dockArea(0)->dockWidgets().first()->tabWidget();
        send(QEvent::MouseButtonPress, m_tab->mapToGlobal(m_tab->rect().center()), Qt::LeftButton);
        send(QEvent::MouseMove, m_tab->mapToGlobal(m_tab->rect().center()) + QPoint(0, 80), Qt::NoButton);
    }
    ~DragTrial() override {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(m_tab, &escape);
        send(QEvent::MouseButtonRelease, m_window.points().last(), Qt::LeftButton);
    }

    void run() override {
        for (const QPoint& point : m_window.points())
            send(QEvent::MouseMove, point, Qt::NoButton);
    }

private:
    void send(QEvent::Type type, const QPoint& global, Qt::MouseButton button) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, m_tab->mapFromGlobal(global), global, button, held, Qt::NoModifier);
        QApplication::sendEvent(m_tab, &event);
    }

    AreasWindow m_window;
    QWidget* m_tab;
};

class WidgetAtTrial : public Trial {
public:
    explicit WidgetAtTrial(int areas) : m_window(areas) {}

    void run() override {
        for (const QPoint& point : m_window.points())
            m_found = QApplication::widgetAt(point);
    }

private:
    AreasWindow m_window;
    QWidget* m_found = nullptr;
};

} // namespace

std::vector<Row> dragRows() {
    Row row;
    row.id = QStringLiteral("drop-hit-test");
    row.title = QStringLiteral("drop hit test and preview, 100 moves (Qt: widgetAt)");
    row.scales = panelScales({10, 100});
    row.library = [](int areas) { return std::make_unique<DragTrial>(areas); };
    row.qt = [](int areas) { return std::make_unique<WidgetAtTrial>(areas); };
    return {row};
}

} // namespace bench
