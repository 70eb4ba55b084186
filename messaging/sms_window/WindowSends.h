#pragma once
// The sends of the text-message window, by setting.sms_operator:
//   1  the account service with the Option tab's account
//   2  the sending service of the settings
//   3  the gateway program: the row is queued, then the gateway is asked by HTTP GET
//      http://<SMS_Gateway_Host>:<SMS_Gateway_Port>/?id=<row id>; it sends and answers into the row
//   4  the row is queued and heading 17 handed to the database's send procedure
// A hand-written row (heading 17) carries the working day's sending window, so a refused
// one stays a candidate of the senders for that day, as any unsent row.
// Rows handed to a provider here are claimed first (SmsSendRows.h): a scheduler on this
// or another workstation never sends the same row as well.
#include "messaging/sms_window/WindowAccount.h"

#include <QString>
#include <functional>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

namespace smswindow {

inline constexpr int Heading_HandWritten = 17;

struct HandSendOutcome {
    qint64 rowId = 0;       // the queue row written (0: none)
    QString message;        // what the window shows (empty: nothing)
};
// The numbers box before a send by hand: the refusal, empty when every number (several are
// separated by commas, semicolons or blanks) is digits alone, Persian ones allowed. An
// empty box is refused: nothing is queued, nothing is handed to a provider.
QString numbersRefusal(const QString& mobiles);
HandSendOutcome sendByHand(Database& db, AppState& state, const OptionBoxes& boxes, const QString& mobiles,
                           const QString& text);

// "Send To All": the working day's unsent rows that a sender would take (numbers of at
// least 11 characters beginning "09", not claimed by anybody, attempts left), oldest first.
struct DueRow {
    qint64 id = 0;
    QString mobile, text;
    qint64 answer = 0;
};
std::vector<DueRow> dayRowsToSend(Database& db, const AppState& state);

struct RowReport {
    DueRow row;
    qint64 answer = 0;
    bool accepted = false;
    QString label;          // " ارسال موفق كد : n" or " ارسال نا موفق كد : n"
    QString problem;        // the provider not answering: the run stops after this row
};
// Sends the rows one by one; `before` runs before each row is handed over (the window
// shows the row), `after` with its outcome. A row another workstation claimed meanwhile is
// passed over. With operators 3 and 4 (and any other above 0) each row is only stamped
// and reported as not sent. Returns the rows accepted.
int sendRows(Database& db, AppState& state, const OptionBoxes& boxes, const std::vector<DueRow>& rows,
             const std::function<void(const DueRow&)>& before, const std::function<void(const RowReport&)>& after);

}  // namespace smswindow

}  // namespace clinic::messaging
