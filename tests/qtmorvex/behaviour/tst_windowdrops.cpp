// Docking drags as the platform's drag and drop delivers them where it
// cannot tell global positions (Wayland): each window gets the drag's events
// with points of its own, shows the indicators there and takes the drop in
// its own coordinates, wherever it believes itself to be on the screen.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"
#include "support/MouseDrag.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>

using namespace mvx;
using LayoutDescription::describeFloating;
using LayoutDescription::describeTree;

namespace {

const QString DockItemType = QStringLiteral("application/x-qtmorvex-dock-item");

// The data of a drag of a dock widget (its tab) or an area (its title bar):
// it names the dragged object of this process.
QMimeData* dockItemData(const QWidget* dragged, qint64 process = QCoreApplication::applicationPid()) {
    auto* data = new QMimeData;
    data->setData(DockItemType,
                  QByteArray::number(process) + ' ' + QByteArray::number(quintptr(dragged), 16));
    return data;
}

// The events of one drag as the platform sends them to a window, at points
// of that window; each answers whether the window takes the drop there.
class WindowDrag {
public:
    explicit WindowDrag(QMimeData* data) : m_data(data) {}

    bool enter(QWidget* window, const QPoint& pos) {
        QDragEnterEvent event(pos, Qt::MoveAction, m_data.get(), Qt::LeftButton, {});
        return send(window, &event);
    }
    bool move(QWidget* window, const QPoint& pos) {
        QDragMoveEvent event(pos, Qt::MoveAction, m_data.get(), Qt::LeftButton, {});
        return send(window, &event);
    }
    void leave(QWidget* window) {
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(window->windowHandle(), &event);
    }
    bool drop(QWidget* window, const QPoint& pos) {
        QDropEvent event(pos, Qt::MoveAction, m_data.get(), {}, {});
        return send(window, &event);
    }

private:
    static bool send(QWidget* window, QDropEvent* event) {
        event->ignore();
        QCoreApplication::sendEvent(window->windowHandle(), event);
        return event->isAccepted() && event->dropAction() == Qt::MoveAction;
    }
    std::unique_ptr<QMimeData> m_data;
};

QPoint centerIn(const QWidget* window, const QWidget* widget) {
    return widget->mapTo(window, widget->rect().center());
}

} // namespace

class TestWindowDrops : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dropsInTheWindowsOwnCoordinates_data();
    void dropsInTheWindowsOwnCoordinates();
    void noTargetTakesNothing();
    void leavingTheWindowClearsIt();
    void foreignDataIsNotADockItem();
};

void TestWindowDrops::dropsInTheWindowsOwnCoordinates_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("floated"); // dock widgets floated first, each alone in a window
    QTest::addColumn<QString>("dragged"); // "tab:x" or "area:x"
    QTest::addColumn<QString>("into");    // the dock widget whose window takes the drag
    QTest::addColumn<QString>("over");    // the dock widget whose area the drag aims at
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("floating");

    const QString area = QStringLiteral("dockAreaOverlay");
    const QString container = QStringLiteral("dockContainerOverlay");
    // clang-format off
    QTest::newRow("tab beside an area") << "a C; b R; c B@b" << "" << "tab:c" << "a" << "a" << area
        << "dropIndicatorLeft" << "H([c] [a] [b])" << "";
    QTest::newRow("area onto a container edge") << "a C; b R; c C@b" << "" << "area:c" << "a" << "a" << container
        << "dropIndicatorBottom" << "V([a] [b c])" << "";
    QTest::newRow("floating window docked by its tab") << "a C; b R; p R" << "p" << "tab:p" << "a" << "a" << area
        << "dropIndicatorCenter" << "H([a p] [b])" << "";
    QTest::newRow("tab into a floating window") << "a C; b R; p R" << "p" << "tab:b" << "p" << "p" << area
        << "dropIndicatorRight" << "[a]" << "{H([p] [b])}";
    QTest::newRow("floating window into another") << "a C; p R; q R" << "p q" << "tab:q" << "p" << "p" << area
        << "dropIndicatorTop" << "[a]" << "{V([q] [p])}";
    // clang-format on
}

void TestWindowDrops::dropsInTheWindowsOwnCoordinates() {
    QFETCH(QString, steps);
    QFETCH(QString, floated);
    QFETCH(QString, dragged);
    QFETCH(QString, into);
    QFETCH(QString, over);
    QFETCH(QString, overlay);
    QFETCH(QString, side);
    QFETCH(QString, tree);
    QFETCH(QString, floating);
    DockFixture w;
    w.place(steps);
    for (const QString& name : floated.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        w.dockWidget(name)->setFloating(true);
        QVERIFY(QTest::qWaitForWindowExposed(w.dockWidget(name)->window()));
    }
    const QString draggedName = dragged.mid(dragged.indexOf(QLatin1Char(':')) + 1);
    CDockWidget* item = w.dockWidget(draggedName);
    const QWidget* source =
        dragged.startsWith(QLatin1String("tab")) ? static_cast<QWidget*>(item) : item->dockAreaWidget();
    QWidget* window = w.dockWidget(into)->window();
    const QWidget* aim = w.dockWidget(over)->dockAreaWidget();

    WindowDrag drag(dockItemData(source));
    QVERIFY(drag.enter(window, centerIn(window, aim)));
    drag.move(window, centerIn(window, aim));
    QWidget* target = indicator(window, overlay, side);
    QVERIFY(target);
    QVERIFY(drag.move(window, centerIn(window, target)));
    QVERIFY(target->property("hovered").toBool());
    const QRect highlight = window->findChild<QWidget*>("dockDropPreview")->property("highlight").toRect();
    QVERIFY(!highlight.isNull());
    QVERIFY(drag.drop(window, centerIn(window, target)));

    QCOMPARE(describeTree(w.manager), tree);
    QTRY_COMPARE(describeFloating(w.manager), floating);
    QVERIFY(item->isVisible());
    QVERIFY(!w.window.findChild<QWidget*>("dockDropPreview"));
    // Where the highlight said.
    const QRect taken(item->dockAreaWidget()->mapTo(item->window(), QPoint(0, 0)),
                      item->dockAreaWidget()->size());
    QVERIFY2(qAbs(taken.left() - highlight.left()) <= 2 && qAbs(taken.top() - highlight.top()) <= 2 &&
                 qAbs(taken.right() - highlight.right()) <= 2 &&
                 qAbs(taken.bottom() - highlight.bottom()) <= 2,
             qPrintable(QStringLiteral("highlight %1,%2 %3x%4")
                            .arg(highlight.x())
                            .arg(highlight.y())
                            .arg(highlight.width())
                            .arg(highlight.height())));
}

void TestWindowDrops::noTargetTakesNothing() {
    DockFixture w;
    w.place(QStringLiteral("a C; p R"));
    CDockWidget* p = w.dockWidget("p");
    p->setFloating(true);
    QWidget* floatingWindow = p->window();
    QVERIFY(QTest::qWaitForWindowExposed(floatingWindow));
    const QByteArray before = w.manager->saveState();

    // A floating window over itself, and a tab where no indicator is: the
    // window refuses the drop, and the layout stays.
    WindowDrag itself(dockItemData(p));
    QVERIFY(itself.enter(floatingWindow, centerIn(floatingWindow, p)));
    QVERIFY(!itself.move(floatingWindow, centerIn(floatingWindow, p)));
    QVERIFY(!floatingWindow->findChild<QWidget*>("dockAreaOverlay"));
    QVERIFY(!itself.drop(floatingWindow, centerIn(floatingWindow, p)));

    WindowDrag aside(dockItemData(w.dockWidget("a")));
    const QPoint corner = centerIn(floatingWindow, p) + QPoint(p->width() / 2 - 4, p->height() / 2 - 4);
    QVERIFY(aside.enter(floatingWindow, corner));
    QVERIFY(!aside.move(floatingWindow, corner));
    QVERIFY(!aside.drop(floatingWindow, corner));
    QCOMPARE(w.manager->saveState(), before);
}

void TestWindowDrops::leavingTheWindowClearsIt() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    WindowDrag drag(dockItemData(w.dockWidget("b")));
    const QPoint at = centerIn(&w.window, w.dockWidget("a")->dockAreaWidget());
    drag.enter(&w.window, at);
    drag.move(&w.window, at);
    QVERIFY(indicator(&w.window, "dockAreaOverlay", "dropIndicatorLeft"));
    drag.leave(&w.window);
    QVERIFY(!w.window.findChild<QWidget*>("dockAreaOverlay"));
    QVERIFY(!w.window.findChild<QWidget*>("dockDropPreview"));
}

void TestWindowDrops::foreignDataIsNotADockItem() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R"));
    const QPoint at = centerIn(&w.window, w.dockWidget("a")->dockAreaWidget());
    const QWidget* b = w.dockWidget("b");
    // The same object named by another process, garbage, and no object.
    for (QMimeData* data :
         {dockItemData(b, QCoreApplication::applicationPid() + 1), dockItemData(nullptr), new QMimeData}) {
        if (data->formats().isEmpty())
            data->setData(DockItemType, "not an item");
        WindowDrag drag(data);
        QVERIFY(!drag.enter(&w.window, at));
        QVERIFY(!drag.move(&w.window, at));
        QVERIFY(!w.window.findChild<QWidget*>("dockAreaOverlay"));
    }
    QCOMPARE(describeTree(w.manager), QStringLiteral("H([a] [b])"));
}

QTEST_MAIN(TestWindowDrops)
#include "tst_windowdrops.moc"
