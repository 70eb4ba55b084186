#pragma once
// Starting a new line, opening a line for editing and deleting one, under the user's rights,
// with the audit row of the change.
#include "reception/admission/DeskContext.h"
#include "reception/visit/VisitLine.h"
#include <QStringList>

namespace clinic::reception::admission {

// The values the desk remembers between lines (the doctor and assistant used last).
struct DeskDefaults {
    qint64 codePezeshkJari = 0;
    qint64 codeDastyarJari = 0;
};

// Add_Morajeh step 4: a new line for the patient with the desk's defaults. Empty refusal
// text: go on; otherwise the right is missing (" عدم مجوز اضافه پذیرش  ").
QString canInsert(const DeskContext& ctx);
visit::VisitLine newLine(DeskContext& ctx, qint64 codeBimar, const DeskDefaults& defaults);

// Edit_Morajeh: the refusal in the rights' order, or empty.
QString canEdit(const DeskContext& ctx, const visit::VisitLine& line);
// After the Yes: stamps the editor on the line. Nothing is written until the save.
void beginEdit(DeskContext& ctx, visit::VisitLine& line);
// The audit row of an edit, from the line's values before it; the save writes it in its
// transaction, right after the line.
void auditEdit(DeskContext& ctx, const visit::VisitLine& before);

// Del_Morajeh: the refusal in the rights' order, or empty (asked before the question).
QString canDelete(const DeskContext& ctx, const visit::VisitLine& line);
struct DeleteOutcome {
    bool deleted = false;
    QStringList notices;   // deposits / cheques of the line removed
};
// After the Yes: the audit row, the line's deposits and cheques, the line itself, the
// payment line that keeps what it took, and the patient's balance copy, in one transaction. A line changed since it was read throws
// StaleRowError; nothing is deleted then.
// The audit text ends with the date and time of the delete; the delete of the marked lines
// names the date alone.
enum class AuditStamp { DateAndTime, DateOnly };
DeleteOutcome deleteLine(DeskContext& ctx, const visit::VisitLine& line, AuditStamp stamp = AuditStamp::DateAndTime);

// The credit a change leaves the patient with: his balance (what his lines ask less what
// he paid) after the line goes, or after it becomes `after`, when that is below zero and
// below the balance now; zero otherwise. A deleted service line's payment stays his (the
// delete keeps it as a payment line), so a line paid on itself leaves its paid amount.
Money creditLeftByDelete(DeskContext& ctx, const visit::VisitLine& line);
Money creditLeftByEdit(DeskContext& ctx, const visit::VisitLine& before, const visit::VisitLine& after);
// The delete and save questions, naming that credit when there is one.
QString deleteQuestion(DeskContext& ctx, const visit::VisitLine& line);
QString saveQuestion(DeskContext& ctx, const visit::VisitLine& line, bool editing);

// The audit texts of an edit (marker "][Edit]") or a delete ("][Del]"), from the line's
// values before the change.
QString auditHead(const DeskContext& ctx, const visit::VisitLine& line, bool edit,
                  AuditStamp stamp = AuditStamp::DateAndTime);
QString auditValues(const visit::VisitLine& line, bool edit);

}  // namespace clinic::reception::admission
