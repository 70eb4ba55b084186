#pragma once
// Typed calls of the named operations, as the desk and the appointment book make them.
#include "core/procedures/Procedures.h"
#include "core/money/Money.h"

namespace clinic::reception::deskprocedures {

// The typed calls speak the named operations' own vocabulary.
using procedures::Params;
using procedures::Result;
namespace names = procedures::names;

// An approval reply (@allow_save, @s_message).
struct Approval {
    bool allow = false;
    QString message;
};

// The before-save rule of a visit line. `line` holds the 27 inputs by name ("@code_morajeh"
// … "@code_user_insert"); @allow_save is sent as "0" and @s_message empty.
Approval morajeatBeforeSave(Database& db, const AppState& state, Params line);

// The remaining ceiling (Saghf_Mandeh_Bimeh): runs the named operation with the patient,
// insurer and day, and its period outputs sent empty / 0. A NULL reply reads as 0.
Money Saghf_Mandeh_Bimeh(Database& db, const AppState& state, const QString& code_bimar, const QString& code_bimeh,
                         const QString& tarikh_roz, const QString& procedureName = names::SaghfMandeh);
// The whole reply of the same call: the period, the ceiling, what was used and what is left.
struct CeilingReply {
    QString from, to;
    QVariant ceiling, used;   // NULL when the operation left them unset
    Money remaining;
    QString message;          // why nothing is granted (no period covers the day)
};
CeilingReply saghfMandehReply(Database& db, const AppState& state, const QString& code_bimar,
                              const QString& code_bimeh, const QString& tarikh_roz,
                              const QString& procedureName = names::SaghfMandeh);

// A reply row s_result, s_message, s_param (empty texts when the operation returned none).
struct ReplyRow {
    QString s_result, s_message, s_param;
    QString asMessage() const;   // "s_result=" + … + "\n\r" + "s_message=" + … + "\n\r" + "s_param=" + …
};

// Slots of a doctor (the turn numbers' one-day call and the slot generation's range).
struct TimeingRequest {
    QString fday, tday, StartTime, EndTime, amount, c_week, cp_expert, cs = "0", time_count;
    QString cc;   // department; only the generation's operation takes it
};
ReplyRow Create_Timeing_2342(Database& db, const AppState& state, const TimeingRequest& r);
ReplyRow Create_Timeing_2341(Database& db, const AppState& state, const TimeingRequest& r);
// One day of a doctor's slots every 10 minutes from 06:00 to 22:00.
ReplyRow Create_Timeing_Pezeshk(Database& db, const AppState& state, qint64 code_pezeshk, const QString& tarikh);

// The booking's nine values, in order: code_bimar, code_pezeshk, tarikh_vaght, saat_vaght,
// meghdar_vaght, code_unit, code_bimeh, code_bakhsh, code_darman.
struct SlotValues {
    QString code_bimar, code_pezeshk, tarikh_vaght, saat_vaght, meghdar_vaght, code_unit, code_bimeh, code_bakhsh,
        code_darman;
    Params params() const;
};
ReplyRow vaghtDehiAlarmBeforeSave(Database& db, const AppState& state, const SlotValues& v);
Approval vaghtDehiBeforeSave(Database& db, const AppState& state, const SlotValues& v);

// Registers the default bodies of the named operations (the reception module calls it).
void registerDefaultProcedures();

}  // namespace clinic::reception::deskprocedures
