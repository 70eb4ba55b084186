/*
 * Prepares the database state that voucher tests build from, and reads the result back as
 * comparable text. SetUp fills the account codes, percentages and settings but adds no visits or
 * deposits. A test adds those through ordinaryDay, or visit and deposit, runs a build, then
 * compares lines() with the expected strings. The helpers write through the database of DbTest, so
 * they work only after its SetUp has run.
 */
#pragma once
// A small centre for the vouchers: two doctors, two insurers, the payment kinds, one bank,
// and visit lines whose card payments equal the day's card deposits.
#include "accounts/vouchers/VoucherLines.h"
#include "core/db/Schema.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"

namespace clinic::test {

// Each party gets its own code_moein, so a line posted to the wrong account shows up in the
// compared text.
class VoucherFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Tarikh = "1405/02/10";
        state.Program_Code_User = 4;
        // 2026-04-30 is 1405/02/10, so the frozen clock and Program_Tarikh name the same day;
        // change them together.
        Clock::setNow(QDateTime(QDate(2026, 4, 30), QTime(11, 0)));
        // The visit table belongs to reception; the vouchers read only these columns.
        schema::ensureTable(db, "morajeat", {
            "code_morajeh INTEGER NOT NULL PRIMARY KEY", "code_bimar INTEGER", "tarikh VARCHAR(10)",
            "code_pezeshk INTEGER", "code_bimeh INTEGER", "code_pay INTEGER", "code_darman INTEGER",
            "r_bes {MONEY} DEFAULT 0 NOT NULL", "r_bimeh {MONEY} DEFAULT 0 NOT NULL"});
        // Doctor 2 has an insurance percentage of 0, so insured visits to that doctor cover the
        // case without a share.
        doctor(1, "دکتر الف", "30", "40", "611");
        doctor(2, "دکتر ب", "50", "0", "612");
        insurer(5, "تامین", "131");
        insurer(6, "سلامت", "132");
        // UPDATE changes nothing when a row is absent, so kinds 1 to 4 must already exist in pay.
        // Kind 3 gets code_moein 103 and code_tafzil 203.
        for (int k : {1, 2, 3, 4})
            db.exec("UPDATE pay SET code_kol='11', code_goroh='1', code_moein=?, code_tafzil=? WHERE code_pay=?",
                    {QString::number(100 + k), QString::number(200 + k), k});
        db.exec("INSERT INTO bank (code_bank, name_bank, code_kol, code_goroh, code_moein, code_tafzil) "
                "VALUES (1, 'ملت', '12', '1', '121', '9001')");
        for (const char* kind : {"pezeshkan", "daramad"}) {
            setSetting(db, "settingc", QString("code_kol_") + kind, "41");
            setSetting(db, "settingc", QString("code_goroh_") + kind, "4");
            // Wrapping the literal in QString compares the text; two bare char pointers would
            // compare addresses.
            setSetting(db, "settingc", QString("code_moein_") + kind, kind == QString("daramad") ? "411" : "412");
            setSetting(db, "settingc", QString("code_tafzil_") + kind, "0");
        }
    }
    void TearDown() override {
        Clock::reset();
        DbTest::TearDown();
    }
    // The second account is derived from the first: doctor 1 with moein 611 gets 31/3/611/701 and
    // 32/3/6112/801.
    void doctor(int code, const QString& name, const QVariant& naghd, const QVariant& bimeh, const QString& moein) {
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, darsad_naghd, darsad_bimeh, code_kol, code_goroh, "
                "code_moein, code_tafzil, code_kol_2, code_goroh_2, code_moein_2, code_tafzil_2) "
                "VALUES (?,?,?,?,'31','3',?,?,'32','3',?,?)",
                {code, name, naghd, bimeh, moein, QString::number(700 + code), moein + "2", QString::number(800 + code)});
    }
    void insurer(int code, const QString& name, const QString& moein) {
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, code_kol, code_goroh, code_moein, code_tafzil) "
                "VALUES (?,?,'13','1',?,?)", {code, name, moein, QString::number(500 + code)});
    }
    // Braced arguments are evaluated left to right, so the first visit gets code 1 and patient
    // 101.
    void visit(const QString& tarikh, int pezeshk, int bimeh, int pay, const char* bes, const char* sahmBimeh) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_pezeshk, code_bimeh, code_pay, code_darman, "
                "r_bes, r_bimeh) VALUES (?,?,?,?,?,?,?,?,?)",
                {++visits, 100 + visits, tarikh, pezeshk, bimeh, pay, 10, Money::parse(bes).toVariant(),
                 Money::parse(sahmBimeh).toVariant()});
    }
    void deposit(const QString& tarikh, int bank, const char* mablagh) {
        db.exec("INSERT INTO Variz_Be_Hesab_Banki (code_morajeh, tarikh, mablagh, code_bank) VALUES (0,?,?,?)",
                {tarikh, Money::parse(mablagh).toVariant(), bank});
    }
    // The day of the fixture: cash, cheque and card payments, insurers' shares; the card
    // payment (kind 3) reaches the bank as the day's deposit.
    void ordinaryDay() {
        // Doctor 1's shares do not come out whole: 30 percent of 333 is 99.9 and 40 percent of
        // 2001 is 800.4.
        visit("1405/02/10", 1, 5, 1, "1000", "2001");
        visit("1405/02/10", 1, 6, 2, "333", "0");
        visit("1405/02/10", 2, 5, 3, "700", "999");
        visit("1405/02/09", 2, 5, 1, "5000", "5000");   // outside the range
        deposit("1405/02/10", 1, "700");
        deposit("1405/02/11", 1, "9999");               // outside the range
    }
    // The lines of a system as "f13|f14|f16|f17|f18|f19|f20", in written order.
    QStringList lines(int codeSystem) {
        // Rows with radif 0 are name rows and are skipped. f15 is left out of the text, so a wrong
        // value there goes unnoticed by these comparisons.
        QStringList out;
        for (const Row& r : db.rows("SELECT * FROM link_hesabdari WHERE code_system=? AND radif>0 ORDER BY id",
                                    {codeSystem}))
            out << QStringList{r.text("f13"), r.text("f14"), r.text("f16"), r.text("f17"), r.text("f18"),
                               r.text("f19"), r.text("f20")}.join('|');
        return out;
    }
    int visits = 0;
};

}  // namespace clinic::test
