#include "RealInput.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtGui/QDrag>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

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

bool onGuiThread() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// A line from a pipe, waiting at most a bounded time for it.
bool readLine(int fd, QByteArray* line, int timeoutMs) {
    line->clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char c = 0;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, int(left)) <= 0)
            return false;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        if (c == '\n')
            return true;
        line->append(c);
    }
}

QRect rectOf(const QJsonObject& node) {
    const QJsonObject r = node.value(QLatin1String("rect")).toObject();
    return QRect(r.value(QLatin1String("x")).toInt(), r.value(QLatin1String("y")).toInt(),
                 r.value(QLatin1String("width")).toInt(), r.value(QLatin1String("height")).toInt());
}

} // namespace

RealInput::RealInput() {
    qApp->installEventFilter(this);
}

RealInput::~RealInput() {
    // A failed case must not leave the button held for the next one.
    if (m_held)
        sendPointer(QStringLiteral("up"));
    if (m_commands >= 0)
        ::close(m_commands);
    if (m_replies >= 0)
        ::close(m_replies);
}

bool RealInput::isWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QString RealInput::runGesture(const std::function<QString()>& gesture, int timeoutMs) {
    std::atomic<bool> done{false};
    QString result;
    std::thread worker([&] {
        result = gesture();
        done = true;
    });
    // A drag and drop that outlives the gesture's release keeps this thread
    // in its own loop, above the wait below: a timer there ends it, so that
    // the fault shows as a failure, not as a hang.
    bool outlived = false;
    QElapsedTimer sinceDone;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (!done.load())
            return;
        if (!sinceDone.isValid())
            sinceDone.start();
        else if (sinceDone.elapsed() > 5000) {
            outlived = true;
            QDrag::cancel();
        }
    });
    watchdog.start(100);
    // The GUI thread handles events meanwhile, and with them the gesture's
    // calls onto it.
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, timeoutMs);
    if (!finished) {
        // The worker still runs: it can only be waited for, and the
        // events it waits on need this thread.
        while (!done.load())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    worker.join();
    if (!finished)
        return QStringLiteral("the gesture took longer than %1 ms").arg(timeoutMs);
    if (outlived)
        return QStringLiteral("the drag and drop outlived the gesture: cancelled 5 s after it ended (%1)")
            .arg(result.isEmpty() ? QStringLiteral("which went well") : result);
    return result;
}

QPoint RealInput::originOf(const QWindow* window) const {
    if (!isWayland())
        return window->mapToGlobal(QPoint(0, 0));
    return m_origins.value(window);
}

QPoint RealInput::toScreen(const QWidget* widget, const QPoint& local) {
    return onGui([&] {
        const QWidget* window = widget->window();
        return widget->mapTo(window, local) + originOf(window->windowHandle());
    });
}

QList<RealInput::Node> RealInput::tree() {
    QByteArray json;
    if (!swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree"), QStringLiteral("-r")}, &json))
        return {};
    QList<Node> nodes;
    std::function<void(const QJsonObject&)> walk = [&](const QJsonObject& node) {
        if (node.contains(QLatin1String("pid")) && node.value(QLatin1String("visible")).toBool()) {
            nodes.append({node.value(QLatin1String("id")).toInteger(), node.value(QLatin1String("pid")).toInteger(),
                          node.value(QLatin1String("name")).toString(), rectOf(node)});
        }
        // Floating windows after tiled ones, each list bottom to top.
        for (const char* children : {"nodes", "floating_nodes"}) {
            for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
                walk(child.toObject());
        }
    };
    walk(QJsonDocument::fromJson(json).object());
    m_stack = nodes;
    return nodes;
}

bool RealInput::locate(const QWidget* window) {
    const QWindow* handle = onGui([&] { return window->windowHandle(); });
    if (!isWayland() || !handle)
        return handle != nullptr;
    const qint64 pid = QCoreApplication::applicationPid();
    // The compositor shows the window once it has its first frame, at the
    // size the client asked for.
    const auto found = [&] {
        const auto [title, size] = onGui([&] { return std::make_pair(window->windowTitle(), window->size()); });
        const QList<Node> nodes = tree();
        QList<Node> candidates;
        for (const Node& node : nodes) {
            if (node.pid == pid && node.rect.size() == size && node.title == title)
                candidates.append(node);
        }
        // Of several alike, the one that is no other window's.
        const auto mine = onGui([&] { return m_nodes.value(handle); });
        for (const Node& node : candidates) {
            const bool other = onGui([&] { return m_nodes.key(node.id, handle) != handle; });
            if (node.id == mine || !other || candidates.size() == 1) {
                onGui([&] {
                    m_nodes.insert(handle, node.id);
                    m_origins.insert(handle, node.rect.topLeft());
                });
                return true;
            }
        }
        return false;
    };
    if (waitFor("window on the output", found))
        return true;
    m_error = QStringLiteral("window '%1' not found in the compositor's tree")
                  .arg(onGui([&] { return window->windowTitle(); }));
    return false;
}

QRect RealInput::screenRect(const QWidget* window) {
    if (!isWayland())
        return onGui([&] { return window->geometry(); });
    if (!locate(window))
        return {};
    const qint64 id = onGui([&] { return m_nodes.value(window->windowHandle()); });
    for (const Node& node : m_stack) {
        if (node.id == id)
            return node.rect;
    }
    return {};
}

bool RealInput::place(QWidget* window, const QRect& at) {
    if (!isWayland()) {
        onGui([&] { window->setGeometry(at); });
        return waitFor("window at its place", [&] { return onGui([&] { return window->geometry() == at; }); });
    }
    if (!locate(window))
        return false;
    const qint64 id = onGui([&] { return m_nodes.value(window->windowHandle()); });
    const QString criteria = QStringLiteral("[con_id=%1]").arg(id);
    if (!swaymsg({criteria, QStringLiteral("resize set width %1 px height %2 px").arg(at.width()).arg(at.height())}) ||
        !swaymsg({criteria, QStringLiteral("move absolute position %1 %2").arg(at.x()).arg(at.y())}))
        return false;
    // There once the client has drawn it at its new size. sway's tree tells
    // the new place before the pointer goes by it: there once a move of
    // the pointer lands where the tree says, too.
    int probes = 0;
    return waitFor("window at its place",
                   [&] { return onGui([&] { return window->size() == at.size(); }) && locate(window) &&
                                screenRect(window) == at; },
                   10000) &&
           waitFor("pointer move by the window's new place",
                   [&] { return pointerLandsAt(window, at.center() + QPoint(probes++ % 2, 0)); }, 10000);
}

bool RealInput::pointerLandsAt(const QWidget* window, const QPoint& screenPos) {
    const QWindow* handle = onGui([&] { return window->windowHandle(); });
    if (!sendMove(screenPos))
        return false;
    return poll([this] { return onGui([this] { return moveSeen(); }); }, 1000) &&
           onGui([&] { return m_seenWindow == handle && m_seen == screenPos; });
}

bool RealInput::dragAndDropRuns() {
    // Started outside every window of the application, it sends none of
    // them an event: the drag object tells it runs.
    QDrag* drag = m_held ? QCoreApplication::instance()->findChild<QDrag*>() : nullptr;
    if (drag && drag != m_heardDrag) {
        // The drag's own filter and the library's take the drag's events on
        // their way to the windows, installed as it starts: this filter,
        // which takes none, goes before them again, now and once theirs are
        // in place.
        m_heardDrag = drag;
        qApp->installEventFilter(this);
        QMetaObject::invokeMethod(this, [this] { qApp->installEventFilter(this); }, Qt::QueuedConnection);
    }
    return m_dragEntered || drag;
}

bool RealInput::overOurWindow(const QPoint& screenPos) {
    const QList<Node> nodes = tree();
    for (auto it = nodes.crbegin(); it != nodes.crend(); ++it) {
        if (it->rect.contains(screenPos))
            return it->pid == QCoreApplication::applicationPid();
    }
    return false;
}

bool RealInput::moveTo(const QPoint& screenPos) {
    if (screenPos == m_at)
        return true;
    if (!isWayland()) {
        return sendMove(screenPos) &&
               waitFor("pointer move", [this] { return onGui([this] { return moveSeen(); }); });
    }
    // While the button is down the pressed window has the pointer, until
    // Qt's drag and drop starts, which may happen on the way: from then on,
    // as without a button, the window under the pointer gets the events (a
    // drag's), if it is one of ours.
    const bool ours = overOurWindow(screenPos);
    if (!sendMove(screenPos))
        return false;
    return waitFor("pointer move", [&] {
        return onGui([&] {
            if (moveSeen())
                return true;
            return m_held ? dragAndDropRuns() && !ours : !ours;
        });
    });
}

bool RealInput::sendMove(const QPoint& screenPos) {
    // Events before the move came from earlier ones, which were waited for:
    // any event after it is this move's, wherever Qt believes it happened.
    onGui([&] {
        m_at = screenPos;
        m_eventsAtMove = m_events;
    });
    return sendPointer(QStringLiteral("move %1 %2").arg(screenPos.x()).arg(screenPos.y()));
}

bool RealInput::moveSeen() const {
    return m_events > m_eventsAtMove;
}

bool RealInput::dragTo(const QPoint& screenPos) {
    const QPoint from = m_at;
    const QPoint delta = screenPos - from;
    const int steps = std::max(1, int(std::ceil(std::hypot(delta.x(), delta.y()) / DragStep)));
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + delta * i / steps;
        // Without a button nothing reaches the application between windows
        // on X11; the X server has the pointer there when xdotool returns.
        if (!isWayland() && !m_held) {
            // A round trip through the X server is enough for the pointer
            // to be there.
            if (!sendMove(at) || !xdotool({QStringLiteral("getmouselocation")}))
                return false;
        } else if (!moveTo(at)) {
            return false;
        }
    }
    return true;
}

bool RealInput::compositorDragTo(const QWidget* window, const QPoint& screenPos, QRect* startRect,
                                 QPoint* startPointer) {
    // Nudges until the compositor moves or resizes the window: before, the
    // application gets the moves (a drag threshold may be on the way).
    const QPoint towards = screenPos - m_at;
    const QPoint nudge(towards.x() > 0 ? 1 : towards.x() < 0 ? -1 : 0, towards.y() > 0 ? 1 : towards.y() < 0 ? -1 : 0);
    const QRect before = screenRect(window);
    QRect now = before;
    for (int i = 0; i < 40 && now == before; ++i) {
        if (!sendMove(m_at + nudge * 2))
            return false;
        if (!waitFor("the window to follow or the application to get the move", [&] {
                now = screenRect(window);
                return now != before || onGui([&] { return moveSeen(); });
            }))
            return false;
    }
    if (now == before) {
        m_error = QStringLiteral("the compositor neither moved nor resized the window");
        return false;
    }
    // The client draws each size the compositor asks for a little later:
    // the start is where the window stays while the pointer rests.
    const auto settled = [&] {
        return waitFor("the window to settle", [&] {
            const QRect last = now;
            QThread::msleep(100);
            now = screenRect(window);
            return now == last;
        });
    };
    if (!settled())
        return false;
    *startRect = now;
    *startPointer = m_at;
    // From here the window's moving edges keep their distance to the pointer.
    const QPoint from = m_at;
    const QPoint delta = screenPos - from;
    const int steps = std::max(1, int(std::ceil(std::hypot(delta.x(), delta.y()) / DragStep)));
    for (int i = 1; i <= steps; ++i) {
        if (!sendMove(from + delta * i / steps))
            return false;
    }
    // sway (1.7) keeps a resize step that comes while the client still
    // draws the size before it until the pointer moves again: the window
    // would stop a step short. A hand resting on the mouse moves it again.
    return settled() && sendMove(screenPos);
}

bool RealInput::press() {
    return button(true);
}

bool RealInput::release() {
    return button(false);
}

bool RealInput::button(bool down) {
    const auto [before, grabbed] = onGui([&] {
        // A release ends Qt's drag and drop or the compositor's move
        // there: the compositor keeps it from the application.
        const bool quiet = !down && isWayland() && (dragAndDropRuns() || !moveSeen());
        if (down)
            m_dragEntered = false;
        return std::make_pair(down ? m_presses : m_releases, quiet);
    });
    if (!sendPointer(down ? QStringLiteral("down") : QStringLiteral("up")))
        return false;
    onGui([&] { m_held = down; });
    if (grabbed)
        return true;
    return waitFor(down ? "press" : "release",
                   [&] { return onGui([&] { return (down ? m_presses : m_releases) > before; }); });
}

bool RealInput::click(const QPoint& screenPos) {
    return moveTo(screenPos) && press() && release();
}

bool RealInput::doubleClick(const QPoint& screenPos) {
    if (!moveTo(screenPos))
        return false;
    const auto [before, doubleClicksBefore] = onGui([this] { return std::make_pair(m_releases, m_doubleClicks); });
    const bool sent = isWayland() ? wlinput(QStringLiteral("dclick"))
                                  : xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                             QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
    // Both clicks arrive, and Qt takes them for a double click: the second
    // came soon enough after the first and near it.
    return sent && waitFor("double click", [&, before = before, doubleClicksBefore = doubleClicksBefore] {
               return onGui([&] { return m_releases >= before + 2 && m_doubleClicks > doubleClicksBefore; });
           });
}

bool RealInput::wheel(const QPoint& screenPos, int steps) {
    if (!moveTo(screenPos))
        return false;
    const int before = onGui([this] { return m_wheels; });
    const bool sent =
        isWayland() ? wlinput(QStringLiteral("wheel %1").arg(steps))
                    : xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(std::abs(steps)),
                               steps > 0 ? QStringLiteral("5") : QStringLiteral("4")});
    // A compositor may join the steps of one frame into one event.
    const int events = isWayland() ? 1 : std::abs(steps);
    return sent && waitFor("wheel", [&] { return onGui([&] { return m_wheels >= before + events; }); });
}

bool RealInput::key(const QString& keys) {
    const auto [before, grabbed] = onGui([&] {
        // Qt's drag and drop takes the keys it runs on (Escape) before any
        // filter of the application sees them.
        return std::make_pair(std::make_pair(m_keys, m_keyReleases), isWayland() && m_held && dragAndDropRuns());
    });
    if (!(isWayland() ? wlinput(QStringLiteral("key ") + keys) : xdotool({QStringLiteral("key"), keys})))
        return false;
    if (grabbed)
        return true;
    // One press per key, modifiers included.
    const int pressed = int(keys.count(QLatin1Char('+'))) + 1;
    // A drag's own filter may take the press of a key it acts on (Escape),
    // not its release.
    return waitFor("key", [&] {
        return onGui([&] { return m_keys >= before.first + pressed || m_keyReleases >= before.second + pressed; });
    });
}

QImage RealInput::grab(const QRect& screenRect) {
    if (!isWayland()) {
        return onGui([&] {
            return QGuiApplication::primaryScreen()
                ->grabWindow(0, screenRect.x(), screenRect.y(), screenRect.width(), screenRect.height())
                .toImage();
        });
    }
    // A Wayland client cannot read the screen; the compositor's screenshot
    // tool can.
    QProcess process;
    process.start(QStringLiteral("grim"),
                  {QStringLiteral("-g"),
                   QStringLiteral("%1,%2 %3x%4")
                       .arg(screenRect.x())
                       .arg(screenRect.y())
                       .arg(screenRect.width())
                       .arg(screenRect.height()),
                   QStringLiteral("-")});
    if (!process.waitForFinished(20000) || process.exitCode() != 0) {
        m_error = QStringLiteral("grim failed: %1").arg(QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }
    return QImage::fromData(process.readAllStandardOutput(), "PNG");
}

bool RealInput::eventFilter(QObject* watched, QEvent* event) {
    // Counted once, where the window system delivers it: at the QWindow.
    // Only what the window system sends: events Qt makes up itself (a move
    // after a window appears) carry places it merely believes on Wayland.
    const QWindow* window = windowOf(watched);
    if (!window)
        return false;
    // Qt sends a drag's events as its own, not as the window system's.
    const bool dragEvent = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
                           event->type() == QEvent::Drop;
    if (!event->spontaneous() && !dragEvent)
        return false;
    switch (event->type()) {
    case QEvent::Enter: // a window coming under the pointer gets no move
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QSinglePointEvent*>(event);
        m_seenWindow = const_cast<QWindow*>(window);
        // A Wayland window knows no place of its own: its origin comes
        // from the compositor's tree.
        m_seen = isWayland() ? mouse->position().toPoint() + originOf(window) : mouse->globalPosition().toPoint();
        ++m_events;
        if (event->type() == QEvent::MouseButtonPress)
            ++m_presses;
        else if (event->type() == QEvent::MouseButtonRelease)
            ++m_releases;
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        m_dragEntered = true;
        m_seenWindow = const_cast<QWindow*>(window);
        m_seen = static_cast<QDropEvent*>(event)->position().toPoint() + originOf(window);
        ++m_events;
        break;
    case QEvent::MouseButtonDblClick:
        ++m_doubleClicks;
        break;
    case QEvent::Wheel:
        ++m_wheels;
        break;
    case QEvent::KeyPress:
        ++m_keys;
        break;
    case QEvent::KeyRelease:
        ++m_keyReleases;
        break;
    default:
        break;
    }
    return false;
}

bool RealInput::sendPointer(const QString& command) {
    if (isWayland())
        return wlinput(command);
    const QStringList words = command.split(QLatin1Char(' '));
    if (words.first() == QLatin1String("move"))
        return xdotool({QStringLiteral("mousemove"), words.value(1), words.value(2)});
    return xdotool({words.first() == QLatin1String("down") ? QStringLiteral("mousedown") : QStringLiteral("mouseup"),
                    QStringLiteral("1")});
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

bool RealInput::wlinput(const QString& command) {
    if (m_commands < 0) {
        const QByteArray commands = qgetenv("MVX_WLINPUT");
        const QByteArray replies = qgetenv("MVX_WLINPUT_REPLIES");
        m_commands = commands.isEmpty() ? -1 : ::open(commands.constData(), O_WRONLY | O_CLOEXEC);
        m_replies = replies.isEmpty() ? -1 : ::open(replies.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_commands < 0 || m_replies < 0) {
            m_error = QStringLiteral("no mvx-wlinput pipes (MVX_WLINPUT): run it through pointer-session.sh wayland");
            return false;
        }
        // Answers an earlier process left unread are not ours.
        char drain[256];
        while (::read(m_replies, drain, sizeof drain) > 0) {
        }
    }
    const QByteArray line = command.toUtf8() + '\n';
    QByteArray reply;
    if (::write(m_commands, line.constData(), size_t(line.size())) != line.size() ||
        !readLine(m_replies, &reply, 10000)) {
        m_error = QStringLiteral("mvx-wlinput did not answer '%1'").arg(command);
        return false;
    }
    if (reply != "ok") {
        m_error = QStringLiteral("mvx-wlinput: '%1': %2").arg(command, QString::fromUtf8(reply));
        return false;
    }
    return true;
}

bool RealInput::swaymsg(const QStringList& arguments, QByteArray* output) {
    QProcess process;
    process.start(QStringLiteral("swaymsg"), arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = QStringLiteral("swaymsg %1 failed: %2 %3")
                      .arg(arguments.join(QLatin1Char(' ')), process.errorString(),
                           QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput()));
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

bool RealInput::poll(const std::function<bool()>& condition, int timeoutMs) {
    if (onGuiThread())
        return QTest::qWaitFor(condition, timeoutMs);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QThread::msleep(5);
    }
    return true;
}

bool RealInput::waitFor(const char* what, const std::function<bool()>& condition, int timeoutMs) {
    if (poll(condition, timeoutMs))
        return true;
    const auto [at, seen] = onGui([this] { return std::make_pair(m_at, m_seen); });
    m_error = QStringLiteral("no %1 reached the application with the pointer at %2 (last seen at %3)")
                  .arg(QLatin1String(what), pointText(at), pointText(seen));
    return false;
}
