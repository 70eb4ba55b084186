#pragma once
// A small month of a clinic for the package vouchers: two doctors, two insurers, a bank,
// payment kinds 1 (cash) and 3 (card), two services, with every account filled in, and
// card payments that equal the bank deposits of the range.
#include "accounts/vouchers/VoucherTargets.h"
#include "core/db/Schema.h"
#include "core/money/Money.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace clinic::test {

class VoucherBooksTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        // The source tables belong to reception and the lookup tables; only these columns are read.
        const QStringList accounts = {"code_kol VARCHAR(10)", "code_goroh VARCHAR(10)", "code_moein VARCHAR(10)",
                                      "code_tafzil VARCHAR(10)"};
        ensure("morajeat", {"code_morajeh INTEGER NOT NULL", "code_bimar INTEGER", "tarikh VARCHAR(10)",
                            "code_pezeshk INTEGER", "code_bimeh INTEGER", "code_pay INTEGER", "code_darman INTEGER",
                            "r_bes {MONEY} DEFAULT 0 NOT NULL", "r_bimeh {MONEY} DEFAULT 0 NOT NULL"});
        ensure("pezeshkan", QStringList{"code_pezeshk INTEGER NOT NULL", "name_pezeshk VARCHAR(100)",
                                        "darsad_naghd INTEGER", "darsad_bimeh INTEGER", "code_kol_2 VARCHAR(10)",
                                        "code_goroh_2 VARCHAR(10)", "code_moein_2 VARCHAR(10)",
                                        "code_tafzil_2 VARCHAR(10)"} + accounts);
        ensure("bimeha", QStringList{"code_bimeh INTEGER NOT NULL", "name_bimeh VARCHAR(100)",
                                     "code_tafzil_bimaran VARCHAR(10)"} + accounts);
        ensure("bank", QStringList{"code_bank INTEGER NOT NULL", "name_bank VARCHAR(100)"} + accounts);
        ensure("pay", QStringList{"code_pay INTEGER NOT NULL", "name_pay VARCHAR(50)"} + accounts);
        ensure("darmanha", {"code_darman INTEGER NOT NULL", "name_darman VARCHAR(100)", "code_tafzil VARCHAR(10)"});
        for (const char* kind : {"pezeshkan", "daramad"})
            for (const char* level : {"kol", "goroh", "moein", "tafzil"})
                setSetting(db, "settingc", QStringLiteral("code_%1_%2").arg(level, kind),
                           QStringLiteral("%1-%2").arg(QString(kind).left(2), level));

        for (const char* t : {"pezeshkan", "bimeha", "bank", "pay"}) db.exec(QStringLiteral("DELETE FROM %1").arg(t));
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, darsad_naghd, darsad_bimeh, code_kol, code_goroh,"
                " code_moein, code_tafzil, code_kol_2, code_goroh_2, code_moein_2, code_tafzil_2) VALUES"
                " (1, 'Dr A', 30, 20, 'K1', 'G1', 'M1', 'T1', 'K1b', 'G1b', 'M1b', 'T1b'),"
                " (2, 'Dr B', 50, 0, 'K2', 'G2', 'M2', 'T2', 'K2b', 'G2b', 'M2b', 'T2b')");
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, code_tafzil_bimaran, code_kol, code_goroh, code_moein,"
                " code_tafzil) VALUES (0, 'Free', 'PB0', 'BK0', 'BG0', 'BM0', 'BT0'),"
                " (4, 'Tamin', 'PB4', 'BK4', 'BG4', 'BM4', 'BT4')");
        db.exec("INSERT INTO bank (code_bank, name_bank, code_kol, code_goroh, code_moein, code_tafzil) VALUES"
                " (7, 'Melli', 'NK7', 'NG7', 'NM7', 'NT7')");
        db.exec("INSERT INTO pay (code_pay, name_pay, code_kol, code_goroh, code_moein, code_tafzil) VALUES"
                " (1, 'Cash', 'PK1', 'PG1', 'PM1', 'PT1'), (3, 'Card', 'PK3', 'PG3', 'PM3', 'PT3')");
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_tafzil) VALUES (11, 'Visit', 'S11'),"
                " (12, 'Xray', 'S12')");
    }

    void ensure(const QString& table, const QStringList& cols) {
        schema::ensureTable(db, table, cols);
        schema::ensureColumns(db, table, cols);
    }
    // A visit line: doctor, insurer, kind, service, paid and insurer's share.
    void visit(const QString& day, int doctor, int insurer, int kind, int service, const char* paid,
               const char* insured, int patient = 70) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_pezeshk, code_bimeh, code_pay,"
                " code_darman, r_bes, r_bimeh) VALUES (?,?,?,?,?,?,?,?,?)",
                {++visits, patient, day, doctor, insurer, kind, service, Money::parse(paid).toVariant(),
                 Money::parse(insured).toVariant()});
    }
    void deposit(const QString& day, int bank, const char* amount) {
        db.exec("INSERT INTO Variz_Be_Hesab_Banki (tarikh, code_bank, mablagh) VALUES (?,?,?)",
                {day, bank, Money::parse(amount).toVariant()});
    }
    // The usual fixture: cash and card payments, insurer shares, deposits equal to the card.
    void month() {
        visit("1403/02/01", 1, 4, 1, 11, "150000", "350000");
        visit("1403/02/01", 2, 0, 3, 12, "200000", "0");
        visit("1403/02/03", 1, 4, 3, 12, "99999", "123456");
        visit("1403/03/01", 1, 4, 1, 11, "777700", "0");   // outside the range
        deposit("1403/02/02", 7, "299999");
        deposit("1403/03/02", 7, "5000");                  // outside the range
    }
    // Lines of a system as "radif|f13|f14|f15|f16|f17|f18|f19|f20", in written order.
    QStringList lines(int codeSystem) {
        QStringList out;
        for (const Row& r : db.rows("SELECT radif, f13, f14, f15, f16, f17, f18, f19, f20 FROM link_hesabdari"
                                    " WHERE code_system = ? AND radif > 0 ORDER BY id", {codeSystem})) {
            QStringList v;
            for (int i = 0; i < r.count(); ++i) v << r.at(i).toString();
            out << v.join('|');
        }
        return out;
    }
    qint64 lineCount(int codeSystem) {
        return db.scalar("SELECT COUNT(*) FROM link_hesabdari WHERE code_system = ? AND radif > 0", {codeSystem})
            .toLongLong();
    }
    // Files written under Export/Link_Hesabdari.
    QStringList exported() {
        return QDir(home->path() + "/Export/Link_Hesabdari").entryList(QDir::Files, QDir::Name);
    }
    // Builds the system's voucher as the window's confirm does: whole or not at all.
    accounts::vouchers::VoucherResult build(int codeSystem, const QString& from, const QString& to) {
        return accounts::vouchers::buildVoucher(db, state, codeSystem, from, to);
    }
    // The entries a refusal names, one a line after its heading.
    static QStringList missing(const accounts::vouchers::VoucherResult& r) { return r.refusal.split('\n').mid(1); }
    qint64 visits = 0;
};

}  // namespace clinic::test
