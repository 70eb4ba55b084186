#pragma once
// Writing the side rows of a bill's claim (form header, global, hoteling and the three
// prescription heads) and the claim header. Every side row carries its bill's `id`.
#include "core/db/Database.h"
#include <QHash>
#include <QVariant>

namespace clinic::hospital {

using SideValues = QHash<QString, QVariant>;   // column -> value, columns of the side table only

// ". مقدار نوع خدمت بايد دو كاراكتر باشد لطفا" آنرا تصحيح نمائيد "
QString serviceKindMessage();
// The refusal of a para-clinical head whose kind of service is not two characters; empty when fine.
QString checkParaClinical(const SideValues& values);

// Inserts (key 0) or updates a row of a side table for the bill; the form header is one row
// per bill, inserted or updated by the bill's id. A para-clinical head with a wrong kind
// of service is refused (the message is returned, nothing written). Returns the refusal,
// empty when written; `key` takes a new row's key.
QString saveSideRow(Database& db, const QString& table, qint64 billId, qint64& key, const SideValues& values);
void deleteSideRow(Database& db, const QString& table, qint64 key);

// The claim header: its first row, created (id 1) when the table is empty.
Row ensureClaimHeader(Database& db);
void saveClaimHeader(Database& db, qint64 id, const SideValues& values);

}  // namespace clinic::hospital
