/*
 * Works out a discount from what a patient has paid and, if the user agrees, books it as a credit
 * line. computeCreditDiscount reloads the settings, tests the conditions and fills a
 * CreditDiscount; Add_Record_Takhfif_Etebari then asks, books and reports from that same result,
 * so the message shows the figures the credit was computed from. A booked line also matters to the
 * next run, because its date becomes the point after which payments are counted.
 */
#include "reception/credits/CreditDiscount.h"
#include "reception/desk_search/PatientIdentified.h"
#include "accounts/balance/PatientBalance.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"

namespace clinic::reception::credits {

namespace {
QString grouped(Money m) { return Ragham_Bandi(QString::number(m.toWhole())); }
}  // namespace

QString creditQuestion(Money credit) {
    return QStringLiteral(" ثبت تخفیف اتوماتیک انجام شود ؟ \r\nمبلغ \r\n") + grouped(credit);
}

// The fixed words take 25 characters, so a ten-character date just fits into the 35; longer
// wording would cut off the end of the date.
QString creditSharh(const QString& tarikh) {
    return (QStringLiteral(" تخفيف اعتباري اتوماتيک  ") + tarikh).left(35);
}

// Spells out the formula of the branch computeCreditDiscount took, so the two must be kept in
// step. In the first-discount text the subtraction comes before the percentage: 1500-1000*10%
// stands for a credit of 50.
QString creditBookedMessage(const CreditDiscount& d) {
    QString t = QStringLiteral("تخفیف اعتباری  بمبلغ  \r\n") + grouped(d.credit) + "\r\n" + QStringLiteral(". ثبت شد ") +
                "\r\n" + "\r\n";
    const QString pct = QString::number(d.percent) + "%";
    if (!d.first())
        t += QStringLiteral(" سر جمع پرداختی بعد از تاریخ  ") + "\r\n" + d.last + "\r\n" + QStringLiteral("ضربدر درصد تخفیف  ") +
             "\r\n" + grouped(d.paid) + "*" + pct;
    else
        t += QStringLiteral(" اولین تخفیف ") + "\r\n" + QStringLiteral(" مابه التفاوت سرجمع پرداختی نسبت به سقف ضربدر درصد ") +
             "\r\n" + grouped(d.paid) + "-" + grouped(d.threshold) + "*" + pct;
    return t;
}

// A line of the discount service itself is excluded, since otherwise a booked credit could call
// for another one. Card and debt are not looked at here; computeCreditDiscount tests them.
bool creditFollowsLine(const reception::admission::DeskSettings& s, qint64 codeBimar, qint64 codeDarman) {
    return codeBimar != 0 && codeDarman != s.aInt("code_darman_takhfif_etebari") && s.a("auto_save_takhfif_etebari") &&
           s.a("active_takhfif_etebari");
}

// Replaces ctx.settings as a side effect, and the booking below relies on that for its service
// code. The debt is filled in even when a condition then refuses the discount.
CreditDiscount computeCreditDiscount(reception::admission::DeskContext& ctx, qint64 codeBimar) {
    Database& db = ctx.db;
    const AppState& st = ctx.state;
    ctx.settings = reception::admission::DeskSettings::load(db);   // the settings as stored now
    const reception::admission::DeskSettings& s = ctx.settings;
    Add_Debug_Log(st, QStringLiteral("  اضافه کردن تخفیف در صورت وجود شرایط  Add_Record_Takhfif_Etebari(") +
                          QString::number(codeBimar) + ")");
    Add_Debug_Log(st, "where  Settinga  active_takhfif_etebari=1  ,  takhfif_etebari_allow_with_Card=1  ,  "
                      "Person_authenticate_with_Card  , s_bedehi_bimar <=0 ");
    CreditDiscount d;
    d.debt = accounts::mandehBimar(db, codeBimar);
    Add_Debug_Log(st, QStringLiteral("  در صورت عدم بدهی  bedehi_bimar=") + d.debt.toPlainText());
    if (!s.a("active_takhfif_etebari")) return d;
    if (s.a("takhfif_etebari_allow_with_Card") && !reception::desksearch::patientAuthenticatedWithCard(st)) return d;
    // Only a debt above zero refuses; a settled account or one in the patient's favour goes on.
    if (d.debt > Money()) return d;
    d.allowed = true;
    const qint64 service = s.aInt("code_darman_takhfif_etebari");
    const qint64 insurer = s.aInt("code_bimeh_takhfif_etebari");
    d.percent = s.aInt("darsad_takhfif_etebari");
    d.threshold = Money::fromVariant(s.settinga.value("saghf_takhfif_etebari"));
    // MAX on text finds the latest date because year, month and day stand in that order with fixed
    // widths. Without an earlier discount line it gives null, which turns into an empty string.
    d.last = db.scalar("SELECT MAX(tarikh) FROM morajeat WHERE code_bimar=? AND code_darman=?", {codeBimar, service})
                 .toString().trimmed();
    // The start date from the settings stands in for a missing earlier discount; last stays empty
    // only if that is blank too.
    if (d.last.isEmpty()) d.last = s.settingc.text("start_tarikh_takhfif_etebari").trimmed();
    Add_Debug_Log(st, QStringLiteral(" تاریخ اخرین تخفیف ") + d.last);
    if (!d.first()) {
        // The comparison is strict, so payments dated on the day of the last discount are not
        // counted. With 2000 paid since then and 5 percent, the credit is 100.
        d.paid = Money::fromVariant(db.scalar(
            "SELECT SUM(r_bes) FROM morajeat WHERE code_bimar=? AND code_bimeh=? AND tarikh>?", {codeBimar, insurer, d.last}));
        d.credit = d.paid.percent(d.percent).rounded();
        Add_Debug_Log(st, "sum_r_bes*darsad_takhfif_etebari/100");
    } else {
        d.paid = Money::fromVariant(
            db.scalar("SELECT SUM(r_bes) FROM morajeat WHERE code_bimar=? AND code_bimeh=?", {codeBimar, insurer}));
        // Only the part above the threshold earns credit: with a threshold of 1000 and 10 percent,
        // 1500 paid gives 50 and 1000 gives 0. Below the threshold the difference would be
        // negative, so the credit is set to zero.
        d.credit = d.threshold <= d.paid ? (d.paid - d.threshold).percent(d.percent).rounded() : Money();
        Add_Debug_Log(st, "(sum_r_bes-saghf_takhfif_etebari)*darsad_takhfif_etebari/100");
    }
    Add_Debug_Log(st, "takhfif_etebari_price=" + d.credit.toPlainText());
    return d;
}

// Returns the code of the booked line, or 0 when the discount is not allowed, comes to nothing, is
// declined by the user or is refused at booking. Only the refusal at booking is explained to the
// user.
qint64 Add_Record_Takhfif_Etebari(reception::admission::DeskContext& ctx, qint64 codeBimar, const Prompts& prompts) {
    const CreditDiscount d = computeCreditDiscount(ctx, codeBimar);
    if (!d.allowed || d.credit <= Money()) return 0;
    if (!prompts.ask(creditQuestion(d.credit))) return 0;
    reception::visit::VisitLine line = creditLine(ctx, codeBimar, ctx.settings.aInt("code_darman_takhfif_etebari"), d.credit,
                                       creditSharh(ctx.state.Program_Tarikh));
    QString refusal;
    const qint64 code = bookLine(ctx, line, &refusal);
    if (code == 0) {
        prompts.tell(refusal);
        return 0;
    }
    // Reached only once the line is booked; after a No or a refusal the card authentication is
    // left as it was.
    reception::desksearch::clearCardAuthentication(ctx.state);
    prompts.tell(creditBookedMessage(d));
    return code;
}

}  // namespace clinic::reception::credits
