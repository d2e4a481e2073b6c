#pragma once

#include "DragSource.h"

#include <QtWidgets/QFrame>

class QLabel;
class QToolButton;

namespace mvx {

class CFloatingDockContainer;

namespace internal {

class ElidingLabel;

// The title bar of a floating window, drawn by the library so that moving
// the window can dock it: dragging it moves the window with the drop
// indicators showing, a double click docks it back, its buttons maximise
// (and restore) and close it.
class FloatingTitleBar : public QFrame {
    Q_OBJECT
public:
    explicit FloatingTitleBar(CFloatingDockContainer* window);

    void setTitle(const QString& title, const QIcon& icon);
    QToolButton* maximizeButton() const { return m_maximizeButton; }
    QToolButton* closeButton() const { return m_closeButton; }
    // Follows the window's state: maximise, or restore when maximised.
    void updateMaximizeButton();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void translateTexts();

    CFloatingDockContainer* m_window;
    QLabel* m_icon;
    ElidingLabel* m_title;
    QToolButton* m_maximizeButton;
    QToolButton* m_closeButton;
    DragSource m_drag{this};
};

} // namespace internal
} // namespace mvx
