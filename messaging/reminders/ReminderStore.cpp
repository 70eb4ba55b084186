/*
 * Builds the SQL behind the reminder window and its alarm: the tables, the day and search lists,
 * the reading, writing and deletion of one record, the done mark and the count of due reminders.
 * The list queries start from one shared SELECT, then add conditions to the text and bind their
 * values in the same order. A record goes from load or fresh through the window's boxes to save,
 * where id 0 means an insert and another id an edit checked against the row_version that was read.
 * Marking done raises that version, so an edit or deletion based on the earlier reading is turned
 * away.
 */
#include "messaging/reminders/ReminderStore.h"
#include "core/db/Database.h"
#include "core/db/GuardedRow.h"
#include "core/db/Schema.h"
#include "core/errors/InputError.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"
#include "core/time/Clock.h"
#include "messaging/caller_id/SearchDates.h"

namespace clinic::messaging::reminders {

namespace {

// " and code_user_insert=<restricted user>" when the user is restricted.
const QString kList = QStringLiteral(
    "SELECT r.*, TRIM(COALESCE(b.name, '') || ' ' || COALESCE(b.famil, '')) AS name_bimar, f.name_result "
    "FROM reminder r LEFT JOIN bimaran b ON b.code_bimar = r.Code_Person "
    "LEFT JOIN result_follow_up f ON f.code_result = r.code_result ");

// Appends to a statement that already has its WHERE, and adds the value together with its
// placeholder, so the text and the list stay in step. A restriction of 0 or below leaves both
// untouched. The joined lists pass "r." as the prefix; dueCount reads a single table and passes
// none.
void restrict(const AppState& state, QString& sql, QVariantList& v, const QString& prefix = QString()) {
    const qint64 user = state.restriction("restricted_code_user");
    if (user > 0) {
        sql += " AND " + prefix + "code_user_insert = ?";
        v << user;
    }
}

// Empty text becomes a typed null, so the column gets NULL and not 0. The box name travels in the
// InputError, which lets the window put the cursor in the refused box.
QVariant optionalNumber(const QString& typed, const QString& box) {
    const QString t = toLatinDigits(typed.trimmed());
    if (t.isEmpty()) return QVariant(QMetaType::fromType<qint64>());
    if (!Is_Integer(t)) throw InputError(QStringLiteral(" مقدار وارد شده عدد نیست "), box);
    return t.toLongLong();
}

}  // namespace

QString texts::caption(int count) {
    return QStringLiteral(" پیگیری ها و یاداوری ها  ") + QString::number(count) + QStringLiteral("   مورد  ");
}

void createTables(Database& db) {
    schema::ensureTable(db, "reminder", {
        "id {ID}",
        "tarikh VARCHAR(10)",
        "saat VARCHAR(5)",
        "meghdar INTEGER DEFAULT 0",
        "sharh VARCHAR(255)",
        "insert_time {STAMP}",
        "code_user_insert INTEGER DEFAULT 0",
        "edit_time {STAMP}",
        "code_user_edit INTEGER",
        "code_week SMALLINT",
        "done {FLAG} DEFAULT 0 NOT NULL",
        "Code_Person INTEGER",
        "next_call VARCHAR(10)",
        "code_result INTEGER DEFAULT 0",
    });
    // The ten-minute check and the day lists look up a date's rows; the check only the
    // not-done ones by time.
    schema::ensureIndex(db, "ix_reminder_due", "reminder", "tarikh, done, saat");
    schema::ensureIndex(db, "ix_reminder_person", "reminder", "Code_Person");
    schema::ensureTable(db, "result_follow_up", {
        "code_result INTEGER NOT NULL PRIMARY KEY",
        "name_result VARCHAR(100)",
    });
}

Rows calendar(Database& db) {
    return db.rows("SELECT t.tarikh, t.tatil, w.name_week FROM tarikh t "
                   "LEFT JOIN week w ON w.code_week = t.code_week ORDER BY t.tarikh");
}

Rows ofDay(Database& db, const AppState& state, const QString& tarikh) {
    QString sql = kList + "WHERE r.tarikh = ?";
    QVariantList v{tarikh};
    restrict(state, sql, v, "r.");
    return db.rows(sql + " ORDER BY r.tarikh, r.saat, r.id", v);
}

Rows search(Database& db, const AppState& state, const Search& s) {
    // The condition that is always true lets every later filter begin with AND, whichever of them
    // are used.
    QString sql = kList + "WHERE 1 > 0";
    QVariantList v;
    restrict(state, sql, v, "r.");
    messaging::callerid::addDateFilter(sql, v, "r.tarikh", s.from, s.to);
    if (!s.sharh.trimmed().isEmpty()) {
        sql += " AND r.sharh LIKE ? ESCAPE '\\'";
        v << text::likeContains(s.sharh.trimmed());
    }
    // Each flag narrows the list by its own condition; with neither set, done and open reminders
    // are both listed.
    if (s.done) sql += " AND r.done <> 0";
    if (s.notDone) sql += " AND r.done = 0";
    const QString person = toLatinDigits(s.codePerson.trimmed());
    if (Is_Integer(person)) {
        sql += " AND r.Code_Person = ?";
        v << person.toLongLong();
    }
    return db.rows(sql + " ORDER BY r.tarikh, r.saat, r.id", v);
}

Reminder load(Database& db, qint64 id) {
    const Row r = db.first("SELECT * FROM reminder WHERE id = ?", {id});
    Reminder m;
    // A missing row gives the default Reminder, told from a real one by its id of 0.
    if (r.isEmpty()) return m;
    m.id = r.integer("id");
    m.tarikh = r.text("tarikh");
    m.saat = r.text("saat");
    // NULL is kept as empty text, which optionalNumber turns back into NULL on saving; an unset
    // amount therefore does not become 0.
    m.meghdar = r.value("meghdar").isNull() ? QString() : QString::number(r.integer("meghdar"));
    m.sharh = r.text("sharh");
    m.codePerson = r.value("Code_Person").isNull() ? QString() : QString::number(r.integer("Code_Person"));
    m.nextCall = r.text("next_call");
    m.codeResult = r.integer("code_result");
    m.row_version = r.integer("row_version");
    return m;
}

// The id stays 0, which makes save insert the record. The HH:mm form pads the hour to two digits,
// as the text comparison in dueCount needs.
Reminder fresh(const QString& tarikh) {
    Reminder r;
    r.tarikh = tarikh;
    r.nextCall = tarikh;
    r.saat = Clock::now().toString("HH:mm");
    return r;
}

qint64 save(Database& db, const AppState& state, const Reminder& r) {
    // Both numbers are parsed before the transaction opens, so a refused box leaves the database
    // untouched.
    const QVariant meghdar = optionalNumber(r.meghdar, "meghdar");
    const QVariant person = optionalNumber(r.codePerson, "Code_Person");
    // The order here must match the column list of the INSERT below. Texts are cut to their column
    // widths: "12:30:45" is stored as "12:30".
    const rowversion::Changes values{{"tarikh", r.tarikh.trimmed().left(10)}, {"saat", r.saat.trimmed().left(5)},
                                     {"meghdar", meghdar}, {"sharh", r.sharh.left(255)}, {"Code_Person", person},
                                     {"next_call", r.nextCall.trimmed().left(10)}, {"code_result", r.codeResult}};
    Transaction tx(db);
    qint64 id = r.id;
    if (id == 0) {
        QVariantList v;
        // These seven values fill the first seven placeholders, the time and the user fill the
        // last two, and done is the literal 0.
        for (const rowversion::Change& c : values) v << c.value;
        v << Clock::now() << state.Program_Code_User;
        id = db.insertReturningId("INSERT INTO reminder (tarikh, saat, meghdar, sharh, Code_Person, next_call, "
                                  "code_result, insert_time, code_user_insert, done) VALUES (?,?,?,?,?,?,?,?,?,0)",
                                  v, "id");
    } else {
        // done is not among the values, so an edit leaves the mark as it stands.
        rowversion::guardedSave(db, {"reminder", "id", id, r.row_version}, values);
    }
    tx.commit();
    return id;
}

bool mayChange(const AppState& state, bool done) { return !done || state.Program_admin; }

// A missing row counts as not done, through the default of 0.
bool isDone(Database& db, qint64 id) { return db.scalar("SELECT done FROM reminder WHERE id = ?", {id}, 0).toLongLong() != 0; }

bool remove(Database& db, const AppState& state, qint64 id, qint64 readVersion) {
    Transaction tx(db);
    // The row is locked with the version check: a reminder marked done meanwhile is no
    // longer the one read, and stays.
    rowversion::lockAsRead(db, {"reminder", "id", id, readVersion});
    // The mark is read again under the lock because the caller's list may be older. Returning here
    // skips both the deletion and the commit.
    if (!mayChange(state, isDone(db, id))) return false;
    rowversion::guardedDelete(db, {"reminder", "id", id, readVersion});
    tx.commit();
    return true;
}

// Test and write are one statement: when two workstations mark the same reminder, the first
// changes one row and gets true, the second changes none and gets false, and the version rises
// once. An id that no longer exists also gives false.
bool markDone(Database& db, qint64 id) {
    return db.execute("UPDATE reminder SET done = 1, row_version = row_version + 1 WHERE id = ? AND done = 0", {id}) == 1;
}

int dueCount(Database& db, const AppState& state, const QString& saat) {
    // saat is compared as text, which follows the clock while hours have two digits: at "10:00" a
    // reminder of "09:05" is due, whereas one written "9:05" would sort after it and be left out.
    QString sql = "SELECT count(*) FROM reminder WHERE tarikh = ? AND done = 0 AND saat <= ?";
    QVariantList v{state.Program_Tarikh, saat};
    restrict(state, sql, v);
    Add_Debug_Log(state, "Is_Reminder_Not_Done Run Everey 10 Minutes ");
    Add_Debug_Log(state, sql);
    const int n = db.scalar(sql, v, 0).toInt();
    Add_Debug_Log(state, "Is_Reminder_Not_Done Result = " + QString::number(n));
    return n;
}

}  // namespace clinic::messaging::reminders
