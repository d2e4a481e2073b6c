#pragma once

#include "Export.h"

#include <QtCore/QList>
#include <QtWidgets/QSplitter>

namespace mvx {

class DockSplitterPrivate;

/// A splitter of a dock container's tree, the view of a split of the layout.
/// The layout holds the sizes; the splitter shows them and reports what the
/// user drags. The manager's view factory (CDockViewFactory) makes them.
class MVX_EXPORT CDockSplitter : public QSplitter {
    Q_OBJECT
public:
    /// For CDockViewFactory::createSplitter() and its overrides; the layout
    /// gives it its children and its sizes.
    CDockSplitter(Qt::Orientation orientation, QWidget* parent);
    ~CDockSplitter() override;

    /// The sizes the user sees, as the layout records them: hidden children
    /// keep their share of layoutSizes, scaled to the shown ones. False
    /// while the splitter shows no sizes of its own yet (hidden, or not
    /// laid out).
    bool readLayoutSizes(const QList<int>& layoutSizes, QList<int>* sizes) const;
    /// Applies sizes that were given before the splitter could show them.
    void applyPendingSizes();

Q_SIGNALS:
    /// The user let go of a handle: a resize is complete.
    void handleReleased();

protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DockSplitterPrivate* d;
};

} // namespace mvx
