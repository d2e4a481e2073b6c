#include "DockSplitter.h"

#include "DockSplitterHandle_p.h"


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
    qint64 hiddenTotal = 0;
    qint64 visibleTotal = 0;
    int hiddenCount = 0;
    for (int i = 0; i < count(); ++i) {
        if (widget(i)->isHidden()) {
            result[i] = layoutSizes[i];
            hiddenTotal += result[i];
            ++hiddenCount;
        } else if (result[i] <= 0) {
            return false; // shown but not laid out yet
        } else {
            visibleTotal += result[i];
        }
    }
    if (hiddenTotal > 0 && visibleTotal > 0) {
        // Shown again, hidden children take their room back from the
        // visible ones: record the sizes that gives, as the splitter would.
        const qint64 room = qMax(qint64(hiddenCount), visibleTotal - hiddenTotal - hiddenCount * handleWidth());
        for (int i = 0; i < count(); ++i) {
            if (!widget(i)->isHidden())
                result[i] = int(qMax(qint64(1), qint64(result[i]) * room / visibleTotal));
        }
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
