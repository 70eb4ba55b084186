#pragma once
// Writing the side rows of a bill's claim (form header, global, hoteling and the three
// prescription heads) and the claim header. Every side row carries its bill's `id`.
#include "core/db/Database.h"
#include <QHash>
#include <QVariant>
#include <map>

namespace clinic::insurance::hospital {

using SideValues = QHash<QString, QVariant>;   // column -> value, columns of the side table only

// ". مقدار نوع خدمت بايد دو كاراكتر باشد لطفا" آنرا تصحيح نمائيد "
QString serviceKindMessage();
// The warning for a para-clinical head whose kind of service is not two characters; empty when fine.
QString checkParaClinical(const SideValues& values);

// A side table's rows of the bill, in their order, with their key and row_version.
Rows sideRows(Database& db, const QString& table, qint64 billId);

// Inserts (key 0) or updates a row of a side table for the bill; the form header is one row
// per bill, keyed by the bill's id. `key` takes a new row's key and `version` the row's new
// row_version. Returns the message to show, empty when none: a para-clinical head with a
// wrong kind of service is written all the same, and the warning returned.
// A stored row is written under `version` as read: one that another workstation changed or
// deleted since, a form header that another workstation added meanwhile, or a bill deleted
// meanwhile throws StaleRowError and nothing is written.
QString saveSideRow(Database& db, const QString& table, qint64 billId, qint64& key, qint64& version,
                    const SideValues& values);
// Deletes the row as read; StaleRowError when it was changed or deleted since.
void deleteSideRow(Database& db, const QString& table, qint64 key, qint64 version);

// A bill's side rows as a desk showed them: table -> (key -> row_version).
using ShownSideRows = std::map<QString, std::map<qint64, qint64>>;
ShownSideRows readShownSideRows(Database& db, qint64 billId);

// The claim header: its first row, created (id 1) when the table is empty.
Row ensureClaimHeader(Database& db);
// Writes the header under its row_version as read (`version` takes the new one);
// StaleRowError when another workstation saved it since.
void saveClaimHeader(Database& db, qint64 id, qint64& version, const SideValues& values);

}  // namespace clinic::insurance::hospital
