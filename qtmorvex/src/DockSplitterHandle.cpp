#include "DockSplitterHandle_p.h"

#include "Repolish.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace mvx::internal {

DockSplitterHandle::DockSplitterHandle(Qt::Orientation orientation, QSplitter* parent)
    : QSplitterHandle(orientation, parent) {
    setObjectName(QStringLiteral("dockSplitterHandle"));
    setAttribute(Qt::WA_Hover);
}

void DockSplitterHandle::mouseReleaseEvent(QMouseEvent* event) {
    QSplitterHandle::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT released();
}

void DockSplitterHandle::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The library's look is a plain gap, without the style's grip.
    if (isStyledBySheet(this))
        QSplitterHandle::paintEvent(event);
    else
        painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!underMouse())
        return;
    QColor hover = palette().color(QPalette::Highlight);
    hover.setAlpha(110);
    painter.fillRect(rect(), hover);
}

} // namespace mvx::internal
