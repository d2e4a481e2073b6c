/*
 * Judges by the Qt platform name once and keeps the answer, so the first call needs the
 * QGuiApplication.
 */
#include "WindowPlacement.h"

#include <QtGui/QGuiApplication>

namespace mvx::internal {

bool canPlaceWindows() {
    static const bool placing = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return placing;
}

} // namespace mvx::internal
