/*
 * Puts the ceiling calculation behind named procedures with text parameters, and gives two of them
 * typed calls. Each handler turns its parameters into codes and dates, asks the ceiling functions
 * or the visit lines, and fills a Result with named outputs, rows or both. The typed calls go
 * through procedures::call by name rather than to the handlers, so registerCeilingOperations has
 * to run before them. They also write their inputs to the debug log.
 */
#include "insurance/ceilings/CeilingOperations.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"
#include "insurance/ceilings/Ceiling.h"
#include "insurance/ceilings/CeilingTexts.h"

namespace clinic::insurance::ceilings {

using procedures::Params;
using procedures::Result;

namespace {

// Empty or non-numeric text becomes 0, so a handler that must tell a missing code from a zero has
// to test the text itself, as sarjam does.
qint64 code(const Params& in, const QString& name) { return in.text(name).toLongLong(); }

// Here @sum_r_bimeh is everything used, payments included, while familyList returns the members'
// shares alone under the same name. With a ceiling of 1000, shares of 700 and payments of 200,
// this one gives 900 and @saghf_mandeh 100; familyList gives 700.
Result saghfMandeh(Database& db, const AppState&, const Params& in) {
    const Remaining r = remainingCeiling(db, code(in, "@code_bimar"), code(in, "@code_bimeh"), in.text("@tarikh_roz"));
    Result out;
    out.out.set("@tarikh_shoro", r.period.from);
    out.out.set("@tarikh_payan", r.period.to);
    out.out.set("@saghf_khanevadeh", r.period.family ? 1 : 0);
    out.out.set("@saghf_bimeh", r.period.ceiling.toVariant());
    out.out.set("@sum_r_bimeh", r.used.toVariant());
    out.out.set("@saghf_mandeh", r.left.toVariant());
    // Empty under a personal ceiling, but filled when a family head was found and no period covers
    // the day.
    out.out.set("@unid", r.period.headMeli);
    // Without a period the insurer grants nothing: the gap shows at admission at once.
    out.out.set("@message", r.period.code_bb == 0 ? msg::NoPeriod : QString());
    return out;
}

// Lines without an insurer (code 0) are nobody's insurer share and are left out.
Result sarjam(Database& db, const AppState&, const Params& in) {
    QString sql = QStringLiteral(
        "SELECT m.code_bimeh, b.name_bimeh, sum(m.r_bimeh) AS s_r_bimeh FROM morajeat m "
        "LEFT JOIN bimeha b ON b.code_bimeh=m.code_bimeh WHERE COALESCE(m.not_bimeh,0)=0 AND m.code_bimeh > 0");
    QVariantList p;
    // Adds a condition and its value together, so the placeholders and the list p stay in the same
    // order. With only @to_tarikh and @code_bimeh given, the SQL gains two placeholders and p
    // holds the date, then the insurer. The test is on the text, so a patient given as "0" still
    // filters on code 0, where an empty one drops the filter.
    const auto when = [&](const QString& name, const char* condition, const QVariant& value) {
        if (in.text(name).isEmpty()) return;
        sql += condition;
        p << value;
    };
    when("@from_tarikh", " AND m.tarikh>=?", in.text("@from_tarikh"));
    when("@to_tarikh", " AND m.tarikh<=?", in.text("@to_tarikh"));
    when("@code_bimar", " AND m.code_bimar=?", code(in, "@code_bimar"));
    when("@code_bimeh", " AND m.code_bimeh=?", code(in, "@code_bimeh"));
    Result out;
    out.columns = {"code_bimeh", "name_bimeh", "s_r_bimeh"};
    // An insurer without a row in bimeha keeps its total through the LEFT JOIN, only without a
    // name; one with no matching lines has no row at all.
    for (const Row& r : db.rows(sql + " GROUP BY m.code_bimeh, b.name_bimeh ORDER BY m.code_bimeh", p))
        out.rows.push_back({{"code_bimeh", r.integer("code_bimeh")},
                            {"name_bimeh", r.text("name_bimeh")},
                            {"s_r_bimeh", Money::fromVariant(r.value("s_r_bimeh")).toVariant()}});
    return out;
}

// Without a period memberShares returns nothing, so the reply has no rows and a zero sum, and
// @message says why.
Result familyList(Database& db, const AppState&, const Params& in) {
    const qint64 patient = code(in, "@code_bimar"), insurer = code(in, "@code_bimeh");
    const Period period = findPeriod(db, patient, insurer, in.text("@tarikh_roz"));
    Result out;
    out.columns = {"code_bimar", "code_meli", "name_nesbat", "name_bimar", "dore", "r_bimeh"};
    Money sum;
    const QString dore = period.from + " - " + period.to;
    for (const MemberShare& m : memberShares(db, period, patient, insurer)) {
        out.rows.push_back({{"code_bimar", m.code_bimar}, {"code_meli", m.code_meli}, {"name_nesbat", m.relation},
                            {"name_bimar", m.name}, {"dore", dore}, {"r_bimeh", m.share.toVariant()}});
        sum += m.share;
    }
    out.out.set("@unid", period.headMeli);
    out.out.set("@message", period.code_bb == 0 ? msg::NoPeriod : QString());
    out.out.set("@sum_r_bimeh", sum.toVariant());
    return out;
}

}  // namespace

// Each entry lists the inputs, the outputs, the row columns and then the handler. Keep these names
// in step with the ones the handler reads and sets.
void registerCeilingOperations() {
    procedures::registerProcedure({procedures::names::SaghfMandeh, {"@code_bimar", "@code_bimeh", "@tarikh_roz"},
                                   {"@tarikh_shoro", "@tarikh_payan", "@saghf_khanevadeh", "@saghf_bimeh",
                                    "@sum_r_bimeh", "@saghf_mandeh", "@unid", "@message"},
                                   {}, saghfMandeh});
    procedures::registerProcedure({SarjamProcedure, {"@from_tarikh", "@to_tarikh", "@code_bimar", "@code_bimeh"}, {},
                                   {"code_bimeh", "name_bimeh", "s_r_bimeh"}, sarjam});
    procedures::registerProcedure({FamilyListProcedure, {"@code_bimar", "@code_bimeh", "@tarikh_roz"},
                                   {"@unid", "@message", "@sum_r_bimeh"},
                                   {"code_bimar", "code_meli", "name_nesbat", "name_bimar", "dore", "r_bimeh"},
                                   familyList});
}

Result Show_Sarjam_Bimeh_Bimar(Database& db, const AppState& state, const QString& from, const QString& to,
                               const QString& code_bimar, const QString& code_bimeh) {
    Add_Debug_Log(state, "input sp name : " + SarjamProcedure + " " + "  @from_tarikh=" + from + "  @to_tarikh=" + to +
                             "  @code_bimar=" + code_bimar + "  @code_bimeh=" + code_bimeh);
    return procedures::call(db, state, SarjamProcedure,
                            {{"@from_tarikh", from}, {"@to_tarikh", to}, {"@code_bimar", code_bimar},
                             {"@code_bimeh", code_bimeh}});
}

FamilyList Show_List_Khanevadeh_Bimeh(Database& db, const AppState& state, const QString& code_bimar,
                                      const QString& code_bimeh, const QString& tarikh_roz) {
    // The procedure is registered without the ";1", so the call depends on procedures::call
    // resolving the suffixed name to it.
    const QString name = FamilyListProcedure + ";1";
    Add_Debug_Log(state, "Input sp name : " + name + " " + "  @code_bimar=" + code_bimar + "  @code_bimeh=" +
                             code_bimeh + "  @tarikh_roz=" + tarikh_roz);
    Add_Debug_Log(state, "Begin " + name);
    FamilyList f;
    // The last three parameters are outputs passed with starting values; familyList does not read
    // them.
    f.rows = procedures::call(db, state, name,
                              {{"@code_bimar", code_bimar}, {"@code_bimeh", code_bimeh}, {"@tarikh_roz", tarikh_roz},
                               {"@sum_r_bimeh", 0}, {"@unid", ""}, {"@message", ""}});
    Add_Debug_Log(state, "End  " + name);
    // The outputs are copied into typed fields, while f.rows still holds the whole reply with the
    // member rows.
    f.unid = f.rows.out.text("@unid");
    f.message = f.rows.out.text("@message");
    f.sum = Money::fromVariant(f.rows.out.value("@sum_r_bimeh"));
    Add_Debug_Log(state, " output sp  : " + name + "    @message:" + f.message + "    @sum_r_bimeh:" +
                             f.sum.toPlainText() + "    @unid:" + f.unid);
    return f;
}

}  // namespace clinic::insurance::ceilings
