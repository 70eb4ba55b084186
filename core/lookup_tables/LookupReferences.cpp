/*
 * Keeps two lists for the whole process: columns that hold a lookup's code, and rows that go with
 * a lookup row. Each starts with core's lines, grows as desks register theirs, and is filtered by
 * lookup name when a row is counted or deleted.
 */
#include "core/lookup_tables/LookupReferences.h"

#include <algorithm>

namespace clinic::lookups {

namespace {

// Case is ignored because spellings differ, as code_bakhsh and Code_Bakhsh below.
bool sameLine(const QString& lookupA, const QString& tableA, const QString& columnA, const QString& lookupB,
              const QString& tableB, const QString& columnB) {
    return lookupA.compare(lookupB, Qt::CaseInsensitive) == 0 && tableA.compare(tableB, Qt::CaseInsensitive) == 0 &&
           columnA.compare(columnB, Qt::CaseInsensitive) == 0;
}

// Compares against the growing list, so a line repeated within one batch is also added once.
template <typename Line>
void addOnce(std::vector<Line>& to, const std::vector<Line>& lines) {
    for (const Line& l : lines) {
        const bool listed = std::any_of(to.cbegin(), to.cend(), [&](const Line& o) {
            return sameLine(o.lookup, o.table, o.column, l.lookup, l.table, l.column);
        });
        if (!listed) to.push_back(l);
    }
}

std::vector<LookupReference>& references() {
    // The tables core makes itself.
    static std::vector<LookupReference> refs = {
        {"bakhshha", "pezeshkan", "code_bakhsh"},
        {"bakhshha", "pezeshkan_darsad_bakhsh", "code_bakhsh"},
        {"bakhshha", "dastyaran_darsad_bakhsh", "code_bakhsh"},
        {"bakhshha", "tabagheh_darman", "Code_Bakhsh"},
        {"shobeh", "users", "code_shobeh"},
        {"babat", "babat_item", "code_babat"},
    };
    return refs;
}

// A table may stand in both lists through different columns: a pezeshkan_darsad_bakhsh row blocks
// deleting its department but goes with its doctor. Listing the same column in both would make the
// owned rows block their owner's delete.
std::vector<OwnedRows>& owned() {
    static std::vector<OwnedRows> rows = {
        {"pezeshkan", "pezeshkan_darsad_bakhsh", "code_pezeshk"},
        {"pezeshkan", "pezeshkan_tasvir", "code_pezeshk"},
        {"dastyaran", "dastyaran_darsad_bakhsh", "code_dastyar"},
    };
    return rows;
}

}  // namespace

// A later addReferences may move the elements, so keep no iterators or element pointers across it.
const std::vector<LookupReference>& lookupReferences() { return references(); }

void addReferences(const std::vector<LookupReference>& refs) { addOnce(references(), refs); }

// Returns copies, which later registrations do not touch; an unlisted lookup gives an empty list.
std::vector<LookupReference> referencesTo(const QString& lookup) {
    std::vector<LookupReference> out;
    for (const LookupReference& r : lookupReferences())
        if (r.lookup.compare(lookup, Qt::CaseInsensitive) == 0) out.push_back(r);
    return out;
}

void addOwnedRows(const std::vector<OwnedRows>& rows) { addOnce(owned(), rows); }

std::vector<OwnedRows> ownedRowsOf(const QString& lookup) {
    std::vector<OwnedRows> out;
    for (const OwnedRows& o : owned())
        if (o.lookup.compare(lookup, Qt::CaseInsensitive) == 0) out.push_back(o);
    return out;
}

}  // namespace clinic::lookups
