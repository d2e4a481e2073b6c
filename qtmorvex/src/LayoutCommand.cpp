#include "LayoutCommand_p.h"

#include "DockManager.h"
#include "DockManager_p.h"
#include "RenameHistory_p.h"

namespace mvx::internal {

namespace {

// Every mergeable step answers the same id: QUndoStack only asks steps of
// equal ids to merge, and mergeWith() compares the whole key.
constexpr int MergeableId = 1;

} // namespace

LayoutCommand::LayoutCommand(CDockManager* manager, const RenameHistory* renames, model::LayoutModel before,
                             model::LayoutModel after, const QString& text, LayoutMergeKey mergeKey)
    : QUndoCommand(text), m_manager(manager), m_renames(renames), m_renameMark(renames->mark()),
      m_before(std::move(before)), m_after(std::move(after)), m_mergeKey(mergeKey) {}

void LayoutCommand::undo() {
    replay(m_before);
}

void LayoutCommand::redo() {
    if (!std::exchange(m_applied, false))
        replay(m_after);
}

void LayoutCommand::replay(const model::LayoutModel& layout) {
    if (m_manager)
        DockManagerPrivate::get(m_manager)->replayLayout(m_renames->followed(layout, m_renameMark));
}

int LayoutCommand::id() const {
    return m_mergeKey.merges() ? MergeableId : -1;
}

bool LayoutCommand::mergeWith(const QUndoCommand* other) {
    const auto* command = static_cast<const LayoutCommand*>(other);
    if (command->m_manager != m_manager || command->m_mergeKey != m_mergeKey)
        return false;
    // The merged step keeps its own layout before, under the later names.
    m_before = m_renames->followed(m_before, m_renameMark);
    m_renameMark = command->m_renameMark;
    m_after = command->m_after;
    // Steps that together change nothing anyone sees are no step.
    setObsolete(m_before.looksLike(m_after));
    return true;
}

} // namespace mvx::internal
