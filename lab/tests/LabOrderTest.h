/*
 * Gives order tests helpers that save headers and lines through the order functions themselves,
 * while tariff and department go in by plain SQL. A test calls tariff() first, then savedOrder(),
 * then addLine() with the order's code and a tariff's radif. header() reads the order back, since
 * totals stored by a line save don't reach a header already held.
 */
#pragma once
// The laboratory order's tests share this desk: a user with the sheet rights, the working
// date 1402/05/17, the laboratory department 4 and a tariff typed row by row.
#include "core/testing/TestDatabase.h"
#include "lab/orders/LabOrders.h"

namespace clinic::test {

inline Money M(qint64 whole) { return Money::whole(whole); }

class LabOrderTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        for (const char* r : {"ab_insert_noskheh", "ab_edit_noskheh", "ab_del_noskheh"}) state.rights.insert(r, 1);
        state.Program_Tarikh = "1402/05/17";
        state.Program_Code_User = 3;
        state.Program_Code_Shift = 2;
        setDepartment(4);
    }
    // Updates whatever rows setting has and inserts none, so one must already exist.
    void setDepartment(qint64 d) { db.exec("UPDATE setting SET code_bakhsh_azmayeshgah = ?", {d}); }

    // Filled by position, so field order matters: {21, 2, 4, 100, "10000", 3000, 7000} leaves the
    // remaining amounts 0.
    struct Tariff {
        qint64 code_darman, code_bimeh, code_bakhsh, radif;
        QString r_azad;
        qint64 r_bimar = 0, r_bimeh = 0, r_mabeh = 0, r_takhfif = 0, r_yaraneh = 0, r_mokammel = 0;
    };
    void tariff(const Tariff& t) {
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, radif, code_ertebat, "
                "code_tabagheh_darman, r_azad, r_bimar, r_bimeh, r_mabeh, r_takhfif, r_yaraneh, r_mokammel, r_pezeshk) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {t.code_darman, "Test " + QString::number(t.radif), t.code_bimeh, t.code_bakhsh, t.radif,
                 "E" + QString::number(t.radif), 7, Money::parse(t.r_azad).toVariant(), M(t.r_bimar).toVariant(),
                 M(t.r_bimeh).toVariant(), M(t.r_mabeh).toVariant(), M(t.r_takhfif).toVariant(),
                 M(t.r_yaraneh).toVariant(), M(t.r_mokammel).toVariant(), M(0).toVariant()});
    }

    // The patient is always 77, so balances read for 77 add up all orders a test saves.
    lab::orders::OrderHeader savedOrder(qint64 code_bimeh = 2, const QString& tarikh = "1402/05/17") {
        lab::orders::OrderHeader h = *lab::orders::newOrder(db, state);
        h.code_bimeh = code_bimeh;
        h.code_bimar = 77;
        h.tarikh = tarikh;
        EXPECT_TRUE(lab::orders::saveHeader(db, state, h).saved());
        return h;
    }
    // A line typed into the order: priced by its test, then saved.
    lab::orders::OrderLine addLine(qint64 order, qint64 radif, bool free = false) {
        lab::orders::OrderLine l;
        l.code_noskheh = order;
        // Set before pricing: a free 6,000 test then costs the patient 6,000, not the tariff's
        // 1,800.
        l.not_bimeh = free;
        lab::orders::priceLine(db, *lab::orders::loadOrder(db, order), l, radif);
        const lab::orders::LineSave s = lab::orders::saveLine(db, state, l);
        EXPECT_TRUE(s.saved()) << s.refusal.toStdString();
        return l;
    }
    // The order must exist; after a deletion, check loadOrder() itself.
    lab::orders::OrderHeader header(qint64 order) { return *lab::orders::loadOrder(db, order); }
};

}  // namespace clinic::test
