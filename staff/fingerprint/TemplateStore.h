#pragma once
// The templates of every enrolled finger, held in memory so that an identification reads
// nothing from the database. It lives as long as the program (the station's window comes
// and goes), is refilled by every load and grows as fingers are enrolled. Its capacity is
// fixed; slots are allocated as they fill, not all at start.
#include "staff/fingerprint/TemplateSlot.h"

#include <vector>

namespace clinic::staff::fingerprint {

inline constexpr int kStoreCapacity = 1000000;

class TemplateStore {
public:
    explicit TemplateStore(int capacity = kStoreCapacity) : m_capacity(capacity) {}
    int capacity() const { return m_capacity; }
    int size() const { return int(m_slots.size()); }
    int lastUsed() const { return size() - 1; }   // -1 when empty
    bool full() const { return size() >= m_capacity; }
    void clear() { m_slots.clear(); }
    // False (nothing kept) when the store is full.
    bool append(TemplateSlot slot);
    const TemplateSlot& at(int i) const { return m_slots.at(size_t(i)); }
    const std::vector<TemplateSlot>& all() const { return m_slots; }

private:
    int m_capacity;
    std::vector<TemplateSlot> m_slots;
};

// The program's one store.
TemplateStore& programStore();

}  // namespace clinic::staff::fingerprint
