#pragma once
// The window's command that writes the hospital claim file from the listed bills into the
// export list box of its claim page.
#include <QList>
#include <QString>

class QListWidget;
class QWidget;

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::insurance::hospital {

QString claimQuestion();   // " آيا فايل ديسكت بيمه آماده شود  ؟ "
void runClaimCommand(Database& db, AppState& state, QWidget* parent, const QList<qint64>& listedBillIds,
                     QListWidget* exportList);

}  // namespace clinic::insurance::hospital
