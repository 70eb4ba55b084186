/*
 * Fills combo boxes with names as the visible text and codes as the item data, so a choice is read
 * and set by code and not by its position.
 */
#include "warehouse/stock_card_ui/FilterCombos.h"
#include "core/db/CodeNames.h"
#include "warehouse/stock_card/StoreChoices.h"
#include "core/db/Database.h"

#include <QComboBox>

namespace clinic::warehouse {

namespace {
void startList(QComboBox* combo) {
    combo->clear();
    combo->addItem(QString(), 0);
}
}  // namespace

void fillGoodsCombo(QComboBox* combo, Database& db) {
    startList(combo);
    for (const CodeName& r : codeNames(db, "kala", "code_kala", "name_kala", {}, "name_kala"))
        combo->addItem(r.name, r.code);
}

void fillStoreCombo(QComboBox* combo, Database& db, const AppState& state) {
    startList(combo);
    for (const StoreChoice& s : storeChoices(db, state)) combo->addItem(s.name, s.code);
}

void fillCodeNameCombo(QComboBox* combo, Database& db, const QString& table, const QString& key,
                       const QString& name) {
    startList(combo);
    for (const CodeName& r : codeNames(db, table, key, name)) combo->addItem(r.name, r.code);
}

// With no current item the data is an invalid QVariant, which converts to 0, the same answer as
// the blank item gives.
qint64 comboCode(const QComboBox* combo) { return combo->currentData().toLongLong(); }

void selectCode(QComboBox* combo, qint64 code) {
    // findData gives -1 for a code not in the list, and index 0 is the blank item from startList.
    const int i = combo->findData(code);
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

}  // namespace clinic::warehouse
