#pragma once

#include "Export.h"

#include <QtCore/QList>
#include <QtWidgets/QSplitter>

namespace mvx {

// A splitter of a dock container's tree. Sizes given to it before it is
// shown stay pending until it is: a splitter that was never laid out reports
// no meaningful sizes of its own, so saving a restored but unshown layout
// reads the pending ones, and the first showing applies them exactly.
class MVX_EXPORT CDockSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit CDockSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~CDockSplitter() override;

    // Sizes to apply once the splitter is visible and laid out.
    void setPendingSizes(const QList<int>& sizes);
    bool hasPendingSizes() const;
    // Keeps the size of a child that is about to be hidden, for when it shows again.
    void rememberSizeOf(const QWidget* child);
    // The pending sizes while there are any, otherwise the current ones,
    // with hidden children at the size they will take back when shown.
    QList<int> layoutSizes() const;
    // Applies the pending sizes now if the splitter is visible.
    void applyPendingSizes();

protected:
    void childEvent(QChildEvent* event) override;

private:
    struct Private;
    Private* d;
};

} // namespace mvx
