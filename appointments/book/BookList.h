#pragma once
// The appointment book's list: slots with the names the grid shows beside their codes and
// the patient's figures (future slots, visit days, personnel number, debt), read by one
// statement. The light column set returns constant zeros for the figures, which cost a
// subquery per row on large tables; the search always reads them.
#include "appointments/slots/SlotRecord.h"
#include "core/money/Money.h"
#include "core/db/Conditions.h"

#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::appointments {

struct BookRow {
    Slot slot;
    QString name_pezeshk;
    QString name_bimar, tel_bimar, mobil_bimar, bimari_khas, elat_morajeh, tarikh_tashkil_parvandeh, shsh;
    qint64 code_bimeh_bimar = 0;
    QString name_bimeh_bimar;
    QString name_darman, name_bakhsh, name_unit, name_week, name_user_insert, name_user_edit, name_bimeh;
    // The patient's figures (constant zeros in the light list).
    qint64 tedad_nobat = 0;      // the patient's slots from the working date on
    qint64 tedad_morajeat = 0;   // distinct visit dates
    QString sh_kargozini = "0";
    Money bedhi;                 // payable minus paid over the patient's visit lines
};

enum class DayView { Normal = 0, Waiting = 1, Cancelled = 2 };
enum class Figures { Light, Full };

// A doctor's slots of one date in the view, ordered by time. nullopt (the list stays as it
// was) when the doctor code is not above 0 or the date has 9 characters or fewer.
std::optional<std::vector<BookRow>> doctorDayList(Database& db, const AppState& state, qint64 code_pezeshk,
                                                  const QString& tarikh, DayView view, Figures figures);

// The treatment plan's list: this doctor's free slots after the working date, and every
// slot of the patient (any doctor, any date), by date and time with a patient's row before
// a free one at the same time.
std::vector<BookRow> treatmentPlanList(Database& db, const AppState& state, qint64 code_pezeshk,
                                       qint64 code_bimar);

// The rows of a statement's filter: "v." names the slot table.
std::vector<BookRow> readBookRows(Database& db, const AppState& state, const Conditions& where, Figures figures,
                                  const QString& orderBy);

// The grid's value of one column of a row, by the column's name (flags as bool, money as
// Money's text): the grid, the in-memory sort and the prints read rows the same way.
QVariant bookValue(const BookRow& row, const QString& column);
// Sorts in memory by a column, stable; ties keep list order.
void sortBookRows(std::vector<BookRow>& rows, const QString& column, bool descending);

// A mark of the doctor's day that changes whenever one of its slots is added, removed or
// written: the book compares it to see that another workstation changed the day it shows.
QString dayStamp(Database& db, qint64 code_pezeshk, const QString& tarikh);

// Counters of a doctor's day: patients booked (every row with a patient: waiting bookings
// and cancelled copies too), visited (done) and remaining.
struct DayCounters {
    int total = 0;
    int visited = 0;
    int remaining = 0;
};
DayCounters Show_Tedad_Nafarat(Database& db, const QString& tarikh, qint64 code_pezeshk);

// Doctors offered in the book.
struct BookDoctor {
    qint64 code_pezeshk = 0;
    QString name_pezeshk;
};
// Opening list: doctors with a row number, active ones only when onlyActive.
std::vector<BookDoctor> bookDoctors(Database& db, bool onlyActive);
// The name search box: active doctors with a row number whose name contains the text
// (Persian letter forms folded); a blank text gives the active doctors in the book's order.
std::vector<BookDoctor> searchBookDoctors(Database& db, const QString& nameText);

// The calendar beside the book: every date in order with its weekday code and holiday mark.
struct BookDay {
    QString tarikh;
    int code_week = 0;
    bool tatil = false;
};
std::vector<BookDay> bookCalendar(Database& db);

namespace booktexts {
QString noDoctor();        // ".  حداقل یک پزشک فعال داری شماره ردیف در قسمت تنظیمات ایجاد شود       خطا  "
QString caption(int rows); // " وقت دهي تعداد  ركورد : " + rows
}  // namespace booktexts

}  // namespace clinic::appointments
