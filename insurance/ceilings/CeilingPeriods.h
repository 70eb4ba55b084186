#pragma once
// Ceiling periods (bimeh_bimar) and the insurer's payments against them
// (bimeh_bimar_pardakhti): what the period window lists and the rules of every change.
// A period has real dates, starts on or before its end and overlaps no other period of the
// same patient and insurer. Adding needs ab_insert_noskheh, editing ab_edit_noskheh and
// deleting ab_del_noskheh, for periods and payments alike; a period goes with its payments.
#include "core/db/Database.h"
#include "core/money/Money.h"

#include <map>

namespace clinic {
struct AppState;
}

namespace clinic::insurance::ceilings {

struct PeriodValues {
    qint64 code_bimeh = 0;
    qint64 code_bimar = 0;
    QString tarikh_shoro, tarikh_payan;
    Money saghf_bimeh;
    bool saghf_khanevadeh = false;
};

// ok, or the refusal shown to the user; code: the row written.
struct Change {
    QString refusal;
    qint64 code = 0;
    bool ok() const { return refusal.isEmpty(); }
};

// The payments of a period as a desk showed them: id -> row_version.
using ShownPayments = std::map<qint64, qint64>;
ShownPayments shownPayments(const Rows& payments);
ShownPayments shownPayments(Database& db, qint64 code_bb);

// An edit or a delete names the version of the row as read (`asRead`: its row_version); one
// that another workstation changed or deleted since is refused with rowversion::staleMessage().
// A period is deleted only with the payments it was shown with, so a payment added at another
// workstation meanwhile is never taken away unseen.
Change addPeriod(Database& db, const AppState& state, const PeriodValues& v);
Change editPeriod(Database& db, const AppState& state, qint64 code_bb, qint64 asRead, const PeriodValues& v);
Change deletePeriod(Database& db, const AppState& state, qint64 code_bb, qint64 asRead, const ShownPayments& payments);
Change addPayment(Database& db, const AppState& state, qint64 code_bb, const QString& tarikh, Money amount);
Change editPayment(Database& db, const AppState& state, qint64 id, qint64 asRead, const QString& tarikh, Money amount);
Change deletePayment(Database& db, const AppState& state, qint64 id, qint64 asRead);
// The periods the window shows, with name_bimeh and name_bimar: the patient's own; without
// them the periods of the head of his family; without a patient the ten newest of all.
// `found` tells whether any were found for the patient.
Rows periodsFor(Database& db, qint64 patient, bool* found = nullptr);
Rows paymentsOf(Database& db, qint64 code_bb);

}  // namespace clinic::insurance::ceilings
