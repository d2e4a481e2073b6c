#include "DockSplitter.h"

#include "DockSplitterHandle_p.h"
#include "model/LayoutBounds_p.h"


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

void CDockSplitter::setLayoutSizes(const QList<int>& sizes) {
    d->pendingSizes = sizes;
    applyPendingSizes();
}

void CDockSplitter::applyPendingSizes() {
    if (d->pendingSizes.isEmpty() || !isVisible())
        return;
    setSizes(std::exchange(d->pendingSizes, {}));
}

bool CDockSplitter::readLayoutSizes(const QList<int>& layoutSizes, QList<int>* sizes) const {
    if (!d->pendingSizes.isEmpty() || !isVisible() || layoutSizes.size() != count())
        return false;
    QList<int> result = this->sizes();
    qint64 shownLayout = 0;
    qint64 shownHere = 0;
    for (int i = 0; i < count(); ++i) {
        if (widget(i)->isHidden())
            continue;
        if (result[i] <= 0)
            return false; // shown but not laid out yet
        shownLayout += layoutSizes[i];
        shownHere += result[i];
    }
    // Hidden children keep their share of the room, in the units the
    // shown ones have now.
    for (int i = 0; i < count(); ++i) {
        if (widget(i)->isHidden())
            result[i] = int(qBound(qint64(1), qint64(layoutSizes[i]) * shownHere / qMax(qint64(1), shownLayout),
                                   qint64(model::bounds::MaxSplitterSize)));
    }
    *sizes = result;
    return true;
}

QSplitterHandle* CDockSplitter::createHandle() {
    auto* handle = new internal::DockSplitterHandle(orientation(), this);
    connect(handle, &internal::DockSplitterHandle::released, this, &CDockSplitter::handleReleased);
    return handle;
}

} // namespace mvx
