#pragma once
// A party row in edit: lower-case column names to values, written only by store().
#include <QStringList>
#include <QVariantMap>

namespace clinic::accounts::parties {

using PartyRow = QVariantMap;

// The columns the register reads into a row in edit and writes back (not the attendance
// figures, which only attendance writes).
const QStringList& registerColumns();
// Of these, the money columns (shown "###,###,###,###,###,0", bound as Money).
const QStringList& moneyColumns();
// And the 0/1 flags.
const QStringList& flagColumns();

}  // namespace clinic::accounts::parties
