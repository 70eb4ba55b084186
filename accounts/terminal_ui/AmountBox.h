#pragma once
// Admission's terminal amount box E_Mablagh_Pos: Enter or a double-click sends its amount,
// the magnifier ME_Mablagh shows a long amount grouped by threes while the box has the
// focus, and the hidden BB_Send_Pos starts the terminal program with the line's payment.
#include "core/db/Database.h"
#include <QString>
#include <functional>

class QLineEdit;

namespace clinic {
struct AppState;
}

namespace clinic::accounts::terminal {

// The magnifier's edit mask for a text length: "9,999;0;" for 4 up to
// "999,999,999,999,999,999;0;" for 18; empty outside 4..18.
QString magnifierMask(int length);

// `payment` gives the current line's r_bes as text (for BB_Send_Pos); `tell` shows the
// desk's messages (message boxes over the box's window when not given).
void attachAmountBox(QLineEdit* box, Database& db, AppState& state, std::function<QString()> payment,
                     std::function<void(const QString&)> tell = {});

}  // namespace clinic::accounts::terminal
