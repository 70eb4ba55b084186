/*
 * Checks the attendance rows against a test database: rights, who may set the moment, refused
 * input, stale versions, searching and the naming of people. Each test starts from three parties,
 * user 5 holding four rights, and a clock stopped on the working date. Rows mostly go in through
 * saveRow, as a user's would, and are read back to see what was really stored. Tests that need
 * their own dates and times turn Program_admin on first, because saveRow puts the present moment
 * into a non-administrator's new row.
 */
#include "accounts/parties/StaffReaders.h"
#include "core/errors/InputError.h"
#include "core/db/CodeSlices.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"
#include "staff/attendance/AttendanceRights.h"
#include "staff/attendance/AttendanceRows.h"
#include "staff/attendance/AttendanceSearch.h"

using namespace clinic;
using namespace clinic::staff;
using namespace clinic::staff::attendance;

namespace {

// Staff are parties of the accounts desk, which makes their table.
void addStaff(Database& db) {
    // 12 and 13 are staff; 14 is in the register with daraje 0, so its attendance rows are listed
    // without a name and staffList leaves it out.
    db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, daraje) VALUES (12,'Karimi',1), (13,'Ahmadi',1),"
            " (14,'Supplier',0)");
}

class AttendanceRowsTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        addStaff(db);
        state.Program_Code_User = 5;
        state.Program_Tarikh = "1403/05/10";
        for (const char* r : {"ab_insert_in_out", "ab_edit_in_out", "ab_del_in_out", "ab_report_in_out"})
            state.rights[r] = 1;
        // The same day as Program_Tarikh in the Gregorian calendar. The 30 seconds show that a
        // stored time keeps only hours and minutes: 09:41.
        clinic::Clock::setNow(QDateTime(QDate(2024, 7, 31), QTime(9, 41, 30)));
    }
    void TearDown() override {
        // The set time is shared by the whole program and would carry over into later tests.
        clinic::Clock::reset();
        DbTest::TearDown();
    }
    // Starts from newRow, as a new entry does, then overwrites person, date and time, so a test
    // can see which typed values survive the save.
    AttendanceRow typed(qint64 person, const QString& tarikh, const QString& saat, int kind = Entry) {
        AttendanceRow r = newRow(state, kind);
        r.codePerson = person;
        r.tarikh = tarikh;
        r.saat = saat;
        return r;
    }
    qint64 count() { return db.scalar("SELECT count(*) FROM In_Out_Person").toLongLong(); }
};
CLINIC_ON_ENGINES(AttendanceRowsTest);

TEST_P(AttendanceRowsTest, EachCommandNeedsItsOwnRight) {
    const qint64 id = saveRow(db, state, typed(12, "1403/05/10", "08:00"));
    // The version read here serves the edit and delete cases, so the missing right is the one
    // thing wrong with them.
    const AttendanceRow read = *readRow(db, id);
    struct Case { const char* right; Action action; std::function<void()> run; };
    const Case cases[] = {
        {"ab_insert_in_out", Action::Add, [&] { saveRow(db, state, typed(13, "1403/05/10", "08:00")); }},
        {"ab_edit_in_out", Action::Edit, [&] { saveRow(db, state, read); }},
        {"ab_del_in_out", Action::Delete, [&] { deleteRow(db, state, id, read.version); }},
        {"ab_report_in_out", Action::Search, [&] { search(db, state, {}); }},
    };
    for (const Case& c : cases) {
        // One right is taken away at a time and given back after the case, so a refusal can come
        // only from the right under test.
        state.rights[c.right] = 0;
        try {
            c.run();
            ADD_FAILURE() << c.right << " was not asked for";
        } catch (const InputError& e) {
            EXPECT_EQ(e.message(), refusalText(c.action)) << c.right;
        }
        state.rights[c.right] = 1;
    }
    // The refused commands wrote nothing: no second row came in, the first was not deleted, and
    // its version did not move.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(readRow(db, id)->version, read.version);
    // The texts differ only in the blanks around them: two on each side for Add, three for Search,
    // one for Export. The comparison is exact, so trimming them would fail here.
    EXPECT_EQ(refusalText(Action::Add), QStringLiteral("  عدم مجوز  "));
    EXPECT_EQ(refusalText(Action::Search), QStringLiteral("   عدم مجوز   "));
    EXPECT_EQ(refusalText(Action::Export), QStringLiteral(" عدم مجوز "));
}

TEST_P(AttendanceRowsTest, OnlyAnAdministratorTypesTheMomentAndAnEditMakesARowHandMade) {
    // Typed as 1403/01/01 02:00 but stored as 1403/05/10 09:41; the kind, Exit, is kept as typed.
    const qint64 own = saveRow(db, state, typed(12, "1403/01/01", "02:00", Exit));
    EXPECT_EQ(readRow(db, own)->tarikh, "1403/05/10");
    EXPECT_EQ(readRow(db, own)->saat, "09:41");
    EXPECT_EQ(readRow(db, own)->codeNoaInOut, Exit);
    state.Program_admin = true;
    const qint64 admin = saveRow(db, state, typed(12, "1403/01/01", "02:00"));
    EXPECT_EQ(readRow(db, admin)->tarikh, "1403/01/01");
    EXPECT_EQ(readRow(db, admin)->saat, "02:00");

    // An imported row edited by a non-administrator: date and time change, it counts as typed.
    state.Program_admin = false;
    // Clock is qualified because clinic::Clock, the time source, is visible here too and the bare
    // name would be ambiguous.
    ASSERT_TRUE(addMovement(db, state, 13, "1403/05/09", "07:58", staff::attendance::Clock));
    // Person 13 has just this one row; the two saved above belong to 12.
    const qint64 imported = db.scalar("SELECT id FROM In_Out_Person WHERE code_person=13").toLongLong();
    AttendanceRow edit = *readRow(db, imported);
    ASSERT_EQ(edit.autoAdd, std::optional<bool>(true));
    edit.tarikh = "1403/05/08";
    edit.saat = "07:30";
    edit.sharh = "  late card  ";
    // A user other than the 5 of SetUp, so codeUserEdit shows who made the edit.
    state.Program_Code_User = 9;
    saveRow(db, state, edit);
    const AttendanceRow after = *readRow(db, imported);
    EXPECT_EQ(after.tarikh, "1403/05/08");
    EXPECT_EQ(after.saat, "07:30");
    // The blanks around the note are trimmed on saving.
    EXPECT_EQ(after.sharh, "late card");
    EXPECT_EQ(after.autoAdd, std::optional<bool>(false));
    EXPECT_EQ(after.codeUserEdit, 9);
    EXPECT_TRUE(after.editTime.isValid());

    // The same edit saved again from the old read: another workstation got there first.
    EXPECT_THROW(saveRow(db, state, edit), StaleRowError);
    // edit still holds the version from before the save, so deleting with it is refused as well;
    // the version in after is accepted.
    EXPECT_THROW(deleteRow(db, state, imported, edit.version), StaleRowError);
    deleteRow(db, state, imported, after.version);
    EXPECT_FALSE(readRow(db, imported).has_value());
    // Deleting a row that is already gone is reported as stale too, not passed over as done.
    EXPECT_THROW(deleteRow(db, state, imported, after.version), StaleRowError);
}

TEST_P(AttendanceRowsTest, WhatCannotBeARowIsRefused) {
    // For a non-administrator the wrong date and time would be replaced by the clock's, and those
    // two cases would not be refused.
    state.Program_admin = true;
    struct Case { qint64 person; const char* tarikh; const char* saat; int kind; const char* sharh; const char* field; };
    // Each case breaks one field and leaves the others valid: no person, day 32, a time without
    // its leading zeros, an unknown kind, and a note of 51 characters.
    const Case cases[] = {
        {0, "1403/05/10", "08:00", 1, "", "code_person"},
        {12, "1403/05/32", "08:00", 1, "", "tarikh"},
        {12, "1403/05/10", "8:0", 1, "", "saat"},
        {12, "1403/05/10", "08:00", 9, "", "code_noa_in_out"},
        {12, "1403/05/10", "08:00", 1, "123456789012345678901234567890123456789012345678901", "sharh"},
    };
    for (const Case& c : cases) {
        AttendanceRow r = typed(c.person, c.tarikh, c.saat, c.kind);
        r.sharh = c.sharh;
        try {
            saveRow(db, state, r);
            ADD_FAILURE() << c.field << " was accepted";
        } catch (const InputError& e) {
            // Checking the field makes sure the row was refused for the intended reason and not
            // for another.
            EXPECT_EQ(e.field(), c.field);
        }
    }
    EXPECT_EQ(count(), 0);
}

TEST_P(AttendanceRowsTest, SearchFiltersByEveryBoxAndNamesWhatItShows) {
    state.Program_admin = true;
    auto add = [&](qint64 p, const char* t, const char* s, int k, const char* sharh) {
        AttendanceRow r = typed(p, t, s, k);
        r.sharh = QString::fromUtf8(sharh);
        return saveRow(db, state, r);
    };
    // The rows are added out of time order on 1403/05/10 (16:00, 07:00, 06:00), so a list in order
    // of entry would not pass for a sorted one.
    const qint64 a = add(12, "1403/05/09", "08:00", Entry, "");
    // This note and the next are a pair: with % or _ taken as a wildcard, "50%" would also find
    // "5000 off day" and "off_" would also find "off day".
    const qint64 b = add(12, "1403/05/10", "16:00", Exit, "50% off_day");
    const qint64 c = add(13, "1403/05/10", "07:00", Entry, "5000 off day");
    const qint64 d = add(13, "1403/05/11", "09:00", Leave, "");
    const qint64 e = add(14, "1403/05/10", "06:00", Mission, "");
    auto ids = [&](const SearchFilter& f) {
        QList<qint64> out;
        for (const Row& r : search(db, state, f)) out << r.integer("id");
        return out;
    };
    struct Case { SearchFilter f; QList<qint64> expected; };
    // Values stand in the order from-date, to-date, person, kind, note; an empty text or kind 0
    // does not filter. The last case sets several at once and expects rows that meet them all.
    const Case cases[] = {
        {{}, {a, e, c, b, d}},                                   // by date, time, id
        {{"1403/05/10", "", "", 0, ""}, {e, c, b}},
        {{"", "1403/05/10", "", 0, ""}, {e, c, b}},             // the to-date alone is that day
        {{"1403/05/10", "1403/05/11", "", 0, ""}, {e, c, b, d}},
        {{"", "", " 13 ", 0, ""}, {c, d}},
        {{"", "", "", Exit, ""}, {b}},
        {{"", "", "", 0, "50%"}, {b}},                          // a typed % is itself
        {{"", "", "", 0, "off_"}, {b}},
        {{"", "", "", 0, "off"}, {c, b}},
        {{"1403/05/10", "", "12", Exit, "off"}, {b}},
    };
    for (const Case& k : cases) EXPECT_EQ(ids(k.f), k.expected) << k.f.from.toStdString() << "|" << k.f.person.toStdString();
    // A person that is not a number is refused instead of being taken as 12 or as no filter.
    EXPECT_THROW(search(db, state, {"", "", "12a", 0, ""}), InputError);

    const Rows day = dayList(db, "1403/05/10");
    // The day holds e, c and b in order of time, so the rows below are 14 at 06:00, 13 at 07:00
    // and 12 at 16:00.
    ASSERT_EQ(day.size(), 3u);
    EXPECT_EQ(day[1].text("name_person"), "Ahmadi");
    EXPECT_EQ(day[2].text("name_noa_in_out"), QStringLiteral("خروج"));
    EXPECT_TRUE(day[0].text("name_person").isEmpty());   // 14 is no staff member
    EXPECT_EQ(staffList(db).size(), 2u);
}

// The lists name their people from one read of the parties register, however many rows and
// people they hold; only staff members get a name, as the person drop-down shows them.
TEST_P(AttendanceRowsTest, ListsNameTheirPeopleFromOneReadOfTheRegister) {
    // All six share a date and time, so their order rests on the id, that is, the order of
    // insertion. 12 and 13 come twice, 14 is no staff member, and 99 is not in the register at
    // all.
    for (const qint64 person : {12, 13, 14, 99, 12, 13})
        db.exec("INSERT INTO In_Out_Person (code_person, tarikh, saat, code_noa_in_out, auto_add) VALUES (?,?,?,?,0)",
                {person, "1403/05/12", "08:00", int(Entry)});
    QList<QList<qint64>> asked;
    // Stands in for the real reader: it notes the codes of each call, then returns what the
    // register holds, so the lists still get their names.
    modules::setHook(modules::hooknames::PartiesOfCodes, [&](AppState& s, const QVariantList& a) -> QVariant {
        EXPECT_EQ(s.db, &db);
        asked << codesFrom(a.value(0));
        return QVariant::fromValue(accounts::parties::partiesOfCodes(*s.db, asked.last()));
    });
    const Rows lists[] = {dayList(db, "1403/05/12"), search(db, state, {"1403/05/12", "", "", 0, ""})};
    // Registers the real readers again before the first ASSERT, which would leave the test on
    // failure with a hook that refers to its local variables.
    accounts::parties::registerStaffReaders();
    // Two lists, two calls: one read for each list, not one per row or person.
    ASSERT_EQ(asked.size(), 2);
    for (const Rows& rows : lists) {
        QStringList names;
        for (const Row& r : rows) names << r.text("name_person");
        EXPECT_EQ(names, (QStringList{"Karimi", "Ahmadi", "", "", "Karimi", "Ahmadi"}));
    }
    const QList<qint64> people = asked[0];
    // Compared as sets, since the order in which the codes are asked for does not matter.
    EXPECT_EQ(QSet<qint64>(people.begin(), people.end()), (QSet<qint64>{12, 13, 14, 99}));
}

}  // namespace
