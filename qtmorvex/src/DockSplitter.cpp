#include "DockSplitter_p.h"

#include "DockSplitterHandle_p.h"
#include "model/LayoutBounds_p.h"

namespace mvx {

namespace {

// What QSplitter takes as sizes are shares of the room, except that it
// holds each up to its child's minimum size: small shares, as the layout
// may give, would change the proportions. Scaled to a large total they
// keep them; hidden children are scaled alike, for when they show.
QList<int> asShares(const QSplitter& splitter, const QList<int>& sizes) {
    constexpr qint64 Total = 1 << 16;
    qint64 shown = 0;
    qint64 all = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        all += sizes[i];
        if (i < splitter.count() && !splitter.widget(i)->isHidden())
            shown += sizes[i];
    }
    const qint64 base = shown > 0 ? shown : all;
    if (base <= 0)
        return sizes;
    QList<int> shares;
    for (int size : sizes)
        shares.append(
            int(qBound(qint64(1), qint64(size) * Total / base, qint64(model::bounds::MaxSplitterSize))));
    return shares;
}

} // namespace

DockSplitterPrivate* CDockSplitter::*DockSplitterPrivate::s_d = nullptr;

CDockSplitter::CDockSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent), d(new DockSplitterPrivate(this)) {
    DockSplitterPrivate::locate(&CDockSplitter::d);
    setObjectName(QStringLiteral("dockSplitter"));
    setChildrenCollapsible(false);
    setHandleWidth(4);
}

CDockSplitter::~CDockSplitter() {
    delete d;
}

void DockSplitterPrivate::holdLayoutSizes(const QList<int>& sizes) {
    pendingSizes = sizes;
}

void DockSplitterPrivate::updateHandles() {
    bool beforeFirstShown = true;
    for (int i = 0; i < q->count(); ++i) {
        const bool hidden = q->widget(i)->isHidden();
        q->handle(i)->setHidden(beforeFirstShown || hidden);
        beforeFirstShown = beforeFirstShown && hidden;
    }
}

void CDockSplitter::applyPendingSizes() {
    if (d->pendingSizes.isEmpty() || !isVisible())
        return;
    setSizes(asShares(*this, std::exchange(d->pendingSizes, {})));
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
            result[i] =
                int(qBound(qint64(1), qint64(layoutSizes[i]) * shownHere / qMax(qint64(1), shownLayout),
                           qint64(model::bounds::MaxSplitterSize)));
    }
    *sizes = result;
    return true;
}

void CDockSplitter::resizeEvent(QResizeEvent* event) {
    // Held sizes land with the new room, in the one relayout a resize
    // needs anyway.
    if (!d->pendingSizes.isEmpty() && isVisible())
        applyPendingSizes();
    else
        QSplitter::resizeEvent(event);
}

QSplitterHandle* CDockSplitter::createHandle() {
    auto* handle = new internal::DockSplitterHandle(orientation(), this);
    connect(handle, &internal::DockSplitterHandle::released, this, &CDockSplitter::handleReleased);
    return handle;
}

} // namespace mvx
