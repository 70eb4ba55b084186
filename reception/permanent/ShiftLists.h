#pragma once
// The six shift lists of the admission window's "لیست QR": the listed visit lines on A4 with
// the search's filter labels and the totals of each layout. A user with the automatic
// marking right (ab_sabt_daem_darman_after_print) gets the listed lines marked permanent
// once a list has actually been printed or kept as a PDF.
#include "reception/admission/DeskMenu.h"
#include "reception/search/ReportFilter.h"
#include "core/report/FixedLayout.h"

namespace clinic::reception::permanent {

enum class ShiftList {
    ShiftKari = 1,     // "ليست شيفت كاري"
    ListKoli0,         // "ليست كلي 0"
    WithMandeh,        // "ليست شيفت كاري با ماند"
    Sadeh,             // "ليست شيفت كاري ساده"
    Sadeh1,            // "لیست شیفت کاری ساده ۱"
    PazireshSadeh_1,   // "ليست شيفت كاري -1"
};

// What a shift list prints besides its lines.
struct ShiftListHeading {
    QString centre;           // setting.onvan
    QString user, shift;      // the desk's user and shift
    QString date;             // the date of the list's current line
    search::ReportParams params;   // the last search's report parameters
};

// The declared layout over these rows (its summary lines are their exact totals).
report::FixedLayout shiftListLayout(ShiftList kind, const ShiftListHeading& h, const DataTable& rows);
// The listed lines with every name a layout prints (and the patients' balance copies).
DataTable shiftListRows(Database& db, const Conditions& listed, const QString& order);
// The whole page, as the preview gets it.
report::Rendered renderShiftList(Database& db, const AppState& state, ShiftList kind, const admission::DeskView& v);

// The menu item: the right, the preview, then the marking of a printed list.
void Print_Shift_List(admission::DeskView& v, ShiftList kind);

}  // namespace clinic::reception::permanent
