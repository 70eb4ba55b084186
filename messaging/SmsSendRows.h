#pragma once
// The writes of one send on a queue row. A row is claimed in a statement of its own,
// committed before the provider is called, and its outcome written afterwards, so
// however workstations race or a program dies in between, no row is handed over twice:
//   send_state  NULL      queued (or handed back: the provider was not reached)
//               unknown   claimed, no answer: the provider may have sent it; never resent
//               sent      accepted (SendAnswer > 0)
//               refused   answered 0 or below; tried again while attempts remain
//               failed    refused MaxAttempts times; not tried again
#include "messaging/SmsProvider.h"
#include <QString>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::messaging::sms {

inline const QString StateUnknown = QStringLiteral("unknown");
inline const QString StateSent = QStringLiteral("sent");
inline const QString StateRefused = QStringLiteral("refused");
inline const QString StateFailed = QStringLiteral("failed");

// True when this workstation now holds the row (nobody had claimed it, it is unsent and
// has attempts left). Must run outside a transaction: the claim has to be committed.
bool claimRow(Database& db, const AppState& state, qint64 id);
// Writes the outcome of a claimed row with the time and the sending user.
void recordResult(Database& db, const AppState& state, qint64 id, const SendResult& result);
// Only the time and the user of a row that is not handed to any provider.
void stampRow(Database& db, const AppState& state, qint64 id);

}  // namespace clinic::messaging::sms
