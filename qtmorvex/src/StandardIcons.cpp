#include "StandardIcons.h"

#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace mvx::internal {

namespace {

QIcon styleIcon(const QWidget* widget, QStyle::StandardPixmap pixmap)
{
    return widget->style()->standardIcon(pixmap, nullptr, widget);
}

} // namespace

QIcon closeIcon(const QWidget* widget)
{
    return styleIcon(widget, QStyle::SP_TitleBarCloseButton);
}

QIcon undockIcon(const QWidget* widget)
{
    return styleIcon(widget, QStyle::SP_TitleBarNormalButton);
}

QIcon tabsMenuIcon(const QWidget* widget)
{
    return styleIcon(widget, QStyle::SP_TitleBarUnshadeButton);
}

} // namespace mvx::internal
