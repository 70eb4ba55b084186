#include "insurance/hospital_bill/SideRows.h"

#include "core/db/Dialect.h"
#include "insurance/hospital_bill/HospitalBills.h"

namespace clinic::hospital {

QString serviceKindMessage() {
    return QStringLiteral(". مقدار نوع خدمت بايد دو كاراكتر باشد لطفا\" آنرا تصحيح نمائيد ");
}

QString checkParaClinical(const SideValues& values) {
    return values.value("PC").toString().length() == 2 ? QString() : serviceKindMessage();
}

namespace {

// The values of the table's own columns, in its column order (names as the program spells them).
void split(const SideTable& t, const SideValues& values, QStringList& cols, QVariantList& params) {
    for (const QString& c : t.columns) {
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            if (it.key().compare(c, Qt::CaseInsensitive) == 0) {
                cols << c;
                params << (it.value().toString().isEmpty() && !t.ddl.at(t.columns.indexOf(c)).contains("VARCHAR")
                               ? QVariant()
                               : it.value());
            }
    }
}

QString assignments(const QStringList& cols) {
    QStringList out;
    for (const QString& c : cols) out << c + " = ?";
    return out.join(", ");
}

}  // namespace

QString saveSideRow(Database& db, const QString& table, qint64 billId, qint64& key, const SideValues& values) {
    const SideTable& t = sideTable(table);
    if (t.table == QLatin1String("sorat_PAR_HEAD")) {
        const QString refusal = checkParaClinical(values);
        if (!refusal.isEmpty()) return refusal;
    }
    QStringList cols;
    QVariantList params;
    split(t, values, cols, params);
    Transaction tx(db);
    if (t.key.isEmpty()) {
        const bool exists = db.scalar("SELECT count(*) FROM " + t.table + " WHERE id = ?", {billId}).toLongLong() > 0;
        if (exists && !cols.isEmpty())
            db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(t.table, assignments(cols)), params << billId);
        else if (!exists)
            db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(t.table, (QStringList{"id"} + cols).join(", "),
                             QStringList(cols.size() + 1, "?").join(", ")),
                    QVariantList{billId} + params);
        key = billId;
    } else if (key == 0) {
        key = db.insertReturningId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(t.table, (QStringList{"id"} + cols).join(", "),
                                            QStringList(cols.size() + 1, "?").join(", ")),
                                   QVariantList{billId} + params, t.key);
    } else if (!cols.isEmpty()) {
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND id = ?").arg(t.table, assignments(cols), t.key),
                params << key << billId);
    }
    tx.commit();
    return {};
}

void deleteSideRow(Database& db, const QString& table, qint64 key) {
    const SideTable& t = sideTable(table);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.table, t.key.isEmpty() ? QStringLiteral("id") : t.key),
            {key});
}

Row ensureClaimHeader(Database& db) {
    Row r = claimHeader(db);
    if (!r.isEmpty()) return r;
    db.exec(QStringLiteral("INSERT INTO sorat_hesab_onvan (id) VALUES (?)") + dialect::onConflictNothing({"id"}), {1});
    return claimHeader(db);
}

void saveClaimHeader(Database& db, qint64 id, const SideValues& values) {
    static const QStringList cols = {"AA", "AB", "AC", "AD", "AE", "AF"};
    QStringList set;
    QVariantList params;
    for (const QString& c : cols)
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            if (it.key().compare(c, Qt::CaseInsensitive) == 0) {
                set << c;
                params << (c == "AA" || c == "AB" || c == "AF" || !it.value().toString().isEmpty() ? it.value()
                                                                                                 : QVariant());
            }
    if (set.isEmpty()) return;
    db.exec(QStringLiteral("UPDATE sorat_hesab_onvan SET %1 WHERE id = ?").arg(assignments(set)), params << id);
}

}  // namespace clinic::hospital
