/*
 * Checks the tick lists in which a user picks insurers, departments or link codes, and the upkeep
 * of link codes and their restrictions. Ticks are set through toggleTick and tickAll, shown again
 * by listRows and turned into a result by closingChoice or closeList. They are kept per Member and
 * per user code of the AppState passed in, so two states on one database see different ticks. A
 * choice is in force only from two ticks up; below that it carries a message instead of codes. The
 * tests rely on the rows SetUp inserts and build on them step by step.
 */
#include "core/errors/InputError.h"
#include "core/testing/TestDatabase.h"
#include "reception/pickers/LinkCodes.h"
#include "reception/pickers/TickLists.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::pickers;

namespace {

class MultiPickersTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 3;
        // Insurer 2 is the only inactive one: it tests that a row missing from the list can still
        // be ticked and counted.
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, active) VALUES (5, 'B5', 1), (7, 'B7', 1), (2, 'B2', 0)");
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh, active) VALUES (1, 'D1', 1), (2, 'D2', 1), (3, 'D3', 1)");
        // Sorted by name these run 4500, 3120, a%b, 1200, and by code 1200, 3120, 4500, a%b, so
        // the expected lists tell the two orders apart. The % in the last code is the SQL LIKE
        // wildcard, needed by the search for a typed %.
        db.exec("INSERT INTO list_code_ertebat (code_ertebat, name_darman, r_azad) VALUES "
                "('3120', 'Bravo', 0), ('1200', 'Delta', 0), ('4500', 'Alpha', 0), ('a%b', 'Charlie', 0)");
    }
    // The second state points at the fixture's own database and differs in its user code; it gets
    // no rights.
    AppState asUser(qint64 user) {
        AppState other;
        other.db = &db;
        other.Program_Code_User = user;
        return other;
    }
    // Keeps the order of the rows, so a comparison also checks how the list is sorted.
    static QStringList ticked(const std::vector<TickRow>& rows) {
        QStringList out;
        for (const TickRow& r : rows)
            if (r.ticked) out << r.code;
        return out;
    }
    static QStringList codes(const std::vector<TickRow>& rows) {
        QStringList out;
        for (const TickRow& r : rows) out << r.code;
        return out;
    }
};
CLINIC_ON_ENGINES(MultiPickersTest);

// Runs the same steps for the three kinds of list. With insurers, user 3 ticks 5 and 7 and user 4
// ticks only 7, so the shared code 7 shows whether one user's tick leaks into the other's.
TEST_P(MultiPickersTest, TicksBelongToTheUserWhoSetThem) {
    AppState other = asUser(4);
    for (const Member m : {Member::Insurers, Member::Departments, Member::LinkCodes}) {
        SCOPED_TRACE(int(m));
        const QStringList mine = m == Member::Insurers ? QStringList{"5", "7"}
                                 : m == Member::Departments ? QStringList{"1", "3"}
                                                            : QStringList{"1200", "4500"};
        for (const QString& c : mine) toggleTick(db, state, m, c);
        toggleTick(db, other, m, mine.back());
        EXPECT_EQ(closingChoice(db, state, m).codes, mine);
        // The other user's single tick is no choice, and says so.
        const Choice theirs = closingChoice(db, other, m);
        EXPECT_FALSE(theirs.inForce());
        EXPECT_FALSE(theirs.message.isEmpty());
        EXPECT_EQ(ticked(listRows(db, other, m)), QStringList{mine.back()});
        // Turning a tick over twice leaves it as it was; the other user's stays.
        toggleTick(db, state, m, mine.back());
        // Taking 7 away leaves user 3 with one tick, which is below the two a choice needs.
        EXPECT_FALSE(closingChoice(db, state, m).inForce());
        toggleTick(db, state, m, mine.back());
        // Clearing all of user 4's ticks must not reach user 3, whose two codes are compared again
        // below.
        tickAll(db, other, m, false);
        EXPECT_EQ(closingChoice(db, state, m).codes, mine);
    }
}

TEST_P(MultiPickersTest, InsurerChoiceCountsInactiveTicksAndListsTickedFirst) {
    toggleTick(db, state, Member::Insurers, "7");
    // 7 stands before 5 only because it is ticked.
    EXPECT_EQ(codes(listRows(db, state, Member::Insurers)), (QStringList{"7", "5"}));   // inactive 2 not listed
    toggleTick(db, state, Member::Insurers, "2");
    const Choice c = closingChoice(db, state, Member::Insurers);
    // The tick on the inactive insurer counts, and the choice comes in code order, not in the
    // order of ticking: 7 was ticked first, yet 2 leads.
    EXPECT_EQ(c.numbers(), (QList<qint64>{2, 7}));
    EXPECT_EQ(c.names, (QStringList{"B2", "B7"}));
    EXPECT_EQ(closingChoice(db, state, Member::Insurers).codes, c.codes);   // closing again: the same
    tickAll(db, state, Member::Insurers, true);
    // Ticking all adds 5 and leaves the existing tick on 2 in place rather than turning it over.
    EXPECT_EQ(closingChoice(db, state, Member::Insurers).numbers(), (QList<qint64>{2, 5, 7}));
    tickAll(db, state, Member::Insurers, false);
    const Choice none = closingChoice(db, state, Member::Insurers);
    EXPECT_TRUE(none.codes.isEmpty() && none.names.isEmpty());
    EXPECT_EQ(none.message, QStringLiteral(". حداقل بايد دو بيمه انتخاب شود  "));
}

TEST_P(MultiPickersTest, DepartmentsAreCutToARestrictedUsersDepartments) {
    // Each case gives the two restriction rights, then the departments that may be listed and
    // those that come back as the choice. The list can be plain codes or a written condition, and
    // 0 with an empty list restricts nothing.
    struct Case {
        const char* one;       // restricted_code_bakhsh
        const char* list;      // restricted_code_bakhshha
        QStringList listed;
        QStringList chosen;
    } cases[] = {
        {"0", "", {"1", "2", "3"}, {"1", "2", "3"}},
        {"0", "1,3", {"1", "3"}, {"1", "3"}},
        {"0", "code_bakhsh=2 or code_bakhsh=3", {"2", "3"}, {"2", "3"}},
        {"2", "1,3", {"2"}, {}},            // one department: the list is ignored, and one tick is no choice
        {"0", "1=1) or (1=1", {}, {}},      // a damaged restriction lets nothing through
    };
    // Ticks are set once, before the restrictions, so what differs between the cases comes from
    // the rights alone. In the fourth case all three ticks are still stored, but only department 2
    // passes.
    tickAll(db, state, Member::Departments, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 / %2").arg(c.one, c.list).toStdString());
        // Inserting under the same name replaces the value of the case before, so both rights have
        // to be set in each round.
        state.rights.insert("restricted_code_bakhsh", QString(c.one).toLongLong());
        state.rights.insert("restricted_code_bakhshha", QString(c.list));
        EXPECT_EQ(codes(listRows(db, state, Member::Departments)), c.listed);
        const Choice got = closingChoice(db, state, Member::Departments);
        EXPECT_EQ(got.codes, c.chosen);
        if (c.chosen.isEmpty()) {
            EXPECT_EQ(got.message, QStringLiteral(". حداقل باید دو بخش انتخاب شود   "));
        }
    }
}

TEST_P(MultiPickersTest, LinkCodeSearchesAndClosing) {
    using namespace reception::linkcodes;
    // This one tick puts 4500 at the head of the opening list and later serves as the single tick
    // that is not yet a choice.
    toggleTick(db, state, Member::LinkCodes, "4500");
    const auto list = [](const std::vector<LinkCode>& rows) {
        QStringList out;
        for (const LinkCode& r : rows) out << r.code_ertebat;
        return out;
    };
    // The searches run while this array is built, so all of them see the same single tick. The
    // spaces around 12 are dropped, and it matches at the start of 1200 and inside 3120.
    struct Case {
        const char* what;
        std::vector<LinkCode> got;
        QStringList expected;
    } cases[] = {
        {"opening: ticked first, then by code", openingList(db, state), {"4500", "1200", "3120", "a%b"}},
        {"code anywhere in the code", searchByCode(db, state, " 12 "), {"1200", "3120"}},
        {"a typed % is itself", searchByCode(db, state, "%"), {"a%b"}},
        {"name search by name, ticks no longer first", searchByName(db, state, "a"),
         {"4500", "3120", "a%b", "1200"}},
        {"empty name search: all by name", searchByName(db, state, ""), {"4500", "3120", "a%b", "1200"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(list(c.got), c.expected);
    }

    // One tick: the row under the cursor is still handed back, the choice stays empty.
    LinkCode current{"1200", "Delta", {}, false};
    // The current row and the ticks are separate results: 1200 is handed back although it is not
    // ticked.
    Closing one = closeList(db, state, &current);
    EXPECT_EQ(one.code, "1200");
    EXPECT_EQ(one.name, "Delta");
    EXPECT_FALSE(one.choice.inForce());
    EXPECT_EQ(one.choice.message, QStringLiteral(". حداقل باید دو انتخاب انجام شود  "));
    // A row without a code hands back no code; two ticks are a choice.
    toggleTick(db, state, Member::LinkCodes, "3120");
    LinkCode blank;
    const Closing two = closeList(db, state, &blank);
    EXPECT_TRUE(two.code.isEmpty());
    EXPECT_EQ(two.choice.codes, (QStringList{"3120", "4500"}));
    // Names run parallel to the codes, so Bravo of 3120 precedes Alpha of 4500.
    EXPECT_EQ(two.choice.names, (QStringList{"Bravo", "Alpha"}));
    EXPECT_TRUE(two.choice.message.isEmpty());
}

TEST_P(MultiPickersTest, LinkCodeUpkeepNeedsTheRightAndKeepsTicksWithARenamedCode) {
    using namespace reception::linkcodes;
    LinkCode row{"77", "Echo", Money::whole(1500), false};
    // The third argument is the code the row had before, empty for a new row. The same row is
    // accepted as soon as ab_tanzimat is set, so the missing right is what refuses it here.
    EXPECT_THROW(saveLinkCode(db, state, {}, row), InputError);
    state.rights.insert("ab_tanzimat", 1);
    saveLinkCode(db, state, {}, row);
    EXPECT_THROW(saveLinkCode(db, state, {}, row), InputError);                 // doubled code
    EXPECT_THROW(saveLinkCode(db, state, "77", {"1200", "x", {}, false}), InputError);   // renamed onto another
    EXPECT_THROW(saveLinkCode(db, state, {}, {"", "x", {}, false}), InputError);
    EXPECT_THROW(saveLinkCode(db, state, {}, {"78", "x", Money::whole(-1), false}), InputError);
    toggleTick(db, state, Member::LinkCodes, "77");
    // Renaming 77 to 770 has to carry the tick along, as ticks are set by code.
    saveLinkCode(db, state, "77", {"770", "Echo", Money::whole(2500), false});
    const auto rows = searchByCode(db, state, "770");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows.front().ticked);
    EXPECT_EQ(rows.front().r_azad, Money::whole(2500));
    // A new code typed in Persian digits is kept in Latin ones, found by either, and is
    // the same code as one already there.
    saveLinkCode(db, state, {}, {QStringLiteral("۸۸"), "Foxtrot", Money::whole(100), false});
    ASSERT_EQ(searchByCode(db, state, QStringLiteral("۸۸")).size(), 1u);
    const auto latin = searchByCode(db, state, "88");
    ASSERT_EQ(latin.size(), 1u);
    EXPECT_EQ(latin.front().code_ertebat, "88");
    // These are Arabic-Indic digits, other characters than the Persian ones above; they too become
    // 770, which already exists.
    EXPECT_THROW(saveLinkCode(db, state, {}, {QStringLiteral("٧٧٠"), "x", {}, false}), InputError);

    // Typed in Persian digits, the rule is kept under the link code the services carry.
    Restriction r{0, QStringLiteral("۷۷۰"), 30, 2, 5, "twice a month"};
    const qint64 id = saveRestriction(db, state, r);
    EXPECT_EQ(db.scalar("SELECT code_ertebat FROM darmanha_restriction WHERE id=?", {id}).toString(), "770");
    r.id = id;
    // With the id set, the call is aimed at the stored rule, and a repeat count of 0 is refused.
    // The description read below shows that the rule is still there.
    r.repeat_num = 0;
    EXPECT_THROW(saveRestriction(db, state, r), InputError);
    // A rule on another code proves the filter: 77 finds only the one on 770, while no filter
    // returns both.
    db.exec("INSERT INTO darmanha_restriction (code_ertebat, days, repeat_num) VALUES ('1200', 7, 1)");
    ASSERT_EQ(restrictions(db, "77").size(), 1u);
    EXPECT_EQ(restrictions(db, "77").front().description, "twice a month");
    EXPECT_EQ(restrictions(db, QStringLiteral("۷۷")).size(), 1u);
    EXPECT_EQ(restrictions(db).size(), 2u);
    deleteRestriction(db, state, id);
    EXPECT_TRUE(restrictions(db, "77").empty());
}

}  // namespace
