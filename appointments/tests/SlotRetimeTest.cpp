/*
 * Runs the retime that follows a lengthened appointment against a database and compares the
 * doctor's day with the rows expected afterwards. Each test stores a day of slots, saves the
 * longer slot, loads it again and calls retimeAfterLengthening with a callback that plays the
 * user's Yes or No. The setting code_tanzime_time has to be stored before that call, as it selects
 * what happens to the covered rows.
 */
#include "appointments/retime/SlotRetime.h"
#include "appointments/tests/AppointmentsFixture.h"
#include "core/db/Schema.h"
#include "core/settings/SettingsReaders.h"
#include "core/time/Clock.h"

#include <map>

using namespace clinic;
using namespace clinic::appointments;

namespace {

class SlotRetimeTest : public test::AppointmentsTest {
protected:
    // A day of the doctor: "HH:MM" or "HH:MM*" for a slot booked by patient 30.
    void day(const QStringList& others) {
        // Taken by copy because remove strips the star in place: "10:45*" is stored as 10:45 for
        // patient 30, "10:30" with patient 0, which means free.
        for (QString t : others) {
            const bool booked = t.endsWith('*');
            t.remove('*');
            add(7, "1405/01/02", t, booked ? 30 : 0);
        }
    }
    // The day after the retime: times, with "=12" where patient 12 now sits, "*" where 30 does.
    QStringList after() {
        // A length is shown only when it is not 15, so a slot lengthened to 45 reads "10:00=12/45"
        // and an ordinary one "10:15". A patient other than 12 or 30 would print like a free slot.
        QStringList out;
        for (const Slot& s : doctorDay(db, 7, "1405/01/02"))
            out << s.saat + (s.code_bimar == 12 ? "=12" : s.code_bimar == 30 ? "*" : "") +
                       (s.meghdar != 15 ? "/" + QString::number(s.meghdar) : "");
        return out;
    }
};
CLINIC_ON_ENGINES(SlotRetimeTest);

TEST_P(SlotRetimeTest, CoveredSlotsGiveWayAsTheSettingSays) {
    struct Case {
        const char* what;
        // Stored as code_tanzime_time: 1 deletes covered free rows, 2 hands covered rows to the
        // patient, 0 leaves the day alone.
        int mode;
        QStringList others;  // the first is the lengthened one, booked by 12 with a service
        // Start of the lengthened slot, which is added on its own for patient 12; others holds
        // just the rest of the day.
        const char* saat;
        // Minutes: 15 to 45 at 10:00 moves the end from 10:15 to 10:45, so 10:15 and 10:30 are
        // covered and 10:45 is not.
        int before, now;
        bool answer;
        QStringList expected;
    };
    // In the second case no row starts at the new end 10:45, so a free one is added there, 15
    // minutes long up to 11:00. In the last, 23:30 plus 90 runs past midnight, so 23:45 stays
    // although it starts within the 90 minutes.
    const Case cases[] = {
        {"mode 1: free rows go, the booked end time stays", 1, {"10:15", "10:30", "10:45*"}, "10:00", 15, 45, true,
         {"10:00=12/45", "10:45*"}},
        {"mode 1: an end time without a row gets a free slot up to the next", 1, {"10:15", "10:30", "11:00"}, "10:00",
         15, 45, true, {"10:00=12/45", "10:45", "11:00"}},
        {"mode 1: a booked row stays when the answer is No", 1, {"10:15*", "10:30", "10:45"}, "10:00", 15, 45, false,
         {"10:00=12/45", "10:15*", "10:45"}},
        {"mode 2: covered rows take the patient, a booked one after Yes", 2, {"10:15*", "10:30", "10:45"}, "10:00", 15,
         45, true, {"10:00=12/45", "10:15=12", "10:30=12", "10:45"}},
        {"mode 0 changes nothing", 0, {"10:15", "10:30", "11:00"}, "10:00", 15, 45, true,
         {"10:00=12/45", "10:15", "10:30", "11:00"}},
        {"shortened changes nothing", 1, {"10:15", "10:30", "11:00"}, "10:00", 45, 30, true,
         {"10:00=12/30", "10:15", "10:30", "11:00"}},
        {"the last row changes nothing", 1, {}, "10:00", 15, 45, true, {"10:00=12/45"}},
        {"an end at 24:00 appends nothing", 1, {"23:45"}, "23:30", 15, 30, true, {"23:30=12/30"}},
        {"an end past midnight covers and appends nothing", 1, {"23:45"}, "23:30", 15, 90, true,
         {"23:30=12/90", "23:45"}},
    };
    for (const Case& c : cases) {
        // The cases share one database, so the previous day must go before the next is built.
        db.exec("DELETE FROM vaght_dehi");
        setSetting(db, "setting", "code_tanzime_time", c.mode);
        Slot s = add(7, "1405/01/02", c.saat, 12);
        day(c.others);
        Slot e = s;
        e.code_darman = 3;
        e.meghdar = c.now;
        saveSlot(db, s, e);
        // The reloaded row already carries the new length, which is why the old one is passed to
        // the retime separately.
        s = *loadSlot(db, s.id);
        int asked = 0;
        retimeAfterLengthening(db, state, s, c.before, false, doctorDay(db, 7, "1405/01/02"),
                               [&](const Slot&, const QString&) { ++asked; return c.answer; });
        // after() reads the day afresh, so the stored rows are checked, not the list given to the
        // retime.
        EXPECT_EQ(after(), c.expected) << c.what;
    }
}

TEST_P(SlotRetimeTest, FixedCoveredSlotsStayAndOverwritingForAFreeSlotIsAudited) {
    schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(50)",
                                        "famil VARCHAR(50)", "tel VARCHAR(50)"});
    setSetting(db, "setting", "code_tanzime_time", 2);
    // Starts without a patient; the edit below books it and lengthens it in one save.
    Slot s = add(7, "1405/01/02", "10:00");
    const Slot locked = add(7, "1405/01/02", "10:15", 30);
    Slot l = locked;
    l.lock = true;
    saveSlot(db, locked, l);
    add(7, "1405/01/02", "10:30", 30);
    add(7, "1405/01/02", "10:45");
    Slot e = s;
    e.code_bimar = 12;
    e.code_darman = 3;
    e.meghdar = 45;
    saveSlot(db, s, e);
    s = *loadSlot(db, s.id);
    QStringList questions;
    const RetimeResult r = retimeAfterLengthening(db, state, s, 15, true, doctorDay(db, 7, "1405/01/02"),
                                                  [&](const Slot& x, const QString& q) {
                                                      // Keeping time and text together shows both which
                                                      // row was asked about and with which question.
                                                      questions << x.saat + q;
                                                      return true;
                                                  });
    // The new end is 10:45, so 10:15 and 10:30 are covered; the locked one is passed over and one
    // slot is given.
    EXPECT_EQ(r.given, 1);
    EXPECT_EQ(questions, QStringList{"10:30" + retimetexts::repeatBooked()}) << "the locked row is not asked about";
    EXPECT_EQ(after(), (QStringList{"10:00=12/45", "10:15*", "10:30=12", "10:45"}));
    // The audit row names patient 30, whose booking was overwritten, not the new patient 12.
    EXPECT_EQ(count("SELECT count(*) FROM List_Del_Edit WHERE tozihat LIKE ?", {"Code_Bimar=[30]%[Edit]"}), 1);
}

// The slots a retime writes are stamped as the booking dialog's save stamps a slot: the one who
// took a slot that had no patient, and reception's visit while the book's panel holds it.
TEST_P(SlotRetimeTest, WrittenSlotsRecordWhoTookThemAndReceptionsVisit) {
    // A fixed clock lets insert_time_1 be compared for equality.
    Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(9, 50)));
    state.Program_Code_User = 4;
    setSetting(db, "setting", "code_tanzime_time", 2);
    Slot s = add(7, "1405/01/02", "10:00", 12);
    // The slot will end at 10:45: one free and one booked row are covered, and the gap before
    // 11:00 gets the appended slot.
    day({"10:15", "10:30*", "11:00"});
    Slot e = s;
    e.code_darman = 3;
    e.meghdar = 45;
    saveSlot(db, s, e);
    s = *loadSlot(db, s.id);
    const RetimeResult r = retimeAfterLengthening(db, state, s, 15, false, doctorDay(db, 7, "1405/01/02"),
                                                  [](const Slot&, const QString&) { return true; }, qint64(555));
    ASSERT_GT(r.appendedId, 0);
    std::map<QString, Slot> by;
    // Keyed by time; looking up a missing time with [] would yield a default Slot, not an error.
    for (const Slot& x : doctorDay(db, 7, "1405/01/02")) by[x.saat] = x;
    // The covered free slot and the appended one: taken by this user, stamped with the visit.
    for (const char* t : {"10:15", "10:45"}) {
        EXPECT_EQ(by[t].code_user_insert_1, 4) << t;
        EXPECT_EQ(by[t].insert_time_1, Clock::now()) << t;
        EXPECT_EQ(by[t].code_morajeh, 555) << t;
    }
    EXPECT_EQ(by["10:45"].id, r.appendedId);
    // The covered booked slot had a patient: the visit only.
    EXPECT_EQ(by["10:30"].code_user_insert_1, 0);
    EXPECT_EQ(by["10:30"].code_morajeh, 555);
    // 11:00 lies beyond the new end, so the retime leaves it unstamped.
    EXPECT_EQ(by["11:00"].code_morajeh, 0);

    // Without the panel's visit nothing is stamped with a visit.
    db.exec("DELETE FROM vaght_dehi");
    s = add(7, "1405/01/02", "10:00", 12);
    day({"10:15", "11:00"});
    // Ends at 10:30, which covers 10:15 and has no row of its own.
    saveSlot(db, s, [&] { Slot x = s; x.code_darman = 3; x.meghdar = 30; return x; }());
    s = *loadSlot(db, s.id);
    retimeAfterLengthening(db, state, s, 15, false, doctorDay(db, 7, "1405/01/02"),
                           [](const Slot&, const QString&) { return true; });
    for (const Slot& x : doctorDay(db, 7, "1405/01/02")) EXPECT_EQ(x.code_morajeh, 0) << x.saat.toStdString();
    Clock::reset();
}

}  // namespace
