/*
 * Fills the daily cash page for one user, shift and date from the visit lines in morajeat. The
 * three lists share one path: a Where gathers conditions and bound values, largestFirst groups,
 * sums and sorts, and withMoney turns the sums into money values. The payment kinds have a grouped
 * read of their own. reportData runs all four and stores the results under the template's fixed
 * names. It checks neither the right nor the boxes, so checkShow has to come first.
 */
#include "accounts/daily_cash/DailyCash.h"
#include "records/visit/ServiceNames.h"
#include "core/auth/NoRight.h"
#include "accounts/cashbook/LookupColumn.h"
#include "core/date/DateText.h"
#include "core/errors/InputError.h"
#include "core/log/SqlTextLog.h"
#include "core/log/Trace.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/money/ExactSum.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic::accounts::dailycash {

QString noRightText() { return clinic::noRightText(); }
QString badParametersText() {
    return QStringLiteral(".  پارامترهاي تاريخ ، كاربر و شيفت بايد درست انتخاب شوند ");
}

bool mayShow(const AppState& state) { return state.right(QStringLiteral("AB_view_sarjame_darman_print")); }

// The right is tested before the boxes, so a user without it gets the refusal whatever was chosen.
// The date needs at least eight characters once trimmed, and user and shift need positive codes,
// because the report is for exactly one of each.
void checkShow(const AppState& state, const Input& in) {
    if (!mayShow(state)) throw InputError(noRightText());
    if (in.tarikh.trimmed().size() < 8 || in.codeUser <= 0 || in.codeShift <= 0) throw InputError(badParametersText());
}

namespace {
// The filter lines the three lists share: each only for a box that holds a code.
struct Where {
    // The text is appended to a WHERE that already has a condition, hence the leading AND in each
    // piece. Placeholders are matched by position, so text and values must grow together and in
    // the same order.
    QString text;
    QVariantList values;
    // The column name becomes part of the statement, so pass literals only; the code itself is
    // bound. With user 5, shift 2 and department 0 the text is " AND m.code_user_insert=? AND
    // m.code_shift=?" and the values are 5 and 2.
    void code(const char* column, qint64 v) {
        if (v == 0) return;
        text += QStringLiteral(" AND m.") + QLatin1String(column) + "=?";
        values << v;
    }
    // A blank date adds no condition, so the list then spans all dates.
    void day(const QString& tarikh) {
        if (tarikh.trimmed().isEmpty()) return;
        text += " AND m.tarikh=?";
        values << tarikh.trimmed();
    }
};

// With the debug switch on, the statement and its values are kept before it runs.
void traced(Database& db, const Input& in, const QString& sql, const QVariantList& values) {
    if (!in.debug) return;
    QStringList shown;
    for (const QVariant& v : values) shown << v.toString();
    // The values follow the statement on a line of their own in placeholder order, for example [5,
    // 2, 1402/01/05].
    const QString text = sql + QStringLiteral("\n[") + shown.join(", ") + ']';
    Save_Sql_Text_File(text);
    Add_Record_Sql_Text_Log(db, text);
}

// Exact sums come back as ten-thousandths; the rows carry them as money values.
Rows withMoney(Rows rows, const QString& column) {
    // The column is overwritten in place: 1250000 units become the amount 125. Run this once per
    // column, since a second pass would read money as units.
    for (Row& r : rows) r.set(column, money::unitsValue(r.value(column)).toVariant());
    return rows;
}
}  // namespace

namespace {
// Visit lines of the filter grouped by `key`, with their count and the exact sum of
// `amount` as `as`, largest sum first; `names` adds the looked-up columns.
Rows largestFirst(Database& db, const QString& key, const QString& amount, const QString& as, const QString& stem,
                  const Where& w, const QString& names, const Input& in) {
    // Grouping happens in the inner query, so `names` is looked up once per group and must refer
    // to g, not m. `stem` may not be empty, because w.text starts with AND. The key as second sort
    // column settles equal sums, which keeps the choice of rows steady when the page shows only
    // the first few.
    const QString sql = "SELECT g.*" + names + " FROM (SELECT m." + key + ", COUNT(*) AS tedad, " +
                        money::unitsSum("m." + amount) + " AS " + as + " FROM morajeat m WHERE " + stem + w.text +
                        " GROUP BY m." + key + ") g ORDER BY g." + as + " DESC, g." + key;
    traced(db, in, sql, w.values);
    Rows rows = db.rows(sql, w.values);
    // How many rows each list read: the developer's trace, never a box in the clerk's way.
    if (in.debug)
        trace::write(sql + QStringLiteral("\n\r") + QStringLiteral("Tedad Record ") + QStringLiteral("\n\r") +
                     QString::number(rows.size()));
    return withMoney(std::move(rows), as);
}
}  // namespace

Rows doctorsWork(Database& db, const Input& in) {
    Where w;
    w.code("code_user_insert", in.codeUser);
    w.code("code_shift", in.codeShift);
    w.code("code_bakhsh", in.codeBakhsh);
    w.day(in.tarikh);
    // This list has no condition of its own; "1>0" is there only so that the filter's AND has
    // something to follow.
    return largestFirst(db, "code_pezeshk", "r_azad", "s_azad", "1>0", w,
                        accounts::cashbook::lookupColumn("pezeshkan", "x.name_pezeshk", "x.code_pezeshk=g.code_pezeshk",
                                               "name_pezeshk"),
                        in);
}

// The one list that the service-class box narrows. Its names are filled in after the query, unlike
// the other two lists, which look them up in the statement.
Rows consumables(Database& db, AppState&, const Input& in) {
    Where w;
    w.code("code_user_insert", in.codeUser);
    w.code("code_shift", in.codeShift);
    w.code("code_bakhsh", in.codeBakhsh);
    w.code("code_tabagheh_darman", in.codeTabaghehDarman);
    w.day(in.tarikh);
    // The empty name_darman column only reserves the field that the loop below fills.
    Rows rows = largestFirst(db, "code_darman", "r_azad", "s_azad", "m.code_daro=2", w, ", '' AS name_darman", in);
    // The services' names from the catalogue, for the whole list in one reading.
    QList<qint64> codes;
    // Visit lines without a service code form one group with a null key; it has nothing to look up
    // and is left out of the request.
    for (const Row& r : rows)
        if (!r.value("code_darman").isNull()) codes << r.integer("code_darman");
    const auto names = records::visit::serviceNames(db, codes);
    for (Row& r : rows) {
        const QVariant code = r.value("code_darman");
        // A null code or one the catalogue does not know gets a null name, and the row stays in
        // the list with its sum.
        r.set("name_darman", !code.isNull() && names.contains(code.toLongLong()) ? QVariant(names.value(code.toLongLong()))
                                                                                  : QVariant());
    }
    return rows;
}

Rows supplementaryPatients(Database& db, const Input& in) {
    Where w;
    w.code("code_user_insert", in.codeUser);
    w.code("code_bakhsh", in.codeBakhsh);
    w.code("code_bimeh", in.codeBimeh);
    w.code("code_shift", in.codeShift);
    w.day(in.tarikh);
    // The condition works on single lines before they are summed: a patient with lines of 300, 0
    // and 200 comes out with 500 and a tedad of 2. The insurer box narrows this list alone.
    return largestFirst(
        db, "code_bimar", "r_mokammel", "s_r_mokammel", "m.r_mokammel>0", w,
        accounts::cashbook::lookupColumn("bimaran", "x.name || ' ' || x.famil", "x.code_bimar=g.code_bimar", "name") +
            accounts::cashbook::lookupColumn("bimaran", "x.code_meli", "x.code_bimar=g.code_bimar", "code_meli"),
        in);
}

// User, shift and date are bound unconditionally here, so a 0 matches only lines holding 0 instead
// of lifting the filter as in Where. The department, insurer and service-class boxes have no
// effect on these sums.
PaymentKinds paymentKinds(Database& db, const Input& in) {
    PaymentKinds k;
    // One grouped read for the four kinds; the sum of all is the sum of the four.
    const QString sql = "SELECT m.code_pay, COUNT(*) AS tedad, " + money::unitsSum("m.r_bes") +
                        " AS s_r_bes FROM morajeat m WHERE m.code_pay>0 AND m.code_pay<5"
                        " AND m.code_user_insert=? AND m.code_shift=? AND m.tarikh=? GROUP BY m.code_pay";
    const QVariantList values{in.codeUser, in.codeShift, in.tarikh.trimmed()};
    traced(db, in, sql, values);
    const Rows rows = db.rows(sql, values);
    // A kind without lines returns no row and keeps its zero amount and count. The WHERE admits
    // only codes 1 to 4, so each row lands in one case and the total cannot drift from the four.
    for (const Row& r : rows) {
        const KindSum s{money::unitsValue(r.value("s_r_bes")), r.integer("tedad")};
        switch (r.integer("code_pay")) {
        case 1: k.cash = s; break;
        case 2: k.cheque = s; break;
        case 3: k.card = s; break;
        case 4: k.refund = s; break;
        }
        // Kind 4 is added like the others; the sign stored on its lines decides which way it moves
        // the total. Cash 500 in 3 lines and card 200 in 1 give 700 and 4.
        k.all.amount += s.amount;
        k.all.count += s.count;
    }
    return k;
}

namespace {
// The list has its one row even when the kind is empty, with a zero amount and count. The field
// names are passed in because the template does not use the same ones for each list.
std::vector<report::ReportData> oneRow(const char* amountField, const char* countField, const KindSum& s) {
    report::ReportData r;
    r.set(QLatin1String(amountField), s.amount);
    r.set(QLatin1String(countField), s.count);
    return {r};
}

// Table and column names are joined into the statement, so they must be literals; only the code is
// bound.
QString nameOf(Database& db, const QString& table, const QString& key, const QString& nameCol, qint64 code) {
    return db.scalar("SELECT " + nameCol + " FROM " + table + " WHERE " + key + "=?", {code}).toString();
}

// Fills <name>_1.. of up to `shown` rows; returns the total of the rows shown.
struct Slot {
    // `object` is the template name without its number, `field` the row's column, and `money`
    // decides whether the value is set as an amount or as text.
    const char* object;
    const char* field;
    bool money;
};
Money fillSlots(report::ReportData& d, const Rows& rows, int shown, std::initializer_list<Slot> columns,
                const char* amountField) {
    Money total;
    // Template numbers start at 1, so row 0 fills M_Name_Pezeshk_1. With three rows and seven
    // places, numbers 4 to 7 are not set at all.
    for (int k = 0; k < shown && k < int(rows.size()); ++k) {
        const Row& r = rows[size_t(k)];
        for (const Slot& s : columns) {
            const QString name = QLatin1String(s.object) + QString::number(k + 1);
            if (s.money) d.set(name, Money::fromVariant(r.value(QLatin1String(s.field))));
            else d.set(name, r.text(QLatin1String(s.field)));
        }
        total += Money::fromVariant(r.value(QLatin1String(amountField)));
    }
    return total;
}
}  // namespace

report::ReportData reportData(Database& db, AppState& state, const Input& in) {
    report::ReportData d;
    d.set("printed_at", date::dateTimeText(Clock::now()));
    d.set("M_Shift", nameOf(db, "shiftha", "code_shift", "name_shift", in.codeShift));
    d.set("M_User", nameOf(db, "users", "code_user", "name_user", in.codeUser));
    d.set("M_Tarikh", in.tarikh);

    // fillSlots is an argument of this call, so the numbered fields are already in `d` when its
    // total is stored.
    d.set("M_SUM_Karkerd_Pezeshk",
          fillSlots(d, doctorsWork(db, in), 7,
                    {{"M_Name_Pezeshk_", "name_pezeshk", false}, {"M_Karkerd_Pezeshk_", "s_azad", true}}, "s_azad"));
    d.set("M_SUM_Masraf_Morajeat",
          fillSlots(d, consumables(db, state, in), 7, {{"M_Name_Masraf_", "name_darman", false}, {"M_S_Masraf_", "s_azad", true}},
                    "s_azad"));
    d.set("M_SUM_Mablagh", fillSlots(d, supplementaryPatients(db, in), 11,
                                     {{"M_Name_Bimar_", "name", false},
                                      {"M_Code_Meli_", "code_meli", false},
                                      {"M_Mablagh_", "s_r_mokammel", true}},
                                     "s_r_mokammel"));

    const PaymentKinds k = paymentKinds(db, in);
    // The names on the left belong to the template: the card sum goes to DB_Variz_morajeat and
    // kind 4 to DB_havale_Morajeat. The cheque list calls its amount S_Mablagh, the others
    // s_r_bes.
    d.setList("DB_Naghde_Morajeat", oneRow("s_r_bes", "tedad_naghd", k.cash));
    d.setList("DB_Variz_morajeat", oneRow("s_r_bes", "tedad_variz", k.card));
    d.setList("DB_cheque", oneRow("S_Mablagh", "tedad_cheque", k.cheque));
    d.setList("DB_havale_Morajeat", oneRow("s_r_bes", "tedad_havaleh", k.refund));
    d.setList("DB_Sarjame_Anva_Pardakht", oneRow("s_r_bes", "tedad_pardakht", k.all));
    return d;
}

}  // namespace clinic::accounts::dailycash
