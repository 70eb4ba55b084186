#pragma once
// The web accounting service's settings (settingc): the posting and deletion addresses, the
// station id of this centre and the service's code of a voucher to delete, and the access
// token, kept protected with the installation key and never shown or traced.
#include <QString>

namespace clinic {
class Database;
}

namespace clinic::webposting {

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
};
WebSettingsRead readWebSettings(Database& db);

// The four plain settings; the token is left alone.
void saveWebAddresses(Database& db, const QString& sendUrl, const QString& station, const QString& codeAtf,
                      const QString& deleteUrl);
// Stores the token protected; an empty text removes it.
void saveWebToken(Database& db, const QString& plain);

}  // namespace clinic::webposting
