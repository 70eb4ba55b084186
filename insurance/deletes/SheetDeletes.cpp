#include "insurance/deletes/SheetDeletes.h"
#include "core/audit/AuditLog.h"
#include "core/date/DateText.h"
#include "core/db/RowVersion.h"
#include "core/money/Money.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/visit/SheetPaymentLine.h"

#include <optional>

namespace clinic::insurance::sheetdeletes {

namespace {

struct Sheet {
    qint64 code = 0;
    qint64 patient = 0;
    qint64 doctor = 0;
    QString patientName;   // the first name, as the sheet list's name column shows it
    Money total, patientShare, insurerShare;
};

std::optional<Sheet> readSheet(Database& db, qint64 code) {
    const Row row = db.first(
        "SELECT n.code_noskheh, n.code_bimar, n.code_pezeshk, n.r_noskheh, n.r_bimar, n.r_bimeh, b.name"
        " FROM noskhehha n LEFT JOIN bimaran b ON b.code_bimar = n.code_bimar WHERE n.code_noskheh = ?",
        {code});
    if (row.isEmpty()) return std::nullopt;
    Sheet s;
    s.code = code;
    s.patient = row.integer("code_bimar");
    s.doctor = row.integer("code_pezeshk");
    s.patientName = row.text("name").trimmed();
    s.total = Money::fromVariant(row.value("r_noskheh"));
    s.patientShare = Money::fromVariant(row.value("r_bimar"));
    s.insurerShare = Money::fromVariant(row.value("r_bimeh"));
    return s;
}

QString n(qint64 v) { return QString::number(v); }

// "… كاربر : <user>  شيفت : <shift> <now>": who deleted, in which shift, when.
QString byWhom(const AppState& state, const QString& now) {
    return QStringLiteral(" كاربر :") + state.Program_Name_User + QStringLiteral("  شيفت :") + state.Program_Name_Shift +
           ' ' + now;
}

void auditSheet(Database& db, const AppState& state, const Sheet& s, const QString& now) {
    Add_Record_List_Del_Edit(
        db, state.Program_Tarikh, state.Program_Code_User, now,
        QStringLiteral("  حذف عنوان نسخه :") + n(s.code) + QStringLiteral(" كد بيمار :") + n(s.patient) +
            QStringLiteral(" نام  : ") + s.patientName + byWhom(state, now),
        audit::Delete,
        "Code_Bimar=[" + n(s.patient) + "],Code_Pezeshk=[" + n(s.doctor) + "],r_noskheh=[" + s.total.toPlainText() +
            "],r_bimar=[" + s.patientShare.toPlainText() + "],r_bimeh=[" + s.insurerShare.toPlainText() + "][Del]",
        audit::Reception, s.code);
}

// Deletes one line of the sheet with its audit row; false when it is gone or not the sheet's.
bool removeLine(Database& db, const AppState& state, const Sheet& s, qint64 codeMorajeh, const QString& now) {
    const Row line = db.first("SELECT code_bimar, r_azad, r_bimar, r_bimeh FROM morajeat"
                               " WHERE code_morajeh = ? AND code_noskheh = ?",
                               {codeMorajeh, s.code});
    if (line.isEmpty()) return false;
    if (db.execute("DELETE FROM morajeat WHERE code_morajeh = ? AND code_noskheh = ?", {codeMorajeh, s.code}) == 0)
        return false;
    Add_Record_List_Del_Edit(
        db, state.Program_Tarikh, state.Program_Code_User, now,
        QStringLiteral("  حذف قلم نسخه :") + n(s.code) + QStringLiteral(" كد بيمار :") + n(s.patient) +
            QStringLiteral(" نام  : ") + s.patientName + byWhom(state, now),
        audit::Delete,
        "code_morajeh=[" + n(codeMorajeh) + "],Code_Bimar=[" + n(s.patient) + "],Code_Pezeshk=[" + n(s.doctor) +
            "],r_azad=[" + Money::fromVariant(line.value("r_azad")).toPlainText() + "],r_bimar=[" + Money::fromVariant(line.value("r_bimar")).toPlainText() +
            "],r_bimeh=[" + Money::fromVariant(line.value("r_bimeh")).toPlainText() + "][Del]",
        audit::Reception, s.code);
    // The patient's balance copies follow his lines.
    reception::balance::linesChanged(db, line.integer("code_bimar"));
    return true;
}

// A pharmacy sheet's payment line goes with the sheet, as at the pharmacy's own delete: left
// behind it would stand as money taken for a sheet no one can see.
void dropPayment(Database& db, qint64 codeNoskheh, const Sheet& s) {
    const qint64 payer = reception::visit::removeSheetPayment(db, codeNoskheh);
    if (payer > 0) reception::balance::linesChanged(db, payer);
    if (s.patient > 0 && s.patient != payer) reception::balance::linesChanged(db, s.patient);
}

}  // namespace

QString sheetHasLinesText() {
    return QStringLiteral("  ابتدا باید مراجعات نسخه فوق ابطال یا از پذیرش حذف گردد  ");
}

void deleteSheet(Database& db, const AppState& state, qint64 codeNoskheh, qint64 asRead) {
    Transaction tx(db);
    // The sheet is locked and its version checked first; the lines are counted after, so a
    // line linked at another desk meanwhile keeps the sheet.
    const auto lines = [&] {
        return db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_noskheh = ?", {codeNoskheh}).toLongLong();
    };
    const auto result = rowversion::remove(db, {"noskhehha", "code_noskheh", codeNoskheh, asRead}, lines, [&] {
        const auto sheet = readSheet(db, codeNoskheh);
        dropPayment(db, codeNoskheh, *sheet);
        auditSheet(db, state, *sheet, date::dateTimeText(Clock::now()));
    });
    if (result == rowversion::DeleteResult::Missing) throw StaleRowError(rowversion::staleMessage());
    if (result == rowversion::DeleteResult::InUse) throw SheetHasLines();
    tx.commit();
}

void deleteLine(Database& db, const AppState& state, qint64 codeNoskheh, qint64 codeMorajeh, qint64 asRead) {
    Transaction tx(db);
    const auto sheet = readSheet(db, codeNoskheh);
    const Row line = db.first("SELECT code_bimar FROM morajeat WHERE code_morajeh = ?", {codeMorajeh});
    if (!sheet || line.isEmpty()) throw StaleRowError(rowversion::staleMessage());
    // The patient's row before the line's, in the order the visit desk takes them.
    rowversion::lock(db, {"bimaran", "code_bimar", line.integer("code_bimar"), std::nullopt});
    const auto now = rowversion::lock(db, {"morajeat", "code_morajeh", codeMorajeh, std::nullopt});
    if (!now || *now != asRead || !removeLine(db, state, *sheet, codeMorajeh, date::dateTimeText(Clock::now())))
        throw StaleRowError(rowversion::staleMessage());
    tx.commit();
}

ShownSheet readShownSheet(Database& db, qint64 codeNoskheh) {
    ShownSheet s;
    s.version = db.scalar("SELECT row_version FROM noskhehha WHERE code_noskheh = ?", {codeNoskheh}).toLongLong();
    for (const Row& r : db.rows("SELECT code_morajeh, row_version FROM morajeat WHERE code_noskheh = ?", {codeNoskheh}))
        s.lines.emplace(r.integer("code_morajeh"), r.integer("row_version"));
    return s;
}

int deleteSheetWithLines(Database& db, const AppState& state, qint64 codeNoskheh, const std::optional<ShownSheet>& shown) {
    Transaction tx(db);
    if (shown) {
        // Locked first: a line being linked to the sheet at another workstation either is
        // compared here or waits; the sheet as shown, lines included, or nothing goes.
        const auto version = rowversion::lock(db, {"noskhehha", "code_noskheh", codeNoskheh, std::nullopt});
        if (!version) throw StaleRowError(rowversion::staleMessage());
        const ShownSheet now = readShownSheet(db, codeNoskheh);
        if (now.version != shown->version || now.lines != shown->lines) throw StaleRowError(rowversion::staleMessage());
    }
    const auto sheet = readSheet(db, codeNoskheh);
    if (!sheet) return -1;
    const QString now = date::dateTimeText(Clock::now());
    int lines = 0;
    for (const auto& r : db.rows("SELECT code_morajeh FROM morajeat WHERE code_noskheh = ? ORDER BY code_morajeh",
                                 {codeNoskheh}))
        lines += removeLine(db, state, *sheet, r.integer("code_morajeh"), now) ? 1 : 0;
    dropPayment(db, codeNoskheh, *sheet);
    db.execute("DELETE FROM noskhehha WHERE code_noskheh = ?", {codeNoskheh});
    auditSheet(db, state, *sheet, now);
    tx.commit();
    return lines;
}

}  // namespace clinic::insurance::sheetdeletes
