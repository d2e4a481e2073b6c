#include "Repolish.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace mvx::internal {

namespace {

bool styleSheetsMention(const QWidget* widget, const QLatin1String& property) {
    if (qApp->styleSheet().contains(property))
        return true;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->styleSheet().contains(property))
            return true;
    }
    return false;
}

} // namespace

bool isStyledBySheet(const QWidget* widget) {
    return widget->style()->inherits("QStyleSheetStyle");
}

void repolish(QWidget* widget, const char* property) {
    // One not yet polished reads its properties when it first is: polishing
    // now, before it is ever shown, is wasted work.
    if (!widget->testAttribute(Qt::WA_WState_Polished) || !isStyledBySheet(widget) ||
        !styleSheetsMention(widget, QLatin1String(property)))
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace mvx::internal
