#pragma once
// The copies of a patient's balance kept in the patient's file (bimaran: bedehi, s_r_bed,
// s_r_bes, Last_Tarikh, bedehi_roz) for lists and reports, and the small per-patient sums
// the desk reads. The balance itself always comes from accounts::mandehBimar.
#include "core/db/Database.h"
#include "core/money/Money.h"

namespace clinic::reception::balance {

// Bedehi_Bimar: the patient's balance; 0 without lines.
Money Bedehi_Bimar(Database& db, qint64 codeBimar);
Money Sum_R_Bed_Bimar(Database& db, qint64 codeBimar);
Money Sum_R_Bes_Bimar(Database& db, qint64 codeBimar);
// Latest date of the patient's lines; empty without lines.
QString Last_Tarikh_Bimar(Database& db, qint64 codeBimar);
// Note of the patient's line with the highest visit code; empty without lines.
QString Last_Tozihat_Morajeh(Database& db, qint64 codeBimar);
// Sum of r_bed of the patient's lines on one date.
Money Ghabel_Pardakht_Bimar_Roz(Database& db, qint64 codeBimar, const QString& tarikh);
// The doctor's share percentage; 0 unless exactly one doctor row matches.
qint64 Darsad_Pezeshk(Database& db, qint64 codePezeshk);

// Update_Bedehi_Bimar: balance, both sums and the latest date into the patient's row (a
// patient without lines gets 0, 0, 0 and an empty date). One statement, safe against another
// desk changing the same patient's lines at the same time.
void Update_Bedehi_Bimar(Database& db, qint64 codeBimar);
// What a change of a patient's lines (save, delete) brings along, in the caller's
// transaction: the copies above and the running balance of every line of the patient.
void linesChanged(Database& db, qint64 codeBimar);
// Update_Bedehi_Bimar_Gozaresh: the three amounts only, and only when the patient's row exists.
void Update_Bedehi_Bimar_Gozaresh(Database& db, qint64 codeBimar);
// The copies of every patient at once, set-based (a maintenance job): one statement over
// the patients and their summed lines. Returns the number of patient rows written.
int refreshAllBalanceCopies(Database& db);
// update_bedehi_roz_bimaran: bedehi and bedehi_roz (the part of the balance made on or after
// the date) of every patient with lines on or after the date.
void update_bedehi_roz_bimaran(Database& db, const QString& tarikh);

}  // namespace clinic::reception::balance
