#pragma once
// What the received-message list does with a row: the forwarding approval and the sender.
#include <QString>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

namespace queuelist {

enum class Approval { Changed, NoRight, Forwarded, Gone };
// Inverts taeid_ersal_be_web of a received row for an administrator; a row already
// forwarded (ersal_be_web) keeps it. `shown` is the value the list showed: a row another
// workstation changed meanwhile is left alone (Gone), so a double-click never undoes
// someone else's click.
Approval toggleApproval(Database& db, const AppState& state, qint64 id, bool shown);

// The patient whose mobile holds the number (trimmed): an exact match first, else the
// first patient whose mobile contains it; 0 when none (or the patients table is absent).
qint64 patientWithMobile(Database& db, const QString& mobile);

}  // namespace queuelist

}  // namespace clinic::messaging
