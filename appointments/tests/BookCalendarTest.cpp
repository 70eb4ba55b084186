/*
 * Checks the two readings the book and its messages lean on: the list of calendar days with
 * weekday and holiday, and the patient's name and telephones put together for messages. Both run
 * against the tables of the test database, on each engine the suite is set up for.
 */
#include "appointments/book/BookList.h"
#include "appointments/slots/SlotPeople.h"
#include "appointments/tests/AppointmentsFixture.h"

using namespace clinic;
using namespace clinic::appointments;

namespace {

class BookCalendarTest : public test::AppointmentsTest {};
CLINIC_ON_ENGINES(BookCalendarTest);

TEST_P(BookCalendarTest, EveryDateInOrderWithItsWeekdayAndHoliday) {
    const std::vector<BookDay> days = bookCalendar(db);
    ASSERT_EQ(days.size(), 21u);
    EXPECT_EQ(days.front().tarikh, "1405/01/01");
    EXPECT_EQ(days.back().tarikh, "1405/01/21");
    // Index 8 is 1405/01/09, whose weekday is (9 - 1) % 7 = 1.
    EXPECT_EQ(days[8].code_week, 1);
    EXPECT_TRUE(days[8].tatil) << "1405/01/09 is the holiday";
    EXPECT_FALSE(days[7].tatil);
}

// The patient as the generation's messages name him.
TEST_P(BookCalendarTest, GenerationPatientJoinsNameAndPhones) {
    struct Case {
        qint64 code;
        QVariant tel, mobil;
        QString phones;
    };
    // The cases cover both numbers present, a NULL telephone and two blank ones. The last two show
    // that an empty part leaves no stray " - " behind.
    const Case cases[] = {{1, "021555", "0912", "021555 - 0912"}, {2, QVariant(), "0912", "0912"}, {3, " ", " ", ""}};
    for (const Case& c : cases)
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, tel, mobil) VALUES (?,?,?,?,?)",
                {c.code, " Ali ", "Karimi ", c.tel, c.mobil});
    for (const Case& c : cases) {
        const SlotPatient p = generationPatient(db, c.code);
        // The stored " Ali " and "Karimi " are trimmed before joining, so exactly two blanks
        // remain.
        EXPECT_EQ(p.name, "Ali  Karimi") << c.code;
        EXPECT_EQ(p.telephones, c.phones) << c.code;
    }
    // A code with no row gives empty texts.
    const SlotPatient none = generationPatient(db, 99);
    EXPECT_TRUE(none.name.isEmpty() && none.telephones.isEmpty());
}

}  // namespace
