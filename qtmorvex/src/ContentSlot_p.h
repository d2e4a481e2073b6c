#pragma once

#include <QtCore/QPointer>

class QBoxLayout;
class QScrollArea;
class QWidget;

namespace mvx::internal {

// Where a dock widget keeps its content. Content that may scroll sits
// straight in the holder's layout, taking only the room that a scroll area
// around it would take, until the holder has less room than the content's
// least size: only then is the resizing scroll area made, and kept. Most
// panels never need one, and a scroll area is most of a panel's weight.
class ContentSlot {
public:
    enum class Wrap { Never, OnDemand, Now };

    ContentSlot(QWidget* holder, QBoxLayout* layout);
    ContentSlot(const ContentSlot&) = delete;
    ContentSlot& operator=(const ContentSlot&) = delete;

    // The content becomes the holder's child; a slot holds one at a time.
    void set(QWidget* content, Wrap wrap);
    // The content, unparented; null when there is none.
    QWidget* take();
    QWidget* content() const { return m_content; }
    // The scroll area around the content, or null while there is none.
    QScrollArea* scrollArea() const { return m_scrollArea; }
    // Called when the holder's size or the content's least size changed.
    void wrapIfSqueezed();

private:
    void wrap();

    QWidget* m_holder;
    QBoxLayout* m_layout;
    QPointer<QWidget> m_content;
    QScrollArea* m_scrollArea = nullptr;
    bool m_onDemand = false;
};

} // namespace mvx::internal
