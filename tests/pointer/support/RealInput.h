#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <functional>

class QWidget;
class QWindow;

// Real pointer and key input through the X server (xdotool), so that what
// receives a press is what the window system finds under the pointer, as
// for a user. Every call waits until the application has received the
// event it causes, within a bounded time, instead of sleeping.
//
// Points are on the X screen. On X11 that is Qt's global coordinate system;
// under a nested Wayland compositor a window's place on the X screen is
// unknown to the client, so it is found once by moving the pointer over it
// (locate()).
class RealInput : public QObject {
public:
    RealInput();
    ~RealInput() override;

    static bool isWayland();

    // Where a point of a widget is on the X screen; the widget's window must
    // have been located first on Wayland.
    QPoint toScreen(const QWidget* widget, const QPoint& local) const;
    // Finds where a shown window is on the X screen (nothing to do on X11).
    bool locate(const QWidget* window);

    // The pointer at a point; expectEvent false where no window of the
    // application is under it and no button is held.
    bool moveTo(const QPoint& screenPos, bool expectEvent = true);
    // Moves with the button held, in small steps as a hand would.
    bool dragTo(const QPoint& screenPos);
    bool press();
    bool release();
    bool click(const QPoint& screenPos);
    bool wheel(const QPoint& screenPos, int steps); // positive: down
    bool key(const QString& keysym);

    // What the screen shows, as a user sees it: every window drawn where
    // the window system stacks it.
    QImage grab(const QRect& screenRect);

    QPoint position() const { return m_at; }
    QString lastError() const { return m_error; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool button(bool down);
    bool xdotool(const QStringList& arguments);
    bool waitFor(const char* what, const std::function<bool()>& condition, int timeoutMs = 5000);
    QPoint offsetOf(const QWindow* window) const;

    QHash<const QWindow*, QPoint> m_offsets; // X screen minus Qt global, per window
    QPoint m_at{-1, -1};
    QPoint m_seen{-1, -1};                 // the last mouse event, on the X screen
    QPointer<QWindow> m_seenWindow;
    QPoint m_seenGlobal;
    int m_presses = 0;
    int m_releases = 0;
    int m_keys = 0;
    int m_wheels = 0;
    bool m_held = false;
    QString m_error;
};
