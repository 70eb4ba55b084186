#pragma once
// What every generator shares: one locked transaction over the queue for its guards and
// its appends, the generator row stamp, the day steps and the amount texts.
//
// A generator opens one QueueWrite, reads what is already queued and appends inside it,
// then commits: two runs at the same second, on one workstation or two, queue once.
#include "core/db/Database.h"
#include "core/money/Money.h"

#include <QSet>
#include <QString>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

namespace gen {

struct QueueRow {
    QString mobile;
    QString text;
    int heading = 0;
    qint64 bimar = 0;
    qint64 pezeshk = 0;
    qint64 shift = 0;
    QString tarikh;   // empty: the working date
};

class QueueWrite {
public:
    QueueWrite(Database& db, const AppState& state);
    // Appends with the generator row stamp: saat "00:01", unsent, sending window from the
    // working date to the next calendar day, 00:00 to 23:59.
    // Rows are written in batches (at the latest by commit or the next read of the queue).
    void append(const QueueRow& row);
    int appended() const { return m_appended; }
    int commit();   // returns the rows appended

    // One indexed read of what a heading already holds on a date: the patient codes,
    // numbers and doctor codes of its rows, optionally of one shift only.
    struct Held {
        QSet<qint64> bimar;
        QSet<QString> mobiles;
        QSet<QPair<qint64, qint64>> bimarPezeshk;
        bool any = false;
    };
    Held held(int heading, const QString& tarikh, const QVariant& shift = {}, const QVariant& pezeshk = {});
    // The same for rows written on any date after `tarikh`.
    Held heldAfter(int heading, const QString& tarikh, const QVariant& shift = {});

private:
    void flush();
    Held read(int heading, const char* dateTest, const QString& tarikh, const QVariant& shift, const QVariant& pezeshk);
    Database& m_db;
    const AppState& m_state;
    Transaction m_tx;
    QString m_sdate, m_edate;
    int m_appended = 0;
    QVariantList m_pending;   // values of the rows not yet written
    int m_pendingRows = 0;
};

// Grouped by threes, the fraction kept ("1,234,567.5"); an empty or NULL sum is "0".
QString grouped(const QVariant& sum);
QString grouped(const Money& amount);
// A sum column read as money: NULL (no rows) counts as 0.
Money money(const QVariant& v);

// The date a calendar step reached, or "00" with its message traced (a generator never
// shows a message box).
QString stepped(const AppState& state, const QString& tarikh, const QString& message);
QString yesterday(Database& db, const AppState& state, const QString& tarikh);
QString tomorrow(Database& db, const AppState& state, const QString& tarikh);

// The centre's title setting.onvan.
QString onvan(Database& db);

}  // namespace gen

}  // namespace clinic::messaging
