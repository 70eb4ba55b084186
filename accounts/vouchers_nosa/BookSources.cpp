/*
 * Reads account codes and numbers from source rows, turns the exclusion setting into a bound SQL
 * condition, and holds the rounding helpers. Every read of a source row goes through row(), which
 * asks the database once per table and key and remembers misses too. Gaps do not stop a read:
 * note() collects them, so one AccountSource has to serve the whole build, and missing() is
 * complete only after the last lookup.
 */
#include "accounts/vouchers_nosa/BookSources.h"
#include "core/errors/InputError.h"
#include "core/settings/SettingsReaders.h"

#include <QRegularExpression>

namespace clinic::books {

namespace {
const QString kExclusionSetting = QStringLiteral("code_pay_adam_mohasebe_hesabdari");
}

// The cache id holds the table and the key but not keyColumn, so a table has to be read by the
// same key column throughout. The returned pointer points into m_rows and may not outlive the next
// call, whose insert can move the entries.
const Row* AccountSource::row(const QString& table, const QString& keyColumn, const QVariant& key) {
    const QString id = table + '|' + key.toString();
    auto it = m_rows.find(id);
    if (it == m_rows.end()) {
        // Table and key column are the program's own names; the key is bound.
        const Rows found = m_db.rows("SELECT * FROM " + table + " WHERE " + keyColumn + " = ?", {key});
        // No match and several matches are both stored as an empty Row, so an ambiguous key counts
        // as missing and is not queried again.
        it = m_rows.insert(id, found.size() == 1 ? found.front() : Row());
    }
    return it->isEmpty() ? nullptr : &*it;
}

void AccountSource::note(const QString& what) {
    if (!m_missing.contains(what)) m_missing << what;
}

QStringList AccountSource::accounts(const QString& table, const QString& keyColumn, const QVariant& key,
                                    const QStringList& columns) {
    const Row* r = row(table, keyColumn, key);
    const QString where = table + ' ' + (key.isNull() ? QStringLiteral("-") : key.toString());
    if (!r) {
        // The result keeps one text per requested column even without a row, so callers can index
        // it by column position.
        note(where);
        return QStringList(columns.size(), QString());
    }
    QStringList out, empty;
    for (const QString& c : columns) {
        out << r->text(c).trimmed();
        if (out.back().isEmpty()) empty << c;
    }
    if (!empty.isEmpty()) note(where + ": " + empty.join(", "));
    return out;
}

QString AccountSource::text(const QString& table, const QString& keyColumn, const QVariant& key,
                            const QString& column) {
    const Row* r = row(table, keyColumn, key);
    return r ? r->text(column) : QString();
}

Money AccountSource::number(const QString& table, const QString& keyColumn, const QVariant& key,
                            const QString& column) {
    const Row* r = row(table, keyColumn, key);
    const QString where = table + ' ' + (key.isNull() ? QStringLiteral("-") : key.toString());
    if (!r) {
        note(where);
        return {};
    }
    const QVariant v = r->value(column);
    Money m;
    // Texts are parsed strictly and can fail, while other types are converted directly; the comma
    // expression only makes that branch count as success.
    if (v.isNull() || !(v.typeId() == QMetaType::QString ? Money::tryParse(v.toString().trimmed(), m)
                                                          : (m = Money::fromVariant(v), true))) {
        note(where + ": " + column);
        return {};
    }
    return m;
}

QString AccountSource::setting(const QString& column) {
    const QString v = settingText(m_db, "settingc", column).trimmed();
    if (v.isEmpty()) note("settingc: " + column);
    return v;
}

QList<qint64> excludedPayKinds(Database& db) {
    const QString raw = settingText(db, "settingc", kExclusionSetting).trimmed();
    QList<qint64> kinds;
    if (raw.isEmpty()) return kinds;
    static const QRegularExpression list(QStringLiteral("^\\d+(\\s*[,،\\s]\\s*\\d+)*$"));
    static const QRegularExpression fragment(
        QStringLiteral("^(\\s*and\\s+code_pay\\s*(<>|!=)\\s*\\d+\\s*)+$"), QRegularExpression::CaseInsensitiveOption);
    // Both patterns are anchored, so the whole setting has to fit one form: "5, 7" and "and
    // code_pay<>5 and code_pay<>7" both give 5 and 7, while "5; 7" throws. Here \d matches ASCII
    // digits only.
    if (!list.match(raw).hasMatch() && !fragment.match(raw).hasMatch())
        throw InputError(QStringLiteral("تنظیم %1 فقط کد نوع پرداخت می‌پذیرد: %2").arg(kExclusionSetting, raw),
                         kExclusionSetting);
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (auto it = number.globalMatch(raw); it.hasNext();) {
        const qint64 k = it.next().captured().toLongLong();
        if (!kinds.contains(k)) kinds << k;
    }
    return kinds;
}

// The values are appended to params, so whatever is bound to earlier marks of the statement must
// already be in the list. No kinds gives no condition, since an empty NOT IN list is not standard
// SQL.
QString payKindCondition(const QList<qint64>& kinds, QVariantList& params) {
    if (kinds.isEmpty()) return {};
    QStringList marks;
    for (qint64 k : kinds) {
        marks << "?";
        params << k;
    }
    return " AND code_pay NOT IN (" + marks.join(',') + ")";
}

Money wholeDown(Money m) { return m.rounded(Rounding::Down); }
// Both steps cut downward, so 12,399 gives 123 and never 124.
Money hundredthDown(Money m) { return m.dividedBy(100, Rounding::Down).rounded(Rounding::Down); }
Money shareDown(Money amount, Money percent) { return amount.percent(percent, Rounding::Down).rounded(Rounding::Down); }

QString rangeTail(const QString& from, const QString& to) {
    return from == to ? QString() : QStringLiteral(" تا ") + to;
}

}  // namespace clinic::books
