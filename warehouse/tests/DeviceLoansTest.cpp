/*
 * Checks the rules for lending devices: when a device is due for service, how its remaining time
 * is worked out, how a loan is opened, returned and searched, and that a refusal leaves the tables
 * as they were. Some tests insert loans directly with loan(), others go through DeviceLoans, which
 * takes the date, user and rights from state. Moving state.Program_Tarikh between two calls
 * therefore plays a later day.
 */
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "warehouse/device_loans/DeviceLoans.h"
#include "warehouse/device_loans/DeviceService.h"
#include "warehouse/tests/DoclistFixture.h"

using namespace clinic;
using namespace clinic::warehouse;

namespace {

class DeviceLoansTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        // The patients' table has to exist before the insert into bimaran below.
        test::ensureNeighbourTables(db);
        state.Program_Tarikh = "1400/07/10";
        state.Program_Code_User = 3;
        for (const char* r : {"ab_insert_darman", "ab_edit_darman", "ab_delete_darman", "ab_tanzimat"})
            state.rights.insert(r, 1);
        db.execute("insert into dastgah (code_dastgah, name_dastgah, tarikh_service, time_service)"
                   " values (1, 'SN-1', '1400/06/01', 100)");
        db.execute("insert into bimaran (code_bimar, name, famil) values (44, 'Sara', 'Ahmadi')");
    }
    // An empty return date is stored as null, which means the device is still out.
    void loan(const QString& tarikh, qint64 use, const QString& back = {}, qint64 device = 1) {
        db.execute("insert into foto_terapi (code_bimar, tarikh, tarikh_bargasht, use_time, code_dastgah)"
                   " values (44, ?, ?, ?, ?)", {tarikh, back.isEmpty() ? QVariant() : QVariant(back), use, device});
    }
    qint64 mandeh() { return db.scalar("select time_mandeh from dastgah where code_dastgah = 1").toLongLong(); }
    // Built before SetUp fills state; the tests rely on it seeing later changes of the date and
    // the rights.
    DeviceLoans loans{db, state};
};

TEST_P(DeviceLoansTest, TheWarningComesWhenUseSinceTheServiceExceedsTheInterval) {
    loan("1400/06/02", 60, "1400/06/05");
    loan("1400/06/10", 40, "1400/06/12");
    EXPECT_FALSE(deviceNeedsService(db, 1));        // 100 of 100: not due yet
    loan("1400/06/20", 1);                           // still out: counts for the warning
    // 60 + 40 + 1 = 101 exceeds the interval of 100, while exactly 100 gave no warning.
    EXPECT_TRUE(deviceNeedsService(db, 1));
    EXPECT_FALSE(deviceNeedsService(db, 99));       // no such device: no warning
}

TEST_P(DeviceLoansTest, ServiceDayAndOpenLoansCountDifferentlyForWarningAndRemainingTime) {
    loan("1400/06/01", 30, "1400/06/03");   // on the service day: remaining time only
    loan("1400/06/04", 50);                  // still out: warning only
    loan("1400/06/05", 20, "1400/06/06");    // both
    loan("1400/05/20", 500, "1400/06/02");   // before the service: neither
    loan("1400/06/07", 9, "1400/06/08", 2);  // another device
    EXPECT_FALSE(Niaz_Be_Service(db, 1, 70, "1400/06/01"));   // 50 + 20 = 70
    // The same 70 hours against an interval of 69.
    EXPECT_TRUE(Niaz_Be_Service(db, 1, 69, "1400/06/01"));
    Mohasebe_Time_Mandeh(db);
    // The loan still out is not deducted: the returned 30 and 20 leave 50.
    EXPECT_EQ(mandeh(), 100 - (30 + 20));
}

TEST_P(DeviceLoansTest, ALoanIsDatedAndReturnedOnTheWorkingDate) {
    Loan l = loans.newLoan();
    EXPECT_EQ(l.tarikh, "1400/07/10");
    l.codeBimar = 44;
    l.codeDastgah = 1;
    loans.save(l);
    ASSERT_GT(l.id, 0);
    EXPECT_EQ(loans.outstanding().size(), 1u);
    // Spaces around the number are ignored, and the name is first name and family name joined.
    EXPECT_EQ(loans.searchOpenByPatient(" 44 ").front().text("name_bimar"), "Sara Ahmadi");

    state.Program_Tarikh = "1400/07/15";
    // returned() hands back a loan carrying the current working date as its return date; save then
    // stores it.
    Loan back = loans.returned(*loans.load(l.id));
    back.useTime = 12;
    loans.save(back);
    const Loan read = *loans.load(l.id);
    EXPECT_EQ(read.tarikhBargasht, "1400/07/15");
    EXPECT_EQ(read.useTime, 12);
    EXPECT_EQ(db.scalar("select code_user_insert from foto_terapi where id = ?", {l.id}).toLongLong(), 3);
    EXPECT_TRUE(loans.outstanding().empty());
    EXPECT_TRUE(loans.searchOpenByDevice("1").empty());
    EXPECT_EQ(loans.searchByLoan(QString::number(l.id)).size(), 1u);

    // A second workstation's copy read before the return cannot overwrite it.
    l.sharh = "stale";
    EXPECT_THROW(loans.save(l), StaleRowError);
}

TEST_P(DeviceLoansTest, SearchTextsAreNumbersOrAMessage) {
    loan("1400/06/02", 5);
    // Text that merely starts with a number must be refused, not cut to 1 or passed into the SQL.
    for (auto search : {&DeviceLoans::searchByLoan, &DeviceLoans::searchOpenByDevice, &DeviceLoans::searchOpenByPatient})
        EXPECT_THROW((loans.*search)("1 or 1=1"), InputError);
    EXPECT_EQ(loans.searchOpenByDevice("1").size(), 1u);
}

TEST_P(DeviceLoansTest, RightsAreCheckedBeforeAnyWrite) {
    state.rights.clear();
    // The loan has no patient or device yet, so getting the message about the right shows that the
    // right is checked first.
    Loan l = loans.newLoan();
    try {
        loans.save(l);
        FAIL();
    } catch (const InputError& e) {
        EXPECT_EQ(e.message(), loanNoRightText());
    }
    Device d{.codeDastgah = 5, .nameDastgah = "SN-5"};
    try {
        loans.saveDevice(d);
        FAIL();
    } catch (const InputError& e) {
        EXPECT_EQ(e.message(), deviceNoRightText());
    }
    EXPECT_EQ(db.scalar("select count(*) from foto_terapi").toInt(), 0);
    // Only the device from SetUp is there; device 5 was not added.
    EXPECT_EQ(db.scalar("select count(*) from dastgah").toInt(), 1);
}

CLINIC_ON_ENGINES(DeviceLoansTest);

}  // namespace
