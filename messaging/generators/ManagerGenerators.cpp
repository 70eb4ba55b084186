/*
 * Builds short money reports for the manager and the doctors from sums over morajeat and queues
 * them as auto_sms rows. The sum and text functions only read; the Add_List_ routines call them,
 * ask a QueueWrite through held() whether the heading already has rows for the date, append what
 * is lacking and answer with commit(). Payments skip that guard. The shift and day closings first
 * send a confirmation through a SendNow. Working date, shift and program name come from AppState,
 * so they must be set before a call.
 */
#include "messaging/generators/ManagerGenerators.h"
#include "core/calendar/DayWalks.h"
#include "core/db/Database.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/module/DueCheques.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "messaging/SmsAccount.h"
#include "messaging/SmsProvider.h"
#include "messaging/SmsQueue.h"
#include "messaging/generators/QueueWrite.h"

#include <stdexcept>

namespace clinic::messaging {

namespace {

QString managerNumber(Database& db) { return settingText(db, "setting", "SMS_Number_Manager"); }

// The column and extra are pasted into the SQL, so they must be constants of the code, never
// input; date and key are bound. A key needs an extra with exactly one question mark: " AND
// code_shift=?" with shift 2 binds the date, then 2.
Money visitSum(Database& db, const char* column, const QString& tarikh, const char* extra = "", const QVariant& key = {}) {
    QVariantList p{tarikh};
    if (key.isValid()) p << key;
    return messaging::gen::money(db.scalar(QStringLiteral("SELECT sum(%1) FROM morajeat WHERE tarikh=?%2")
                                    .arg(QLatin1String(column), QLatin1String(extra)),
                                p));
}

QString nowText(const QDateTime& now) { return now.toString("yyyy/MM/dd HH:mm"); }

// The confirmation of the end of a shift or day: the current shift's receipts of the
// working date, told to the manager at once. A failure there is traced and shown on the
// status line; the queueing that follows does not depend on it.
void confirm(Database& db, AppState& state, const QDateTime& now, const messaging::gen::SendNow& send) {
    const QString text = state.Program_Name_User + "," + state.Program_Tarikh + "," +
                         SarJame_Shift(db, state.Program_Code_Shift, state.Program_Tarikh).toPlainText() + "," +
                         nowText(now);
    QString answer;
    try {
        // An empty send means none was given, and only then is the configured sender made. The
        // call sits inside the try because that sender throws when the provider does not answer;
        // the exception's text then takes the answer's place.
        answer = (send ? send : messaging::gen::configuredSender(db, state))(managerNumber(db), text);
    } catch (const std::exception& e) {
        answer = QString::fromUtf8(e.what());
    }
    messaging::sms::reportStatus(state, QStringLiteral("   تاييده پايان شيفت كاري  ") + answer);
}

}  // namespace

namespace gen {

// The returned function keeps references to db and state, not copies, so both must outlive it. The
// provider is made at each send, so it follows the operator configured at that moment.
SendNow configuredSender(Database& db, AppState& state) {
    return [&db, &state](const QString& number, const QString& text) {
        std::unique_ptr<messaging::sms::SmsProvider> provider = messaging::sms::providerFor(db, state, messaging::sms::configuredOperator(db));
        // Without a usable provider nothing is sent; providerFor has said why.
        if (!provider) return QString();
        const messaging::sms::SendResult r = provider->sendSms(number, text);
        // Any outcome but Answered becomes an exception carrying the provider's detail, so a text
        // that is returned and not empty is the provider's own answer.
        if (r.outcome != messaging::sms::SendResult::Outcome::Answered) throw std::runtime_error(r.detail.toStdString());
        return QString::number(r.answer);
    };
}

}  // namespace gen

Money SarJame_Shift(Database& db, qint64 shift, const QString& tarikh) {
    return visitSum(db, "r_bes", tarikh, " AND code_shift=?", shift);
}
Money SarJame_Bimeh_Shift(Database& db, qint64 shift, const QString& tarikh) {
    return visitSum(db, "r_bimeh", tarikh, " AND code_shift=?", shift);
}
Money SarJame_Roz(Database& db, const QString& tarikh) { return visitSum(db, "r_bes", tarikh); }
Money SarJame_Bimeh_Roz(Database& db, const QString& tarikh) { return visitSum(db, "r_bimeh", tarikh); }

QString Matn_SarJame_Shiftha(Database& db, const QString& tarikh, const QDateTime& now) {
    QString parts;
    for (const Row& r : db.rows("SELECT code_shift, sum(r_bes) AS s_r_bes, sum(r_bimeh) AS s_r_bimeh FROM morajeat"
                                " WHERE tarikh=? AND code_shift BETWEEN 1 AND 4 GROUP BY code_shift ORDER BY code_shift",
                                {tarikh})) {
        const QString shift = QString::number(r.integer("code_shift"));
        const QString part = shift + "=" + messaging::gen::grouped(r.value("s_r_bes")) + "+" + messaging::gen::grouped(r.value("s_r_bimeh")) + " ";
        // The test is made on the finished text, so it must follow the way part is built. Shift 2
        // with sums 500 and 0 gives "2=500+0" and stays; with 0 and 0 it gives "2=0+0" and is
        // dropped.
        if (part.trimmed() != shift + "=0+0") parts += part;
    }
    return tarikh + " " + now.toString("HH:mm") + " Shift: " + parts;
}

QString Matn_Daramad_Roz(Database& db, const AppState& state, const QString& tarikh) {
    // Slot 0 stays unused so that code_pay can index directly. A kind outside 1 to 4 is left out
    // of the total, though the day figures further down count its visits.
    Money kinds[5];
    for (const Row& r : db.rows("SELECT code_pay, sum(r_bes) AS s_r_bes FROM morajeat WHERE tarikh=?"
                                " GROUP BY code_pay ORDER BY code_pay",
                                {tarikh})) {
        const qint64 kind = r.integer("code_pay");
        if (kind >= 1 && kind <= 4) kinds[kind] = messaging::gen::money(r.value("s_r_bes"));
    }
    const Money n = kinds[1], c = kinds[2], p = kinds[3], b = kinds[4];
    const Money total = b + n + c + p;
    QString first = tarikh + "=";
    // Kinds 1, 2 and 3 are shown only above zero, kind 4 whenever it is not zero. With 300, 200, 0
    // and -100 the total is 400 and N, C and B are listed, the negative B accounting for the lower
    // total. A total of zero or less is written as a bare 0 without kinds.
    if (total <= Money()) {
        first += "0";
    } else {
        first += messaging::gen::grouped(total);
        if (n > Money()) first += " N=" + messaging::gen::grouped(n);
        if (c > Money()) first += " C=" + messaging::gen::grouped(c);
        if (p > Money()) first += " P=" + messaging::gen::grouped(p);
        if (!b.isZero()) first += " B=" + messaging::gen::grouped(b);
    }
    // The label is the day of the month, so day must have ten characters: 1402/05/14 gives 14.
    auto dayPart = [&](const QString& day) {
        const Row r = db.first("SELECT sum(r_bes) AS s_r_bes, sum(r_bimeh) AS s_r_bimeh FROM morajeat WHERE tarikh=?", {day});
        QString part = day.mid(8, 2) + "=" + messaging::gen::grouped(r.value("s_r_bes"));
        if (messaging::gen::money(r.value("s_r_bimeh")) > Money()) part += "+" + messaging::gen::grouped(r.value("s_r_bimeh"));
        return part;
    };
    const QString before = messaging::gen::yesterday(db, state, tarikh);
    const QString beforeThat = messaging::gen::yesterday(db, state, before);
    return first + "  " + dayPart(tarikh) + "   " + dayPart(before) + "   " + dayPart(beforeThat);
}

int Add_List_Auto_SMS_Payment(Database& db, const AppState& state, const QString& r_bes, const QString& code_morajeh,
                              const QString& code_bimar, const QString& code_pezeshk, const QDateTime& now) {
    // Every payment is told, two of one visit included: no guard.
    const QString text = state.Program_Name_User + "," + r_bes + "," + code_morajeh + "," + code_bimar + "," +
                         code_pezeshk + "," + nowText(now);
    messaging::gen::QueueWrite q(db, state);
    // The code arrives as text; toLongLong gives 0 when it is empty or not a number, while the
    // message keeps it as given.
    q.append({managerNumber(db), text, messaging::gen::Heading_Payment, code_bimar.trimmed().toLongLong(), 0, state.Program_Code_Shift});
    Add_Debug_Log(state, " Add_List_Auto_SMS_Payment Done  code_babat=10  ");
    return q.commit();
}

int Add_List_Auto_SMS_Payan_Shift(Database& db, AppState& state, const QDateTime& now, const messaging::gen::SendNow& send) {
    // Sent before the QueueWrite is opened, so the wait for the provider stays outside the locked
    // transaction. It goes out at each call, even when the guard below then stops the rows.
    confirm(db, state, now, send);
    const QString title = messaging::gen::onvan(db);
    const QString manager = managerNumber(db);
    messaging::gen::QueueWrite q(db, state);
    // The guard names the current shift, so totals queued for shift 1 do not stop those of shift
    // 2.
    if (q.held(messaging::gen::Heading_Totals, state.Program_Tarikh, state.Program_Code_Shift).any) return q.commit();
    const qint64 shift = state.Program_Code_Shift;
    q.append({manager,
              "Shift " + QString::number(shift) + "=" + messaging::gen::grouped(SarJame_Shift(db, shift, state.Program_Tarikh)) +
                  "+" + messaging::gen::grouped(SarJame_Bimeh_Shift(db, shift, state.Program_Tarikh)) + " " +
                  state.Program_Tarikh + " " + state.Program_Name_Shift + " " + title,
              messaging::gen::Heading_Totals, 0, 0, shift});
    q.append({manager, Matn_SarJame_Shiftha(db, state.Program_Tarikh, now) + " " + title, messaging::gen::Heading_Totals});
    return q.commit();
}

int Add_List_Auto_SMS_Payan_Roz(Database& db, AppState& state, const QDateTime& now, const messaging::gen::SendNow& send) {
    confirm(db, state, now, send);
    const QString title = messaging::gen::onvan(db);
    const QString manager = managerNumber(db);
    const QString next = messaging::sms::nextDay(db, state.Program_Tarikh);
    const Money day = SarJame_Roz(db, state.Program_Tarikh);
    messaging::gen::QueueWrite q(db, state);
    // The totals of the working date and the row dated the next day have separate guards, so a run
    // that finds only one of them adds just the other.
    if (!q.held(messaging::gen::Heading_Totals, state.Program_Tarikh, 0).any) {
        q.append({manager,
                  "Koli=" + messaging::gen::grouped(day) + "+" + messaging::gen::grouped(SarJame_Bimeh_Roz(db, state.Program_Tarikh)) + " " +
                      state.Program_Tarikh + " " + title,
                  messaging::gen::Heading_Totals});
        q.append({manager, Matn_SarJame_Shiftha(db, state.Program_Tarikh, now) + " " + title, messaging::gen::Heading_Totals});
    }
    // This row carries tomorrow's date, and shift -1 keeps it apart from the totals that
    // tomorrow's closing looks for under shift 0. Written under 0, it would make that guard hold
    // and tomorrow's totals would not be queued.
    if (!q.held(messaging::gen::Heading_Totals, next, -1).any)
        q.append({manager, "Daryafti Koli=" + day.toPlainText() + "," + state.Program_Tarikh + "," + title,
                  messaging::gen::Heading_Totals, 0, 0, -1, next});
    return q.commit();
}

int Add_List_Auto_SMS_Daramad_Roz(Database& db, const AppState& state) {
    const QString title = messaging::gen::onvan(db);
    messaging::gen::QueueWrite q(db, state);
    if (q.held(messaging::gen::Heading_Income, state.Program_Tarikh, 0).any) return q.commit();
    // The guard goes by the working date, the text by the day before. On 1402/05/15 the income is
    // that of the 14th, and the day figures are those of the 14th, 13th and 12th.
    const QString text = Matn_Daramad_Roz(db, state, messaging::gen::yesterday(db, state, state.Program_Tarikh)) + " Income " + title;
    q.append({managerNumber(db), text, messaging::gen::Heading_Income});
    return q.commit();
}

int Add_List_Auto_SMS_Karkerd_Pezeshkan(Database& db, const AppState& state) {
    const QString y = messaging::gen::yesterday(db, state, state.Program_Tarikh);
    const QString title = messaging::gen::onvan(db);
    const bool toManager = settingFlag(db, "settinga", "SMS_Karkerd_Diroz_Baray_Har_Pezeshk_To_Modir");
    const QString manager = managerNumber(db);
    messaging::gen::QueueWrite q(db, state);
    // These rows are written with patient 0, hence the pair {0, doctor} in the test below. Only
    // the doctor's own heading is checked, and a held doctor skips the manager's copy too.
    const QSet<QPair<qint64, qint64>> held = q.held(messaging::gen::Heading_DoctorWork, state.Program_Tarikh, 0).bimarPezeshk;
    // The LEFT JOIN keeps visits whose doctor has no pezeshkan row; percentage, number and name
    // are then NULL. The max() calls pick the joined value, since the query groups by doctor code
    // alone.
    const Rows rows = db.rows("SELECT m.code_pezeshk, sum(m.r_bes) AS s_r_bes, sum(m.r_bimeh) AS s_r_bimeh, count(*) AS n,"
                              " max(p.darsad) AS darsad, max(p.mobil) AS mobil, max(p.name_pezeshk) AS name_pezeshk"
                              " FROM morajeat m LEFT JOIN pezeshkan p ON p.code_pezeshk = m.code_pezeshk"
                              " WHERE m.tarikh=? GROUP BY m.code_pezeshk ORDER BY m.code_pezeshk",
                              {y});
    for (const Row& r : rows) {
        const qint64 doctor = r.integer("code_pezeshk");
        if (held.contains({0, doctor})) continue;
        const Money bes = messaging::gen::money(r.value("s_r_bes")), bimeh = messaging::gen::money(r.value("s_r_bimeh"));
        const Money pct = messaging::gen::money(r.value("darsad"));
        const Money total = bes + bimeh;
        // The doctor's share is cut, never rounded up, at the money type's last decimal.
        const Money share = total.percent(pct, Rounding::Down);
        // With sums of 600 and 200 and a percentage of 30, the total is 800 and the share 240,
        // written as 600+200=800*30%=[240]. When the second sum is zero the split is left out:
        // 600*30%=[180].
        QString figures = y + "=";
        if (!bimeh.isZero()) figures += messaging::gen::grouped(bes) + "+" + messaging::gen::grouped(bimeh) + "=";
        figures += messaging::gen::grouped(total) + "*" + pct.toPlainText() + "%=[" + messaging::gen::grouped(share) + "] For " +
                   QString::number(r.integer("n")) + " Records" + " ";
        q.append({r.text("mobil"), figures + title, messaging::gen::Heading_DoctorWork, 0, doctor});
        if (toManager) q.append({manager, figures + r.text("name_pezeshk"), messaging::gen::Heading_DoctorWorkToManager, 0, doctor});
    }
    return q.commit();
}

int Add_List_Auto_SMS_Sarresid_Cheque(Database& db, AppState& state, const QString& tarikh) {
    // The third calendar row after the date closes the range.
    const calendar::DateStep last = calendar::Tarikh_N_Roz_Baad(db, 2, tarikh);
    if (!last.ok()) Add_Debug_Log(state, last.message);
    messaging::gen::QueueWrite q(db, state);
    if (q.held(messaging::gen::Heading_Cheques, state.Program_Tarikh, 0).any) return q.commit();
    // A cheque of kind 1 for 500 due on 1402/05/25 adds "25=500+", the sign after the amount. The
    // sign is declared outside the loop so that it carries over, and is empty until a cheque of
    // kind 1 or 2 comes.
    QString text, sign;
    // The cheques are the accounts' (none while they are not built).
    const auto due = modules::callHook(modules::hooknames::ChequesDueBetween, state, {tarikh, last.tarikh})
                         .value<modules::DueCheques>();
    for (const modules::DueCheque& c : due) {
        // Received cheques add, paid ones subtract; another kind keeps the last sign.
        if (c.code_noa == 1) sign = "+";
        else if (c.code_noa == 2) sign = "-";
        // Labelled by the day of the month, as the income text labels its days.
        text += c.sarresid.mid(8, 2) + "=" + messaging::gen::grouped(c.mablagh) + sign + "  ";
    }
    // With no cheque due nothing is queued, so the guard stays open and a later run on the same
    // date asks again.
    if (text.isEmpty()) return q.commit();
    q.append({managerNumber(db), text + " " + messaging::gen::onvan(db) + " " + QStringLiteral("سررسید چک"), messaging::gen::Heading_Cheques});
    return q.commit();
}

}  // namespace clinic::messaging
