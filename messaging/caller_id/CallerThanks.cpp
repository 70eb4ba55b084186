/*
 * Queues one thank-you message per caller and working date in auto_sms. It first settles the
 * mobile number and the matching duplicate check, then counts and inserts under a lock. False
 * means that nothing was queued, either because the number is unsuitable or because the caller was
 * already thanked.
 */
#include "messaging/caller_id/CallerThanks.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "messaging/SmsQueue.h"

namespace clinic {

bool Add_List_Auto_SMS_CallerID(Database& db, const AppState& state, qint64 c, const QString& text,
                                const QString& number) {
    QString mobile;
    QString guard = "SELECT count(*) FROM auto_sms WHERE code_shift=0 AND code_babat=? AND tarikh=? AND code_bimar=?";
    QVariantList v{Heading_CallerThanks, state.Program_Tarikh, c};
    if (c != 0) {
        mobile = Mobile_Bimar_With_Code(db, c);
    } else {
        const QString digits = digitsOnly(number);
        // Exactly ten digits are refused too; something must precede the last ten. 00989123456789
        // gives 9123456789 and is stored as 09123456789.
        if (digits.size() <= 10) return false;
        const QString ten = digits.right(10);
        if (!ten.startsWith('9')) return false;
        mobile = "0" + ten;
        // Unknown callers all share code 0, so without the mobile in the check the first one
        // thanked would block all others that day.
        guard += " AND SMS_Mobile=?";
        v << mobile;
    }
    Transaction tx(db);
    // Taken before the count, so two writers using this lock cannot both find no row and both
    // insert one.
    dialect::lockKey(db, "auto_sms");
    Add_Debug_Log(state, "Add_List_Auto_SMS_CallerID " + guard);
    if (db.scalar(guard, v).toLongLong() > 0) {
        tx.commit();
        return false;
    }
    const sms::SendWindow w = sms::generatorWindow(db, state.Program_Tarikh);
    db.exec("INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, tarikh, saat, code_babat, code_bimar, code_pezeshk, "
            "code_shift, SendAnswer, sdate, edate, stime, etime, code_bimar_morafei_shodeh) "
            "VALUES (?,?,?,'00:01',?,?,0,0,0,?,?,?,?,0)",
            {mobile.left(sms::MobileWidth), text.left(sms::MessageWidth), state.Program_Tarikh, Heading_CallerThanks,
             c, w.sdate, w.edate, w.stime, w.etime});
    tx.commit();
    return true;
}

}  // namespace clinic
