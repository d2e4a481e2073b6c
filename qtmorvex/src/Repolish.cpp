#include "Repolish.h"

#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace mvx::internal {

void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace mvx::internal
