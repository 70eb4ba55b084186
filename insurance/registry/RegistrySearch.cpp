/*
 * Reads what the registry shows for a SheetFilter: pages of sheets, their count, a sheet's place
 * in the list, the totals, and the lines of one sheet. Each sheet query puts the filter's
 * condition and values into its own SQL, so the list and its totals agree as long as they are
 * given the same filter. Paging and position also share the joins and the order text, which must
 * stay alike for a position to point at the right page. The user's last search is kept in
 * noskhehha_filter, written by storeFilterRow and read back by filterRow.
 */
#include "insurance/registry/RegistrySearch.h"
#include "core/date/StoredDate.h"
#include "core/text/Digits.h"

#include "core/money/ExactSum.h"
#include "core/state/AppState.h"

#include <QHash>

namespace clinic::insurance::registry {

namespace {

// The sheets with the tables their names come from (a title sort may order by a name).
QString sheetFrom() {
    // Left joins keep a sheet in the list when its patient, doctor, insurer or department has no
    // matching row; the name is then NULL.
    return " FROM noskhehha n"
           " LEFT JOIN bimaran b ON b.code_bimar = n.code_bimar"
           " LEFT JOIN pezeshkan p ON p.code_pezeshk = n.code_pezeshk"
           " LEFT JOIN bimeha i ON i.code_bimeh = n.code_bimeh"
           " LEFT JOIN bakhshha k ON k.code_bakhsh = n.code_bakhsh";
}

QString sheetSelect() {
    QStringList cols;
    for (const QString& c : insurance::claims::sheetOwnColumns()) cols << "n." + c + " AS " + c.toLower();
    // row_version travels with each row because deleteSheet and saveSheetCell need the version the
    // grid was showing.
    cols << "b.famil AS famil_bimar" << "b.name AS name_bimar" << "b.code_meli AS code_meli"
         << "p.name_pezeshk AS name_pezeshk" << "i.name_bimeh AS name_bimeh" << "k.name_bakhsh AS name_bakhsh"
         << "p.name_takhasos AS name_takhasos" << "n.row_version AS row_version";
    return "SELECT " + cols.join(", ") + sheetFrom();
}

QString sums() {
    // The sums come back in the form money::unitsSum produces and must be read with
    // money::unitsValue, as totalsOf does.
    return "COUNT(*) AS tedad, " + money::unitsSum("n.r_noskheh") + " AS s_r_noskheh, " +
           money::unitsSum("n.r_bimeh") + " AS s_r_bimeh, " + money::unitsSum("n.r_bimar") + " AS s_r_bimar";
}

Totals totalsOf(const Row& r) {
    Totals t;
    t.sheets = r.integer("tedad");
    t.noskheh = money::unitsValue(r.value("s_r_noskheh"));
    t.bimeh = money::unitsValue(r.value("s_r_bimeh"));
    t.bimar = money::unitsValue(r.value("s_r_bimar"));
    return t;
}

}  // namespace

QStringList sheetColumns() {
    return {"radif", "code_noskheh", "code_bimar", "famil_bimar", "name_bimar", "code_meli", "sen", "code_gens",
            "shomare_safeh_noskheh", "sh_bimeh", "tarikh_noskheh", "r_noskheh", "r_bimeh", "r_bimar",
            "tarikh_etebar_daftar", "tarikh", "code_pezeshk", "name_pezeshk", "code_bimeh", "name_bimeh",
            "code_bakhsh", "name_bakhsh", "code_goroh_pezeshk", "code_noa_bimeh", "code_noa_daftarche",
            "code_noa_khadamat", "code_noa_markaz", "code_takhasos", "name_takhasos", "sharh", "rd_tarikh_aval",
            "ld_tarikh_akhar", "dd_code_tashkhis", "insert_time", "code_user_insert", "edit_time", "code_user_edit",
            "name_sarparast", "sh_hologram", "serialn", "send_web", "send_web_sharh"};
}

Rows sheetPage(Database& db, const insurance::claims::SheetFilter& f, qint64 offset, int limit) {
    // Values are bound by position: those of the condition first, then limit and offset, as the
    // placeholders stand in the text.
    QVariantList params = f.values();
    params << limit << offset;
    return db.rows(sheetSelect() + " WHERE " + f.condition() + " ORDER BY " + insurance::claims::orderText(f, true) +
                       " LIMIT ? OFFSET ?",
                   params);
}

qint64 sheetCount(Database& db, const insurance::claims::SheetFilter& f) {
    // The registry's filters name only columns of n, so the count does without the joins to the
    // name tables.
    return db.scalar("SELECT COUNT(*) FROM noskhehha n WHERE " + f.condition(), f.values(), 0).toLongLong();
}

qint64 sheetPosition(Database& db, const insurance::claims::SheetFilter& f, qint64 codeNoskheh) {
    // Every order of the list ends on the sheet's code, so a sheet has one place in it: the
    // sheets listed before it, counted in the order the pages are read in.
    QVariantList params = f.values();
    params << codeNoskheh;
    // The place is numbered in the inner query over the whole filtered list, and the one sheet is
    // picked outside. With the code tested inside, any sheet found would be numbered first. The
    // minus one makes the place an offset: the third sheet gives 2.
    const QVariant at = db.scalar(
        "SELECT x.place FROM (SELECT n.code_noskheh AS code_noskheh, ROW_NUMBER() OVER (ORDER BY " +
            insurance::claims::orderText(f, true) + ") - 1 AS place" + sheetFrom() + " WHERE " + f.condition() +
            ") x WHERE x.code_noskheh = ?",
        params);
    // No row means that the filter leaves this sheet out, or that it no longer exists; -1 keeps
    // that apart from place 0, the first sheet.
    return at.isNull() ? -1 : at.toLongLong();
}

Totals totals(Database& db, const insurance::claims::SheetFilter& f) {
    return totalsOf(db.first("SELECT " + sums() + " FROM noskhehha n WHERE " + f.condition(), f.values()));
}

std::vector<DoctorTotals> perDoctor(Database& db, const insurance::claims::SheetFilter& f) {
    std::vector<DoctorTotals> out;
    // Sheets with no doctor are grouped under code 0 instead of being dropped, so every sheet that
    // passes the filter is counted in exactly one group.
    for (const Row& r : db.rows("SELECT COALESCE(n.code_pezeshk, 0) AS code_pezeshk, " + sums() +
                                    " FROM noskhehha n WHERE " + f.condition() +
                                    " GROUP BY COALESCE(n.code_pezeshk, 0) ORDER BY 1",
                                f.values()))
        out.push_back({r.integer("code_pezeshk"), totalsOf(r)});
    return out;
}

// Adds up the groups already read, without another query. For the same filter and unchanged data
// this equals totals, because perDoctor leaves no sheet out.
Totals sumOf(const std::vector<DoctorTotals>& doctors) {
    Totals t;
    for (const DoctorTotals& d : doctors) {
        t.sheets += d.totals.sheets;
        t.noskheh += d.totals.noskheh;
        t.bimeh += d.totals.bimeh;
        t.bimar += d.totals.bimar;
    }
    return t;
}

QStringList lineColumns() {
    return {"code_morajeh", "code_darman", "name_darman", "tedad_darman", "sharh_darman", "azad_r", "bimeh_r",
            "bimar_r", "code_ertebat", "not_bimeh", "code_ozve", "tedad_jalase", "tedad_nahie", "code_pezeshk"};
}

QString lineOrder(const insurance::claims::TitleSort& sort) {
    static const QHash<QString, QString> looked = {{"azad_r", "m.r_azad"},         {"bimeh_r", "m.r_bimeh"},
                                                   {"bimar_r", "m.r_bimar"},       {"name_darman", "d.name_darman"},
                                                   {"code_ertebat", "d.code_ertebat"}};
    // The column name becomes part of the SQL text, so only names from lineColumns get through;
    // anything else sorts by visit code.
    if (!lineColumns().contains(sort.column)) return QStringLiteral("m.code_morajeh");
    // Sorting azad_r downwards gives m.r_azad DESC, m.code_morajeh. The visit code at the end
    // keeps lines with equal values in a steady order.
    return looked.value(sort.column, "m." + sort.column) + (sort.descending ? " DESC" : " ASC") + ", m.code_morajeh";
}

Rows sheetLines(Database& db, qint64 codeNoskheh, const insurance::claims::TitleSort& sort) {
    // The query returns more than lineColumns lists: the patient, the date and row_version, the
    // last being what deleteLine and saveLineCell expect.
    return db.rows(
        "SELECT m.code_morajeh AS code_morajeh, m.code_darman AS code_darman, d.name_darman AS name_darman, "
        "m.tedad_darman AS tedad_darman, m.sharh_darman AS sharh_darman, m.r_azad AS azad_r, m.r_bimeh AS bimeh_r, "
        "m.r_bimar AS bimar_r, d.code_ertebat AS code_ertebat, m.not_bimeh AS not_bimeh, m.code_ozve AS code_ozve, "
        "m.tedad_jalase AS tedad_jalase, m.tedad_nahie AS tedad_nahie, m.code_pezeshk AS code_pezeshk, "
        "m.code_bimar AS code_bimar, m.tarikh AS tarikh, m.row_version AS row_version "
        "FROM morajeat m LEFT JOIN darmanha d ON d.code_darman = m.code_darman "
        "WHERE m.code_noskheh = ? ORDER BY " + lineOrder(sort),
        {codeNoskheh});
}

insurance::claims::SheetFilter byInsuranceNumber(const QString& number) {
    insurance::claims::SheetFilter f;
    // saveSheetCell stores sh_bimeh in Latin digits and trimmed, so the number looked for is
    // brought to the same form before comparing.
    f.where.add(QStringLiteral("n.sh_bimeh = ?"), {toLatinDigits(number).trimmed()});
    return f;
}

insurance::claims::SheetFilter byPatient(qint64 codeBimar) {
    insurance::claims::SheetFilter f;
    f.where.add(QStringLiteral("n.code_bimar = ?"), {codeBimar});
    return f;
}

void storeFilterRow(Database& db, const AppState& state, const QString& from, const QString& to,
                    const QString& doctor) {
    QVariant code, darsad = 0.0;
    bool ok = false;
    const qint64 d = toLatinDigits(doctor).trimmed().toLongLong(&ok);
    // Unlike the search itself, this does not refuse a doctor text that is no number. Such a text,
    // or a code not found in pezeshkan, stores a NULL doctor with darsad 0.
    if (ok) {
        const Row r = db.first("SELECT code_pezeshk, darsad FROM pezeshkan WHERE code_pezeshk = ?", {d});
        if (!r.isEmpty()) {
            code = d;
            darsad = r.value("darsad").isNull() ? QVariant(0.0) : r.value("darsad");
        }
    }
    Transaction t(db);
    // One list serves both statements because code_user is bound last in each. The insert runs
    // only when the update found no row for this user, which keeps one row per user.
    const QVariantList values = {date::stored(from), date::stored(to), code, darsad, state.Program_Code_User};
    if (db.execute("UPDATE noskhehha_filter SET tarikh_from = ?, tarikh_to = ?, code_pezeshk = ?, darsad = ? "
                   "WHERE code_user = ?", values) == 0)
        db.execute("INSERT INTO noskhehha_filter (tarikh_from, tarikh_to, code_pezeshk, darsad, code_user) "
                   "VALUES (?, ?, ?, ?, ?)", values);
    t.commit();
}

// Selects by the current user's code, so another clerk's search is not returned; the table is
// empty when this user has no stored search.
DataTable filterRow(Database& db, const AppState& state) {
    return DataTable::fromQuery(db.exec("SELECT tarikh_from, tarikh_to, code_pezeshk, darsad, code_user FROM noskhehha_filter"
                                        " WHERE code_user = ?", {state.Program_Code_User}));
}

}  // namespace clinic::insurance::registry
