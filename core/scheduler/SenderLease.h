#pragma once
// The text-message cadence (creating and sending queued messages) runs on one workstation
// of the centre at a time: the holder of the one sender-lease row. The holder renews it
// each minute; another workstation takes it when it is free, when the holder has been
// silent for three minutes, or at once when it is the messaging station (user "sms") and
// the holder is not. Every take and renewal is one UPDATE conditioned on what was read,
// and only a changed row counts: of two workstations racing for it, one wins.
#include <QDateTime>
#include <QString>

namespace clinic {
class Database;
}

namespace clinic::scheduler {

struct LeaseRow {
    QString holderSession, holderWorkstation, holderUser;
    qint64 beat = 0;
};

class SenderLease {
public:
    static constexpr int silentSeconds = 180;

    SenderLease(QString workstation, QString user);

    // The minute's step: renew or take. Returns whether this workstation holds the lease.
    bool step(Database& db, const QDateTime& now);
    // Gives the lease up (sending switched off, program ending) so another takes it at once.
    void release(Database& db);
    bool held() const { return m_held; }
    const QString& session() const { return m_session; }

    // The parts of step(), for a test that interleaves two workstations.
    static LeaseRow read(Database& db);
    bool wantsToTake(const LeaseRow& row, const QDateTime& now);
    bool take(Database& db, const LeaseRow& seen, const QDateTime& now);

private:
    QString m_session, m_workstation, m_user;
    bool m_held = false;
    qint64 m_seenBeat = -1;   // the holder's beat as last seen, and since when
    QDateTime m_seenSince;
};

}  // namespace clinic::scheduler
