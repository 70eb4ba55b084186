#pragma once
// B_Update_Tarif_Darman "قابل پرداخت:": the amounts of a visit line become its service's
// tariff row, then the tariff window opens on the line's insurer, department, category and
// service. The row is read before the question is asked; a row changed elsewhere while the
// user answered is refused, not overwritten.
#include "reception/visit/VisitLine.h"

#include <QString>
#include <functional>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::reception::sidewindows {

namespace msg {
inline const QString AskUpdateTariff = QStringLiteral(" آیا تعرفه درمان مورد نظر بروز شود ؟ ");
}
// "   تعرفه درمان عوض خواهد شد    " + service + "    " + insurer + "       " + payable + "     ".
QString tariffChangeNotice(Database& db, const reception::visit::VisitLine& line);

enum class TariffUpdate {
    Declined,    // the question answered No
    NoRight,     // without AB_Tarif_Darman
    NotOneCount, // code_darman 0 or a count other than 1: nothing copied, nothing opened
    Stale,       // the tariff row changed (or went) elsewhere meanwhile: nothing written
    Opened,      // copied (when the row exists) and the tariff window opened
};

// The whole command; messages go to the report host. openTariffWindow opens the tariff
// window on the hand-over values set just before.
TariffUpdate Update_Tarif_Darman(Database& db, AppState& state, const reception::visit::VisitLine& line,
                                 const std::function<bool(const QString&)>& ask,
                                 const std::function<void()>& openTariffWindow);

}  // namespace clinic::reception::sidewindows
