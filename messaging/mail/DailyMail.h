#pragma once
// The manager's daily summary: sent through the first account to the manager and, when the
// second account has a recipient, through that account too. Each account's mail of a
// working date is claimed before it is sent and the claim given back when the send fails,
// so of all workstations one mails once, and a failure is tried again at the next slot.
// Runs from the scheduler and from the closing of the program: never a message box.
#include <QString>
#include <functional>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::messaging::mail {

struct RunReport {
    std::function<void(const QString&)> caption;   // the main window's caption
    std::function<void(const QString&)> notice;    // a failure to put on record
};

// The mails sent (0, 1 or 2).
int Ersal_Email_Gozaresh_Roz(Database& db, AppState& state, const RunReport& report);

// The working date's row of Send_email_List, written once per account that mailed.
void Add_Record_Send_email_List_For_Today(Database& db, AppState& state);
bool daySent(Database& db, const QString& workingDate);

// The mail is tried when the text-message provider answers online; with no provider
// configured the mail server's own answer decides.
bool mailMayBeTried(Database& db, AppState& state);

QString busyCaption();
QString doneCaption();
QString unreadablePasswordText();
void resetOnceNotices();   // tests

}  // namespace clinic::messaging::mail
