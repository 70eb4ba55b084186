#include "warehouse/stock_card_ui/FilterCombos.h"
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
    for (const Row& r : db.rows("SELECT code_kala, name_kala FROM kala ORDER BY name_kala"))
        combo->addItem(r.text("name_kala"), r.integer("code_kala"));
}

void fillStoreCombo(QComboBox* combo, Database& db, const AppState& state) {
    startList(combo);
    for (const StoreChoice& s : storeChoices(db, state)) combo->addItem(s.name, s.code);
}

void fillCodeNameCombo(QComboBox* combo, Database& db, const QString& table, const QString& key,
                       const QString& name) {
    startList(combo);
    if (!db.tableExists(table)) return;
    for (const Row& r : db.rows(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(key, name, table)))
        combo->addItem(r.text(name), r.integer(key));
}

qint64 comboCode(const QComboBox* combo) { return combo->currentData().toLongLong(); }

void selectCode(QComboBox* combo, qint64 code) {
    const int i = combo->findData(code);
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

}  // namespace clinic::warehouse
