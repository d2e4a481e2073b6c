#pragma once

#include <QtGui/QIcon>

class QWidget;

namespace mvx::internal {

// The platform style's own icons for the title-bar and tab buttons, so the
// library looks native wherever it runs.
QIcon closeIcon(const QWidget* widget);
QIcon undockIcon(const QWidget* widget);
QIcon tabsMenuIcon(const QWidget* widget);
QIcon pinIcon(const QWidget* widget);
QIcon maximizeIcon(const QWidget* widget);
// Back from maximised: the style's "normal" title-bar button, as undocking shows.
QIcon restoreIcon(const QWidget* widget);
// Chevrons towards the first and the last tab: mirrored right to left.
QIcon scrollBackIcon(const QWidget* widget);
QIcon scrollForwardIcon(const QWidget* widget);

} // namespace mvx::internal
