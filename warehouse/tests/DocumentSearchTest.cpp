/*
 * Searches a handful of stored documents with different filters and compares the document numbers
 * that come back. Four documents are of kind 1, the kind searched for, and one is of kind 2 and
 * must stay out. Further tests check the joined names, the totals and the refusal of a number that
 * is not one.
 */
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "warehouse/doc_search/DocumentSearch.h"
#include "warehouse/tests/DoclistFixture.h"

using namespace clinic;
using namespace clinic::warehouse;

namespace {

class DocumentSearchTest : public test::DbTest {
protected:
    // The kind 2 document shares number 1 and the day 1400/01/01 with the first purchase, so a
    // search that lost its kind condition would return 1 twice.
    void SetUp() override {
        test::DbTest::SetUp();
        test::ensureNeighbourTables(db);
        db.execute("insert into anbar (code_anber, Name_Anbar) values (2, 'Main store')");
        db.execute("insert into moshtari (code_moshtari, name_moshtari, code_tafzil) values (5, 'Darou Co', '101')");
        test::addDocument(db, {1, 1, 1, "1400/01/01", "purchase of drugs", 0, "0", "", "1000"});
        test::addDocument(db, {2, 1, 2, "1400/01/15", "gloves", 2, "101", "", "2500.5"});
        test::addDocument(db, {3, 1, 3, "1400/01/31", "masks", 0, "0", "H-7", "300"});
        test::addDocument(db, {4, 1, 4, "1400/02/01", "100% cotton", 0, "0", "", "7"});
        test::addDocument(db, {5, 2, 1, "1400/01/01", "sale", 0, "0", "", "9"});
    }
    // Keeps the order of the rows, so the expected lists below also fix the sorting by number.
    QList<qint64> numbers(const DocumentFilter& f) {
        QList<qint64> out;
        for (const Row& r : Search_Anbar_Hdr(db, 1, f).rows) out << r.integer("Num_Anbar_Hdr");
        return out;
    }
};

// One date alone means that single day, while two dates form a range with both ends included:
// 1400/01/31 is in and 1400/02/01 is out. Text boxes are trimmed first, and a box of blanks counts
// as empty.
TEST_P(DocumentSearchTest, EachFilledBoxNarrowsTheKindsList) {
    const struct {
        const char* name;
        DocumentFilter filter;
        QList<qint64> expected;
    } cases[] = {
        {"nothing filled", {}, {1, 2, 3, 4}},
        {"from date alone is that day", {.fromDate = "1400/01/01"}, {1}},
        {"to date alone is that day", {.toDate = " 1400/01/31 "}, {3}},
        {"both dates: the whole month", {.fromDate = "1400/01/01", .toDate = "1400/01/31"}, {1, 2, 3}},
        {"number trimmed", {.number = "  2 "}, {2}},
        {"blank number adds nothing", {.number = "   "}, {1, 2, 3, 4}},
        {"description anywhere", {.sharh = " drug"}, {1}},
        {"a typed % is itself", {.sharh = "0%"}, {4}},
        {"a quote is only text", {.sharh = "o'clock"}, {}},
        {"store", {.codeAnbar = 2}, {2}},
        {"counterparty", {.codeTafzil = " 101 "}, {2}},
        {"transfer note trimmed", {.transferNote = " H-7 "}, {3}},
        {"conditions together", {.fromDate = "1400/01/01", .toDate = "1400/01/31", .sharh = "s"}, {1, 2, 3}},
    };
    for (const auto& c : cases) EXPECT_EQ(numbers(c.filter), c.expected) << c.name;
}

// The totals cover the two rows in the date range only: 1000 + 2500.5 = 3500.5. The names are read
// from the second row, the one document with a store and a counterparty.
TEST_P(DocumentSearchTest, TheListCarriesNamesAndTheTotalsOfWhatItShows) {
    const DocumentList list = Search_Anbar_Hdr(db, 1, {.fromDate = "1400/01/01", .toDate = "1400/01/15"});
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[1].text("Name_Anbar"), "Main store");
    EXPECT_EQ(list.rows[1].text("Name_Moshtari"), "Darou Co");
    EXPECT_EQ(list.rows[1].text("name_user_insert"), db.scalar("select name_user from users where code_user = 1").toString());
    EXPECT_EQ(list.totals.count, 2);
    EXPECT_EQ(list.totals.kol, Money::parse("3500.5"));
    EXPECT_EQ(list.totals.jam, Money::parse("3500.5"));
}

// FAIL leaves the test at once, so the Persian digit is tried only after the letters were refused
// with the message built from the number box's caption.
TEST_P(DocumentSearchTest, ANumberWithLettersIsRefusedNotSearched) {
    try {
        Search_Anbar_Hdr(db, 1, {.number = "12a"});
        FAIL() << "a number with letters was searched";
    } catch (const InputError& e) {
        EXPECT_EQ(e.message(), text::notANumberText(documentNumberCaption()));
    }
    // Persian digits are digits.
    EXPECT_EQ(numbers({.number = QString::fromUtf8("۳")}), QList<qint64>{3});
}

// Without an instantiation gtest would not run the TEST_P bodies above.
CLINIC_ON_ENGINES(DocumentSearchTest);

}  // namespace
