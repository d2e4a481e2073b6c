#pragma once

#include <QtWidgets/QToolButton>

namespace mvx::internal {

// The library's flat tool button for title bars and tabs: an icon on a
// rounded patch that shows while hovered or pressed. Under a style sheet it
// is a plain QToolButton that the sheet draws.
class FlatToolButton : public QToolButton {
public:
    explicit FlatToolButton(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mvx::internal
