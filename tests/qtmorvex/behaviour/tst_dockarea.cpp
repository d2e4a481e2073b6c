// What an area builds and marks as its tabs come, go and move: the parts it
// makes only when needed, and the look of the current tab.
#include "support/DockFixture.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>

#include <QtTest/QtTest>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>

using namespace mvx;

namespace {

// Every tab of every area looks current exactly when its dock widget is.
QString tabsMarkedOtherwise(CDockManager* manager) {
    QStringList wrong;
    for (int i = 0; i < manager->dockAreaCount(); ++i) {
        CDockAreaWidget* area = manager->dockArea(i);
        for (CDockWidget* dockWidget : area->dockWidgets()) {
            if (dockWidget->tabWidget()->isActiveTab() != (dockWidget == area->currentDockWidget()))
                wrong << dockWidget->objectName();
        }
    }
    return wrong.join(QLatin1Char(' '));
}

// An area of count panels with long titles, on the right of the layout.
CDockAreaWidget* areaOfLongTabs(CDockManager* manager, const QString& prefix, int count) {
    CDockAreaWidget* area = nullptr;
    for (int i = 0; i < count; ++i) {
        CDockWidget* tab = manager->createDockWidget(prefix + QString::number(i));
        tab->setWindowTitle(QStringLiteral("Search Results %1").arg(i));
        area = manager->addDockWidget(area ? CenterDockWidgetArea : RightDockWidgetArea, tab, area);
    }
    return area;
}

void narrowTo(CDockAreaWidget* area, int width) {
    auto* splitter = qobject_cast<QSplitter*>(area->parentWidget());
    splitter->setSizes({splitter->width() - width, width});
}

} // namespace

class TestDockArea : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scrollButtonsOnlyWhileTabsOverflow_data();
    void scrollButtonsOnlyWhileTabsOverflow();
    void onlyTheCurrentTabLooksCurrent();
    void aNewCurrentTabScrollsTheLeast();
};

void TestDockArea::scrollButtonsOnlyWhileTabsOverflow_data() {
    QTest::addColumn<int>("areas");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("placedBeforeShow");
    QTest::addColumn<int>("narrowedTo"); // the last area's width, or 0
    QTest::addColumn<bool>("overflow");
    // Rows overflow for a moment while their window lays them out for the
    // first time, or while their area comes and grows: that must not make
    // the buttons.
    QTest::newRow("fitting, placed before the window shows") << 2 << 5 << true << 0 << false;
    QTest::newRow("fitting, placed in the shown window") << 2 << 5 << false << 0 << false;
    // Made once the row on screen finds its tabs do not fit.
    QTest::newRow("overflowing once narrowed") << 1 << 12 << true << 200 << true;
}

void TestDockArea::scrollButtonsOnlyWhileTabsOverflow() {
    QFETCH(int, areas);
    QFETCH(int, tabs);
    QFETCH(bool, placedBeforeShow);
    QFETCH(int, narrowedTo);
    QFETCH(bool, overflow);
    // A window never shown yet, as an application builds its first layout.
    QMainWindow window;
    window.resize(1200, 700);
    auto* manager = new CDockManager(&window);
    if (!placedBeforeShow) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QList<CDockAreaWidget*> made;
    for (int i = 0; i < areas; ++i)
        made << areaOfLongTabs(manager, QStringLiteral("area%1 tab").arg(i), tabs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (narrowedTo > 0) {
        manager->addDockWidget(LeftDockWidgetArea, manager->createDockWidget(QStringLiteral("a")));
        narrowTo(made.last(), narrowedTo);
    }
    QCoreApplication::processEvents();

    for (CDockAreaWidget* area : std::as_const(made)) {
        const auto* forward = area->titleBar()->findChild<QToolButton*>(QStringLiteral("tabsScrollForwardButton"));
        QCOMPARE(forward != nullptr, overflow);
        if (overflow)
            QTRY_VERIFY(forward->isVisible());
    }
}

void TestDockArea::onlyTheCurrentTabLooksCurrent() {
    DockFixture w;
    w.place(QStringLiteral("a C; b R; c C@b"));
    const QByteArray apart = w.manager->saveState();
    // a joins the other area and then stops being its current tab.
    w.manager->addDockWidget(CenterDockWidgetArea, w.dockWidget("a"), w.dockWidget("b")->dockAreaWidget());
    w.dockWidget("a")->dockAreaWidget()->setCurrentDockWidget(w.dockWidget("c"));
    QCOMPARE(tabsMarkedOtherwise(w.manager), QString());
    const QByteArray together = w.manager->saveState();

    // Back to a alone and current; then a restore takes it, current where it
    // was, into an area that shows another tab.
    QVERIFY(w.manager->restoreState(apart));
    QVERIFY(w.dockWidget("a")->tabWidget()->isActiveTab());
    QCOMPARE(tabsMarkedOtherwise(w.manager), QString());
    QVERIFY(w.manager->restoreState(together));
    QCOMPARE(w.dockWidget("a")->dockAreaWidget(), w.dockWidget("c")->dockAreaWidget());
    QCOMPARE(tabsMarkedOtherwise(w.manager), QString());
}

void TestDockArea::aNewCurrentTabScrollsTheLeast() {
    DockFixture w;
    w.place(QStringLiteral("a C"));
    CDockAreaWidget* area = areaOfLongTabs(w.manager, QStringLiteral("b"), 12);
    narrowTo(area, 260);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QCoreApplication::processEvents();
    CDockAreaTitleBar* titleBar = area->titleBar();
    QWidget* strip = titleBar->tab(0)->parentWidget();
    QVERIFY(titleBar->tab(0)->x() < 0);

    // From the last tab back to one before the view: it comes in at the
    // view's start; then the last one comes back in at the end.
    area->setCurrentIndex(4);
    QTRY_COMPARE(titleBar->tab(4)->x(), 0);
    area->setCurrentIndex(11);
    QTRY_COMPARE(titleBar->tab(11)->geometry().right(), strip->width() - 1);
}

QTEST_MAIN(TestDockArea)
#include "tst_dockarea.moc"
