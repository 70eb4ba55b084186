#pragma once
// Who uses the text-message window: the send right or the receive right opens it (the main
// menu's entry asks for either); sending from it, by hand or the day's queue, needs the send
// right, and taking the received messages needs the receive right.
#include <QString>

namespace clinic {
struct AppState;
}

namespace clinic::messaging::smswindow {

inline const QString SendRight = QStringLiteral("ab_send_sms");
inline const QString ReceiveRight = QStringLiteral("ab_Recive_SMS");

bool mayOpen(const AppState& state);
bool maySend(const AppState& state);
bool mayReceive(const AppState& state);

}  // namespace clinic::messaging::smswindow
