#include "appointments/retime/SlotMoves.h"
#include "appointments/tests/AppointmentsFixture.h"
#include "core/db/Schema.h"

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
        {"moves beside a free slot", true, 8, " 1405/01/05 ", "11:00", nullptr, movetexts::updated(1)},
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
    // A free slot moved is capacity moved: nothing stays behind.
    const Slot free = add(7, "1405/01/03", "12:00");
    ASSERT_TRUE(moveSlot(db, state, free, 8, "1405/01/05").written);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE tarikh='1405/01/03'"), 0);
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

}  // namespace
