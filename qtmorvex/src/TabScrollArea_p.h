#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QBoxLayout;

namespace mvx::internal {

// The row of tabs of a title bar. Tabs shrink to a readable width; what
// still does not fit scrolls, by the wheel or step by step, and the current
// tab stays in view whatever the row's width. While the tabs do not fit,
// the scroll buttons stand at the row's end, inside it, so that they never
// widen the title bar. Plain widgets that move the strip of tabs: one row
// per area, so it stays light.
class TabScrollArea : public QWidget {
    Q_OBJECT
public:
    explicit TabScrollArea(QWidget* parent);
    ~TabScrollArea() override;

    // Holds the tabs, then a stretch.
    QBoxLayout* tabsLayout() const { return m_layout; }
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

Q_SIGNALS:
    // The tabs no longer fit and there are no scroll buttons yet: they are
    // made when first needed (see setScrollButtons()).
    void scrollButtonsNeeded();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool scrollByWheel(QWheelEvent* event);
    QList<QWidget*> shownTabs() const;
    bool isWhollyInView(const QWidget* tab) const;
    // Sizes the view and the strip in it (to the view, or to the tabs'
    // least width when that is more), places the strip at the offset and
    // the scroll buttons beside the view.
    void placeStrip();
    void updateScrollButtons();
    void scrollTo(int offset);
    void ensureVisible(const QWidget* tab);
    void keepCurrentInView();
    // The tab of the row a widget is or lies in, or null.
    QWidget* tabHolding(QWidget* widget) const;
    void onFocusChanged(QWidget* old, QWidget* now);

    QWidget* m_view;
    QWidget* m_strip;
    QWidget* m_back = nullptr;
    QWidget* m_forward = nullptr;
    QBoxLayout* m_layout;
    QPointer<QWidget> m_current;
    int m_offset = 0; // from the first tab, whatever the direction
};

} // namespace mvx::internal
