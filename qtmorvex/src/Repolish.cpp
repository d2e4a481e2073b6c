#include "Repolish.h"

#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace mvx::internal {

void repolish(QWidget* widget) {
    // One not yet polished reads its properties when it first is: polishing
    // now, before it is ever shown, is wasted work.
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace mvx::internal
