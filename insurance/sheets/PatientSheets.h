#pragma once
// The per-patient sheet window's commands on admission's current visit line: create a sheet
// from the entry strip, link the line to a sheet, delete a sheet. Admission's line is written
// only through its session; a refusal there raises AdmissionRefused and the command stops.
#include "insurance/sheets/Sheets.h"
#include "reception/visit/VisitLine.h"

#include <QString>
#include <functional>

namespace clinic::insurance::sheets {

// The entry strip as typed.
struct SheetEntry {
    QString page, sheetDate, validity, firstService, lastService, diagnosis, serial;
};

using Ask = std::function<bool(const QString&)>;

// The sheets of the patient in the window's order (sheet date, page).
Rows patientSheets(Database& db, qint64 codeBimar);
// The validity date of the patient's insurance booklet as stored, trimmed (empty: none).
QString bookletValidity(Database& db, qint64 codeBimar);

// The entry's refusal (incomplete entry, no right, validity before the sheet date), or empty.
QString checkEntry(const AppState& state, const SheetEntry& e);

struct Created {
    qint64 code = 0;       // 0: nothing added
    QString refusal;       // shown when not empty
    QStringList notices;   // shown after the sheet was added (a missing birth date)
};
// Creates a sheet for the line from the entry: the checks, the duplicate question, the values
// of the line, the patient and the entry. The sheet is not linked to the line.
Created createForLine(Database& db, const AppState& state, const reception::visit::VisitLine& line, const SheetEntry& e,
                      const Ask& ask, const AskInsuranceNumber& askNumber);

// Links admission's current line to the sheet (after the question; false on No) and stores a
// complete validity date on the line's patient.
bool linkCurrentLine(Database& db, const Row& sheet, const QString& validity, const Ask& ask);

// Deletes the sheet after the right and the question. Admission's current line, when it
// points to the sheet, is released first (its insurer share and count to 0, its free price
// to its patient share, a note in its description). Refused while other lines point to the
// sheet. Returns the refusal shown, empty when deleted or answered No (deleted tells which).
QString deleteForCurrentLine(Database& db, const AppState& state, const Row& sheet, const Ask& ask,
                             bool* deleted = nullptr);

}  // namespace clinic::insurance::sheets
