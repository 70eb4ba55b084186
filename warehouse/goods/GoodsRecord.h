#pragma once
// Adding, editing and deleting a goods row. The caller checks the right (may...) before it
// asks the user; each write checks it again, with everything else, in its one transaction.
#include "core/db/Database.h"
#include "core/money/Money.h"

namespace clinic {
struct AppState;
}

namespace clinic::warehouse {

using Quantity = Money;

// The columns the details page edits. Stock, price statistics and accounting codes are
// written only by their own commands.
struct GoodsValues {
    QString name;
    QString shomarehFani;
    qint64 group = 0, klass = 0, unit = 0, kind = 0;
    Money fi, fiForosh;
    Quantity hadeTaghaza, maxTaghaza;
    QString expTarikh = QStringLiteral("0");
    bool active = true;
    qint64 minDama = 0, maxDama = 0;
    QString barcode;
    QString sharh;
    bool masrafDaro = false;
};

// The values of a goods row as read.
GoodsValues goodsValues(const Row& kala);

class GoodsRecord {
public:
    GoodsRecord(Database& db, AppState& state) : m_db(db), m_state(state) {}

    // The refusal for a user without the right, or empty when allowed.
    QString addRefusal() const;
    QString editRefusal() const;
    QString deleteRefusal() const;

    // A new goods row; its code comes from the allocator in the saving transaction.
    qint64 add(const GoodsValues& v);
    // Writes what changed since `read` was read (StaleRowError when another workstation
    // changed or deleted it meanwhile) with its audit row. The name of goods with warehouse
    // lines cannot change.
    void edit(const Row& read, const GoodsValues& v);
    // Refused while the goods has any warehouse line; audit row and delete otherwise.
    void remove(const Row& read);

private:
    void checkBarcode(const QString& barcode, qint64 ownCode);
    void audit(qint64 code, const QString& name, bool deleting);
    Database& m_db;
    AppState& m_state;
};

}  // namespace clinic::warehouse
