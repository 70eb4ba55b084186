/*
 * Decides whether an insurer amount on a visit line stays within stored limits, by reading the
 * service, insurer and rule rows and summing the other morajeat lines in SQL. The checks do not
 * call one another and keep nothing between calls; what they find comes back as a result with its
 * text. Their sums pass through leaveOut, which appends the exclusion of the edited line. An
 * answer holds only for the rows as they stood when it was read.
 */
#include "reception/insurer_rules/InsurerRules.h"
#include "core/log/Trace.h"

namespace clinic::reception::insurerrules {

namespace {

// " AND code_morajeh<>?" with its value when a line is being edited.
void leaveOut(QString& sql, QVariantList& params, std::optional<qint64> editedCode) {
    // The condition and its value are both appended last, so the statement passed in must end
    // inside its WHERE clause, without ORDER BY or GROUP BY, and its other values must already be
    // in the list.
    if (!editedCode) return;
    sql += " AND code_morajeh<>?";
    params << *editedCode;
}

Money sumOf(Database& db, QString sql, QVariantList params, std::optional<qint64> editedCode) {
    leaveOut(sql, params, editedCode);
    return Money::fromVariant(db.scalar(sql, params));
}

// The position of a day in the calendar table (1 for its first day); 0 for a day it lacks.
qint64 calendarPosition(Database& db, const QString& day) {
    // Counting the calendar rows up to a day turns a date into an ordinal, so two dates can be
    // subtracted without calendar arithmetic. This needs date texts that sort in time order.
    if (day.isEmpty()) return 0;
    // Without this test a day absent from the table would get the position of the nearest earlier
    // day instead of 0.
    if (db.scalar("SELECT COUNT(*) FROM tarikh WHERE tarikh=?", {day}).toLongLong() == 0) return 0;
    return db.scalar("SELECT COUNT(*) FROM tarikh WHERE tarikh<=?", {day}).toLongLong();
}

QString restrictionMessage(const QString& description) {
    return description + "\r\n\r\n" + "\r\n\r\n" +
           QStringLiteral(" کلیه مسئولیت ها  مربوط به ثبت اشتباه به عهده کاربر میباشد ") + "\r\n" +
           QStringLiteral("لطفا در کادر پایین gsod ludv را تایپ نمایید") + "\r\n" + " gsod ludv " + "\r\n" +
           QStringLiteral(" سپس کلید اینتر جهت تایید ") + "\r\n";
}

}  // namespace

// The SQL in check_darmanha_restriction repeats codes 1 and 10 as literals, so a change here has
// to be made there too.
bool isWholePriceInsurer(qint64 codeBimeh) { return codeBimeh == 1 || codeBimeh == 10; }

TariffCheck check_sharayet_bimeh(Database& db, const AppState& state, qint64 codeDarman, qint64 codeBimar,
                                 Money amount, qint64 tedadDarman, std::optional<qint64> editedCode) {
    Add_Debug_Log(state, "Begin check_sharayet_bimeh ");
    auto refuse = [](const QString& why) { return TariffCheck{false, why}; };
    auto pass = [&] {
        Add_Debug_Log(state, "End check_sharayet_bimeh ");
        return TariffCheck{true, {}};
    };
    const Rows service = db.rows("SELECT r_bimeh FROM darmanha WHERE code_darman=?", {codeDarman});
    // Both no row and several rows are refused, since with duplicates it would be unclear whose
    // share applies.
    if (service.size() != 1) return refuse(msg::ServiceNotFound);
    if (amount <= Money()) return refuse(msg::AmountZero);
    // The tariff is the share of one service: a line of several pays the share as often.
    const Money tariff = Money::fromVariant(service.front().value("r_bimeh")).times(Money::whole(tedadDarman));
    // With a share of 50,000 and a count of 3 the tariff is 150,000: an amount of 150,000 goes on
    // to the ceiling, 150,001 is refused.
    if (amount > tariff) return refuse(msg::AboveTariff);

    // Only the condition with the lowest id counts; later ones for the same service are ignored.
    const Row condition = db.first("SELECT saghfe_r FROM darmanha_sharayet_bimeh WHERE code_darman=? ORDER BY id",
                                   {codeDarman});
    if (!condition.has("saghfe_r")) return pass();
    QString sql = "SELECT COUNT(*) AS tedad, SUM(r_bimeh) AS s_r_bimeh FROM morajeat WHERE code_darman=? AND code_bimar=?";
    QVariantList params{codeDarman, codeBimar};
    leaveOut(sql, params, editedCode);
    const Row used = db.first(sql, params);
    // The ceiling is compared only when another line exists, so a patient's first line of the
    // service is bounded by the tariff alone.
    if (used.integer("tedad") == 0) return pass();
    const Money ceiling = Money::fromVariant(condition.value("saghfe_r"));
    if (ceiling <= Money()) return pass();
    // With a ceiling of 100,000 and 70,000 already used, 30,000 still passes and 30,001 is
    // refused.
    if (amount + Money::fromVariant(used.value("s_r_bimeh")) > ceiling) return refuse(msg::AboveServiceCeiling);
    return pass();
}

Money check_saghf_bimeh_bimar_and_tarikh(Database& db, const AppState& state, qint64 codeBimar, qint64 codeBimeh,
                                         const QString& from, const QString& to, Money ceiling,
                                         std::optional<qint64> editedCode) {
    Add_Debug_Log(state, "Begin check_saghf_bimeh_bimar_and_tarikh");
    const Money used = sumOf(db, "SELECT SUM(r_bimeh) FROM morajeat WHERE code_bimar=? AND code_bimeh=? AND tarikh>=? AND tarikh<=?",
                             {codeBimar, codeBimeh, from, to}, editedCode);
    Add_Debug_Log(state, "End check_saghf_bimeh_bimar_and_tarikh");
    // The result is negative when the saved lines already exceed the ceiling; the caller has to
    // compare it with the new amount.
    return ceiling - used;
}

CeilingCheck check_sharayet_saghfe_bimeh(Database& db, const AppState& state, qint64 codeBimar, qint64 codeBimeh,
                                         const QString& shKargozini, Money amount, std::optional<qint64> editedCode) {
    Add_Debug_Log(state, "Begin check_sharayet_saghfe_bimeh");
    CeilingCheck out;
    const Row insurer = db.first("SELECT * FROM bimeha WHERE code_bimeh=?", {codeBimeh});
    if (!insurer.has("code_bimeh")) return out;
    // Shared by both ceilings: the personal one appends a patient condition, so it still counts
    // only lines under the same staff number. The values must follow the order of the
    // placeholders.
    const QString family = "SELECT SUM(r_bimeh) FROM morajeat WHERE code_bimeh=? AND sh_kargozini=?";
    if (insurer.flag("saghfe_khanevadeh")) {
        const Money left = Money::fromVariant(insurer.value("r_saghfe_khanevadeh")) -
                           sumOf(db, family, {codeBimeh, shKargozini}, editedCode);
        // With a ceiling of 1,000,000 and 800,000 used, 200,000 is left: exactly that amount is
        // accepted, one more exceeds. The code does not return here, so the personal ceiling is
        // still checked and both messages can appear.
        if (amount > left) {
            out.exceeded = true;
            out.messages << msg::FamilyCeilingPrefix + left.toDisplayText();
        }
    }
    if (insurer.flag("saghfe_shakhs")) {
        const Money left = Money::fromVariant(insurer.value("r_saghfe_shakhs")) -
                           sumOf(db, family + " AND code_bimar=?", {codeBimeh, shKargozini, codeBimar}, editedCode);
        if (amount > left) {
            out.exceeded = true;
            out.messages << msg::PersonCeilingPrefix + left.toDisplayText();
        }
    }
    Add_Debug_Log(state, "End check_sharayet_saghfe_bimeh");
    return out;
}

RestrictionCheck check_darmanha_restriction(Database& db, const QString& codeErtebat, qint64 codePezeshk,
                                            const QString& codeBimeh, qint64 codeBimar, const QString& workingDate,
                                            std::optional<qint64> editedCode) {
    RestrictionCheck out;
    // The desk always fills the insurer; an empty or unreadable one is no whole-price insurer.
    if (isWholePriceInsurer(codeBimeh.trimmed().toLongLong())) return out;
    const Row rule = db.first("SELECT days, repeat_num, description FROM darmanha_restriction WHERE code_ertebat=? ORDER BY id",
                              {codeErtebat});
    if (!rule.has("days")) return out;
    // The count is the sum of tedad_darman, not the number of lines, so one line with a count of 3
    // weighs as three. Being an aggregate, the query yields a row even when no line matches.
    QString sql = "SELECT SUM(tedad_darman) AS s_tedad_darman, MAX(tarikh) AS max_tarikh_darman FROM morajeat"
                  " WHERE code_ertebat=? AND code_pezeshk=? AND code_bimeh<>1 AND code_bimeh<>10 AND code_bimar=?";
    QVariantList params{codeErtebat, codePezeshk, codeBimar};
    leaveOut(sql, params, editedCode);
    // The joined values serve only the debug text; the query itself runs with bound parameters.
    QStringList values;
    for (const QVariant& v : params) values << v.toString();
    out.statementText = sql + "\r\n-- " + values.join(", ");
    const Row earlier = db.first(sql, params);
    const qint64 count = earlier.integer("s_tedad_darman");
    // A last line dated after the working date would give a negative distance; the clamp makes it
    // 0, which still falls inside the restricted period.
    const qint64 days = std::max<qint64>(
        0, calendarPosition(db, workingDate) - calendarPosition(db, earlier.text("max_tarikh_darman")));
    // With days 30 and repeat_num 2, a last line at position 400 and a working date at 420 are 20
    // days apart, so a count of 2 breaks the rule. At position 430 the distance is 30, no longer
    // below the limit, and the line is allowed.
    if (days < rule.integer("days") && count >= rule.integer("repeat_num")) {
        out.broken = true;
        out.description = rule.text("description");
        out.message = restrictionMessage(out.description);
    }
    return out;
}

}  // namespace clinic::reception::insurerrules
