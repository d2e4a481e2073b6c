#pragma once

#include "LayoutIndex_p.h"

#include <memory>

namespace mvx::model {

// A model's index, shared with the model's copies: a copy costs no walk
// and no copy of the index. The model that owns it edits it in place, so
// that an operation costs what it changes; the copies' shares then no
// longer describe their layouts, and a copy that needs an index makes its
// own. An index is current while its generation is the one its model saw.
class SharedLayoutIndex {
public:
    SharedLayoutIndex() = default;
    SharedLayoutIndex(const SharedLayoutIndex& other) noexcept
        : m_data(other.m_data), m_generation(other.m_generation) {}
    SharedLayoutIndex(SharedLayoutIndex&& other) noexcept
        : m_data(std::move(other.m_data)), m_generation(other.m_generation),
          m_owner(std::exchange(other.m_owner, false)) {}
    SharedLayoutIndex& operator=(const SharedLayoutIndex& other) noexcept;
    SharedLayoutIndex& operator=(SharedLayoutIndex&& other) noexcept;
    ~SharedLayoutIndex() = default;

    // The index when it describes its model, else null.
    const LayoutIndex* current() const;
    // The index to edit along with the model's trees: this model's own from
    // then on. Null when it is not current.
    LayoutIndex* toEdit();
    // An index made for the model, its own.
    void reset(LayoutIndex index);
    void clear();
    // Ownership moves to this share of the same index: it edits in place.
    void takeOwnership(SharedLayoutIndex& other);

private:
    struct Data {
        LayoutIndex index;
        quint64 generation = 0;
    };
    static quint64 nextGeneration();

    std::shared_ptr<Data> m_data;
    quint64 m_generation = 0;
    bool m_owner = false;
};

} // namespace mvx::model
