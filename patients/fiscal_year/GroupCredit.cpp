/*
 * Turns typed limits into a checked range, finds the patients whose paid total falls within it and
 * books a discount line for each. checkGroupCredit must report ok before its range is used in
 * groupCreditRows; the rows found there feed both the preview table and bookGroupCredit. Totals
 * travel from SQL to Money as whole ten-thousandths in text form, so no floating-point sum is
 * involved. Booking changes two tables, the lines in morajeat and the balance copy in bimaran,
 * within one transaction.
 */
#include "patients/fiscal_year/GroupCredit.h"
#include "core/text/Digits.h"
#include "core/date/FaDate.h"
#include "core/db/Database.h"
#include "core/lookup/Lookups.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "records/lookup/RecordLookups.h"
#include "records/visit/VisitMonth.h"

namespace clinic::patients {

namespace {

// The length is tested first so that positions 4 and 7 exist. 1403/01/05 passes this test and
// 1403/1/5 does not. The fixed width also matters to the query, which compares dates as text: only
// zero-padded dates sort in calendar order.
bool validDate(const QString& t) {
    return t.size() == 10 && t[4] == '/' && t[7] == '/' && TFaDate::CreateByPersianDate(t).isValidDate();
}

// A money sum in ten-thousandths: exact on SQLite, whose NUMERIC amounts are floating point.
QString exact(const QString& column) {
    // An amount of 12.5 becomes 125000. ROUND must come before CAST, since SQLite's cast cuts the
    // fraction off and a product a hair below 125000 would lose a unit. The column name is pasted
    // into the SQL, so it must be a fixed name from the code.
    return QStringLiteral("SUM(CAST(ROUND(m.%1 * 10000) AS BIGINT))").arg(column);
}

// Takes the sum as text, so "125000" becomes 12.5. A null sum, from lines whose amounts are all
// null, reads as empty text and gives zero.
Money units(const QVariant& v) { return Money::fromUnits(v.toString().toLongLong()); }

}  // namespace

GroupCreditRange checkGroupCredit(const GroupCreditInput& in) {
    GroupCreditRange r;
    // Persian digits are turned into Latin ones before the integer test, so a percentage typed
    // either way is read alike.
    const QString pct = toLatinDigits(in.percent.trimmed());
    const bool pctNumber = Is_Integer(pct);
    // Text that is no integer also leaves 0 here, so pctNumber is needed to tell a typed 0 from a
    // word. An empty box or 0 gets the first message; -5 or a word gets the second.
    r.percent = pctNumber ? pct.toInt() : 0;
    if (pct.isEmpty() || (pctNumber && r.percent == 0)) r.messages << QStringLiteral(" درصد تخفیف بابد بزرگتر از 0 باشد  ");
    else if (!pctNumber || r.percent < 0) r.messages << QStringLiteral(" درصد تخفیف باید عدد صحیح بزرگتر از 0 باشد  ");
    r.tarikhFrom = in.tarikhFrom.trimmed();
    r.tarikhTo = in.tarikhTo.trimmed();
    if (r.tarikhFrom.isEmpty() && r.tarikhTo.isEmpty()) r.messages << QStringLiteral(" محدوده تاریخ باید مشخص شود   ");
    const QString from = in.pardakhtiFrom.trimmed(), to = in.pardakhtiTo.trimmed();
    if (from.isEmpty() && to.isEmpty()) r.messages << QStringLiteral("  محدوده سرجمع پرداختی باید مشخص شود ");
    // Callers must go by ok and not by an empty message list: with only one end of a range typed,
    // neither range message is added and ok stays false.
    const bool allTyped = !r.tarikhFrom.isEmpty() && !r.tarikhTo.isEmpty() && !from.isEmpty() && !to.isEmpty();
    if (!allTyped || r.percent <= 0 || !pctNumber) return r;
    // The bounds are bound as values, so they must be what they claim to be.
    if (!validDate(r.tarikhFrom) || !validDate(r.tarikhTo)) {
        r.messages << QStringLiteral(" تاریخ باید به صورت yyyy/mm/dd وارد شود  ");
        return r;
    }
    if (!Money::tryParse(from, r.paidFrom) || !Money::tryParse(to, r.paidTo)) {
        r.messages << QStringLiteral(" محدوده سرجمع پرداختی باید عدد باشد  ");
        return r;
    }
    r.ok = true;
    return r;
}

// The inner query sums each patient's lines between the dates and keeps the totals inside the
// band, both ends included. The band is bound in the same units as the sums, so 100 to 500 is
// compared as 1000000 to 5000000. The left join keeps a patient who has lines but no row in
// bimaran, with an empty name.
std::vector<GroupCreditRow> groupCreditRows(Database& db, const GroupCreditRange& range) {
    // The sort names g.s_r_bes, the numeric sum. The bare name would mean the text column of the
    // result, where 900 sorts above 1000. Equal totals fall back to the code, so the order is
    // repeatable.
    const Rows rows = db.rows(
        "SELECT g.code_bimar, b.name, b.famil, CAST(g.s_r_bes AS VARCHAR(40)) AS s_r_bes,"
        " CAST(g.s_r_bed AS VARCHAR(40)) AS s_r_bed, CAST(g.s_r_takhfif AS VARCHAR(40)) AS s_r_takhfif,"
        " CAST(g.s_r_azad AS VARCHAR(40)) AS s_r_azad, CAST(g.s_r_bimeh AS VARCHAR(40)) AS s_r_bimeh"
        " FROM (SELECT m.code_bimar, " + exact("r_bes") + " AS s_r_bes, " + exact("r_bed") + " AS s_r_bed, " +
            exact("r_takhfif") + " AS s_r_takhfif, " + exact("r_azad") + " AS s_r_azad, " + exact("r_bimeh") +
            " AS s_r_bimeh FROM morajeat m WHERE m.tarikh BETWEEN ? AND ? AND m.code_bimar IS NOT NULL"
            " GROUP BY m.code_bimar HAVING " + exact("r_bes") + " BETWEEN ? AND ?) g"
            " LEFT JOIN bimaran b ON b.code_bimar = g.code_bimar ORDER BY g.s_r_bes DESC, g.code_bimar",
        {range.tarikhFrom, range.tarikhTo, qint64(range.paidFrom.units()), qint64(range.paidTo.units())});
    std::vector<GroupCreditRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        GroupCreditRow g;
        g.code_bimar = r.integer("code_bimar");
        // Trimming removes the joining blank when either name is missing.
        g.name_bimar = (r.text("name") + " " + r.text("famil")).trimmed();
        g.s_r_bes = units(r.value("s_r_bes"));
        g.s_r_bed = units(r.value("s_r_bed"));
        g.s_r_takhfif = units(r.value("s_r_takhfif"));
        g.s_r_azad = units(r.value("s_r_azad"));
        g.s_r_bimeh = units(r.value("s_r_bimeh"));
        out.push_back(std::move(g));
    }
    return out;
}

DataTable groupCreditTable(const std::vector<GroupCreditRow>& rows) {
    DataTable t({"code_bimar", "name_bimar", "s_r_bes", "s_r_bed", "s_r_takhfif", "s_r_azad", "s_r_bimeh"});
    for (const GroupCreditRow& r : rows)
        t.addRow({r.code_bimar, r.name_bimar, r.s_r_bes.toVariant(), r.s_r_bed.toVariant(), r.s_r_takhfif.toVariant(),
                  r.s_r_azad.toVariant(), r.s_r_bimeh.toVariant()});
    // These names must match the fields given to the constructor above.
    for (const char* f : {"s_r_bes", "s_r_bed", "s_r_takhfif", "s_r_azad", "s_r_bimeh"}) t.setMoneyField(f);
    return t;
}

Money creditOf(const Money& paid, int percent) { return paid.percent(percent); }

QString groupCreditDescription(const QString& programTarikh) {
    return QStringLiteral(" تخفيف اعتباري گروهي  ") + programTarikh;
}

// Trusts its input: the rows are not queried again and the percentage is not checked, so both
// should come from one range that was ok.
int bookGroupCredit(Database& db, const AppState& state, const std::vector<GroupCreditRow>& rows, int percent) {
    if (rows.empty()) return 0;
    const Row s = db.first("SELECT code_bimeh_takhfif_etebari, code_bakhsh_takhfif_etebari,"
                           " code_pezeshk_takhfif_etebari, code_darman_takhfif_etebari FROM settinga");
    const bool pg = db.engine() == Engine::Postgres;
    // Only PostgreSQL gets the cast. SQLite has no timestamp type, and the same cast there would
    // reduce a time held as text to its leading number, the year.
    const QString stamp = pg ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
    const QString sql =
        "INSERT INTO morajeat (code_morajeh, row_version, code_bimar, tarikh, code_mah, tedad_darman, sharh_darman,"
        " r_bed, r_takhfif, insert_time, code_user_insert, code_shift, code_shobeh, code_bimeh, code_bakhsh,"
        " code_pezeshk, code_darman) VALUES (?, 0, ?, ?, ?, 1, ?, CAST(? AS NUMERIC(19,4)), CAST(? AS NUMERIC(19,4)), " +
        stamp + ", ?, ?, ?, ?, ?, ?, ?)";
    const QVariant month = records::visit::monthValue(state.Program_Tarikh);
    // Read once, so all lines of a run carry the same insert time.
    const QDateTime now = Clock::now();
    Transaction tx(db);
    // The codes follow on from the one allocator; its lock holds until the transaction ends.
    qint64 code = records::New_Code_Morajeh_Max(db);
    for (const GroupCreditRow& r : rows) {
        // The credit goes in as a negative r_bed and a positive r_takhfif. A paid total of 2000000
        // at 15 percent gives -300000 and 300000, and the patient's bedehi and s_r_bed then each
        // fall by 300000.
        const Money credit = creditOf(r.s_r_bes, percent);
        db.execute(sql, {code++, r.code_bimar, state.Program_Tarikh, month, groupCreditDescription(state.Program_Tarikh),
                         (-credit).toVariant(), credit.toVariant(), now, state.Program_Code_User,
                         state.Program_Code_Shift, state.Program_code_shobeh, s.integer("code_bimeh_takhfif_etebari"),
                         s.integer("code_bakhsh_takhfif_etebari"), s.integer("code_pezeshk_takhfif_etebari"),
                         s.integer("code_darman_takhfif_etebari")});
        // The balance copy in the patient's row moves by the credit, as with every credit line.
        db.execute("UPDATE bimaran SET bedehi = COALESCE(bedehi,0) - CAST(? AS NUMERIC(19,4)),"
                   " s_r_bed = COALESCE(s_r_bed,0) - CAST(? AS NUMERIC(19,4)) WHERE code_bimar = ?",
                   {credit.toVariant(), credit.toVariant(), r.code_bimar});
    }
    // Lines and balances become visible together here; an exception thrown earlier never reaches
    // this commit.
    tx.commit();
    return int(rows.size());
}

}  // namespace clinic::patients
