#pragma once
// The web accounting service's settings (settingc): the posting and deletion addresses, the
// station id of this centre and the service's code of a voucher to delete, and the access
// token, kept protected with the installation key and never shown or traced.
#include <QString>

namespace clinic {
class Database;
}

namespace clinic::accounts::webposting {

struct WebSettings {
    QString sendUrl;     // web_url_send
    QString token;       // web_url_send_token, recovered
    QString station;     // web_url_send_session
    QString codeAtf;     // web_url_send_code_atf
    QString deleteUrl;   // web_url_del
};

// Every value trimmed. `problem` is set when the stored token cannot be recovered here.
struct WebSettingsRead {
    WebSettings settings;
    QString problem;
    bool tokenStored = false;
    qint64 row_version = 0;   // of the settings row, as read
};
WebSettingsRead readWebSettings(Database& db);

// The four plain settings as typed, over `read`: only the boxes that differ from what was
// read are written, so a workstation that kept its window open never puts back the values
// another one saved meanwhile; a change over a row another workstation saved since it was
// read throws StaleRowError. `read` then holds what is stored. The token is left alone.
void saveWebAddresses(Database& db, WebSettingsRead& read, const WebSettings& typed);
// Stores the token protected; an empty text removes it.
void saveWebToken(Database& db, const QString& plain);

}  // namespace clinic::accounts::webposting
