#pragma once
// Emptying whole tables of transactions, master data, settings and logs, for an
// administrator starting over. A wipe whose guard finds rows in the tables that still refer
// to what it would delete is refused, which orders the wipes from the transactions down to
// the master data. The guard and the deletions run in one transaction that holds the tables
// against other workstations, and leave one audit row; a table not yet created counts as
// empty and is skipped.
#include <QString>
#include <QStringList>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::wipes {

enum class Kind {
    Tables,           // deletes the rows of its tables
    Users,            // ... and then creates administrator "1", who sets a password at first login
    SettingsAndLogs,  // clears the centre's names and accounts, empties the logs, shrinks the database
};

// Rows of a table that stop a wipe; `where` narrows the rows counted (may be empty).
struct GuardCount {
    QString table;
    QString where;
};

// A table emptied by a wipe, and the message shown after it (empty: none).
struct Step {
    QString table;
    QString messageAfter;
};

struct Wipe {
    QString name;        // the button's object name
    QString caption;
    QString firstQuestion, secondQuestion;
    std::vector<GuardCount> guard;
    QString guardMessage;
    std::vector<Step> steps;
    QString completion;
    int codeSystem = 0;  // whose data, for the audit row (0: the program's own)
    Kind kind = Kind::Tables;
};

// The wipes in the order of the tab's buttons.
const std::vector<Wipe>& catalogue();
const Wipe* find(const QString& name);

struct Outcome {
    bool refused = false;
    // Refused: the guard's message. Done: the messages to show, in order.
    QStringList messages;
    bool newAdministrator = false;   // the users window should open for the new user's rights
};

// Runs one wipe (its questions were answered by the caller).
Outcome run(Database& db, const AppState& state, const Wipe& wipe);

// The name and the message of the user the users wipe creates.
inline const QString kNewAdministratorName = QStringLiteral("1");
QString newAdministratorText();

// Gives the space of deleted rows back to the system: VACUUM of the connected database,
// outside any transaction.
void shrinkDatabase(Database& db);

}  // namespace clinic::wipes
