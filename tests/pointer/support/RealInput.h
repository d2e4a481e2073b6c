#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <functional>
#include <type_traits>

class QWidget;
class QWindow;

// Real pointer and key input through the window system, so that what
// receives a press is what the window system finds under the pointer, as
// for a user. Every call waits until the application has received the
// event it causes, within a bounded time, instead of sleeping.
//
// Two window systems: X11 (xdotool moves the X pointer), and a headless
// sway (pointer-session.sh wayland), whose seat gets its pointer and
// keyboard from mvx-wlinput through a pipe, and whose tree (swaymsg) tells
// where each window is: a Wayland client does not know that itself.
//
// Points are on the screen (X11's root window, sway's output). A call may
// come from a thread other than the GUI thread: a drag that runs Qt's drag
// and drop blocks the GUI thread's caller until the drop, so a gesture that
// needs one runs on a thread of its own (runGesture()) and reaches widgets
// through onGui().
class RealInput : public QObject {
public:
    RealInput();
    ~RealInput() override;

    static bool isWayland();

    // Runs a function on the GUI thread, from any thread, and returns its
    // result.
    template <typename F>
    static auto onGui(F&& f) -> std::invoke_result_t<F> {
        using Result = std::invoke_result_t<F>;
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            return f();
        if constexpr (std::is_void_v<Result>) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f), Qt::BlockingQueuedConnection);
        } else {
            Result result{};
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [&] { result = f(); }, Qt::BlockingQueuedConnection);
            return result;
        }
    }
    // Runs a gesture on a thread of its own while the GUI thread handles
    // events, nested loops of a drag included; the gesture's result is an
    // error text, empty when it went well.
    static QString runGesture(const std::function<QString()>& gesture, int timeoutMs = 120000);
    // Polls a condition until it holds, on the calling thread: events keep
    // coming on the GUI thread, elsewhere the condition reaches widgets
    // through onGui().
    static bool poll(const std::function<bool()>& condition, int timeoutMs = 5000);

    // Where a point of a widget is on the screen; the widget's window must
    // have been located first.
    QPoint toScreen(const QWidget* widget, const QPoint& local);
    // Finds where a shown window is on the screen, once the window system
    // shows it at its size.
    bool locate(const QWidget* window);
    // Puts a window at a place of the screen and waits until it is there:
    // on Wayland the harness asks the compositor, as a user's move would.
    bool place(QWidget* window, const QRect& screenRect);
    // Where a window is on the screen now, as the window system has it.
    QRect screenRect(const QWidget* window);

    // The pointer at a point. Waits for the event there where a window of
    // the application gets one: under the pointer, or the one holding the
    // pointer while a button is down.
    bool moveTo(const QPoint& screenPos);
    // Moves with the button held, in small steps as a hand would.
    bool dragTo(const QPoint& screenPos);
    // With the button held on a window's title or edge where the compositor
    // moves or resizes it (Wayland): moves a little at a time until the
    // window follows, then on to the point, until it has followed there.
    // startRect and startPointer tell where the window and the pointer were
    // as it began to follow.
    bool compositorDragTo(const QWidget* window, const QPoint& screenPos, QRect* startRect, QPoint* startPointer);
    bool press();
    bool release();
    bool click(const QPoint& screenPos);
    bool doubleClick(const QPoint& screenPos);
    bool wheel(const QPoint& screenPos, int steps); // positive: down
    // A key with its modifiers first, as "Escape" or "shift+Tab".
    bool key(const QString& keys);

    // What the screen shows, as a user sees it: every window drawn where
    // the window system stacks it.
    QImage grab(const QRect& screenRect);

    QPoint position() const { return m_at; }
    QString lastError() const { return m_error; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Node { // a window in sway's tree
        qint64 id = 0;
        qint64 pid = 0;
        QString title;
        QRect rect;
    };

    bool button(bool down);
    bool sendMove(const QPoint& screenPos);
    bool moveSeen() const;
    bool sendPointer(const QString& command);
    bool xdotool(const QStringList& arguments);
    bool wlinput(const QString& command);
    bool swaymsg(const QStringList& arguments, QByteArray* output = nullptr);
    QList<Node> tree(); // bottom to top
    // Whether Qt's drag and drop runs since the press: the compositor then
    // sends the application drag events, not mouse events, and only where
    // the pointer is over one of its windows.
    bool dragAndDropRuns();
    // Wayland: whether a move of the pointer to a point reaches the window
    // where its place in sway's tree says.
    bool pointerLandsAt(const QWidget* window, const QPoint& screenPos);
    bool overOurWindow(const QPoint& screenPos); // Wayland: its top window there is ours
    bool waitFor(const char* what, const std::function<bool()>& condition, int timeoutMs = 5000);
    QPoint originOf(const QWindow* window) const;

    QHash<const QWindow*, QPoint> m_origins; // Wayland: each window's top left on the output
    QHash<const QWindow*, qint64> m_nodes;   // Wayland: each window's node in sway's tree
    QList<Node> m_stack;                     // Wayland: sway's windows as last read
    QPoint m_at{-1, -1};
    QPoint m_seen{-1, -1}; // the last mouse or drag event, on the screen
    int m_events = 0;      // mouse and drag events from the window system
    int m_eventsAtMove = 0;
    QPointer<QWindow> m_seenWindow;
    int m_presses = 0;
    int m_releases = 0;
    int m_keys = 0;
    int m_keyReleases = 0;
    int m_wheels = 0;
    int m_doubleClicks = 0;
    bool m_held = false;
    bool m_dragEntered = false; // Qt's drag and drop runs since the press
    QPointer<QObject> m_heardDrag; // the drag and drop whose events this counts
    int m_commands = -1;
    int m_replies = -1;
    QString m_error;
};
