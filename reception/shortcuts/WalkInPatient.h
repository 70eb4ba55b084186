#pragma once
// Walk-in patients: a name typed at the desk, no file. With the setting that gives them a
// patient row, the row (name "-", surname the typed name, a negative code) is written in
// the transaction of its visit line, so a line that is cancelled or refused leaves none.
#include "reception/admission/DeskContext.h"
#include "reception/admission/VisitSave.h"
#include "reception/visit/VisitLine.h"
#include <optional>

namespace clinic::reception::shortcuts {

// settinga.bimar_sarpaei_with_code_bimar
bool walkInsGetPatientRows(const admission::DeskContext& ctx);

// Add_Bimar_SarPaei_Return_Code: the patient row of a walk-in, with the next negative code
// (-1 first, then one below the smallest). Must run inside the transaction of the line.
qint64 addWalkInPatient(Database& db, const QString& name);

// A walk-in's patient row was written: the trace and the main window's status line say the
// patient list was read again.
void walkInPatientWritten(admission::DeskContext& ctx);

// What Enter in the walk-in name box does to the line being typed or edited (the service
// choice opens after it in every case).
enum class WalkInEntry {
    Unchanged,        // 1 to 3 characters, or no line being typed
    LinePatient,      // empty box: the line keeps its patient, whose name becomes the walk-in name
    NoPatient,        // the line is a walk-in without a patient row (patient code 0)
    NewPatientOnSave, // the line is a walk-in whose patient row is written with it
};
WalkInEntry walkInEntry(const QString& typed, bool lineBeingTyped, bool withPatientRows, qint64 lineCodeBimar);
// Applies it to the line; returns the patient code the desk's boxes then show, or nothing
// to leave them. A new walk-in patient has no code before the save: the boxes show 0.
std::optional<qint64> applyWalkInEntry(admission::DeskContext& ctx, visit::VisitLine& line, const QString& typed, bool lineBeingTyped);

// The line waits for its walk-in patient row: the setting is on, the line has no patient and
// a walk-in name of 4 characters or more.
bool needsWalkInPatient(const admission::DeskContext& ctx, const visit::VisitLine& line);

// The desk's save of a typed line (admission::saveLine), writing the walk-in patient row
// first in the same transaction when the line waits for one. On any outcome but Saved
// nothing is written and the line keeps patient code 0.
admission::SaveOutcome saveTypedLine(admission::DeskContext& ctx, visit::VisitLine& line, bool inserting);

// A new line built by a routine (Tag 33): the walk-in patient row when `walkInName` is given,
// the line and the patient's balance copy, in one transaction.
admission::SaveOutcome writeRoutineLine(admission::DeskContext& ctx, visit::VisitLine& line,
                                        const QString& walkInName = {});

}  // namespace clinic::reception::shortcuts
