#pragma once

#include <QtWidgets/QSplitterHandle>

namespace mvx::internal {

// A splitter handle that shows when the mouse is over it and tells when
// the user lets go of it, so that a drag becomes one layout change.
class DockSplitterHandle : public QSplitterHandle {
    Q_OBJECT
public:
    DockSplitterHandle(Qt::Orientation orientation, QSplitter* parent);

    // The splitter asks for it for each child at every relayout, and the
    // style's answer costs more than the relayout: kept until the style or
    // the handle width changes.
    QSize sizeHint() const override;

Q_SIGNALS:
    void released();

protected:
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    mutable QSize m_sizeHint;
    mutable int m_sizeHintWidth = -1;
    mutable const QStyle* m_sizeHintStyle = nullptr;
};

} // namespace mvx::internal
