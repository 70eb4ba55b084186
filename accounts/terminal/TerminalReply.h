#pragma once
// What a terminal program answers: text in the Windows Arabic code page (1256), lines
// ended by CR LF, numbered from 0. Line 2 is the card, line 3 the amount, line 5 the
// terminal's date; the other lines are not read.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <QByteArray>
#include <QString>

namespace clinic {
struct AppState;
}

namespace clinic::accounts::terminal {

QString decodeWindows1256(const QByteArray& bytes);
// The same by the program's own table, used when Qt has no converter for the code page.
QString decodeWindows1256ByTable(const QByteArray& bytes);

struct TerminalReply {
    bool paid = false;            // line 3 reads as an amount above 0
    QString card;                 // line 2 as received
    Money amount;
    QString date;                 // line 5 as received
};

// Pure: a missing card or date line leaves it empty; a missing, blank or unreadable amount
// line, or one not above 0, leaves `paid` false.
TerminalReply parseReply(const QByteArray& bytes);

// The message the cashier sees for a reply.
QString replyMessage(const TerminalReply& reply);

// Stores a paid reply in pos_tarakonesh for this workstation on its working date, whether
// or not a payment was started from here: money taken on a terminal is never dropped.
// Returns the new row's id.
qint64 storeReply(Database& db, const AppState& state, const TerminalReply& reply);

// Handles a reply as it arrives: stores it when paid and returns the message to show.
QString receiveReply(Database& db, const AppState& state, const QByteArray& bytes);

}  // namespace clinic::accounts::terminal
