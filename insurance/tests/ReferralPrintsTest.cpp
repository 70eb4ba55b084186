// The printed lists of referral letters as they land on paper (PDF read back): the listed
// letters only, in the list's order, with the running sum of their amounts at the page's foot,
// and the full list with each letter's visit lines.
#include "core/money/Money.h"
#include "core/tests/PdfText.h"
#include "core/testing/TestDatabase.h"
#include "insurance/referrals/ReferralPrints.h"

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::referrals;

namespace {

// Renders the simple and the full list from a small set of letters and searches the page text for
// what must and must not be there. The set-up builds the filter as a search would and copies its
// bounds into the shared state, which has to happen before a heading is made. Amounts are looked
// up in their display form, and order is judged by where the names stand in the text.
class ReferralPrintsTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Tarikh = "1400/01/03";
        db.exec("INSERT INTO mokammelha (code_mokammel, name_mokammel) VALUES (3, 'Sina')");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, shsh) VALUES (100, 'Ali', 'Rezaei', '4411'),"
                " (101, 'Sara', 'Ahmadi', '5522')");
        db.exec("INSERT INTO darmanha (code_darman, name_darman) VALUES (7, 'Scaling')");
        letter(100, "1399/12/20", "999", 1);   // outside the dates
        const qint64 first = letter(100, "1399/12/28", "1500", 2);
        // The later letter gets row number 1 and the earlier one 2, so sorting by date or by
        // insertion would print them the wrong way round.
        letter(101, "1400/01/02", "2500.25", 1);
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_darman, code_moarefi, r_mokammel)"
                " VALUES (9001, 100, 7, ?, ?)",
                {first, Money::parse("1234.5").toVariant()});
        // The 3 is the insurer's code. The filter's bounds come back with full years, 1399/12/28
        // and 1400/01/05.
        filter = searchFilter(state, "99/12/28", "00/01/05", 3).filter;
        // printHeading receives the state and not the filter, so the bounds are put where a search
        // leaves them.
        state.insurance.Tarikh_Az_Gozaresh = filter.from;
        state.insurance.Tarikh_Ta_Gozaresh = filter.to;
    }
    qint64 letter(qint64 bimar, const char* issued, const char* amount, int radif) {
        return db.insertReturningId(
            "INSERT INTO moarefiha (code_bimar, code_mokammel, shomare_moarefi, tarikh_moarefi, tarikh_etebar_moarefi,"
            " radif, mablagh, sharh) VALUES (?, 3, 11, ?, '1400/06/01', ?, ?, 'N')",
            {bimar, issued, radif, Money::parse(amount).toVariant()}, "code_moarefi");
    }
    ListFilter filter;
};
CLINIC_ON_ENGINES(ReferralPrintsTest);

TEST_P(ReferralPrintsTest, SimpleListShowsTheListedLettersAndTheRunningSum) {
    const PrintHeading h = printHeading(db, state, 3, "HEADER-LINE");
    const QString text = test::pageText(renderSimpleList(db, filter, h));
    ASSERT_FALSE(text.isEmpty());
    // No letter is issued on 1400/01/05, so that text can come only from the searched range.
    for (const char* shown : {"HEADER-LINE", "Sina", "1399/12/28", "1400/01/05", "4411", "5522", "Rezaei", "Ahmadi"})
        EXPECT_TRUE(text.contains(shown)) << shown;
    EXPECT_TRUE(text.contains(Money::whole(1500).toDisplayText()));
    EXPECT_TRUE(text.contains(Money::parse("2500.25").toDisplayText()));
    // The sum is 1500 + 2500.25 = 4000.25; had the letter of 999 been counted, it would be
    // 4999.25.
    EXPECT_TRUE(text.contains(Money::parse("4000.25").toDisplayText()));   // the foot's running sum
    EXPECT_FALSE(text.contains(Money::whole(999).toDisplayText()));
    EXPECT_FALSE(text.contains("1399/12/20"));
    // Row numbers order the list: Ahmadi (1) before Rezaei (2).
    EXPECT_LT(text.indexOf("Ahmadi"), text.indexOf("Rezaei"));
}

TEST_P(ReferralPrintsTest, FullListPutsEachLettersLinesUnderIt) {
    const QString text = test::pageText(renderFullList(db, filter, printHeading(db, state, 3, {})));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains("Scaling"));
    // The visit line's share differs from its letter's own amount of 1500, so finding it shows
    // that the line itself was printed.
    EXPECT_TRUE(text.contains(Money::parse("1234.5").toDisplayText()));
    EXPECT_TRUE(text.contains(Money::parse("4000.25").toDisplayText()));
    // The visit belongs to Rezaei's letter, the second in the list, so the text must run Ahmadi,
    // Rezaei, Scaling.
    EXPECT_LT(text.indexOf("Rezaei"), text.indexOf("Scaling"));
    EXPECT_LT(text.indexOf("Ahmadi"), text.indexOf("Rezaei"));
}

}  // namespace
