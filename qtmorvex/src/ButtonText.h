#pragma once

#include <QtCore/QString>

class QAbstractButton;

namespace mvx::internal {

// An icon-only button's text: its tooltip for the pointer and its name for
// accessibility tools, always the same words.
void setButtonText(QAbstractButton* button, const QString& text);

} // namespace mvx::internal
