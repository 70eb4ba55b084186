/*
 * Keeps the messages between users as rows of one table, with the seen and del flags on the row
 * itself, so both users share them. send writes a row with both flags at 0, unseen counts those
 * waiting for a user, and conversation marks the other user's lines as seen while reading the
 * pair. Hiding sets del and keeps the row.
 */
#include "messaging/user_messages/UserMessages.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic::messaging::usermessages {

void createTable(Database& db) {
    schema::ensureTable(db, "message", {
        "id {ID}",
        "code_user_sender INTEGER",
        "code_user_reciver INTEGER",
        "tarikh VARCHAR(10)",
        "datetime {STAMP}",
        "message TEXT",
        "del {FLAG} DEFAULT 0 NOT NULL",
        "seen {FLAG} DEFAULT 0 NOT NULL",
    });
    // Asked every second on every workstation: only the receiver's unseen rows are read.
    schema::ensureIndex(db, "ix_message_unseen", "message", "code_user_reciver, seen, id");
    schema::ensureIndex(db, "ix_message_pair", "message", "code_user_sender, code_user_reciver, datetime");
}

Rows recipients(Database& db, const AppState& state) {
    return db.rows("SELECT code_user, name_user FROM users WHERE ab_message = 1 AND code_user <> ? ORDER BY code_user",
                   {state.Program_Code_User});
}

// The first sender is the one with the lowest id among the counted rows. Both queries share the
// same FROM and WHERE text, so the sender always meets the conditions of the count.
Unseen unseen(Database& db, qint64 me) {
    Unseen u;
    // Only lines of senders the list shows: a line from a user who lost the right could
    // never be read, and would raise the window every second for ever.
    const QString from = "FROM message m JOIN users u ON u.code_user = m.code_user_sender AND u.ab_message = 1 "
                         "WHERE m.code_user_reciver = ? AND m.seen = 0";
    u.count = db.scalar("SELECT count(*) " + from, {me}, 0).toInt();
    if (u.count > 0) u.firstSender = db.scalar("SELECT m.code_user_sender " + from + " ORDER BY m.id LIMIT 1", {me}, 0).toLongLong();
    return u;
}

Rows conversation(Database& db, qint64 me, qint64 other) {
    // Runs before the read, so the returned rows already carry the new flag. Only lines from other
    // to me change; seen on my own lines belongs to the other user's reading.
    db.exec("UPDATE message SET seen = 1 WHERE code_user_reciver = ? AND seen = 0 AND code_user_sender = ?", {me, other});
    return db.rows("SELECT * FROM message WHERE ((code_user_sender = ? AND code_user_reciver = ?) "
                   "OR (code_user_sender = ? AND code_user_reciver = ?)) AND del = 0 ORDER BY datetime, id",
                   {me, other, other, me});
}

bool send(Database& db, const AppState& state, qint64 to, const QString& text) {
    const QString t = text.trimmed();
    // A receiver of 0 is refused as well as a text of spaces only.
    if (t.isEmpty() || to == 0) return false;
    db.exec("INSERT INTO message (code_user_sender, code_user_reciver, tarikh, datetime, message, del, seen) "
            "VALUES (?,?,?,?,?,0,0)",
            {state.Program_Code_User, to, state.Program_Tarikh, Clock::now(), t});
    return true;
}

void hideLine(Database& db, qint64 id) { db.exec("UPDATE message SET del = 1 WHERE id = ?", {id}); }

// The parameters me, other, other, me cover both directions of the pair, as in conversation. Lines
// already hidden are left out by del = 0.
int hideConversation(Database& db, qint64 me, qint64 other) {
    return db.execute("UPDATE message SET del = 1 WHERE ((code_user_sender = ? AND code_user_reciver = ?) "
                      "OR (code_user_sender = ? AND code_user_reciver = ?)) AND del = 0",
                      {me, other, other, me});
}

}  // namespace clinic::messaging::usermessages
