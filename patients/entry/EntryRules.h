#pragma once
// The rules behind fast keyboard entry on the registry's record page: where Enter goes
// from each box, the date boxes' slashes, and the checks and offers that run when the
// receptionist enters or leaves a box. Plain functions over texts and the database, so the
// window only wires them to its boxes. Boxes are named by the column they edit
// (lower case); "code_bimeh_b" is the insurer's code box beside the insurer list.
#include "patients/SaveRules.h"
#include <QString>
#include <optional>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace entry {

// The code box beside the insurer list: it edits the same column as the list.
inline constexpr const char* InsurerCodeBox = "code_bimeh_b";

// What Enter does in a box of the record page. Enter is always consumed.
struct EnterStep {
    QString next;       // box that takes the focus; empty: the focus stays
    bool save = false;  // run the save command instead
    QString message;    // shown first (the focus then stays)
};
// nullopt: the box takes no part in the Enter order (Enter keeps its own meaning there).
std::optional<EnterStep> enterStep(const QString& box, const QString& text, RowState state);

// The birth date's length check of Enter: 0, 2, 4, 8 or 10 characters pass.
bool birthDateLengthOk(const QString& tavalod);
QString birthDateLengthMessage();

// The date boxes put in their slashes while a date is typed: when the text grew to 4 or 7
// characters (trimmed) a "/" follows. Returns the new text, or nullopt to leave it as is.
// Only growth adds a slash, so that a slash can still be rubbed out.
std::optional<QString> withDateSlash(const QString& before, const QString& now);

// The file date on leaving its box: empty when it is fine, otherwise the message.
QString fileDateRefusal(const QString& tarikh, const QString& Program_Tarikh);

// Birth year of an age on the working date: its year minus the age, as text.
QString Sal_Tavalod_Az_Sen(int sen, const QString& Program_Tarikh_Shift);

// The referring patient: ok when exactly one patient has the code and a name or surname;
// message then names the patient ("  .معرف میباشد "). A code that is no number is no patient.
struct ReferrerCheck {
    bool ok = false;
    QString message;
};
ReferrerCheck Check_Code_Bimar_Moaref(Database& db, const QString& code);
// Leaving the referring-patient box of a row under add or edit: the messages in order,
// the last one (if any) being the refusal that keeps the focus. ownCode is the row's code
// box as typed.
struct ReferrerOutcome {
    QStringList messages;
    bool refused = false;
};
ReferrerOutcome checkReferrer(Database& db, const QString& text, const QString& ownCode);

// The personnel number a new row takes from its code when it is left empty: the code when
// it is a permanent one; empty for a temporary (negative) code or anything else, which
// would otherwise be written on the patient as his number.
QString personnelFromCode(const QString& codeText);

// The age of a birth date as it is being typed: the years when the text is a whole date
// ("1370/01/05") or a four-digit year, nullopt while it is not one yet.
std::optional<int> ageWhileTyping(const QString& tavalod, const QString& Program_Tarikh_Shift);

// A national code of ten digits whose last digit is the check digit of the other nine
// (weights 10..2, remainder r of 11: the check is r below 2, else 11 - r). Codes of other
// lengths are not judged here (the setting that demands ten digits does that).
bool nationalCodeCheckOk(const QString& code_meli);
// The question at saving a code whose check digit is wrong.
QString nationalCodeCheckQuestion();

// A new patient's national code already on file (more than 9 characters, trimmed).
bool nationalCodeTaken(Database& db, const QString& code_meli);
QString nationalCodeTakenMessage();

// The number waiting from the caller-identification list, offered to a telephone box.
// Empty when nothing is offered (no number waiting, or not a telephone box).
QString callerQuestion(const QString& box, const QString& Tel_CallerID);
QString withCallerNumber(const QString& text, const QString& Tel_CallerID);

// The last confirmed insurer is offered to a row under add or edit only while its insurer
// box is empty. Returns the code to put in, or 0 to leave the box.
qint64 lastInsurerOffer(RowState state, qint64 boxCode, qint64 Code_Bimeh_Akhar);

}  // namespace entry

}  // namespace clinic::patients
