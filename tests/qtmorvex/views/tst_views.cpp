// The views alone: a manager is given a layout (a saved state, or the
// operations of the public API) and the widget tree it reconciles is
// compared with the layout: which areas, splitters, orientations, tabs and
// floating windows exist, and that the manager's view factory made each.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockContainerWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockSplitter.h>
#include <qtmorvex/DockViewFactory.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtCore/QPointer>
#include <QtGui/QUndoStack>
#include <QtTest/QtTest>

#include <functional>

using namespace mvx;

namespace {

// Keeps what it made, so that a test can tell the views of the tree from
// any the library made another way.
class RecordingFactory : public CDockViewFactory {
public:
    CDockAreaWidget* createDockArea(CDockManager* manager, CDockContainerWidget* parent) override {
        return keep(areas, CDockViewFactory::createDockArea(manager, parent));
    }
    CDockAreaTitleBar* createDockAreaTitleBar(CDockAreaWidget* area) override {
        return keep(titleBars, CDockViewFactory::createDockAreaTitleBar(area));
    }
    CDockSplitter* createSplitter(Qt::Orientation orientation, QWidget* parent) override {
        return keep(splitters, CDockViewFactory::createSplitter(orientation, parent));
    }
    CFloatingDockContainer* createFloatingDockContainer(CDockManager* manager) override {
        return keep(windows, CDockViewFactory::createFloatingDockContainer(manager));
    }
    CDockWidgetTab* createDockWidgetTab(CDockWidget* dockWidget) override {
        return keep(tabs, CDockViewFactory::createDockWidgetTab(dockWidget));
    }

    int madeCount() const { return int(areas.size() + titleBars.size() + splitters.size() + windows.size()); }

    QList<QPointer<CDockAreaWidget>> areas;
    QList<QPointer<CDockAreaTitleBar>> titleBars;
    QList<QPointer<CDockSplitter>> splitters;
    QList<QPointer<CFloatingDockContainer>> windows;
    QList<QPointer<CDockWidgetTab>> tabs;

private:
    template <typename View> static View* keep(QList<QPointer<View>>& made, View* view) {
        made.append(view);
        return view;
    }
};

// Answers nothing: the library must make its own views instead.
class NullFactory : public CDockViewFactory {
public:
    CDockAreaWidget* createDockArea(CDockManager*, CDockContainerWidget*) override { return nullptr; }
    CDockAreaTitleBar* createDockAreaTitleBar(CDockAreaWidget*) override { return nullptr; }
    CDockSplitter* createSplitter(Qt::Orientation, QWidget*) override { return nullptr; }
    CFloatingDockContainer* createFloatingDockContainer(CDockManager*) override { return nullptr; }
    CDockWidgetTab* createDockWidgetTab(CDockWidget*) override { return nullptr; }
};

template <typename View> bool madeBy(const QList<QPointer<View>>& made, const View* view) {
    return std::any_of(made.cbegin(), made.cend(),
                       [view](const QPointer<View>& kept) { return kept == view; });
}

// The views of a container's tree that the factory did not make, by kind.
void collectForeign(const QWidget* node, const RecordingFactory& factory, QStringList* foreign) {
    if (const auto* splitter = qobject_cast<const CDockSplitter*>(node)) {
        if (!madeBy(factory.splitters, splitter))
            *foreign << QStringLiteral("splitter");
        for (int i = 0; i < splitter->count(); ++i)
            collectForeign(splitter->widget(i), factory, foreign);
    } else if (const auto* area = qobject_cast<const CDockAreaWidget*>(node)) {
        if (!madeBy(factory.areas, area))
            *foreign << QStringLiteral("area");
        if (!madeBy(factory.titleBars, area->titleBar()))
            *foreign << QStringLiteral("title bar");
        for (const CDockWidget* dockWidget : area->dockWidgets()) {
            if (!madeBy(factory.tabs, dockWidget->tabWidget()))
                *foreign << QStringLiteral("tab");
        }
    }
}

QStringList foreignViews(const CDockManager* manager, const RecordingFactory& factory) {
    QStringList foreign;
    if (manager->rootWidget())
        collectForeign(manager->rootWidget(), factory, &foreign);
    for (const CFloatingDockContainer* window : manager->floatingWidgets()) {
        if (!madeBy(factory.windows, window))
            foreign << QStringLiteral("window");
        if (window->dockContainer()->rootWidget())
            collectForeign(window->dockContainer()->rootWidget(), factory, &foreign);
    }
    return foreign;
}

// The views of the tree and of every window that shows.
int viewCount(const QWidget* node) {
    if (const auto* splitter = qobject_cast<const CDockSplitter*>(node)) {
        int count = 1;
        for (int i = 0; i < splitter->count(); ++i)
            count += viewCount(splitter->widget(i));
        return count;
    }
    return node ? 2 : 0; // an area and its title bar
}

int viewCount(const CDockManager* manager) {
    int count = viewCount(manager->rootWidget());
    for (const CFloatingDockContainer* window : manager->floatingWidgets())
        count += 1 + viewCount(window->dockContainer()->rootWidget());
    return count;
}

using Arrange = std::function<void(DockFixture&)>;

void floatPanel(DockFixture& w, const char* name) {
    w.dockWidget(QString::fromLatin1(name))->setFloating(true);
}

// Panels made on demand, for the names a restored state holds.
void makePanelsOnDemand(DockFixture& w) {
    w.manager->setDockWidgetFactory([&w](const QString& name) { return w.panel(name); });
}

// What is wrong with the room a shown tree gives its views, as the change
// left it before the event loop ran: every shown child of a splitter has
// room across it, and they fill its length with the handles between them.
QString roomFault(const QWidget* view) {
    const auto* splitter = qobject_cast<const CDockSplitter*>(view);
    if (!splitter || !splitter->isVisible())
        return view && view->isVisible() && view->size().isEmpty()
                   ? QStringLiteral("a shown view has no room")
                   : QString();
    const bool horizontal = splitter->orientation() == Qt::Horizontal;
    const auto along = [horizontal](const QWidget* widget) {
        return horizontal ? widget->width() : widget->height();
    };
    const auto across = [horizontal](const QWidget* widget) {
        return horizontal ? widget->height() : widget->width();
    };
    int filled = 0;
    for (int i = 0; i < splitter->count(); ++i) {
        const QWidget* child = splitter->widget(i);
        if (!child->isVisible())
            continue;
        filled += along(child) + (splitter->handle(i)->isVisible() ? along(splitter->handle(i)) : 0);
        if (across(child) != across(splitter))
            return QStringLiteral("a child %1 across in a splitter %2 across")
                .arg(across(child))
                .arg(across(splitter));
        if (const QString fault = roomFault(child); !fault.isEmpty())
            return fault;
    }
    if (filled != along(splitter))
        return QStringLiteral("shown children and handles fill %1 of %2").arg(filled).arg(along(splitter));
    return {};
}

} // namespace

class TestViews : public QObject {
    Q_OBJECT
private slots:
    void reconcilesTheLayout_data();
    void reconcilesTheLayout();
    void restoringTheSameLayoutMakesNothing();
    void viewsTheLayoutLostAreDeleted();
    void factoryWithoutViewsGetsTheLibrarys();
    void factoryIsTheManagers();
    void viewMadeOutsideTheLayoutChangesNothing();
    void changesGiveRoomAtOnce_data();
    void changesGiveRoomAtOnce();
    void splitterHandlesFollowStyleSheets();
};

void TestViews::reconcilesTheLayout_data() {
    QTest::addColumn<Arrange>("arrange");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("floating");

    QTest::newRow("tabs of one area") << Arrange([](DockFixture& w) { w.place("a C; b C@a"); }) << "[a b]"
                                      << "";
    QTest::newRow("side by side") << Arrange([](DockFixture& w) { w.place("a C; b R"); }) << "H([a] [b])"
                                  << "";
    QTest::newRow("above and below") << Arrange([](DockFixture& w) { w.place("a C; b T"); }) << "V([b] [a])"
                                     << "";
    QTest::newRow("nested splits") << Arrange([](DockFixture& w) { w.place("a C; b R; c B@b; d L@c"); })
                                   << "H([a] V([b] H([d] [c])))"
                                   << "";
    QTest::newRow("a closed tab") << Arrange([](DockFixture& w) {
        w.place("a C; b C@a; c R");
        w.dockWidget("b")->toggleView(false);
    }) << "H([a b-] [c])"
                                  << "";
    QTest::newRow("a floating window") << Arrange([](DockFixture& w) {
        w.place("a C; b R");
        floatPanel(w, "b");
    }) << "[a]"
                                       << "{[b]}";
    QTest::newRow("a window of two areas") << Arrange([](DockFixture& w) {
        w.place("a C; b R");
        floatPanel(w, "b");
        w.place("c B@b");
    }) << "[a]"
                                           << "{V([b] [c])}";
    QTest::newRow("two windows") << Arrange([](DockFixture& w) {
        w.place("a C; b R; c B");
        floatPanel(w, "b");
        floatPanel(w, "c");
    }) << "[a]"
                                 << "{[b]} {[c]}";
}

// The layout saved by one manager, restored into another whose factory
// records what it makes.
void TestViews::reconcilesTheLayout() {
    QFETCH(Arrange, arrange);
    QFETCH(QString, tree);
    QFETCH(QString, floating);
    QByteArray saved;
    {
        DockFixture source;
        arrange(source);
        QCOMPARE(LayoutDescription::describeTree(source.manager), tree);
        saved = source.manager->saveState();
    }
    DockFixture w;
    auto* factory = new RecordingFactory;
    w.manager->setViewFactory(factory);
    makePanelsOnDemand(w);
    QVERIFY(w.manager->restoreState(saved));
    QCOMPARE(LayoutDescription::describeTree(w.manager), tree);
    QCOMPARE(LayoutDescription::describeFloating(w.manager), floating);
    QCOMPARE(foreignViews(w.manager, *factory), QStringList());
    // Nothing made that the tree does not hold.
    QCOMPARE(factory->madeCount(), viewCount(w.manager));
    QCOMPARE(factory->tabs.size(), w.manager->dockWidgetsMap().size());
}

void TestViews::restoringTheSameLayoutMakesNothing() {
    DockFixture w;
    auto* factory = new RecordingFactory;
    w.manager->setViewFactory(factory);
    w.place("a C; b R; c B@b; d C@a");
    floatPanel(w, "c");
    const QString tree = LayoutDescription::describeTree(w.manager);
    const QString floating = LayoutDescription::describeFloating(w.manager);
    const QByteArray saved = w.manager->saveState();
    const int made = factory->madeCount();
    QVERIFY(w.manager->restoreState(saved));
    QCOMPARE(factory->madeCount(), made);
    QCOMPARE(LayoutDescription::describeTree(w.manager), tree);
    QCOMPARE(LayoutDescription::describeFloating(w.manager), floating);
}

void TestViews::viewsTheLayoutLostAreDeleted() {
    DockFixture w;
    auto* factory = new RecordingFactory;
    w.manager->setViewFactory(factory);
    w.place("a C");
    const QByteArray single = w.manager->saveState();
    w.place("b R; c B@b");
    floatPanel(w, "c");
    QCOMPARE(factory->windows.size(), 1);
    QVERIFY(w.manager->restoreState(single));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Those the state does not name stay registered, closed.
    QCOMPARE(LayoutDescription::describeTree(w.manager), QStringLiteral("[a b- c-]"));
    const auto alive = [](const auto& made) {
        return std::count_if(made.cbegin(), made.cend(), [](const auto& view) { return !view.isNull(); });
    };
    QCOMPARE(alive(factory->areas), 1);
    QCOMPARE(alive(factory->titleBars), 1);
    QCOMPARE(alive(factory->splitters), 0);
    QCOMPARE(alive(factory->windows), 0);
    QCOMPARE(alive(factory->tabs), 3); // tabs go with their dock widgets only
}

void TestViews::factoryWithoutViewsGetsTheLibrarys() {
    DockFixture w;
    w.manager->setViewFactory(new NullFactory);
    w.place("a C; b R; c B@b");
    floatPanel(w, "c");
    QCOMPARE(LayoutDescription::describeTree(w.manager), QStringLiteral("H([a] [b])"));
    QCOMPARE(LayoutDescription::describeFloating(w.manager), QStringLiteral("{[c]}"));
    for (const char* name : {"a", "b", "c"}) {
        const CDockWidget* dockWidget = w.dockWidget(QString::fromLatin1(name));
        QVERIFY(dockWidget->tabWidget());
        QVERIFY(dockWidget->dockAreaWidget()->titleBar());
    }
}

void TestViews::factoryIsTheManagers() {
    DockFixture outer;
    DockFixture inner;
    QCOMPARE(outer.manager->viewFactory(), CDockViewFactory::defaultFactory());
    auto* factory = new RecordingFactory;
    inner.manager->setViewFactory(factory);
    QCOMPARE(inner.manager->viewFactory(), factory);
    outer.place("a C; b R");
    QVERIFY(factory->areas.isEmpty());
    QVERIFY(factory->tabs.isEmpty());
    inner.manager->setViewFactory(nullptr);
    QCOMPARE(inner.manager->viewFactory(), CDockViewFactory::defaultFactory());
}

// The constructors are public for factories; a view an application makes
// and never gives the manager is no part of the layout.
void TestViews::viewMadeOutsideTheLayoutChangesNothing() {
    DockFixture w;
    w.place("a C; b R");
    const QByteArray before = w.manager->saveState();
    const int steps = w.manager->undoStack()->count();
    auto* stray = new CDockAreaWidget(w.manager, w.manager);
    stray->setCurrentIndex(0);
    stray->setFloating();
    stray->closeArea();
    QVERIFY(!stray->isAloneInFloatingWindow());
    auto* window = new CFloatingDockContainer(w.manager);
    window->dockBack();
    window->close();
    QCoreApplication::processEvents();
    QCOMPARE(LayoutDescription::describeTree(w.manager), QStringLiteral("H([a] [b])"));
    QCOMPARE(w.manager->saveState(), before);
    QCOMPARE(w.manager->undoStack()->count(), steps);
    delete stray;
    delete window;
}

// A change moves areas between the splitters it keeps, empties some and
// fills others; the views it moves out of sight for the while show again
// where they belong, with their room, before the event loop runs, and no
// area that stays open tells of a toggle. A restore changes the whole
// tree at once, moves of the public API a part of it.
void TestViews::changesGiveRoomAtOnce_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("restore");
    // clang-format off
    QTest::newRow("restore: areas trade splits")     << "a C; b R; c B@a; d B@b" << "a C; b R; d B@a; c B@b" << true;
    QTest::newRow("restore: a split's areas all new") << "a C; b R; c B@b"      << "a C; c R; b T@c; d B@a" << true;
    QTest::newRow("restore: a split folded into its parent") << "a C; b R; c B@b" << "a C; c B@a; b R"    << true;
    QTest::newRow("restore: the tree turned")        << "a C; b R; c R; d B@c"  << "a C; b B; c B; d R@c" << true;
    QTest::newRow("restore: an area into a new split") << "a C; b R"            << "a C; b R; c T@a; d B@b" << true;
    QTest::newRow("restore: a split rebuilt around a moved area") << "a C; b R; c B@b" << "a C; b T@a; c R" << true;
    QTest::newRow("move: a split rebuilt around a moved area") << "a C; b R; c B@b" << "b T@a"            << false;
    QTest::newRow("move: out of a split into another") << "a C; b R; c B@b; d B@a" << "c L@d"          << false;
    QTest::newRow("move: a tab into another area")   << "a C; b R; c B@b"      << "c C@a"                << false;
    // clang-format on
}

void TestViews::changesGiveRoomAtOnce() {
    QFETCH(QString, from);
    QFETCH(QString, change);
    QFETCH(bool, restore);
    QByteArray states[2];
    for (int i = 0; i < 2; ++i) {
        DockFixture source;
        source.place(i == 0 || !restore ? from : change);
        states[i] = source.manager->saveState();
    }
    DockFixture w;
    makePanelsOnDemand(w);
    QVERIFY(w.manager->restoreState(states[0]));
    QCoreApplication::processEvents();
    QSignalSpy toggled(w.manager, &CDockContainerWidget::dockAreaViewToggled);
    for (int round = 0; round < 3; ++round) {
        if (round % 2 == 0 && !restore)
            w.place(change);
        else
            QVERIFY(w.manager->restoreState(states[(round + 1) % 2]));
        QCOMPARE(roomFault(w.manager->rootWidget()), QString());
        QCOMPARE(toggled.count(), 0);
    }
}

// A handle keeps the size it was given until the handle width or the
// style changes: a style sheet that sets the width shows at once.
void TestViews::splitterHandlesFollowStyleSheets() {
    DockFixture w;
    w.place("a C; b R");
    auto* splitter = qobject_cast<CDockSplitter*>(w.manager->rootWidget());
    QVERIFY(splitter);
    const auto gap = [&] {
        QCoreApplication::processEvents();
        return splitter->widget(1)->x() - splitter->widget(0)->geometry().right() - 1;
    };
    const int handleWidth = splitter->handleWidth();
    QCOMPARE(gap(), handleWidth);
    for (int width : {11, 7}) {
        w.manager->setStyleSheet(QStringLiteral("mvx--CDockSplitter { qproperty-handleWidth: %1; }").arg(width));
        QCOMPARE(gap(), width);
    }
    w.manager->setStyleSheet({});
    splitter->setHandleWidth(handleWidth);
    QCOMPARE(gap(), handleWidth);
}

QTEST_MAIN(TestViews)
#include "tst_views.moc"
