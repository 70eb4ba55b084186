/*
 * Keeps the registry's tools and pages in two maps keyed by name, so registering a name again
 * replaces its entry. The listing functions hand out sorted copies, while findRegistryItem points
 * into the map itself, where a later registration of that name would change what the pointer
 * shows.
 */
#include "patients/registry_ui/RegistryMenu.h"

#include <algorithm>
#include <map>

namespace clinic::patients {

namespace {
// A function-local static is built at the first call, so a static initialiser in another source
// file can already register.
std::map<QString, RegistryItem>& items() {
    static std::map<QString, RegistryItem> m;
    return m;
}
std::map<QString, RegistryPage>& pages() {
    static std::map<QString, RegistryPage> m;
    return m;
}
}  // namespace

void registerRegistryItem(RegistryItem item) {
    const QString name = item.name;
    items()[name] = std::move(item);
}

std::vector<RegistryItem> registryItems() {
    std::vector<RegistryItem> out;
    for (const auto& [name, item] : items()) out.push_back(item);
    std::stable_sort(out.begin(), out.end(), [](const RegistryItem& a, const RegistryItem& b) {
        if (a.place != b.place) return a.place < b.place;
        if (a.order != b.order) return a.order < b.order;
        return a.name < b.name;
    });
    return out;
}

const RegistryItem* findRegistryItem(const QString& name) {
    const auto it = items().find(name);
    return it == items().end() ? nullptr : &it->second;
}

void registerRegistryPage(RegistryPage page) {
    const QString name = page.name;
    pages()[name] = std::move(page);
}

std::vector<RegistryPage> registryPages() {
    std::vector<RegistryPage> out;
    for (const auto& [name, page] : pages()) out.push_back(page);
    // Pages of equal order stay in name order: the map lists them by name and the sort is stable.
    std::stable_sort(out.begin(), out.end(), [](const RegistryPage& a, const RegistryPage& b) { return a.order < b.order; });
    return out;
}

}  // namespace clinic::patients
