#pragma once
// Adding a sheet from the registry's entry tab: one sheet and one line for the picked
// service, written in one transaction with the patient's booklet validity date. The tab's
// boxes are checked first; a refusal names what is missing and writes nothing.
#include "insurance/registry_entry/EntryLookup.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::insurance {

namespace entry {

// The tab's boxes as they stand when the clerk presses Enter in the validity date.
struct EntryInput {
    QString sheetDate;         // tarikh_noskheh, also the line's date and the first and last session
    QString validityDate;      // the booklet's validity (tarikh_etebar_daftar)
    QString page;              // shomare_safeh_noskheh
    QString insuranceNumber;   // E_Selected_Sh_Bimeh as typed
    qint64 code_bimar = 0;
    qint64 code_pezeshk = 0;
    qint64 code_takhasos = 0;
    qint64 code_darman = 0;    // the picked service
    bool noRepeat = true;      // refuse a second sheet for one insurance number, doctor and date
};

enum class Refusal { None, NoRight, Incomplete, ValidityBeforeSheet, Repeated };

struct EntryCheck {
    Refusal refusal = Refusal::None;
    QStringList messages;   // shown one after the other
    bool ok() const { return refusal == Refusal::None; }
};

// The checks in the order the clerk meets them: right, completeness, dates, repetition.
// A service or patient code that names no row counts as not picked.
EntryCheck checkEntry(Database& db, const AppState& state, const EntryInput& in);

// True when a sheet of that date, insurance number and doctor is recorded already
// (Check_noskheh_is_in_Table).
bool sheetIsRecorded(Database& db, const AppState& state, const QString& sheetDate, const QString& insuranceNumber,
                     qint64 codePezeshk);

struct EntryAdded {
    qint64 code_noskheh = 0;
    qint64 code_morajeh = 0;
};

// Checks again inside the transaction (another workstation may have added the same sheet
// since the tab checked) and writes the sheet, its line and the patient's validity date, or
// nothing. Throws EntryRefused for a refusal.
struct EntryRefused : std::runtime_error {
    explicit EntryRefused(EntryCheck c) : std::runtime_error("entry refused"), check(std::move(c)) {}
    EntryCheck check;
};
EntryAdded addEntry(Database& db, const AppState& state, const EntryInput& in);

// Whether the text is a whole "yyyy/mm/dd" date (only such a date reaches the patient).
bool isCompleteDate(const QString& text);

namespace text {
QString noRight();
QString incomplete();
QString validityBeforeSheet();
QString repeated();
QString untickToRepeat();
QString confirmAdd();
}  // namespace text

}  // namespace entry

}  // namespace clinic::insurance
