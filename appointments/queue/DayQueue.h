#pragma once
// The turns still open on one date, doctor by doctor: what the day queue of all doctors and
// the waiting-room display show. A turn is open while the slot holds a patient code of 0 or
// more (a free slot has none; a temporary patient's is negative) and is not done, absent or
// late. Waiting bookings are turns; a cancelled copy is not (the patient is not coming, and
// he must not be called from the waiting room). Both are built in memory
// from one statement, so no workstation's build disturbs another's.
#include "core/db/Database.h"

namespace clinic::appointments::queue {

struct Turn {
    qint64 code_bimar = 0;   // 0: a turn without a patient file (shown without a name)
    qint64 code_nobat = 0;   // 0: no turn number
    QString name_bimar;      // "name  famil"
};

struct DoctorTurns {
    qint64 code_pezeshk = 0;
    QString name_pezeshk;    // empty for a doctor no longer active
    QString name_takhasos;
    std::vector<Turn> turns; // in time order, at most the count asked for
};

// How many turns each list shows.
inline constexpr int kDayQueueTurns = 15;   // the day queue: all fifteen positions
inline constexpr int kDisplayTurns = 8;     // the display: the visited turn and seven waiting

// Every doctor with an open turn on the date, in code order, with the first `perDoctor`
// open turns in time order.
std::vector<DoctorTurns> openTurns(Database& db, const QString& tarikh, int perDoctor);

// The display's picture of each doctor that has one: the JPEG bytes found in the stored
// blob (from its first FF D8 pair). A doctor without a row, with an empty blob or with no
// JPEG start in it is left out.
QHash<qint64, QByteArray> doctorPictures(Database& db, const std::vector<qint64>& codes);

}  // namespace clinic::appointments::queue
