#pragma once

#include <QtWidgets/QLabel>

namespace mvx::internal {

// A one-line label that shortens its text with an ellipsis instead of
// growing, down to its first few characters, so that many tabs still fit
// into a narrow title bar and each stays readable.
class ElidingLabel : public QLabel {
public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    // The whole text or nothing: for the current tab, which always shows.
    void setKeepsWholeText(bool keeps);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_keepsWholeText = false;
};

} // namespace mvx::internal
