/*
 * Computes the money of one day into numbered slots and writes them, with the search's parameters,
 * to the user's filter row. handOver calls daySums for the first date, builds the SET list and its
 * values side by side, rewrites the row in a transaction and then publishes the filter in the
 * application state. Slots are positions, not codes: fill hands them out in the order of the rows.
 */
#include "reception/search/FilterHandOver.h"
#include "reception/search/SearchStore.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"

namespace clinic::reception::search {

namespace {
// SQLite sums NUMERIC columns in floating point; whole ten-thousandths add up exactly.
QString exactSum(const QString& expr) { return "SUM(CAST(ROUND((" + expr + ")*10000) AS BIGINT))"; }

// Expects a sum already scaled by exactSum: 12.5 arrives as 125000 units. Null stays empty rather
// than becoming zero.
std::optional<Money> units(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return Money::fromUnits(v.toLongLong());
}

Rows traced(Database& db, const AppState& state, const QString& sql, const QVariantList& params) {
    Add_Debug_Log(state, sql);
    return db.rows(sql, params);
}

// Fills the slots first..last with the rows in order; the rest of the range stays empty.
void fill(PaySlots& sl, int first, int last, const Rows& rows) {
    // A row with a null code or sum is not stored but still uses up its slot. With cash headings
    // null, 4 and 7, slot 20 stays empty, 4 goes to 21 and 7 to 22.
    int slot = first;
    for (const Row& r : rows) {
        if (slot > last) break;   // the slots are fixed; further kinds have no place
        if (!r["code_pay"].isNull() && !r["r_pay"].isNull()) sl[slot] = {r.text("name_pay"), units(r["r_pay"])};
        ++slot;
    }
}
}  // namespace

PaySlots daySums(Database& db, const AppState& state, const QString& day) {
    PaySlots sl;
    fill(sl, FirstPaymentSlot, LastPaymentSlot,
         traced(db, state,
                QString("SELECT m.code_pay AS code_pay, ") +
                    "(SELECT name_pay FROM pay WHERE code_pay=m.code_pay) AS name_pay, " +
                    exactSum("m.r_bes") +
                    " AS r_pay FROM morajeat m WHERE m.code_pay > 0 AND m.r_bes <> 0 AND m.tarikh=?"
                    " GROUP BY m.code_pay ORDER BY m.code_pay",
                {day}));
    // SUM over no rows yields one row holding null, so on a day without visits the slot has its
    // name but no amount.
    const Rows insurer =
        traced(db, state, "SELECT " + exactSum("r_bimeh") + " AS s_r_bimeh FROM morajeat WHERE tarikh=?", {day});
    sl[InsurerSlot] = {QStringLiteral(" بیمه "), units(insurer.empty() ? QVariant() : insurer.front()["s_r_bimeh"])};

    // A database without the cash book has no cash-box sl.
    if (!db.tableExists("hesab_sandogh")) return sl;
    // The minus sign turns the expenses negative; the cash entries by heading below keep their
    // sign.
    const Rows expense =
        traced(db, state, "SELECT -" + exactSum("bed") + " AS s_bed FROM hesab_sandogh WHERE tarikh=?", {day});
    sl[ExpenseSlot] = {QStringLiteral(" هزینه صندوق "), units(expense.empty() ? QVariant() : expense.front()["s_bed"])};
    fill(sl, FirstCashSlot, LastCashSlot,
         traced(db, state,
                QString("SELECT m.code_babat AS code_pay, ") +
                    "(SELECT name_babat FROM babat WHERE code_babat=m.code_babat) AS name_pay, " + exactSum("m.bed") +
                    " AS r_pay FROM hesab_sandogh m WHERE m.tarikh=? GROUP BY m.code_babat ORDER BY " +
                    // An entry without a heading takes the first slot on both engines.
                    dialect::nullsFirst(db.engine(), "m.code_babat"),
                {day}));
    return sl;
}

void handOver(Database& db, AppState& state, const ReportFilter& filter) {
    const ReportParams& p = filter.params;
    const PaySlots sl = daySums(db, state, p.Tarikh_Az_Gozaresh);
    QStringList sets = {"tarikh_from=?", "tarikh_to=?", "tarikh_emroz=?", "code_user=?", "code_shift=?",
                        "program_code_shift=?"};
    // The values must follow the order of the placeholders: the six fields above, then a name and
    // an amount per slot, then the two keys of the WHERE.
    QVariantList values = {p.Tarikh_Az_Gozaresh, p.Tarikh_Ta_Gozaresh, state.Program_Tarikh.left(10),
                           p.Code_User_Gozaresh, p.Code_Shift_Gozaresh, state.Program_Code_Shift};
    // Runs over every slot from 0 to 30, so those daySums never fills (0 and 13 to 19) are written
    // as null too.
    for (int i = 0; i <= LastCashSlot; ++i) {
        sets << QStringLiteral("name_pay_%1=?").arg(i) << QStringLiteral("r_pay_%1=?").arg(i);
        values << (sl[i].name.isNull() ? QVariant() : QVariant(sl[i].name))
               << (sl[i].amount ? sl[i].amount->toVariant() : QVariant());
    }
    values << state.Program_Code_User << state.Computer_Name;
    // Clearing and filling share one transaction, so the cleared row is not committed without its
    // new values.
    Transaction t(db);
    clearFilterRow(db, state);   // sl this search does not fill start empty
    db.exec("UPDATE morajeat_filter SET " + sets.join(',') + " WHERE program_code_user=? AND computer_name=?", values);
    t.commit();
    // Published only after the commit: an exception before this point leaves the previous search
    // in force.
    publish(state, filter);
}

}  // namespace clinic::reception::search
