/*
 * Builds the main window and dock layout a test works on, and drags splitter handles with a
 * simulated mouse. The constructor creates the manager inside the window and shows it; place()
 * then turns each step of a layout text into a side, an optional target area and an optional tab
 * index, creating panels as it meets new names. Later steps can refer to panels of earlier ones,
 * so their order matters.
 */
#include "DockFixture.h"

#include "MouseDrag.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockSplitter.h>
#include <qtmorvex/DockWidget.h>

#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitterHandle>

using namespace mvx;

// Only the five capital letters count; a lower-case or unknown one gives NoDockWidgetArea.
DockWidgetArea areaFromLetter(QChar letter) {
    switch (letter.toLatin1()) {
    case 'L':
        return LeftDockWidgetArea;
    case 'R':
        return RightDockWidgetArea;
    case 'T':
        return TopDockWidgetArea;
    case 'B':
        return BottomDockWidgetArea;
    case 'C':
        return CenterDockWidgetArea;
    default:
        return NoDockWidgetArea;
    }
}

// Handle i lies between children i-1 and i; QSplitter keeps handle 0 hidden, so useful numbers
// start at 1.
void dragSplitterHandle(CDockSplitter* splitter, int handle, int distance) {
    QSplitterHandle* grip = splitter->handle(handle);
    const QPoint along = splitter->orientation() == Qt::Horizontal ? QPoint(distance, 0) : QPoint(0, distance);
    MouseDrag drag;
    drag.press(grip);
    drag.moveTo(centerOf(grip) + along);
    drag.release();
}

// Sizes are read again for each handle because the drag before changed them. From 300 300 300 to
// 200 400 300, handle 1 has 300 before it and wants 200, so it moves by -100; handle 2 then finds
// 600 and wants 600, so it stays. The last child gets what remains.
void dragSplitterTo(CDockSplitter* splitter, const QList<int>& sizes) {
    for (int handle = 1; handle < sizes.size(); ++handle) {
        const QList<int> now = splitter->sizes();
        int edge = 0;
        int wanted = 0;
        for (int i = 0; i < handle; ++i) {
            edge += now[i];
            wanted += sizes[i];
        }
        dragSplitterHandle(splitter, handle, wanted - edge);
    }
}

bool compositorOwnsWindows() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool waitForWindowActive(QWidget* window) {
    if (!compositorOwnsWindows())
        return QTest::qWaitForWindowActive(window);
    // Active for the widgets once the application has handled the
    // activation, a little after the platform window is.
    return QTest::qWaitForWindowExposed(window) &&
           QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); });
}

DockFixture::DockFixture(CDockManager::ConfigFlags flags) {
    const CDockManager::ConfigFlags saved = CDockManager::configFlags();
    // The flags are static, so they must be set before the manager is constructed and put back for
    // the next fixture.
    CDockManager::setConfigFlags(flags);
    window.resize(900, 700);
    manager = new CDockManager(&window);
    CDockManager::setConfigFlags(saved);
    window.show();
}

// Only creates and registers the panel; it has no place in the layout until it is added.
CDockWidget* DockFixture::panel(const QString& name) {
    CDockWidget* dockWidget = manager->createDockWidget(name);
    dockWidget->setWidget(new QLabel(name));
    return dockWidget;
}

CDockWidget* DockFixture::dockWidget(const QString& name) const {
    return manager->findDockWidget(name);
}

void DockFixture::place(const QString& steps) {
    for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Exactly one space may stand between name and placement, since a second one would make
        // parts.at(1) empty.
        const QStringList parts = step.trimmed().split(QLatin1Char(' '));
        QString placement = parts.at(1);
        int index = -1;
        // The '#' part is cut off before '@' is looked for, because the target name runs to the
        // end of the text: "C@a#0" gives index 0, then target a. Without '#' the index stays -1.
        if (const qsizetype hash = placement.indexOf(QLatin1Char('#')); hash >= 0) {
            index = placement.mid(hash + 1).toInt();
            placement.truncate(hash);
        }
        // A panel named after '@' has to be in the layout already, as its area is taken here.
        CDockAreaWidget* target = nullptr;
        if (const qsizetype at = placement.indexOf(QLatin1Char('@')); at >= 0)
            target = manager->findDockWidget(placement.mid(at + 1))->dockAreaWidget();
        // A known panel is used again, so a step can also move one placed before.
        CDockWidget* added = manager->findDockWidget(parts.at(0));
        if (!added)
            added = panel(parts.at(0));
        CDockAreaWidget* result =
            manager->addDockWidget(areaFromLetter(placement.at(0)), added, target, index);
        // A failing check leaves place() only; the calling test goes on.
        QVERIFY2(result, qPrintable(step));
        QCOMPARE(result, added->dockAreaWidget());
    }
}
