/*
 * Fills the auto_sms queue and answers questions about it. The append routines share one pattern:
 * open a transaction, take the queue lock, look for an existing row, insert if there is none,
 * commit. The lock must come before the look, or two workstations could both find nothing and both
 * queue the same message. Single rows go through appendRow, a whole patient list through one
 * INSERT ... SELECT, and both take their sending window from generatorWindow.
 */
#include "messaging/SmsQueue.h"
#include "core/calendar/DateStepping.h"
#include "core/date/SolarHijri.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/time/Clock.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::messaging {

namespace {

// Goes through the Julian day number so that month and year ends need no special case: 1402/12/29
// becomes 1403/01/01. Text that is not a valid three-part date comes back unchanged.
QString computedNextDay(const QString& tarikh) {
    const QStringList p = tarikh.split('/');
    if (p.size() != 3) return tarikh;
    int y = p[0].toInt(), m = p[1].toInt(), d = p[2].toInt();
    if (!solarhijri::isValid(y, m, d)) return tarikh;
    const solarhijri::Ymd n = solarhijri::fromJulianDay(solarhijri::toJulianDay(y, m, d) + 1);
    // Zero padding keeps the ten-character form, in which text order is also date order.
    return QStringLiteral("%1/%2/%3").arg(n.year, 4, 10, QChar('0')).arg(n.month, 2, 10, QChar('0')).arg(n.day, 2, 10, QChar('0'));
}

QString cut(const QString& s, int width) { return s.size() > width ? s.left(width) : s; }

// Serialises every check-then-append on the queue until the caller's transaction ends.
void lockQueue(Database& db) { dialect::lockKey(db, "auto_sms"); }

// The number is kept in Latin digits however typed: the providers and the queue's searches
// read it so.
void appendRow(Database& db, const QString& mobile, const QString& msg, const QString& tarikh, const QString& saat,
               int code_babat, qint64 code_bimar, qint64 code_pezeshk, qint64 code_shift, const QVariant& code_user,
               qint64 morafei, const messaging::sms::SendWindow& w) {
    // SendAnswer starts at 0, so sentBetween does not count the row as sent. A null number skips
    // the digit conversion and is still null when bound.
    db.exec("INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, tarikh, saat, code_babat, code_bimar, code_pezeshk, "
            "code_shift, code_user, SendAnswer, sdate, edate, stime, etime, code_bimar_morafei_shodeh) "
            "VALUES (?,?,?,?,?,?,?,?,?,0,?,?,?,?,?)",
            {cut(mobile.isNull() ? mobile : toLatinDigits(mobile), messaging::sms::MobileWidth), cut(msg, messaging::sms::MessageWidth), tarikh, saat, code_babat, code_bimar,
             code_pezeshk, code_shift, code_user, w.sdate, w.edate, w.stime, w.etime, morafei});
}

// On failure `out` is left untouched, so the caller's initial value stands.
bool toInteger(const QString& text, qint64& out) {
    const QString t = toLatinDigits(text.trimmed());
    if (!Is_Integer(t)) return false;
    out = t.toLongLong();
    return true;
}

}  // namespace

namespace sms {

QString nextDay(Database& db, const QString& tarikh) {
    // The calendar table's next row when its year was generated; a queue row must not wait
    // for the calendar, so the calendar arithmetic answers otherwise.
    const calendar::DateStep step = calendar::Tarikh_Farda(db, tarikh);
    // Only a full ten-character date is taken from the calendar table; anything else falls back to
    // the arithmetic.
    if (step.ok() && step.tarikh.size() == 10) return step.tarikh;
    return computedNextDay(tarikh);
}

QString nowSaat() { return Clock::now().toString("HH:mm"); }

// The window runs from the program's date to the day after; stime and etime keep the defaults of
// SendWindow.
SendWindow generatorWindow(Database& db, const QString& programTarikh) {
    SendWindow w;
    w.sdate = programTarikh;
    w.edate = nextDay(db, programTarikh);
    return w;
}

}  // namespace sms

// Only reads, and takes no queue lock, so another session may add a matching row after the answer
// is given.
bool is_in_list_auto_sms(Database& db, const AppState& state, qint64 code_bimar, int code_babat,
                         qint64 code_pezeshk, const QString& tarikh) {
    // The condition that is always true lets every later part begin with "and".
    QString sql = " select count(*) from auto_sms where 1 > 0 ";
    QVariantList params;
    if (code_babat == messaging::sms::Heading_Birthday) {
        // One birthday greeting per number and day, whichever patient record holds it.
        sql += " and SMS_Mobile=?";
        params << records::Mobile_Bimar_With_Code(db, code_bimar);
    } else {
        sql += " and code_bimar=?";
        params << code_bimar;
    }
    // Values must be added in the order of their question marks: the number or patient first, then
    // heading, doctor and date.
    sql += " and code_babat=? and code_pezeshk=? and tarikh=?";
    params << code_babat << code_pezeshk << tarikh;
    const bool found = db.scalar(sql, params).toLongLong() > 0;
    Add_Debug_Log(state, "is_in_list_auto_sms " + sql + (found ? " true" : " false"));
    return found;
}

// Builds the search from whichever texts are filled in and appends one row when the search finds
// none; returns whether it did. The dates given only steer the search: the new row carries the
// program's date.
bool IF_No_Record_In_Auto_SMS_Add_Record(Database& db, const AppState& state, const QString& code_bimar,
                                         const QString& code_babat, const QString& code_pezeshk,
                                         const QString& az_tarikh, const QString& ta_tarikh,
                                         const QString& code_bimar_morafei_shodeh, const QString& SMS_Mobile,
                                         const QString& SMS_MSG, const QString& saat) {
    Add_Debug_Log(state, "Begin IF_No_Record_In_Auto_SMS_Add_Record " +
                             QStringList{code_bimar, code_babat, code_pezeshk, az_tarikh, ta_tarikh,
                                         code_bimar_morafei_shodeh, SMS_Mobile, SMS_MSG}.join(' '));
    QString sql = " select count(*) From  Auto_SMS  where 1 > 0 ";
    QVariantList params;
    qint64 bimar = 0, babat = 0, pezeshk = 0, morafei = 0;
    // Text that is not a whole number leaves its condition out of the search, and its value stays
    // 0, which is what a new row then stores.
    const bool hasBimar = toInteger(code_bimar, bimar);
    const bool hasBabat = toInteger(code_babat, babat);
    const bool hasPezeshk = toInteger(code_pezeshk, pezeshk);
    const bool hasMorafei = toInteger(code_bimar_morafei_shodeh, morafei);
    if (hasBimar) { sql += " and code_bimar=?"; params << bimar; }
    if (hasBabat) { sql += " and code_babat=?"; params << babat; }
    if (hasPezeshk) { sql += " and code_pezeshk=?"; params << pezeshk; }
    if (hasMorafei) { sql += " and code_bimar_morafei_shodeh=?"; params << morafei; }
    const QString az = az_tarikh.trimmed(), ta = ta_tarikh.trimmed();
    // One date alone, whichever it is, means that single day; two dates mean the range with both
    // ends included; none means no condition on the date.
    if (!az.isEmpty() && ta.isEmpty()) { sql += " and tarikh=?"; params << az; }
    else if (az.isEmpty() && !ta.isEmpty()) { sql += " and tarikh=?"; params << ta; }
    else if (!az.isEmpty() && !ta.isEmpty()) { sql += " and tarikh between ? and ?"; params << az << ta; }

    Transaction tx(db);
    lockQueue(db);
    Add_Debug_Log(state, sql);
    // Counted only once the lock is held, so the answer still holds when the row is appended.
    const qint64 existing = db.scalar(sql, params).toLongLong();
    Add_Debug_Log(state, QString::fromUtf8(" تعداد رکورد موجود با توجه به شرط بالا = ") + QString::number(existing));
    bool added = false;
    if (existing == 0) {
        appendRow(db, SMS_Mobile, SMS_MSG, state.Program_Tarikh, saat.isEmpty() ? messaging::sms::nowSaat() : saat,
                  int(babat), bimar, pezeshk,
                  state.Program_Code_Shift, state.Program_Code_User, morafei,
                  messaging::sms::generatorWindow(db, state.Program_Tarikh));
        Add_Debug_Log(state, "1 Record Add to Auto_SMS ");
        added = true;
    }
    // Commits even when nothing was added, which ends the transaction and with it the queue lock.
    tx.commit();
    Add_Debug_Log(state, "End IF_No_Record_In_Auto_SMS_Add_Record ");
    return added;
}

// Queues one heading for many patients in a single statement, skipping those who already have it
// for the program's date. `patients` is a SELECT that must yield code_bimar and mobil, and
// `params` holds the values for its question marks. It should list a patient once: the NOT EXISTS
// test sees rows queued earlier, not those this statement is adding.
int IF_No_Record_In_Auto_SMS_Add_Records(Database& db, const AppState& state, const QString& patients,
                                         const QVariantList& params, int code_babat, const QString& SMS_MSG) {
    Transaction tx(db);
    lockQueue(db);
    const messaging::sms::SendWindow w = messaging::sms::generatorWindow(db, state.Program_Tarikh);
    // The casts give the bound values a type, which a database cannot always infer in a select
    // list. `patients` is filled in by the last arg, so a text such as '%1' inside it is not
    // mistaken for a place marker.
    const QString sql = QStringLiteral(
        "INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, tarikh, saat, code_babat, code_bimar, code_pezeshk, code_shift,"
        " code_user, SendAnswer, sdate, edate, stime, etime, code_bimar_morafei_shodeh)"
        " SELECT substr(p.mobil, 1, %1), CAST(? AS VARCHAR(%2)), CAST(? AS VARCHAR(10)), CAST(? AS VARCHAR(5)),"
        " CAST(? AS INTEGER), p.code_bimar, 0, CAST(? AS INTEGER), CAST(? AS INTEGER), 0, CAST(? AS VARCHAR(10)),"
        " CAST(? AS VARCHAR(10)), CAST(? AS VARCHAR(5)), CAST(? AS VARCHAR(5)), 0 FROM (%3) p"
        " WHERE NOT EXISTS (SELECT 1 FROM auto_sms a WHERE a.code_bimar = p.code_bimar AND a.code_babat = ?"
        " AND a.tarikh = ?)").arg(messaging::sms::MobileWidth).arg(messaging::sms::MessageWidth).arg(patients);
    // Binding follows the SQL text from left to right: ten values for the select list, then those
    // of the inner SELECT, then heading and date for NOT EXISTS.
    QVariantList v{cut(SMS_MSG, messaging::sms::MessageWidth), state.Program_Tarikh, messaging::sms::nowSaat(), code_babat,
                   state.Program_Code_Shift, state.Program_Code_User, w.sdate, w.edate, w.stime, w.etime};
    v += params;
    v << code_babat << state.Program_Tarikh;
    const int queued = db.execute(sql, v);
    Add_Debug_Log(state, QStringLiteral("IF_No_Record_In_Auto_SMS_Add_Records babat=%1 queued=%2").arg(code_babat).arg(queued));
    tx.commit();
    return queued;
}

// Queues the greetings for a newly opened file and returns how many rows were added, from 0 to 2.
// A code of 0 or below takes its first text from settingc, uses the temporary heading and never
// shows the number.
int Add_List_Auto_SMS_Tashkil_Parvandeh(Database& db, const AppState& state, qint64 c) {
    const bool negative = c <= 0;
    const QString mobile = records::Mobile_Bimar_With_Code(db, c);
    QString first = negative ? Return_Field(db, state, "settingc", "Tabrik_Tashkil_Parvandeh_text_code_manfi")
                             : Return_Field(db, state, "setting", "Tabrik_Tashkil_Parvandeh_text");
    // A greeting whose text the centre left empty is not queued: it would leave as an
    // empty message (or as the bare file number).
    const bool firstWritten = !first.trimmed().isEmpty();
    // With code 120 the text gains " 120". Whether the text was written has to be decided before
    // this, as afterwards it would no longer be blank.
    if (!negative && IS_Setting(db, state, "settinga", "SMS_Shomare_Parvandeh")) first += " " + QString::number(c);
    const QString second = Return_Field(db, state, "settingb", "Tabrik_Tashkil_Parvandeh_text_2");
    const int heading = negative ? messaging::sms::Heading_NewFileTemporary : messaging::sms::Heading_NewFile;

    Transaction tx(db);
    lockQueue(db);
    // A patient and number are greeted once for ever.
    const QString guard = " select count(*) from auto_sms where 1 > 0  and code_shift=0  and code_babat=? "
                          " and SMS_Mobile=? and code_bimar=?";
    Add_Debug_Log(state, " Add_List_Auto_SMS_Tashkil_Parvandeh=" + QString::number(c));
    Add_Debug_Log(state, guard);
    // The code_shift=0 in the guard matches the shift the rows below are stored with, so a row
    // queued under a real shift does not count as this greeting. There is no date condition, which
    // is what makes it hold for all days.
    if (db.scalar(guard, {heading, cut(mobile, messaging::sms::MobileWidth), c}).toLongLong() > 0) {
        tx.commit();
        return 0;
    }
    const messaging::sms::SendWindow w = messaging::sms::generatorWindow(db, state.Program_Tarikh);
    int added = 0;
    // Each greeting has its own switch and text, so either can be queued without the other.
    if (IS_Setting(db, state, "setting", "SMS_tabrik_Tashkil_Parvandeh") && firstWritten) {
        // The typed null stores no user at all, rather than a user numbered 0.
        appendRow(db, mobile, first, state.Program_Tarikh, "00:01", heading, c, 0, 0, QVariant(QMetaType::fromType<qint64>()), 0, w);
        ++added;
    }
    if (IS_Setting(db, state, "settingb", "SMS_Tabrik_Tashkil_Parvandeh_2") && !second.trimmed().isEmpty()) {
        appendRow(db, mobile, second, state.Program_Tarikh, "00:01", messaging::sms::Heading_NewFile, c, 0, 0, QVariant(QMetaType::fromType<qint64>()), 0, w);
        ++added;
    }
    tx.commit();
    return added;
}

// Digits are converted first, so a code typed in Persian digits finds the same heading; text that
// is not a whole number gives an empty name without a query.
QString Name_Babat_SMS(Database& db, const QString& code_babat) {
    const QString code = toLatinDigits(code_babat.trimmed());
    if (!Is_Integer(code)) return {};
    return db.scalar("select name_babat from babat_sms  where code_babat=?", {code.toLongLong()})
        .toString();
}

// Both ends are included. The dates are compared as text, so they must be zero-padded: "1403/2/01"
// would sort after "1403/10/01".
qint64 sentBetween(Database& db, const QString& from, const QString& to) {
    return db.scalar("SELECT COUNT(*) FROM auto_sms WHERE SendAnswer>0 AND tarikh BETWEEN ? AND ?", {from, to})
        .toLongLong();
}

}  // namespace clinic::messaging
