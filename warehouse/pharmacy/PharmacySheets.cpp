/*
 * Stores a pharmacy sheet as one noskhehha row and keeps its money columns in step with its
 * morajeat lines. saveSheet sends a sheet whose code is 0 to insertSheet and a numbered one to
 * updateSheet, then reads the row back into the caller's sheet. Sums over the lines are made in
 * SQL by computeTotals, while rebalance applies the same payable rule to the sheet in memory. The
 * header update and both deletions take lockSheet before they read, so what they read still holds
 * when they write. A payment line hangs on the sheet too, and syncPayment and removePayment carry
 * it along.
 */
#include "warehouse/pharmacy/PharmacySheets.h"
#include "core/date/StoredDate.h"
#include "core/db/Conditions.h"
#include "core/text/Digits.h"
#include "records/lookup/RecordLookups.h"
#include "records/sheet/SheetMoney.h"
#include "warehouse/pharmacy/LinePricing.h"
#include "warehouse/pharmacy/PharmacyTexts.h"
#include "warehouse/pharmacy/SheetPayment.h"
#include "reception/balance/BalanceCopies.h"
#include "accounts/balance/PatientBalance.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Dialect.h"
#include "core/lookup/Lookups.h"
#include "core/money/ExactSum.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "core/audit/AuditLog.h"
#include "core/date/DateText.h"

namespace clinic::warehouse::pharmacy {

namespace {

// The header's own columns, as the desk types them, in the order of headerValues.
const QStringList& headerColumns() {
    // Twelve columns, matched to headerValues by position alone. A column added here needs its
    // value at the same place there, or each later value lands in the wrong column of both the
    // insert and the update.
    static const QStringList cols{"code_bakhsh", "tarikh", "tarikh_noskheh", "tarikh_etebar_daftar", "sh_parvandeh",
                                  "code_bimeh", "sh_bimeh", "code_bimar", "sen", "code_gens",
                                  "shomare_safeh_noskheh", "code_pezeshk"};
    return cols;
}

// The file and insurance numbers are kept in Latin digits however they were typed, as the
// registry keeps them, so a search or a patient look-up by number finds them.
QVariantList headerValues(const Sheet& s) {
    return {s.code_bakhsh, s.tarikh, s.tarikh_noskheh, s.tarikh_etebar_daftar, toLatinDigits(s.sh_parvandeh.trimmed()),
            s.code_bimeh, toLatinDigits(s.sh_bimeh.trimmed()), s.code_bimar, s.sen, s.code_gens, s.shomare_safeh_noskheh, s.code_pezeshk};
}

// Writes the header, the insert stamps and twelve zero amounts: 12 + 6 + 12 = 30 columns, with the
// placeholders counted from the list. The amounts held in the sheet are not used here. The code
// and stamps are also set on the sheet passed in, which is how saveSheet knows which row to read
// back.
void insertSheet(Database& db, const AppState& state, Sheet& s) {
    // Asked for again at every attempt, because saveSheet resets its working copy to the typed
    // sheet, whose code is still 0.
    s.code_noskheh = records::New_Code_Noskheh_Max(db);
    s.code_user_insert = state.Program_Code_User;
    s.insert_time = Clock::now();
    QStringList cols = headerColumns();
    QVariantList values = headerValues(s);
    // The sheet, not its lines, is what the patient owes: its discount, addition and payer
    // shares live on the sheet.
    cols << "code_noskheh" << "code_user_insert" << "insert_time" << "bardar" << "orzhansi"
         << QString::fromLatin1(accounts::kWholeSheet);
    // The same order as the six names just added: code, user, time, then 0 for bardar, 0 for
    // orzhansi and 1 for the whole-sheet mark.
    values << s.code_noskheh << s.code_user_insert << s.insert_time << 0 << 0 << 1;
    for (const char* m : {"r_azad_kol", "r_bimar_kol", "r_noskheh", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif",
                          "r_bed", "r_bes", "r_mandeh", "r_yaraneh", "r_mokammel"}) {
        cols << QString::fromLatin1(m);
        values << Money().toVariant();
    }
    db.exec("INSERT INTO noskhehha (" + cols.join(", ") + ") VALUES (" + placeholders(int(cols.size())) + ")",
            values);
}

// The shares of the sheet's lines as stored now (records::sheet::lineShare summed).
Money lineShares(Database& db, qint64 code_noskheh) {
    return money::unitsValue(db.scalar("SELECT " + money::unitsSum(records::sheet::lineShareSql("m")) +
                                           " FROM morajeat m WHERE m.code_noskheh = ?",
                                       {code_noskheh}));
}

// A stored sheet: its own columns and the typed amounts; payable and balance from the line
// totals as stored now, not as the screen last saw them.
bool updateSheet(Database& db, const AppState& state, const Sheet& s) {
    // Taken before the lines are summed, so that another writer holding to the same lock cannot
    // change them between the sum and the UPDATE.
    lockSheet(db, s.code_noskheh);
    // Serves twice: an empty row means the sheet is gone, and the patient read here is the former
    // one, which the UPDATE below overwrites and syncPayment still needs.
    const Row stored = db.first("SELECT code_bimar FROM noskhehha WHERE code_noskheh = ?", {s.code_noskheh});
    if (stored.isEmpty()) return false;
    const Money r_bed = payable(lineShares(db, s.code_noskheh), s.r_mabeh, s.r_takhfif);
    QVariantList values = headerValues(s);
    // These five follow the order of the amounts in the SET text below. The balance is payable
    // less paid: with 500 payable and 300 paid, 200 is stored.
    values << s.r_mabeh.toVariant() << s.r_takhfif.toVariant() << s.r_bes.toVariant() << r_bed.toVariant()
           << (r_bed - s.r_bes).toVariant();
    // The join puts the marker between the names and leaves the last one without it, which is why
    // the next literal opens with its own marker.
    QString sets = headerColumns().join(" = ?, ") + " = ?, r_mabeh = ?, r_takhfif = ?, r_bes = ?, r_bed = ?, r_mandeh = ?";
    // 0 means that startEdit has not stamped this sheet, as while it is still being added; the
    // stored edit stamps are then left alone.
    if (s.code_user_edit != 0) {
        sets += ", code_user_edit = ?, edit_time = ?";
        values << s.code_user_edit << s.edit_time;
    }
    // The key is bound last, after the optional stamps, because its marker stands in the WHERE
    // clause.
    values << s.code_noskheh;
    db.exec("UPDATE noskhehha SET " + sets + " WHERE code_noskheh = ?", values);
    // The lines are the patient's: they follow the sheet's patient and doctor.
    db.exec("UPDATE morajeat SET code_bimar = ?, code_pezeshk = ?, row_version = row_version + 1"
            " WHERE code_noskheh = ? AND (code_bimar <> ? OR code_pezeshk <> ? OR code_bimar IS NULL"
            " OR code_pezeshk IS NULL)",
            {s.code_bimar, s.code_pezeshk, s.code_noskheh, s.code_bimar, s.code_pezeshk});
    // The typed paid amount is money taken: its line follows, with both patients' balances.
    syncPayment(db, state, s.code_noskheh, stored.integer("code_bimar"));
    return true;
}

}  // namespace

// With no setting row the department is 0 and multiple selection is off.
Settings loadSettings(Database& db) {
    Settings s;
    const Row r = db.first("SELECT code_bakhsh_darokhaneh, show_multi_Select_darman FROM setting");
    s.department = r.isEmpty() ? 0 : r.integer("code_bakhsh_darokhaneh");
    s.multiSelect = !r.isEmpty() && r.flag("show_multi_Select_darman");
    return s;
}

bool mayWrite(const AppState& state, Mode mode) {
    return state.right(mode == Mode::Adding ? "ab_insert_noskheh" : "ab_edit_noskheh");
}

// Nothing is written here. The code stays 0, and that is what makes the first save an insert.
std::optional<Sheet> newSheet(Database& db, const AppState& state) {
    if (!mayWrite(state, Mode::Adding)) return std::nullopt;
    Sheet s;
    s.tarikh = s.tarikh_noskheh = s.tarikh_etebar_daftar = state.Program_Tarikh;
    s.code_bakhsh = loadSettings(db).department;
    return s;
}

// Reads every column by name, so it needs a full noskhehha row such as loadSheet's SELECT * gives;
// a query with fewer columns is not enough.
Sheet sheetFromRow(const Row& r) {
    Sheet s;
    s.code_noskheh = r.integer("code_noskheh");
    s.code_bakhsh = r.integer("code_bakhsh");
    s.tarikh = r.text("tarikh");
    s.tarikh_noskheh = r.text("tarikh_noskheh");
    s.tarikh_etebar_daftar = r.text("tarikh_etebar_daftar");
    s.sh_parvandeh = r.text("sh_parvandeh");
    s.sh_bimeh = r.text("sh_bimeh");
    s.code_bimeh = r.integer("code_bimeh");
    s.code_bimar = r.integer("code_bimar");
    s.sen = r.integer("sen");
    s.code_gens = r.integer("code_gens");
    s.shomare_safeh_noskheh = r.integer("shomare_safeh_noskheh");
    s.code_pezeshk = r.integer("code_pezeshk");
    auto m = [&](const char* c) { return Money::fromVariant(r.value(QString::fromLatin1(c))); };
    s.r_azad_kol = m("r_azad_kol");
    s.r_bimar_kol = m("r_bimar_kol");
    s.r_yaraneh = m("r_yaraneh");
    s.r_mokammel = m("r_mokammel");
    s.r_noskheh = m("r_noskheh");
    s.r_bimar = m("r_bimar");
    s.r_bimeh = m("r_bimeh");
    s.r_mabeh = m("r_mabeh");
    s.r_takhfif = m("r_takhfif");
    s.r_bed = m("r_bed");
    s.r_bes = m("r_bes");
    s.r_mandeh = m("r_mandeh");
    s.code_user_insert = r.integer("code_user_insert");
    s.code_user_edit = r.integer("code_user_edit");
    s.insert_time = r.value("insert_time").toDateTime();
    s.edit_time = r.value("edit_time").toDateTime();
    return s;
}

std::optional<Sheet> loadSheet(Database& db, qint64 code_noskheh) {
    const Row r = db.first("SELECT * FROM noskhehha WHERE code_noskheh = ?", {code_noskheh});
    if (r.isEmpty()) return std::nullopt;
    return sheetFromRow(r);
}

// Checks the right before anything is touched, then writes a copy. Until the write has succeeded,
// the caller's sheet changes only in its two typed dates.
QString saveSheet(Database& db, const AppState& state, Mode mode, Sheet& s) {
    if (!mayWrite(state, mode)) return texts::NoRight;
    // Only the prescription and validity dates are converted. tarikh has no box on the desk: it
    // comes from the working date or from the table.
    s.tarikh_noskheh = date::stored(s.tarikh_noskheh);
    s.tarikh_etebar_daftar = date::stored(s.tarikh_etebar_daftar);
    // Set only by the update branch, since an insert has no earlier row that could be gone.
    bool missing = false;
    Sheet written;
    withRetry(db, [&] {
        written = s;   // each attempt starts from the sheet as typed
        if (written.code_noskheh == 0) insertSheet(db, state, written);
        else missing = !updateSheet(db, state, written);
    });
    // Someone else removed the sheet in the meantime. The caller's sheet is left as typed.
    if (missing) return texts::SheetMissing;
    // The read brings back what the write decided: the new code, the insert stamps, the Latin
    // digits, the payable and the balance.
    if (const std::optional<Sheet> again = loadSheet(db, written.code_noskheh)) s = *again;
    return {};
}

// Stamps the sheet in memory only; updateSheet writes the two fields at the next save because the
// user code is no longer 0.
bool startEdit(const AppState& state, Sheet& s) {
    if (!mayWrite(state, Mode::Editing)) return false;
    s.code_user_edit = state.Program_Code_User;
    s.edit_time = Clock::now();
    return true;
}

// Reads the patient and removes the payment while the sheet row still exists, because the row
// holds both the patient and the payment line's code. The balances come last, so they are worked
// out without the deleted lines.
QString deleteSheet(Database& db, const AppState& state, qint64 code_noskheh) {
    if (!state.right("ab_del_noskheh")) return texts::NoRight;
    Transaction tx(db);
    lockSheet(db, code_noskheh);
    const qint64 patient = db.scalar("SELECT code_bimar FROM noskhehha WHERE code_noskheh = ?", {code_noskheh}).toLongLong();
    const qint64 payer = removePayment(db, code_noskheh);
    db.exec("DELETE FROM morajeat WHERE code_noskheh = ?", {code_noskheh});
    db.exec("DELETE FROM noskhehha WHERE code_noskheh = ?", {code_noskheh});
    if (patient > 0) reception::balance::linesChanged(db, patient);
    // The payment line may belong to another patient than the sheet. With patient 12 and payer 12
    // one refresh is enough; with payer 15 both get one.
    if (payer > 0 && payer != patient) reception::balance::linesChanged(db, payer);
    tx.commit();
    return {};
}

// Follows the order of deleteSheet, but under the right to add, and it writes an audit entry in
// the same transaction, so the entry and the deletion stand or fall together.
QString abandonNewSheet(Database& db, const AppState& state, qint64 code_noskheh) {
    if (!mayWrite(state, Mode::Adding)) return texts::NoRight;
    Transaction tx(db);
    lockSheet(db, code_noskheh);
    const Row sheet = db.first("SELECT code_bimar FROM noskhehha WHERE code_noskheh = ?", {code_noskheh});
    if (sheet.isEmpty()) return {};   // gone already: nothing is left of it
    const qint64 patient = sheet.integer("code_bimar");
    // Counted before the deletes, since the audit entry states how many lines went with the sheet.
    const qint64 lines = db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_noskheh = ?", {code_noskheh}).toLongLong();
    Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User, date::dateTimeText(Clock::now()),
                             QStringLiteral(" حذف نسخه داروخانه ذخيره نشده شماره : ") + QString::number(code_noskheh) +
                                 QStringLiteral("  كد بيمار : ") + QString::number(patient),
                             audit::Delete,
                             "Code_Noskheh=[" + QString::number(code_noskheh) + "],Tedad_Satr=[" + QString::number(lines) + "]",
                             audit::Warehouse, code_noskheh);
    // Its payment line was written with its first drug: no money is left taken for it.
    const qint64 payer = removePayment(db, code_noskheh);
    db.exec("DELETE FROM morajeat WHERE code_noskheh = ?", {code_noskheh});
    db.exec("DELETE FROM noskhehha WHERE code_noskheh = ?", {code_noskheh});
    for (qint64 p : {patient, payer})
        if (p > 0) reception::balance::linesChanged(db, p);
    tx.commit();
    return {};
}

// The lock is on a name, not on the row: sheet 57 locks "pharmacy-sheet:57". It protects only
// against writers that ask for the same name, and it belongs inside a transaction.
void lockSheet(Database& db, qint64 code_noskheh) {
    dialect::lockKey(db, QStringLiteral("pharmacy-sheet:") + QString::number(code_noskheh));
}

// One query sums the lines twice over: the s_ sums take every line, the i_ sums only the insured
// ones. No lock is taken and the payment line is not touched, so both are up to the caller.
void computeTotals(Database& db, qint64 code_noskheh) {
    using money::unitsSum;
    // A line with not_bimeh NULL counts as insured, like 0. With an insured line of 100 and a free
    // one of 40, r_azad_kol becomes 140 and r_noskheh 100.
    const QString insured = QStringLiteral("CASE WHEN COALESCE(not_bimeh, 0) = 0 THEN %1 ELSE 0 END");
    const Row t = db.first(
        "SELECT " + unitsSum("r_azad") + " AS s_azad, " + unitsSum("r_bimar") + " AS s_bimar, " +
            unitsSum("r_mabeh") + " AS s_mabeh, " + unitsSum("r_takhfif") + " AS s_takhfif, " +
            unitsSum("r_yaraneh") + " AS s_yaraneh, " + unitsSum("r_mokammel") + " AS s_mokammel, " +
            unitsSum(records::sheet::lineShareSql("m")) + " AS s_share, " +
            unitsSum(insured.arg("r_azad")) + " AS i_azad, " + unitsSum(insured.arg("r_bimar")) + " AS i_bimar, " +
            unitsSum(insured.arg("r_bimeh")) + " AS i_bimeh FROM morajeat m WHERE code_noskheh = ?",
        {code_noskheh});
    auto sum = [&](const char* c) { return money::unitsValue(t.value(QString::fromLatin1(c))); };
    const Money r_bed = payable(sum("s_share"), sum("s_mabeh"), sum("s_takhfif"));
    // The paid amount is worked out anew from the payable, so one typed earlier is replaced
    // whenever the lines are totalled. updateSheet and rebalance keep the typed one.
    const Money r_bes = paidFor(r_bed);
    // The subsidy and the supplementary shares are claimed from their payers: the sheet keeps
    // what its lines say, after every change of a line (a count changed too).
    db.exec("UPDATE noskhehha SET r_azad_kol = ?, r_bimar_kol = ?, r_mabeh = ?, r_takhfif = ?, r_bed = ?, r_bes = ?,"
            " r_mandeh = ?, r_noskheh = ?, r_bimar = ?, r_bimeh = ?, r_yaraneh = ?, r_mokammel = ? WHERE code_noskheh = ?",
            {sum("s_azad").toVariant(), sum("s_bimar").toVariant(), sum("s_mabeh").toVariant(),
             sum("s_takhfif").toVariant(), r_bed.toVariant(), r_bes.toVariant(), (r_bed - r_bes).toVariant(),
             sum("i_azad").toVariant(), sum("i_bimar").toVariant(), sum("i_bimeh").toVariant(),
             sum("s_yaraneh").toVariant(), sum("s_mokammel").toVariant(), code_noskheh});
}

void rebalance(Sheet& s) {
    // A free line claims nothing from the insurer, the subsidy or the supplementary insurer,
    // so the sheet's stored shares are every line's.
    s.r_bed = payable(records::sheet::lineShare(s.r_azad_kol, s.r_bimeh, s.r_yaraneh, s.r_mokammel), s.r_mabeh,
                      s.r_takhfif);
    // Positive while something is owed, negative when more was paid than is payable: 500 less 600
    // gives -100.
    s.r_mandeh = s.r_bed - s.r_bes;
}

}  // namespace clinic::warehouse::pharmacy
