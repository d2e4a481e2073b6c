#pragma once

#include <QtWidgets/QLabel>

namespace mvx::internal {

// A one-line label that shortens its text with an ellipsis instead of
// growing (see ElidedText.h).
class ElidingLabel : public QLabel {
public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mvx::internal
