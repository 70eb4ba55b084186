#pragma once
// What the desk asks of neighbouring rules it does not own: the insurer rule checks, the
// ceilings, the database's before-save rule, the slot creation of one doctor's day and the
// tariff fill. Each slot has a default; the owning subsystem (or a test) replaces it.
#include "reception/visit/VisitLine.h"
#include <QMap>
#include <functional>

namespace clinic::reception::admission {

struct DeskContext;

struct BeforeSaveReply {
    bool allow = true;
    QString message;
};

// The insurer rules' answer on a line: passed, or why not.
struct RuleVerdict {
    RuleVerdict(bool passed = true, QString why = {}) : pass(passed), message(std::move(why)) {}
    bool pass;
    QString message;
};

struct AdmissionServices {
    // The insurer rule check of a line (service, patient, insurer share, count). Default:
    // the tariff share times the count and the service's ceiling per patient.
    std::function<RuleVerdict(DeskContext&, const visit::VisitLine&)> insurerRulesPass;
    // What is left of the line's patient's own ceiling in its period. Default: the ceiling
    // less the insurer shares of the patient's other lines with that insurer in the period.
    std::function<Money(DeskContext&, const visit::VisitLine&, const QString& from, const QString& to, Money ceiling)>
        periodCeilingRemaining;
    // _sp_bimeh_bimar_sarjam_saghf_mandeh: the insurer's remaining ceiling for the line's
    // patient on the line's date, the line itself left out when it is being edited.
    std::function<Money(DeskContext&, const visit::VisitLine&)> insurerCeilingRemaining;
    // _sp_morajeat_befor_Save_: 27 named texts in, allow and message out.
    std::function<BeforeSaveReply(DeskContext&, const QMap<QString, QString>& params)> beforeSave;
    // _2342_create_timeing for one doctor's day: returns the reply text shown to the user.
    std::function<QString(DeskContext&, qint64 codePezeshk, const QString& tarikh)> createTiming;
    // The tariff fill of a line (prices and shares from the catalogue); returns a message
    // when the service is missing (the line then keeps its amounts).
    std::function<QString(DeskContext&, visit::VisitLine&, bool isNew)> tariffFill;
};

AdmissionServices& services();
void resetServices();   // back to the defaults (tests)

// The parameters of the before-save rule for a line (the login's branch included).
QMap<QString, QString> beforeSaveParams(const DeskContext& ctx, const visit::VisitLine& line);

}  // namespace clinic::reception::admission
