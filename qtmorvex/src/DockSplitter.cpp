#include "DockSplitter.h"

#include <QtCore/QChildEvent>

namespace mvx {

struct CDockSplitter::Private {
    QList<int> pendingSizes;
};

CDockSplitter::CDockSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent), d(new Private) {
    setObjectName(QStringLiteral("dockSplitter"));
    setChildrenCollapsible(false);
    setHandleWidth(4);
}

CDockSplitter::~CDockSplitter() {
    delete d;
}

void CDockSplitter::setPendingSizes(const QList<int>& sizes) {
    d->pendingSizes = sizes;
    setSizes(sizes);
}

bool CDockSplitter::hasPendingSizes() const {
    return !d->pendingSizes.isEmpty();
}

QList<int> CDockSplitter::layoutSizes() const {
    return hasPendingSizes() ? d->pendingSizes : sizes();
}

void CDockSplitter::applyPendingSizes() {
    if (!hasPendingSizes() || !isVisible())
        return;
    setSizes(d->pendingSizes);
    d->pendingSizes.clear();
}

void CDockSplitter::childEvent(QChildEvent* event) {
    // Sizes held back for other children would be applied to the wrong ones.
    if (event->child()->isWidgetType() && (event->added() || event->removed()))
        d->pendingSizes.clear();
    QSplitter::childEvent(event);
}

} // namespace mvx
