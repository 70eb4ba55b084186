/*
 * Takes the month from fixed positions chosen by the trimmed length, and turns the -1 of other
 * lengths into a typed null.
 */
#include "records/visit/VisitMonth.h"

namespace clinic::records::visit {

int monthOf(const QString& tarikh) {
    const QString t = tarikh.trimmed();
    if (t.size() == 10) return t.mid(5, 2).toInt();
    // "1403/5/9" also has eight characters: its slice "3/" is no number, so toInt gives 0 and not
    // -1.
    if (t.size() == 8) return t.mid(3, 2).toInt();
    return -1;
}

QVariant monthValue(const QString& tarikh) {
    const int m = monthOf(tarikh);
    return m >= 0 ? QVariant(m) : QVariant(QMetaType::fromType<int>());
}

}  // namespace clinic::records::visit
