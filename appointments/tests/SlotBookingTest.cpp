/*
 * Saves bookings against a real database and checks both the answer given to the dialog and the
 * rows left behind. A test adds slots, makes a draft for editing or adding, changes its edited
 * part and passes it to saveBooking, then loads the row again. The centre's two procedures are
 * replaced by functions that answer from one shared object, which is reset before each test. Other
 * tests use a second connection or ten threads to let desks compete for one time. The last suite
 * covers the rights needed to open the dialog and the audit of an edit.
 */
#include "appointments/booking/SlotBooking.h"
#include "appointments/tests/AppointmentsFixture.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/procedures/Procedures.h"
#include "core/settings/SettingsReaders.h"
#include "core/time/Clock.h"

#include <thread>

using namespace clinic;
using namespace clinic::appointments;

namespace {

// What the centre's two procedures answer in these tests.
struct CentreRules {
    // The tests set 1 together with a text when the warning is to be shown.
    int alarmResult = 0;
    QString alarmText;
    // Held as text because the answer can come in several spellings: "0" stops the save and "True"
    // lets it pass.
    QString allowSave = "1";
    QString approvalText;
    QStringList calls;   // "@code_bimar=...;@code_bakhsh=..." per call
};
// The bodies below are plain functions without a link to the fixture, so this object is how a test
// tells them what to answer and learns that they were called.
CentreRules centre;

// The warning procedure answers with one result row, not with output parameters. The call is noted
// as the two values joined by a semicolon, so "12;" means patient 12 and an empty department.
procedures::Result alarmBody(Database&, const AppState&, const procedures::Params& in) {
    centre.calls << in.text("@code_bimar") + ";" + in.text("@code_bakhsh");
    procedures::Result r;
    r.columns = {"s_result", "s_message", "s_param"};
    r.rows.push_back({{"s_result", centre.alarmResult}, {"s_message", centre.alarmText}, {"s_param", ""}});
    return r;
}
// The approval procedure answers through output parameters and returns no rows. It writes to the
// same call list as the warning, so the length of the list shows whether one or both were run.
procedures::Result approvalBody(Database&, const AppState&, const procedures::Params& in) {
    centre.calls << in.text("@code_bimar") + ";" + in.text("@code_bakhsh");
    procedures::Result r;
    r.out.set("@allow_save", centre.allowSave);
    r.out.set("@s_message", centre.approvalText);
    return r;
}

// Both procedures are registered with this same list of inputs.
const QStringList slotInputs = {"@code_bimar", "@code_pezeshk", "@tarikh_vaght", "@saat_vaght", "@meghdar_vaght",
                                "@code_unit",  "@code_bimeh",   "@code_bakhsh",  "@code_darman"};

// Doctor 7; patients 12 (active), 13 (inactive), 14 (active); service 31 may be booked a
// week ahead, service 32 has no link code and so no horizon.
class SlotBookingTest : public test::AppointmentsTest {
protected:
    void SetUp() override {
        AppointmentsTest::SetUp();
        // The answers and the call list are global, so what an earlier test left is cleared here.
        centre = {};
        // The two registrations mirror the two kinds of answer: this one declares result columns
        // and no outputs, the next declares outputs and no columns.
        procedures::registerProcedure({procedures::names::VaghtDehiAlarmBeforeSave, slotInputs, {},
                                       {"s_result", "s_message", "s_param"}, alarmBody});
        procedures::registerProcedure({procedures::names::VaghtDehiBeforeSave, slotInputs,
                                       {"@allow_save", "@s_message"}, {}, approvalBody});
        schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL", "Active {FLAG} DEFAULT 1"});
        schema::ensureTable(db, "darmanha", {"code_darman INTEGER NOT NULL", "code_ertebat VARCHAR(20)"});
        for (auto [code, active] : {std::pair{12, 1}, {13, 0}, {14, 1}})
            db.exec("INSERT INTO bimaran (code_bimar, Active) VALUES (?,?)", {code, active});
        db.exec("INSERT INTO darmanha (code_darman, code_ertebat) VALUES (31, 'L7'), (32, '')");
        // Ties the horizon to the link code and not to the service, so service 31 gets its 7 days
        // through 'L7'.
        db.exec("INSERT INTO vaght_dehi_limit (code_ertebat, tedad_roze) VALUES ('L7', 7)");
    }
    // Books through the edit path, starting from the slot as the caller read it. That matters for
    // an outdated slot: the draft carries the old reading, and the save can notice that the row
    // has changed since. The optional connection lets a second desk save the same way.
    BookingResult book(const Slot& s, qint64 patient, qint64 service = 0, const BookingSettings& set = {},
                       Database* on = nullptr) {
        BookingDraft d = editDraft(state, s);
        d.edited.code_bimar = patient;
        d.edited.code_darman = service;
        return saveBooking(on ? *on : db, state, set, d);
    }
    // Reads the row afresh by id. The row must exist, as the result is dereferenced without a
    // check.
    Slot reload(const Slot& s) { return *loadSlot(db, s.id); }
};
CLINIC_ON_ENGINES(SlotBookingTest);

TEST_P(SlotBookingTest, SaveChecksRefuseInTheirOrderAndStoreNothing) {
    BookingSettings horizon;
    horizon.serviceHorizon = true;
    BookingSettings active;
    active.activePatient = true;
    struct Case {
        const char* name;
        BookingSettings set;
        const char* tarikh;
        qint64 patient, service, unit;
        QString refusal;
        bool stored;
    };
    // The limit is 7, the 8th is accepted and the 9th refused, so the count starts from
    // 1405/01/01. The horizon cases run with the patient check off and the patient cases with the
    // horizon off, so a refusal can be traced to one rule. The last case adds a unit, which would
    // bring in the approval, and is still refused for the patient.
    const Case cases[] = {
        {"no service while booking", horizon, "1405/01/02", 12, 0, 0, bookingtexts::serviceNeeded(), false},
        {"free slot edited, no service", horizon, "1405/01/02", 0, 0, 0, {}, true},
        {"7 calendar rows ahead", horizon, "1405/01/08", 12, 31, 0, {}, true},
        {"8 calendar rows ahead", horizon, "1405/01/09", 12, 31, 0, bookingtexts::beyondHorizon(), false},
        {"service without a link code", horizon, "1405/01/21", 12, 32, 0, {}, true},
        {"horizon off", {}, "1405/01/21", 12, 31, 0, {}, true},
        {"inactive patient", active, "1405/01/02", 13, 0, 0, bookingtexts::inactivePatient(), false},
        {"unknown patient", active, "1405/01/02", 99, 0, 0, bookingtexts::inactivePatient(), false},
        {"service without patient", active, "1405/01/02", 0, 32, 0, bookingtexts::inactivePatient(), false},
        {"active patient", active, "1405/01/02", 12, 0, 0, {}, true},
        {"inactive refused before approval is stored", active, "1405/01/03", 13, 0, 5, bookingtexts::inactivePatient(), false},
    };
    for (const Case& c : cases) {
        const Slot s = add(7, c.tarikh, "10:00");
        BookingDraft d = editDraft(state, s);
        d.edited.code_bimar = c.patient;
        d.edited.code_darman = c.service;
        d.edited.code_unit = c.unit;
        // A marker for the cases with patient 0, where the patient column reads 0 whether or not
        // the draft was stored. The note alone tells the two apart.
        d.edited.sharh = "x";
        const BookingResult r = saveBooking(db, state, c.set, d);
        EXPECT_EQ(r.refusal, c.refusal) << c.name;
        EXPECT_EQ(r.saved, c.stored) << c.name;
        EXPECT_TRUE(r.closeDialog) << c.name << ": refusals of the chain close the dialog";
        EXPECT_EQ(reload(s).code_bimar, c.stored ? c.patient : 0) << c.name;
        EXPECT_EQ(reload(s).sharh, c.stored ? "x" : "") << c.name;
        // Most cases use the same doctor, date and time. Without the delete, the slot left by one
        // case would hold the time against the next.
        db.exec("DELETE FROM vaght_dehi");
    }
}

TEST_P(SlotBookingTest, CentreProceduresWarnAndApprove) {
    BookingSettings set;
    set.alarmProcedure = true;
    centre.alarmResult = 1;
    centre.alarmText = "warn";
    Slot s = add(7, "1405/01/02", "10:00");
    // The slot is booked although the warning speaks: its text goes into messages and leaves saved
    // true. The draft has no unit, so the approval procedure is not asked and one call is
    // recorded.
    BookingResult r = book(s, 12, 0, set);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.messages, QStringList{"warn"});
    EXPECT_EQ(centre.calls, QStringList{"12;"}) << "the department goes empty; no unit, no approval";

    // Resets the answers and also empties the call list, so the calls counted below belong to this
    // part alone.
    centre = {};
    centre.allowSave = "0";
    centre.approvalText = "not today";
    s = add(7, "1405/01/02", "10:15");
    BookingDraft d = editDraft(state, s);
    d.edited.code_bimar = 14;
    // The unit is what brings in the approval procedure. The department 3 is set as well, yet the
    // recorded call is "14;", so it is not handed on.
    d.edited.code_unit = 5;
    d.edited.code_bakhsh = 3;
    r = saveBooking(db, state, {}, d);
    EXPECT_FALSE(r.saved);
    // A refusal by the centre arrives in messages with the refusal text empty. A caller that looks
    // at refusal alone would take this for a success, so saved has to be read.
    EXPECT_TRUE(r.refusal.isEmpty());
    EXPECT_EQ(r.messages, QStringList{"not today"});
    EXPECT_EQ(centre.calls, QStringList{"14;"}) << "silent warning procedure is off";
    EXPECT_EQ(reload(s).code_bimar, 0);

    centre.allowSave = "True";
    // The same draft can be saved now because the refused attempt changed nothing in the row,
    // which would otherwise have made the draft outdated.
    EXPECT_TRUE(saveBooking(db, state, {}, d).saved);

    centre = {};
    centre.alarmResult = 1;
    centre.alarmText = "shown";
    const BookingResult shown = saveBooking(db, state, set, showDraft(reload(s)));
    EXPECT_EQ(shown.messages, QStringList{"shown"}) << "show mode runs the warning and stops";
    EXPECT_FALSE(shown.saved);
}

TEST_P(SlotBookingTest, ATakenTimeKeepsTheDialogOnTheTimeAndStoresNothing) {
    const Slot booked = add(7, "1405/01/02", "10:00", 12);
    const Slot free = add(7, "1405/01/02", "10:15");
    add(8, "1405/01/02", "10:30", 13);   // another doctor's time is no hindrance

    // Moves a free slot from 10:15 onto the booked 10:00. The dialog's own check and the save must
    // give the same refusal, as the save cannot rely on the check having been made.
    BookingDraft move = editDraft(state, free);
    move.edited.saat = "10:00";
    move.edited.code_bimar = 14;
    EXPECT_EQ(checkTime(db, state, move), bookingtexts::timeTaken());
    BookingResult r = saveBooking(db, state, {}, move);
    EXPECT_EQ(r.refusal, bookingtexts::timeTaken());
    EXPECT_FALSE(r.saved);
    // Unlike the refusals for service or patient, this one can be put right by typing another
    // time, so the dialog stays open with the focus on the time.
    EXPECT_FALSE(r.closeDialog);
    EXPECT_EQ(r.focus, BookingField::Time);
    EXPECT_EQ(reload(free).saat, "10:15");
    EXPECT_EQ(reload(free).code_bimar, 0) << "never stored at 00:00 without the patient";

    // A new slot typed on a free slot's time books that slot instead of a second row.
    const Slot eleven = add(7, "1405/01/02", "11:00");
    BookingDraft fresh = addDraft(state, 7, "1405/01/02", 1, 14);
    fresh.edited.saat = "11:00";
    EXPECT_TRUE(checkTime(db, state, fresh).isEmpty()) << "a free slot is free for a new booking";
    // The draft is for a new slot, but the id returned is that of the slot already there. Callers
    // have to go by the returned id and must not assume that a row was added.
    const BookingResult tookFree = saveBooking(db, state, {}, fresh);
    ASSERT_TRUE(tookFree.saved);
    EXPECT_EQ(tookFree.id, eleven.id);
    EXPECT_EQ(reload(eleven).code_bimar, 14);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=7 AND saat='11:00'"), 1);
    // The draft is unchanged; only the slot it filled has become booked. The time check therefore
    // reads the database at each call, and pressing save twice does not book twice.
    EXPECT_EQ(checkTime(db, state, fresh), bookingtexts::timeTaken()) << "booked now";
    EXPECT_EQ(saveBooking(db, state, {}, fresh).refusal, bookingtexts::timeTaken());
    // Only doctor 8 has 10:30 at this point, so for doctor 7 the time is free and a row is added.
    fresh.edited.saat = "10:30";
    EXPECT_TRUE(checkTime(db, state, fresh).isEmpty());
    EXPECT_TRUE(saveBooking(db, state, {}, fresh).saved);

    BookingDraft same = editDraft(state, booked);
    same.edited.sharh = "kept time";
    EXPECT_TRUE(checkTime(db, state, same).isEmpty()) << "a slot does not hold its time against itself";
    EXPECT_TRUE(saveBooking(db, state, {}, same).saved);

    // The dialog's check passed, then another workstation took the time before the save.
    BookingDraft late = editDraft(state, reload(free));
    late.edited.saat = "10:45";
    late.edited.code_bimar = 14;
    EXPECT_TRUE(checkTime(db, state, late).isEmpty());
    auto other = openSecond();
    Slot theirs;
    theirs.code_pezeshk = 7;
    theirs.tarikh = "1405/01/02";
    theirs.saat = "10:45";
    // The other desk's row is given no patient, and still it stops the save. Moving an existing
    // slot onto a free slot's time counts as taken, while a new booking on such a time takes the
    // slot over.
    insertSlot(*other, theirs);
    EXPECT_EQ(saveBooking(db, state, {}, late).refusal, bookingtexts::timeTaken());
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE saat='10:45'"), 1);

    grant({"ab_tekrar_vaght"});
    // With the right the time check no longer refuses, so an empty answer here does not mean that
    // the time is free. The question comes from the save.
    EXPECT_TRUE(checkTime(db, state, move).isEmpty());
    // Added or moved onto a held time, the slot is asked about first, as the edit of a
    // booked slot is; nothing is stored until the user agrees.
    BookingDraft again = addDraft(state, 7, "1405/01/02", 1, 14);
    again.edited.saat = "10:00";
    again.edited.meghdar = 15;
    // One draft moves an existing slot and the other adds a new one, because both ways onto a held
    // time must ask. The answer has a question and the focus on the time, and saved stays false.
    for (BookingDraft* d : {&move, &again}) {
        const BookingResult asked = saveBooking(db, state, {}, *d);
        EXPECT_EQ(asked.question, bookingtexts::repeatTimeQuestion());
        EXPECT_FALSE(asked.saved);
        EXPECT_EQ(asked.focus, BookingField::Time);
    }
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=7 AND saat='10:00'"), 1);
    // The agreement is carried in the draft, so the same draft goes through saveBooking a second
    // time. Afterwards 10:00 holds two booked rows, for patients 12 and 14.
    move.repeatTimeAgreed = true;
    ASSERT_TRUE(saveBooking(db, state, {}, move).saved) << "ab_tekrar_vaght may give one time twice";
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=7 AND saat='10:00' AND code_bimar IS NOT NULL"), 2);
}

// Times that are no time of day and lengths that are no length are refused before
// anything is stored; an empty length takes the doctor's own.
TEST_P(SlotBookingTest, TimesAndLengthsAreCheckedAndAnEmptyLengthTakesTheDoctors) {
    add(7, "1405/01/02", "08:00");   // the doctor's slots are 15 minutes long
    struct Case {
        const char* saat;
        int meghdar;
        QString refusal;
        BookingField focus;
        // Also serves as the expected outcome: above 0 the draft must be saved.
        int stored;   // the length stored; 0: nothing stored
    } cases[] = {
        {"25:70", 15, bookingtexts::badTime(), BookingField::Time, 0},
        {"24:00", 15, bookingtexts::badTime(), BookingField::Time, 0},
        {"09:60", 15, bookingtexts::badTime(), BookingField::Time, 0},
        {"9:5", 15, bookingtexts::badTime(), BookingField::Time, 0},
        {"00:00", 15, bookingtexts::noTime(), BookingField::Time, 0},   // the day had no slot to start on
        {"09:00", -1, bookingtexts::badLength(), BookingField::Length, 0},
        {"09:00", 1441, bookingtexts::badLength(), BookingField::Length, 0},
        {"09:00", 0, {}, BookingField::None, 15},
        {"23:59", 30, {}, BookingField::None, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saat) + " " + std::to_string(c.meghdar));
        BookingDraft d = addDraft(state, 7, "1405/01/02", 1, 12);
        d.edited.saat = c.saat;
        d.edited.meghdar = c.meghdar;
        // The dialog's check is compared only where the text is no time at all; the other refusals
        // are expected from the save.
        if (c.focus == BookingField::Time && c.refusal == bookingtexts::badTime()) {
            EXPECT_EQ(checkTime(db, state, d), bookingtexts::badTime());
        }
        const BookingResult r = saveBooking(db, state, {}, d);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(r.saved, c.stored > 0);
        if (!r.saved) {
            EXPECT_FALSE(r.closeDialog);
            EXPECT_EQ(r.focus, c.focus);
            EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE saat=?", {c.saat}), 0);
        } else {
            EXPECT_EQ(reload(*loadSlot(db, r.id)).meghdar, c.stored);
        }
    }
    // A waiting booking has no time until it is given a slot.
    BookingDraft waiting = addDraft(state, 7, "1405/01/02", 1, 12);
    // No time is typed here. Without the waiting mark the draft would be refused for its time, as
    // the 00:00 case is.
    waiting.edited.entezar = true;
    EXPECT_TRUE(saveBooking(db, state, {}, waiting).saved);
    // A doctor without any slot has no length to lend.
    BookingDraft lone = addDraft(state, 9, "1405/01/02", 1, 12);
    // A valid time is given so that the missing length is the reason left for the refusal.
    lone.edited.saat = "10:00";
    EXPECT_EQ(saveBooking(db, state, {}, lone).refusal, bookingtexts::noLength());
}

// Arrival and leaving are empty or a time of day, kept as "HH:MM" in Latin digits; a text
// that names none is refused naming its box, and nothing is stored.
TEST_P(SlotBookingTest, ArrivalAndLeavingTimesAreTimesOfDayOrRefusedNamingTheirBox) {
    add(7, "1405/01/02", "08:00");
    struct Case {
        const char* name;
        QString come, out;
        QString refusal;   // empty: saved
        BookingField focus;
        QString storedCome, storedOut;
    };
    // The boxes for arrival and leaving are more lenient than the slot's time: "9:5" is completed
    // to "09:05" here, while the slot's time refuses it. The refusal text is built from the
    // caption of the box and the text typed, so the user can tell which of the two is meant.
    const std::vector<Case> cases = {
        {"both empty", "", "", {}, BookingField::None, "", ""},
        {"short and persian", "9:5", QStringLiteral("۱۰:۳۰"), {}, BookingField::None, "09:05", "10:30"},
        {"arrival no time", "25:70", "10:30", bookingtexts::badClockTime(bookingtexts::arrivalCaption(), "25:70"),
         BookingField::Arrival, {}, {}},
        {"leaving letters", "09:00", "ab", bookingtexts::badClockTime(bookingtexts::leavingCaption(), "ab"),
         BookingField::Leaving, {}, {}},
    };
    int minute = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookingDraft d = addDraft(state, 7, "1405/01/02", 1, 12);
        // Each case gets a minute of its own, 11:01, 11:02 and so on. The cases cannot meet on one
        // time, and the count by time below finds only the row of its own case.
        d.edited.saat = QStringLiteral("11:%1").arg(++minute, 2, 10, QLatin1Char('0'));
        d.edited.meghdar = 15;
        d.edited.time_come = c.come;
        d.edited.time_out = c.out;
        const BookingResult r = saveBooking(db, state, {}, d);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(r.saved, c.refusal.isEmpty());
        if (!r.saved) {
            EXPECT_FALSE(r.closeDialog);
            EXPECT_EQ(r.focus, c.focus);
            EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE saat=?", {d.edited.saat}), 0);
            continue;
        }
        const Slot stored = reload(*loadSlot(db, r.id));
        EXPECT_EQ(stored.time_come, c.storedCome);
        EXPECT_EQ(stored.time_out, c.storedOut);
    }
}

TEST_P(SlotBookingTest, TwoWorkstationsBookOneFreeSlotAndOneWins) {
    const Slot free = add(7, "1405/01/02", "10:00");
    auto second = openSecond();
    // Both desks read the slot before either saves. If the second read came after the first save,
    // it would see the booking and there would be no conflict to test.
    const Slot readHere = *loadSlot(db, free.id);
    const Slot readThere = *loadSlot(*second, free.id);

    const BookingResult first = book(readHere, 12);
    ASSERT_TRUE(first.saved);
    // Saved over the second connection from the outdated reading. The answer asks for a reload,
    // since the row has to be read again before another attempt makes sense.
    const BookingResult late = book(readThere, 13, 0, {}, second.get());
    EXPECT_FALSE(late.saved);
    EXPECT_EQ(late.refusal, rowversion::staleMessage());
    EXPECT_TRUE(late.reload);
    EXPECT_EQ(reload(free).code_bimar, 12);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi"), 1);
}

TEST_P(SlotBookingTest, TurnNumbersStampsAndTheVisitHandedOver) {
    add(7, "1405/01/02", "09:30");
    const Slot numbered = add(7, "1405/01/02", "10:00");
    BookingDraft d = editDraft(state, numbered);
    d.edited.code_bimar = 12;
    // The panel names patient 99 while the slot is booked for 12. The visit code is taken over all
    // the same, as the check for 555 shows.
    d.panelCodeBimar = "99";
    d.panelCodeMorajeh = "555";
    ASSERT_TRUE(saveBooking(db, state, {}, d).saved);
    Slot s = reload(numbered);
    // The slot at 09:30 comes before it and takes turn 1, although nobody has booked it.
    EXPECT_EQ(s.code_nobat, 2) << "an unnumbered day is numbered by time at its first booking";
    EXPECT_EQ(s.code_morajeh, 555) << "stamped whichever patient the panel names";
    EXPECT_EQ(s.code_user_edit, 4);
    EXPECT_EQ(s.code_user_insert_1, 4) << "the person who took the free slot";

    d = editDraft(state, s);
    d.edited.sharh = "again";
    ASSERT_TRUE(saveBooking(db, state, {}, d).saved);
    EXPECT_EQ(reload(s).code_nobat, 2) << "a numbered slot keeps its turn";
    EXPECT_EQ(panelVisit("99", QStringLiteral("۵۵۶")), 556) << "the panel's visit code in Persian digits";

    BookingDraft fresh = addDraft(state, 7, "1405/01/03", 2, 0);
    fresh.edited.saat = "11:00";
    const BookingResult r = saveBooking(db, state, {}, fresh);
    ASSERT_TRUE(r.saved);
    const Slot added = *loadSlot(db, r.id);
    EXPECT_EQ(added.code_bimar, 0);
    // A booking without a patient is stored as null but loaded as 0. SQL conditions have to test
    // for null, while code that works with a Slot compares with 0.
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE id=? AND code_bimar IS NULL", {r.id}), 1);
    EXPECT_EQ(added.code_user_insert, 4);
    EXPECT_EQ(added.code_nobat, 1);
    EXPECT_EQ(added.code_morajeh, 0) << "no visit without the panel";
}

// Two bookings of one doctor's day never share a turn: a day generated without turns is
// numbered by time at its first booking; a slot added later takes the next turn; a cancelled
// copy and a waiting booking take none; a turn given never changes.
TEST_P(SlotBookingTest, EveryBookingOfADayHasATurnOfItsOwn) {
    std::vector<Slot> day;
    for (const char* t : {"09:00", "09:15", "09:30", "09:45", "10:00", "10:15", "10:30", "10:45"})
        day.push_back(add(7, "1405/01/02", t));
    // Shares 09:15 with a slot of the day and is cancelled by a direct update, so it must neither
    // hold the time nor use up a turn.
    const Slot copy = add(7, "1405/01/02", "09:15", 13);
    db.exec("UPDATE vaght_dehi SET canceli=1 WHERE id=?", {copy.id});
    ASSERT_TRUE(book(day[4], 12).saved);
    // This slot was read before the first booking numbered the whole day. The save still succeeds,
    // so the numbering must not make readings held at other desks outdated.
    ASSERT_TRUE(book(day[1], 14).saved) << "a cancelled copy beside a slot holds no time against it";
    EXPECT_EQ(reload(day[4]).code_nobat, 5);
    EXPECT_EQ(reload(day[1]).code_nobat, 2);
    EXPECT_EQ(reload(day[7]).code_nobat, 8) << "the free slots are numbered with the day";
    EXPECT_EQ(reload(copy).code_nobat, 0);

    BookingDraft late = addDraft(state, 7, "1405/01/02", 1, 12);
    // Earlier than the whole day, yet it gets turn 9 after the eight given ones. Numbering by time
    // again would make it 1 and move the others.
    late.edited.saat = "08:00";
    late.edited.meghdar = 15;
    const BookingResult r = saveBooking(db, state, {}, late);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(loadSlot(db, r.id)->code_nobat, 9) << "added to a numbered day: the next turn";
    EXPECT_EQ(reload(day[0]).code_nobat, 1) << "given turns stay";
    // Groups the day by turn and counts the groups with more than one row. Cancelled rows are left
    // out, as they have no turn of their own.
    EXPECT_EQ(count("SELECT count(*) FROM (SELECT code_nobat FROM vaght_dehi WHERE code_pezeshk=7 AND canceli=0"
                    " GROUP BY code_nobat HAVING count(*) > 1) t"), 0);
}

// Ten workstations typing a new booking on the same free slot's time at once: one books it,
// the others are told the time is taken, and the day keeps one row of that time.
TEST_P(SlotBookingTest, TenWorkstationsTypingOneFreeTimeBookItOnce) {
    const Slot free = add(7, "1405/01/02", "09:00");
    constexpr int desks = 10;
    // Sized before the threads start, so each thread writes to its own element without a lock and
    // the vectors do not move meanwhile.
    std::vector<BookingResult> results(desks);
    std::vector<std::string> errors(desks);
    std::vector<std::thread> threads;
    const ConnectionParams p = params;
    const AppState st = state;
    // The index, the connection parameters and the state are captured by value, while results and
    // errors are shared by reference. A reference to k would change under the running threads.
    for (int k = 0; k < desks; ++k)
        threads.emplace_back([&, k, p, st] {
            // An exception that leaves a thread's function ends the whole program, so its text is
            // kept and checked after the join.
            try {
                Database conn;
                conn.open(p);
                AppState s = st;
                // The copied state still points to the fixture's connection. It is turned to this
                // thread's own, so that no two threads work on one connection.
                s.db = &conn;
                BookingDraft d = addDraft(s, 7, "1405/01/02", 1, 100 + k);
                d.edited.saat = "09:00";
                d.edited.meghdar = 15;
                results[size_t(k)] = saveBooking(conn, s, {}, d);
            } catch (const std::exception& e) {
                errors[size_t(k)] = e.what();
            }
        });
    // The results may be read only after all threads have ended.
    for (auto& t : threads) t.join();
    int saved = 0;
    for (int k = 0; k < desks; ++k) {
        EXPECT_EQ(errors[size_t(k)], "");
        if (results[size_t(k)].saved) {
            ++saved;
        } else {
            EXPECT_EQ(results[size_t(k)].refusal, bookingtexts::timeTaken());
        }
    }
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=7 AND tarikh='1405/01/02' AND saat='09:00'"), 1);
    // The winner must have filled the slot that was there; the patients are 100 to 109, so any of
    // them proves it was one of the ten.
    EXPECT_GE(reload(free).code_bimar, 100);
}

TEST_P(SlotBookingTest, SecondTurnOfADayIsOnlyAWarning) {
    add(7, "1405/01/02", "10:00", 12);
    // Default settings leave the warning off, although patient 12 already has a turn on that date.
    BookingSettings set;
    EXPECT_TRUE(secondTurnWarnings(db, set, "12", "1405/01/02").isEmpty()) << "setting off";
    setSetting(db, "settinga", "yek_nobat_dar_roz_baray_yek_bimar", 1);
    // The settings object is a copy of what was stored, so it is read again after the change.
    set = readBookingSettings(db);
    ASSERT_TRUE(set.oneTurnPerDay);
    EXPECT_EQ(secondTurnWarnings(db, set, "12", "1405/01/02"),
              (QStringList{QStringLiteral("       !!  توجه بیشتر از یک نوبت برای بیمار داده خواهد شد  !!       "),
                           QStringLiteral("بیمار با کد 12 در تاریخ1405/01/02نوبت دارد")}));
    EXPECT_EQ(secondTurnWarnings(db, set, QStringLiteral("۱۲"), "1405/01/02").size(), 2) << "a code in Persian digits";
    EXPECT_TRUE(secondTurnWarnings(db, set, "12", "1405/01/03").isEmpty());
    // A text that is no patient code gives no warning and no error.
    EXPECT_TRUE(secondTurnWarnings(db, set, "x", "1405/01/02").isEmpty());
}

}  // namespace

namespace {

// Starts from the plain appointments fixture, without rights. The saves in the suite above run
// without the add and edit rights too, so these are asked when the dialog is opened and not by
// saveBooking.
class SlotBookingRightsTest : public test::AppointmentsTest {};
CLINIC_ON_ENGINES(SlotBookingRightsTest);

TEST_P(SlotBookingRightsTest, OpeningNeedsRightsAndABookedEditIsAudited) {
    const Slot booked = add(7, "1405/01/02", "10:00", 12);
    EXPECT_EQ(addRefusal(state), bookingtexts::noAddRight());
    EXPECT_EQ(editRefusal(state, booked), bookingtexts::noEditRight());
    grant({"AB_Insert_Vaght", "AB_Edit_Vaght"});
    EXPECT_TRUE(addRefusal(state).isEmpty());
    EXPECT_TRUE(editRefusal(state, booked).isEmpty());
    // A pointer to the member lets one loop set a different mark each time.
    struct Case { const char* name; bool Slot::*flag; };
    for (const Case& c : {Case{"done", &Slot::done}, Case{"locked", &Slot::lock}, Case{"copy", &Slot::canceli}}) {
        // A fresh copy per case, so that one mark at a time is responsible for the refusal even
        // though the edit right is granted.
        Slot s = booked;
        s.*c.flag = true;
        EXPECT_EQ(editRefusal(state, s), bookingtexts::noEditRight()) << c.name;
    }
    Slot unsaved = booked;
    unsaved.id = 0;
    EXPECT_EQ(editRefusal(state, unsaved), bookingtexts::noEditRight());

    // The audit text ends with the time of the edit, so the clock has to stand still for an exact
    // comparison. The single digits are padded: 8:05:01 is written as 08:05:01.
    Clock::setNow(QDateTime(QDate(2026, 3, 22), QTime(8, 5, 1)));
    auditBookedEdit(db, state, add(7, "1405/01/02", "10:15"), {});
    EXPECT_EQ(count("SELECT count(*) FROM List_Del_Edit"), 0) << "a free slot is edited without audit";
    auditBookedEdit(db, state, booked, {"Ali", "0912"});
    // The free slot left no entry, so the first row is the one of the booked slot.
    const Row a = db.first("SELECT * FROM List_Del_Edit");
    Clock::reset();
    EXPECT_EQ(a.integer("code_amaliat"), 2);
    EXPECT_EQ(a.integer("code_system"), 3);
    // The slot's own date is written in the Persian calendar and the moment of the edit in the
    // Gregorian one. User and shift come from the state, the name and phone from the caller.
    EXPECT_EQ(a.text("sharh"), QStringLiteral(" ويرايش وقت : Ali كد : 12  10:00  1405/01/02  user4 shift1 2026/03/22 08:05:01"));
    EXPECT_EQ(a.text("tozihat"), "Code_Bimar=[12],Tel=[0912],Tarikh=[1405/01/02],Saat=[10:00][Edit]");
}

}  // namespace
