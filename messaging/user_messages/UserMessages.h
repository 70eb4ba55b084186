#pragma once
// Short messages between the users of the program, in table message. A conversation is
// every line between two users that nobody deleted; a deleted line disappears for both.
// The receiver's window marks what it shows as seen.
#include "core/db/Row.h"
#include <QString>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

namespace usermessages {

// Migration: message with its key and the index of the unseen check.
void createTable(Database& db);

// The other users with the messaging right (code_user, name_user).
Rows recipients(Database& db, const AppState& state);

struct Unseen {
    int count = 0;
    qint64 firstSender = 0;   // 0 when there is none
};
// Tedad_Message_Jadid: the unseen messages to this user from users with the messaging
// right, and the sender of the first.
Unseen unseen(Database& db, qint64 me);

// The conversation with `other`, oldest first; marks what `other` sent me as seen.
Rows conversation(Database& db, qint64 me, qint64 other);

// Sends the trimmed text; false (nothing written) when it is empty.
bool send(Database& db, const AppState& state, qint64 to, const QString& text);

// Hides one line (by id) or the whole conversation, for both users.
void hideLine(Database& db, qint64 id);
int hideConversation(Database& db, qint64 me, qint64 other);

}  // namespace usermessages

}  // namespace clinic::messaging
