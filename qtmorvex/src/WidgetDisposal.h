#pragma once

class QWidget;

namespace mvx::internal {

// Marks a widget as busy handling an input event for as long as the scope
// lives. A layout change that the event triggers may empty the very area or
// floating window the widget sits in; disposeWidget() then defers deleting it
// to the event loop instead of pulling it out from under Qt's event delivery.
class EventScope {
public:
    explicit EventScope(QWidget* widget);
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

    // True when the widget or one of its descendants is busy.
    static bool isBusy(const QWidget* widget);
};

// Hides a widget that the layout no longer needs and deletes it: at once, or
// from the event loop when it is busy (see EventScope). A busy child widget is
// unparented first so that nothing finds it in the widget tree meanwhile.
void disposeWidget(QWidget* widget);

} // namespace mvx::internal
