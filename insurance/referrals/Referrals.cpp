/*
 * Stores, reads and deletes referral letters and hands refusals back as Outcome texts. A new
 * letter passes letterNumber and letterDates, then the insert right, before anything is written.
 * Deleting is one transaction: the letter's version and, when given, its linked visit lines are
 * compared with what the user saw, the links are cleared, and only full success commits.
 */
#include "insurance/referrals/Referrals.h"
#include "core/date/DateText.h"
#include "core/db/RowVersion.h"
#include "core/text/Digits.h"
#include "insurance/referrals/AdmissionLink.h"
#include "insurance/referrals/ReferralDates.h"
#include "insurance/referrals/ReferralTexts.h"
#include "reception/admission/AdmissionSession.h"

namespace clinic::insurance::referrals {

qint64 letterNumber(const QString& typed) {
    const QString t = toLatinDigits(typed.trimmed());
    // Leading zeros count towards the nine: "0045" gives 45, but "0000000045" has ten characters
    // and gives 0.
    if (t.isEmpty() || t.size() > 9) return 0;
    for (QChar c : t)
        if (c < '0' || c > '9') return 0;
    return t.toLongLong();
}

int workingYear(const AppState& state) {
    // Only the first ten characters, the date, are read; when they give no year above 0, today's
    // year is used.
    const int y = yearOf(state.Program_Tarikh.left(10));
    return y > 0 ? y : yearOf(date::today());
}

namespace {

// " شماره ... تاريخ : ... اعتبار :..." as both questions name a letter.
QString letterWords(const Row& l) {
    return QStringLiteral(":  ") + l.text("shomare_moarefi") + QStringLiteral(" تاريخ : ") + l.text("tarikh_moarefi") +
           QStringLiteral(" اعتبار :") + l.text("tarikh_etebar_moarefi");
}

}  // namespace

LineParties lineParties(Database& db, qint64 lineCode) {
    const Row line = db.first("SELECT code_bimar, code_mokammel FROM morajeat WHERE code_morajeh = ?", {lineCode});
    return {line.integer("code_bimar"), line.integer("code_mokammel")};
}

Rows patientLetters(Database& db, qint64 codeBimar) {
    // The register window takes the last row as the newest letter, so the order must stay
    // ascending; the code settles letters with equal date and number.
    return db.rows("SELECT * FROM moarefiha WHERE code_bimar = ? ORDER BY tarikh_moarefi, shomare_moarefi, code_moarefi",
                   {codeBimar});
}

Row letter(Database& db, qint64 code) { return db.first("SELECT * FROM moarefiha WHERE code_moarefi = ?", {code}); }

Outcome addLetter(Database& db, const AppState& state, const Typed& typed, qint64 codeBimar, qint64 codeMokammel) {
    const qint64 number = letterNumber(typed.number);
    // The INSERT below stores dates.issued and dates.validUntil, not the typed texts.
    const LetterDates dates = letterDates(typed.issued, typed.validUntil, workingYear(state));
    if (number <= 0 || !dates.ok()) return {msg::Incomplete};
    if (!state.right("ab_Insert_Moarefi")) return {msg::NoRight};
    const qint64 code = db.insertReturningId(
        "INSERT INTO moarefiha (code_bimar, code_mokammel, shomare_moarefi, tarikh_moarefi, tarikh_etebar_moarefi)"
        " VALUES (?, ?, ?, ?, ?)",
        {codeBimar, codeMokammel, number, dates.issued, dates.validUntil}, "code_moarefi");
    return {{}, code};
}

QString linkQuestion(const Row& l) {
    return QStringLiteral(" شماره معرفي نامه ") + letterWords(l) + QStringLiteral(" صحيح است آيا ثبت شود ؟  ");
}

QString deleteQuestion(const Row& l) {
    return QStringLiteral("  آيا معرفي نامه شماره ") + letterWords(l) + QStringLiteral(" حذف شود ؟  ");
}

bool mayDelete(const AppState& state) { return state.right("ab_del_Moarefi"); }
bool mayEdit(const AppState& state) { return state.right("ab_edit_Moarefi"); }

Outcome deleteLetter(Database& db, const AppState& state, qint64 code, qint64 asRead,
                     const std::optional<std::set<qint64>>& linesShown) {
    if (!mayDelete(state)) return {msg::NoRight};
    try {
        Transaction t(db);
        // The letter is locked and its version checked before any line lets go of it.
        const auto result = rowversion::remove(db, {"moarefiha", "code_moarefi", code, asRead}, {}, [&] {
            // Without a list this check is skipped. Otherwise both added and vanished lines count:
            // shown {11, 12} against stored {11, 12, 15} is refused as stale.
            if (linesShown) {
                std::set<qint64> now;
                for (const Row& r : db.rows("SELECT code_morajeh FROM morajeat WHERE code_moarefi = ?", {code}))
                    now.insert(r.integer("code_morajeh"));
                if (now != *linesShown) throw StaleRowError(rowversion::staleMessage());
            }
            // Goes before the UPDATE, so a refusal by the desk is thrown before the other lines
            // are touched.
            unlinkCurrentLine(code);
            // The raised row_version makes a copy of the line read earlier count as stale.
            db.exec("UPDATE morajeat SET code_moarefi = 0, row_version = row_version + 1 WHERE code_moarefi = ?", {code});
        });
        // Leaving here, or through a catch, skips the commit, so cleared links are not kept.
        if (result != rowversion::DeleteResult::Deleted) return {rowversion::staleMessage()};
        t.commit();
    } catch (const reception::admission::AdmissionRefused& e) {
        return {e.message()};
    } catch (const StaleRowError& e) {
        return {e.message()};
    }
    return {{}, code};
}

}  // namespace clinic::insurance::referrals
