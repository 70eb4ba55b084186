#pragma once
// The search of the appointment book's bottom panel: slots over doctors and dates by
// department, doctor, unit, patient, dates, times, note and state. Dates and times are
// compared as text, so "yyyy/mm/dd" and "HH:MM" with their leading zeros.
#include "appointments/book/BookList.h"

namespace clinic::appointments {

struct SearchFilter {
    // Department, doctor and unit start as the settings row's codes; 0 = any.
    qint64 code_bakhsh = 0, code_pezeshk = 0, code_unit = 0;
    QString code_bimar;                 // E_Code_Bimar
    QString tarikhFrom, tarikhTo;       // a single bound filters on that one date
    QString timeFrom, timeTo;           // used only when both are given
    QString sharh;                      // part of the note
    bool empty = false;                 // ChB_Vaght_Empty
    bool reserved = false;              // ChB_Vaght_Not_Empty: booked, not waiting, not a copy
    bool done = false, canceli = false, entezar = false;
};

// The filter as a where-clause with bound values; text fields trimmed. A patient code that
// is not a number throws InputError.
Conditions Sql_Where_Vaght_Dehi(const SearchFilter& f);

// The search with the full figures, ordered by doctor first when asked. nullopt with an
// empty filter (the list stays; the caller shows searchtexts::emptyFilter()).
std::optional<std::vector<BookRow>> Search_Vaght_Dehi(Database& db, const AppState& state, const SearchFilter& f,
                                                      bool orderByDoctor);

// The filter's starting codes from the settings row (never written back).
SearchFilter searchDefaults(Database& db);

namespace searchtexts {
QString emptyFilter();   // " براي جستجو و گزارش آيتمهاي جستجو را وارد نمائيد  "
}

}  // namespace clinic::appointments
