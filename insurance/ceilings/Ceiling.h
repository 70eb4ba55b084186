#pragma once
// How much of an insurer's ceiling is used on a day.
//
// The period is the patient's own period of the insurer that covers the day; without one,
// the family period of the head of his family (the patient whose national code is this
// patient's unid) that covers it. Under a family ceiling the family is the head and every
// patient whose unid is the head's national code. Use is the insurer share (r_bimeh) of the
// insurer's claimed visit lines (not_bimeh false or NULL) within the period, of the patient or
// of the whole family, plus the insurer's payments recorded against the period.
#include "core/db/Database.h"
#include "core/money/Money.h"

#include <vector>

namespace clinic::insurance::ceilings {

struct Period {
    qint64 code_bb = 0;             // 0: no period covers the day
    QString from, to;
    Money ceiling;
    bool family = false;
    qint64 head = 0;                // the patient whose members count
    QString headMeli;               // his national code (empty: no family found)
};

// The period that covers the day for the patient and insurer (code_bb 0 when none).
Period findPeriod(Database& db, qint64 patient, qint64 insurer, const QString& day);

struct MemberShare {
    qint64 code_bimar = 0;
    QString code_meli, relation, name;
    Money share;                    // insurer share of his claimed lines in the period
};
// One row per member counted under the period (the patient alone under his own ceiling),
// the head first. `patient` is always among them, even without a patient row.
std::vector<MemberShare> memberShares(Database& db, const Period& p, qint64 patient, qint64 insurer);

// Payments recorded against the period.
Money paidAgainst(Database& db, qint64 code_bb);

// The head of the patient's family: the patient whose national code is this patient's unid
// (0 when there is none); his national code goes to meli.
qint64 familyHead(Database& db, qint64 patient, QString* meli = nullptr);

struct Remaining {
    Period period;
    Money shares, payments, used, left;   // left = ceiling − used, never below 0
};
Remaining remainingCeiling(Database& db, qint64 patient, qint64 insurer, const QString& day);

}  // namespace clinic::insurance::ceilings
