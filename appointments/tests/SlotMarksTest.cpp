/*
 * Checks the marks put on a single slot, the locks, the deletion of a slot and a few shared
 * lookups. A test adds a slot, passes its copy to a function and reads the row back. Two kinds of
 * failure are kept apart: a broken rule comes back as a message with written false, while a copy
 * older than its row throws StaleRowError. Because a write raises the row version, a copy must be
 * reloaded before it is used for the next write. The clock is fixed so that the stored times are
 * known.
 */
#include "appointments/slots/SlotMarks.h"
#include "appointments/slots/SlotQueries.h"
#include "appointments/tests/AppointmentsFixture.h"
#include "core/time/Clock.h"

using namespace clinic;
using namespace clinic::appointments;

namespace {

class SlotMarksTest : public test::AppointmentsTest {
protected:
    void SetUp() override {
        AppointmentsTest::SetUp();
        // This day is 1405/01/01, one day before most of the slots used here. It is set after the
        // base SetUp so that this time is the one in force; a test may move it forward.
        Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(9, 50)));
    }
    void TearDown() override {
        // The clock is shared by the whole program, so a fixed time left behind would reach later
        // tests.
        Clock::reset();
        AppointmentsTest::TearDown();
    }
    // Gives the row as stored now, with its present version. Use it only while the row exists,
    // since the result of loadSlot is dereferenced directly.
    Slot reload(const Slot& s) { return *loadSlot(db, s.id); }
};
CLINIC_ON_ENGINES(SlotMarksTest);

TEST_P(SlotMarksTest, ArrivalAndExitAreWrittenOnceAndMinutesNeedBoth) {
    Slot s = add(7, "1405/01/02", "09:45", 12);
    EXPECT_EQ(markArrival(db, state, s).message, marktexts::noEditRight()) << "no right";
    grant({"AB_Edit_Vaght"});
    EXPECT_TRUE(markArrival(db, state, s).written);
    s = reload(s);
    EXPECT_EQ(s.time_come, "09:50");
    Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(10, 5)));
    // The slot now has an arrival time, and the refusal carries the same text as a missing right,
    // although the right is held.
    EXPECT_EQ(markArrival(db, state, s).message, marktexts::noEditRight()) << "the first arrival stays";
    EXPECT_EQ(reload(s).time_come, "09:50");
    EXPECT_EQ(markMinutesPresent(db, s).message, marktexts::badTimes()) << "no exit yet";
    EXPECT_TRUE(markExit(db, state, s).written);
    s = reload(s);
    EXPECT_TRUE(markMinutesPresent(db, s).written);
    // From 09:50 to 10:05 is 15 minutes.
    EXPECT_EQ(reload(s).time_in, 15);

    struct Case { const char* come; const char* out; bool done; QString message; };
    const Case cases[] = {
        {"10:00", "10:00", false, marktexts::badTimes()},
        {"10:30", "10:00", false, marktexts::badTimes()},
        {"", "10:00", false, marktexts::badTimes()},
        {"09:00", "10:00", true, marktexts::doneIsFinal()},
    };
    for (const Case& c : cases) {
        // The changed times stay in this copy and are not saved. The row still holds 09:50 and
        // 10:05, so a refusal shows that the slot passed in is what gets checked. In the last case
        // the times are in order, an hour apart, and done alone stops it.
        Slot t = s;
        t.time_come = c.come;
        t.time_out = c.out;
        t.done = c.done;
        EXPECT_EQ(markMinutesPresent(db, t).message, c.message) << c.come << "-" << c.out;
    }
    EXPECT_EQ(reload(s).time_in, 15);
}

TEST_P(SlotMarksTest, TogglesRefuseADoneSlotSoDoneIsFinal) {
    Slot s = add(7, "1405/01/02", "09:45", 12);
    EXPECT_EQ(toggleMark(db, state, s, Toggle::Takhir).message, marktexts::noEditRight());
    EXPECT_FALSE(markVisited(db, state, s).written);
    grant({"AB_Edit_Vaght"});
    EXPECT_TRUE(toggleMark(db, state, s, Toggle::Takhir).written);
    s = reload(s);
    EXPECT_TRUE(s.takhir);
    EXPECT_TRUE(toggleMark(db, state, s, Toggle::Takhir).written);
    s = reload(s);
    EXPECT_FALSE(s.takhir);
    EXPECT_TRUE(toggleMark(db, state, s, Toggle::NotCome).written);
    s = reload(s);
    EXPECT_TRUE(markVisited(db, state, s).written);
    s = reload(s);
    // A slot marked as not come can still be marked visited, and both flags then stay set.
    EXPECT_TRUE(s.done && s.not_come);
    // Done refuses its own toggle as well, so a finished slot cannot be reopened this way. The
    // text is again that of a missing right.
    for (Toggle t : {Toggle::Done, Toggle::NotCome, Toggle::Takhir})
        EXPECT_EQ(toggleMark(db, state, s, t).message, marktexts::noEditRight());
    const MarkResult again = markVisited(db, state, s);
    EXPECT_FALSE(again.written);
    EXPECT_TRUE(again.message.isEmpty()) << "the visited button says nothing";
    EXPECT_TRUE(reload(s).done);
}

TEST_P(SlotMarksTest, AMarkOverASlotChangedElsewhereIsRefused) {
    grant({"AB_Edit_Vaght"});
    const Slot s = add(7, "1405/01/02", "09:45", 12);
    auto second = openSecond();
    // Raising the version on a second connection makes s out of date, as a save at another desk
    // would.
    second->exec("UPDATE vaght_dehi SET sharh='x', row_version=row_version+1 WHERE id=?", {s.id});
    EXPECT_THROW(markArrival(db, state, s), StaleRowError);
    EXPECT_TRUE(reload(s).time_come.isEmpty());
}

TEST_P(SlotMarksTest, LocksNeedTheRightAndLockAllIsWhole) {
    // One slot is free and the other booked; locking accepts both.
    const Slot a = add(7, "1405/01/02", "09:00"), b = add(7, "1405/01/02", "09:15", 12);
    EXPECT_EQ(toggleLock(db, state, a).message, marktexts::noRight());
    EXPECT_EQ(setLockAll(db, state, {a, b}, true).message, marktexts::noRight());
    grant({"ab_tanzimat_vaght"});
    EXPECT_FALSE(setLockAll(db, state, {}, true).written) << "an empty list does nothing";
    EXPECT_TRUE(setLockAll(db, state, {a, b}, true).written);
    EXPECT_TRUE(reload(a).lock && reload(b).lock);
    // Locking the list raised the row versions, so the copy of a read at the start could not be
    // used here.
    EXPECT_TRUE(toggleLock(db, state, reload(a)).written);
    EXPECT_FALSE(reload(a).lock);
    // b as read before the lock-all is stale: unlocking all fails whole, a stays unlocked.
    EXPECT_THROW(setLockAll(db, state, {reload(a), b}, true), StaleRowError);
    // a was passed in its current state and stands before b. A lock written for it alone would
    // show as true here, so false means the call left nothing behind when b failed.
    EXPECT_FALSE(reload(a).lock);
}

// A slot's day and times reaching the store in any digits are kept in Latin ones, so the
// doctor's day lists and orders them with the rest.
TEST_P(SlotMarksTest, DaysAndTimesInAnyDigitsAreKeptInLatinOnes) {
    const std::pair<const char*, const char*> typed[] = {
        {"1405/01/02", "09:45"}, {"۱۴۰۵/۰۱/۰۲", "۱۰:۴۵"}, {"١٤٠٥/٠١/٠٢", "١١:٤٥"}};
    for (const auto& [day, time] : typed) {
        const Slot s = add(7, QString::fromUtf8(day), QString::fromUtf8(time));
        Slot edited = s;
        edited.time_come = QString::fromUtf8(time);
        edited.time_out = QString::fromUtf8(time);
        // The day and time go in through add, the arrival and exit through this save, so both ways
        // into the store are covered.
        ASSERT_TRUE(saveSlot(db, s, edited));
        const Slot back = reload(s);
        EXPECT_EQ(back.tarikh, "1405/01/02") << day;
        // This comparison would also pass if both values kept the typed digits; the list of Latin
        // times after the loop rules that out.
        EXPECT_EQ(back.time_come, back.saat) << time;
        EXPECT_EQ(back.time_out, back.saat) << time;
    }
    EXPECT_EQ(times(7, "1405/01/02"), (QStringList{"09:45", "10:45", "11:45"}));
}

TEST_P(SlotMarksTest, DeleteRefusesFinalSlotsAndAuditsWithTheRowGone) {
    // The loop below works on other rows, so this copy keeps its version and can still be deleted
    // after it.
    Slot free = add(7, "1405/01/02", "09:00");
    EXPECT_EQ(deleteSlot(db, state, free, {}).message, marktexts::noDeleteRight());
    grant({"AB_Del_Vaght"});
    struct Case { const char* what; std::function<void(Slot&)> mark; };
    const Case fixed[] = {
        {"done", [](Slot& s) { s.done = true; }},
        {"locked", [](Slot& s) { s.lock = true; }},
        {"cancelled copy", [](Slot& s) { s.canceli = true; }},
    };
    for (const Case& c : fixed) {
        Slot s = add(7, "1405/01/02", "10:00", 12);
        Slot edited = s;
        c.mark(edited);
        saveSlot(db, s, edited);
        // The delete right is held by now, so it is the flag that causes the refusal. The slot is
        // reloaded because the save changed both its flag and its version.
        EXPECT_EQ(deleteSlot(db, state, reload(s), {"Ali", "021"}).message, marktexts::lockedOrDone()) << c.what;
        EXPECT_TRUE(loadSlot(db, s.id).has_value()) << c.what;
    }
    EXPECT_EQ(count("SELECT count(*) FROM List_Del_Edit"), 0);

    EXPECT_TRUE(deleteSlot(db, state, free, {}).written);
    EXPECT_FALSE(loadSlot(db, free.id).has_value());
    const Row audit = db.first("SELECT * FROM List_Del_Edit");
    EXPECT_EQ(audit.integer("id_delete"), free.id);
    EXPECT_EQ(audit.integer("code_amaliat"), 1);
    // A free slot has no patient, so the brackets for code and phone stay empty.
    EXPECT_EQ(audit.text("tozihat"), "Code_Bimar=[],Tel=[],Tarikh=[1405/01/02],Saat=[09:00][Del]");
    // Only the beginning is compared, which leaves open whatever comes after the shift.
    EXPECT_TRUE(audit.text("sharh").startsWith(QStringLiteral(" حذف وقت :  كد :   09:00  1405/01/02  user4 shift1 ")));

    const Slot booked = add(7, "1405/01/02", "11:00", 12);
    db.exec("UPDATE vaght_dehi SET row_version=row_version+1 WHERE id=?", {booked.id});
    EXPECT_THROW(deleteSlot(db, state, booked, {"Ali", "021"}), StaleRowError);
    EXPECT_EQ(count("SELECT count(*) FROM List_Del_Edit"), 1) << "a refused delete leaves no audit row";
}

TEST_P(SlotMarksTest, SharedQueries) {
    const Slot s = add(7, "1405/01/02", "09:00", 12);
    Slot copy = add(7, "1405/01/03", "09:00", 13);
    Slot cancelled = copy;
    cancelled.canceli = true;
    saveSlot(db, copy, cancelled);
    EXPECT_EQ(Id_Vaght_Ba_Tarikh_Saat(db, "1405/01/02", "09:00", 7), s.id);
    // 0 means that no slot was found. The time and the doctor must both match, as this line and
    // the next show.
    EXPECT_EQ(Id_Vaght_Ba_Tarikh_Saat(db, "1405/01/02", "09:15", 7), 0);
    EXPECT_EQ(Id_Vaght_Ba_Tarikh_Saat(db, "1405/01/02", "09:00", 8), 0);
    EXPECT_TRUE(Is_Vaght_Bimar_Dar_Tarikh(db, 13, "1405/01/03")) << "a cancelled copy counts";
    EXPECT_FALSE(Is_Vaght_Bimar_Dar_Tarikh(db, 12, "1405/01/03"));

    // Service 2 is the one whose link code has a limit row, so the ten days bind it and not the
    // other two.
    for (const auto& [code, link] : {std::pair{1, ""}, {2, "A1"}, {3, "B2"}})
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_ertebat) VALUES (?,?,?)",
                {code, QString("service %1").arg(code), QString(link)});
    db.exec("INSERT INTO vaght_dehi_limit (code_ertebat, tedad_roze) VALUES ('A1', 10)");
    // The days are counted from 1405/01/01, the last argument of the call: the 11th is 10 days
    // ahead and still allowed, the 12th is 11 and refused.
    struct Case { qint64 darman; const char* day; bool allowed; };
    const Case cases[] = {
        {1, "1405/03/01", true},    // no link code
        {3, "1405/03/01", true},    // no limit row
        {2, "1405/01/11", true},    // ten days ahead
        {2, "1405/01/12", false},   // eleven
        {2, "1404/12/01", true},    // a past date counts 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check_Limit_Vaght_Dehi_Darman(db, state, c.darman, c.day, "1405/01/01"), c.allowed)
            << c.darman << " " << c.day;
}

}  // namespace

// A temporary patient (negative code) keeps the slot through a save; only 0 means free.
TEST_P(SlotMarksTest, ATemporaryPatientsSlotKeepsItsPatient) {
    appointments::Slot s = add(5, "1405/01/02", "09:00", -7);
    EXPECT_EQ(s.code_bimar, -7);
    EXPECT_TRUE(s.isBooked());
    appointments::Slot edited = s;
    // The patient is not changed here, but the save must still write -7 back; taking codes below 1
    // as empty would free the slot.
    edited.sharh = "note";
    ASSERT_TRUE(appointments::saveSlot(db, s, edited, {}));
    EXPECT_EQ(db.scalar("SELECT code_bimar FROM vaght_dehi WHERE id=?", {s.id}).toLongLong(), -7);
    // A patient code of 0 is stored as NULL, which is what the SQL counts of free slots look for.
    appointments::Slot free = add(5, "1405/01/02", "09:15", 0);
    EXPECT_TRUE(db.first("SELECT code_bimar FROM vaght_dehi WHERE id=?", {free.id}).value("code_bimar").isNull());
    EXPECT_TRUE(free.isFree());
}
