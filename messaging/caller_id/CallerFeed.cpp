/*
 * Delivers incoming calls through one poll interface with two sources. The desktop feed reads new
 * numberlist rows from a side database and passes each to copyFeedCall, which matches the patient,
 * writes callerID and has the thanks queued by a named hook. The trigger watch only compares the
 * highest callerID id with the one it saw last. Copying a call and marking its feed row happen in
 * two databases without a common transaction, so the station and feed id stored with each call are
 * what make a repeated copy harmless.
 */
#include "messaging/caller_id/CallerFeed.h"
#include "core/db/Database.h"
#include "core/desktop_db/DesktopDb.h"
#include "core/log/Trace.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "messaging/caller_id/CallerMatch.h"
#include "core/module/NamedHooks.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace clinic::messaging::callerid {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class NumberListFeed : public CallerFeed {
public:
    NumberListFeed(std::unique_ptr<Database> side, QString station) : m_side(std::move(side)), m_station(std::move(station)) {}

    Poll poll(Database& db, AppState& state) override {
        Poll p;
        // A null transfer counts as not yet copied. Numbers of one or two characters are not
        // picked up and stay unmarked. Ordering by id writes the calls to callerID in the order of
        // the feed.
        const Rows rows = m_side->rows("SELECT id, number, line FROM numberlist "
                                       "WHERE (transfer = 0 OR transfer IS NULL) AND length(number) > 2 ORDER BY id");
        for (const Row& r : rows) {
            bool thanked = false;
            // Written (or found written) before the row is marked: a failure in between
            // leaves the row to be tried again, and the second try writes nothing.
            if (copyFeedCall(db, state, m_station, {r.integer("id"), r.text("number"), int(r.integer("line"))}, &thanked))
                ++p.copied;
            if (thanked) ++p.thanked;
            // Runs also when copyFeedCall returned false because the call was there already;
            // otherwise that row would come back at every poll.
            m_side->exec("UPDATE numberlist SET transfer = 1 WHERE id = ?", {r.integer("id")});
        }
        // The count is tested first, so a poll that copied nothing does not read the setting.
        p.thanksDue = p.copied > 0 && !settingText(db, "settinga", "sms_tashakor_az_tamas_shoma").trimmed().isEmpty();
        return p;
    }

private:
    std::unique_ptr<Database> m_side;
    QString m_station;
};

class TriggerWatch : public CallerFeed {
public:
    Poll poll(Database& db, AppState& state) override {
        Poll p;
        Add_Debug_Log(state, " select max(id) as Max_ID_CallerID  from callerid ");
        const qint64 newest = db.scalar("SELECT max(id) FROM callerID", {}, 0).toLongLong();
        // With m_seen starting at 0, the first poll reports any calls already stored. If the
        // highest id is 57, the first poll reports it, the next stays quiet, and 58 reports again.
        // An empty table gives 0 and reports nothing.
        if (newest > m_seen) {
            m_seen = newest;
            p.newest = true;
        }
        return p;
    }

private:
    qint64 m_seen = 0;
};

}  // namespace

bool copyFeedCall(Database& db, AppState& state, const QString& station, const FeedCall& call, bool* thanked) {
    if (thanked) *thanked = false;
    Transaction tx(db);
    // The id alone is not enough, because the files of two workstations can both hold a row 12;
    // station and id together name one call.
    if (db.scalar("SELECT count(*) FROM callerID WHERE feed_station = ? AND feed_id = ?", {station, call.id}).toLongLong() > 0) {
        tx.commit();
        return false;
    }
    const qint64 code = matchCaller(db, call.number);
    const QDateTime now = Clock::now();
    // The stored number is cut to the column's 50 characters, while the match and the thanks work
    // from the uncut one. A code of 0 marks a caller who matched nobody.
    db.exec("INSERT INTO callerID (code_Line, number, code_bimar, tarikh, Saat, insert_time, feed_station, feed_id) "
            "VALUES (?,?,?,?,?,?,?,?)",
            {call.line, call.number.left(50), code, state.Program_Tarikh, now.toString("HH:mm"), now, station, call.id});
    const QString text = settingText(db, "settinga", "sms_tashakor_az_tamas_shoma").trimmed();
    if (!text.isEmpty()) {
        // Heading 25 is queued by the patient messages' routine, in this transaction.
        const bool queued =
            modules::callHook("Add_List_Auto_SMS_CallerID", state, {code, text, call.number.trimmed()}).toInt() > 0;
        // A thanks that was not queued does not undo the call: the row is committed either way.
        if (thanked) *thanked = queued;
    }
    tx.commit();
    return true;
}

std::unique_ptr<CallerFeed> desktopFeed(std::unique_ptr<Database> side, const QString& station) {
    return std::make_unique<NumberListFeed>(std::move(side), station);
}

std::unique_ptr<CallerFeed> triggerWatch() { return std::make_unique<TriggerWatch>(); }

std::unique_ptr<CallerFeed> openDesktopFeed(const AppState& state, QString* message) {
    const QString file = desktop_db::filePath(state);
    if (!QFileInfo(file).isFile()) {
        if (message)
            *message = file + "\n\r" + u("  عدم وجود  فایل اکسس در مسیر برنامه ") + " for select number from numberlist  ";
        return nullptr;
    }
    std::unique_ptr<Database> side = desktop_db::open(state, desktop_db::Mode::Read);
    // The message is left untouched here, so the caller should pass in an empty string to
    // recognise the silent case.
    if (!side) return nullptr;
    Add_Debug_Log(state, "select number from numberlist where transfer=1 order by  id");
    if (!side->tableExists("numberlist")) {
        if (message)
            *message = " not exits numberlist table in " + QCoreApplication::applicationName().toLower() +
                       " access database " + "\n\r" + file;
        return nullptr;
    }
    return desktopFeed(std::move(side), state.Computer_Name);
}

// Empty or non-numeric text converts to 0, which is Off.
int configuredMode(Database& db) { return settingText(db, "settinga", "mode_callerid").trimmed().toInt(); }

}  // namespace clinic::messaging::callerid
