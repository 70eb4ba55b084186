/*
 * Reads a patient's prescription sheets, checks a typed entry, creates a sheet from a visit line,
 * and links a sheet to admission's current line or deletes it. Typed text is folded to Latin
 * digits before it is checked or stored, and creation runs the same check as checkEntry before it
 * touches the database. Refusals come back as text and questions go through the caller's
 * callbacks, so an empty refusal can also mean that the user said no. Linking and deleting both
 * change the current line through the admission session, which they share with the admission
 * window.
 */
#include "insurance/sheets/PatientSheets.h"
#include "core/date/DateText.h"
#include "core/errors/InputError.h"
#include "core/text/Digits.h"
#include "core/text/NumberInput.h"
#include "core/state/AppState.h"
#include "insurance/deletes/SheetDeletes.h"
#include "reception/admission/AdmissionSession.h"

namespace clinic::insurance::sheets {

namespace {

// A page number of the booklet: a whole number from 1.
qint64 pageNumber(const QString& typed) {
    try {
        return clinic::text::readCode(typed, {}, 0, {});
    } catch (const InputError&) {
        // Unreadable text becomes 0, below the minimum of 1 that checkEntry asks for, so it counts
        // as an incomplete entry.
        return 0;
    }
}

// The entry as the columns keep it: days, codes and the serial number typed in Persian or Arabic-Indic digits
// are the same days and codes.
SheetEntry folded(const SheetEntry& e) {
    const auto digits = [](const QString& t) { return toLatinDigits(t).trimmed(); };
    // The values are matched to the fields of SheetEntry by position, so a change of field order
    // there must be repeated here. A null serial stays null instead of turning into empty text.
    return {digits(e.page),        digits(e.sheetDate),   digits(e.validity), digits(e.firstService),
            digits(e.lastService), digits(e.diagnosis),   e.serial.isNull() ? e.serial : digits(e.serial)};
}

// What the description of a line holds at most.
constexpr int kDescriptionWidth = 250;

}  // namespace

QString bookletValidity(Database& db, qint64 codeBimar) {
    return db.scalar("SELECT tarikh_etebar_daftar FROM bimaran WHERE code_bimar=?", {codeBimar}).toString().trimmed();
}

Rows patientSheets(Database& db, qint64 codeBimar) {
    return db.rows("SELECT * FROM noskhehha WHERE code_bimar=? ORDER BY tarikh_noskheh, shomare_safeh_noskheh",
                   {codeBimar});
}

QString checkEntry(const AppState& state, const SheetEntry& typed) {
    // Folding again is harmless for createForLine, which passes an entry already folded.
    const SheetEntry e = folded(typed);
    // The claim files refuse a sheet whose dates are not real days, so such an entry is
    // incomplete here already.
    const bool complete = pageNumber(e.page) >= 1 && date::isValid(e.sheetDate.trimmed()) &&
                          date::isValid(e.validity.trimmed()) && date::isValid(e.firstService.trimmed()) &&
                          date::isValid(e.lastService.trimmed());
    if (!complete) return msg::Incomplete;
    if (!state.right("ab_insert_noskheh")) return msg::NoRight;
    // The dates are compared as text, which follows the calendar only while they are written year
    // first with padded months and days: 1403/05/09 sorts before 1403/05/10. Equal days pass.
    if (e.validity.trimmed() < e.sheetDate.trimmed()) return msg::ValidityBeforeSheetDate;
    return {};
}

Created createForLine(Database& db, const AppState& state, const reception::visit::VisitLine& line, const SheetEntry& typed,
                      const Ask& ask, const AskInsuranceNumber& askNumber) {
    const SheetEntry e = folded(typed);
    Created out;
    out.refusal = checkEntry(state, e);
    if (!out.refusal.isEmpty()) return out;
    const qint64 patient = line.integer("code_bimar");
    const qint64 page = pageNumber(e.page);
    const bool duplicate = Tedad_Noskheh_Tekrari(db, patient, page, e.sheetDate.trimmed()) > 0;
    // A declined duplicate returns with an empty refusal and no code assigned, so the caller must
    // not read an empty refusal as success.
    if (duplicate && !ask(msg::AskDuplicate)) return out;
    // The line's values go in first because each insert below replaces what the line gave under
    // the same key.
    QVariantHash values = valuesFromLine(line.values(), duplicate);
    values.insert("shomare_safeh_noskheh", page);
    values.insert("tarikh_noskheh", e.sheetDate.trimmed());
    values.insert("tarikh_etebar_daftar", e.validity.trimmed());
    values.insert("rd_tarikh_aval", e.firstService.trimmed());
    values.insert("ld_tarikh_akhar", e.lastService.trimmed());
    // A blank diagnosis is stored as a null of text type, not as an empty string.
    values.insert("dd_code_tashkhis",
                  e.diagnosis.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(e.diagnosis.trimmed()));
    values.insert("serialn", e.serial.trimmed());
    out.code = createSheet(db, state, values, askNumber, &out.notices);
    return out;
}

bool linkCurrentLine(Database& db, const Row& sheet, const QString& validity, const Ask& ask) {
    if (!ask(msg::askLink(sheet.text("shomare_safeh_noskheh"), sheet.text("tarikh_noskheh"),
                          sheet.text("tarikh_etebar_daftar"))))
        return false;
    const qint64 code = sheet.integer("code_noskheh");
    // The edited line that comes back also names the patient whose booklet is updated below.
    const reception::visit::VisitLine stored =
        reception::admission::session::editCurrent([code](reception::visit::VisitLine& l) { l.set("code_noskheh", code); }, true);
    // Only a real day reaches the patient's booklet validity.
    const QString v = toLatinDigits(validity).trimmed();
    // An empty or unreal date leaves the booklet as it was, and the link still counts as made.
    if (date::isValid(v))
        db.execute("UPDATE bimaran SET tarikh_etebar_daftar=?, row_version=row_version+1 WHERE code_bimar=?",
                   {v, stored.integer("code_bimar")});
    return true;
}

QString deleteForCurrentLine(Database& db, const AppState& state, const Row& sheet, const Ask& ask, bool* deleted) {
    if (deleted) *deleted = false;
    if (!state.right("ab_del_noskheh")) return msg::NoRight;
    const qint64 code = sheet.integer("code_noskheh");
    const auto current = reception::admission::session::currentLine();
    const bool currentPoints = current && current->integer("code_noskheh") == code;
    const qint64 others =
        db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_noskheh=? AND code_morajeh<>?",
                  {code, currentPoints ? current->code() : qint64(0)})
            .toLongLong();
    // The window releases admission's line alone; a sheet other lines still claim on stays.
    if (others > 0) return insurance::sheetdeletes::sheetHasLinesText();
    if (!ask(msg::askDelete(sheet.text("shomare_safeh_noskheh"), sheet.text("tarikh_noskheh"),
                            sheet.text("tarikh_etebar_daftar"))))
        return {};
    // The line must let go of the sheet before the delete, which refuses a sheet that still has
    // lines.
    if (currentPoints) {
        reception::admission::session::editCurrent(
            [](reception::visit::VisitLine& l) {
                l.set("code_noskheh", 0);
                l.setMoney("r_bimeh", Money());
                l.setMoney("r_azad", Money::whole(l.money("r_bimar").toWhole()));
                l.set("tedad_darman", 0);
                // The cut comes after the note is added, so a description of 245 characters keeps
                // only the note's first 5.
                l.set("sharh_darman", (l.text("sharh_darman") + msg::DeletedSheetNote).left(kDescriptionWidth));
            },
            true);
    }
    try {
        // The sheet as listed: another workstation's change since refuses it (StaleRowError).
        insurance::sheetdeletes::deleteSheet(db, state, code, sheet.integer("row_version"));
    } catch (const insurance::sheetdeletes::SheetHasLines&) {
        return insurance::sheetdeletes::sheetHasLinesText();   // a line was linked at another desk meanwhile
    }
    // Set only once the delete has gone through, as the empty text returned is the same when the
    // user declines.
    if (deleted) *deleted = true;
    return {};
}

}  // namespace clinic::insurance::sheets
