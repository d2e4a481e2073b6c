#pragma once

#include "LayoutMergeKey_p.h"
#include "model/LayoutModel_p.h"

#include <QtCore/QPointer>
#include <QtGui/QUndoCommand>

namespace mvx {

class CDockManager;

namespace internal {

class RenameHistory;

// One undo step: the whole layout before and after a change. Undoing and
// redoing replay a layout, under the names its dock widgets carry by then;
// dock widgets deleted since are left out.
class LayoutCommand : public QUndoCommand {
public:
    LayoutCommand(CDockManager* manager, const RenameHistory* renames, model::LayoutModel before,
                  model::LayoutModel after, const QString& text, LayoutMergeKey mergeKey);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void replay(const model::LayoutModel& layout);

    QPointer<CDockManager> m_manager;
    const RenameHistory* m_renames; // the manager's, alive as long as it is
    int m_renameMark;               // both layouts are as of this mark
    model::LayoutModel m_before;
    model::LayoutModel m_after;
    LayoutMergeKey m_mergeKey;
    bool m_applied = true; // pushing runs redo() once; the change is done already
};

} // namespace internal
} // namespace mvx
