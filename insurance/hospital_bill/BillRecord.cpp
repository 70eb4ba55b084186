/*
 * Copies a database row into a bill cell by cell, and reads amounts out whatever type the cell
 * holds.
 */
#include "insurance/hospital_bill/BillRecord.h"
#include "core/db/Row.h"

namespace clinic::insurance::hospital {

BillRecord BillRecord::fromRow(const Row& r) {
    BillRecord b;
    for (int i = 0; i < r.count(); ++i) b.set(r.name(i), r.at(i));
    return b;
}

Money BillRecord::money(const QString& col) const {
    const QVariant v = value(col);
    // Null or blank text is zero before any parsing is tried.
    if (v.isNull() || v.toString().trimmed().isEmpty()) return {};
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>();
    Money m;
    return Money::tryParse(v.toString(), m) ? m : Money::fromVariant(v);
}

}  // namespace clinic::insurance::hospital
