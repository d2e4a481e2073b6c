// The layout never gives an area less than its content's least size: not
// by a splitter, not by a drop (whose indicator then does not show), not by
// a restore into a smaller window.
#include "support/DockFixture.h"
#include "support/LayoutDescription.h"
#include "support/MouseDrag.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockSplitter.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>

#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>

using namespace mvx;
using LayoutDescription::describeTree;

namespace {

// Places panels whose content needs at least the given widths, in a window
// of that width, and shows them.
bool placeWithMinimums(DockFixture& w, int windowWidth, const QString& steps,
                       const QList<QPair<QString, int>>& minimumWidths) {
    w.window.resize(windowWidth, 650);
    w.place(steps);
    for (const auto& [name, width] : minimumWidths) {
        auto* content = new QPlainTextEdit(name);
        content->setMinimumSize(width, 100);
        w.dockWidget(name)->setWidget(content);
    }
    return QTest::qWaitForWindowExposed(&w.window);
}

QString tooSmall(const DockFixture& w, const QStringList& names) {
    QStringList faults;
    for (const QString& name : names) {
        const QWidget* content = w.dockWidget(name)->widget();
        const QSize has = content->size();
        if (has.width() < content->minimumWidth() || has.height() < content->minimumHeight())
            faults << QStringLiteral("%1 %2x%3").arg(name).arg(has.width()).arg(has.height());
    }
    return faults.join(QLatin1String(", "));
}

} // namespace

class TestMinimumSizes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splitterKeepsMinimums();
    void dropIndicatorsOnlyWhereMinimumsFit_data();
    void dropIndicatorsOnlyWhereMinimumsFit();
    void restoreIntoASmallerWindow();
};

void TestMinimumSizes::splitterKeepsMinimums() {
    DockFixture w;
    QVERIFY(placeWithMinimums(w, 900, "a C; b R", {{"a", 300}, {"b", 350}}));
    auto* splitter = w.manager->findChild<CDockSplitter*>();
    for (const QList<int>& sizes : {QList<int>{1, 5000}, QList<int>{5000, 1}}) {
        splitter->setSizes(sizes);
        QCOMPARE(tooSmall(w, {"a", "b"}), QString());
    }
}

void TestMinimumSizes::dropIndicatorsOnlyWhereMinimumsFit_data() {
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("shown");

    const QString area = QStringLiteral("dockAreaOverlay");
    const QString container = QStringLiteral("dockContainerOverlay");
    // Side by side, a, b and the dragged c need more than the window's width.
    QTest::newRow("left of a") << area << "dropIndicatorLeft" << false;
    QTest::newRow("right of a") << area << "dropIndicatorRight" << false;
    QTest::newRow("the container's left") << container << "dropIndicatorLeft" << false;
    QTest::newRow("below a") << area << "dropIndicatorBottom" << true;
    QTest::newRow("the container's top") << container << "dropIndicatorTop" << true;
    QTest::newRow("a tab of a") << area << "dropIndicatorCenter" << true;
}

void TestMinimumSizes::dropIndicatorsOnlyWhereMinimumsFit() {
    QFETCH(QString, overlay);
    QFETCH(QString, side);
    QFETCH(bool, shown);
    DockFixture w;
    QVERIFY(placeWithMinimums(w, 900, "a C; b R; c B@b", {{"a", 320}, {"b", 320}, {"c", 320}}));
    const QString before = describeTree(w.manager);
    MouseDrag drag;
    drag.press(w.dockWidget("c")->tabWidget());
    drag.tearOff();
    QWidget* target = drag.hoverIndicator(w.dockWidget("a")->dockAreaWidget(), overlay, side);
    QVERIFY(target);
    QCOMPARE(target->isVisible(), shown);
    drag.moveTo(centerOf(target));
    QCOMPARE(target->property("hovered").toBool(), shown);
    drag.release();
    if (!shown) {
        // Released where no indicator shows, it floats.
        QVERIFY(w.dockWidget("c")->isFloating());
    } else {
        QVERIFY(describeTree(w.manager) != before);
        QCOMPARE(tooSmall(w, {"a", "b", "c"}), QString());
    }
}

void TestMinimumSizes::restoreIntoASmallerWindow() {
    DockFixture w;
    QVERIFY(placeWithMinimums(w, 1400, "a C; b R; c R", {{"a", 100}, {"b", 300}, {"c", 200}}));
    auto* splitter = w.manager->findChild<CDockSplitter*>();
    splitter->setSizes({700, 350, 350});
    const QByteArray wide = w.manager->saveState();
    const QList<int> saved = splitter->sizes();

    // A bit smaller: everything shrinks by the same share.
    w.window.resize(1000, 600);
    QVERIFY(w.manager->restoreState(wide));
    QTRY_COMPARE(w.manager->width(), 1000);
    QList<int> sizes = splitter->sizes();
    QCOMPARE(tooSmall(w, {"a", "b", "c"}), QString());
    // b stops at its least size; a and c share the rest as they did.
    QVERIFY2(qAbs(sizes[0] - sizes[2] * saved[0] / saved[2]) <= 2,
             qPrintable(QStringLiteral("%1 %2 %3").arg(sizes[0]).arg(sizes[1]).arg(sizes[2])));

    // Much smaller: b and c stop at their least size, a takes the rest.
    w.window.resize(700, 600);
    QVERIFY(w.manager->restoreState(wide));
    QTRY_VERIFY(w.manager->width() <= 700);
    QCOMPARE(tooSmall(w, {"a", "b", "c"}), QString());
    sizes = splitter->sizes();
    QVERIFY2(sizes[0] < saved[0] && sizes[1] < saved[1] && sizes[2] < saved[2],
             qPrintable(QStringLiteral("%1 %2 %3").arg(sizes[0]).arg(sizes[1]).arg(sizes[2])));

    // Smaller than the least sizes together: the window does not go below them.
    w.window.resize(300, 600);
    QVERIFY(w.manager->restoreState(wide));
    QTest::qWait(0);
    QCOMPARE(tooSmall(w, {"a", "b", "c"}), QString());
    QVERIFY(w.manager->width() >= 600);
}

QTEST_MAIN(TestMinimumSizes)
#include "tst_minimumsizes.moc"
