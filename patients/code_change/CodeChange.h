#pragma once
// Turning a temporary patient code into a permanent one and back: the new code is
// proposed from the series, checked, and the patient is renamed in every table in one
// transaction under the code allocator's lock, so a workstation saving a new patient or
// changing another code at the same moment cannot take the same code in between.
#include <QString>
#include <functional>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace codechange {

// The users column that guards the direction, and the refusal shown without it.
QString rightColumn(bool toPermanent);
QString refusal(bool toPermanent);
// Read from the users table at the moment of the command, not from the login's copy.
bool permitted(Database& db, const AppState& state, bool toPermanent);

// The window's caption for a patient.
QString windowCaption(qint64 code, const QString& name);
// The code offered for the change: largest code + 1 towards permanent, smallest - 1
// towards temporary (never 0).
qint64 proposal(Database& db, bool toPermanent);

QString takenMessage();
QString askText();
QString doneMessage();
QString notNumberMessage();
QString goneMessage(qint64 code);

enum class Outcome { Changed, Taken, Declined, Gone };
struct Result {
    Outcome outcome = Outcome::Declined;
    QString message;          // what to show (empty when declined)
    qint64 newCode = 0;
    int greetingsQueued = 0;
};

// Changes code `from` into the number typed in `toText` (trimmed; Persian digits accepted).
// A taken target is refused before the question and again under the lock after it; ask
// answers the question (false: nothing changes). After the change the new-file greeting is
// queued when either greeting switch is on, and sent at once under automatic sending.
// Throws InputError when toText is no whole number other than 0, DbError when the change
// itself fails (nothing is changed then).
Result change(Database& db, AppState& state, qint64 from, const QString& toText,
              const std::function<bool(const QString&)>& ask);

}  // namespace codechange

}  // namespace clinic::patients
