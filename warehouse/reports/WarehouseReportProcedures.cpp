/*
 * Holds the four shipped warehouse reports and registers them as named procedures. Each body turns
 * the incoming texts into Args with read, gathers its conditions and their bound values in a
 * Where, runs one grouped or ordered query and copies the rows into a result. Those that return
 * store, movement or party codes then get the names beside them from addNames. Stock is nowhere
 * stored as a figure here: it is the sum of qin less the sum of qout over lines with kardex set.
 */
#include "warehouse/reports/WarehouseReportProcedures.h"
#include "warehouse/reports/ReportFilterRow.h"
#include "warehouse/stock_card/NameLookups.h"
#include "core/db/Dialect.h"
#include "core/errors/InputError.h"
#include "core/procedures/Procedures.h"

namespace clinic::warehouse {

QString badFilterValueText(const QString& parameter) {
    return QStringLiteral(" مقدار شرط گزارش نادرست است : ") + parameter;
}

namespace {

// The reports' view of the 19 texts: codes as numbers (0 = any), texts trimmed.
struct Args {
    // An empty text means no condition.
    QString fromTarikh, toTarikh, fromExp, toExp, codeTafzil;
    // The goods kind starts at -1 because 0 is a kind that can be asked for; for the other codes 0
    // already means any.
    qint64 codeKala = 0, codeAnbar = 0, goroh = 0, tabagheh = 0, noaKala = -1, pa = 0, pb = 0;
    int movement = 0;
};

// Empty text gives the default, "12" gives 12, and "12a" throws an InputError that names the
// parameter, which runWarehouseReport shows as a message.
qint64 number(const procedures::Params& in, const QString& name, qint64 empty = 0) {
    const QString t = in.text(name);
    if (t.isEmpty()) return empty;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) throw InputError(badFilterValueText(name));
    return v;
}

Args read(const procedures::Params& in) {
    Args a;
    a.fromTarikh = in.text("@from_tarikh");
    a.toTarikh = in.text("@to_tarikh");
    a.fromExp = in.text("@from_exp_tarikh");
    a.toExp = in.text("@to_exp_tarikh");
    a.codeTafzil = in.text("@code_tafzil");
    a.codeKala = number(in, "@code_kala");
    a.codeAnbar = number(in, "@code_anbar");
    a.goroh = number(in, "@code_goroh_kala");
    a.tabagheh = number(in, "@code_tabagheh_kala");
    a.noaKala = number(in, "@code_noa_kala", -1);
    a.pa = number(in, "@code_pa");
    a.pb = number(in, "@code_pb");
    a.movement = int(number(in, "@code_noa_anbar"));
    // Without this check, 7 would become a condition that no movement type meets, and -1 would
    // count as no condition at all.
    if (a.movement < 0 || a.movement > 3) throw InputError(badFilterValueText("@code_noa_anbar"));
    return a;
}

// Conditions on the goods of a line (alias "i.") or of the goods table (alias "k.").
struct Where {
    // Every condition begins with AND, so the text must follow a WHERE that already has one.
    QString sql;
    QVariantList params;
    // Text and value are added together, which keeps the placeholders and the bound values in
    // step. cond must hold exactly one question mark; values never go into the text itself.
    void add(const QString& cond, const QVariant& v) { sql += " AND " + cond; params << v; }
    void code(const QString& column, qint64 v) { if (v > 0) add(column + "=?", v); }
};

// Adds the filters that apply to document lines; the query must use the alias i for anbar_itm. The
// two flags let a report leave out the period or the movement type where these would distort its
// figures.
void lineFilters(Where& w, const Args& a, bool withDates, bool withMovement) {
    w.code("i.Code_Kala", a.codeKala);
    w.code("i.Code_Anbar", a.codeAnbar);
    w.code("i.code_goroh_kala", a.goroh);
    w.code("i.code_tabagheh_kala", a.tabagheh);
    if (a.noaKala >= 0) w.add("i.code_noa_kala=?", a.noaKala);
    w.code("i.code_pa", a.pa);
    w.code("i.code_pb", a.pb);
    if (!a.codeTafzil.isEmpty()) w.add("i.Code_Tafzil=?", a.codeTafzil);
    if (withDates) {
        // Both ends are inclusive, so the same day in both leaves just that day. A line with a
        // null date drops out as soon as either bound is set.
        if (!a.fromTarikh.isEmpty()) w.add("i.Tarikh>=?", a.fromTarikh);
        if (!a.toTarikh.isEmpty()) w.add("i.Tarikh<=?", a.toTarikh);
    }
    if (withMovement && a.movement > 0) w.add("i.Code_Noa_Anbar=?", a.movement);
}

// The names in columns must match the aliases of the SELECT. Row keys are stored in lower case,
// which addNames and tableOf count on when they look values up.
procedures::Result resultOf(const Rows& rows, const QStringList& columns) {
    procedures::Result r;
    r.columns = columns;
    for (const Row& row : rows) {
        QVariantMap m;
        for (const QString& c : columns) m.insert(c.toLower(), row.value(c));
        r.rows.push_back(std::move(m));
    }
    return r;
}

// Names beside codes, from small lookups read once per report.
void addNames(procedures::Result& r, Database& db) {
    const WarehouseNames names(db);
    for (QVariantMap& m : r.rows) {
        if (m.contains("code_anbar")) m.insert("name_anbar", names.stores.name(m.value("code_anbar")));
        if (m.contains("code_noa_anbar")) m.insert("name_noa_anbar", names.kinds.name(m.value("code_noa_anbar")));
        if (m.contains("code_tafzil")) m.insert("name_moshtari", names.parties.name(m.value("code_tafzil")));
    }
    // The first row can speak for all, as resultOf gives every row the same keys. With no rows, no
    // name columns are added.
    for (const char* c : {"name_anbar", "name_noa_anbar", "name_moshtari"})
        if (!r.rows.empty() && r.rows.front().contains(c)) r.columns << c;
}

// Stock of each goods item in each store up to the closing date (kardex lines only).
procedures::Result stockPerGoodsAndStore(Database& db, const AppState&, const procedures::Params& in) {
    const Args a = read(in);
    Where w;
    // With the start date kept, earlier receipts would be lost: 10 in before the period and 3 out
    // within it must give 7, not -3.
    Args upTo = a;
    upTo.fromTarikh.clear();   // stock is everything up to the closing date
    // The movement type is left out too, since a balance needs both the incoming and the outgoing
    // lines.
    lineFilters(w, upTo, true, false);
    // Grouping is by code alone, so the name goes through MAX. The left join keeps lines whose
    // code has no goods record.
    const Rows rows = db.rows(
        "SELECT i.Code_Kala AS code_kala, MAX(k.name_kala) AS name_kala, i.Code_Anbar AS code_anbar,"
        " SUM(i.qin) AS s_qin, SUM(i.qout) AS s_qout, SUM(i.qin) - SUM(i.qout) AS mojodi"
        " FROM anbar_itm i LEFT JOIN kala k ON k.code_kala=i.Code_Kala WHERE i.kardex <> 0" + w.sql +
        " GROUP BY i.Code_Kala, i.Code_Anbar ORDER BY i.Code_Kala, i.Code_Anbar",
        w.params);
    procedures::Result r = resultOf(rows, {"code_kala", "name_kala", "code_anbar", "s_qin", "s_qout", "mojodi"});
    addNames(r, db);
    return r;
}

// The stock lines of the period, in card order (a pro forma moves nothing).
procedures::Result periodMovements(Database& db, const AppState&, const procedures::Params& in) {
    const Args a = read(in);
    Where w;
    lineFilters(w, a, true, true);
    // Lines of the same day follow in order of their id. Lines without a date come first, and can
    // appear only when no period is set.
    const Rows rows = db.rows(
        "SELECT i.Tarikh AS tarikh, i.Num_Anbar_Hdr AS num_anbar_hdr, i.Code_Noa_Anbar AS code_noa_anbar,"
        " i.Code_Kala AS code_kala, k.name_kala AS name_kala, i.Code_Anbar AS code_anbar, i.Code_Tafzil AS code_tafzil,"
        " i.qin AS qin, i.qout AS qout, i.Fi AS fi, i.Jam AS jam, i.Sharh AS sharh"
        " FROM anbar_itm i LEFT JOIN kala k ON k.code_kala=i.Code_Kala WHERE i.kardex <> 0" + w.sql +
        " ORDER BY " + dialect::nullsFirst(db.engine(), "i.Tarikh") + ", i.ID_Anbar_Itm",
        w.params);
    procedures::Result r = resultOf(rows, {"tarikh", "num_anbar_hdr", "code_noa_anbar", "code_kala", "name_kala",
                                           "code_anbar", "code_tafzil", "qin", "qout", "fi", "jam", "sharh"});
    addNames(r, db);
    return r;
}

// Goods whose stock (in the chosen store, or all stores) is at or below the reorder level.
procedures::Result reorderList(Database& db, const AppState&, const procedures::Params& in) {
    const Args a = read(in);
    QString stockWhere;
    QVariantList params;
    // The store is a condition inside the stock subquery. Goods without a line in that store then
    // still appear, with stock 0; an outer condition would drop them.
    if (a.codeAnbar > 0) {
        stockWhere = " AND Code_Anbar=?";
        params << a.codeAnbar;
    }
    Where w;
    // These filters are on the goods table, as goods that never moved have no line to filter. The
    // period is not applied: stock counts all kardex lines.
    w.code("k.code_kala", a.codeKala);
    w.code("k.code_goroh_kala", a.goroh);
    w.code("k.code_tabagheh_kala", a.tabagheh);
    if (a.noaKala >= 0) w.add("k.code_noa_kala=?", a.noaKala);
    // The store's placeholder stands earlier in the SQL text than the goods filters, so its value
    // must come first.
    params += w.params;
    // kambood is the quantity that fills up to the maximum, or to the reorder level when no
    // maximum is set. With level 10 and stock 8, a maximum of 50 gives 42 and a maximum of 0 gives
    // 2. Goods with a level of 0 are never listed.
    const Rows rows = db.rows(
        "SELECT k.code_kala AS code_kala, k.name_kala AS name_kala, k.hade_taghaza AS hade_taghaza,"
        " k.max_taghaza AS max_taghaza, COALESCE(s.mojodi, 0) AS mojodi,"
        " CASE WHEN k.max_taghaza > 0 THEN k.max_taghaza ELSE k.hade_taghaza END - COALESCE(s.mojodi, 0) AS kambood"
        " FROM kala k LEFT JOIN (SELECT Code_Kala, SUM(qin) - SUM(qout) AS mojodi FROM anbar_itm"
        "  WHERE kardex <> 0" + stockWhere + " GROUP BY Code_Kala) s ON s.Code_Kala=k.code_kala"
        " WHERE k.active <> 0 AND k.hade_taghaza > 0 AND COALESCE(s.mojodi, 0) <= k.hade_taghaza" + w.sql +
        " ORDER BY k.code_kala",
        params);
    return resultOf(rows, {"code_kala", "name_kala", "hade_taghaza", "max_taghaza", "mojodi", "kambood"});
}

// Entries whose expiry falls within the expiry bounds, for goods still in stock in that
// store; an empty bound leaves that side open.
procedures::Result expiringGoods(Database& db, const AppState&, const procedures::Params& in) {
    const Args a = read(in);
    Where w;
    // The ordinary period plays no part in this report; only the expiry bounds below limit the
    // dates.
    Args goods = a;
    goods.fromTarikh.clear();
    goods.toTarikh.clear();
    lineFilters(w, goods, false, false);
    if (!a.fromExp.isEmpty()) w.add("i.Exp_Tarikh>=?", a.fromExp);
    if (!a.toExp.isEmpty()) w.add("i.Exp_Tarikh<=?", a.toExp);
    // qin is what came in with that expiry date, while mojodi is the whole stock of the goods in
    // that store, whatever its expiry. With 20 in for one date, 30 for another and 35 out, both
    // rows show 15. The joined stock is the same throughout a group, so MAX just picks it.
    const Rows rows = db.rows(
        "SELECT i.Code_Kala AS code_kala, MAX(k.name_kala) AS name_kala, i.Code_Anbar AS code_anbar,"
        " i.Exp_Tarikh AS exp_tarikh, SUM(i.qin) AS qin, MAX(s.mojodi) AS mojodi"
        " FROM anbar_itm i LEFT JOIN kala k ON k.code_kala=i.Code_Kala"
        " JOIN (SELECT Code_Kala, Code_Anbar, SUM(qin) - SUM(qout) AS mojodi FROM anbar_itm WHERE kardex <> 0"
        "  GROUP BY Code_Kala, Code_Anbar) s ON s.Code_Kala=i.Code_Kala AND s.Code_Anbar=i.Code_Anbar"
        " WHERE i.kardex <> 0 AND i.qin > 0 AND s.mojodi > 0 AND i.Exp_Tarikh IS NOT NULL"
        " AND i.Exp_Tarikh NOT IN ('', '0')" + w.sql +
        " GROUP BY i.Code_Kala, i.Code_Anbar, i.Exp_Tarikh ORDER BY i.Exp_Tarikh, i.Code_Kala, i.Code_Anbar",
        w.params);
    procedures::Result r = resultOf(rows, {"code_kala", "name_kala", "code_anbar", "exp_tarikh", "qin", "mojodi"});
    addNames(r, db);
    return r;
}

// Every report is registered with the shared list of input names; registeredReport compares
// against that list and would turn away a report registered with another.
void add(const QString& name, const QStringList& columns, procedures::Body body) {
    procedures::registerProcedure({name, reportArgumentNames(), {}, columns, std::move(body)});
}

}  // namespace

// Must run before any report is asked for. The column lists here repeat those the bodies give to
// resultOf, so change the two together.
void registerWarehouseReportProcedures() {
    add(reportnames::StockPerGoodsAndStore, {"code_kala", "name_kala", "code_anbar", "s_qin", "s_qout", "mojodi"},
        stockPerGoodsAndStore);
    add(reportnames::PeriodMovements,
        {"tarikh", "num_anbar_hdr", "code_noa_anbar", "code_kala", "name_kala", "code_anbar", "code_tafzil", "qin",
         "qout", "fi", "jam", "sharh"},
        periodMovements);
    add(reportnames::ReorderList, {"code_kala", "name_kala", "hade_taghaza", "max_taghaza", "mojodi", "kambood"},
        reorderList);
    add(reportnames::ExpiringGoods, {"code_kala", "name_kala", "code_anbar", "exp_tarikh", "qin", "mojodi"},
        expiringGoods);
}

}  // namespace clinic::warehouse
