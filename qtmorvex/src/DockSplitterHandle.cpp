/*
 * Paints the gap between two children of a splitter, highlighted under the mouse, and signals when
 * the left button is let go over it. Moving the children stays with QSplitterHandle.
 */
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

QSize DockSplitterHandle::sizeHint() const {
    const int width = splitter()->handleWidth();
    const QStyle* style = splitter()->style();
    // The width of -1, set at the start and on a style change, matches no real handle width, so
    // the next call measures again.
    if (m_sizeHintWidth != width || m_sizeHintStyle != style) {
        m_sizeHint = QSplitterHandle::sizeHint();
        m_sizeHintWidth = width;
        m_sizeHintStyle = style;
    }
    return m_sizeHint;
}

void DockSplitterHandle::changeEvent(QEvent* event) {
    // A style sheet set or changed keeps the style object.
    if (event->type() == QEvent::StyleChange)
        m_sizeHintWidth = -1;
    QSplitterHandle::changeEvent(event);
}

void DockSplitterHandle::mouseReleaseEvent(QMouseEvent* event) {
    QSplitterHandle::mouseReleaseEvent(event);
    // Sent after the base class has handled the release, which is when a splitter without opaque
    // resizing moves its children, so listeners read the final sizes.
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
