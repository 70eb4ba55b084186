#include "appointments/retime/SlotMoves.h"
#include "appointments/tests/AppointmentsFixture.h"
#include "core/db/Schema.h"

#include <thread>

using namespace clinic;
using namespace clinic::appointments;

namespace {

class SlotMovesTest : public test::AppointmentsTest {
protected:
    void SetUp() override {
        AppointmentsTest::SetUp();
        schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER NOT NULL PRIMARY KEY", "name_pezeshk VARCHAR(50)"});
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (7, 'D7'), (8, 'D8')");
    }
    Slot withMark(Slot s, bool Slot::*mark) {
        Slot e = s;
        e.*mark = true;
        saveSlot(db, s, e);
        return *loadSlot(db, s.id);
    }
};
CLINIC_ON_ENGINES(SlotMovesTest);

TEST_P(SlotMovesTest, OneSlotMovesOnlyToAFreeTimeOfTheTargetDoctor) {
    const Slot taken = add(8, "1405/01/05", "10:00", 30);
    (void)taken;
    add(8, "1405/01/05", "11:00");  // a free slot at the target time does not stop a move
    struct Case {
        const char* what;
        bool right;
        qint64 doctor;
        const char* tarikh;
        const char* saat;
        bool Slot::*mark;
        QString message;
    };
    const Case cases[] = {
        {"no right", false, 8, "1405/01/05", "09:00", nullptr, marktexts::noEditRight()},
        {"no doctor", true, 0, "1405/01/05", "09:00", nullptr, movetexts::needDoctorAndDate()},
        {"before the working date", true, 8, "1404/12/29", "09:00", nullptr, movetexts::needDoctorAndDate()},
        {"blank date", true, 8, " ", "09:00", nullptr, movetexts::needDoctorAndDate()},
        {"done", true, 8, "1405/01/05", "09:00", &Slot::done, marktexts::lockedOrDone()},
        {"locked", true, 8, "1405/01/05", "09:00", &Slot::lock, marktexts::lockedOrDone()},
        {"time booked there", true, 8, "1405/01/05", "10:00", nullptr, movetexts::timeTaken()},
        {"takes the free slot there", true, 8, " 1405/01/05 ", "11:00", nullptr, movetexts::updated(1)},
    };
    for (const Case& c : cases) {
        state.rights.clear();
        if (c.right) grant({"AB_Edit_Vaght"});
        Slot s = add(7, "1405/01/02", c.saat, 12);
        if (c.mark) s = withMark(s, c.mark);
        const MarkResult r = moveSlot(db, state, s, c.doctor, c.tarikh);
        EXPECT_EQ(r.message, c.message) << c.what;
        const Slot after = *loadSlot(db, s.id);
        const bool moved = c.message == movetexts::updated(1);
        EXPECT_EQ(r.written, moved) << c.what;
        EXPECT_EQ(after.code_pezeshk, moved ? 8 : 7) << c.what;
        EXPECT_EQ(after.tarikh, moved ? "1405/01/05" : "1405/01/02") << c.what;
        EXPECT_EQ(after.code_bimar, 12) << c.what;
        EXPECT_EQ(after.saat, c.saat) << c.what;
        // The old day keeps a free slot at the time the booking left; a refused move leaves
        // the day as it was.
        EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=7 AND tarikh='1405/01/02' AND saat=?"
                        " AND code_bimar IS NULL AND meghdar=15",
                        {c.saat}),
                  moved ? 1 : 0)
            << c.what;
    }
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=8 AND tarikh='1405/01/05' AND saat='11:00'"), 1)
        << "the booking took the free slot's place, not a second row beside it";
    // A free slot moved is capacity moved: nothing stays behind.
    const Slot free = add(7, "1405/01/03", "12:00");
    ASSERT_TRUE(moveSlot(db, state, free, 8, "1405/01/05").written);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE tarikh='1405/01/03'"), 0);
}

// Moved onto a day whose free slot holds the time, the booking takes that slot's place and
// turn: the day keeps one row of that time, so nothing is left that can never be booked.
TEST_P(SlotMovesTest, ABookingMovedOntoAFreeSlotTakesItsPlaceAndTurn) {
    grant({"AB_Edit_Vaght"});
    add(8, "1405/01/05", "09:00");
    add(8, "1405/01/05", "09:15");
    numberDayTurns(db, 8, "1405/01/05");
    Slot booking = add(7, "1405/01/02", "09:15", 12);
    Slot numbered = booking;
    numbered.code_nobat = 5;
    saveSlot(db, booking, numbered);
    booking = *loadSlot(db, booking.id);

    ASSERT_EQ(moveSlot(db, state, booking, 8, "1405/01/05").message, movetexts::updated(1));
    const Rows there = db.rows("SELECT id, code_bimar, code_nobat FROM vaght_dehi WHERE code_pezeshk=8"
                               " AND tarikh='1405/01/05' AND saat='09:15'");
    ASSERT_EQ(there.size(), 1u);
    EXPECT_EQ(there[0].integer("id"), booking.id) << "the booking keeps its serial";
    EXPECT_EQ(there[0].integer("code_bimar"), 12);
    EXPECT_EQ(there[0].integer("code_nobat"), 2) << "the free slot's turn, not the old day's 5";
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=7 AND saat='09:15' AND code_bimar IS NULL"
                    " AND code_nobat=5"), 1)
        << "the old day keeps a free slot with the turn the booking left";

    // A free slot is not moved onto a held time, and a booking not onto a locked free slot.
    const Slot free = add(7, "1405/01/02", "09:00");
    EXPECT_EQ(moveSlot(db, state, free, 8, "1405/01/05").message, movetexts::timeTaken());
    withMark(add(8, "1405/01/06", "10:00"), &Slot::lock);
    const Slot other = add(7, "1405/01/02", "10:00", 13);
    EXPECT_EQ(moveSlot(db, state, other, 8, "1405/01/06").message, movetexts::timeTaken());
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=8 AND saat IN ('09:00', '10:00')"), 2);
}

TEST_P(SlotMovesTest, ListedSlotsMoveWithANoteExceptFixedNegativeAndClashingOnes) {
    grant({"AB_Edit_Vaght"});
    add(8, "1405/01/02", "10:00", 40);
    const Slot free = add(7, "1405/01/02", "09:00");
    const Slot booked = add(7, "1405/01/02", "09:15", 12);
    const Slot clash = add(7, "1405/01/02", "10:00", 13);
    const Slot negative = add(7, "1405/01/02", "10:15");
    db.exec("UPDATE vaght_dehi SET code_bimar=-5 WHERE id=?", {negative.id});
    const Slot locked = withMark(add(7, "1405/01/02", "10:30", 14), &Slot::lock);
    const std::vector<Slot> listed{free, booked, clash, *loadSlot(db, negative.id), locked};
    EXPECT_EQ(moveListedToDoctor(db, state, listed, 8), 2);
    for (const auto& [s, doctor] : std::vector<std::pair<Slot, qint64>>{
             {free, 8}, {booked, 8}, {clash, 7}, {negative, 7}, {locked, 7}}) {
        const Slot after = *loadSlot(db, s.id);
        EXPECT_EQ(after.code_pezeshk, doctor) << s.saat.toStdString();
        EXPECT_EQ(after.sharh, doctor == 8 ? movetexts::movedFrom("D7") : QString()) << s.saat.toStdString();
    }
    state.rights.clear();
    EXPECT_EQ(moveListedToDoctor(db, state, {*loadSlot(db, clash.id)}, 7), 0) << "no right";
}

// Moved to a doctor whose day has a free slot at that time, a listed booking takes the free
// slot's place and turn, as the move of one slot does: the day keeps one row of each time
// and no two slots share a turn. A listed free slot stays where the doctor holds its time.
TEST_P(SlotMovesTest, ListedBookingsTakeTheTargetDoctorsFreeSlotAndTurn) {
    grant({"AB_Edit_Vaght"});
    add(8, "1405/01/02", "09:00");
    add(8, "1405/01/02", "09:15");
    numberDayTurns(db, 8, "1405/01/02");
    add(7, "1405/01/02", "08:00", 11);
    const Slot booked = add(7, "1405/01/02", "09:00", 12);
    const Slot free = add(7, "1405/01/02", "09:15");
    const Slot later = add(7, "1405/01/02", "11:00", 13);
    numberDayTurns(db, 7, "1405/01/02");
    const std::vector<Slot> listed{*loadSlot(db, booked.id), *loadSlot(db, free.id), *loadSlot(db, later.id)};

    EXPECT_EQ(moveListedToDoctor(db, state, listed, 8), 2);
    for (const char* saat : {"09:00", "09:15", "11:00"})
        EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=8 AND tarikh='1405/01/02' AND saat=?",
                        {QString(saat)}),
                  1)
            << saat;
    struct Expect {
        qint64 id;
        qint64 doctor;
        qint64 turn;
    };
    for (const Expect& e : {Expect{booked.id, 8, 1}, Expect{free.id, 7, 3}, Expect{later.id, 8, 3}}) {
        const Slot after = *loadSlot(db, e.id);
        EXPECT_EQ(after.code_pezeshk, e.doctor) << after.saat.toStdString();
        EXPECT_EQ(after.code_nobat, e.turn) << after.saat.toStdString();
    }
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=8 AND tarikh='1405/01/02' AND code_bimar=12"
                    " AND code_nobat=1"),
              1)
        << "the booking holds the free slot's turn";
}

// Ten workstations each move another doctor's 09:00 booking to a doctor with one free 09:00
// slot: one booking takes it, the others stay with their doctors, and no second row appears.
TEST_P(SlotMovesTest, TenWorkstationsMovingOntoOneFreeSlotTakeItOnce) {
    grant({"AB_Edit_Vaght"});
    add(8, "1405/01/02", "09:00");
    constexpr int desks = 10;
    std::vector<Slot> bookings;
    for (int k = 0; k < desks; ++k) bookings.push_back(add(20 + k, "1405/01/02", "09:00", 100 + k));
    std::vector<int> moved(desks, 0);
    std::vector<std::string> errors(desks);
    std::vector<std::thread> threads;
    const ConnectionParams p = params;
    const AppState st = state;
    for (int k = 0; k < desks; ++k)
        threads.emplace_back([&, k, p, st] {
            try {
                Database conn;
                conn.open(p);
                AppState s = st;
                s.db = &conn;
                moved[size_t(k)] = moveListedToDoctor(conn, s, {bookings[size_t(k)]}, 8);
            } catch (const std::exception& e) {
                errors[size_t(k)] = e.what();
            }
        });
    for (auto& t : threads) t.join();
    int total = 0;
    for (int k = 0; k < desks; ++k) {
        EXPECT_EQ(errors[size_t(k)], "");
        total += moved[size_t(k)];
    }
    EXPECT_EQ(total, 1);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=8 AND tarikh='1405/01/02' AND saat='09:00'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=8 AND code_bimar>=100"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk<>8 AND code_bimar>=100"), desks - 1);
}

}  // namespace

// A booking another workstation changed after it was read moves nowhere, alone or in a listed
// move: the version guard refuses it, and the free slot it would have taken stays bookable.
TEST_P(SlotMovesTest, AStaleBookingMovesNowhereAndLeavesTheFreeSlot) {
    grant({"AB_Edit_Vaght"});
    add(8, "1405/01/05", "09:15");
    const Slot read = add(7, "1405/01/02", "09:15", 12);
    Slot changed = read;
    changed.sharh = "changed elsewhere";
    ASSERT_TRUE(saveSlot(db, read, changed));

    EXPECT_THROW(moveSlot(db, state, read, 8, "1405/01/05"), StaleRowError);
    EXPECT_THROW(moveListedToDoctor(db, state, {read}, 8), StaleRowError);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=8 AND saat='09:15' AND code_bimar IS NULL"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=7 AND code_bimar=12"), 1);
}
