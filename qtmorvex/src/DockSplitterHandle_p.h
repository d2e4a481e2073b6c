#pragma once

#include <QtWidgets/QSplitterHandle>

namespace mvx::internal {

// A splitter handle that shows when the mouse is over it and tells when
// the user lets go of it, so that a drag becomes one layout change.
class DockSplitterHandle : public QSplitterHandle {
    Q_OBJECT
public:
    DockSplitterHandle(Qt::Orientation orientation, QSplitter* parent);

Q_SIGNALS:
    void released();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mvx::internal
