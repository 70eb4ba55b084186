// The consumables store's stock: per code, the whole table from one grouped query, and the
// entries behind it.
#include "core/errors/InputError.h"
#include "warehouse/consumables/ConsumablesEntries.h"
#include "warehouse/consumables/ConsumablesStock.h"
#include "warehouse/consumables/ConsumablesTexts.h"
#include "warehouse/tests/ConsumablesFixture.h"

using namespace clinic;
using namespace clinic::warehouse;
using namespace clinic::warehouse::consumables;

namespace {

// Two ways of writing are mixed in these tests: entry() of the fixture inserts straight into
// Vorod_Daro and can make derived rows with a count of 0, while ConsumablesEntries::add runs the
// checks first.
class ConsumablesStockTest : public test::ConsumablesFixture {};
CLINIC_ON_ENGINES(ConsumablesStockTest);

// For 101 the stock is (10+5) in less (3+3) out, so 9. The out count of 7 on the derived row is
// ignored, since the visits themselves already give the consumption.
TEST_P(ConsumablesStockTest, StockPerCodeAndForTheWholeList) {
    linkCode("101", "سرم");
    linkCode("102", "گاز");
    linkCode("103", "سرنگ");
    entry("101", "1405/01/05", 10);
    entry("101", "1405/02/01", 5);
    visit("101", "1405/01/20", 3);
    visit("101", "1406/01/01", 3);        // after the working date: counts too
    entry("101", "1405/01/20", 0, 7);     // a derived consumption row changes nothing
    visit("102", "1405/01/02", 2);        // used, never entered
    visit("999", "1405/01/02", 4);        // a code outside the list
    entry("103", "1405/01/01", 4);

    // Code 104 is neither listed nor used, and must give zeros instead of an error. A negative
    // stock is written with its sign, as in "0-2=-2".
    struct Case { const char* code; qint64 in, out; const char* label; } cases[] = {
        {"101", 15, 6, "15-6=9"}, {"102", 0, 2, "0-2=-2"}, {"103", 4, 0, "4-0=4"}, {"104", 0, 0, "0-0=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const CodeStock s = Mojodi_Code_Ertebat(db, c.code);
        EXPECT_EQ(s.in, c.in);
        EXPECT_EQ(s.out, c.out);
        EXPECT_EQ(s.label(), c.label);
    }

    const std::vector<StockRow> all = Mojodi_Daro(db);
    // Were 999 taken in, its 4 visits without an entry would give -4 and put it first.
    ASSERT_EQ(all.size(), 3u);   // the list's codes only, lowest stock first
    EXPECT_EQ(all[0].codeErtebat, "102");
    EXPECT_EQ(all[0].mojodi, -2);
    EXPECT_EQ(all[1].codeErtebat, "103");
    EXPECT_EQ(all[1].mojodi, 4);
    EXPECT_EQ(all[2].codeErtebat, "101");
    EXPECT_EQ(all[2].nameDarman, "سرم");
    EXPECT_EQ(all[2].mojodi, 9);
}

TEST_P(ConsumablesStockTest, EntriesAreCheckedAndWrittenWhole) {
    linkCode("101", "سرم");
    ConsumablesEntries entries(db, state);
    // The fields run: day, link code, count, department, expiry, description. All but the first
    // three may be empty, as the refused cases and the edits below show.
    const EntryInput good{"1405/02/10", "101", "12", "3", "1406/01/01", "از انبار"};

    // Each case spoils one field and keeps the others valid, so the message belongs to that check.
    // An empty message means that any InputError will do. Month 7 of the Iranian calendar has 30
    // days, so 1405/07/31 does not exist.
    struct Case { const char* name; EntryInput in; QString message; } refused[] = {
        {"letters in the count", {"1405/02/10", "101", "12a", "", "", ""}, {}},
        {"a count of 0", {"1405/02/10", "101", "0", "", "", ""}, texts::CountNotPositive},
        {"no link code", {"1405/02/10", " ", "5", "", "", ""}, texts::NoLinkCode},
        {"a code outside the list", {"1405/02/10", "555", "5", "", "", ""}, texts::UnknownLinkCode},
        {"an unknown department", {"1405/02/10", "101", "5", "8", "", ""}, texts::UnknownDepartment},
        {"a day that does not exist", {"1405/07/31", "101", "5", "", "", ""}, texts::BadDate},
        {"a bad expiry", {"1405/02/10", "101", "5", "", "1405/13/01", ""}, texts::BadExpiry},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Written as try and catch because the message is compared too. ADD_FAILURE is reached
        // only when add() returns without throwing.
        try {
            entries.add(c.in);
            ADD_FAILURE() << "saved";
        } catch (const InputError& e) {
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.message(), c.message);
            }
        }
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Vorod_Daro").toLongLong(), 0);

    // A copy of the state loses the right, so the fixture's own user can still add below. The
    // input is the valid one, which leaves the right as the sole ground for refusal.
    AppState noRight = state;
    noRight.rights.remove("ab_insert_anbar");
    ConsumablesEntries refusedUser(db, noRight);
    EXPECT_THROW(refusedUser.add(good), InputError);

    const qint64 id = entries.add(good);
    entry("101", "1405/02/10", 0, 4);   // derived: never listed
    const std::vector<Entry> day = entries.ofDate("1405/02/10");
    ASSERT_EQ(day.size(), 1u);
    EXPECT_EQ(day[0].id, id);
    EXPECT_EQ(day[0].tedad, 12);
    EXPECT_EQ(day[0].nameDarman, "سرم");
    EXPECT_EQ(day[0].nameBakhsh, "اورژانس");
    // The derived row's 4 is not taken off, and there are no visits, so the stock is the 12 just
    // entered.
    EXPECT_EQ(Mojodi_Code_Ertebat(db, "101").stock(), 12);

    // An edit over a row that another workstation changed meanwhile is refused.
    auto second = openSecond();
    AppState other = state;
    other.db = second.get();
    ConsumablesEntries otherEntries(*second, other);
    // edit() takes the row as it was read along with the new values. This one is read afresh
    // through the second connection, so it goes through and leaves 20 in the table.
    otherEntries.edit(*otherEntries.find(id), {"1405/02/10", "101", "20", "3", "", ""});
    // day[0] still carries the 12 read before the other edit, so both the edit and the removal
    // must be refused. The 20 checked next shows that neither wrote anything.
    EXPECT_THROW(entries.edit(day[0], {"1405/02/10", "101", "30", "3", "", ""}), StaleRowError);
    EXPECT_THROW(entries.remove(day[0]), StaleRowError);
    EXPECT_EQ(entries.find(id)->tedad, 20);
    // Reading the row again brings the current values, and with them the same removal is accepted.
    entries.remove(*entries.find(id));
    EXPECT_FALSE(entries.find(id).has_value());
}

// The counts 1, 2 and 3 serve as row names, so one list of counts checks both which rows are found
// and their order.
TEST_P(ConsumablesStockTest, SearchRowConditions) {
    linkCode("101", "سرم");
    linkCode("A7", "باند");
    ConsumablesEntries entries(db, state);
    entries.add({"1405/01/01", "101", "1", "3", "1405/06/01", "خرید ۵٪"});
    entries.add({"1405/01/15", "101", "2", "", "1405/09/01", "اهدايي"});
    entries.add({"1405/02/01", "A7", "3", "", "1405/06/01", ""});

    // The filter fields run: department, link code, description, day from, day to, expiry from,
    // expiry to. One day bound alone is an exact match and not an open range: from 1405/01/15
    // finds row 2 but not row 3 of 1405/02/01.
    struct Case { const char* name; EntryFilter f; std::vector<qint64> counts; } cases[] = {
        {"nothing filled: all in date order", {}, {1, 2, 3}},
        {"department", {"3", "", "", "", "", "", ""}, {1}},
        {"a link code with letters is a text", {"", "A7", "", "", "", "", ""}, {3}},
        {"description contains, a typed % is itself", {"", "", "۵٪", "", "", "", ""}, {1}},
        {"only from: that day", {"", "", "", "1405/01/15", "", "", ""}, {2}},
        {"only to: that day", {"", "", "", "", "1405/02/01", "", ""}, {3}},
        {"both: inclusive", {"", "", "", "1405/01/01", "1405/01/15", "", ""}, {1, 2}},
        {"expiry pair", {"", "", "", "", "", "1405/06/01", "1405/06/01"}, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<qint64> got;
        for (const Entry& e : entries.search(c.f)) got.push_back(e.tedad);
        EXPECT_EQ(got, c.counts);
    }
    // The department has to be a number. Text there is refused instead of finding nothing.
    EXPECT_THROW(entries.search({"x3", "", "", "", "", "", ""}), InputError);
    const std::vector<Entry> h = entries.history("101");
    ASSERT_EQ(h.size(), 2u);
    // The history runs oldest first, so the later of the two days is at the back.
    EXPECT_EQ(h.back().tarikh, "1405/01/15");
}

}  // namespace
