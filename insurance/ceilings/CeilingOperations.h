#pragma once
// The three named operations of the insurers' ceilings, and their typed calls.
//   _sp_bimeh_bimar_sarjam_saghf_mandeh: the remaining ceiling of a patient's insurer on a day
//     (reception's Saghf_Mandeh_Bimeh calls it at every admission save);
//   _sp_bimeh_bimar_sarjam: the counted insurer shares per insurer between two dates
//     (an empty date is open, an empty patient or insurer takes every one);
//   _sp_bimeh_bimar_list_khanevadeh: the members counted under the period that covers the
//     day, one row each, with @unid (the head's national code), @sum_r_bimeh and @message.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "core/procedures/Procedures.h"

namespace clinic {
struct AppState;
}

namespace clinic::insurance::ceilings {

inline const QString SarjamProcedure = QStringLiteral("_sp_bimeh_bimar_sarjam");
inline const QString FamilyListProcedure = QStringLiteral("_sp_bimeh_bimar_list_khanevadeh");

void registerCeilingOperations();

// The reply of the totals call: rows code_bimeh, name_bimeh, s_r_bimeh.
procedures::Result Show_Sarjam_Bimeh_Bimar(Database& db, const AppState& state, const QString& from, const QString& to,
                                           const QString& code_bimar, const QString& code_bimeh);

struct FamilyList {
    procedures::Result rows;   // code_bimar, code_meli, name_nesbat, name_bimar, dore, r_bimeh
    QString unid, message;
    Money sum;                 // 0 when the operation left it NULL
};
FamilyList Show_List_Khanevadeh_Bimeh(Database& db, const AppState& state, const QString& code_bimar,
                                      const QString& code_bimeh, const QString& tarikh_roz);

}  // namespace clinic::insurance::ceilings
