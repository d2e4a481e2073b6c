#pragma once

#include "DockWidgetArea.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFrame>

class QLabel;
class QPropertyAnimation;
class QToolButton;
class QVBoxLayout;

namespace mvx {

class CDockManager;
class CDockWidget;

namespace internal {

// The panel an auto-hidden dock widget slides out in, over the layout from
// its side bar's edge, with a handle on its inner edge to resize it. It
// slides back when the user clicks elsewhere, focus leaves it, on Escape or
// on a second click of its tab. One per manager: only one is out at a time.
class AutoHidePanel : public QFrame {
    Q_OBJECT
public:
    explicit AutoHidePanel(CDockManager* manager);

    CDockWidget* dockWidget() const { return m_dockWidget; }
    SideBarLocation location() const { return m_location; }
    bool isOut() const { return m_out; }
    // Slides the dock widget out along an edge of room (manager coordinates).
    void slideOut(CDockWidget* dockWidget, SideBarLocation location, int size, const QRect& room);
    void slideIn();
    // Gone at once, without sliding: its dock widget left the side bar.
    void collapse();
    // Follows the room when the manager resizes.
    void place(const QRect& room);
    // The size the layout gives the panel: it keeps its own only while the
    // user drags its handle.
    void setPanelSize(int size);
    // Docking back and closing are the user's only while the layout is not locked.
    void updateButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The edge it slides out from, where its side bar shows.
    SideBarLocation edge() const;
    void translateTexts();
    QRect outGeometry(const QRect& room) const;
    QRect inGeometry(const QRect& room) const;
    void animateTo(const QRect& geometry, bool hideAtEnd);
    void onFocusChanged(QWidget* old, QWidget* now);
    bool isOwnTab(const QWidget* widget) const;
    void resizeBy(const QPoint& globalPos);

    CDockManager* m_manager;
    QPointer<CDockWidget> m_dockWidget;
    SideBarLocation m_location = SideBarLocation::Left;
    int m_size = 0;
    QRect m_room;
    bool m_out = false;
    QLabel* m_title;
    QToolButton* m_pinButton;
    QToolButton* m_closeButton;
    QVBoxLayout* m_content;
    QWidget* m_handle;
    QPropertyAnimation* m_animation;
    QPoint m_resizeStart;
    int m_sizeAtResizeStart = 0;
};

} // namespace internal
} // namespace mvx
