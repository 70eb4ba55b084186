/*
 * Checks that repricing stored visit lines over a date range rewrites just the lines it may touch,
 * and that a refused run leaves the amounts alone. The fixture gives service 7 a known tariff and
 * inserts visit lines priced 1, so a line that took the tariff is told from an untouched one by
 * its r_azad. The tests then call repriceVisits and read the lines back from the database, looking
 * at the outcome's counts or refusal as well as the stored amounts.
 */
#include "reception/tariff_bulk/TariffBulk.h"
#include "reception/tariff_bulk/VisitRepricing.h"
#include "reception/tests/ReportMonthFixture.h"

using namespace clinic;
using namespace clinic::reception;

namespace {

class TariffBulkRepricingTest : public test::ReportMonthTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: the lines after it change the state and the service
        // row it prepares.
        ReportMonthTest::SetUp();
        state.Program_admin = true;
        // Five different non-zero prices, so a column filled from the wrong source shows up in the
        // checks. The statement updates a row that must already exist; it inserts none.
        db.exec("UPDATE darmanha SET r_azad=1000, r_bimar=300, r_bimeh=700, r_mabeh=50, r_pezeshk=800, r_takhfif=0,"
                " r_yaraneh=0, r_mokammel=0 WHERE code_darman=7");
        set("settinga", "code_darman_takhfif_etebari", 8);   // credit lines are service 8
    }
    // A line of service `darman` priced 1 everywhere, paid 123, doctor's discount 10.
    void line(qint64 code, const char* tarikh, qint64 darman = 7, qint64 count = 1, qint64 bimeh = 2,
              int esterdad = 0, int permanent = 0) {
        // The bound values follow the column list, where the insurer comes before the count, while
        // the parameters of line() have the count first. r_pezeshk is not set here, so its value
        // after a run comes from the repricing.
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_bakhsh, code_pezeshk, code_darman,"
                " code_user_insert, code_shift, code_pay, code_bimeh, tedad_darman, esterdad, code_sabt_daem_darman,"
                " r_azad, r_bimar, r_bimeh, r_mabeh, r_bed, r_bes, r_takhfif_p)"
                " VALUES (?,?,100,1,5,?,3,1,1,?,?,?,?,1,1,1,1,1,123,10)",
                {code, tarikh, darman, bimeh, count, esterdad, permanent});
    }
    Row read(qint64 code) { return db.first("SELECT * FROM morajeat WHERE code_morajeh=?", {code}); }
    // Queries the line again on each call, so a value read after a run is the stored one.
    Money m(qint64 code, const char* c) { return Money::fromVariant(read(code).value(c)); }
};
CLINIC_ON_ENGINES(TariffBulkRepricingTest);

TEST_P(TariffBulkRepricingTest, OnlyOrdinaryLinesOfTheRangeTakeTheTariffTimesTheirCount) {
    line(1, "1403/05/02", 7, 2);
    line(2, "1403/05/02", 7, 1, 2, 0, 1);    // permanent
    line(3, "1403/05/02", 7, 1, 2, 1);       // refunded
    line(4, "1403/05/02", 7, -1);            // a return's counter line
    line(5, "1403/05/02", 8);                // credit line
    line(6, "1403/06/01");                   // after the range
    line(7, "1403/05/03", 7, 1, 9);          // another insurer
    // Taken before the run and including row_version, so a needless write that leaves the amounts
    // equal is caught too.
    std::map<qint64, QVariantMap> before;
    for (qint64 c = 2; c <= 7; ++c) {
        QVariantMap v;
        for (const char* col : {"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_bed", "row_version"})
            v.insert(col, m(c, col).toPlainText());
        before[c] = v;
    }

    reception::tariffbulk::RepriceRange r{"1403/05/01", "1403/05/31", 2, 0, true};
    const reception::tariffbulk::RepriceOutcome o = reception::tariffbulk::repriceVisits(db, state, r);
    ASSERT_TRUE(o.ran) << o.refusal.toStdString();
    EXPECT_EQ(o.priced, 1);
    EXPECT_EQ(o.payables, 1);
    EXPECT_EQ(m(1, "r_azad"), Money::whole(2000));
    EXPECT_EQ(m(1, "r_bimar"), Money::whole(600));
    EXPECT_EQ(m(1, "r_bimeh"), Money::whole(1400));
    EXPECT_EQ(m(1, "r_mabeh"), Money::whole(100));
    EXPECT_EQ(m(1, "r_pezeshk"), Money::whole(1600));
    // Paid amount and doctor's discount stay; the payable counts the discount.
    EXPECT_EQ(m(1, "r_bes"), Money::whole(123));
    EXPECT_EQ(m(1, "r_takhfif_p"), Money::whole(10));
    // 2000 - 1400 + 100 - 10: price less the insurer's share, plus r_mabeh, less the doctor's
    // discount. The 123 already paid is not subtracted.
    EXPECT_EQ(m(1, "r_bed"), Money::whole(690));
    for (qint64 c = 2; c <= 7; ++c)
        for (auto it = before[c].begin(); it != before[c].end(); ++it)
            EXPECT_EQ(m(c, it.key().toUtf8().constData()).toPlainText(), it.value().toString()) << c << " " << it.key().toStdString();

    // The same range again finds nothing to change and leaves the lines' versions alone.
    const QString version = m(1, "row_version").toPlainText();
    const reception::tariffbulk::RepriceOutcome again = reception::tariffbulk::repriceVisits(db, state, r);
    EXPECT_EQ(again.priced, 0);
    EXPECT_EQ(again.payables, 0);
    EXPECT_EQ(m(1, "row_version").toPlainText(), version);
    // A line whose service left the tariff keeps its amounts; its payable follows them.
    db.exec("UPDATE morajeat SET r_bed=0 WHERE code_morajeh=1");
    db.exec("UPDATE darmanha SET code_darman=70 WHERE code_darman=7");
    // Bounds typed in Persian digits name the same days.
    const reception::tariffbulk::RepriceRange persian{QStringLiteral("۱۴۰۳/۰۵/۰۱"), QStringLiteral("١٤٠٣/٠٥/٣١"), 2, 0, true};
    EXPECT_EQ(reception::tariffbulk::repriceVisits(db, state, persian).payables, 1);
    EXPECT_EQ(m(1, "r_azad"), Money::whole(2000));
    EXPECT_EQ(m(1, "r_bed"), Money::whole(690));
}

TEST_P(TariffBulkRepricingTest, RefusedWithoutAdministratorOrWithABadRange) {
    // This date lies inside the clerk's range, which is itself valid, so in that case only the
    // missing administrator flag can keep the line at 1.
    line(1, "1403/01/31");
    struct Case {
        const char* name;
        bool admin;
        QString from, to;
        QString refusal;
    };
    for (const Case& c : std::vector<Case>{{"clerk", false, "1401/01/01", "1403/12/29", reception::tariffbulk::msg::NoRight},
                                           {"no such day", true, "1401/01/01", "1401/13/01", reception::tariffbulk::msg::BadRange},
                                           {"letters", true, "1401/01/01", "abc", reception::tariffbulk::msg::BadRange},
                                           {"from after to", true, "1403/02/01", "1403/01/01", reception::tariffbulk::msg::BadRange}}) {
        SCOPED_TRACE(c.name);
        // Set for each case, because the clerk's false would otherwise carry over and hide the
        // range refusals behind NoRight.
        state.Program_admin = c.admin;
        const reception::tariffbulk::RepriceOutcome o = reception::tariffbulk::repriceVisits(db, state, {c.from, c.to, 0, 0, true});
        EXPECT_FALSE(o.ran);
        EXPECT_EQ(o.refusal, c.refusal);
        EXPECT_EQ(m(1, "r_azad"), Money::whole(1));
    }
}

// The bounds are compared as the days they name, whatever digits they were typed in and
// however short: the window asks the same question before it runs.
TEST_P(TariffBulkRepricingTest, BoundsTypedShortOrInMixedDigitsNameTheirDays) {
    line(1, "1403/05/02");
    line(2, "1403/06/01");
    struct Case {
        const char* name;
        QString from, to;
        bool good;
        bool priced;   // the line of 1403/05/02 is in the range
    };
    // Plain text comparison would fail here: "1403/5/2" sorts after "1403/05/10" because '5' is
    // greater than '0', yet it names the earlier day. The one-digit month case is a valid range
    // that ends before both lines, so the run succeeds and changes neither.
    for (const Case& c : std::vector<Case>{{"persian from, latin to", QStringLiteral("۱۴۰۳/۰۵/۰۱"), "1403/05/31", true, true},
                                           {"latin from, arabic-indic to", "1403/05/01", QStringLiteral("١٤٠٣/٠٥/٣١"), true, true},
                                           {"short bounds", "1403/5/1", "1403/5/31", true, true},
                                           {"one-digit month", "1401/01/01", "1401/1/31", true, false},
                                           {"short from before padded to", "1403/5/2", "1403/05/10", true, true},
                                           {"from after to, in persian", QStringLiteral("۱۴۰۳/۰۶/۰۱"), "1403/05/31", false, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reception::tariffbulk::validRange(c.from, c.to), c.good);
        db.exec("UPDATE morajeat SET r_azad=1");
        const reception::tariffbulk::RepriceOutcome o = reception::tariffbulk::repriceVisits(db, state, {c.from, c.to, 0, 0, false});
        EXPECT_EQ(o.ran, c.good) << o.refusal.toStdString();
        EXPECT_EQ(m(1, "r_azad"), Money::whole(c.priced ? 1000 : 1));
        EXPECT_EQ(m(2, "r_azad"), Money::whole(1));
    }
}

}  // namespace
