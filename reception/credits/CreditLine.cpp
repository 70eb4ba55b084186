/*
 * Puts credits into the visit table by two routes. For one patient, creditLine fills a line in
 * memory and bookLine hands it to the visit writer. For a set, bookCreditLines inserts the lines
 * with one statement, numbers them from the shared allocator and then moves the patients' stored
 * balances itself, since it does not pass through the writer. Both routes store a credit as a
 * negative r_bed beside a positive r_takhfif.
 */
#include "reception/credits/CreditLine.h"
#include "reception/admission/RoutineTag.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/VisitSave.h"
#include "reception/visit/VisitColumns.h"
#include "core/db/Dialect.h"
#include "core/lookup/Lookups.h"
#include "core/time/Clock.h"
#include "records/lookup/RecordLookups.h"
#include "records/visit/VisitMonth.h"

namespace clinic::reception::credits {

using visit::VisitLine;

// The braces fill the struct by position, so the settings must stay in the order insurer,
// department, doctor.
CreditPayers CreditPayers::of(const admission::DeskSettings& s) {
    return {s.aInt("code_bimeh_takhfif_etebari"), s.aInt("code_bakhsh_takhfif_etebari"),
            s.aInt("code_pezeshk_takhfif_etebari")};
}

VisitLine creditLine(const admission::DeskContext& ctx, qint64 codeBimar, qint64 codeDarman, Money credit,
                     const QString& sharh) {
    const AppState& s = ctx.state;
    const CreditPayers payers = CreditPayers::of(ctx.settings);
    VisitLine l;
    l.set("code_bimar", codeBimar);
    l.set("code_darman", codeDarman);
    l.set("code_bimeh", payers.codeBimeh);
    l.set("code_bakhsh", payers.codeBakhsh);
    l.set("code_pezeshk", payers.codePezeshk);
    l.set("tarikh", s.Program_Tarikh);
    l.set("tedad_darman", 1);
    l.set("insert_time", Clock::now());
    l.set("code_user_insert", s.Program_Code_User);
    l.set("code_shift", s.Program_Code_Shift);
    l.set("code_shobeh", s.Program_code_shobeh);
    // The zeroing has to come before the amounts below, or it would wipe any of them that is also
    // in the list.
    for (const QString& c : visit::moneyColumns()) l.setMoney(c, Money());
    l.setMoney("r_mandeh", Money());
    // A credit of 50,000 gives r_bed -50,000 and r_takhfif 50,000; a credit of 0 leaves both at
    // zero.
    l.setMoney("r_bed", -credit);
    l.setMoney("r_takhfif", credit);
    for (const char* c : {"code_yaraneh", "code_mokammel", "code_dastyar", "code_pay", "code_noskheh", "ID_Anbar_Hdr",
                          "code_labratvar", "code_sabt_daem_darman"})
        l.set(c, 0);
    l.set("sharh_darman", sharh);
    return l;
}

// `refusal` is written only on failure, so a caller can pass the same string to several calls and
// find the message of the one that failed.
qint64 bookLine(admission::DeskContext& ctx, VisitLine& line, QString* refusal) {
    admission::SaveOutcome o;
    {
        // The inner block ends this object's life right after the write, before the outcome is
        // looked at.
        admission::RoutineTag routine(ctx);
        o = admission::writeLine(ctx, line, true);
    }
    if (!o.saved()) {
        if (refusal) *refusal = o.message;
        return 0;
    }
    return o.code;
}

QString codeCeilingMessage() { return admission::msg::CodeCeiling1 + "\n" + admission::msg::CodeCeiling2; }

// `patients` must yield each code once: the balance update moves a patient by one amount, however
// many lines he got. It finds the patients through the range of new codes, low end first even when
// codes run downwards.
int bookCreditLines(Database& db, const CreditSet& s) {
    const bool pg = db.engine() == Engine::Postgres;
    // A placeholder in a select list has no column to give it a type, so the cast names one.
    auto typed = [](const char* type) { return QStringLiteral("CAST(? AS %1)").arg(type); };
    const QString stamp = pg ? typed("TIMESTAMP") : QStringLiteral("?");
    // Joins before, code and after, then cuts to the width: "Gift " and " spring" around patient
    // 12 become "Gift 12 spring".
    auto column = [&](bool withCode, int width) {
        const QString code = withCode ? " || " + dialect::castText(db.engine(), "p.code_bimar") : QString();
        return QStringLiteral("substr(CAST(? AS VARCHAR(%1))%2 || CAST(? AS VARCHAR(%1)), 1, %1)").arg(width).arg(code);
    };
    // The codes follow on from the one allocator: its lock holds until the transaction ends.
    const qint64 first = s.codesUp ? records::New_Code_Morajeh_Max(db) : records::New_Code_Morajeh_Min(db);
    // An empty part joins as '' (a null would make the whole text NULL).
    auto text = [](const QString& t) { return QVariant(t.isNull() ? QStringLiteral("") : t); };
    // Rows are numbered after the WHERE has dropped the skipped patients, so the codes have no
    // gaps. With first 501 and step 1, three patients get 501, 502 and 503; with step -1 they get
    // 501, 500 and 499.
    const QString sql =
        "INSERT INTO morajeat (code_morajeh, row_version, tarikh, code_mah, code_shift, code_user_insert, insert_time,"
        " code_shobeh, code_bimar, code_bimeh, code_bakhsh, code_pezeshk, code_darman, tedad_darman, sharh_darman,"
        " tozihat, r_bed, r_takhfif, code_yaraneh, code_mokammel, code_dastyar, code_pay, code_noskheh, ID_Anbar_Hdr,"
        " code_labratvar, code_sabt_daem_darman)"
        " SELECT " + typed("BIGINT") + " + (ROW_NUMBER() OVER (ORDER BY p.code_bimar) - 1) * " + typed("BIGINT") +
        ", 0, " + typed("VARCHAR(10)") + ", " + typed("INTEGER") + ", " + typed("INTEGER") + ", " + typed("INTEGER") +
        ", " + stamp + ", " + typed("INTEGER") + ", p.code_bimar, " + typed("INTEGER") + ", " + typed("INTEGER") + ", " +
        typed("INTEGER") + ", " + typed("INTEGER") + ", 1, " + column(s.codeInSharh, 250) + ", " +
        column(s.codeInSharh, 4000) + ", " + typed("NUMERIC(19,4)") + ", " + typed("NUMERIC(19,4)") +
        ", 0, 0, 0, 0, 0, 0, 0, 0"
        " FROM (" + s.patients + ") p"
        " WHERE NOT EXISTS (SELECT 1 FROM morajeat m WHERE m.code_bimar = p.code_bimar AND m.tarikh = ?"
        " AND m.code_darman = ?" + (s.onePerDescription ? " AND m.sharh_darman = " + column(s.codeInSharh, 250) : QString()) + ")";
    // Values are bound by position: the select list first, then the parameters of `patients`, then
    // those of NOT EXISTS. A column added to the statement needs its value at the same place here.
    QVariantList v{first, s.codesUp ? 1 : -1, s.tarikh, records::visit::monthValue(s.tarikh),
                   s.codeShift, s.codeUser, Clock::now(), s.codeShobeh, s.payers.codeBimeh, s.payers.codeBakhsh,
                   s.payers.codePezeshk, s.codeDarman, text(s.sharhBefore), text(s.sharhAfter), text(s.tozihatBefore),
                   text(s.tozihatAfter),
                   (-s.amount).toVariant(), s.amount.toVariant()};
    v += s.params;
    v << s.tarikh << s.codeDarman;
    if (s.onePerDescription) v << text(s.sharhBefore) << text(s.sharhAfter);
    const int booked = db.execute(sql, v);
    if (booked == 0) return 0;
    // The visit-code ceiling holds for a set as for one line: a set that would reach it is
    // not written (the caller's transaction rolls back).
    const qint64 last = first + (s.codesUp ? 1 : -1) * (booked - 1);
    // With a ceiling of 1000 and a first code of 990, ten lines end at 999 and pass, while eleven
    // end at 1000 and throw.
    if (s.codeCeiling > 0 && last >= s.codeCeiling) throw DbError(codeCeilingMessage());
    // The balance copies in the patients' rows move by the credit, in one statement.
    db.execute("UPDATE bimaran SET bedehi = COALESCE(bedehi,0) - ?, s_r_bed = COALESCE(s_r_bed,0) - ?,"
               " Last_Tarikh = CASE WHEN Last_Tarikh IS NULL OR Last_Tarikh < ? THEN ? ELSE Last_Tarikh END"
               " WHERE code_bimar IN (SELECT code_bimar FROM morajeat WHERE code_morajeh BETWEEN ? AND ?)",
               {s.amount.toVariant(), s.amount.toVariant(), s.tarikh, s.tarikh, std::min(first, last),
                std::max(first, last)});
    return booked;
}

}  // namespace clinic::reception::credits
