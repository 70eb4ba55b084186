#pragma once
// The thanks for a call (heading 25): once per caller and working date. A known patient is
// thanked at his mobile; an unknown caller only when his number ends in ten digits that
// begin with 9 (a mobile), at that number with a leading 0.
#include <QString>

namespace clinic {
class Database;
struct AppState;

inline constexpr int Heading_CallerThanks = 25;

// Returns true when a row was queued. The guard and the append run in one transaction
// under the queue's lock.
bool Add_List_Auto_SMS_CallerID(Database& db, const AppState& state, qint64 code_bimar, const QString& text,
                                const QString& number);

}  // namespace clinic
