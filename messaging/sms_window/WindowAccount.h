#pragma once
// The provider account of the text-message window: the account service of the settings,
// with what the Option tab holds laid over it for the calls that take the account
// (send, receive, user info, credit, password, send to all). Stored passwords never reach
// the Option tab: its password boxes start empty, and an empty box means the stored one.
// Edits on the tab apply to this window's calls and are never saved.
#include "messaging/ProviderHttp.h"
#include <QString>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::messaging {

namespace smswindow {

struct OptionBoxes {
    QString proxyServer, proxyPort, proxyUserName, proxyPassword;
    QString userName, password, libKey;
};

// The tab as it opens: the stored values, passwords left out, the port "8080" when none is stored.
OptionBoxes storedOptions(Database& db);

// The account with the tab laid over it. Throws InputError for a port that is not a whole
// number, or when an empty password box stands for a stored password this workstation
// cannot read; nothing has been sent then.
messaging::sms::HttpAccount transferAccount(Database& db, const OptionBoxes& boxes);
// The account as stored (CheckOnline and the length count use it without the tab).
messaging::sms::HttpAccount storedAccount(Database& db);

}  // namespace smswindow

}  // namespace clinic::messaging
