/*
 * Builds the two message lists as ListQuery values and runs them. A maker such as queueSearch
 * collects the table, bound conditions, newest id and order without reading rows; countRows,
 * listHolds, pageRows and deleteListed then turn the same value into SQL through scope() and
 * scopeParams(). Because they share that clause, the number in the title, the rows on screen and
 * the rows deleted follow the same conditions. Only pageRows adds the names from other tables and
 * a sort chosen by the user.
 */
#include "messaging/queue_list/QueueList.h"
#include "core/date/StoredDate.h"
#include "core/db/GuardedRow.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/NumberInput.h"

#include <QHash>

namespace clinic::messaging::queuelist {

namespace {

// pageRows also compares a list's table with this name to decide whether the name joins and the
// grid's sort columns apply.
const QString Queue = QStringLiteral("auto_sms");
const QString Received = QStringLiteral("Recive_SMS");

void add(ListQuery& q, const QString& condition, const QVariantList& values = {}) { q.where.add(condition, values); }

// Both tables have these columns, so one helper serves both searches. Each column carries its
// table's name, which keeps it unambiguous when pageRows joins other tables.
void textAndDates(ListQuery& q, const Filter& f) {
    const QString t = q.table + ".";
    // Numbers are queued in Latin digits; the box takes any.
    const QString mobile = toLatinDigits(f.mobile).trimmed(), text = f.text.trimmed();
    q.where.like(t + "SMS_Mobile", mobile).like(t + "SMS_MSG", text);
    // Bounds are brought to their stored form before they are compared. A From later than the To
    // matches no row, as BETWEEN does not swap its ends.
    const QString from = date::stored(f.from), to = date::stored(f.to);
    if (!from.isEmpty() && to.isEmpty()) add(q, t + "tarikh = ?", {from});
    else if (from.isEmpty() && !to.isEmpty()) add(q, t + "tarikh = ?", {to});
    else if (!from.isEmpty()) add(q, t + "tarikh BETWEEN ? AND ?", {from, to});
}

// On an empty table max(id) is NULL, which reads as 0, so the list made from it ends at id 0.
qint64 newestId(Database& db, const QString& table) {
    return db.scalar("SELECT max(id) FROM " + table).toLongLong();
}

// The id limit is taken here, once per list. Making a list again moves the limit forward; running
// the same ListQuery again does not.
ListQuery base(Database& db, const QString& table, const QString& order) {
    ListQuery q;
    q.table = table;
    q.upToId = newestId(db, table);
    q.order = order;
    return q;
}

// The queue grid's fields and what orders them.
const QHash<QString, QString>& queueSortExpressions() {
    // Built once, on first use. A column name cannot be bound as a parameter, so only expressions
    // from this map reach ORDER BY. Keys are lower case because the lookups lower the field first.
    static const QHash<QString, QString> m = [] {
        QHash<QString, QString> h;
        for (const char* c : {"id", "SendAnswer", "SMS_Mobile", "SMS_MSG", "code_babat", "code_bimar", "code_pezeshk",
                              "code_shift", "saat", "tarikh", "code_user", "sdate", "edate", "stime", "etime"})
            h.insert(QString::fromLatin1(c).toLower(), "auto_sms." + QString::fromLatin1(c));
        // These names carry no table prefix because pageRows brings them in: name_bimar exists
        // only as the alias of a joined first and family name.
        h.insert("name_babat", "name_babat");
        h.insert("name_bimar", "name_bimar");
        h.insert("name_pezeshk", "name_pezeshk");
        return h;
    }();
    return m;
}

// Keeps NULLs at the low end both ways: first when ascending, last when descending. Postgres puts
// NULLs first under a plain DESC, hence its suffix.
QString orderTerm(Engine e, const QString& expr, bool ascending) {
    if (ascending) return dialect::nullsFirst(e, expr);
    return expr + (e == Engine::Postgres ? " DESC NULLS LAST" : " DESC");
}

}  // namespace

ListQuery todaysQueue(Database& db, const AppState& state) {
    ListQuery q = base(db, Queue, "auto_sms.tarikh, auto_sms.saat, auto_sms.id");
    add(q, "auto_sms.tarikh = ?", {state.Program_Tarikh});
    return q;
}

ListQuery queueSearch(Database& db, const Filter& f) {
    // Both codes are read before the list is made, so a refused one throws before the database is
    // asked. The last argument names the box at fault, which the window uses to move the focus
    // there. A code that yields no value adds no condition.
    const std::optional<qint64> bimar = clinic::text::readInteger(f.codeBimar, QStringLiteral("بيمار:"), QStringLiteral("E_Code_Bimar"));
    const std::optional<qint64> pezeshk =
        clinic::text::readInteger(f.codePezeshk, QStringLiteral("پزشك:"), QStringLiteral("E_Code_Pezeshk"));
    ListQuery q = base(db, Queue, "auto_sms.tarikh, auto_sms.saat, auto_sms.id");
    // A row whose SendAnswer is NULL passes neither test, so it is listed only while both boxes
    // are clear.
    if (f.sent) add(q, "auto_sms.SendAnswer > 0");
    if (f.unsent) add(q, "auto_sms.SendAnswer <= 0");
    if (bimar) add(q, "auto_sms.code_bimar = ?", {*bimar});
    if (f.heading > 0) add(q, "auto_sms.code_babat = ?", {f.heading});
    if (pezeshk) add(q, "auto_sms.code_pezeshk = ?", {*pezeshk});
    textAndDates(q, f);
    return q;
}

ListQuery receivedOpening(Database& db) {
    ListQuery q = base(db, Received, "Recive_SMS.id DESC");
    // Together with the descending id this keeps the newest rows. countRows and pageRows apply the
    // cap themselves, since scope() does not carry it.
    q.cap = 1000;
    return q;
}

ListQuery receivedSearch(Database& db, const Filter& f) {
    ListQuery q = base(db, Received, "Recive_SMS.tarikh, Recive_SMS.Saat, Recive_SMS.id");
    textAndDates(q, f);
    return q;
}

namespace {
// The id limit's placeholder comes first and the conditions follow; scopeParams must give its
// values in the same order.
QString scope(const ListQuery& q) {
    return " WHERE " + q.table + ".id <= ?" + q.where.andClause();
}
QVariantList scopeParams(const ListQuery& q) { return QVariantList{q.upToId} + q.where.values(); }
}  // namespace

qint64 countRows(Database& db, const ListQuery& q) {
    const qint64 n = db.scalar("SELECT count(*) FROM " + q.table + scope(q), scopeParams(q)).toLongLong();
    // With a cap of 1000, 2500 matching rows count as 1000 and 300 as 300.
    return q.cap > 0 ? std::min<qint64>(n, q.cap) : n;
}

bool listHolds(Database& db, const ListQuery& q, qint64 id) {
    return db.scalar("SELECT count(*) FROM " + q.table + scope(q) + " AND " + q.table + ".id = ?",
                     scopeParams(q) + QVariantList{id})
               .toLongLong() > 0;
}

bool sortableQueueField(const QString& field) { return queueSortExpressions().contains(field.toLower()); }

Rows pageRows(Database& db, const ListQuery& q, int offset, int limit, const QString& sortField, bool ascending) {
    // Cuts the last page at the cap: with cap 1000, offset 900 and limit 200, 100 rows are read;
    // at offset 1000 nothing is left and no query runs.
    if (q.cap > 0) limit = std::min(limit, q.cap - offset);
    if (limit <= 0) return {};
    QString select = "SELECT " + q.table + ".*";
    QString from = " FROM " + q.table;
    QString order = q.order;
    // Left joins keep a message whose code has no match. countRows does not join, so pages and
    // count agree only while each code is unique in its table.
    if (q.table == Queue) {
        select += ", b.name_babat";
        from += " LEFT JOIN babat_sms b ON b.code_babat = auto_sms.code_babat";
        select += ", COALESCE(p.name, '') || '  ' || COALESCE(p.famil, '') AS name_bimar";
        from += " LEFT JOIN bimaran p ON p.code_bimar = auto_sms.code_bimar";
        select += ", d.name_pezeshk";
        from += " LEFT JOIN pezeshkan d ON d.code_pezeshk = auto_sms.code_pezeshk";
        const auto& sorts = queueSortExpressions();
        const auto it = sorts.find(sortField.toLower());
        // The id breaks ties. Without it, rows equal in the chosen column could change places
        // between two page reads and be repeated or skipped.
        if (it != sorts.end()) order = orderTerm(db.engine(), it.value(), ascending) + ", auto_sms.id";
    }
    return db.rows(select + from + scope(q) + " ORDER BY " + order + " LIMIT ? OFFSET ?",
                   scopeParams(q) + QVariantList{limit, offset});
}

void deleteQueueRow(Database& db, qint64 id, qint64 readVersion) {
    rowversion::guardedDelete(db, {Queue, "id", id, readVersion});
}

int deleteListed(Database& db, const ListQuery& q) {
    Transaction tx(db);
    // No joins are needed, as the conditions name only the table's own columns.
    const int n = db.execute("DELETE FROM " + q.table + scope(q), scopeParams(q));
    tx.commit();
    return n;
}

}  // namespace clinic::messaging::queuelist
