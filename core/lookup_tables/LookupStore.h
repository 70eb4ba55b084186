#pragma once
// Listing, adding, editing and deleting the rows of the lookup tables, with the reference
// check that keeps a used code from being deleted. No widget here: the settings window
// and any window that copies its lists call these.
#include "core/db/Database.h"
#include "core/lookup_tables/LookupCatalogue.h"

#include <QVariantMap>
#include <optional>

namespace clinic::lookups {

// The refusal of a delete (or of changing a used code) while other rows still use it.
inline const QString kRefusedInUse = QStringLiteral("  عدم مجوز حذف بعلت وجود تراكنش  ");

class LookupInUse : public std::runtime_error {
public:
    explicit LookupInUse(int count) : std::runtime_error("lookup row in use"), m_count(count) {}
    int count() const { return m_count; }
private:
    int m_count;
};

// A typed value its column cannot hold (a time that is not "HH:MM"); nothing is written then.
class LookupBadValue : public std::runtime_error {
public:
    explicit LookupBadValue(const QString& column) : std::runtime_error("bad lookup value"), m_column(column) {}
    const QString& column() const { return m_column; }
private:
    QString m_column;
};
inline QString badTimeMessage(const QString& caption) {
    return QStringLiteral(" ساعت نادرست است : ") + caption + QStringLiteral("  (مثال 08:30) ");
}

// Rows of the table in its grid order; a detail list only the rows of `parentKey`.
// Looked-up names (department names) come as extra columns "name_<lookup name column>".
Rows listRows(Database& db, const LookupTableDef& def, const QVariant& parentKey = {});
Row findRow(Database& db, const LookupTableDef& def, const QVariant& key);

// How many rows of other tables hold this row's code (tables or columns not present in
// this database are skipped).
int referenceCount(Database& db, const LookupTableDef& def, const QVariant& key);

// Adds a row. A code column left empty (or 0) takes the next free code from the allocator;
// a typed code is kept (doctors are keyed by their medical council number). Defaults of
// the table apply to columns not given. Returns the new row's key.
QVariant insertRow(Database& db, const LookupTableDef& def, QVariantMap values);
// The code a new row of a table with typed integer codes is offered: the largest code + 1,
// 1 for an empty table; invalid for identity keys and text codes. Only an offer: the save
// refuses a code another row holds by then.
QVariant proposeKey(Database& db, const LookupTableDef& def);

// Writes the given columns of the row. Changing the code of a row that is in use throws
// LookupInUse; nothing is written then. With the row_version the row was read at, a row
// changed or deleted since throws StaleRowError (core/db/RowVersion).
void updateRow(Database& db, const LookupTableDef& def, const QVariant& key, const QVariantMap& changed,
               std::optional<qint64> readVersion = std::nullopt);

enum class DeleteOutcome { Deleted, InUse, Missing };
// Locks the row, counts the referring rows and deletes in one transaction; the rows the
// lookup row owns (percentages per department, contract details) go with it. With the
// row_version the row was read at, a row changed since throws StaleRowError.
DeleteOutcome deleteRow(Database& db, const LookupTableDef& def, const QVariant& key,
                        std::optional<qint64> readVersion = std::nullopt);

// Flips a 0/1 column of the row and saves it; returns the new value.
bool flipFlag(Database& db, const LookupTableDef& def, const QVariant& key, const QString& column);

// Searches of the settings window's lists. Values are bound; names compare with the
// Arabic and Persian forms of yeh and kaf folded and Latin letters without case.
Rows searchDoctors(Database& db, const QString& name, const QString& code);
// The doctors marked active, for the trace of the settings window's closing.
qint64 activeDoctorCount(Database& db);
Rows searchInsurers(Database& db, const QString& text);
Rows searchAssistants(Database& db, const QString& text);

// SQL expression of a text column folded as foldPersian folds a typed text.
QString foldedColumn(const QString& column);

}  // namespace clinic::lookups
