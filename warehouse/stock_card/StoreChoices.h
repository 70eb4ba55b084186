#pragma once
// The stores a user may pick in the warehouse filters. A user's store restriction
// (restricted_code_anbarha) is read as a list of store codes, never run as SQL text, so a
// stored condition such as "code_anber=1 or code_anber=3" limits the list to stores 1 and 3.
#include <QList>
#include <QString>
#include <utility>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::warehouse {

struct StoreChoice {
    qint64 code = 0;
    QString name;
};

// The codes named by a restriction text; empty for an empty text.
QList<qint64> restrictedStoreCodes(const QString& restriction);
// The stores in code order, limited by the user's restriction when there is one (a
// restriction that names no code leaves no store).
std::vector<StoreChoice> storeChoices(Database& db, const AppState& state);

}  // namespace clinic::warehouse
