#pragma once

#include "Export.h"

#include <QtCore/QLocale>

namespace mvx {

/// Loads the library's own texts (menus, tooltips, undo steps, why a layout
/// was refused) for the locale and installs them in the application; an
/// application calls it once after creating its QApplication, usually with
/// the system locale. Calling it again replaces the earlier translation.
/// Widgets that exist take the new texts when they show them next or at
/// once where they follow QEvent::LanguageChange.
/// Returns whether a translation was installed; English, the language of
/// the texts themselves, needs none and returns false, as does a locale the
/// library has no translation for. Without an application it does nothing.
MVX_EXPORT bool installTranslator(const QLocale& locale = QLocale());

} // namespace mvx
