#pragma once
// The look-up lists the warehouse filter windows share: goods by name, the stores the user
// may pick, and small code/name tables. The first item of each is empty (code 0: any).
#include <QString>

class QComboBox;

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::warehouse {

void fillGoodsCombo(QComboBox* combo, Database& db);
void fillStoreCombo(QComboBox* combo, Database& db, const AppState& state);
// table, key and name are the program's own constants; a missing table leaves the list empty.
void fillCodeNameCombo(QComboBox* combo, Database& db, const QString& table, const QString& key,
                       const QString& name);
qint64 comboCode(const QComboBox* combo);
// Moves the list to the item of this code (the empty item when there is none).
void selectCode(QComboBox* combo, qint64 code);

}  // namespace clinic::warehouse
