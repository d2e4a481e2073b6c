#include "DockSplitterHandle_p.h"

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
    QSplitterHandle::paintEvent(event);
    if (!underMouse())
        return;
    QPainter painter(this);
    QColor hover = palette().color(QPalette::Highlight);
    hover.setAlpha(110);
    painter.fillRect(rect(), hover);
}

} // namespace mvx::internal
