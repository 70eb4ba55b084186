/*
 * Collects the ledger codes, names and percentages a voucher build needs, together with a list of
 * what could not be resolved. Lookups by key go through row(), which serves a cached row or
 * queries the table; the settingc accounts are read directly. supply() fills the same cache, so it
 * must run before the first lookup of its keys to spare their queries. A gap in accounts or
 * percentages does not stop a lookup: it yields empty or zero values and adds to m_missing, which
 * refusal(), asked after the lookups, turns into one message.
 */
#include "accounts/vouchers/AccountLookup.h"
#include "core/db/Database.h"

#include <QSqlField>
#include <QSqlRecord>

namespace clinic::accounts::vouchers {

namespace {
// The general and subsidiary accounts are what an outside program posts to; group and
// detail may be left empty by a centre that does not use them.
bool usable(const AccountCodes& c) { return !c.kol.trimmed().isEmpty() && !c.moein.trimmed().isEmpty(); }

QString keyText(const QVariant& key) { return key.toString().trimmed(); }
}  // namespace

// The reference points into m_rows, where a later insert may move entries, so finish with it
// before asking for another key. Absent and shared keys are cached as an empty Row and not queried
// again; LIMIT 2 is enough to tell a unique key from a shared one.
const Row& AccountLookup::row(const QString& table, const QString& keyColumn, const QVariant& key) {
    // The key column is not part of the cache key, so a table must be looked up by the same column
    // throughout.
    const QString cacheKey = table + '\x1f' + keyText(key);
    auto it = m_rows.find(cacheKey);
    if (it == m_rows.end()) {
        // Names are the program's own; the key is bound.
        const Rows found = m_db.rows("SELECT * FROM " + table + " WHERE " + keyColumn + "=? LIMIT 2", {key});
        // A key that several rows share names no one account: it is as good as missing.
        if (found.size() > 1) m_several.insert(cacheKey);
        it = m_rows.insert(cacheKey, found.size() == 1 ? found.front() : Row());
    }
    return it.value();
}

// Supplied rows carry the account columns without a suffix only.
void AccountLookup::supply(const QString& table, const QString& keyColumn, const QString& nameColumn,
                           const QList<qint64>& keys, const AccountSourceRows& rows) {
    QSqlRecord shape;
    for (const QString& c : {keyColumn, nameColumn, QStringLiteral("code_kol"), QStringLiteral("code_goroh"),
                             QStringLiteral("code_moein"), QStringLiteral("code_tafzil")})
        shape.append(QSqlField(c, QMetaType(QMetaType::QString)));
    const auto columns = std::make_shared<const ResultColumns>(shape);
    QHash<qint64, QList<const AccountSourceRow*>> byCode;
    for (const AccountSourceRow& r : rows) byCode[r.code].append(&r);
    // For keys 5, 6, 7 and rows coded 5, 6, 6: 5 gets its row, 6 an empty one marked as shared, 7
    // an empty one. Caching the empty ones keeps row() from querying the table.
    for (qint64 key : keys) {
        const QString cacheKey = table + '\x1f' + QString::number(key);
        const auto found = byCode.value(key);
        // As a read of the table would: one row, or none that several share.
        if (found.size() > 1) m_several.insert(cacheKey);
        if (found.size() != 1) {
            m_rows.insert(cacheKey, Row());
            continue;
        }
        const AccountSourceRow& r = *found.front();
        // The values must stay in the order in which shape lists its columns.
        m_rows.insert(cacheKey, Row(columns, {QString::number(r.code), r.name, r.kol, r.goroh, r.moein, r.tafzil}));
    }
}

void AccountLookup::noteAbsent(const QString& table, const QString& keyColumn, const QVariant& key) {
    const bool several = m_several.contains(table + '\x1f' + keyText(key));
    note(QStringLiteral("%1 %2=%3: %4")
             .arg(table, keyColumn, keyText(key), several ? QStringLiteral("چند ردیف") : QStringLiteral("ردیف نیست")));
}

// The same gap met on many lines is listed once.
void AccountLookup::note(const QString& entry) {
    if (!m_missing.contains(entry)) m_missing << entry;
}

// An empty group or detail code is accepted; an empty general or subsidiary one is noted, yet the
// codes found are still returned.
AccountCodes AccountLookup::codes(const QString& table, const QString& keyColumn, const QVariant& key,
                                  const QString& suffix) {
    const Row& r = row(table, keyColumn, key);
    AccountCodes c;
    if (!r.isEmpty()) {
        c.kol = r.text("code_kol" + suffix).trimmed();
        c.goroh = r.text("code_goroh" + suffix).trimmed();
        c.moein = r.text("code_moein" + suffix).trimmed();
        c.tafzil = r.text("code_tafzil" + suffix).trimmed();
    }
    if (r.isEmpty())
        noteAbsent(table, keyColumn, key);
    else if (!usable(c))
        note(QStringLiteral("%1 %2=%3: code_kol%4 / code_moein%4").arg(table, keyColumn, keyText(key), suffix));
    return c;
}

// Not cached: each call reads the settings row with the lowest id. A missing row leaves the codes
// empty and is noted like an undefined account.
AccountCodes AccountLookup::settingCodes(const QString& kind) {
    const Row r = m_db.first("SELECT code_kol_" + kind + ", code_goroh_" + kind + ", code_moein_" + kind +
                             ", code_tafzil_" + kind + " FROM settingc ORDER BY id LIMIT 1");
    AccountCodes c;
    if (!r.isEmpty()) {
        c.kol = r.text("code_kol_" + kind).trimmed();
        c.goroh = r.text("code_goroh_" + kind).trimmed();
        c.moein = r.text("code_moein_" + kind).trimmed();
        c.tafzil = r.text("code_tafzil_" + kind).trimmed();
    }
    if (!usable(c)) note(QStringLiteral("settingc: code_kol_%1 / code_moein_%1").arg(kind));
    return c;
}

// A stored 0 is a valid share and is not noted; a null or unparsable value is.
Money AccountLookup::percent(qint64 codePezeshk, const QString& column) {
    const Row& r = row("pezeshkan", "code_pezeshk", codePezeshk);
    Money m;
    if (r.isEmpty()) {
        noteAbsent("pezeshkan", "code_pezeshk", codePezeshk);
        return {};
    }
    const QVariant v = r.value(column);
    if (v.isNull() || !Money::tryParse(v.toString().trimmed(), m)) {
        note(QStringLiteral("pezeshkan code_pezeshk=%1: %2").arg(codePezeshk).arg(column));
        return {};
    }
    return m;
}

// A missing row gives an empty name and notes nothing, so a name alone never refuses a build.
QString AccountLookup::name(const QString& table, const QString& keyColumn, const QVariant& key, const QString& column) {
    const Row& r = row(table, keyColumn, key);
    return r.isEmpty() ? QString() : r.text(column);
}

QString AccountLookup::text(const QString& table, const QString& keyColumn, const QVariant& key, const QString& column,
                            bool required) {
    const Row& r = row(table, keyColumn, key);
    const QString v = r.isEmpty() ? QString() : r.text(column).trimmed();
    if (required && v.isEmpty()) note(QStringLiteral("%1 %2=%3: %4").arg(table, keyColumn, keyText(key), column));
    return v;
}

// Reading the percentage may note a gap, so asking for a label can itself lead to a refusal.
QString AccountLookup::doctorLabel(qint64 codePezeshk, bool cash) {
    const Money pct = cash ? cashPercent(codePezeshk) : insurancePercent(codePezeshk);
    return name("pezeshkan", "code_pezeshk", codePezeshk, "name_pezeshk") + " " + pct.toPlainText() +
           (cash ? QStringLiteral(" درصد نقد ") : QStringLiteral(" درصد بیمه "));
}

QString AccountLookup::refusal() const {
    if (m_missing.isEmpty()) return {};
    return QStringLiteral("سند ساخته نشد: حساب یا درصد این موارد تعریف نشده است\n") + m_missing.join('\n');
}

}  // namespace clinic::accounts::vouchers
