#include "core/settings/SettingsRows.h"
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "core/settings/SettingsReaders.h"

namespace clinic {

const std::optional<Row>& SettingsRows::row(const QString& table, const QString& field) {
    settings::checkColumn(m_db, table, field);
    const QString key = table.toLower();
    auto it = m_rows.find(key);
    if (it == m_rows.end()) {
        const Rows rows = m_db.rows("SELECT * FROM " + table);
        it = m_rows.insert(key, rows.size() == 1 ? std::optional<Row>(rows.front()) : std::nullopt);
    }
    return *it;
}

bool SettingsRows::flag(const QString& table, const QString& field, bool fallback) {
    const std::optional<Row>& r = row(table, field);
    return r ? r->flag(field) : fallback;
}

QString SettingsRows::text(const QString& table, const QString& field, const QString& fallback) {
    const std::optional<Row>& r = row(table, field);
    if (!r) return fallback;
    const QVariant v = r->value(field);
    if (v.isNull()) return QString();
    // As settingText: a server's NUMERIC comes back as a double, written out in plain decimals.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return Money::fromVariant(v).toPlainText();
    return v.toString();
}

QVariant SettingsRows::value(const QString& table, const QString& field, const QVariant& fallback) {
    const std::optional<Row>& r = row(table, field);
    return r ? r->value(field) : fallback;
}

}  // namespace clinic
