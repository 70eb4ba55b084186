#pragma once
// The lists of the queue window: the outgoing queue auto_sms and the received messages
// Recive_SMS, searched by the boxes of the report tab. Every typed value is bound; the
// mobile and text boxes match as "contains", with %, _ and \ matched as themselves.
// Lists are read a page at a time; a list remembers the newest row it could hold when it
// was made, so "delete all" removes the rows found and no row queued since.
#include "core/db/Row.h"
#include "core/db/Conditions.h"
#include <QString>
#include <QVariantList>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

namespace queuelist {

struct Filter {
    bool sent = false, unsent = false;   // both ticked: nothing matches
    QString codeBimar, codePezeshk;      // as typed; letters are refused
    int heading = 0;                     // 0: any
    QString mobile, text;                // contains
    QString from, to;                    // only one: that day; both: the inclusive range
};

struct ListQuery {
    QString table;          // "auto_sms" or "Recive_SMS"
    Conditions where;       // on the table's own columns
    qint64 upToId = 0;      // the newest row when the list was made
    int cap = 0;            // at most this many rows (0: all)
    QString order;          // the list's own order
};

ListQuery todaysQueue(Database& db, const AppState& state);
// Throws InputError for a patient or doctor code that is not a whole number.
ListQuery queueSearch(Database& db, const Filter& f);
ListQuery receivedOpening(Database& db);   // the newest 1000
ListQuery receivedSearch(Database& db, const Filter& f);   // mobile, text and dates only

qint64 countRows(Database& db, const ListQuery& q);
// Whether the list's conditions take the row of this id (a capped list may still end
// before it).
bool listHolds(Database& db, const ListQuery& q, qint64 id);
// Rows offset.. of the list; the queue's rows come with name_babat, name_bimar and
// name_pezeshk. sortField: a column of the grid to order by instead of the list's order.
Rows pageRows(Database& db, const ListQuery& q, int offset, int limit, const QString& sortField = {},
              bool ascending = true);
// Fields the queue grid may be ordered by.
bool sortableQueueField(const QString& field);

// Deletes the queue row listed at `readVersion` (its row_version). A row a sender took or
// answered, or another desk deleted, since it was listed throws StaleRowError.
void deleteQueueRow(Database& db, qint64 id, qint64 readVersion);
// Deletes every row of the list, in one transaction.
int deleteListed(Database& db, const ListQuery& q);

}  // namespace queuelist

}  // namespace clinic::messaging
