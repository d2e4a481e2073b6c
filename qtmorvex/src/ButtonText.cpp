/*
 * Gives a button one string as both tooltip and accessible name, replacing both.
 */
#include "ButtonText.h"

#include <QtWidgets/QAbstractButton>

namespace mvx::internal {

void setButtonText(QAbstractButton* button, const QString& text) {
    button->setToolTip(text);
    button->setAccessibleName(text);
}

} // namespace mvx::internal
