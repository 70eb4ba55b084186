/*
 * Books one gift credit for every active patient on a date, at most once per kind and date.
 * Add_Record_Hedyeh_Morajeat packs the request into named parameters, traces it and calls the
 * registered operation, whose body is insertHedyehMorajeat. That body takes a lock, checks the run
 * log, books the set, queues the messages and logs the run in one transaction. A failed run is
 * logged separately after the rollback.
 */
#include "reception/credits/FestivalGift.h"
#include "reception/credits/CreditLine.h"
#include "messaging/SmsQueue.h"
#include "core/db/Dialect.h"
#include "core/log/SqlTextLog.h"
#include "core/log/Trace.h"

namespace clinic::reception::credits {

namespace {
// Ends inside its WHERE clause, so the message step can append a further AND condition.
const QString Patients = QStringLiteral("SELECT code_bimar, Mobil AS mobil FROM bimaran WHERE Active<>0 AND code_bimar>0");
}  // namespace

const QStringList& hedyehInputs() {
    static const QStringList in = {"@name", "@tarikh", "@mablagh", "@sms", "@code_babat_sms", "@babat_sabt",
                                   "@sharh_darman", "@tozihat", "@code_user", "@code_shift", "@code_bimeh",
                                   "@code_bakhsh", "@code_pezeshk", "@code_darman", "@sms_text"};
    return in;
}

// Values and names are paired by index, so this list must keep the order of hedyehInputs. The
// message switch travels as "-1" or "0", and the operation tests for "-1".
procedures::Params hedyehParams(const HedyehMorajeat& h) {
    const QStringList v = {h.name, h.tarikh, h.mablagh, h.sendSms ? "-1" : "0", h.smsHeading, h.babatSabt, h.sharh,
                           h.tozihat, h.codeUser, h.codeShift, h.codeBimeh, h.codeBakhsh, h.codePezeshk, h.codeDarman,
                           h.smsText};
    procedures::Params p;
    for (int i = 0; i < v.size(); ++i) p.set(hedyehInputs()[i], v[i]);
    return p;
}

procedures::Result insertHedyehMorajeat(Database& db, const AppState& state, const procedures::Params& in) {
    const QString tarikh = in.text("@tarikh");
    const qint64 kind = in.text("@babat_sabt").toLongLong();
    // Rounding comes before the test below, so an amount that rounds to zero ends the run without
    // a log entry.
    const Money amount = Money::parse(in.text("@mablagh")).rounded();
    procedures::Result r;
    if (amount <= Money() || tarikh.isEmpty()) return r;
    try {
        Transaction tx(db);
        // One run per kind and date, whichever workstation gets here first.
        dialect::lockKey(db, "transaction_log:" + QString::number(kind) + ":" + tarikh);
        // The check must follow the lock: otherwise two workstations could both find no entry and
        // both book. Returning here leaves the transaction uncommitted.
        if (Check_Transaction_Log(db, state, kind, tarikh)) return r;
        const reception::admission::DeskSettings s = reception::admission::DeskSettings::load(db);
        CreditSet set;
        set.patients = Patients;
        set.tarikh = tarikh;
        set.codeDarman = in.text("@code_darman").toLongLong();
        set.amount = amount;
        set.sharhBefore = in.value("@sharh_darman").toString();
        set.tozihatBefore = in.value("@tozihat").toString();
        set.codeUser = in.text("@code_user").toLongLong();
        set.codeShift = in.text("@code_shift").toLongLong();
        set.codeShobeh = state.Program_code_shobeh;
        set.payers = {in.text("@code_bimeh").toLongLong(), in.text("@code_bakhsh").toLongLong(),
                      in.text("@code_pezeshk").toLongLong()};
        set.codesUp = s.a("auto_code_morajeh");
        set.codeCeiling = s.sInt("hade_code_morajeh");
        set.onePerDescription = true;
        const int booked = bookCreditLines(db, set);
        // A mobile number of 11 characters after trimming gets a message, one of 10 does not.
        if (in.text("@sms") == "-1" && booked > 0)
            messaging::IF_No_Record_In_Auto_SMS_Add_Records(db, state, Patients + " AND length(rtrim(Mobil)) > 10", {},
                                                 int(in.text("@code_babat_sms").toLongLong()),
                                                 in.value("@sms_text").toString());
        // Logged before the commit, so the lines and the record of the run are kept or lost
        // together.
        Add_Transaction_Log(db, kind, tarikh, 0, booked);
        tx.commit();
    } catch (const std::exception&) {
        // Nothing of the run was kept; the failure itself is recorded for the main window.
        try {
            // The transaction object is already destroyed here, so this entry is written outside
            // it and survives. If logging fails too, that second error is dropped and the original
            // one is rethrown.
            Add_Transaction_Log(db, kind, tarikh, 1, 0);
        } catch (const std::exception&) {
        }
        throw;
    }
    return r;
}

void Add_Record_Hedyeh_Morajeat(Database& db, AppState& state, const HedyehMorajeat& h) {
    const procedures::Params p = hedyehParams(h);
    QStringList shown;
    for (const QString& name : hedyehInputs()) shown << p.value(name).toString();
    auto q = [](const QString& t) { return "'" + t + "'"; };
    // This text is only for the trace: positions 0, 1, 6, 7 and 14 are shown in quotes, the others
    // bare. The call below passes the parameters themselves.
    Add_Debug_Log(state, " exec " + HedyehProcedure + " " + q(shown[0]) + "," + q(shown[1]) + ",\n" +
                             QStringList(shown.mid(2, 4)).join(',') + "," + q(shown[6]) + "," + q(shown[7]) + ",\n" +
                             QStringList(shown.mid(8, 6)).join(',') + "," + q(shown[14]));
    procedures::call(db, state, HedyehProcedure, p);
}

}  // namespace clinic::reception::credits
