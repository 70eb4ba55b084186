#pragma once
// One free-form message through the centre's first mail account (its server and port; the
// sender and password as the composer's boxes hold them). An empty password box means the
// stored password, which never leaves this side to be shown.
#include <QString>
#include <functional>

namespace clinic {
class Database;
}

namespace clinic::messaging::mail {

struct ComposedMail {
    QString from;
    QString password;         // empty: the stored one
    QString to;               // one address or several, ';' or ',' between them
    QString subject;
    QString body;
    QString attachmentPath;   // non-empty: multipart, the file attached when it exists
};

// Status lines ("Status: ...", "ERROR: ...") go to `status` as the send goes on.
bool sendComposed(Database& db, const ComposedMail& mail, const std::function<void(const QString&)>& status);

}  // namespace clinic::messaging::mail
