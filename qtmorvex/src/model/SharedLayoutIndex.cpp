/*
 * Lets copies of a model share one layout index until one of them edits it. Each holder remembers
 * the generation it saw, and the data carries its own; once the owner edits in place, the two
 * differ for the other holders and current() gives them null. A holder that is not the owner
 * copies the data before editing.
 */
#include "SharedLayoutIndex_p.h"

#include <atomic>

namespace mvx::model {

SharedLayoutIndex& SharedLayoutIndex::operator=(const SharedLayoutIndex& other) noexcept {
    m_data = other.m_data;
    m_generation = other.m_generation;
    m_owner = false;
    return *this;
}

SharedLayoutIndex& SharedLayoutIndex::operator=(SharedLayoutIndex&& other) noexcept {
    m_data = std::move(other.m_data);
    m_generation = other.m_generation;
    m_owner = std::exchange(other.m_owner, false);
    return *this;
}

// One counter serves all indexes, so no two edits or resets share a generation.
quint64 SharedLayoutIndex::nextGeneration() {
    static std::atomic<quint64> last{0};
    return ++last;
}

const LayoutIndex* SharedLayoutIndex::current() const {
    return m_data && m_data->generation == m_generation ? &m_data->index : nullptr;
}

LayoutIndex* SharedLayoutIndex::toEdit() {
    if (!current())
        return nullptr;
    // A copy's edits would change the index under the model that owns it.
    if (!m_owner) {
        m_data = std::make_shared<Data>(*m_data);
        m_owner = true;
    }
    m_data->generation = m_generation = nextGeneration();
    return &m_data->index;
}

// New data is made instead of overwriting the old, so holders of the old data keep a valid index.
void SharedLayoutIndex::reset(LayoutIndex index) {
    m_generation = nextGeneration();
    m_data = std::make_shared<Data>(Data{std::move(index), m_generation});
    m_owner = true;
}

void SharedLayoutIndex::clear() {
    m_data.reset();
    m_owner = false;
}

void SharedLayoutIndex::takeOwnership(SharedLayoutIndex& other) {
    if (m_data == other.m_data)
        m_owner = std::exchange(other.m_owner, false) || m_owner;
}

} // namespace mvx::model
