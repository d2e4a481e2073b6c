#pragma once

#include "model/LayoutModel_p.h"

#include <QtCore/QPointer>
#include <QtGui/QUndoCommand>

namespace mvx {

class CDockManager;

namespace internal {

// One undo step: the whole layout before and after a change. Undoing and
// redoing replay a layout; dock widgets deleted since are left out.
class LayoutCommand : public QUndoCommand {
public:
    LayoutCommand(CDockManager* manager, model::LayoutModel before, model::LayoutModel after, const QString& text,
                  int mergeId);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    QPointer<CDockManager> m_manager;
    model::LayoutModel m_before;
    model::LayoutModel m_after;
    int m_mergeId;
    bool m_applied = true; // pushing runs redo() once; the change is done already
};

} // namespace internal
} // namespace mvx
