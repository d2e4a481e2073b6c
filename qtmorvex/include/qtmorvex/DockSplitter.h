#pragma once

#include "Export.h"

#include <QtCore/QList>
#include <QtWidgets/QSplitter>

namespace mvx {

// A splitter of a dock container's tree. It can hold sizes back until it has
// its final geometry, so a restored layout gets the sizes it was saved with
// rather than a proportional guess.
class MVX_EXPORT CDockSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit CDockSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~CDockSplitter() override;

    // True when any child area shows at least one dock widget.
    bool hasVisibleContent() const;

    // Sizes to apply once the splitter is visible and laid out.
    void setPendingSizes(const QList<int>& sizes);
    bool hasPendingSizes() const;
    // The pending sizes while there are any, otherwise the current ones.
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
