#include "reception/admission/AdmissionServices.h"
#include "reception/admission/DeskContext.h"
#include "reception/admission/InsurerRuleSteps.h"
#include "reception/admission/TariffFill.h"
#include "reception/procedures/DeskProcedures.h"

namespace clinic::reception::admission {

namespace {
AdmissionServices defaults() {
    AdmissionServices s;
    s.insurerRulesPass = [](DeskContext& ctx, const reception::visit::VisitLine& line) {
        const reception::insurerrules::TariffCheck c = tariffRules(ctx, line);
        return RuleVerdict(c.pass, c.message);
    };
    s.periodCeilingRemaining = periodCeilingLeft;
    // The named operations of the database (their default bodies are the desk's own rules).
    s.insurerCeilingRemaining = insurerCeilingLeft;
    s.beforeSave = [](DeskContext& ctx, const QMap<QString, QString>& p) {
        procedures::Params in;
        for (auto it = p.cbegin(); it != p.cend(); ++it) in.set(it.key(), it.value());
        const reception::deskprocedures::Approval a = reception::deskprocedures::morajeatBeforeSave(ctx.db, ctx.state, in);
        return BeforeSaveReply{a.allow, a.message};
    };
    s.createTiming = [](DeskContext& ctx, qint64 doctor, const QString& tarikh) {
        return reception::deskprocedures::Create_Timeing_Pezeshk(ctx.db, ctx.state, doctor, tarikh).asMessage();
    };
    s.tariffFill = [](DeskContext& ctx, reception::visit::VisitLine& line, bool isNew) {
        return Fill_Tarefeh_Darman(ctx, line, isNew);
    };
    return s;
}
}  // namespace

AdmissionServices& services() {
    static AdmissionServices s = defaults();
    return s;
}

void resetServices() { services() = defaults(); }

QMap<QString, QString> beforeSaveParams(const DeskContext& ctx, const reception::visit::VisitLine& l) {
    QMap<QString, QString> p;
    for (const char* c : {"code_morajeh", "code_bimar", "code_bimeh", "code_bakhsh", "code_pezeshk", "code_darman"})
        p.insert(QStringLiteral("@") + c, QString::number(l.integer(c)));
    p.insert("@tarikh_m", l.text("tarikh"));
    for (const char* c : {"r_azad", "r_bimar", "r_bimeh", "r_yaraneh", "r_mokammel", "r_takhfif", "r_takhfif_p",
                          "r_labratvar_2", "r_mabeh", "r_pezeshk", "r_bed", "r_bes"})
        p.insert(QStringLiteral("@") + c, l.money(c).toPlainText());
    p.insert("@sharh_darman", l.text("sharh_darman"));
    p.insert("@tedad_darman", QString::number(l.integer("tedad_darman")));
    p.insert("@code_shobeh", QString::number(ctx.state.Program_code_shobeh));
    for (const char* c : {"code_yaraneh", "code_mokammel", "code_dastyar", "code_shift", "code_user_insert"})
        p.insert(QStringLiteral("@") + c, QString::number(l.integer(c)));
    return p;
}

}  // namespace clinic::reception::admission
