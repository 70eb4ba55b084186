/*
 * Creates, loads, prices, saves and deletes laboratory orders held in memory as a hash of column
 * values. startOrder yields either the visit line's linked row or a fresh hash, chooseTariff and
 * setCount reprice that hash without writing it, and saveOrder stores it. saveOrder and
 * deleteOrder each work in one Transaction and commit as their last step, so a refusal on the way
 * leaves nothing committed. Both compare the row_version the order carried when it was read, so
 * callers must keep that value in the hash between loading and saving.
 */
#include "dental/lab/LabOrders.h"
#include "core/date/DateText.h"
#include "core/date/TypedDate.h"
#include "core/db/Conditions.h"
#include "core/db/RowVersion.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/time/Clock.h"
#include "dental/lab/LabTariffs.h"
#include "dental/lab/LabTexts.h"
#include "reception/visit/VisitLine.h"
#include "reception/visit/VisitStore.h"

namespace clinic::dental::lab {

namespace {

// Columns written by the windows (the key is the database's).
QStringList writableColumns() {
    // The insert and the update both take their columns from this list, so a column left out here
    // is never stored by saveOrder. row_version is absent because the update passes it separately.
    QStringList cols{"code_bimar", "code_pezeshk", "code_darman", "code_dastyar", "code_moshtari", "code_tarefeh",
                     "tarikh", "taikh_tahvil", "tarikh_alarm", "tedad", "code_range", "sharh", "etmam", "sh_factor",
                     "r_bes", "code_sabt_daem_labratvar", "fak_bala", "fak_paein", "yek_tarafeh", "do_tarafeh"};
    cols << toothColumns();
    cols << QStringList{"ur", "ul", "ll", "lr", "code_user_insert", "insert_time", "code_user_edit", "edit_time"};
    return cols;
}

// Hash keys are case-sensitive while SQL in this program spells some columns in mixed case, so
// names are lowered to match the literals used for lookups. r_bes goes through Money to give a
// loaded charge the same form as a computed one.
Order orderOf(const Row& r) {
    Order o;
    for (int i = 0; i < r.count(); ++i) o.insert(r.name(i).toLower(), r.at(i));
    o.insert("r_bes", Money::fromVariant(o.value("r_bes")).toVariant());
    return o;
}

// A missing count is taken as 0, so choosing a tariff before entering a count gives a charge of
// amount times 0.
qint64 asCount(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

}  // namespace

QStringList toothColumns() {
    QStringList cols;
    // Quadrant is the outer loop and tooth the inner one: q = 2 and t = 3 fill the pattern to d23.
    for (int q = 1; q <= 4; ++q)
        for (int t = 1; t <= 8; ++t) cols << QStringLiteral("d%1%2").arg(q).arg(t);
    return cols;
}

// Nothing is written here: the order gets its code_labratvar only when saveOrder inserts it. The
// count, tariff and laboratory stay unset until they are chosen.
Order newOrder(const AppState& state, const reception::visit::VisitLine& line) {
    Order o;
    for (const char* c : {"code_bimar", "code_pezeshk", "code_darman", "code_dastyar"}) o.insert(c, line.integer(c));
    o.insert("tarikh", state.Program_Tarikh);
    o.insert("etmam", 0);
    o.insert("sh_factor", 0);
    o.insert("code_sabt_daem_labratvar", 0);
    o.insert("r_bes", Money().toVariant());
    o.insert("insert_time", Clock::now());
    o.insert("code_user_insert", state.Program_Code_User);
    // Flags start as explicit zeros because saveOrder inserts whatever the hash holds, and an
    // absent key would be bound as an empty value.
    for (const char* c : {"fak_bala", "fak_paein", "yek_tarafeh", "do_tarafeh"}) o.insert(c, 0);
    for (const QString& c : toothColumns()) o.insert(c, 0);
    return o;
}

std::optional<Order> loadOrder(Database& db, qint64 code) {
    // Zero is the value deleteOrder leaves in a cleared link, so it means "no order" and needs no
    // query.
    if (code <= 0) return std::nullopt;
    const Row r = db.first("SELECT * FROM labratvar WHERE code_labratvar = ?", {code});
    if (r.isEmpty()) return std::nullopt;
    return orderOf(r);
}

reception::visit::VisitLine storedLine(Database& db, qint64 codeMorajeh) {
    if (auto line = reception::visit::load(db, codeMorajeh)) return *line;
    return reception::visit::VisitLine::fromRow(Row());
}

Row namesOf(Database& db, const Order& o) {
    // Separate subqueries let one unknown code give a NULL name without losing the others, and the
    // outer SELECT has no FROM, so a row comes back regardless. The bound values follow the
    // placeholders by position: code_dastyar is sixth, after code_tarefeh, and the two user codes
    // come last.
    return db.first(
        "SELECT (SELECT name || ' ' || famil FROM bimaran WHERE code_bimar = ?) AS name_bimar,"
        " (SELECT name_pezeshk FROM pezeshkan WHERE code_pezeshk = ?) AS name_pezeshk,"
        " (SELECT name_darman FROM darmanha WHERE code_darman = ?) AS name_darman,"
        " (SELECT name_moshtari FROM moshtari WHERE code_moshtari = ?) AS name_moshtari,"
        " (SELECT name_tarefeh FROM Tarefeh_Labratvar WHERE code_tarefeh = ?) AS name_tarefeh,"
        " (SELECT name_dastyar FROM dastyaran WHERE code_dastyar = ?) AS name_dastyar,"
        " (SELECT name_user FROM users WHERE code_user = ?) AS name_user_insert,"
        " (SELECT name_user FROM users WHERE code_user = ?) AS name_user_edit",
        {o.value("code_bimar").toLongLong(), o.value("code_pezeshk").toLongLong(), o.value("code_darman").toLongLong(),
         o.value("code_moshtari").toLongLong(), o.value("code_tarefeh").toLongLong(), o.value("code_dastyar").toLongLong(),
         o.value("code_user_insert").toLongLong(), o.value("code_user_edit").toLongLong()});
}

OrderStart startOrder(Database& db, const AppState& state, const reception::visit::VisitLine& line) {
    // A link to a row that no longer exists falls through to a new order instead of failing.
    if (auto existing = loadOrder(db, line.integer("code_labratvar"))) return {*existing, false};
    return {newOrder(state, line), true};
}

// An amount of 200 with a count of 3 gives 600. A lookup that comes back with code 0 keeps the
// charge passed in, so an order without a known tariff is not reset to zero.
Money chargeFor(Database& db, qint64 tariffCode, qint64 count, Money current) {
    const Tariff t = tariffByCode(db, tariffCode);
    if (t.code == 0) return current;
    return t.amount.times(count);
}

void chooseTariff(Database& db, Order& order, qint64 laboratory, qint64 tariffCode) {
    order.insert("code_moshtari", laboratory);
    order.insert("code_tarefeh", tariffCode);
    order.insert("r_bes", chargeFor(db, tariffCode, asCount(order.value("tedad")),
                                    Money::fromVariant(order.value("r_bes"))).toVariant());
}

// The new count is passed on directly, while the tariff comes from the order, so chooseTariff must
// have stored code_tarefeh for the charge to follow the count.
void setCount(Database& db, Order& order, qint64 count) {
    order.insert("tedad", count);
    order.insert("r_bes", chargeFor(db, order.value("code_tarefeh").toLongLong(), count,
                                    Money::fromVariant(order.value("r_bes"))).toVariant());
}

// The date is matched as exact text, so it must have the stored "yyyy/mm/dd" form. The trace shows
// the statement with its placeholder, not the date.
int alarmedOn(Database& db, const AppState& state, const QString& tarikh) {
    const QString sql = QStringLiteral("SELECT count(*) FROM labratvar WHERE tarikh_alarm = ?");
    Add_Debug_Log(state, sql);
    return db.scalar(sql, {tarikh}, 0).toInt();
}

// The mark alone does not lock: an order marked 57 becomes editable again once hesab has no row
// 57.
bool isPosted(Database& db, qint64 ledgerId) {
    if (ledgerId <= 0) return false;
    return db.scalar("SELECT COUNT(*) FROM hesab WHERE ID = ?", {ledgerId}).toLongLong() > 0;
}

bool isPosted(Database& db, const Order& order) {
    return isPosted(db, order.value("code_sabt_daem_labratvar").toLongLong());
}

// This answers for the moment editing starts; saveOrder looks at the posting again inside its
// transaction, since it can change in between.
Outcome mayEdit(Database& db, const AppState& state, const Order& order) {
    if (!state.right(EditRight)) return Outcome::refused(texts::noRight());
    if (isPosted(db, order)) return Outcome::refused(texts::postedNoEdit());
    return Outcome::done();
}

Outcome mayDelete(Database& db, const AppState& state, const Order& order) {
    if (!state.right(DeleteRight)) return Outcome::refused(texts::noRight());
    if (isPosted(db, order)) return Outcome::refused(texts::postedNoDelete());
    return Outcome::done();
}

Outcome saveOrder(Database& db, const AppState& state, Order& order, bool isNew, const LinkWriter& link) {
    if (!state.right(EditRight) && !state.right(InsertRight)) return Outcome::refused(texts::noRight());
    // Dates are stored as the calendar's "yyyy/mm/dd": a typed 14051003 is taken as that day,
    // a day the calendar does not have (1405/13/45) refuses the save, naming the box.
    const std::pair<const char*, QString> dates[] = {{"tarikh", QStringLiteral("تاريخ")},
                                                     {"taikh_tahvil", QStringLiteral("تاريخ تحويل")},
                                                     {"tarikh_alarm", QStringLiteral("تاريخ الارم")}};
    // Runs before the transaction opens, so a bad date costs no database work. Empty dates are
    // skipped and stay optional. The order is changed in place: if the third date is refused, the
    // first two are already normalised.
    for (const auto& [column, caption] : dates) {
        const QString typed = order.value(column).toString().trimmed();
        if (typed.isEmpty()) continue;
        const QString day = date::fromTyped(typed);
        if (day.isEmpty()) return Outcome::refused(date::badDateText(caption, typed));
        order.insert(column, day);
    }
    // The teeth are kept in Latin digits however typed, as the visit lines keep them.
    for (const char* c : {"ur", "ul", "ll", "lr"})
        if (order.value(c).typeId() == QMetaType::QString && !order.value(c).isNull()) order.insert(c, toLatinDigits(order.value(c).toString()));
    // The register's "=0" filters find an order without an invoice or a posting.
    for (const char* c : {"sh_factor", "code_sabt_daem_labratvar"})
        if (order.value(c).isNull() || order.value(c).toString().trimmed().isEmpty()) order.insert(c, 0);
    Transaction tx(db);
    lockTariffUse(db, order.value("code_tarefeh").toLongLong());
    const QStringList cols = writableColumns();
    QVariantList values;
    qint64 code = order.value("code_labratvar").toLongLong();
    if (isNew) {
        // Values are collected in the order of cols, which also sets the number of placeholders,
        // so the three always agree.
        for (const QString& c : cols) values << order.value(c);
        code = db.insertReturningId(
            "INSERT INTO labratvar (" + cols.join(", ") + ") VALUES (" + placeholders(int(cols.size())) + ")", values,
            "code_labratvar");
        order.insert("code_labratvar", code);
        if (link) link(code);
    } else {
        // A posted order is locked however the edit was reached (another workstation may
        // have posted it since this one started editing).
        if (isPosted(db, loadOrder(db, code).value_or(order))) return Outcome::refused(texts::postedNoEdit());
        // Both stamps must be set before the loop below copies the columns into the edit, or the
        // old editor and time would be written.
        order.insert("code_user_edit", state.Program_Code_User);
        order.insert("edit_time", Clock::now());
        // Every column is written, not only those that differ: a save is the order as the
        // window shows it, stamped with its editor, even when nothing else changed.
        rowversion::Edit e;
        // The version is the one read with the order, not that of the row just reloaded for the
        // posting check. Using the fresh one would let this save silently overwrite another
        // workstation's changes.
        e.row = {"labratvar", "code_labratvar", code, order.value("row_version").toLongLong()};
        for (const QString& c : cols) e.changes.push_back({c, order.value(c)});
        // The new version goes back into the order, so the same window can save again without
        // reloading. Only a stale row becomes a refusal here; other errors reach the caller.
        try {
            // Refused when another workstation saved the order since this one read it.
            order.insert("row_version", *rowversion::update(db, e));
        } catch (const StaleRowError&) {
            return Outcome::refused(rowversion::staleMessage());
        }
    }
    tx.commit();
    return Outcome::done(code);
}

Outcome deleteOrder(Database& db, const AppState& state, const Order& order, const std::function<void()>& clearLink) {
    const qint64 code = order.value("code_labratvar").toLongLong();
    Transaction tx(db);
    // The order as shown: locked first, so a save or a posting at another workstation is
    // either seen here or waits; one that came in after the order was read refuses the delete.
    const rowversion::RowRef row{"labratvar", "code_labratvar", code, order.value("row_version").toLongLong()};
    const auto now = rowversion::lock(db, row);
    // An empty result means the row is gone. An order read at version 4 and found at version 5 is
    // refused as well.
    if (!now || *now != *row.version) return Outcome::refused(rowversion::staleMessage());
    // The row is reloaded under the lock so that the posting mark tested is the current one, not
    // the caller's copy.
    const Outcome may = mayDelete(db, state, loadOrder(db, code).value_or(order));
    if (!may.ok) return may;
    // Runs only after every check has passed, and before the commit, so an exception from it keeps
    // the order in place.
    if (clearLink) clearLink();
    rowversion::remove(db, row);
    // The version moves on, so a desk holding the line reloads it instead of writing the link back.
    db.exec("UPDATE morajeat SET code_labratvar = 0, row_version = row_version + 1 WHERE code_labratvar = ?", {code});
    tx.commit();
    return Outcome::done(code);
}

}  // namespace clinic::dental::lab
