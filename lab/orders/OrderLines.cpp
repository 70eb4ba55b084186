/*
 * Prices, stores, deletes and reprices the test lines of a laboratory order and keeps their result
 * rows in step. priceLine fills a line in memory from the tariff and writes no row; saveLine
 * stores the amounts it is handed without pricing them, so a changed test has to go through
 * priceLine first. saveLine and repriceOrder both write through writeLine, and they, like
 * deleteLine, call computeTotals once the lines have changed. Result rows are tied to a line by
 * order and radif, not by the line's own code, which is why the duplicate checks matter.
 */
#include "core/db/CodeAllocator.h"
#include "core/db/CodeNames.h"
#include "core/db/Dialect.h"
#include "core/lookup/Lookups.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "lab/definitions/Panels.h"
#include "lab/orders/LabOrders.h"
#include "lab/orders/OrderValues.h"
#include "records/lookup/RecordLookups.h"
#include "records/visit/VisitMonth.h"

namespace clinic::lab::orders {

using detail::flag;
using detail::money;
using detail::whole;

OrderLine lineFromRow(const Row& r) {
    OrderLine l;
    l.code_morajeh = r.integer("code_morajeh");
    l.code_noskheh = r.integer("code_noskheh");
    l.radif = r.integer("radif");
    l.code_darman = r.integer("code_darman");
    l.not_bimeh = r.flag("not_bimeh");
    l.row_version = r.integer("row_version");
    l.r_azad = money(r, "r_azad");
    l.r_bimar = money(r, "r_bimar");
    l.r_bimeh = money(r, "r_bimeh");
    l.r_mabeh = money(r, "r_mabeh");
    l.r_takhfif = money(r, "r_takhfif");
    l.r_yaraneh = money(r, "r_yaraneh");
    l.r_mokammel = money(r, "r_mokammel");
    l.r_pezeshk = money(r, "r_pezeshk");
    l.r_bed = money(r, "r_bed");
    l.r_bes = money(r, "r_bes");
    return l;
}

std::vector<OrderLine> orderLines(Database& db, qint64 code_noskheh) {
    std::vector<OrderLine> out;
    for (const Row& r : db.rows("SELECT * FROM morajeat WHERE code_noskheh = ? ORDER BY code_morajeh", {code_noskheh}))
        out.push_back(lineFromRow(r));
    return out;
}

// Maps service code to name for the whole order in one query. Lines that share a service share one
// entry, and a line with code_darman 0 has to expect no name here.
QHash<qint64, QString> lineServiceNames(Database& db, qint64 code_noskheh) {
    QHash<qint64, QString> names;
    for (const CodeName& s : codeNames(db, "darmanha", "code_darman", "name_darman",
                                        Conditions().add("code_darman IN (SELECT code_darman FROM morajeat WHERE code_noskheh = ?)",
                                                         {code_noskheh})))
        names.insert(s.code, s.name);
    return names;
}

// Gives 0 when the service has no row.
qint64 serviceClass(Database& db, qint64 code_darman) {
    return db.scalar("SELECT code_tabagheh_darman FROM darmanha WHERE code_darman=?", {code_darman}, 0).toLongLong();
}

namespace {

// The order's tariff: the insurer's rows, in the laboratory department when one is set.
Conditions tariffWhere(Database& db, qint64 code_bimeh) {
    // Shared by tariffRow and orderTariff, so the list of tests offered and the price found for
    // one of them come from the same set of rows.
    Conditions c;
    c.equal("code_bimeh", code_bimeh);
    const qint64 dept = labDepartment(db);
    if (dept > 0) c.equal("code_bakhsh", dept);
    return c;
}

std::optional<Row> firstRow(Database& db, const QString& sql, const QVariantList& params) {
    Row r = db.first(sql, params);
    if (r.isEmpty()) return std::nullopt;
    return r;
}

// The code_morajeh <> ? part keeps a stored line from counting as its own duplicate when it is
// saved again under the same test. A new line passes 0 and is compared with the stored lines.
bool takenByAnotherLine(Database& db, qint64 code_noskheh, qint64 radif, qint64 code_morajeh) {
    return db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_noskheh = ? AND radif = ? AND code_morajeh <> ?",
                     {code_noskheh, radif, code_morajeh}, 0).toLongLong() > 0;
}

// One filled row under the test is enough. The blank rows that writeResultRows inserts do not
// count, so a test without typed results can be swapped without a question.
bool resultsEntered(Database& db, qint64 code_noskheh, qint64 parent_radif) {
    return db.scalar("SELECT COUNT(*) FROM natije_azmayeshat WHERE code_noskheh = ? AND parent_radif = ? "
                     "AND Natije_Azmayesh IS NOT NULL AND Natije_Azmayesh <> ''",
                     {code_noskheh, parent_radif}, 0).toLongLong() > 0;
}

// Clears the service as well as the money, so writeResultRows makes no rows for such a line. radif
// and not_bimeh stay as they are.
void zeroAmounts(OrderLine& l) {
    l.code_darman = 0;
    l.r_azad = l.r_bimar = l.r_bimeh = l.r_mabeh = l.r_takhfif = Money();
    l.r_yaraneh = l.r_mokammel = l.r_pezeshk = l.r_bed = l.r_bes = Money();
}

// The blank result rows of the line's test, or the kept ones brought up to the line's
// service and header; none for a test without results or a line without a service.
void writeResultRows(Database& db, const AppState& state, const OrderHeader& h, const OrderLine& l) {
    if (!testHasResults(l.radif) || l.code_darman == 0) return;
    const Row t = db.first("SELECT code_ertebat, code_bimeh, code_bakhsh, code_tabagheh_darman FROM darmanha "
                           "WHERE code_darman = ?", {l.code_darman});
    // The order of these eight values matches both the SET list of the UPDATE and the columns from
    // shomare_nobat to tarikh in the INSERT; change all three together.
    const QVariantList link{h.shomare_nobat, l.code_darman, t.text("code_ertebat"), t.integer("code_bimeh"),
                            t.integer("code_bakhsh"), t.integer("code_tabagheh_darman"), h.code_bimar, h.tarikh};
    const bool kept = db.scalar("SELECT COUNT(*) FROM natije_azmayeshat WHERE code_noskheh = ? AND parent_radif = ?",
                                {h.code_noskheh, l.radif}, 0).toLongLong() > 0;
    // Existing rows get new header and service values but keep their results, child tests,
    // priority and inserting user. That lets an order be repriced after results were typed.
    if (kept) {
        QVariantList p = link;
        p << h.code_noskheh << l.radif;
        db.exec("UPDATE natije_azmayeshat SET shomare_nobat = ?, code_darman = ?, code_ertebat = ?, code_bimeh = ?, "
                "code_bakhsh = ?, code_tabagheh = ?, code_bimar = ?, tarikh = ? "
                "WHERE code_noskheh = ? AND parent_radif = ?", p);
        return;
    }
    std::vector<lab::definitions::PanelLine> items = lab::definitions::panelLines(db, l.radif);
    // A test that is no panel still needs a row to type its result in: one row with the test as
    // both parent and child, at priority 0.
    if (items.empty()) items.push_back({0, l.radif, l.radif, 0});
    const QDateTime now = Clock::now();
    for (const lab::definitions::PanelLine& item : items) {
        QVariantList p{h.code_noskheh, item.parent, item.child, item.priority};
        p << link << state.Program_Code_User << now;
        db.exec("INSERT INTO natije_azmayeshat (code_noskheh, parent_radif, child_radif, priority, shomare_nobat, "
                "code_darman, code_ertebat, code_bimeh, code_bakhsh, code_tabagheh, code_bimar, tarikh, "
                "code_user_insert, insert_time) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)", p);
    }
}

// Writes the line under its header with its result rows (inside the caller's transaction).
// oldRadif: the test the stored line held (0 for a new line).
void writeLine(Database& db, const AppState& state, const OrderHeader& h, OrderLine& l, qint64 oldRadif) {
    const qint64 dept = labDepartment(db);
    const bool isNew = l.code_morajeh == 0;
    const qint64 code = isNew ? records::New_Code_Morajeh_Max(db) : l.code_morajeh;
    // The values stand in the order of cols, with the line's code last: it is the final column of
    // the INSERT and the WHERE value of the UPDATE. r_bes is stored as zero whatever the line
    // holds, the service count is 1, and patient, insurer, physician and date come from the
    // header, so a rewritten line picks up header changes. An update also renews shift, user and
    // insert_time.
    const QVariantList values{
        h.code_noskheh, l.radif, l.code_darman, l.r_azad.toVariant(), l.r_bimar.toVariant(), l.r_bimeh.toVariant(),
        l.r_mabeh.toVariant(), l.r_takhfif.toVariant(), l.r_yaraneh.toVariant(), l.r_mokammel.toVariant(),
        l.r_pezeshk.toVariant(), l.r_bed.toVariant(), Money().toVariant(), flag(l.not_bimeh), 1, h.code_bimar,
        h.code_bimeh, h.code_pezeshk, h.tarikh, records::visit::monthValue(h.tarikh), dept > 0 ? dept : 0, 0, 0, 0, 0,
        state.Program_Code_Shift, state.Program_Code_User, Clock::now(), code};
    const QString cols = "code_noskheh, radif, code_darman, r_azad, r_bimar, r_bimeh, r_mabeh, r_takhfif, r_yaraneh, "
                         "r_mokammel, r_pezeshk, r_bed, r_bes, not_bimeh, tedad_darman, code_bimar, code_bimeh, "
                         "code_pezeshk, tarikh, code_mah, code_bakhsh, code_yaraneh, code_mokammel, code_dastyar, "
                         "ID_Anbar_Hdr, code_shift, code_user_insert, insert_time";
    if (isNew) {
        db.exec("INSERT INTO morajeat (" + cols + ", code_morajeh) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                "?,?,?,?,?,?,?,?)", values);
    } else {
        QString sets = cols;
        // Turns "a, b, c" into "a = ?, b = ?, c"; the last column gets its " = ?" when the
        // statement is joined below. The separator in cols must therefore stay a comma and one
        // space.
        sets.replace(", ", " = ?, ");
        // A date that names no month leaves the month the line has.
        sets.replace("code_mah = ?", "code_mah = COALESCE(?, code_mah)");
        // No row updated means the line was deleted meanwhile. The exception leaves before any
        // result rows are touched.
        if (db.execute("UPDATE morajeat SET " + sets + " = ?, row_version = row_version + 1 WHERE code_morajeh = ?",
                       values) == 0)
            throw StaleRowError(orderMissingText());
    }
    // The old test's rows go with it (a test is on one line of an order only).
    if (oldRadif != 0 && oldRadif != l.radif) deleteResultRows(db, h.code_noskheh, oldRadif);
    writeResultRows(db, state, h, l);
    // Set last, because isNew and the choice between INSERT and UPDATE depend on the code still
    // being 0 for a new line.
    l.code_morajeh = code;
}

}  // namespace

// Tests 191 to 195 carry no result rows: 190 and 196 give true, 191 and 195 give false.
bool testHasResults(qint64 radif) { return radif < 191 || radif > 195; }

void deleteResultRows(Database& db, qint64 code_noskheh, qint64 parent_radif) {
    db.exec("DELETE FROM natije_azmayeshat WHERE code_noskheh = ? AND parent_radif = ?", {code_noskheh, parent_radif});
}

// When several rows fit, the lowest code_darman wins, so the same test gets the same price each
// time.
std::optional<Row> tariffRow(Database& db, qint64 code_bimeh, qint64 radif) {
    Conditions where = tariffWhere(db, code_bimeh);
    where.equal("radif", radif);
    return firstRow(db, "SELECT * FROM darmanha" + where.where() + " ORDER BY code_darman", where.values());
}

// Looks under kFreeInsurer without the department condition that tariffRow applies.
std::optional<Row> freeTariffRow(Database& db, qint64 radif) {
    return firstRow(db, "SELECT * FROM darmanha WHERE code_bimeh = ? AND radif = ? ORDER BY code_darman",
                    {kFreeInsurer, radif});
}

Rows orderTariff(Database& db, qint64 code_bimeh) {
    const Conditions where = tariffWhere(db, code_bimeh);
    return db.rows("SELECT * FROM darmanha" + where.where() + " ORDER BY radif, code_darman", where.values());
}

Pricing priceLine(Database& db, const OrderHeader& h, OrderLine& line, qint64 radif) {
    // Refused before the line is touched, so the caller's line keeps its former test and amounts.
    if (takenByAnotherLine(db, h.code_noskheh, radif, line.code_morajeh)) return {duplicateTestText()};
    const std::optional<Row> t = tariffRow(db, h.code_bimeh, radif);
    if (!t) {
        // Another test's prices never stay on the line; the same test keeps its prices.
        if (radif != line.radif) zeroAmounts(line);
        // The new test stays on the line although it has no price, with the refusal telling the
        // caller why.
        line.radif = radif;
        // An order without an insurer has no price list: every test would be "not found".
        return {h.code_bimeh <= 0 ? noInsurerText() : noTariffRowText()};
    }
    line.radif = radif;
    line.code_darman = t->integer("code_darman");
    auto take = [&](const Row& r, const char* c) { return whole(money(r, c)); };
    line.r_azad = take(*t, "r_azad");
    line.r_bimar = take(*t, "r_bimar");
    line.r_bimeh = take(*t, "r_bimeh");
    line.r_mabeh = take(*t, "r_mabeh");
    line.r_takhfif = take(*t, "r_takhfif");
    line.r_yaraneh = take(*t, "r_yaraneh");
    line.r_mokammel = take(*t, "r_mokammel");
    line.r_pezeshk = take(*t, "r_pezeshk");
    // What remains for the patient after the other shares. With r_azad 1000, r_mabeh 200, r_bimeh
    // 700, r_yaraneh 50, r_mokammel 0 and r_takhfif 30 it is 1200 - 780 = 420.
    line.r_bed = line.r_azad + line.r_mabeh - line.r_bimeh - line.r_yaraneh - line.r_mokammel - line.r_takhfif;
    line.r_bes = Money();
    // A free line takes its amounts from the free tariff, but code_darman and r_pezeshk stay those
    // of the insurer's row found above. That row is thus needed even for a free line.
    if (line.not_bimeh) {
        if (const std::optional<Row> f = freeTariffRow(db, radif)) {
            line.r_azad = take(*f, "r_azad");
            line.r_bimar = take(*f, "r_bimar");
            line.r_bimeh = take(*f, "r_bimeh");
            line.r_mabeh = take(*f, "r_mabeh");
            line.r_takhfif = take(*f, "r_takhfif");
        } else {
            // Without a free tariff row the patient pays the insurer row's full r_azad: 1000 in
            // the example above gives r_bed 1000.
            line.r_bimar = line.r_azad;
            line.r_bimeh = line.r_mabeh = line.r_takhfif = Money();
        }
        // Nothing of a free line is charged to the insurer, subsidy and supplementary share
        // included: it is paid by the free amounts.
        line.r_yaraneh = line.r_mokammel = Money();
        // Worked out again because the first r_bed used the insurer's amounts. A free row with
        // r_azad 1500, r_takhfif 100 and the rest 0 gives 1400.
        line.r_bed = line.r_azad + line.r_mabeh - line.r_bimeh - line.r_takhfif;
    }
    return {};
}

LineSave saveLine(Database& db, const AppState& state, OrderLine& line, const ConfirmDrop& confirmDrop) {
    if (!state.right(line.code_morajeh == 0 ? "ab_insert_noskheh" : "ab_edit_noskheh")) return {notPermittedText()};
    const std::optional<OrderHeader> h = loadOrder(db, line.code_noskheh);
    if (!h) return {orderMissingText()};
    // An early answer before any question is put to the user; the check is repeated under the
    // lock. Lines with radif 0, no test chosen, are exempt and may occur more than once.
    if (line.radif != 0 && takenByAnotherLine(db, h->code_noskheh, line.radif, line.code_morajeh))
        return {duplicateTestText()};
    qint64 oldRadif = 0;
    if (line.code_morajeh != 0) {
        const Row stored = db.first("SELECT radif FROM morajeat WHERE code_morajeh = ?", {line.code_morajeh});
        if (stored.isEmpty()) throw StaleRowError(orderMissingText());
        oldRadif = stored.integer("radif");
    }
    // Changing the test deletes the old test's result rows, so typed results need consent. A
    // missing callback counts as a refusal. The question comes before the retried block, so it is
    // asked once and not while the lock is held.
    if (oldRadif != 0 && oldRadif != line.radif && resultsEntered(db, h->code_noskheh, oldRadif) &&
        !(confirmDrop && confirmDrop())) {
        LineSave declined;
        declined.declined = true;
        return declined;
    }
    OrderLine written;
    bool taken = false, gone = false;
    withRetry(db, [&] {
        written = line;   // each attempt starts from the line as typed
        // Two workstations adding one test to one order: the second finds the first's line.
        // The order's deletion takes the same key: a line never outlives its order.
        dialect::lockKey(db, "laborder:" + QString::number(h->code_noskheh));
        // The order was loaded before the lock was taken and may have been deleted since, so it is
        // looked up again.
        gone = db.first("SELECT code_noskheh FROM noskhehha WHERE code_noskheh = ?", {h->code_noskheh}).isEmpty();
        if (gone) return;
        taken = line.radif != 0 && takenByAnotherLine(db, h->code_noskheh, line.radif, line.code_morajeh);
        if (taken) return;
        writeLine(db, state, *h, written, oldRadif);
        computeTotals(db, state, h->code_noskheh);
    });
    if (gone) return {orderMissingText()};
    if (taken) return {duplicateTestText()};
    // The caller's line changes only after the write has succeeded. Had a failed attempt put a new
    // code into it, the next attempt would update a row that does not exist.
    line = written;
    return {};
}

QString deleteLine(Database& db, const AppState& state, qint64 code_morajeh) {
    if (!state.right("ab_edit_noskheh")) return notPermittedText();
    Transaction tx(db);
    // Order and test are read first: once the row is gone, nothing leads to its result rows or to
    // the order whose totals change. Typed results are deleted too, without a question.
    const Row r = db.first("SELECT code_noskheh, radif FROM morajeat WHERE code_morajeh = ?", {code_morajeh});
    if (r.isEmpty()) return orderMissingText();
    const qint64 order = r.integer("code_noskheh");
    deleteResultRows(db, order, r.integer("radif"));
    db.exec("DELETE FROM morajeat WHERE code_morajeh = ?", {code_morajeh});
    computeTotals(db, state, order);
    tx.commit();
    return {};
}

Repricing repriceOrder(Database& db, const AppState& state, qint64 code_noskheh) {
    Repricing out;
    if (!state.right("ab_edit_noskheh")) {
        out.refusal = notPermittedText();
        return out;
    }
    const std::optional<OrderHeader> h = loadOrder(db, code_noskheh);
    if (!h) {
        out.refusal = orderMissingText();
        return out;
    }
    Transaction tx(db);
    // The lines are read in full before the first write, and each is a copy that priceLine and
    // writeLine may change.
    for (OrderLine l : orderLines(db, code_noskheh)) {
        const qint64 test = l.radif;
        // The line's own radif is passed, so a line that cannot be priced keeps its stored
        // amounts. It is reported in missing and still rewritten below with the header's current
        // data.
        if (!priceLine(db, *h, l, test).priced()) out.missing.push_back(test);
        writeLine(db, state, *h, l, test);
    }
    computeTotals(db, state, code_noskheh);
    tx.commit();
    return out;
}

}  // namespace clinic::lab::orders
