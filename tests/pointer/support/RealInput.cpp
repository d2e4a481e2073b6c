#include "RealInput.h"

#include <QtCore/QProcess>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <cmath>

namespace {

// Longest step of a drag: short enough that no drop target is jumped over.
constexpr int DragStep = 12;

QString pointText(const QPoint& p) {
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

const QWindow* windowOf(const QObject* object) {
    if (object->isWindowType())
        return static_cast<const QWindow*>(object);
    return nullptr;
}

} // namespace

RealInput::RealInput() {
    qApp->installEventFilter(this);
}

RealInput::~RealInput() {
    // A failed case must not leave the button held for the next one.
    if (m_held)
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

bool RealInput::isWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QPoint RealInput::offsetOf(const QWindow* window) const {
    return m_offsets.value(window);
}

QPoint RealInput::toScreen(const QWidget* widget, const QPoint& local) const {
    return widget->mapToGlobal(local) + offsetOf(widget->window()->windowHandle());
}

bool RealInput::locate(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    if (!isWayland() || !handle)
        return handle != nullptr;
    // Sweeps the compositor's output with a grid finer than the window
    // until the window reports the pointer; the event's global position
    // then gives the window's offset.
    const QSize size = window->frameGeometry().size();
    const int step = std::max(20, std::min(size.width(), size.height()) / 2 - 10);
    for (int y = 10; y < 1000; y += step) {
        for (int x = 10; x < 1600; x += step) {
            m_seenWindow = nullptr;
            if (!xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)}))
                return false;
            m_at = QPoint(x, y);
            if (!QTest::qWaitFor([&] { return m_seenWindow == handle; }, 40))
                continue;
            // A second point confirms it: an event of an earlier point
            // may have come late.
            const QPoint offset = m_at - m_seenGlobal;
            m_at += QPoint(2, 2);
            if (!xdotool({QStringLiteral("mousemove"), QString::number(m_at.x()), QString::number(m_at.y())}))
                return false;
            if (QTest::qWaitFor([&] { return m_seenWindow == handle && m_at - m_seenGlobal == offset; }, 500)) {
                m_offsets.insert(handle, offset);
                m_seen = m_at;
                return true;
            }
        }
    }
    m_error = QStringLiteral("window %1 not found on the screen").arg(window->objectName());
    return false;
}

bool RealInput::moveTo(const QPoint& screenPos, bool expectEvent) {
    if (screenPos == m_at)
        return true;
    if (!xdotool({QStringLiteral("mousemove"), QString::number(screenPos.x()), QString::number(screenPos.y())}))
        return false;
    m_at = screenPos;
    if (!expectEvent) {
        // Nothing reaches the application; a round trip through the X
        // server is enough for the pointer to be there.
        return xdotool({QStringLiteral("getmouselocation")});
    }
    return waitFor("pointer move", [this] { return m_seen == m_at; });
}

bool RealInput::dragTo(const QPoint& screenPos) {
    const QPoint from = m_at;
    const QPoint delta = screenPos - from;
    const int steps = std::max(1, int(std::ceil(std::hypot(delta.x(), delta.y()) / DragStep)));
    for (int i = 1; i <= steps; ++i) {
        if (!moveTo(from + delta * i / steps, m_held))
            return false;
    }
    return true;
}

bool RealInput::press() {
    return button(true);
}

bool RealInput::release() {
    return button(false);
}

bool RealInput::button(bool down) {
    int& count = down ? m_presses : m_releases;
    const int before = count;
    if (!xdotool({down ? QStringLiteral("mousedown") : QStringLiteral("mouseup"), QStringLiteral("1")}))
        return false;
    m_held = down;
    return waitFor(down ? "press" : "release", [&count, before] { return count > before; });
}

bool RealInput::click(const QPoint& screenPos) {
    return moveTo(screenPos) && press() && release();
}

bool RealInput::wheel(const QPoint& screenPos, int steps) {
    if (!moveTo(screenPos))
        return false;
    const int before = m_wheels;
    const QString button = steps > 0 ? QStringLiteral("5") : QStringLiteral("4");
    if (!xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(std::abs(steps)), button}))
        return false;
    return waitFor("wheel", [this, before, steps] { return m_wheels >= before + std::abs(steps); });
}

bool RealInput::key(const QString& keysym) {
    const int before = m_keys;
    if (!xdotool({QStringLiteral("key"), keysym}))
        return false;
    return waitFor("key", [this, before] { return m_keys > before; });
}

QImage RealInput::grab(const QRect& screenRect) {
    if (!isWayland()) {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, screenRect.x(), screenRect.y(), screenRect.width(), screenRect.height())
            .toImage();
    }
    // A Wayland client cannot read the screen; the X server under the
    // compositor can.
    QProcess process;
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("xwd -root -silent | convert xwd:- png:-")});
    if (!process.waitForFinished(20000) || process.exitCode() != 0) {
        m_error = QStringLiteral("xwd | convert failed: %1").arg(QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }
    return QImage::fromData(process.readAllStandardOutput(), "PNG").copy(screenRect);
}

bool RealInput::eventFilter(QObject* watched, QEvent* event) {
    // Counted once, where the window system delivers it: at the QWindow.
    const QWindow* window = windowOf(watched);
    if (!window)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        m_seenWindow = const_cast<QWindow*>(window);
        m_seenGlobal = global;
        m_seen = global + offsetOf(window);
        if (event->type() == QEvent::MouseButtonPress)
            ++m_presses;
        else if (event->type() == QEvent::MouseButtonRelease)
            ++m_releases;
        break;
    }
    case QEvent::Wheel:
        ++m_wheels;
        break;
    case QEvent::KeyPress:
        ++m_keys;
        break;
    default:
        break;
    }
    return false;
}

bool RealInput::xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = QStringLiteral("xdotool %1 failed: %2 %3")
                      .arg(arguments.join(QLatin1Char(' ')), process.errorString(),
                           QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

bool RealInput::waitFor(const char* what, const std::function<bool()>& condition, int timeoutMs) {
    if (QTest::qWaitFor(condition, timeoutMs))
        return true;
    m_error = QStringLiteral("no %1 reached the application with the pointer at %2 (last seen at %3)")
                  .arg(QLatin1String(what), pointText(m_at), pointText(m_seen));
    return false;
}
