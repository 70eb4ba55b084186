/*
 * Sets up a clinic day for tests of the automatic issue. SetUp fills state with the user, the
 * working date and the right, and writes the three settings the issue depends on; the helpers then
 * insert goods and visit rows and read back counts and document ids. A test starts from a state
 * where issuing is allowed, and takes away one right or setting at a time to reach a refusal.
 */
#pragma once
// Goods and reception's visit rows of consumable goods, as the automatic issue meets them.
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"

namespace clinic::test {

class ConsumptionTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 7;
        state.Program_Name_User = "anbardar";
        state.Program_Tarikh = "1403/05/10";
        state.rights.insert("ab_auto_sabte_masraf_daro_dar_anbar", 1);
        setSetting(db, "setting", "Code_Anbar_Masraf_Daro", 3);
        setSetting(db, "setting", "Code_Tafzil_Masraf_Daro", "1234");
        setSetting(db, "setting", "Auto_Sabte_Masraf_Daro_Dar_Anbar", 1);
    }
    // The price goes through Money::parse, so a fraction such as "1250.7" arrives as a Money value
    // and not as a double.
    void goods(qint64 code, const QString& barcode, const QString& fiForosh, qint64 unit = 4) {
        db.exec("INSERT INTO kala (code_kala, name_kala, barcode, code_unit, fi_forosh) VALUES (?, ?, ?, ?, ?)",
                {code, "goods " + QString::number(code), barcode, unit, Money::parse(fiForosh).toVariant()});
    }
    // A visit row: consumable goods (code_daro 2) unless told otherwise.
    void visit(qint64 code, const QString& tarikh, const QString& barcode, int tedad, int codeDaro = 2,
               const QVariant& idAnbarHdr = QVariant()) {
        // Without a document the id is bound as a typed null, and docOf then returns null.
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, barcode, tedad_darman, code_daro, ID_Anbar_Hdr)"
                " VALUES (?, ?, ?, ?, ?, ?)",
                {code, tarikh, barcode, tedad, codeDaro, idAnbarHdr.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : idAnbarHdr});
    }
    qint64 count(const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params).toLongLong(); }
    QVariant docOf(qint64 codeMorajeh) {
        return db.scalar("SELECT ID_Anbar_Hdr FROM morajeat WHERE code_morajeh = ?", {codeMorajeh});
    }
};

}  // namespace clinic::test
