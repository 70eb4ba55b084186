#pragma once
// A small registry: one service of insurer 5 / department 7 (the patient's own insurer is
// another), a doctor, three patients of whom two share part of an insurance number, and a
// sheet and a line already recorded on each side of zero.
#include "core/money/Money.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"
#include "insurance/registry_entry/EntryAdd.h"

namespace clinic::test {

class RegistryEntryFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Clock::setNow(QDateTime(QDate(2023, 8, 23), QTime(10, 15, 0)));
        state.Program_Tarikh = "1402/06/01";
        state.Program_Tarikh_Shift = "1402/06/01";
        state.Program_Code_User = 3;
        state.Program_Code_Shift = 2;
        state.Program_code_shobeh = 4;
        state.rights.insert("ab_insert_noskheh", 1);
        db.execute("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (?, ?), (?, ?)",
                   {5, QStringLiteral("تامين"), 9, QStringLiteral("آزاد")});
        db.execute("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (?, ?)", {7, QStringLiteral("دندان")});
        db.execute("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, code_takhasos) VALUES (?, ?, ?)",
                   {12, QStringLiteral("دكتر رضايي"), 31});
        db.execute("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, code_ertebat, "
                   "code_noa_khedmat, r_azad, r_bimar, r_bimeh) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {70, QStringLiteral("ويزيت"), 5, 7, "97010", 2, Money::parse("150000.5").toVariant(),
                    Money::parse("45000").toVariant(), Money::parse("105000.5").toVariant()});
        const QString patient =
            "INSERT INTO bimaran (code_bimar, name, famil, code_bimeh, sh_bimeh, sh_kargozini, code_meli, barcode, "
            "tavalod, tarikh_etebar_daftar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        db.execute(patient, {21, QStringLiteral("علي"), QStringLiteral("احمدي"), 9, "1234567890123456", "K-88",
                             "0012345678", "BC21", "1368/03/01", "1402/01/01"});
        db.execute(patient, {22, QStringLiteral("مريم"), QStringLiteral("كريمي"), 9, "55501", "", "0098765432", "",
                             QVariant(), ""});
        db.execute(patient, {23, QStringLiteral("رضا"), QStringLiteral("نوري"), 9, "55502", "", "", "", "1352/01/01", ""});
        db.execute("INSERT INTO noskhehha (code_noskheh, tarikh_noskheh, sh_bimeh, code_pezeshk) VALUES (?, ?, ?, ?), "
                   "(?, ?, ?, ?)",
                   {40, "1402/05/01", "x", 12, -7, "1402/05/01", "y", 12});
        db.execute("INSERT INTO morajeat (code_morajeh, tarikh) VALUES (?, ?), (?, ?)",
                   {500, "1402/05/01", -3, "1402/05/01"});
    }
    void TearDown() override {
        Clock::reset();
        DbTest::TearDown();
    }
    // A complete entry for patient 21 with doctor 12 and service 70.
    insurance::entry::EntryInput complete() const {
        insurance::entry::EntryInput in;
        in.sheetDate = "1402/05/20";
        in.validityDate = "1402/09/30";
        in.page = "3";
        in.insuranceNumber = "1234567890123456";
        in.code_bimar = 21;
        in.code_pezeshk = 12;
        in.code_takhasos = 31;
        in.code_darman = 70;
        return in;
    }
    qint64 count(const QString& table) { return db.scalar("SELECT count(*) FROM " + table).toLongLong(); }
    QString validityOf(qint64 codeBimar) {
        return db.scalar("SELECT tarikh_etebar_daftar FROM bimaran WHERE code_bimar=?", {codeBimar}).toString();
    }
};

}  // namespace clinic::test
