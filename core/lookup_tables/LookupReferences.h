#pragma once
// Which columns of which tables hold the codes of a lookup table. A lookup row that any of
// them still holds cannot be deleted. The lookups are core's, but most tables that hold their
// codes belong to desks above it: each desk adds the lines of its own tables when its module
// registers (core lists only its own tables), so a desk that starts to store a lookup's code
// adds its line where it makes the table.
#include <QString>
#include <vector>

namespace clinic::lookups {

struct LookupReference {
    QString lookup;   // the lookup table whose code is held
    QString table;    // the table holding it
    QString column;
};

// Core's lines first, then every desk's in the order the desks registered them.
const std::vector<LookupReference>& lookupReferences();
std::vector<LookupReference> referencesTo(const QString& lookup);
// A desk's lines; a line already listed is kept once (the desks may register again).
void addReferences(const std::vector<LookupReference>& refs);

// Rows that belong to a lookup row and go with it when it is deleted (a doctor's
// percentages per department, an insurer's contract details).
struct OwnedRows {
    QString lookup;
    QString table;
    QString column;
};
std::vector<OwnedRows> ownedRowsOf(const QString& lookup);
// A desk's owned rows of its own tables; kept once like the references.
void addOwnedRows(const std::vector<OwnedRows>& rows);

}  // namespace clinic::lookups
