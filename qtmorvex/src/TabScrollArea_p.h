#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>

class QBoxLayout;

namespace mvx::internal {

// The row of tabs of a title bar. Tabs shrink to a readable width; what
// still does not fit scrolls, by the wheel or step by step, and the current
// tab stays in view whatever the row's width.
class TabScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit TabScrollArea(QWidget* parent);

    // Holds the tabs, then a stretch.
    QBoxLayout* tabsLayout() const { return m_layout; }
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
    // The tabs began or ceased to fit, or the view moved.
    void scrolled();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool scrollByWheel(QWheelEvent* event);
    QList<QWidget*> shownTabs() const;
    bool isWhollyInView(const QWidget* tab) const;
    void keepCurrentInView();
    // The tab of the row a widget is or lies in, or null.
    QWidget* tabHolding(QWidget* widget) const;
    void onFocusChanged(QWidget* old, QWidget* now);

    QWidget* m_strip;
    QBoxLayout* m_layout;
    QPointer<QWidget> m_current;
};

} // namespace mvx::internal
