#include "insurance/hospital_bill/SideRows.h"
#include "core/db/Conditions.h"

#include "core/db/Dialect.h"
#include "core/db/RowVersion.h"
#include "insurance/hospital_bill/HospitalBills.h"

namespace clinic::insurance::hospital {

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

// The column a side row is known by: its own key, or the bill's id for the form header.
QString keyOf(const SideTable& t) { return t.key.isEmpty() ? QStringLiteral("id") : t.key; }

}  // namespace

Rows sideRows(Database& db, const QString& table, qint64 billId) {
    const SideTable& t = sideTable(table);
    return db.rows(QStringLiteral("SELECT * FROM %1 WHERE id = ? ORDER BY %2").arg(t.table, keyOf(t)), {billId});
}

QString saveSideRow(Database& db, const QString& table, qint64 billId, qint64& key, qint64& version,
                    const SideValues& values) {
    const SideTable& t = sideTable(table);
    // A kind of service that is not two characters is told, and the line is written all the
    // same: refusing it left a line on screen that closing the window lost.
    const QString warning = t.table == QLatin1String("sorat_PAR_HEAD") ? checkParaClinical(values) : QString();
    QStringList cols;
    QVariantList params;
    split(t, values, cols, params);
    Transaction tx(db);
    if (key == 0) {
        // A new row holds its bill until written, so the bill's delete either waits for it or
        // went first (then nothing is written). The form header, one per bill, holds the bill
        // for writing: of two workstations adding it at once the second sees the first's.
        const bool one = t.key.isEmpty();
        if (!rowversion::lock(db, {kBillTable, "id", billId, std::nullopt},
                              one ? rowversion::LockMode::Write : rowversion::LockMode::Refer))
            throw StaleRowError(rowversion::staleMessage());
        if (one && db.scalar("SELECT count(*) FROM " + t.table + " WHERE id = ?", {billId}).toLongLong() > 0)
            throw StaleRowError(rowversion::staleMessage());
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(t.table, (QStringList{"id", rowversion::Column} + cols).join(", "),
                                        placeholders(int(cols.size()) + 2));
        const QVariantList bound = QVariantList{billId, 0} + params;
        if (one) {
            db.exec(insert, bound);
            key = billId;
        } else {
            key = db.insertReturningId(insert, bound, t.key);
        }
        version = 0;
    } else if (!cols.isEmpty()) {
        rowversion::Edit e;
        e.row = {t.table, keyOf(t), key, version};
        for (int i = 0; i < cols.size(); ++i) e.changes.push_back({cols[i], params[i]});
        if (const auto v = rowversion::update(db, e)) version = *v;
    }
    tx.commit();
    return warning;
}

void deleteSideRow(Database& db, const QString& table, qint64 key, qint64 version) {
    const SideTable& t = sideTable(table);
    if (rowversion::remove(db, {t.table, keyOf(t), key, version}) == rowversion::DeleteResult::Missing)
        throw StaleRowError(rowversion::staleMessage());
}

ShownSideRows readShownSideRows(Database& db, qint64 billId) {
    ShownSideRows out;
    for (const SideTable& t : sideTables()) {
        auto& rows = out[t.table];
        for (const Row& r : sideRows(db, t.table, billId)) rows.emplace(r.integer(keyOf(t)), r.integer(rowversion::Column));
    }
    return out;
}

Row ensureClaimHeader(Database& db) {
    Row r = claimHeader(db);
    if (!r.isEmpty()) return r;
    db.exec(QStringLiteral("INSERT INTO sorat_hesab_onvan (id) VALUES (?)") + dialect::onConflictNothing({"id"}), {1});
    return claimHeader(db);
}

void saveClaimHeader(Database& db, qint64 id, qint64& version, const SideValues& values) {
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
    rowversion::Edit e;
    e.row = {kClaimHeaderTable, "id", id, version};
    for (int i = 0; i < set.size(); ++i) e.changes.push_back({set[i], params[i]});
    if (const auto v = rowversion::update(db, e)) version = *v;
}

}  // namespace clinic::insurance::hospital
