#include "TabScrollArea_p.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QScrollBar>

namespace mvx::internal {

namespace {

// Pixels per notch of a mouse wheel.
constexpr int WheelStep = 40;

} // namespace

TabScrollArea::TabScrollArea(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("dockAreaTabBar"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setWidgetResizable(true);
    // The title bar paints the background behind the tabs.
    viewport()->setAutoFillBackground(false);
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("dockAreaTabStrip"));
    m_strip->setAutoFillBackground(false);
    m_layout = new QHBoxLayout(m_strip);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    setWidget(m_strip);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &TabScrollArea::scrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TabScrollArea::scrolled);
    connect(qApp, &QApplication::focusChanged, this, &TabScrollArea::onFocusChanged);
}

void TabScrollArea::setCurrentTab(QWidget* tab) {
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
    const QRect inView(m_strip->mapFrom(viewport(), QPoint(0, 0)), viewport()->size());
    return inView.contains(tab->geometry());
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
        ensureWidgetVisible(tabs[next], 0, 0);
}

bool TabScrollArea::canStep(int direction) const {
    const QList<QWidget*> tabs = shownTabs();
    if (tabs.isEmpty())
        return false;
    return !isWhollyInView(direction > 0 ? tabs.last() : tabs.first());
}

bool TabScrollArea::overflows() const {
    return horizontalScrollBar()->maximum() > 0;
}

QSize TabScrollArea::sizeHint() const {
    return m_strip->sizeHint();
}

QSize TabScrollArea::minimumSizeHint() const {
    // Any width: what does not fit scrolls.
    return {0, m_strip->minimumSizeHint().height()};
}

bool TabScrollArea::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = QScrollArea::eventFilter(watched, event);
    // Tabs came, went or changed their size: the title bar lays out anew,
    // and so does the row, which keeps the current tab in view.
    if (watched == m_strip && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    if (watched == m_strip && event->type() == QEvent::Resize)
        keepCurrentInView();
    // The wheel over a tab scrolls, whether or not the tab passes it on.
    if (watched == m_strip && event->type() == QEvent::ChildAdded)
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    if (watched != m_strip && event->type() == QEvent::Wheel && watched->parent() == m_strip)
        return scrollByWheel(static_cast<QWheelEvent*>(event));
    return handled;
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
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta);
    event->accept();
    return true;
}

void TabScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    keepCurrentInView();
}

void TabScrollArea::keepCurrentInView() {
    if (m_current && !m_current->isHidden() && m_current->parentWidget() == m_strip)
        ensureWidgetVisible(m_current, 0, 0);
}

QWidget* TabScrollArea::tabHolding(QWidget* widget) const {
    for (; widget && widget != this; widget = widget->parentWidget()) {
        if (widget->parentWidget() == m_strip)
            return widget;
    }
    return nullptr;
}

void TabScrollArea::onFocusChanged(QWidget* old, QWidget* now) {
    // A tab reached by the keyboard comes into view; once the keyboard
    // leaves the row, the current tab is back in view.
    if (QWidget* tab = tabHolding(now))
        ensureWidgetVisible(tab, 0, 0);
    else if (tabHolding(old))
        keepCurrentInView();
}

} // namespace mvx::internal
