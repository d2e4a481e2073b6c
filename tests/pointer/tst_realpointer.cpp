#include "IdeWindow.h"
#include "LayoutDescription.h"
#include "RealInput.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtCore/QAbstractAnimation>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStatusBar>

#include <memory>

// Drags, clicks and keys of a user, through the window system: a press
// reaches what lies on top under the pointer, which offscreen events sent to
// a chosen widget cannot show. Run inside pointer-session.sh (CTest does),
// under X11 and under Wayland: the same rows, with what differs where the
// compositor owns floating windows written in the table.
//
// Places are written as short spots the fixture finds on the screen:
//   tab:NAME[:left]          NAME's tab (its left quarter)
//   title:NAME               the title bar of NAME's floating window
//   edge:NAME:SIDES          a border or corner of that window (left, right,
//                            top, bottom, topleft, bottomright, ...)
//   area:NAME:SIDE           an indicator (L R T B C) over NAME's area
//   container:SIDE           an edge indicator of the main window's container
//   by:DX,DY                 that far from where the button went down
//   desktop                  the bare desktop, away from every window

namespace {

// The document area: the start page and the files opened at first.
const QString Documents = QStringLiteral("start document:Parser.cpp document:Parser.h document:main.cpp");
const QString DefaultTree = QStringLiteral("H(V([project] [outline]) V([%1] [output problems]))").arg(Documents);
// Away from the main window and from where floating windows are put.
const QPoint Desktop(1480, 900);
const QRect MainWindowPlace(40, 40, 1000, 680);
const QRect FloatingPlace(1100, 140, 400, 300);

QString arrangement(const mvx::CDockManager* manager) {
    return LayoutDescription::describeTree(manager) + QStringLiteral(" floating: ") +
           LayoutDescription::describeFloating(manager);
}

QString indicatorName(QChar side) {
    switch (side.unicode()) {
    case 'L': return QStringLiteral("dropIndicatorLeft");
    case 'R': return QStringLiteral("dropIndicatorRight");
    case 'T': return QStringLiteral("dropIndicatorTop");
    case 'B': return QStringLiteral("dropIndicatorBottom");
    default: return QStringLiteral("dropIndicatorCenter");
    }
}

// A hovered indicator fills its part in the palette's highlight colour; a
// window covering it leaves none of that colour there.
int highlightPixels(const QImage& image, const QColor& highlight) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green()) +
                    std::abs(c.blue() - highlight.blue()) < 24)
                ++count;
        }
    }
    return count;
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// Where scripts/pointer-screenshots.sh wants the pictures of the scenes;
// empty: none.
QString shotsFolder() {
    return qEnvironmentVariable("MVX_POINTER_SHOTS");
}

using Setup = void (*)(IdeWindow*, RealInput*);

void noSetup(IdeWindow*, RealInput*) {}

// Puts a floating window at a place and waits until the window system has
// it there: a geometry read before that is the old one. The window is
// shown first, since the window manager places a window as it maps it.
void place(RealInput* input, QWidget* floating, const QRect& at) {
    if (!QTest::qWaitForWindowExposed(floating))
        qWarning("the floating window was not shown");
    if (!input->place(floating, at))
        qWarning("the floating window did not reach its place: %s", qPrintable(input->lastError()));
}

mvx::CDockWidget* floatAt(IdeWindow* window, RealInput* input, const QString& name, const QRect& at) {
    mvx::CDockWidget* dockWidget = window->dockManager()->findDockWidget(name);
    dockWidget->setFloating();
    place(input, dockWidget->floatingDockContainer(), at);
    return dockWidget;
}

void floatProblems(IdeWindow* window, RealInput* input) {
    floatAt(window, input, QStringLiteral("problems"), FloatingPlace);
}

// A floating window with two tabs, Problems and Output: its tabs show,
// which a window holding one dock widget leaves to its own title bar.
void floatProblemsWithOutput(IdeWindow* window, RealInput* input) {
    mvx::CDockWidget* problems = floatAt(window, input, QStringLiteral("problems"), FloatingPlace);
    window->dockManager()->addDockWidget(mvx::CenterDockWidgetArea,
                                         window->dockManager()->findDockWidget(QStringLiteral("output")),
                                         problems->dockAreaWidget());
    problems->dockAreaWidget()->setCurrentDockWidget(problems);
}

// Outline floats as well, below the other floating window.
void floatProblemsWithOutputAndOutline(IdeWindow* window, RealInput* input) {
    floatProblemsWithOutput(window, input);
    floatAt(window, input, QStringLiteral("outline"), FloatingPlace.translated(0, FloatingPlace.height() + 80));
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class tst_RealPointer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void drags_data();
    void drags();
    void doubleClicks_data();
    void doubleClicks();
    void autoHidePanelSlidesOutAndBack();
    void scrollBarArrowNearTheGripScrolls();
    void floatingWindowStandsAboveAfterARestart();
    void keyboardFocusOnATabIsVisible();
    void manyTabsInANarrowAreaScroll();
    void draggedTabShowsItsPictureBesideThePointer();

private:
    void start();
    bool settle(QWidget* window);
    mvx::CDockManager* manager() const { return window->dockManager(); }
    mvx::CDockWidget* panel(const QString& name) const { return manager()->findDockWidget(name); }
    mvx::CFloatingDockContainer* floatingOf(const QString& name) const;
    // Where a spot is now; indicators are found by first dragging over the
    // area or window they belong to, so the pointer may move. Callable from
    // a gesture's thread.
    bool resolve(const QString& spot, QPoint* at);
    QPoint edgePoint(const QWidget* window, const QString& sides);
    const QWidget* indicatorUnder(const QString& overlayName, const QWidget* over, QChar side);
    // Empty when saved or not asked for, else why not.
    QString saveShot(const QString& name);

    QTemporaryDir settingsFolder;
    std::unique_ptr<IdeWindow> window;
    std::unique_ptr<RealInput> input;
    QPoint pressedAt;
};

void tst_RealPointer::initTestCase() {
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !RealInput::isWayland())
        QFAIL(qPrintable(QStringLiteral("needs a real window system, not '%1': run it through pointer-session.sh")
                             .arg(platform)));
    QVERIFY(settingsFolder.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QCoreApplication::setOrganizationName(QStringLiteral("MorvexTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_realpointer"));
}

void tst_RealPointer::init() {
    QSettings().clear();
    input = std::make_unique<RealInput>();
    start();
}

void tst_RealPointer::cleanup() {
    input.reset();
    window.reset();
}

void tst_RealPointer::start() {
    window = std::make_unique<IdeWindow>();
    window->setGeometry(MainWindowPlace);
    window->show();
    QVERIFY(settle(window.get()));
    // A Wayland compositor puts a new window where it likes.
    if (RealInput::isWayland())
        QVERIFY2(input->place(window.get(), MainWindowPlace), qPrintable(input->lastError()));
    // Activation is the window system's: a Wayland client cannot ask for it
    // but learns when the compositor gives it the keyboard.
    QTRY_VERIFY(window->isActiveWindow());
}

bool tst_RealPointer::settle(QWidget* shown) {
    if (!QTest::qWaitForWindowExposed(shown))
        return false;
    if (!input->locate(shown)) {
        qWarning("%s", qPrintable(input->lastError()));
        return false;
    }
    return true;
}

mvx::CFloatingDockContainer* tst_RealPointer::floatingOf(const QString& name) const {
    return panel(name) ? panel(name)->floatingDockContainer() : nullptr;
}

QPoint tst_RealPointer::edgePoint(const QWidget* shown, const QString& sides) {
    // Two pixels inside the border: the margin a user aims at.
    const QRect r = RealInput::onGui([&] { return shown->rect(); });
    const int x = sides.contains(QLatin1String("left")) ? 1 : sides.contains(QLatin1String("right")) ? r.width() - 2 : r.width() / 2;
    const int y = sides.contains(QLatin1String("top")) ? 1 : sides.contains(QLatin1String("bottom")) ? r.height() - 2 : r.height() / 2;
    return input->toScreen(shown, QPoint(x, y));
}

const QWidget* tst_RealPointer::indicatorUnder(const QString& overlayName, const QWidget* over, QChar side) {
    const QWidget* found = nullptr;
    (void)RealInput::poll([&] { return RealInput::onGui([&] {
        const QList<QWidget*> overlays = over->window()->findChildren<QWidget*>(overlayName);
        for (const QWidget* overlay : overlays) {
            if (!overlay->isVisible())
                continue;
            if (auto* indicator = overlay->findChild<QWidget*>(indicatorName(side)); indicator && indicator->isVisible()) {
                found = indicator;
                return true;
            }
        }
        return false;
    }); });
    return found;
}

bool tst_RealPointer::resolve(const QString& spot, QPoint* at) {
    using Gui = RealInput;
    const QStringList parts = spot.split(QLatin1Char(':'));
    const QString kind = parts.value(0);
    if (kind == QLatin1String("desktop")) {
        *at = Desktop;
    } else if (kind == QLatin1String("by")) {
        const QStringList d = parts.value(1).split(QLatin1Char(','));
        *at = pressedAt + QPoint(d.value(0).toInt(), d.value(1).toInt());
    } else if (kind == QLatin1String("tab")) {
        const QWidget* tab = Gui::onGui([&] { return panel(parts.value(1))->tabWidget(); });
        const bool left = parts.value(2) == QLatin1String("left");
        const QSize size = Gui::onGui([&] { return tab->size(); });
        *at = input->toScreen(tab, QPoint(left ? size.width() / 4 : size.width() / 2, size.height() / 2));
    } else if (kind == QLatin1String("title")) {
        const QWidget* title = Gui::onGui([&] {
            return floatingOf(parts.value(1))->findChild<QWidget*>(QStringLiteral("floatingTitleBar"));
        });
        const QSize size = Gui::onGui([&] { return title->size(); });
        *at = input->toScreen(title, QPoint(size.width() / 3, size.height() / 2));
    } else if (kind == QLatin1String("edge")) {
        *at = edgePoint(Gui::onGui([&] { return floatingOf(parts.value(1)); }), parts.value(2));
    } else if (kind == QLatin1String("area") || kind == QLatin1String("container")) {
        // The indicators show once the drag is over the area; the document
        // area is the way in to the container's edges.
        const bool area = kind == QLatin1String("area");
        const QWidget* target = Gui::onGui(
            [&] { return static_cast<QWidget*>(panel(area ? parts.value(1) : QStringLiteral("start"))->dockAreaWidget()); });
        const QPoint inside = Gui::onGui([&] { return target->rect().center() + QPoint(30, 30); });
        if (!input->dragTo(input->toScreen(target, inside)))
            return false;
        const QWidget* indicator =
            indicatorUnder(area ? QStringLiteral("dockAreaOverlay") : QStringLiteral("dockContainerOverlay"), target,
                           parts.value(area ? 2 : 1).at(0));
        if (!indicator)
            return false;
        *at = input->toScreen(indicator, Gui::onGui([&] { return indicator->rect().center(); }));
    } else {
        return false;
    }
    return true;
}

QString tst_RealPointer::saveShot(const QString& name) {
    const QString folder = shotsFolder();
    if (folder.isEmpty())
        return {};
    const QImage screen = input->grab(QRect(0, 0, 1600, 1000));
    const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return screen.save(file) ? QString() : QStringLiteral("could not save ") + file;
}

void tst_RealPointer::drags_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("release");
    // Pressed with the button still down, before the release; empty: none.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("layout");
    // The floating window of Problems afterwards: moved by x, y and grown
    // by width, height; empty where it does not stay.
    QTest::addColumn<QList<int>>("change");
    // Where the row differs on Wayland: "compositor" where the compositor
    // moves or resizes the window (the client gets no pointer meanwhile),
    // else why the row cannot run there; empty: the same on both.
    QTest::addColumn<QString>("onWayland");

    const QString untouched = QStringLiteral("H(V([project] [outline]) V([%1] [output problems])) floating: ").arg(Documents);
    const QString untouchedWithProblemsFloating =
        QStringLiteral("H(V([project] [outline]) V([%1] [output])) floating: {[problems]}").arg(Documents);
    const QString compositor = QStringLiteral("compositor");
    const QString titleMovesOnly = QStringLiteral(
        "a floating window's own title bar moves it through the compositor, which reports no drop: on Wayland it "
        "docks by a tab or an area's title bar");

    QTest::newRow("tab reorder")
        << &noSetup << "tab:problems"
        << "tab:output:left" << QString()
        << QStringLiteral("H(V([project] [outline]) V([%1] [problems output])) floating: ").arg(Documents)
        << QList<int>{} << QString();
    QTest::newRow("tab out to float")
        << &noSetup << "tab:outline"
        << "desktop" << QString()
        << QStringLiteral("H([project] V([%1] [output problems])) floating: {[outline]}").arg(Documents)
        << QList<int>{} << QString();
    QTest::newRow("Escape mid-drag")
        << &noSetup << "tab:outline"
        << "area:start:L" << QStringLiteral("Escape") << untouched << QList<int>{} << QString();
    QTest::newRow("tab on area L")
        << &noSetup << "tab:outline"
        << "area:start:L" << QString()
        << QStringLiteral("H([project] V(H([outline] [%1]) [output problems])) floating: ").arg(Documents)
        << QList<int>{} << QString();
    QTest::newRow("tab on area R")
        << &noSetup << "tab:outline"
        << "area:start:R" << QString()
        << QStringLiteral("H([project] V(H([%1] [outline]) [output problems])) floating: ").arg(Documents)
        << QList<int>{} << QString();
    QTest::newRow("tab on area T")
        << &noSetup << "tab:outline"
        << "area:start:T" << QString()
        << QStringLiteral("H([project] V([outline] [%1] [output problems])) floating: ").arg(Documents)
        << QList<int>{} << QString();
    QTest::newRow("tab on area B")
        << &noSetup << "tab:outline"
        << "area:start:B" << QString()
        << QStringLiteral("H([project] V([%1] [outline] [output problems])) floating: ").arg(Documents)
        << QList<int>{} << QString();
    QTest::newRow("tab on area C")
        << &noSetup << "tab:outline"
        << "area:start:C" << QString()
        << QStringLiteral("H([project] V([%1 outline] [output problems])) floating: ").arg(Documents)
        << QList<int>{} << QString();
    QTest::newRow("tab on container L")
        << &noSetup << "tab:outline"
        << "container:L" << QString()
        << QStringLiteral("H([outline] [project] V([%1] [output problems])) floating: ").arg(Documents)
        << QList<int>{} << QString();
    QTest::newRow("tab on container R")
        << &noSetup << "tab:outline"
        << "container:R" << QString()
        << QStringLiteral("H([project] V([%1] [output problems]) [outline]) floating: ").arg(Documents)
        << QList<int>{} << QString();
    QTest::newRow("tab on container T")
        << &noSetup << "tab:outline"
        << "container:T" << QString()
        << QStringLiteral("V([outline] H([project] V([%1] [output problems]))) floating: ").arg(Documents)
        << QList<int>{} << QString();
    QTest::newRow("tab on container B")
        << &noSetup << "tab:outline"
        << "container:B" << QString()
        << QStringLiteral("V(H([project] V([%1] [output problems])) [outline]) floating: ").arg(Documents)
        << QList<int>{} << QString();
    QTest::newRow("floating window moved")
        << &floatProblems << "title:problems"
        << "by:-150,200" << QString() << untouchedWithProblemsFloating << QList<int>{-150, 200, 0, 0} << compositor;
    QTest::newRow("floating window docked on area C")
        << &floatProblems << "title:problems"
        << "area:start:C" << QString()
        << QStringLiteral("H(V([project] [outline]) V([%1 problems] [output])) floating: ").arg(Documents)
        << QList<int>{} << titleMovesOnly;
    QTest::newRow("floating window docked on container R")
        << &floatProblems << "title:problems"
        << "container:R" << QString()
        << QStringLiteral("H(V([project] [outline]) V([%1] [output]) [problems]) floating: ").arg(Documents)
        << QList<int>{} << titleMovesOnly;
    QTest::newRow("floating window's tab docked on area C")
        << &floatProblemsWithOutput << "tab:problems"
        << "area:start:C" << QString()
        << QStringLiteral("H(V([project] [outline]) [%1 problems]) floating: {[output]}").arg(Documents)
        << QList<int>{} << QString();
    QTest::newRow("floating window's tab into another floating window")
        << &floatProblemsWithOutputAndOutline << "tab:problems"
        << "area:outline:C" << QString()
        << QStringLiteral("H([project] [%1]) floating: {[output]} {[outline problems]}").arg(Documents)
        << QList<int>{} << QString();
    QTest::newRow("resize by right edge")
        << &floatProblems << "edge:problems:right"
        << "by:60,0" << QString() << untouchedWithProblemsFloating << QList<int>{0, 0, 60, 0} << compositor;
    QTest::newRow("resize by bottom edge")
        << &floatProblems << "edge:problems:bottom"
        << "by:0,50" << QString() << untouchedWithProblemsFloating << QList<int>{0, 0, 0, 50} << compositor;
    QTest::newRow("resize by left edge")
        << &floatProblems << "edge:problems:left"
        << "by:-60,0" << QString() << untouchedWithProblemsFloating << QList<int>{-60, 0, 60, 0} << compositor;
    QTest::newRow("resize by top-left corner") << &floatProblems << "edge:problems:topleft" << "by:-40,-30"
                                               << QString() << untouchedWithProblemsFloating
                                               << QList<int>{-40, -30, 40, 30} << compositor;
    QTest::newRow("resize by the grip") << &floatProblems << "edge:problems:bottomright" << "by:50,40" << QString()
                                        << untouchedWithProblemsFloating << QList<int>{0, 0, 50, 40} << compositor;
}

namespace {

// The change of a row happens to the pointer's whole way on X11; on
// Wayland the window follows from where the compositor took it, so the
// change is scaled to the part of the way it followed.
QRect changedBy(const QRect& start, const QList<int>& change, const QPoint& planned, const QPoint& followed) {
    const auto part = [](int value, int followedWay, int plannedWay) {
        return plannedWay == 0 ? 0 : value * followedWay / plannedWay;
    };
    return QRect(start.x() + part(change[0], followed.x(), planned.x()),
                 start.y() + part(change[1], followed.y(), planned.y()),
                 start.width() + part(change[2], followed.x(), planned.x()),
                 start.height() + part(change[3], followed.y(), planned.y()));
}

} // namespace

void tst_RealPointer::drags() {
    QFETCH(Setup, setup);
    QFETCH(QString, press);
    QFETCH(QString, release);
    QFETCH(QString, key);
    QFETCH(QString, layout);
    QFETCH(QList<int>, change);
    QFETCH(QString, onWayland);
    const bool byCompositor = RealInput::isWayland() && onWayland == QLatin1String("compositor");
    if (RealInput::isWayland() && !onWayland.isEmpty() && !byCompositor)
        QSKIP(qPrintable(onWayland));

    setup(window.get(), input.get());
    mvx::CFloatingDockContainer* floating = floatingOf(QStringLiteral("problems"));
    if (floating)
        QVERIFY(settle(floating));
    for (mvx::CFloatingDockContainer* other : manager()->floatingWidgets())
        QVERIFY(settle(other));
    QRect start = floating ? input->screenRect(floating) : QRect();

    // Qt's drag and drop, which Wayland's docking drags run on, blocks the
    // caller of the event that starts it until the drop: the gesture runs on
    // a thread of its own, from the press to the release.
    QPoint target;
    QPoint followedFrom;
    // A drop's pictures, during the drag and after, are named after the
    // platform and the row.
    const bool ontoIndicator = release.startsWith(QLatin1String("area")) || release.startsWith(QLatin1String("container"));
    const QString shot = (RealInput::isWayland() ? QStringLiteral("wayland-") : QStringLiteral("x11-")) +
                         QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString failed = RealInput::runGesture([&]() -> QString {
        const auto why = [this](const QString& what) { return what + QLatin1Char(' ') + input->lastError(); };
        if (!resolve(press, &pressedAt))
            return why(press);
        if (!input->moveTo(pressedAt) || !input->press())
            return why(QStringLiteral("press"));
        followedFrom = pressedAt;
        if (!resolve(release, &target))
            return why(release);
        if (byCompositor) {
            if (!input->compositorDragTo(floating, target, &start, &followedFrom))
                return why(QStringLiteral("compositor drag"));
            // The compositor follows the pointer as the client draws each
            // size: the button goes up once the window has followed.
            const QRect followed = changedBy(start, change, target - pressedAt, target - followedFrom);
            QRect now;
            if (!RealInput::poll([&] { return (now = input->screenRect(floating)) == followed; }))
                return QStringLiteral("the window did not follow the pointer to %1 but stayed at %2")
                    .arg(rectText(followed), rectText(now));
        } else if (!input->dragTo(target)) {
            return why(QStringLiteral("drag"));
        }
        if (ontoIndicator) {
            // What the user aims at must show: nothing, the dragged window
            // included, may cover the hovered indicator. The pointer, which
            // a Wayland screenshot shows, lies below and right of its point.
            const QRect aimed(target - QPoint(16, 16), QSize(32, 32));
            const QColor highlight = RealInput::onGui([this] { return window->palette().color(QPalette::Highlight); });
            if (const QString notSaved = saveShot(shot); !notSaved.isEmpty())
                return notSaved;
            if (!RealInput::poll([&] { return highlightPixels(input->grab(aimed), highlight) >= 60; }))
                return QStringLiteral("the hovered indicator is not visible on the screen");
        }
        if (!key.isEmpty() && !input->key(key))
            return why(key);
        if (!input->release())
            return why(QStringLiteral("release"));
        return {};
    });
    QVERIFY2(failed.isEmpty() && QTest::qWaitFor([&] { return arrangement(manager()) == layout; }),
             qPrintable(failed.isEmpty() ? arrangement(manager()) : failed));
    if (ontoIndicator && !shotsFolder().isEmpty()) {
        // Once the docked item has been painted where it landed.
        QTest::qWait(300);
        QCOMPARE(saveShot(shot + QStringLiteral("-after")), QString());
    }

    if (!change.isEmpty()) {
        QVERIFY(floating);
        const QPoint planned = target - pressedAt;
        const QRect expected = changedBy(start, change, planned, target - followedFrom);
        QTRY_COMPARE(input->screenRect(floating), expected);
    }
}

void tst_RealPointer::doubleClicks_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("spot");
    QTest::addColumn<QString>("layout");

    QTest::newRow("on a tab: it floats")
        << &noSetup << "tab:problems"
        << QStringLiteral("H(V([project] [outline]) V([%1] [output])) floating: {[problems]}").arg(Documents);
    QTest::newRow("on a floating window's title: it docks back")
        << &floatProblems << "title:problems"
        << QStringLiteral("H(V([project] [outline]) V([%1] [output problems])) floating: ").arg(Documents);
}

void tst_RealPointer::doubleClicks() {
    QFETCH(Setup, setup);
    QFETCH(QString, spot);
    QFETCH(QString, layout);
    setup(window.get(), input.get());
    for (mvx::CFloatingDockContainer* floating : manager()->floatingWidgets())
        QVERIFY(settle(floating));
    QPoint at;
    QVERIFY2(resolve(spot, &at), qPrintable(spot));
    QVERIFY2(input->doubleClick(at), qPrintable(input->lastError()));
    QTRY_COMPARE(arrangement(manager()), layout);
}

void tst_RealPointer::autoHidePanelSlidesOutAndBack() {
    mvx::CDockWidget* outline = panel(QStringLiteral("outline"));
    outline->setAutoHide(true, mvx::SideBarLocation::Left);
    QWidget* sideTab = nullptr;
    for (QWidget* tab : manager()->findChildren<QWidget*>(QStringLiteral("sideBarTab"))) {
        if (tab->accessibleName() == outline->windowTitle())
            sideTab = tab;
    }
    QVERIFY(sideTab);
    QTRY_VERIFY(sideTab->isVisible());
    QVERIFY2(input->click(input->toScreen(sideTab, sideTab->rect().center())), qPrintable(input->lastError()));
    QTRY_VERIFY2(outline->widget()->isVisible(), "a click on the side bar's tab did not slide the panel out");
    // Out once it has slid all the way.
    QWidget* slid = manager()->findChild<QWidget*>(QStringLiteral("autoHidePanel"));
    QVERIFY(slid);
    const auto* sliding = slid->findChild<QAbstractAnimation*>();
    QTRY_VERIFY(slid->width() > 0 && (!sliding || sliding->state() == QAbstractAnimation::Stopped));
    // A press on the slid-out panel reaches it, not what lies beneath, and
    // leaves it out.
    QWidget* content = outline->widget();
    int pressesOnPanel = 0;
    struct Counter : QObject {
        QWidget* panel = nullptr;
        int* count = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress && o->isWidgetType() &&
                (o == panel || panel->isAncestorOf(static_cast<QWidget*>(o))))
                ++*count;
            return false;
        }
    } counter;
    counter.panel = content;
    counter.count = &pressesOnPanel;
    qApp->installEventFilter(&counter);
    const bool clicked = input->click(input->toScreen(content, content->rect().center()));
    qApp->removeEventFilter(&counter);
    QVERIFY2(clicked, qPrintable(input->lastError()));
    QCOMPARE(pressesOnPanel, 1);
    QVERIFY(content->isVisible());
    // A click elsewhere slides it back.
    QWidget* editor = panel(QStringLiteral("start"))->widget();
    QVERIFY2(input->click(input->toScreen(editor, editor->rect().center())), qPrintable(input->lastError()));
    QTRY_VERIFY2(!content->isVisible(), "a click beside the slid-out panel did not slide it back");
    QVERIFY(outline->isAutoHide());
}

void tst_RealPointer::scrollBarArrowNearTheGripScrolls() {
    auto* output = qobject_cast<QPlainTextEdit*>(panel(QStringLiteral("output"))->widget());
    QVERIFY(output);
    // More lines than the floating window shows.
    for (int i = 0; i < 200; ++i)
        output->appendPlainText(QStringLiteral("line %1 of a long build log").arg(i));
    panel(QStringLiteral("output"))->setFloating();
    mvx::CFloatingDockContainer* floating = floatingOf(QStringLiteral("output"));
    place(input.get(), floating, FloatingPlace);
    QVERIFY(settle(floating));
    QScrollBar* bar = output->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    output->verticalScrollBar()->setValue(0);
    const QRect before = input->screenRect(floating);

    // The down arrow is the bottom square of the bar, next to the corner.
    const int side = bar->width();
    const QPoint arrow = input->toScreen(bar, QPoint(side / 2, bar->height() - side / 2));
    QVERIFY2(input->click(arrow), qPrintable(input->lastError()));
    QTRY_VERIFY2(bar->value() > 0, "the press on the arrow did not scroll");
    QCOMPARE(input->screenRect(floating), before);
}

void tst_RealPointer::floatingWindowStandsAboveAfterARestart() {
    if (RealInput::isWayland())
        QSKIP("on Wayland the compositor, not the layout, puts a restarted window and stacks it");
    // Floating over the middle of the main window, where hiding behind it
    // would lose it.
    panel(QStringLiteral("problems"))->setFloating();
    mvx::CFloatingDockContainer* placed = floatingOf(QStringLiteral("problems"));
    place(input.get(), placed, QRect(MainWindowPlace.center() - QPoint(200, 120), QSize(400, 240)));
    QVERIFY(settle(placed));
    // The layout keeps where the user puts a window: a move by its title.
    const QWidget* placedTitle = placed->findChild<QWidget*>(QStringLiteral("floatingTitleBar"));
    QVERIFY2(input->moveTo(input->toScreen(placedTitle, placedTitle->rect().center())), qPrintable(input->lastError()));
    QVERIFY2(input->press(), qPrintable(input->lastError()));
    QVERIFY2(input->dragTo(input->position() + QPoint(30, 20)), qPrintable(input->lastError()));
    QVERIFY2(input->release(), qPrintable(input->lastError()));
    QVERIFY(settle(placed));
    QVERIFY(window->close());
    window.reset();
    start();

    mvx::CFloatingDockContainer* floating = floatingOf(QStringLiteral("problems"));
    QVERIFY(floating);
    QVERIFY(settle(floating));
    // The press lands in whatever the window system has on top there.
    const auto pressedWindow = [this](const QPoint& at) -> QWidget* {
        QWidget* pressed = nullptr;
        QObject watcher;
        std::function<void(QWidget*)> record = [&pressed](QWidget* w) { pressed = w; };
        struct Filter : QObject {
            std::function<void(QWidget*)> record;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::MouseButtonPress && o->isWidgetType())
                    record(static_cast<QWidget*>(o)->window());
                return false;
            }
        } filter;
        filter.record = record;
        qApp->installEventFilter(&filter);
        const bool clicked = input->click(at);
        qApp->removeEventFilter(&filter);
        return clicked ? pressed : nullptr;
    };
    const QWidget* title = floating->findChild<QWidget*>(QStringLiteral("floatingTitleBar"));
    const QPoint onFloating = input->toScreen(floating, QPoint(floating->width() / 2, title->height() + 40));
    QCOMPARE(pressedWindow(onFloating), floating);
    // Bringing the main window forward keeps its floating windows above it.
    const QWidget* statusBar = window->statusBar();
    QCOMPARE(pressedWindow(input->toScreen(statusBar, statusBar->rect().center())), window.get());
    QCOMPARE(pressedWindow(onFloating), floating);
}

void tst_RealPointer::keyboardFocusOnATabIsVisible() {
    // Backwards from the Problems view the focus reaches the tabs first
    // (forwards it would end in the editor, which keeps the Tab key).
    QWidget* problemsView = panel(QStringLiteral("problems"))->widget();
    panel(QStringLiteral("problems"))->dockAreaWidget()->setCurrentDockWidget(panel(QStringLiteral("problems")));
    QVERIFY2(input->click(input->toScreen(problemsView, problemsView->rect().center())), qPrintable(input->lastError()));
    mvx::CDockWidgetTab* focused = nullptr;
    for (int i = 0; i < 40 && !focused; ++i) {
        QVERIFY2(input->key(QStringLiteral("shift+Tab")), qPrintable(input->lastError()));
        auto* tab = qobject_cast<mvx::CDockWidgetTab*>(QApplication::focusWidget());
        if (tab && tab->dockAreaWidget()->openDockWidgetsCount() > 1)
            focused = tab;
    }
    QVERIFY2(focused, "no tab of an area with several tabs took the focus by the Tab key");
    mvx::CDockAreaWidget* area = focused->dockAreaWidget();
    const int index = area->indexOf(focused->dockWidget());
    mvx::CDockWidgetTab* neighbour = area->titleBar()->tab(index == 0 ? 1 : index - 1);
    const auto shot = [this](const QWidget* w) { return input->grab(QRect(input->toScreen(w, QPoint(0, 0)), w->size())); };
    // A compositor may show the repaint a little later: the screen as it
    // stays, once two pictures in a row agree.
    const auto settledShot = [&shot](const QWidget* w) {
        QImage last = shot(w);
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(50);
            const QImage now = shot(w);
            if (now == last)
                break;
            last = now;
        }
        return last;
    };
    const QImage focusedLook = settledShot(focused);
    const QImage neighbourLook = settledShot(neighbour);
    QCOMPARE(saveShot(QStringLiteral("focus-on-a-tab")), QString());

    // Only the focus moves: the current tab and the focused panel stay.
    QVERIFY2(input->key(index == 0 ? QStringLiteral("Right") : QStringLiteral("Left")), qPrintable(input->lastError()));
    QTRY_COMPARE(QApplication::focusWidget(), neighbour);
    QTRY_VERIFY2(differingPixels(shot(focused), focusedLook) > 8, "the focused tab looked like an unfocused one");
    QTRY_VERIFY2(differingPixels(shot(neighbour), neighbourLook) > 8, "taking the focus did not change the tab");
}

void tst_RealPointer::manyTabsInANarrowAreaScroll() {
    // Twelve panels beside Outline, in the narrow column on the left.
    mvx::CDockAreaWidget* area = panel(QStringLiteral("outline"))->dockAreaWidget();
    for (int i = 1; i <= 12; ++i) {
        mvx::CDockWidget* extra = manager()->createDockWidget(QStringLiteral("Search %1").arg(i));
        extra->setWidget(new QPlainTextEdit);
        manager()->addDockWidget(mvx::CenterDockWidgetArea, extra, area);
    }
    area = panel(QStringLiteral("outline"))->dockAreaWidget();
    // The picture once the row has laid the new tabs out and painted them.
    QTest::qWait(300);
    QCOMPARE(saveShot(QStringLiteral("narrow-area-many-tabs")), QString());
    mvx::CDockAreaTitleBar* titleBar = area->titleBar();
    const auto firstShown = [titleBar] {
        QWidget* bar = titleBar->findChild<QWidget*>(QStringLiteral("dockAreaTabBar"));
        for (int i = 0; i < titleBar->tabCount(); ++i) {
            const QWidget* tab = titleBar->tab(i);
            if (tab->isVisible() && tab->mapTo(bar, QPoint(tab->width(), 0)).x() > 0)
                return i;
        }
        return -1;
    };
    // Readable tabs do not all fit, so the wheel over the bar brings others
    // in: upwards, towards the first tabs, since the current one, added
    // last, stands at the end.
    const int shownBefore = firstShown();
    QWidget* current = area->currentDockWidget()->tabWidget();
    QVERIFY2(input->wheel(input->toScreen(current, current->rect().center()), -3), qPrintable(input->lastError()));
    QTRY_VERIFY2(firstShown() != shownBefore, "the wheel over the tab bar showed no other tabs");
}

void tst_RealPointer::draggedTabShowsItsPictureBesideThePointer() {
    // The picture of a dragged tab is a window of its own on X11 and a child
    // of the window the drag keeps to on Wayland: either way it must reach
    // the screen above the target with the colours it paints, its frame in
    // the highlight colour around the palette's window colour.
    const QWidget* output = panel(QStringLiteral("output"))->dockAreaWidget();
    const QPoint over = input->toScreen(output, output->rect().center() - QPoint(output->width() / 3, 40));
    const QString failed = RealInput::runGesture([&]() -> QString {
        QPoint tab;
        if (!resolve(QStringLiteral("tab:outline"), &tab) || !input->moveTo(tab) || !input->press() ||
            !input->dragTo(over))
            return input->lastError();
        const auto preview = [] {
            for (QWidget* widget : QApplication::allWidgets()) {
                if (widget->objectName() == QLatin1String("dockDragPreview") && widget->isVisible())
                    return widget;
            }
            return static_cast<QWidget*>(nullptr);
        };
        const QWidget* picture = nullptr;
        if (!RealInput::poll([&] { return (picture = RealInput::onGui(preview)) != nullptr; }))
            return QStringLiteral("no picture of the dragged tab shows");
        const auto [highlight, fill] = RealInput::onGui([picture] {
            return std::make_pair(picture->palette().color(QPalette::Highlight),
                                  picture->palette().color(QPalette::Window));
        });
        const QRect shown(input->toScreen(picture, QPoint(0, 0)), RealInput::onGui([picture] { return picture->size(); }));
        // Most of the frame and the inside; the pointer may cover a corner.
        const int frame = 2 * (shown.width() + shown.height());
        QString seen;
        const bool onScreen = RealInput::poll([&] {
            const QImage screen = input->grab(shown);
            // highlightPixels counts the pixels near any colour.
            const int framePixels = highlightPixels(screen, highlight);
            const int fillPixels = highlightPixels(screen, fill);
            seen = QStringLiteral("%1 of %2 frame pixels, %3 of %4 filled")
                       .arg(framePixels).arg(frame).arg(fillPixels).arg(shown.width() * shown.height());
            return framePixels >= frame * 3 / 4 && fillPixels >= shown.width() * shown.height() / 2;
        });
        const QString platform = RealInput::isWayland() ? QStringLiteral("wayland-") : QStringLiteral("x11-");
        if (const QString notSaved = saveShot(platform + QStringLiteral("dragged-tab-picture")); !notSaved.isEmpty())
            return notSaved;
        if (!input->key(QStringLiteral("Escape")) || !input->release())
            return input->lastError();
        return onScreen ? QString() : QStringLiteral("the screen shows ") + seen;
    });
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

QTEST_MAIN(tst_RealPointer)
#include "tst_realpointer.moc"
