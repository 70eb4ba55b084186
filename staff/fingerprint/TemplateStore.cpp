/*
 * Appends slots until the capacity is reached; every caller shares one store, built at its first
 * use.
 */
#include "staff/fingerprint/TemplateStore.h"

namespace clinic::staff::fingerprint {

bool TemplateStore::append(TemplateSlot slot) {
    if (full()) return false;
    m_slots.push_back(std::move(slot));
    return true;
}

TemplateStore& programStore() {
    static TemplateStore store;
    return store;
}

}  // namespace clinic::staff::fingerprint
