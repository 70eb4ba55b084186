#pragma once
// What the package vouchers read besides the visit lines: the account codes kept on the
// source rows (doctors, insurers, banks, payment kinds, services, the settings row), the
// payment kinds the settings leave out, and the whole-amount rules of the packages.
//
// A build first gathers its lines and every account they need; a source row that is
// missing, or an account code left empty, is noted instead of writing a line with an empty
// code, so the build can refuse with the full list before anything is written.
#include "core/db/Database.h"
#include "core/money/Money.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace clinic::books {

// Reads rows of account sources by key, once per build, and notes what is missing.
class AccountSource {
public:
    explicit AccountSource(Database& db) : m_db(db) {}

    // The named columns of the row of `table` whose `keyColumn` is `key` (bound), as texts.
    // Notes "table key: column, ..." for a missing row or empty (trimmed) columns and gives
    // empty texts for them.
    QStringList accounts(const QString& table, const QString& keyColumn, const QVariant& key,
                         const QStringList& columns);
    // One column of the same row as text, "" when the row is missing (no note).
    QString text(const QString& table, const QString& keyColumn, const QVariant& key, const QString& column);
    // A whole or decimal number of the row (a doctor's percentage); noted as missing when the
    // row is missing or the value is empty or no number.
    Money number(const QString& table, const QString& keyColumn, const QVariant& key, const QString& column);
    // A column of the settings row `settingc`, noted when empty.
    QString setting(const QString& column);

    const QStringList& missing() const { return m_missing; }

private:
    const Row* row(const QString& table, const QString& keyColumn, const QVariant& key);
    void note(const QString& what);
    Database& m_db;
    QHash<QString, Row> m_rows;        // "table|key" -> row (an empty Row when there is none)
    QStringList m_missing;
};

// The payment kinds the setting `code_pay_adam_mohasebe_hesabdari` leaves out of the
// vouchers: a list of kinds ("5, 7") or the old fragment form (" and code_pay<>5 and
// code_pay<>7"). Anything else throws InputError naming the setting, so no raw text ever
// reaches a statement.
QList<qint64> excludedPayKinds(Database& db);
// " AND code_pay NOT IN (?,?)" for the kinds (empty for none), with their values in params.
QString payKindCondition(const QList<qint64>& kinds, QVariantList& params);

// Trunc toward zero to a whole amount.
Money wholeDown(Money m);
// Trunc(amount / 100): the packages that keep their books in hundreds.
Money hundredthDown(Money m);
// Trunc(amount × percent / 100), exact in fixed point.
Money shareDown(Money amount, Money percent);

// " تا " + to when the range spans more than one day, for descriptions that name both dates.
QString rangeTail(const QString& from, const QString& to);

}  // namespace clinic::books
