#include "DockSplitter.h"

#include <QtCore/QChildEvent>
#include <QtCore/QHash>

namespace mvx {

struct CDockSplitter::Private {
    QList<int> pendingSizes;
    QHash<const QObject*, int> hiddenSizes; // by child; a dying one is no widget any more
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
    for (int i = 0; i < count() && i < sizes.size(); ++i)
        d->hiddenSizes.insert(widget(i), sizes.at(i));
    setSizes(sizes);
}

bool CDockSplitter::hasPendingSizes() const {
    return !d->pendingSizes.isEmpty();
}

void CDockSplitter::rememberSizeOf(const QWidget* child) {
    const int index = indexOf(const_cast<QWidget*>(child));
    // While sizes are pending, the current ones mean nothing yet.
    if (index >= 0 && !hasPendingSizes() && !child->isHidden() && sizes().value(index) > 0)
        d->hiddenSizes.insert(child, sizes().value(index));
}

QList<int> CDockSplitter::layoutSizes() const {
    if (hasPendingSizes())
        return d->pendingSizes;
    QList<int> result = sizes();
    int hiddenTotal = 0;
    int hiddenCount = 0;
    int visibleTotal = 0;
    for (int i = 0; i < count(); ++i) {
        if (widget(i)->isHidden()) {
            result[i] = d->hiddenSizes.value(widget(i), 0);
            hiddenTotal += result[i];
            ++hiddenCount;
        } else {
            visibleTotal += result[i];
        }
    }
    if (hiddenTotal == 0 || visibleTotal == 0)
        return result;
    // Shown again, hidden children take their room back from the visible
    // ones: record the sizes that gives, as the splitter itself would.
    const int room = qMax(0, visibleTotal - hiddenTotal - hiddenCount * handleWidth());
    for (int i = 0; i < count(); ++i) {
        if (!widget(i)->isHidden())
            result[i] = int(qint64(result[i]) * room / visibleTotal);
    }
    return result;
}

void CDockSplitter::applyPendingSizes() {
    if (!hasPendingSizes() || !isVisible())
        return;
    setSizes(d->pendingSizes);
    d->pendingSizes.clear();
}

void CDockSplitter::childEvent(QChildEvent* event) {
    // Sizes held back for other children would be applied to the wrong ones.
    if (event->child()->isWidgetType() && (event->added() || event->removed())) {
        d->pendingSizes.clear();
        d->hiddenSizes.remove(event->child());
    }
    QSplitter::childEvent(event);
}

} // namespace mvx
