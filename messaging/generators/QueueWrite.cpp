/*
 * Carries one generator run over the auto_sms queue. The constructor opens the transaction, takes
 * the queue lock and fixes the sending window, and what follows relies on that state. Appended
 * rows wait in memory as bound values and go out as multi-row INSERTs when a batch is full, before
 * a read of the queue, or at commit. The free functions at the end turn sums and calendar steps
 * into the texts a generator needs.
 */
#include "messaging/generators/QueueWrite.h"
#include "core/calendar/DateStepping.h"
#include "core/db/Dialect.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "messaging/SmsQueue.h"

namespace clinic::messaging::gen {

QueueWrite::QueueWrite(Database& db, const AppState& state) : m_db(db), m_state(state), m_tx(db) {
    // The same lock the queue's own guards take: check and append of every workstation
    // are serialised until this transaction ends.
    dialect::lockKey(db, "auto_sms");
    // Read once per run, so all its rows share one window, even a row that carries its own tarikh.
    const messaging::sms::SendWindow w = messaging::sms::generatorWindow(db, state.Program_Tarikh);
    m_sdate = w.sdate;
    m_edate = w.edate;
}

namespace {
constexpr int kBatch = 50;   // rows per statement: 550 bound values, within every engine's limit
}

// The values go in the same order as the placeholders in flush, so a new bound column needs a
// change in both. Mobile and text are cut to the queue's widths here. The row counts as appended
// at once, though it may not be written yet.
void QueueWrite::append(const QueueRow& r) {
    // No user wrote a generated row: the sender that sends it stamps its user, so an
    // unsent row shows nobody in the queue list.
    m_pending << r.mobile.left(messaging::sms::MobileWidth) << r.text.left(messaging::sms::MessageWidth)
              << (r.tarikh.isEmpty() ? m_state.Program_Tarikh : r.tarikh) << r.heading << r.bimar << r.pezeshk
              << r.shift << QVariant(QMetaType::fromType<qint64>()) << m_sdate << m_edate;
    ++m_pendingRows;
    ++m_appended;
    if (m_pendingRows == kBatch) flush();
}

// With nothing pending it must return early, since an INSERT with an empty VALUES list is not
// valid SQL.
void QueueWrite::flush() {
    if (m_pendingRows == 0) return;
    QStringList values;
    // Ten placeholders per row, matching the ten values append pushes; the fixed stamps are
    // literals in between.
    for (int i = 0; i < m_pendingRows; ++i) values << QStringLiteral("(?,?,?,'00:01',?,?,?,?,?,0,?,?,'00:00','23:59',0)");
    m_db.exec("INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, tarikh, saat, code_babat, code_bimar, code_pezeshk, "
              "code_shift, code_user, SendAnswer, sdate, edate, stime, etime, code_bimar_morafei_shodeh) VALUES " +
                  values.join(','),
              m_pending);
    m_pending.clear();
    m_pendingRows = 0;
}

// With 120 rows, append has already written two batches of 50 and the flush here writes the last
// 20; the result is 120.
int QueueWrite::commit() {
    flush();
    m_tx.commit();
    return m_appended;
}

QueueWrite::Held QueueWrite::held(int heading, const QString& tarikh, const QVariant& shift, const QVariant& pezeshk) {
    return read(heading, " = ", tarikh, shift, pezeshk);
}

// Strictly after: a row dated `tarikh` itself is not among the result.
QueueWrite::Held QueueWrite::heldAfter(int heading, const QString& tarikh, const QVariant& shift) {
    return read(heading, " > ", tarikh, shift, {});
}

QueueWrite::Held QueueWrite::read(int heading, const char* dateTest, const QString& tarikh, const QVariant& shift,
                                  const QVariant& pezeshk) {
    // Rows this run has appended but not yet written must count as held too, or its own duplicates
    // would pass the guard.
    flush();
    QString sql = QStringLiteral("SELECT code_bimar, SMS_Mobile, code_pezeshk FROM auto_sms WHERE code_babat=? AND tarikh") +
                  QLatin1String(dateTest) + "?";
    QVariantList p{heading, tarikh};
    // Only an invalid QVariant, the default argument, drops the filter; a shift or doctor code of
    // 0 is valid and selects rows with 0.
    if (shift.isValid()) { sql += " AND code_shift=?"; p << shift; }
    if (pezeshk.isValid()) { sql += " AND code_pezeshk=?"; p << pezeshk; }
    Held h;
    for (const Row& r : m_db.rows(sql, p)) {
        h.any = true;
        h.bimar.insert(r.integer("code_bimar"));
        h.mobiles.insert(r.text("SMS_Mobile"));
        h.bimarPezeshk.insert({r.integer("code_bimar"), r.integer("code_pezeshk")});
    }
    return h;
}

Money money(const QVariant& v) { return v.isNull() || !v.isValid() ? Money() : Money::fromVariant(v); }
QString grouped(const Money& amount) { return Ragham_Bandi(amount.toPlainText()); }
QString grouped(const QVariant& sum) { return grouped(money(sum)); }

// An empty message means the step succeeded. Otherwise the caller gets "00", which equals no
// calendar date, so a query for equality with it finds no dated row.
QString stepped(const AppState& state, const QString& tarikh, const QString& message) {
    if (message.isEmpty()) return tarikh;
    Add_Debug_Log(state, message);
    return QStringLiteral("00");
}

QString yesterday(Database& db, const AppState& state, const QString& tarikh) {
    const calendar::DateStep s = calendar::Tarikh_Diroz(db, tarikh);
    return stepped(state, s.tarikh, s.message);
}

QString tomorrow(Database& db, const AppState& state, const QString& tarikh) {
    const calendar::DateStep s = calendar::Tarikh_Farda(db, tarikh);
    return stepped(state, s.tarikh, s.message);
}

QString onvan(Database& db) { return settingText(db, "setting", "onvan"); }

}  // namespace clinic::messaging::gen
