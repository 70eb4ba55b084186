#pragma once
// Account codes and names of a voucher's sources, read by key once per build and kept for
// its length. Whatever a build needs and does not find (a source row, its general or
// subsidiary account, a doctor's share percentage) is gathered, so that the build can be
// refused with the whole list at once instead of writing lines with empty codes.
#include "core/money/Money.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "accounts/vouchers/AccountSources.h"
#include "core/db/Row.h"

namespace clinic {
class Database;
}

namespace clinic::accounts::vouchers {

struct AccountCodes {
    QString kol, goroh, moein, tafzil;   // code_kol, code_goroh, code_moein, code_tafzil
};

class AccountLookup {
public:
    explicit AccountLookup(Database& db) : m_db(db) {}

    // Accounts on the source rows (suffix "_2": a doctor's insurance share).
    AccountCodes doctorCash(qint64 codePezeshk) { return codes("pezeshkan", "code_pezeshk", codePezeshk); }
    AccountCodes doctorInsurance(qint64 codePezeshk) { return codes("pezeshkan", "code_pezeshk", codePezeshk, "_2"); }
    AccountCodes insurer(qint64 codeBimeh) { return codes("bimeha", "code_bimeh", codeBimeh); }
    AccountCodes bank(qint64 codeBank) { return codes("bank", "code_bank", codeBank); }
    AccountCodes payKind(qint64 codePay) { return codes("pay", "code_pay", codePay); }
    AccountCodes goods(qint64 codeKala) { return codes("kala", "code_kala", codeKala); }
    AccountCodes party(const QString& codeTafzil) { return codes("moshtari", "code_tafzil", codeTafzil); }
    // The settingc accounts of the doctors' total and of the centre's income.
    AccountCodes doctorsTotal() { return settingCodes("pezeshkan"); }
    AccountCodes centreIncome() { return settingCodes("daramad"); }

    // A doctor's share percentages (darsad_naghd, darsad_bimeh); 0 and noted when missing.
    Money cashPercent(qint64 codePezeshk) { return percent(codePezeshk, "darsad_naghd"); }
    Money insurancePercent(qint64 codePezeshk) { return percent(codePezeshk, "darsad_bimeh"); }

    // Names as the line descriptions carry them.
    // "<name> <percent> درصد نقد " or "<name> <percent> درصد بیمه "
    QString doctorLabel(qint64 codePezeshk, bool cash);
    QString insurerName(qint64 codeBimeh) { return name("bimeha", "code_bimeh", codeBimeh, "name_bimeh"); }
    QString bankName(qint64 codeBank) { return name("bank", "code_bank", codeBank, "name_bank"); }
    QString payName(qint64 codePay) { return name("pay", "code_pay", codePay, "name_pay"); }
    QString goodsName(qint64 codeKala) { return name("kala", "code_kala", codeKala, "name_kala"); }
    QString partyName(const QString& codeTafzil) { return name("moshtari", "code_tafzil", codeTafzil, "name_moshtari"); }

    // One column of a source row by key ("" when the row or the value is missing; noted as
    // missing when `required`). Table and columns are the program's own names.
    QString text(const QString& table, const QString& keyColumn, const QVariant& key, const QString& column,
                 bool required);

    // The rows of a table another desk owns, as its owner handed them over for the keys this
    // voucher asks (one reading for all of them): those keys are then never read here.
    void supply(const QString& table, const QString& keyColumn, const QString& nameColumn,
                const QList<qint64>& keys, const AccountSourceRows& rows);

    // What was not found, one entry per source and column set, in the order first met.
    const QStringList& missing() const { return m_missing; }
    // The refusal of a build that missed something; empty when nothing is missing.
    QString refusal() const;

private:
    AccountCodes codes(const QString& table, const QString& keyColumn, const QVariant& key, const QString& suffix = {});
    AccountCodes settingCodes(const QString& kind);
    Money percent(qint64 codePezeshk, const QString& column);
    QString name(const QString& table, const QString& keyColumn, const QVariant& key, const QString& column);
    // The source row; empty when there is none or several.
    const Row& row(const QString& table, const QString& keyColumn, const QVariant& key);
    void note(const QString& entry);
    // A source row that is not there, or that several rows share.
    void noteAbsent(const QString& table, const QString& keyColumn, const QVariant& key);

    Database& m_db;
    QHash<QString, Row> m_rows;
    QSet<QString> m_several;
    QStringList m_missing;
};

}  // namespace clinic::accounts::vouchers
