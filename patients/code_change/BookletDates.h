#pragma once
// The two dates the booklet page prints, asked just before it: the admission date and the
// validity of the insurance booklet. Dates left empty take the shift's working date; the
// window writes these two columns of the patient and nothing else.
#include <QString>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace booklet {

struct BookletDates {
    qint64 code = 0;
    QString caption;                // name, surname and code of the patient
    QString tarikh_paziresh;
    QString tarikh_etebar_daftar;
    // As read, to write only what changed.
    QString readPaziresh;
    QString readEtebar;
};

// The patient's two dates, each empty one (after trimming) given Program_Tarikh_Shift.
// found is false when no patient has the code.
BookletDates load(Database& db, const AppState& state, qint64 code, bool* found = nullptr);

// The message for a date that is no day of the calendar, empty when both are days (or empty).
QString dateRefusal(const BookletDates& d);

// Writes the two dates (only those that differ from what was read) and marks the patient
// list as changed. Throws StaleRowError when the patient went meanwhile.
void post(Database& db, AppState& state, const BookletDates& d);

}  // namespace booklet

}  // namespace clinic::patients
