#pragma once
// The save of a visit line: the checks a person's save runs (insurer rules and ceilings,
// the database's before-save rule, teeth, unfinished treatments), then the write itself
// with the checks and numbers that precede it (turn, running number, visit code, doctor's
// percentage) and the bookkeeping that follows it (prescription sheet, balance copies,
// payment message), all in one transaction: the line is written whole with its numbers and
// copies, or nothing is.
#include "reception/admission/DeskContext.h"
#include "reception/visit/VisitLine.h"
#include <QStringList>
#include <functional>

namespace clinic::reception::admission {

enum class SaveStatus {
    Saved,
    Refused,       // the line stays as typed (and possibly adjusted) for the receptionist
    Cancelled,     // the line is abandoned
    NotPermitted,  // no insert/edit right: every check passed, nothing written, line stays
};

// What the window does after a line was written by a person (Tag 0).
struct AfterSave {
    bool openCheque = false;         // code_pay 2 under vorod_check_paziresh
    bool openDeposit = false;        // code_pay 3 under vorod_check_paziresh and the setting
    QString registerRefusal;         // the right to the register is missing
    bool offerReceipt = false;       // ask " آيا قبض چاپ شود ؟  "
    bool offerSheet = false;         // open the prescription-sheet choice
};

struct SaveOutcome {
    SaveStatus status = SaveStatus::Refused;
    QString message;        // the refusal (or the two ceiling messages joined by a line break)
    QString focus;          // the control that takes the focus after a refusal
    QStringList notices;    // information shown on the way (the insurer rules passed)
    qint64 code = 0;        // code_morajeh of the written line
    AfterSave after;
    bool saved() const { return status == SaveStatus::Saved; }
};

// Steps of the person's save after the confirmation. The line may be adjusted (insurer
// ceiling) and is then left unsaved for review.
SaveOutcome checkBeforeSave(DeskContext& ctx, visit::VisitLine& line, bool inserting);

// The before-post checks, the numbers, the write and the bookkeeping, in one transaction
// (retried when another workstation took the same number at the same moment). On success
// the line holds its stored values (code, turn, running number, row version). A line is
// refused for a patient code with no patient row; the patient row stays locked until the
// line is written. An edit writes only the changed columns, with its audit row, and
// throws StaleRowError over a line changed elsewhere since it was read. `alongside`, when
// given, runs inside the same transaction after the line is written (a caller's own mark that
// must stand or fall with the line); whatever it throws undoes the line and reaches the caller.
using AlongsideWrite = std::function<void(Database& db, const visit::VisitLine& written)>;
SaveOutcome writeLine(DeskContext& ctx, visit::VisitLine& line, bool inserting, const AlongsideWrite& alongside = {});

// The before-post refusal of a line: no patient, else no doctor, and an inactive patient while
// the desk checks it (told after either), one per line; empty when the line may be written.
QString beforePostRefusal(DeskContext& ctx, const visit::VisitLine& line);

// The refusal of a line whose patient code names no patient (or one deleted meanwhile).
QString missingPatientMessage(qint64 codeBimar);

// Save_Morajeh after the user said Yes: checkBeforeSave, the right, writeLine.
SaveOutcome saveLine(DeskContext& ctx, visit::VisitLine& line, bool inserting);

// The day's turn for a line whose turn is not set yet (inside the saving transaction).
qint64 turnForLine(DeskContext& ctx, const visit::VisitLine& line, bool* noSlots = nullptr);

// A line of service kind 21 whose doctor has no slot that day: the window offers to
// create the slots before saving.
bool needsSlotsFirst(DeskContext& ctx, const visit::VisitLine& line);

}  // namespace clinic::reception::admission
