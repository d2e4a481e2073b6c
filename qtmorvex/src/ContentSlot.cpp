#include "ContentSlot_p.h"

#include "LayoutsAbove.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLayoutItem>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <vector>

namespace mvx::internal {

namespace {

QScrollArea* makeScrollArea(QWidget* parent) {
    auto* scrollArea = new QScrollArea(parent);
    scrollArea->setObjectName(QStringLiteral("dockWidgetScrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    return scrollArea;
}

// The least size of a scroll area in the holder's style, measured once per
// style (and application style sheet) on a scroll area made for it.
QSize scrollAreaMinimumSize(QWidget* holder) {
    struct Measured {
        QPointer<QStyle> style;
        QString styleSheet;
        QSize size;
    };
    static std::vector<Measured> measured;
    measured.erase(
        std::remove_if(measured.begin(), measured.end(), [](const Measured& m) { return !m.style; }),
        measured.end());
    QStyle* style = holder->style();
    const QString styleSheet = qApp->styleSheet();
    for (const Measured& m : measured) {
        if (m.style == style && m.styleSheet == styleSheet)
            return m.size;
    }
    // A child of the holder, so that a style sheet's rules for it apply.
    QScrollArea* probe = makeScrollArea(holder);
    probe->ensurePolished();
    const QSize size = probe->minimumSizeHint();
    delete probe;
    measured.push_back({style, styleSheet, size});
    return size;
}

// As a layout computes it: an explicit minimum size wins, then the hints
// as the size policy lets the widget shrink.
QSize leastSize(const QWidget* widget) {
    const QSizePolicy policy = widget->sizePolicy();
    const QSize hint = widget->sizeHint();
    const QSize minimumHint = widget->minimumSizeHint();
    const auto least = [](QSizePolicy::Policy policy, int hint, int minimumHint) {
        if (policy == QSizePolicy::Ignored)
            return 0;
        return policy & QSizePolicy::ShrinkFlag ? minimumHint : qMax(hint, minimumHint);
    };
    QSize size(least(policy.horizontalPolicy(), hint.width(), minimumHint.width()),
               least(policy.verticalPolicy(), hint.height(), minimumHint.height()));
    const QSize explicitMinimum = widget->minimumSize();
    if (explicitMinimum.width() > 0)
        size.setWidth(explicitMinimum.width());
    if (explicitMinimum.height() > 0)
        size.setHeight(explicitMinimum.height());
    return size;
}

// Content that may scroll but does not yet: it takes the room that the
// scroll area around it would take, so that making one changes no size.
class UnwrappedContentItem : public QWidgetItem {
public:
    UnwrappedContentItem(QWidget* content, QWidget* holder) : QWidgetItem(content), m_holder(holder) {}

    QSize minimumSize() const override { return scrollAreaMinimumSize(m_holder); }
    QSize maximumSize() const override { return {QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX}; }
    // What a resizing scroll area asks for: the content's wish, within bounds.
    QSize sizeHint() const override {
        const int line = m_holder->fontMetrics().height();
        return widget()->sizeHint().boundedTo(QSize(36 * line, 24 * line)).expandedTo(minimumSize());
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    bool hasHeightForWidth() const override { return false; }
    bool isEmpty() const override { return false; }

private:
    QWidget* m_holder;
};

} // namespace

ContentSlot::ContentSlot(QWidget* holder) : m_holder(holder) {
}

template <typename Use, typename Result>
Result ContentSlot::withShownItem(Use use, Result fallback) const {
    if (m_scrollArea) {
        QWidgetItem item(m_scrollArea);
        return use(item);
    }
    if (!m_content)
        return fallback;
    if (m_onDemand) {
        UnwrappedContentItem item(m_content, m_holder);
        return use(item);
    }
    QWidgetItem item(m_content);
    return use(item);
}

QSize ContentSlot::sizeHint() const {
    m_holder->ensurePolished();
    const QSize hint = withShownItem(
        [](const QLayoutItem& item) {
            const QSize least = item.minimumSize();
            return item.sizeHint().expandedTo(least).boundedTo(item.maximumSize().expandedTo(least));
        },
        QSize(0, 0));
    return hint.grownBy(m_holder->contentsMargins());
}

QSize ContentSlot::minimumSize() const {
    m_holder->ensurePolished();
    return withShownItem([](const QLayoutItem& item) { return item.minimumSize(); }, QSize(0, 0))
        .grownBy(m_holder->contentsMargins());
}

void ContentSlot::place() const {
    withShownItem(
        [this](QLayoutItem& item) {
            // Along the column, as a box layout gives it: from the top, at most its largest.
            QRect room = m_holder->contentsRect();
            room.setHeight(qMin(room.height(), item.maximumSize().height()));
            item.setGeometry(room);
            return true;
        },
        false);
}

void ContentSlot::set(QWidget* content, Wrap wrap) {
    m_content = content;
    m_onDemand = wrap == Wrap::OnDemand;
    if (wrap == Wrap::Now) {
        this->wrap();
    } else {
        content->setParent(m_holder);
        // As the scroll area would have it paint its background.
        if (m_onDemand)
            content->setAutoFillBackground(true);
    }
    content->show();
    settle();
    wrapIfSqueezed();
}

QWidget* ContentSlot::take() {
    QWidget* content = m_content;
    m_content = nullptr;
    if (m_scrollArea) {
        if (content)
            m_scrollArea->takeWidget();
        delete m_scrollArea;
        m_scrollArea = nullptr;
    }
    if (content)
        content->setParent(nullptr);
    m_holder->updateGeometry();
    return content;
}

void ContentSlot::wrapIfSqueezed() {
    if (!m_onDemand || m_scrollArea || !m_content)
        return;
    const QSize room = m_holder->contentsRect().size();
    const QSize least = leastSize(m_content);
    if (room.width() < least.width() || room.height() < least.height())
        wrap();
}

// As a layout does when an item comes or goes: the holder tells its own
// layout, and what shows takes its place at once.
void ContentSlot::settle() const {
    place();
    m_holder->updateGeometry();
    settleLayoutsAbove(m_holder);
}

void ContentSlot::wrap() {
    // Moving into the scroll area takes the focus from the content; it
    // comes back, as the user has not moved it.
    QWidget* focused = QApplication::focusWidget();
    const bool hadFocus = focused && (focused == m_content || m_content->isAncestorOf(focused));
    const bool shown = !m_content->isHidden();
    m_scrollArea = makeScrollArea(m_holder);
    m_scrollArea->setWidget(m_content);
    if (shown)
        m_content->show();
    if (m_holder->isVisible())
        m_scrollArea->show();
    settle();
    if (hadFocus)
        focused->setFocus(Qt::OtherFocusReason);
}

} // namespace mvx::internal
