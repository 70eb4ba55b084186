#pragma once
// The running balance over a patient's lines (Mohasebe_Mandeh_Khat): from the first line
// on, balance += r_bed - r_bes; each line keeps the absolute balance in r_mandeh and its side
// in tash ("بد" the patient owes, "بس" the centre owes, "صف" settled). The stored values are
// written with the change of the lines that moves them; a list limited to some of the lines
// shows them computed from its first line, without writing.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <vector>

namespace clinic::reception::balance {

struct LineAmounts {
    qint64 code = 0;     // code_morajeh
    Money bed, bes;      // r_bed, r_bes
    Money mandeh;        // r_mandeh as stored
    QString tash;        // tash as stored
};
struct RunningStep {
    qint64 code = 0;
    Money balance;       // signed running balance
    Money mandeh;        // its absolute value
    QString tash;
};

QString tashFor(Money balance);
// Pure: the running balance of the lines in the order given.
std::vector<RunningStep> runningBalance(const std::vector<LineAmounts>& lines);
// Writes r_mandeh and tash of every line of the patient (in the order of tarikh,
// code_morajeh) whose stored values differ, in one statement. Returns the lines written.
int writeRunningBalances(Database& db, qint64 codeBimar);

}  // namespace clinic::reception::balance
