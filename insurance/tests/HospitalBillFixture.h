#pragma once
// A database with the bill window's rights granted and a helper to write bills.
#include "core/testing/TestDatabase.h"
#include "insurance/hospital_bill/BillCommands.h"

namespace clinic::test {

class HospitalBillFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        for (const char* r : {"ab_insert_sorat_hesabe_bi", "ab_edit_sorat_hesabe_bi", "ab_del_sorat_hesabe_bi",
                              "ab_report_sorat_hesabe_bi", "ab_insert_bimar"})
            state.rights.insert(r, 1);
        state.Program_Tarikh = "1403/02/10";
        state.Program_Code_User = 7;
    }
    // A saved bill with the given columns set.
    qint64 bill(const QHash<QString, QVariant>& values) {
        insurance::hospital::BillRecord b = insurance::hospital::newBill(state);
        for (auto it = values.begin(); it != values.end(); ++it) b.set(it.key(), it.value());
        insurance::hospital::saveBill(db, state, b, nullptr);
        return b.id();
    }
    Row stored(qint64 id) { return db.first("SELECT * FROM sorat_hesabe_bimarestan WHERE id = ?", {id}); }
};

}  // namespace clinic::test
