/*
 * Changes the forwarding approval of one received message, and finds the patient a sender's number
 * belongs to.
 */
#include "messaging/queue_list/ReceivedActions.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "core/text/LikePattern.h"

namespace clinic::messaging::queuelist {

Approval toggleApproval(Database& db, const AppState& state, qint64 id, bool shown) {
    if (!state.Program_admin) return Approval::NoRight;
    Transaction tx(db);
    const Row r = db.first("SELECT taeid_ersal_be_web, ersal_be_web FROM Recive_SMS WHERE id = ?", {id});
    // Tested before the forwarded flag, so a row that was both changed and forwarded since it was
    // listed answers Gone. These early returns leave the transaction uncommitted with nothing
    // written.
    if (r.isEmpty() || r.flag("taeid_ersal_be_web") != shown) return Approval::Gone;
    if (r.flag("ersal_be_web")) return Approval::Forwarded;
    db.exec("UPDATE Recive_SMS SET taeid_ersal_be_web = ? WHERE id = ?", {shown ? 0 : 1, id});
    tx.commit();
    return Approval::Changed;
}

qint64 patientWithMobile(Database& db, const QString& mobile) {
    const QString m = mobile.trimmed();
    // When several patients share the number, the lowest code wins. No row reads as 0, which leads
    // on to the wider search.
    const qint64 exact = db.scalar("SELECT code_bimar FROM bimaran WHERE Mobil = ? ORDER BY code_bimar LIMIT 1", {m}).toLongLong();
    if (exact != 0) return exact;
    return db.scalar("SELECT code_bimar FROM bimaran WHERE Mobil LIKE ? ESCAPE '\\' ORDER BY code_bimar LIMIT 1",
                     {text::likeContains(m)})
        .toLongLong();
}

}  // namespace clinic::messaging::queuelist
