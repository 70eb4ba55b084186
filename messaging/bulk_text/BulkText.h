#pragma once
// The last bulk message the user confirmed: body, fixed prefix and name-prefix kind. Kept in
// the program state for the session, so a dialog closed without confirming leaves the last
// values for the next generator.
#include <QString>

namespace clinic {
struct AppState;
}

namespace clinic::messaging::sms {

struct BulkText {
    QString Matn_SMS_Koli;          // the body
    QString Pishvand_SMS_Sabet;     // fixed prefix, trimmed
    int Pishvand_SMS_Entekhabi = 0; // 0 none, 1 name and surname, 2 courtesy title and name

    static BulkText last(const AppState& state);
    void keep(AppState& state) const;
};

}  // namespace clinic::messaging::sms
