/*
 * Checks how a day's bookings become the lists of open turns shown for each doctor: which bookings
 * count, their order, how many are shown and where the names come from. Most tests store bookings
 * through the fixture, call openTurns for the fixture's Day and compare the result, with lines()
 * turning it into text where whole lists matter. Two further tests cover finding a doctor's
 * picture in its stored blob and choosing the screen for the display; the latter needs no
 * database.
 */
#include "appointments/queue/DayQueue.h"
#include "appointments/queue_ui/DisplayScreen.h"
#include "appointments/tests/QueueFixture.h"

#include <functional>

using namespace clinic;
using namespace clinic::appointments;
namespace q = clinic::appointments::queue;

namespace {

// Flattens the result to text so that one comparison covers doctors, order, numbers and names
// together. Doctor 7 with patient 1 holding number 1 reads "7 Dr Seven: 1/N1  F1".
class DayQueueTest : public test::QueueTest {
public:
    // One line per doctor row: "code name: nobat/name, ...".
    QStringList lines(const std::vector<q::DoctorTurns>& rows) {
        QStringList out;
        for (const q::DoctorTurns& d : rows) {
            QStringList turns;
            for (const q::Turn& t : d.turns) turns << QString("%1/%2").arg(t.code_nobat).arg(t.name_bimar);
            // The name and the joined turns go into one arg() call, so a percent sign and digit
            // inside a name is not taken for the place of the turns.
            out << QString("%1 %2: %3").arg(d.code_pezeshk).arg(d.name_pezeshk, turns.join(", "));
        }
        return out;
    }
};
CLINIC_ON_ENGINES(DayQueueTest);

TEST_P(DayQueueTest, OpenTurnsOfTheDay) {
    using Fill = std::function<void(DayQueueTest&)>;
    // The label is printed when a case fails, fill stores the bookings, and expected holds one
    // line per doctor; an empty list means that no doctor is shown at all.
    struct Case { const char* what; Fill fill; QStringList expected; };
    const Case cases[] = {
        {"done, absent and late bookings leave the doctor out",
         [](DayQueueTest& t) {
             // The arguments are doctor, time, patient, turn number and then the flags that differ
             // from a plain booking.
             t.turn(7, "08:00", 1, 1, {.done = 1});
             t.turn(7, "08:15", 2, 2, {.not_come = 1});
             t.turn(7, "08:30", 3, 3, {.takhir = 1});
         },
         {}},
        {"free slots and temporary patients are no turns",
         [](DayQueueTest& t) {
             // No patient at all and a negative patient code both keep the slot out, while the
             // code 0 in the next case still makes a turn.
             t.turn(7, "08:00", QVariant(), 1);
             t.turn(7, "08:15", -5, 2);
         },
         {}},
        {"a turn without a patient file keeps its number and has no name",
         [](DayQueueTest& t) {
             t.turn(7, "08:00", 0, 3);
             t.turn(7, "08:15", 4, 4);
         },
         {"7 Dr Seven: 3/, 4/N4  F4"}},
        {"waiting bookings count, cancelled copies do not",
         [](DayQueueTest& t) {
             // The cancelled booking is the earlier one, so if it counted it would stand first in
             // the line.
             t.turn(7, "08:00", 1, 1, {.canceli = 1});
             t.turn(7, "08:15", 2, 2, {.entezar = 1});
         },
         {"7 Dr Seven: 2/N2  F2"}},
        {"time order, doctors in code order, other dates left out",
         [](DayQueueTest& t) {
             // Stored with doctor 8 first and 10:00 before 08:00, so storage order cannot pass for
             // the expected one. Number 9 at 07:00 would lead doctor 7's line if the other date
             // were let in.
             t.turn(8, "09:00", 5, 2);
             t.turn(7, "10:00", 2, 2);
             t.turn(7, "08:00", 1, 1);
             t.turn(8, "08:30", 6, 1);
             t.turn(7, "07:00", 9, 9, {}, "1405/01/03");
         },
         {"7 Dr Seven: 1/N1  F1, 2/N2  F2", "8 Dr Eight: 1/N6  F6, 2/N5  F5"}},
        {"a doctor no longer active keeps his row without a name",
         [](DayQueueTest& t) {
             // The last argument makes the doctor inactive; his code and turns stay and just the
             // name is blank, hence "9 :" in the expected line.
             t.doctor(9, "Dr Nine", "Eyes", false);
             t.turn(9, "08:00", 1, 1);
         },
         {"9 : 1/N1  F1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so the bookings and the extra doctor 9 of an earlier case
        // are removed before the next is filled.
        db.exec("DELETE FROM vaght_dehi");
        db.exec("DELETE FROM pezeshkan WHERE code_pezeshk=9");
        c.fill(*this);
        EXPECT_EQ(lines(q::openTurns(db, Day, q::kDayQueueTurns)), c.expected);
    }
}

TEST_P(DayQueueTest, EachListShowsItsOwnNumberOfTurnsInTimeOrder) {
    // Twenty open turns stored latest first: the queue shows the first fifteen by time, the
    // display the first eight.
    for (int i = 20; i >= 1; --i) turn(7, QString("%1:00").arg(i + 3, 2, 10, QChar('0')), i, i);
    struct Case { int count; int last; };
    for (const Case c : {Case{q::kDayQueueTurns, 15}, Case{q::kDisplayTurns, 8}}) {
        // Turn i is at hour i + 3, from 04:00 for turn 1 to 23:00 for turn 20, so fifteen turns
        // end at 18:00 and eight at 11:00.
        const auto rows = q::openTurns(db, Day, c.count);
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_EQ(int(rows[0].turns.size()), c.count);
        EXPECT_EQ(rows[0].turns.front().code_nobat, 1);
        EXPECT_EQ(rows[0].turns.back().code_nobat, c.last);
        EXPECT_EQ(rows[0].name_takhasos, "Heart");
    }
}

TEST_P(DayQueueTest, APatientFiledAfterAnEarlierBuildHasHisNameAtTheNext) {
    turn(7, "08:00", 40, 1);
    // The booking has a patient code without a patient row yet. The second call must look the name
    // up again, so a name kept from this call would fail the test.
    EXPECT_EQ(q::openTurns(db, Day, q::kDisplayTurns)[0].turns[0].name_bimar, "");
    patient(40, "New", "Comer");
    EXPECT_EQ(q::openTurns(db, Day, q::kDisplayTurns)[0].turns[0].name_bimar, "New  Comer");
}

TEST_P(DayQueueTest, PicturesAreTheJpegFoundInTheStoredBlob) {
    const QByteArray jpeg = QByteArray::fromHex("FFD8FFE000104A464946");
    struct Case { qint64 doctor; QVariant blob; bool shown; };
    const Case cases[] = {
        {7, QByteArray("lead") + QByteArray::fromHex("FF00FF") + jpeg, true},   // leading bytes skipped
        {8, QByteArray(), false},                                             // empty picture
        {9, QByteArray::fromHex("0102FF00"), false},                          // no JPEG start
    };
    for (const Case& c : cases)
        db.exec("INSERT INTO pezeshkan_tasvir (code_pezeshk, tasvir_pezeshk) VALUES (?,?)", {c.doctor, c.blob});
    const auto pictures = q::doctorPictures(db, {7, 8, 9, 10});
    // A doctor without a usable picture is missing from the map, not present with an empty value.
    for (const Case& c : cases) EXPECT_EQ(pictures.contains(c.doctor), c.shown) << c.doctor;
    EXPECT_FALSE(pictures.contains(10)) << "no row";
    // The stored blob has a stray FF among its leading bytes; the search must pass over it and
    // return the bytes from the real start to the end.
    EXPECT_EQ(pictures.value(7), jpeg);
}

TEST(DisplayScreenTest, TheNamedScreenElseTheFirstTheDeskIsNotOn) {
    // The result is an index into screens, or -1 when there are none. mainScreen is the index of
    // the desk's screen, with -1 for unknown, in which case the first screen is taken.
    struct Case { QStringList screens; const char* chosen; int mainScreen; int expected; };
    const Case cases[] = {
        {{"A", "B"}, "", 0, 1},
        {{"A", "B", "C"}, "", 1, 0},
        {{"A", "B", "C"}, "C", 0, 2},
        {{"A", "B", "C"}, " B ", 1, 1},   // the setting wins, even on the desk's own screen
        {{"A", "B"}, "gone", 0, 1},       // a screen not connected today: the usual choice
        {{"A"}, "", 0, 0},                // one screen: shared with the desk
        {{"A", "B"}, "", -1, 0},
        {{}, "", -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(q::chooseScreen(c.screens, c.chosen, c.mainScreen), c.expected)
            << c.screens.join(",").toStdString() << " chosen=" << c.chosen << " main=" << c.mainScreen;
}

}  // namespace
