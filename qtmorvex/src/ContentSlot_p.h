#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSize>

class QScrollArea;
class QWidget;

namespace mvx::internal {

// Where a dock widget keeps its content. Content that may scroll sits
// straight in the holder's layout, taking only the room that a scroll area
// around it would take, until the holder has less room than the content's
// least size: only then is the resizing scroll area made, and kept. Most
// panels never need one, and a scroll area is most of a panel's weight.
// The slot lays out the holder as a layout of that one item would, without
// a layout of its own (one per panel): the holder asks it for its size
// hints and has it place the content when its size or the content's hints
// change.
class ContentSlot {
public:
    enum class Wrap { Never, OnDemand, Now };

    explicit ContentSlot(QWidget* holder);
    ContentSlot(const ContentSlot&) = delete;
    ContentSlot& operator=(const ContentSlot&) = delete;

    // The content becomes the holder's child, shown; a slot holds one at a time.
    void set(QWidget* content, Wrap wrap);
    // The content, unparented; null when there is none.
    QWidget* take();
    QWidget* content() const { return m_content; }
    // The scroll area around the content, or null while there is none.
    QScrollArea* scrollArea() const { return m_scrollArea; }
    // Called when the holder's size or the content's least size changed.
    void wrapIfSqueezed();

    // The holder's, from what it shows and its contents margins.
    QSize sizeHint() const;
    QSize minimumSize() const;
    // Fills the holder's contents with what it shows.
    void place() const;

private:
    void wrap();
    void settle() const;
    // Hands the layout item of what the holder shows (the scroll area or
    // the content) to use, or returns fallback when it shows nothing.
    template <typename Use, typename Result>
    Result withShownItem(Use use, Result fallback) const;

    QWidget* m_holder;
    QPointer<QWidget> m_content;
    QScrollArea* m_scrollArea = nullptr;
    bool m_onDemand = false;
};

} // namespace mvx::internal
