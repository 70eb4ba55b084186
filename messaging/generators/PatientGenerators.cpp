/*
 * Picks patients by a date or a date range and queues their messages as auto_sms rows, beside
 * small look-ups of mobiles and day sums. A list routine opens a QueueWrite, fetches what its
 * heading already holds, walks the chosen patients, appends those not yet held and answers with
 * commit(). Survey and debt messages must also pass the Spacing rule, and the three range lists
 * share runList. Dates are compared as text, so they must keep year, month and day in that order
 * at fixed width.
 */
#include "messaging/generators/PatientGenerators.h"
#include "core/calendar/Age.h"
#include "core/calendar/DayWalks.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "messaging/generators/QueueWrite.h"
#include "messaging/SmsQueue.h"
#include "core/db/Conditions.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::messaging {

namespace {

const QString kSurveyDayMissing = QStringLiteral(" تاریخ مربوطه در نظر سنجی پیدا نشد ");
const QString kDebtDayMissing = QStringLiteral(". تاریخ مربوطه در ارسال بدهی  پیدا نشد  ");

// The patient's full name as the lookups give it (a NULL part gives an empty name).
const char* kNameKamel = "(b.name || ' ' || b.famil) AS name_kamel";

QString nameOf(const Row& r) { return r.text("name_kamel").trimmed(); }

// The calendar day n rows before t, against which the spacing rule compares the patient's
// last message; empty (and traced) when the calendar cannot give it.
QString spacingDay(Database& db, const AppState& state, int n, const QString& t, const QString& missing) {
    // The calendar helper is given one less than the wanted distance: a spacing of 7 passes 6.
    const calendar::DateStep s = calendar::Tarikh_N_Roz_Ghabl(db, n - 1, t);
    if (s.ok()) return s.tarikh;
    Add_Debug_Log(state, missing);
    return {};
}

// Takes in every date and shift of the heading. A patient with no such row has a NULL maximum,
// which becomes an empty string and sorts before any date, so he passes the spacing rule.
QString lastSent(Database& db, qint64 code_bimar, int heading) {
    return db.scalar("SELECT max(tarikh) FROM auto_sms WHERE code_bimar=? AND code_babat=?", {code_bimar, heading})
        .toString();
}

// The comparison is strict: with a spacing day of 1402/05/13, a last message of 05/13 or later
// refuses the patient and one of 05/12 lets him through. An n of 1 or less switches the rule off.
// A day the calendar cannot give refuses the patient, so a gap there withholds a message rather
// than repeating it.
bool allowed(Database& db, const AppState& state, qint64 code_bimar, int n, int heading, const QString& t,
             const QString& missing) {
    if (n <= 1) return true;
    const QString s = spacingDay(db, state, n, t, missing);
    return !s.isEmpty() && s > lastSent(db, code_bimar, heading);
}

// Patients whose messages of a heading are spaced: the calendar day is the same for all,
// so it is found once.
struct Spacing {
    int n = 0;
    QString day;        // empty: the calendar could not give it, nobody is allowed
    // The same rule as allowed(), with the day already found, so a change to one belongs in the
    // other. The last message is still read for each patient.
    bool ok(Database& db, qint64 code_bimar, int heading) const {
        if (n <= 1) return true;
        return !day.isEmpty() && day > lastSent(db, code_bimar, heading);
    }
};
Spacing spacing(Database& db, const AppState& state, int n, const QString& missing) {
    return {n, n <= 1 ? QString() : spacingDay(db, state, n, state.Program_Tarikh, missing)};
}

QString sumOfDay(Database& db, const char* column, qint64 code_bimar, const QString& tarikh) {
    // The aggregate gives a row even without visits, so the count tells the two cases apart: no
    // visits answer an empty string, visits that sum to nothing a zero amount.
    const Row r = db.first(QStringLiteral("SELECT count(*) AS n, sum(%1) AS s FROM morajeat WHERE tarikh=? AND code_bimar=?")
                               .arg(QLatin1String(column)),
                           {tarikh, code_bimar});
    return r.integer("n") == 0 ? QString() : messaging::gen::money(r.value("s")).toPlainText();
}

// Here where is pasted after the fixed condition, so it must begin with " AND" and hold one
// question mark for each of params, in order. The length test wants at least 11 characters and
// also leaves out a NULL mobil.
ListRun runList(Database& db, const AppState& state, const QString& where, const QVariantList& params, int heading,
                const QString& text, bool countWithCaption) {
    messaging::gen::QueueWrite q(db, state);
    // The rows below are written under the current shift, so the guard names none; tied to one
    // shift, it would miss what an earlier shift of the date queued.
    const messaging::gen::QueueWrite::Held held = q.held(heading, state.Program_Tarikh, {}, 0);
    ListRun out;
    QSet<qint64> done;
    for (const Row& r : db.rows("SELECT code_bimar, mobil, bedehi FROM bimaran WHERE length(mobil) > 10" + where +
                                    " ORDER BY code_bimar",
                                params)) {
        // Counted before the guard, so found is the size of the list and queued what this run
        // added: five patients of whom two are held give 5 and 3.
        ++out.found;
        const qint64 code = r.integer("code_bimar");
        if (held.bimar.contains(code) || done.contains(code)) continue;
        done.insert(code);
        QString t = text;
        t.replace(QLatin1String("{bedehi}"), messaging::gen::money(r.value("bedehi")).toPlainText());
        q.append({r.text("mobil"), t, heading, code, 0, state.Program_Code_Shift});
    }
    out.queued = q.commit();
    out.countText = countWithCaption ? QStringLiteral("  تعداد  موارد پيدا شده : ") + QString::number(out.found)
                                     : QString::number(out.found);
    return out;
}

}  // namespace

namespace gen {

QString courtesy(Database& db, qint64 code_gens, const QString& name, const QString& body) {
    const bool withName = settingFlag(db, "setting", "SMS_Yadavari_Dorei_Name_Bimar");
    const bool withTitle = settingFlag(db, "setting", "SMS_Yadavari_Dorei_Name_Bimar_Ba_Pishvand");
    // The name setting rules: with it off the body goes out bare, whatever the title setting says.
    // With both on, code_gens 1 is addressed as Mr and 2 as Ms; any other code keeps the neutral
    // address.
    if (!withName) return body;
    QString title = QStringLiteral("مراجعه كننده محترم ");
    if (withTitle && code_gens == 1) title = QStringLiteral("جناب آقاي ");
    if (withTitle && code_gens == 2) title = QStringLiteral("سركار خانم ");
    return title + name + " " + body;
}

}  // namespace gen

int list_bimaran_send_tarikh_tavalod(Database& db, const AppState& state, const QString& tarikh) {
    const QString monthDay = tarikh.mid(5, 5);
    // A day step that failed ("00") must not greet everyone without a birth date.
    if (tarikh.size() != 10 || monthDay.size() != 5) return 0;
    const QString sql = QStringLiteral("SELECT code_bimar, mobil, tavalod FROM bimaran WHERE %1 = ? AND length(mobil) > 10"
                                       " ORDER BY code_bimar").arg(messaging::gen::BirthdayMonthDay);
    Add_Debug_Log(state, "list_bimaran_send_tarikh_tavalod " + sql + " [" + monthDay + "]");
    const QString child = settingText(db, "setting", "SMS_name_afrad_zir_12_Sal").trimmed();
    const QString adult = settingText(db, "settingb", "sms_talvalod_adalt").trimmed();

    messaging::gen::QueueWrite q(db, state);
    // One greeting per number and day, whichever patient record holds the number.
    QSet<QString> greeted = q.held(messaging::sms::Heading_Birthday, state.Program_Tarikh, {}, 0).mobiles;
    QMap<int, QVariantList> byAge;   // the ages refreshed, one statement per age
    for (const Row& r : db.rows(sql, {monthDay})) {
        const qint64 code = r.integer("code_bimar");
        const int sen = calendar::Mohasebe_Sen(state, r.text("tavalod")).years;
        // Noted before the number check, so a patient whose greeting is skipped still gets his age
        // refreshed.
        byAge[sen] << code;
        const QString mobile = r.text("mobil");
        // The set grows with each greeting, so of two records sharing a number the lower patient
        // code, read first, is greeted. Test and insert cut the number to the same width, or equal
        // numbers could differ.
        if (greeted.contains(mobile.left(messaging::sms::MobileWidth))) continue;
        greeted.insert(mobile.left(messaging::sms::MobileWidth));
        // The child's text, if one is set, goes to ages below 12: an 11-year-old gets it, a
        // 12-year-old the adult's. Without a child's text everyone gets the adult's.
        q.append({mobile, !child.isEmpty() && sen < 12 ? child : adult, messaging::sms::Heading_Birthday, code, 0,
                  state.Program_Code_Shift});
        Add_Debug_Log(state, "tavalod code_bimar :" + QString::number(code) + " SMS Done. ");
    }
    // Blocks of 500 bound the parameters of one statement: 1200 patients of one age make blocks of
    // 500, 500 and 200. The age is bound first for SET and again last for the test that leaves
    // correct rows untouched, so the order in p must follow the question marks.
    for (auto it = byAge.cbegin(); it != byAge.cend(); ++it)
        for (qsizetype i = 0; i < it.value().size(); i += 500) {
            const QVariantList codes = it.value().mid(i, 500);
            QVariantList p{it.key()};
            p += codes;
            p << it.key();
            db.exec("UPDATE bimaran SET sen=? WHERE code_bimar IN (" + placeholders(int(codes.size())) +
                        ") AND (sen IS NULL OR sen<>?)",
                    p);
        }
    return q.commit();
}

int list_bimaran_send_Morajeh_Diroz(Database& db, const AppState& state) {
    const QString y = messaging::gen::yesterday(db, state, state.Program_Tarikh);
    const QString title = messaging::gen::onvan(db);
    messaging::gen::QueueWrite q(db, state);
    const QSet<qint64> held = q.held(messaging::gen::Heading_Yesterday, state.Program_Tarikh, 0).bimar;
    // The day's sums come with each patient, read through the visits' patient-and-date index.
    const Rows rows = db.rows(
        "SELECT b.code_bimar, b.mobil, b.last_tarikh, b.bedehi,"
        " (SELECT sum(m.r_bed) FROM morajeat m WHERE m.code_bimar = b.code_bimar AND m.tarikh = b.last_tarikh) AS s_bed,"
        " (SELECT sum(m.r_bes) FROM morajeat m WHERE m.code_bimar = b.code_bimar AND m.tarikh = b.last_tarikh) AS s_bes"
        " FROM bimaran b WHERE length(b.mobil) >= 11 AND b.mobil LIKE '09%' AND b.last_tarikh = ? ORDER BY b.code_bimar",
        {y});
    for (const Row& r : rows) {
        const qint64 code = r.integer("code_bimar");
        if (held.contains(code)) continue;
        // Bed and Bes are sums of that one day, while Man is the debt on the patient's record, so
        // the three need not add up.
        const QString text = r.text("last_tarikh") + "  " + "Bed=" + messaging::gen::grouped(r.value("s_bed")) + "  " + "Bes=" +
                             messaging::gen::grouped(r.value("s_bes")) + "  " + "Man=" + messaging::gen::grouped(r.value("bedehi")) + " " +
                             title + " ";
        q.append({r.text("mobil"), text, messaging::gen::Heading_Yesterday, code});
    }
    return q.commit();
}

int list_bimaran_send_Yadavari_Dorei(Database& db, const AppState& state, const QString& lastVisit) {
    const QString body = settingText(db, "setting", "SMS_Yadavari_Dorei_text").trimmed();
    messaging::gen::QueueWrite q(db, state);
    // A reminder written on any date after that last visit: one reminder per last visit.
    const QSet<qint64> held = q.heldAfter(messaging::gen::Heading_Periodic, lastVisit, 0).bimar;
    const Rows rows = db.rows(QStringLiteral("SELECT b.code_bimar, b.code_gens, b.mobil, %1 FROM bimaran b"
                                             " WHERE b.last_tarikh = ? AND length(b.mobil) > 10 ORDER BY b.code_bimar")
                                  .arg(QLatin1String(kNameKamel)),
                              {lastVisit});
    for (const Row& r : rows) {
        const qint64 code = r.integer("code_bimar");
        if (held.contains(code)) continue;
        q.append({r.text("mobil"), messaging::gen::courtesy(db, r.integer("code_gens"), nameOf(r), body), messaging::gen::Heading_Periodic, code});
    }
    return q.commit();
}

int list_bimaran_send_Nazarsanji(Database& db, const AppState& state, const QString& visitDate) {
    const QString body = settingText(db, "setting", "SMS_Rezayat_Kari_Roze_TEXT").trimmed();
    // An empty or non-numeric setting becomes 0, which switches the spacing off.
    const int n = settingText(db, "setting", "SMS_Rezayat_Kari_Roze_Har_Chand_Roze").trimmed().toInt();
    const Spacing space = spacing(db, state, n, kSurveyDayMissing);
    messaging::gen::QueueWrite q(db, state);
    QSet<qint64> held = q.held(messaging::gen::Heading_Survey, state.Program_Tarikh, 0).bimar;
    // A patient with several marked visit lines is one survey.
    const Rows rows = db.rows(QStringLiteral("SELECT v.code_bimar, b.mobil, b.code_gens, %1 FROM"
                                             " (SELECT DISTINCT code_bimar FROM morajeat WHERE tarikh = ? AND nazarsanji = 1) v"
                                             " LEFT JOIN bimaran b ON b.code_bimar = v.code_bimar ORDER BY v.code_bimar")
                                  .arg(QLatin1String(kNameKamel)),
                              {visitDate});
    for (const Row& r : rows) {
        const qint64 code = r.integer("code_bimar");
        // The set is tested first, which spares a query for patients already held. With spacing
        // off, ok() passes everyone and the set alone stops a second survey on the same date.
        if (held.contains(code) || !space.ok(db, code, messaging::gen::Heading_Survey)) continue;
        held.insert(code);
        q.append({r.text("mobil"), messaging::gen::courtesy(db, r.integer("code_gens"), nameOf(r), body), messaging::gen::Heading_Survey, code});
    }
    return q.commit();
}

int list_bimaran_send_Bedehi(Database& db, const AppState& state, const QString& tarikh, const Money& leastDebt) {
    const int n = settingText(db, "settinga", "sms_bedehi_after_x_dey").trimmed().toInt();
    const Spacing space = spacing(db, state, n, kDebtDayMissing);
    const calendar::DateStep from = calendar::Tarikh_N_Roz_Ghabl(db, 3, tarikh);
    if (!from.ok()) Add_Debug_Log(state, from.message);
    const QString tail = " " + state.Program_Vahed_Pool + " " + QStringLiteral("میباشد") + " " + messaging::gen::onvan(db).trimmed();
    messaging::gen::QueueWrite q(db, state);
    const QSet<qint64> held = q.held(messaging::gen::Heading_Debt, state.Program_Tarikh, 0).bimar;
    // A NULL not_send_sms counts as 0, so only patients marked 1 are left out. A debt equal to
    // leastDebt is included, as are both ends of the date range.
    const Rows rows = db.rows(QStringLiteral("SELECT b.code_bimar, b.bedehi, b.mobil, b.code_gens, %1 FROM bimaran b"
                                             " WHERE COALESCE(b.not_send_sms, 0) <> 1 AND b.bedehi >= ?"
                                             " AND b.last_tarikh BETWEEN ? AND ? ORDER BY b.code_bimar")
                                  .arg(QLatin1String(kNameKamel)),
                              {leastDebt.toSqlText(), from.tarikh, tarikh});
    for (const Row& r : rows) {
        const qint64 code = r.integer("code_bimar");
        if (held.contains(code) || !space.ok(db, code, messaging::gen::Heading_Debt)) continue;
        const QString body = QStringLiteral("مبلغ بدهی شما") + " " + messaging::gen::grouped(r.value("bedehi")) + tail;
        q.append({r.text("mobil"), messaging::gen::courtesy(db, r.integer("code_gens"), nameOf(r), body), messaging::gen::Heading_Debt, code});
    }
    return q.commit();
}

int Add_List_Auto_SMS_CallerID(Database& db, const AppState& state, qint64 code_bimar, const QString& text,
                               const QString& number) {
    QString mobile;
    if (code_bimar == 0) {
        // Not a patient: only a mobile line (its last ten digits begin with 9) is thanked.
        const QString digits = digitsOnly(number);
        // A number with a leading 0 and one with a country code both come down to 0 and the last
        // ten digits, the form the guard compares. Ten digits or fewer are refused, even when they
        // begin with 9.
        if (digits.size() <= 10 || !digits.right(10).startsWith('9')) return 0;
        mobile = "0" + digits.right(10);
    }
    messaging::gen::QueueWrite q(db, state);
    // One thanks per caller and working date: a patient by his code, anyone else by number.
    const bool thanked =
        code_bimar != 0
            ? q.held(messaging::gen::Heading_CallerThanks, state.Program_Tarikh, 0).bimar.contains(code_bimar)
            : db.scalar("SELECT count(*) FROM auto_sms WHERE code_babat=? AND tarikh=? AND code_shift=0"
                        " AND code_bimar=0 AND SMS_Mobile=?",
                        {messaging::gen::Heading_CallerThanks, state.Program_Tarikh, mobile})
                      .toLongLong() > 0;
    if (thanked) return q.commit();
    // The guard goes by the patient's code, so his number is looked up only once a message is due.
    if (code_bimar != 0) mobile = records::Mobile_Bimar_With_Code(db, code_bimar);
    q.append({mobile, text, messaging::gen::Heading_CallerThanks, code_bimar});
    return q.commit();
}

ListRun list_bimaran_send_Bedehi_Chand_Mahe(Database& db, const AppState& state, const QString& az,
                                           const QString& ta, const Money& leastDebt) {
    // The {bedehi} mark stays in the shared text until runList puts in each patient's own debt.
    const QString text = QStringLiteral(" مبلغ بدهي شما : ") + "{bedehi}" + " " + state.Program_Vahed_Pool + " " +
                         QStringLiteral("میباشد") + " " + messaging::gen::onvan(db);
    return runList(db, state, " AND bedehi >= ? AND last_tarikh BETWEEN ? AND ?", {leastDebt.toSqlText(), az, ta},
                   messaging::gen::Heading_DebtList, text, false);
}

ListRun list_bimaran_send_Moayeneh_Dorei(Database& db, const AppState& state, const QString& az, const QString& ta) {
    return runList(db, state, " AND last_tarikh BETWEEN ? AND ?", {az, ta}, messaging::gen::Heading_CheckupList,
                   QStringLiteral("يادآوري جهت معاينات دوره اي ") + messaging::gen::onvan(db), true);
}

ListRun list_bimaran_send_Darman_Not_Finished(Database& db, const AppState& state, const QString& az,
                                             const QString& ta) {
    // A NULL not_Finished counts as finished, any value other than 0 as unfinished.
    return runList(db, state, " AND last_tarikh BETWEEN ? AND ? AND COALESCE(not_Finished, 0) <> 0", {az, ta},
                   messaging::gen::Heading_UnfinishedList, QStringLiteral("يادآوري جهت اتمام درمان ناتمام ") + messaging::gen::onvan(db),
                   false);
}

qint64 Code_Bimar_With_Mobile(Database& db, const QString& mobile) {
    const QString digits = digitsOnly(mobile);
    // Without digits the pattern would be "%%", which matches every stored number and would answer
    // some patient; 0 stands for none.
    if (digits.isEmpty()) return 0;
    // The digits may stand anywhere in mobil, so the last ten also find a number stored with a 0
    // in front. When several patients match, the lowest code is taken.
    return db.scalar("SELECT code_bimar FROM bimaran WHERE mobil LIKE ? ORDER BY code_bimar LIMIT 1",
                     {"%" + digits + "%"}, 0)
        .toLongLong();
}

QString Sum_Bed_Bimar_Roz(Database& db, qint64 code_bimar, const QString& tarikh) {
    return sumOfDay(db, "r_bed", code_bimar, tarikh);
}
QString Sum_Bes_Bimar_Roz(Database& db, qint64 code_bimar, const QString& tarikh) {
    return sumOfDay(db, "r_bes", code_bimar, tarikh);
}

bool Allow_Sened_Nazarsanji(Database& db, const AppState& state, qint64 code_bimar, int n, int code_babat,
                            const QString& tarikh) {
    // The caller gives the heading and the date to count back from, where the list routines use
    // their own heading and the working date.
    return allowed(db, state, code_bimar, n, code_babat, tarikh, kSurveyDayMissing);
}
bool Allow_Sened_Bedehi(Database& db, const AppState& state, qint64 code_bimar, int n, int code_babat,
                        const QString& tarikh) {
    // Differs from the survey's check only in the text traced when the calendar lacks the day.
    return allowed(db, state, code_bimar, n, code_babat, tarikh, kDebtDayMissing);
}

}  // namespace clinic::messaging
