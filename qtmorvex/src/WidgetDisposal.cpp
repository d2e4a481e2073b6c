#include "WidgetDisposal.h"

#include "WidgetTree.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace mvx::internal {

namespace {

QList<QPointer<QWidget>>& busyWidgets() {
    static QList<QPointer<QWidget>> widgets;
    return widgets;
}

} // namespace

EventScope::EventScope(QWidget* widget) {
    // The window too: Qt is still delivering the event through it, even when
    // the widget moves to another window meanwhile.
    busyWidgets().append(widget);
    busyWidgets().append(widget->window());
}

EventScope::~EventScope() {
    // Scopes nest strictly, so the last entries are ours.
    busyWidgets().removeLast();
    busyWidgets().removeLast();
}

bool EventScope::isBusy(const QWidget* widget) {
    for (const QPointer<QWidget>& busy : busyWidgets()) {
        if (busy && isSameOrInside(busy, widget))
            return true;
    }
    return false;
}

void disposeWidget(QWidget* widget) {
    if (!widget)
        return;
    widget->hide();
    if (!EventScope::isBusy(widget)) {
        delete widget;
        return;
    }
    if (!widget->isWindow())
        widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace mvx::internal
