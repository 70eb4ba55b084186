#pragma once
// Where calls come from. Mode 1: an outside caller-id program writes each call into table
// numberlist of this workstation's desktop database file; every poll copies the new rows
// into callerID, matched to a patient and thanked (Add_List_Auto_SMS_CallerID, by name). Mode 2: a trigger of the main database
// writes callerID itself; a poll only notices that its newest row changed.
#include <QString>
#include <memory>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

namespace callerid {

enum Mode { Off = 0, DesktopFeed = 1, DatabaseTrigger = 2 };

struct Poll {
    int copied = 0;          // feed rows written into callerID by this poll
    int thanked = 0;         // thanks messages queued for them
    // Calls copied while a thanks text is set: the thanks sender then runs, so a thanks queued
    // earlier and not yet sent goes too, whether or not this poll queued a new one.
    bool thanksDue = false;
    bool newest = false;     // mode 2: a new call arrived; show the newest calls
};

class CallerFeed {
public:
    virtual ~CallerFeed() = default;
    virtual Poll poll(Database& db, AppState& state) = 0;
};

// One row of numberlist.
struct FeedCall {
    qint64 id = 0;
    QString number;
    int line = 0;
};

// Copies one feed row into callerID unless this station's row of that id is there already;
// the match and the thanks go with it in one transaction. True when it was written now.
bool copyFeedCall(Database& db, AppState& state, const QString& station, const FeedCall& call, bool* thanked = nullptr);

// Mode 1 over the desktop database of the workstation. Null with the message to show
// (empty: say nothing) when the file is missing, cannot be opened or has no numberlist.
// A missing table changes no setting: the next opening tries again.
std::unique_ptr<CallerFeed> openDesktopFeed(const AppState& state, QString* message);
// Mode 1 over a side database already open (tests hand theirs in).
std::unique_ptr<CallerFeed> desktopFeed(std::unique_ptr<Database> side, const QString& station);
// Mode 2.
std::unique_ptr<CallerFeed> triggerWatch();

// The selected mode of settinga.mode_callerid.
int configuredMode(Database& db);

}  // namespace callerid

}  // namespace clinic::messaging
