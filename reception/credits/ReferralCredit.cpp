/*
 * Credits a referrer with a percentage of what the patient he referred was charged under the
 * credit insurer. The routine finds the referrer, sums the charges since the last marker line, and
 * books two lines in one transaction: a zero marker for the referred patient and the credit for
 * the referrer. The marker's date is where the next calculation starts, so it is what keeps
 * charges from being credited twice. The run for all repeats this for each patient with visit
 * lines in a span of dates. Questions, reports and messages depend on settings.
 */
#include "reception/credits/ReferralCredit.h"
#include "reception/desk_search/PatientIdentified.h"
#include "accounts/balance/PatientBalance.h"
#include "messaging/SmsQueue.h"
#include "messaging/SmsSenders.h"
#include "core/calendar/DateStepping.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::reception::credits {

namespace {
QString grouped(Money m) { return Ragham_Bandi(QString::number(m.toWhole())); }
const QString SmsHeading = QStringLiteral("30");
}  // namespace

QString referralWarning() {
    return QStringLiteral(". بعد از اخرین رکورد شخص برای امروز ثبت تخفیف تایید شود  \r\n\r\n در صورت بروز اشتباه از  "
                          "پرونده بیمار معرفی شده و معرفی کرده حذف رکورد انجام شود  ");
}

QString referralQuestion(Money credit, qint64 referrer, const QString& referrerName) {
    return QStringLiteral(" ثبت تخفیف برای معرف این شخص انجام شود ؟ \r\nمبلغ :\r\n") + grouped(credit) + "\r\n" +
           QStringLiteral("برای کد  :") + "\r\n" + QString::number(referrer) + "\r\n" + QStringLiteral("بنام  :") + "\r\n" +
           referrerName;
}

// The first-credit form prints payable-threshold*percent without brackets, but the percentage
// applies to the difference: 3,000,000-1,000,000*5% stands for 100,000.
QString referralReport(Money credit, const QString& last, Money payable, Money threshold, qint64 percent) {
    const QString pct = QString::number(percent) + "%";
    if (!last.isEmpty())
        return QStringLiteral("ثبت تخفبف انجام شد بمبلغ   \r\n") + grouped(credit) + "\r\n" + QStringLiteral(". ثبت شد ") +
               "\r\n\r\n" + QStringLiteral(" سرجمع قابل پرداخت بعد از تاریخ ") + "\r\n" + last + "\r\n" +
               QStringLiteral("ضربدر درصد تخفیف  ") + "\r\n" + grouped(payable) + "*" + pct;
    return QStringLiteral("ثبت تخفبف انجام شد بمبلغ  \r\n") + grouped(credit) + "\r\n" + QStringLiteral(". ثبت شد ") +
           "\r\n\r\n" + QStringLiteral(" اولین تخفیف ") + "\r\n" +
           QStringLiteral("  مابه التفاوت سرجمع قابل پرداخت نسبت به سقف ضربدر درصد ") + "\r\n" + grouped(payable) + "-" +
           grouped(threshold) + "*" + pct;
}

// The referrer's total balance is included only on request; the credit itself and the closing
// `onvan` are always there.
QString referralMessage(const QString& referredName, Money credit, bool withBalance, Money referrerBalance,
                        const QString& onvan) {
    QString t = QStringLiteral(" تخفیف اعتباری از  طرف کار کرد    ") + referredName + grouped(credit);
    if (withBalance) t += QStringLiteral(" اعتبار کل ") + grouped(referrerBalance) + " ";
    return t + onvan;
}

QString referralRunQuestion() { return QStringLiteral(" آیا پورسانت  معرفی کنندگان یک ماه گذشته محاسبه شود ؟ "); }
QString referralRunDone() { return QStringLiteral(". محاسبه پور سانت انجام شد  "); }

// Looks up the referrer's code in the patient's row, then checks that this code has a row of its
// own. Returns 0 for an unknown patient, no referrer, an unknown referrer, a blank name or a
// patient who refers himself.
qint64 code_bimar_moaref(Database& db, const AppState& state, qint64 codeBimar) {
    const QString first = QStringLiteral(" select code_bimar_moraf  from bimaran where code_bimar=?");
    Add_Debug_Log(state, first + "  [" + QString::number(codeBimar) + "]");
    const Rows own = db.rows(first, {codeBimar});
    // A missing patient row gives 0, which still goes through the second lookup and is turned away
    // there.
    const qint64 moraf = own.size() == 1 ? own.front().integer("code_bimar_moraf") : 0;
    const QString second = QStringLiteral(" select code_bimar,name,famil  from bimaran where code_bimar=?");
    Add_Debug_Log(state, second + "  [" + QString::number(moraf) + "]");
    const Rows ref = db.rows(second, {moraf});
    if (ref.size() == 1) {
        const Row& r = ref.front();
        Add_Debug_Log(state, " Bimar Moarefi Konandeh : " + r.text("code_bimar") + " " + r.text("name") + " " + r.text("famil"));
        // A patient never earns a referral credit on his own account.
        if (r.integer("code_bimar") != 0 && r.integer("code_bimar") != codeBimar &&
            !(r.text("name") + r.text("famil")).trimmed().isEmpty())
            return r.integer("code_bimar");
        return 0;
    }
    Add_Debug_Log(state, QStringLiteral(" function code_bimar_moaref(F_code_Bimar: string): integer Resul=") + "0" +
                             QStringLiteral(" عدم اجرا بعلت نبود کد معرف و یا کد اشتباه   "));
    return 0;
}

namespace {

ReferralOutcome referral(reception::admission::DeskContext& ctx, qint64 code, const Prompts& prompts) {
    Database& db = ctx.db;
    AppState& st = ctx.state;
    ReferralOutcome out;
    // Reloaded into the context and not just a local copy, because creditLine reads the insurer,
    // department and doctor from ctx.settings.
    ctx.settings = reception::admission::DeskSettings::load(db);
    const reception::admission::DeskSettings& s = ctx.settings;
    out.referrer = code_bimar_moaref(db, st, code);
    if (!s.b("active_takhfif_etebari_moraf") || out.referrer == 0) {
        Add_Debug_Log(st, QStringLiteral("settingb, active_takhfif_etebari_moraf=0  عدم اجرای تابع   یا کد بیمار معرف ثبت نشده است "));
        return out;
    }
    // Two services tell the lines apart: `marker` sits on the referred patient's account and
    // `creditService` on the referrer's.
    const qint64 marker = s.settingb.integer("code_darman_takhfif_for_moarefi_shode");
    const qint64 creditService = s.settingb.integer("code_darman_takhfif_for_moaref");
    const qint64 insurer = s.aInt("code_bimeh_takhfif_etebari");
    const qint64 percent = s.aInt("darsad_takhfif_etebari");
    const Money threshold = Money::fromVariant(s.settinga.value("saghf_takhfif_etebari"));
    // Without a marker line MAX gives NULL, which becomes an empty string and means a first
    // credit. Dates are compared as text here and in the sum below, so they need one fixed format
    // with the year first.
    const QString last =
        db.scalar("SELECT MAX(tarikh) FROM morajeat WHERE code_bimar=? AND code_darman=?", {code, marker}).toString().trimmed();
    Add_Debug_Log(st, "max_tarikh_takhfif_etebari=" + last);
    // Lines of the credit service are left out because this patient may be a referrer himself, and
    // the negative r_bed of his own credits would lower the sum.
    QString sql = "SELECT SUM(r_bed) FROM morajeat WHERE code_bimar=? AND code_bimeh=? AND code_darman<>?";
    QVariantList p{code, insurer, creditService};
    if (!last.isEmpty()) {
        // Strictly later: with a marker on 1402/05/10, a charge of that same day is not counted
        // and one of 1402/05/11 is.
        sql += " AND tarikh>?";
        p << last;
    }
    const Money payable = Money::fromVariant(db.scalar(sql, p));
    // After a marker the whole sum counts: 2,000,000 at 5 percent gives 100,000. The first time
    // only the part above the threshold does: 3,000,000 against 1,000,000 also gives 100,000,
    // while a sum at or below the threshold gives nothing.
    if (!last.isEmpty()) out.credit = payable.percent(percent).rounded();
    else out.credit = threshold <= payable ? (payable - threshold).percent(percent).rounded() : Money();
    // Nothing earned (or less than nothing, when credits outweigh the charges): no lines.
    if (out.credit <= Money()) {
        Add_Debug_Log(st, QStringLiteral("takhfif_etebari_price=0 عدم اجرا بعلت مبلغ صفر  تخفیف "));
        out.credit = Money();
        return out;
    }
    const QString referrerName = records::Name_Kamel_Bimar_With_Code(db, out.referrer);
    const QString referredName = records::Name_Kamel_Bimar_With_Code(db, code);
    const bool alarm = s.b("alarm_on_sabte_takhfif_moaref");
    if (alarm) {
        prompts.tell(referralWarning());
        // A "no" returns with the credit amount filled in but both line codes unset, so the codes
        // and not the amount tell whether anything was booked.
        if (!prompts.ask(referralQuestion(out.credit, out.referrer, referrerName))) return out;
    }
    const QString today = st.Program_Tarikh;
    // The marker carries no money; its description keeps the start and end dates, the amount and
    // the referrer, so that the two lines can be matched by hand.
    reception::visit::VisitLine mark = creditLine(ctx, code, marker, Money(),
                                       "Add takhfif for your moaref  F: " + last + " T: " + today + " R: " +
                                           grouped(out.credit) + " N: " + referrerName + " C: " + QString::number(out.referrer));
    reception::visit::VisitLine credit = creditLine(ctx, out.referrer, creditService, out.credit,
                                         "Add takhfif for you from morafi shodeh  F: " + last + " T: " + today + " R:" +
                                             grouped(out.credit) + " N:" + referredName + " C: " + QString::number(code));
    // Copies each description into the remarks column as well.
    for (reception::visit::VisitLine* l : {&mark, &credit}) l->set("tozihat", l->text("sharh_darman"));
    {
        // Both lines or neither: a marker without its credit would stop the next run.
        Transaction tx(db);
        // Shared by both calls; the second runs only if the first succeeded, so it holds the
        // message of the line that was refused.
        QString refusal;
        out.markerCode = bookLine(ctx, mark, &refusal);
        Add_Debug_Log(st, "Add Recoprd Part 1 ");
        if (out.markerCode != 0) out.creditCode = bookLine(ctx, credit, &refusal);
        Add_Debug_Log(st, "Add Recoprd Part 2  ");
        // Covers a refusal of either line. Leaving without a commit undoes a marker already
        // written, so its code is reset to keep the outcome from naming a line that no longer
        // exists.
        if (out.creditCode == 0) {
            out.markerCode = 0;
            prompts.tell(refusal);
            return out;
        }
        tx.commit();
    }
    reception::desksearch::clearCardAuthentication(st);
    if (alarm) prompts.tell(referralReport(out.credit, last, payable, threshold, percent));
    // Messages wait until after the commit, so a failure while queuing or sending cannot take the
    // booked lines back.
    if (s.b("sms_to_moraf_amount_of_credit")) {
        // The balance is read at this point, after the credit has been committed, and appears in
        // the text only when the alarm setting is on.
        const QString text = referralMessage(referredName, out.credit, alarm, accounts::mandehBimar(db, out.referrer),
                                             s.sText("onvan"));
        messaging::IF_No_Record_In_Auto_SMS_Add_Record(db, st, QString::number(out.referrer), SmsHeading, QString(), today, today,
                                            QString::number(code), records::Mobile_Bimar_With_Code(db, out.referrer), text);
        messaging::Auto_Sened_SMS_Emroz(db, st, SmsHeading);
    }
    return out;
}

}  // namespace

// Wraps the work so that the end is traced for each of its early returns too; an exception skips
// the closing trace.
ReferralOutcome Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref(reception::admission::DeskContext& ctx, qint64 codeBimar,
                                                                        const Prompts& prompts) {
    Add_Debug_Log(ctx.state, "Begin Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref Code_Bimar= " +
                                 QString::number(codeBimar));
    const ReferralOutcome out = referral(ctx, codeBimar, prompts);
    Add_Debug_Log(ctx.state, "End Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref Code_Bimar= " +
                                 QString::number(codeBimar));
    return out;
}

// Returns -1 when the run did not take place: switched off, declined, or a date that could not be
// worked out. A 0 means that it ran and no patient brought a credit.
int Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref_For_All(reception::admission::DeskContext& ctx,
                                                                     const Prompts& prompts) {
    Database& db = ctx.db;
    const AppState& st = ctx.state;
    Add_Debug_Log(st, "Begin  Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref_For_All");
    if (!reception::admission::DeskSettings::load(db).b("active_takhfif_etebari_moraf")) {
        Add_Debug_Log(st, QStringLiteral("settingb, active_takhfif_etebari_moraf=0  عدم اجرای پورسانت "));
        return -1;
    }
    if (!prompts.ask(referralRunQuestion())) return -1;
    const calendar::DateStep from = calendar::Tarikh_33_Roz_Ghabl(db, st.Program_Tarikh);
    const calendar::DateStep to = calendar::Tarikh_Diroz(db, st.Program_Tarikh);
    // Both dates are checked before any patient is handled, so a bad one stops the run with
    // nothing booked.
    for (const calendar::DateStep* d : {&from, &to})
        if (!d->ok()) {
            prompts.tell(d->message);
            return -1;
        }
    // Grouping gives each patient once however many lines he has, and both end dates are included.
    const QString sql = QStringLiteral(" select code_bimar from morajeat where 1>0 ") + " and tarikh between ? and ?" +
                        " group by code_bimar  order by code_bimar desc ";
    Add_Debug_Log(st, sql + "  [" + from.tarikh + " " + to.tarikh + "]");
    const Rows patients = db.rows(sql, {from.tarikh, to.tarikh});
    Add_Debug_Log(st, QStringLiteral(" تعداد بیماران دارای تراکنش یکماه گذشته  ") + QString::number(patients.size()));
    int booked = 0;
    // Kept so that the window gets its own tag back on the normal path and after an exception
    // alike.
    const int tag = ctx.tag;
    ctx.tag = reception::admission::TagRoutine;
    try {
        for (const Row& r : patients) {
            Add_Debug_Log(st, "takhfif_etebari_moraf  for code_bimar=" + r.text("code_bimar"));
            // Each patient has his own transaction, so if one fails, those before him stay booked.
            // On a rerun the same day their new markers leave no charges to count. With the alarm
            // setting on, the question is asked for each patient who earns a credit.
            booked += Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref(ctx, r.integer("code_bimar"), prompts).booked();
        }
    } catch (...) {
        ctx.tag = tag;
        throw;
    }
    ctx.tag = tag;
    prompts.tell(referralRunDone());
    Add_Debug_Log(st, "End  Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref_For_All");
    return booked;
}

}  // namespace clinic::reception::credits
