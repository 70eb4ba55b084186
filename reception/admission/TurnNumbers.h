#pragma once
// Turn numbers of visit lines (code_nobat). Both are taken inside the transaction that
// writes the line, under a lock on the key, so two workstations never get one turn.
#include "core/db/Database.h"

namespace clinic::reception::admission {

// Nobat_Jadid: the largest turn of the day for the department (byDepartment) or the doctor,
// plus one. A typed turn ahead of the count or a deleted line never yields a duplicate.
qint64 Nobat_Jadid(Database& db, const QString& tarikh, bool byDepartment, qint64 codeBakhsh, qint64 codePezeshk);

struct BookTurn {
    qint64 turn = 0;
    bool noSlots = false;   // the doctor has no slot on that day at all
};
// Nobat_Az_Vaght_Dehi: the patient's own slot of the day, else the first free slot, which
// is taken for the patient at once (in the caller's transaction). No free slot: turn 0.
BookTurn Nobat_Az_Vaght_Dehi(Database& db, qint64 codeBimar, qint64 codePezeshk, const QString& tarikh);

bool doctorHasSlots(Database& db, qint64 codePezeshk, const QString& tarikh);

// "  نوبت دهی برای پزشک مربوطه وجود ندارد لطفا کمی منتظر بمانید  " and the question that follows.
QString noSlotsMessage();
QString createSlotsQuestion();

}  // namespace clinic::reception::admission
