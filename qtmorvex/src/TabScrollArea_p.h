#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace mvx::internal {

class ShiftedTabsLayout;

// The row of tabs of a title bar. Tabs shrink to a readable width; what
// still does not fit scrolls, by the wheel or step by step, and the current
// tab stays in view whatever the row's width. While the tabs do not fit,
// the scroll buttons stand at the row's end, inside it, so that they never
// widen the title bar. One row per area, so it stays light: the strip that
// holds the tabs clips them, and its layout shifts them by the offset.
class TabScrollArea : public QWidget {
    Q_OBJECT
public:
    explicit TabScrollArea(QWidget* parent);
    ~TabScrollArea() override;

    // The tabs, in their order, before a stretch.
    void insertTab(int index, QWidget* tab);
    void removeTab(QWidget* tab);
    // Towards the first tab and towards the last; the row owns them.
    void setScrollButtons(QWidget* back, QWidget* forward);
    // Kept wholly in view, now and whenever the row changes.
    void setCurrentTab(QWidget* tab);
    // Brings the next tab out of view into view: towards the last tab for
    // a positive step, towards the first for a negative one.
    void step(int direction);
    bool canStep(int direction) const;
    bool overflows() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A tab reached by the keyboard comes into view; once the keyboard
    // leaves the row, the current tab is back in view. Told by its area
    // when the focus enters or leaves it.
    void followFocus(QWidget* old, QWidget* now);

Q_SIGNALS:
    // The tabs of the row on screen still do not fit once the events of
    // the moment are handled, and there are no scroll buttons yet: they are
    // made when first needed (see setScrollButtons()).
    void scrollButtonsNeeded();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool scrollByWheel(QWheelEvent* event);
    QList<QWidget*> shownTabs() const;
    bool isWhollyInView(const QWidget* tab) const;
    // Sizes the strip to the room the scroll buttons leave, lays the tabs
    // out at the offset and places the buttons beside the strip.
    void placeStrip();
    void askForScrollButtons();
    void updateScrollButtons();
    void scrollTo(int offset);
    void ensureVisible(const QWidget* tab);
    void keepCurrentInView();
    // The tab of the row a widget is or lies in, or null.
    QWidget* tabHolding(QWidget* widget) const;

    QWidget* m_strip;
    QWidget* m_back = nullptr;
    QWidget* m_forward = nullptr;
    ShiftedTabsLayout* m_layout;
    QPointer<QWidget> m_current;
    bool m_buttonsAsked = false;
};

} // namespace mvx::internal
