#include "LayoutCommand_p.h"

#include "DockManager.h"

namespace mvx::internal {

LayoutCommand::LayoutCommand(CDockManager* manager, model::LayoutModel before, model::LayoutModel after,
                             const QString& text, int mergeId)
    : QUndoCommand(text), m_manager(manager), m_before(std::move(before)), m_after(std::move(after)),
      m_mergeId(mergeId) {}

void LayoutCommand::undo() {
    if (m_manager)
        m_manager->replayLayout(m_before);
}

void LayoutCommand::redo() {
    if (std::exchange(m_applied, false))
        return;
    if (m_manager)
        m_manager->replayLayout(m_after);
}

int LayoutCommand::id() const {
    return m_mergeId;
}

bool LayoutCommand::mergeWith(const QUndoCommand* other) {
    const auto* command = static_cast<const LayoutCommand*>(other);
    if (command->m_manager != m_manager)
        return false;
    m_after = command->m_after;
    return true;
}

} // namespace mvx::internal
