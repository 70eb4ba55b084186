/*
 * Keeps one workstation as the sender through a single shared database row. step() renews the row
 * if this session holds it and otherwise decides whether to take it; release() empties it. Silence
 * is measured between calls, so step() has to be called regularly.
 */
#include "core/scheduler/SenderLease.h"

#include "core/db/Database.h"

#include <QUuid>

namespace clinic::scheduler {

namespace {
// The messaging station's user name, exactly (another spelling is an ordinary user).
const QString kSmsUser = QStringLiteral("sms");
}

// A fresh UUID per object makes a restarted program a new holder, even on the same workstation.
SenderLease::SenderLease(QString workstation, QString user)
    : m_session(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_workstation(std::move(workstation)),
      m_user(std::move(user)) {}

LeaseRow SenderLease::read(Database& db) {
    const Row r = db.first("SELECT holder_session, holder_workstation, holder_user, beat FROM sender_lease WHERE id = 1");
    LeaseRow row;
    // With no row the lease looks free, yet take() then updates nothing and nobody holds it.
    if (r.isEmpty()) return row;
    row.holderSession = r.text("holder_session");
    row.holderWorkstation = r.text("holder_workstation");
    row.holderUser = r.text("holder_user");
    row.beat = r.integer("beat");
    return row;
}

bool SenderLease::wantsToTake(const LeaseRow& row, const QDateTime& now) {
    if (row.beat != m_seenBeat) {
        m_seenBeat = row.beat;
        m_seenSince = now;
    }
    if (row.holderSession.isEmpty()) return true;
    // An "sms" user displaces an ordinary holder at once, but waits out the silence of another
    // "sms" holder.
    if (m_user == kSmsUser && row.holderUser != kSmsUser) return true;
    return m_seenSince.secsTo(now) >= silentSeconds;
}

// If two stations both read beat 7, the first makes it 8 and the other's UPDATE matches no row.
bool SenderLease::take(Database& db, const LeaseRow& seen, const QDateTime& now) {
    m_held = db.execute("UPDATE sender_lease SET holder_session = ?, holder_workstation = ?, holder_user = ?, "
                        "beat = beat + 1, renewed_at = ? WHERE id = 1 AND beat = ?",
                        {m_session, m_workstation, m_user, now, seen.beat}) == 1;
    return m_held;
}

bool SenderLease::step(Database& db, const QDateTime& now) {
    const LeaseRow row = read(db);
    if (row.holderSession == m_session) {
        // Matching the session again catches a takeover made since the read.
        m_held = db.execute("UPDATE sender_lease SET beat = beat + 1, renewed_at = ? WHERE id = 1 AND holder_session = ?",
                            {now, m_session}) == 1;
        return m_held;
    }
    m_held = false;
    if (!wantsToTake(row, now)) return false;
    return take(db, row, now);
}

void SenderLease::release(Database& db) {
    if (!m_held) return;
    m_held = false;
    // The session condition leaves a newer holder's row untouched.
    db.execute("UPDATE sender_lease SET holder_session = '', holder_workstation = '', holder_user = '', "
               "beat = beat + 1 WHERE id = 1 AND holder_session = ?",
               {m_session});
}

}  // namespace clinic::scheduler
