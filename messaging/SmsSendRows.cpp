#include "messaging/SmsSendRows.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "messaging/SmsQueue.h"
#include "messaging/SmsSelection.h"

#include <QSysInfo>

namespace clinic::messaging::sms {

namespace {
QString moment() { return Clock::now().toString("yyyy-MM-dd HH:mm:ss"); }
QString workstation(const AppState& state) {
    return state.Computer_Name.isEmpty() ? QSysInfo::machineHostName() : state.Computer_Name;
}
}  // namespace

// Every write moves the row's version on: a queue list that shows the row from before
// then cannot delete a message a sender took or answered meanwhile.
bool claimRow(Database& db, const AppState& state, qint64 id) {
    if (db.transactionDepth() > 0) throw DbError("a text-message row must be claimed outside a transaction");
    return db.execute(QStringLiteral("UPDATE auto_sms SET row_version=row_version+1, claimed_at=?, claimed_by=?, send_state=? WHERE id=? "
                                     "AND claimed_at IS NULL AND ((SendAnswer < 1) OR (SendAnswer IS NULL)) "
                                     "AND send_attempts < %1").arg(MaxAttempts),
                      {moment(), workstation(state), StateUnknown, id}) == 1;
}

void recordResult(Database& db, const AppState& state, qint64 id, const SendResult& r) {
    const QVariantList stamp{nowSaat(), state.Program_Code_User};
    switch (r.outcome) {
    case SendResult::Outcome::Answered:
        if (r.answer > 0) {
            db.exec("UPDATE auto_sms SET row_version=row_version+1, saat=?, code_user=?, SendAnswer=?, answered_at=?, send_state=? WHERE id=?",
                    stamp + QVariantList{r.answer, moment(), StateSent, id});
            return;
        }
        [[fallthrough]];
    case SendResult::Outcome::Failed:
        // Refused: handed back for another try while attempts remain.
        db.exec(QStringLiteral("UPDATE auto_sms SET row_version=row_version+1, saat=?, code_user=?, SendAnswer=?, answered_at=?, "
                               "claimed_at=NULL, send_attempts=send_attempts+1, "
                               "send_state=CASE WHEN send_attempts+1 >= %1 THEN ? ELSE ? END WHERE id=?")
                    .arg(MaxAttempts),
                stamp + QVariantList{r.outcome == SendResult::Outcome::Answered ? r.answer : 0, moment(), StateFailed,
                                     StateRefused, id});
        return;
    case SendResult::Outcome::NotSent:
        // Nothing left: the row is queued again, no attempt counted.
        db.exec("UPDATE auto_sms SET row_version=row_version+1, saat=?, code_user=?, claimed_at=NULL, claimed_by=NULL, send_state=NULL WHERE id=?",
                stamp + QVariantList{id});
        return;
    case SendResult::Outcome::Unknown:
        // The claim stays: the row may have left and is never resent by itself.
        db.exec("UPDATE auto_sms SET row_version=row_version+1, saat=?, code_user=?, send_state=? WHERE id=?",
                stamp + QVariantList{StateUnknown, id});
        return;
    }
}

void stampRow(Database& db, const AppState& state, qint64 id) {
    db.exec("UPDATE auto_sms SET row_version=row_version+1, saat=?, code_user=? WHERE id=?", {nowSaat(), state.Program_Code_User, id});
}

}  // namespace clinic::messaging::sms
