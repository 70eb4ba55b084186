#pragma once
// The registry's search as a plain function of its boxes: one condition serves the sheet
// list, the per-doctor totals and the totals above the grids, so the three always agree.
// Every typed value is bound; multi-selections and a user's department restrictions are code
// lists, never SQL text.
#include "insurance/claims/ClaimSheets.h"
#include "core/db/CodeNames.h"

#include <QList>
#include <QString>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::insurance {

namespace registry {

// The filter boxes as the window holds them (texts untrimmed, as typed).
struct RegistryBoxes {
    QString sheetFrom, sheetTo;          // sheet dates
    QString admittedFrom, admittedTo;    // admission dates
    QString doctor;                      // doctor code box
    QList<qint64> doctors;               // doctors ticked in the doctor list (two or more)
    qint64 insurer = 0;                  // insurer box, 0: any
    QList<qint64> insurers;              // insurers multi-selected
    qint64 department = 0;               // department box, 0: any
    QList<qint64> departments;           // departments multi-selected
    qint64 speciality = 0;
    qint64 user = 0;                     // the user who entered the sheet
    QList<qint64> shifts;                // shifts of entry; empty: any
    QString serviceKind;                 // code_noa_khadamat, a whole number
    QString codeFrom, codeTo;            // sheet code or range
    int order = -1;                      // index of the order box, -1: no choice
};

// The shifts the shift box starts with (afternoon and night).
QList<qint64> defaultShifts();

// A restricted user's departments: one department, or a list; both empty for everyone else.
struct DepartmentLimit {
    qint64 department = 0;
    QList<qint64> departments;
    bool any() const { return department > 0 || !departments.isEmpty(); }
};
DepartmentLimit departmentLimit(const AppState& state);

// The specialities the doctors hold (code above 0), one name each, by code: the registry's
// speciality box.
CodeNames specialities(Database& db);

// The centre's code and name as the settings row holds them, and their one writer.
struct Centre {
    QString code, name;
};
Centre centre(Database& db);
void storeCentre(Database& db, const Centre& c);

// The list's condition on alias n with its order. Throws InputError naming the box when a
// code box holds something other than a whole number.
insurance::claims::SheetFilter sheetFilter(const RegistryBoxes& boxes, const DepartmentLimit& limit);
// The summaries' condition: the same without the shift condition.
insurance::claims::SheetFilter summaryFilter(const RegistryBoxes& boxes, const DepartmentLimit& limit);
// What a user restricted to departments sees when the window opens: the newest sheets of
// his departments.
insurance::claims::SheetFilter openingFilter(const DepartmentLimit& limit);

// The order box's five orders, in its order.
QStringList orderCaptions();

}  // namespace registry

}  // namespace clinic::insurance
