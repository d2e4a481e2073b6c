// The central area, in saved states, perspectives and undo, drops into and
// around it; and dock widgets that a factory makes when a restore names them.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"
#include "support/MouseDrag.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/LayoutStateCodec.h>

#include <QtCore/QDataStream>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QUndoStack>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

using namespace mvx;
using LayoutDescription::describeFloating;
using LayoutDescription::describeTree;

namespace {

quint16 formatVersionOf(const QByteArray& state) {
    QDataStream stream(state.mid(4, 2));
    stream.setByteOrder(QDataStream::BigEndian);
    quint16 version = 0;
    stream >> version;
    return version;
}

} // namespace

class TestCentralArea : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void setAndReplace();
    void staysDockedAndOpen_data();
    void staysDockedAndOpen();
    void dropsIntoAndAround_data();
    void dropsIntoAndAround();
    void savedRestoredAndUndone();
    void olderStateKeepsTheCentralArea();
    void perspectives();
    void factoryMakesMissingDockWidgets_data();
    void factoryMakesMissingDockWidgets();
    void factoryNotAskedForAnUnreadableState();
};

void TestCentralArea::setAndReplace() {
    DockFixture w;
    // New to the manager: it is added and becomes the central area.
    CDockAreaWidget* area = w.manager->setCentralWidget(w.panel("doc"));
    QVERIFY(area);
    QCOMPARE(w.manager->centralWidget(), w.dockWidget("doc"));
    QCOMPARE(w.dockWidget("doc")->dockAreaWidget(), area);
    w.place("left L; right R");
    QCOMPARE(describeTree(w.manager), "H([left] [doc] [right])");
    // Its tab has no close button; a replaced one is ordinary again.
    QVERIFY(w.dockWidget("doc")->tabWidget()->closeButton()->isHidden());
    QVERIFY(w.manager->setCentralWidget(w.dockWidget("right")));
    QCOMPARE(w.manager->centralWidget(), w.dockWidget("right"));
    QVERIFY(!w.dockWidget("doc")->tabWidget()->closeButton()->isHidden());
    QVERIFY(w.dockWidget("right")->tabWidget()->closeButton()->isHidden());
    w.dockWidget("doc")->toggleView(false);
    QVERIFY(w.dockWidget("doc")->isClosed());
    // Removing the dock widget, or null, leaves no central area.
    w.manager->removeDockWidget(w.dockWidget("right"));
    QCOMPARE(w.manager->centralWidget(), nullptr);
    QVERIFY(w.manager->setCentralWidget(w.dockWidget("left")));
    QCOMPARE(w.manager->setCentralWidget(nullptr), nullptr);
    QCOMPARE(w.manager->centralWidget(), nullptr);
}

void TestCentralArea::staysDockedAndOpen_data() {
    QTest::addColumn<QString>("call");
    QTest::newRow("closed by the application") << "close";
    QTest::newRow("floated by the application") << "float";
    QTest::newRow("auto-hidden by the application") << "pin";
    QTest::newRow("its area closed") << "close area";
    QTest::newRow("its area floated") << "float area";
    QTest::newRow("added to a floating window") << "into floating";
}

void TestCentralArea::staysDockedAndOpen() {
    QFETCH(QString, call);
    DockFixture w;
    w.place("doc C; other C@doc; side R; f R");
    w.dockWidget("f")->setFloating(true);
    w.manager->setCentralWidget(w.dockWidget("doc"));
    CDockWidget* doc = w.dockWidget("doc");
    if (call != "close area")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("central dock widget \"doc\" must stay docked and open"));
    if (call == "close")
        doc->toggleView(false);
    else if (call == "float")
        doc->setFloating(true);
    else if (call == "pin")
        doc->setAutoHide(true, SideBarLocation::Left);
    else if (call == "float area")
        doc->dockAreaWidget()->setFloating();
    else if (call == "into floating")
        w.manager->addDockWidget(CenterDockWidgetArea, doc, w.dockWidget("f")->dockAreaWidget());
    if (call == "close area") {
        // The others of the area close; the central one stays.
        doc->dockAreaWidget()->closeArea();
        QVERIFY(w.dockWidget("other")->isClosed());
    }
    QVERIFY(!doc->isClosed());
    QVERIFY(!doc->isFloating());
    QVERIFY(!doc->isAutoHide());
    QCOMPARE(w.manager->centralWidget(), doc);
}

void TestCentralArea::dropsIntoAndAround_data() {
    QTest::addColumn<bool>("takesTabs");
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("tree"); // empty: no indicator for that side, a release there floats

    const QString area = QStringLiteral("dockAreaOverlay");
    const QString container = QStringLiteral("dockContainerOverlay");
    QTest::newRow("into it, no tabs taken") << false << area << "dropIndicatorCenter" << QString();
    QTest::newRow("into it, tabs taken") << true << area << "dropIndicatorCenter" << "H([doc side] [right])";
    QTest::newRow("left of it") << false << area << "dropIndicatorLeft" << "H([side] [doc] [right])";
    QTest::newRow("below it") << false << area << "dropIndicatorBottom" << "H(V([doc] [side]) [right])";
    QTest::newRow("the container's top") << false << container << "dropIndicatorTop" << "V([side] H([doc] [right]))";
}

void TestCentralArea::dropsIntoAndAround() {
    QFETCH(bool, takesTabs);
    QFETCH(QString, overlay);
    QFETCH(QString, side);
    QFETCH(QString, tree);
    DockFixture w;
    w.place("doc C; right R; side B@right");
    w.manager->setCentralWidget(w.dockWidget("doc"));
    w.manager->setCentralAreaTakesTabs(takesTabs);
    QCOMPARE(w.manager->property("centralAreaTakesTabs").toBool(), takesTabs);
    MouseDrag drag;
    drag.press(w.dockWidget("side")->tabWidget());
    drag.tearOff();
    QWidget* target = drag.hoverIndicator(w.dockWidget("doc")->dockAreaWidget(), overlay, side);
    QVERIFY(target);
    QCOMPARE(target->isVisible(), !tree.isEmpty());
    drag.moveTo(centerOf(target));
    drag.release();
    QCOMPARE(describeTree(w.manager), tree.isEmpty() ? QStringLiteral("H([doc] [right])") : tree);
    QCOMPARE(w.dockWidget("side")->isFloating(), tree.isEmpty());
    QCOMPARE(w.manager->centralWidget(), w.dockWidget("doc"));
}

void TestCentralArea::savedRestoredAndUndone() {
    DockFixture w;
    w.place("doc C; side R");
    w.manager->undoStack()->clear();
    w.manager->setCentralWidget(w.dockWidget("side"));
    const QByteArray state = w.manager->saveState();
    QCOMPARE(formatVersionOf(state), LayoutStateCodec::CentralFormatVersion);
    const std::optional<LayoutState> decoded = LayoutStateCodec::decode(state, 0);
    QVERIFY(decoded);
    QCOMPARE(decoded->centralName, "side");
    QCOMPARE(LayoutStateCodec::encode(*decoded, 0, false), state);

    // Undo and redo give the central area back and take it away.
    w.manager->undoStack()->undo();
    QCOMPARE(w.manager->centralWidget(), nullptr);
    QVERIFY(!w.dockWidget("side")->tabWidget()->closeButton()->isHidden());
    w.manager->undoStack()->redo();
    QCOMPARE(w.manager->centralWidget(), w.dockWidget("side"));
    QVERIFY(w.dockWidget("side")->tabWidget()->closeButton()->isHidden());

    // Another manager of the same dock widgets takes it from the state.
    DockFixture other;
    other.place("side C; doc C@side");
    QVERIFY(other.manager->restoreState(state));
    QCOMPARE(other.manager->centralWidget(), other.dockWidget("side"));
    QCOMPARE(describeTree(other.manager), "H([doc] [side])");
    QCOMPARE(other.manager->saveState(), state);
}

void TestCentralArea::olderStateKeepsTheCentralArea() {
    DockFixture w;
    w.place("doc C; side R; f R");
    w.dockWidget("f")->setFloating(true);
    w.dockWidget("doc")->toggleView(false);
    // Saved without a central area, in the format of before.
    const QByteArray older = w.manager->saveState();
    QCOMPARE(formatVersionOf(older), LayoutStateCodec::FirstFormatVersion);
    w.dockWidget("doc")->toggleView(true);
    w.manager->setCentralWidget(w.dockWidget("doc"));
    QVERIFY(w.manager->restoreState(older));
    QCOMPARE(w.manager->centralWidget(), w.dockWidget("doc"));
    QVERIFY(!w.dockWidget("doc")->isClosed());
    QCOMPARE(describeFloating(w.manager), "{[f]}");
    // Where the state floats it, it comes back docked.
    w.manager->setCentralWidget(w.dockWidget("f"));
    QCOMPARE(w.manager->centralWidget(), w.dockWidget("f"));
    QVERIFY(!w.dockWidget("f")->isFloating());
    QVERIFY(w.manager->restoreState(older));
    QVERIFY(!w.dockWidget("f")->isFloating());
    QVERIFY(w.manager->floatingWidgets().isEmpty() || describeFloating(w.manager).isEmpty());
}

void TestCentralArea::perspectives() {
    DockFixture w;
    w.place("doc C; side R");
    w.manager->setCentralWidget(w.dockWidget("doc"));
    w.manager->addPerspective("with");
    w.manager->setCentralWidget(nullptr);
    w.manager->addPerspective("without");
    QVERIFY(w.manager->openPerspective("with"));
    QCOMPARE(w.manager->centralWidget(), w.dockWidget("doc"));
    // A perspective without one keeps the manager's.
    QVERIFY(w.manager->openPerspective("without"));
    QCOMPARE(w.manager->centralWidget(), w.dockWidget("doc"));
}

void TestCentralArea::factoryMakesMissingDockWidgets_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("perspective");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QStringList>("added");

    const QString whole = QStringLiteral("H([doc1 doc2] [side])");
    QTest::newRow("made") << "made" << false << whole << QStringList{"doc1", "doc2"};
    QTest::newRow("made for a perspective") << "made" << true << whole << QStringList{"doc1", "doc2"};
    QTest::newRow("made without object name") << "unnamed" << false << whole << QStringList{"doc1", "doc2"};
    QTest::newRow("null for one") << "null doc1" << false << "H([doc2] [side])" << QStringList{"doc2"};
    QTest::newRow("misnamed") << "misnamed" << false << "[side]" << QStringList();
}

void TestCentralArea::factoryMakesMissingDockWidgets() {
    QFETCH(QString, answer);
    QFETCH(bool, perspective);
    QFETCH(QString, tree);
    QFETCH(QStringList, added);
    QByteArray state;
    {
        DockFixture saved;
        saved.place("doc1 C; doc2 C@doc1; side R");
        saved.manager->setCentralWidget(saved.dockWidget("doc1"));
        state = saved.manager->saveState();
    }
    DockFixture w;
    w.place("side C");
    QStringList asked;
    w.manager->setDockWidgetFactory([&](const QString& name) -> CDockWidget* {
        asked << name;
        if (answer == "null " + name)
            return nullptr;
        CDockWidget* dockWidget = w.manager->createDockWidget(answer == "misnamed" ? name + "x" : name);
        if (answer == "unnamed")
            dockWidget->setObjectName(QString());
        dockWidget->setWidget(new QLabel(name));
        return dockWidget;
    });
    QSignalSpy adds(w.manager, &CDockManager::dockWidgetAdded);
    if (answer == "misnamed")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not taken: it is named"));
    if (perspective) {
        {
            DockFixture saved;
            saved.place("doc1 C; doc2 C@doc1; side R");
            saved.manager->setCentralWidget(saved.dockWidget("doc1"));
            saved.manager->addPerspective("documents");
            const QTemporaryDir folder;
            QSettings settings(folder.filePath("perspectives.ini"), QSettings::IniFormat);
            saved.manager->savePerspectives(settings);
            w.manager->loadPerspectives(settings);
        }
        QVERIFY(w.manager->openPerspective("documents"));
    } else {
        QVERIFY(w.manager->restoreState(state));
    }
    QCOMPARE(asked, QStringList({"doc1", "doc2"}));
    QCOMPARE(describeTree(w.manager), tree);
    QStringList addedNames;
    for (const QList<QVariant>& signal : std::as_const(adds))
        addedNames << signal.at(0).value<CDockWidget*>()->objectName();
    QCOMPARE(addedNames, added);
    QCOMPARE(w.manager->centralWidget(), added.contains("doc1") ? w.dockWidget("doc1") : nullptr);
    // Undone, the made dock widgets leave the manager with the layout that
    // named them, kept for the redo, which brings them back.
    const QByteArray restored = w.manager->saveState();
    QList<QPointer<CDockWidget>> made;
    for (const QString& name : added)
        made << w.dockWidget(name);
    w.manager->undoStack()->undo();
    for (const QPointer<CDockWidget>& dockWidget : std::as_const(made)) {
        QVERIFY(dockWidget && dockWidget->isClosed());
        QCOMPARE(w.manager->findDockWidget(dockWidget->objectName()), nullptr);
    }
    w.manager->undoStack()->redo();
    QCOMPARE(w.manager->saveState(), restored);
    for (const QPointer<CDockWidget>& dockWidget : std::as_const(made))
        QCOMPARE(w.manager->findDockWidget(dockWidget->objectName()), dockWidget.data());
}

void TestCentralArea::factoryNotAskedForAnUnreadableState() {
    DockFixture saved;
    saved.place("doc1 C; side R");
    const QByteArray state = saved.manager->saveState();
    DockFixture w;
    w.place("side C");
    int asked = 0;
    w.manager->setDockWidgetFactory([&](const QString&) {
        ++asked;
        return w.manager->createDockWidget("made");
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("truncated"));
    QVERIFY(!w.manager->restoreState(state.chopped(2)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("version 0, expected 7"));
    QVERIFY(!w.manager->restoreState(state, 7));
    QCOMPARE(asked, 0);
    QCOMPARE(describeTree(w.manager), "[side]");
}

QTEST_MAIN(TestCentralArea)
#include "tst_centralarea.moc"
