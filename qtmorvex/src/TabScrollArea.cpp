#include "TabScrollArea_p.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QStyle>

namespace mvx::internal {

namespace {

// Pixels per notch of a mouse wheel.
constexpr int WheelStep = 40;

} // namespace

namespace {

// Places its tab wherever the layout says: QWidgetItem would keep the tab
// out of the room left of its parent, where the tabs scrolled past lie.
// Centred in that room when it may not fill it, as QWidgetItem does.
class ShiftedTabItem : public QWidgetItemV2 {
public:
    using QWidgetItemV2::QWidgetItemV2;
    void setGeometry(const QRect& rect) override {
        if (!isEmpty())
            widget()->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                      rect.size().boundedTo(maximumSize()), rect));
    }
};

} // namespace

// Lays the tabs out along a strip as wide as they need at least, shifted by
// the offset inside the widget it belongs to, which clips what lies outside.
class ShiftedTabsLayout : public QHBoxLayout {
public:
    explicit ShiftedTabsLayout(QWidget* strip) : QHBoxLayout(strip) {}

    // From the first tab, whatever the direction.
    int offset() const { return m_offset; }
    void setOffset(int offset) { m_offset = offset; }

    // Where the tabs were laid out last, in the widget's coordinates: kept,
    // since invalidating a layout forgets its geometry.
    QRect tabsRect() const { return m_tabsRect; }

    void setGeometry(const QRect& view) override {
        const int width = qMax(view.width(), minimumSize().width());
        m_offset = qBound(0, m_offset, width - view.width());
        // Right to left the first tab stands at the right.
        const bool rightToLeft = parentWidget()->layoutDirection() == Qt::RightToLeft;
        const int shift = rightToLeft ? m_offset - (width - view.width()) : -m_offset;
        m_tabsRect = QRect(view.x() + shift, view.y(), width, view.height());
        QHBoxLayout::setGeometry(m_tabsRect);
    }

private:
    int m_offset = 0;
    QRect m_tabsRect;
};

TabScrollArea::TabScrollArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dockAreaTabBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Clips the tabs, so that none shows under the scroll buttons.
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("dockAreaTabStrip"));
    m_layout = new ShiftedTabsLayout(m_strip);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    m_strip->installEventFilter(this);
}

TabScrollArea::~TabScrollArea() {
    // The tabs go with the row: their events must not reach a row half
    // destroyed.
    for (QObject* child : m_strip->children())
        child->removeEventFilter(this);
    m_strip->removeEventFilter(this);
}

void TabScrollArea::insertTab(int index, QWidget* tab) {
    // Hidden until its title bar shows it.
    tab->setParent(m_strip);
    m_layout->insertItem(index, new ShiftedTabItem(tab));
    updateGeometry();
}

void TabScrollArea::removeTab(QWidget* tab) {
    m_layout->removeWidget(tab);
    updateGeometry();
}

void TabScrollArea::setScrollButtons(QWidget* back, QWidget* forward) {
    m_back = back;
    m_forward = forward;
    for (QWidget* button : {back, forward}) {
        button->setParent(this);
        button->hide();
    }
    // They narrow the strip.
    placeStrip();
    keepCurrentInView();
}

void TabScrollArea::setCurrentTab(QWidget* tab) {
    // The row keeps it in view from then on, as it changes.
    if (m_current == tab)
        return;
    m_current = tab;
    keepCurrentInView();
}

QList<QWidget*> TabScrollArea::shownTabs() const {
    QList<QWidget*> tabs;
    for (int i = 0; i < m_layout->count(); ++i) {
        QWidget* tab = m_layout->itemAt(i)->widget();
        if (tab && !tab->isHidden())
            tabs.append(tab);
    }
    return tabs;
}

bool TabScrollArea::isWhollyInView(const QWidget* tab) const {
    return m_strip->rect().contains(tab->geometry());
}

void TabScrollArea::step(int direction) {
    const QList<QWidget*> tabs = shownTabs();
    // From the last tab in view onwards, or from the first backwards.
    int edge = -1;
    for (int i = 0; i < tabs.size(); ++i) {
        if (isWhollyInView(tabs[i]) && (edge < 0 || direction > 0))
            edge = i;
    }
    const int next = edge < 0 ? 0 : edge + (direction > 0 ? 1 : -1);
    if (next >= 0 && next < tabs.size())
        ensureVisible(tabs[next]);
}

bool TabScrollArea::canStep(int direction) const {
    const QList<QWidget*> tabs = shownTabs();
    if (tabs.isEmpty())
        return false;
    return !isWhollyInView(direction > 0 ? tabs.last() : tabs.first());
}

bool TabScrollArea::overflows() const {
    return m_strip->minimumSizeHint().width() > width();
}

QSize TabScrollArea::sizeHint() const {
    return m_strip->sizeHint();
}

QSize TabScrollArea::minimumSizeHint() const {
    // Any width: what does not fit scrolls.
    return {0, m_strip->minimumSizeHint().height()};
}

void TabScrollArea::askForScrollButtons() {
    // Only a row on screen has its real width to tell, and only once its
    // window settles: a row overflows for a moment as its area comes and
    // grows, and most never need the buttons.
    if (m_back || m_buttonsAsked || !isVisible() || !overflows())
        return;
    m_buttonsAsked = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_buttonsAsked = false;
            if (!m_back && isVisible() && overflows())
                Q_EMIT scrollButtonsNeeded();
        },
        Qt::QueuedConnection);
}

void TabScrollArea::placeStrip() {
    askForScrollButtons();
    const bool overflow = overflows() && m_back && m_forward;
    const int buttons = overflow ? m_back->sizeHint().width() + m_forward->sizeHint().width() : 0;
    const int viewWidth = qMax(0, width() - buttons);
    // Right to left the strip, and the first tab in it, stand at the right.
    m_strip->setGeometry(QStyle::visualRect(layoutDirection(), rect(), QRect(0, 0, viewWidth, height())));
    // At once, even while the strip waits to be shown; a no-op when its
    // resize laid the tabs out already.
    m_layout->setGeometry(m_strip->rect());
    if (overflow) {
        const QRect back(viewWidth, 0, m_back->sizeHint().width(), height());
        const QRect forward(back.right() + 1, 0, m_forward->sizeHint().width(), height());
        m_back->setGeometry(QStyle::visualRect(layoutDirection(), rect(), back));
        m_forward->setGeometry(QStyle::visualRect(layoutDirection(), rect(), forward));
    }
    if (m_back && m_forward) {
        m_back->setVisible(overflow);
        m_forward->setVisible(overflow);
        updateScrollButtons();
    }
}

void TabScrollArea::updateScrollButtons() {
    m_back->setEnabled(canStep(-1));
    m_forward->setEnabled(canStep(1));
}

void TabScrollArea::scrollTo(int offset) {
    if (offset == m_layout->offset())
        return;
    m_layout->setOffset(offset);
    placeStrip();
}

void TabScrollArea::ensureVisible(const QWidget* tab) {
    // Where the tabs must stand for this one to show, then the offset of it.
    const QRect tabs = m_layout->tabsRect();
    const QRect at = tab->geometry().translated(-tabs.x(), 0);
    const int viewWidth = m_strip->width();
    int x = tabs.x();
    if (at.left() + x < 0)
        x = -at.left();
    else if (at.right() + 1 + x > viewWidth)
        x = viewWidth - at.right() - 1;
    const int surplus = tabs.width() - viewWidth;
    scrollTo(layoutDirection() == Qt::RightToLeft ? x + surplus : -x);
}

bool TabScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_strip && event->type() == QEvent::LayoutRequest) {
        // Tabs came, went or changed their size: the title bar lays out
        // anew, and so does the row, which keeps the current tab in view.
        m_layout->activate();
        updateGeometry();
        placeStrip();
        keepCurrentInView();
    } else if (watched == m_strip && event->type() == QEvent::ChildAdded) {
        // The wheel over a tab scrolls, whether or not the tab passes it on.
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    } else if (watched != m_strip && event->type() == QEvent::Wheel && watched->parent() == m_strip) {
        return scrollByWheel(static_cast<QWheelEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

void TabScrollArea::wheelEvent(QWheelEvent* event) {
    scrollByWheel(event);
}

bool TabScrollArea::scrollByWheel(QWheelEvent* event) {
    // Either wheel direction runs along the row.
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    const int delta = !pixels.isNull()
                          ? (qAbs(pixels.x()) > qAbs(pixels.y()) ? pixels.x() : pixels.y())
                          : (qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y()) * WheelStep / 120;
    if (delta == 0 || !overflows()) {
        event->ignore();
        return false;
    }
    scrollTo(m_layout->offset() - delta);
    event->accept();
    return true;
}

void TabScrollArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeStrip();
    keepCurrentInView();
}

void TabScrollArea::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeStrip();
    keepCurrentInView();
}

void TabScrollArea::keepCurrentInView() {
    if (m_current && !m_current->isHidden() && m_current->parentWidget() == m_strip)
        ensureVisible(m_current);
}

QWidget* TabScrollArea::tabHolding(QWidget* widget) const {
    for (; widget && widget != this; widget = widget->parentWidget()) {
        if (widget->parentWidget() == m_strip)
            return widget;
    }
    return nullptr;
}

void TabScrollArea::followFocus(QWidget* old, QWidget* now) {
    if (QWidget* tab = tabHolding(now))
        ensureVisible(tab);
    else if (tabHolding(old))
        keepCurrentInView();
}

} // namespace mvx::internal
