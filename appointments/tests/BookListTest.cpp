/*
 * Checks what the appointment book shows: day lists, filtered search, treatment plan, day
 * counters, doctor lists and in-memory sorting. A test adds slots on top of the fixture's people
 * and visits, calls one of the list functions and compares the rows as short strings, so both
 * content and order are checked. Where figures or later slots depend on the working date, the test
 * sets state.Program_Tarikh before the call.
 */
#include "appointments/book/BookSearch.h"
#include "appointments/tests/BookFixture.h"
#include "core/errors/InputError.h"

using namespace clinic;
using namespace clinic::appointments;

namespace {

class BookListTest : public test::BookTest {
protected:
    // Turns a row into day, time and patient code: 1405/01/02 at 08:15 for patient 7 becomes "02
    // 08:15 7". Month, doctor and marks are left out, so slots that differ only in those look the
    // same. A free slot prints 0, just like a stored patient code of 0.
    static QStringList cells(const std::vector<BookRow>& rows) {
        QStringList out;
        for (const BookRow& r : rows)
            out << QString("%1 %2 %3").arg(r.slot.tarikh.right(2), r.slot.saat).arg(r.slot.code_bimar);
        return out;
    }
};
CLINIC_ON_ENGINES(BookListTest);

TEST_P(BookListTest, DayListShowsEachViewApartWithNamesBesideCodes) {
    add(1, "1405/01/02", "08:00");
    // The booking gets insurer 6 while patient 7 is registered with insurer 5. With equal codes,
    // the two insurer name checks below could not tell which column was read.
    addWith(1, "1405/01/02", "08:15", 7, [](Slot& s) { s.code_darman = 40; s.code_bakhsh = 3; s.code_bimeh = 6; });
    // Shares doctor, date and time with the booking above; the waiting mark alone decides that it
    // appears in the Waiting view and not in Normal.
    addWith(1, "1405/01/02", "08:15", 8, [](Slot& s) { s.entezar = true; });
    addWith(1, "1405/01/02", "08:30", 9, [](Slot& s) { s.canceli = true; });
    // Carries both marks, so it is expected in the Waiting and the Cancelled view, and not in
    // Normal.
    addWith(1, "1405/01/02", "08:45", 9, [](Slot& s) { s.canceli = true; s.entezar = true; });
    add(2, "1405/01/02", "08:00", 8);
    add(1, "1405/01/03", "08:00", 8);

    auto normal = doctorDayList(db, state, 1, "1405/01/02", DayView::Normal, Figures::Light);
    ASSERT_TRUE(normal);
    EXPECT_EQ(cells(*normal), (QStringList{"02 08:00 0", "02 08:15 7"}));
    EXPECT_EQ(cells(*doctorDayList(db, state, 1, "1405/01/02", DayView::Waiting, Figures::Light)),
              (QStringList{"02 08:15 8", "02 08:45 9"}));
    EXPECT_EQ(cells(*doctorDayList(db, state, 1, "1405/01/02", DayView::Cancelled, Figures::Light)),
              (QStringList{"02 08:30 9", "02 08:45 9"}));
    // A day without waiting bookings has an empty waiting view.
    EXPECT_TRUE(doctorDayList(db, state, 2, "1405/01/02", DayView::Waiting, Figures::Light)->empty());

    // Rows come in time order, so index 1 is the 08:15 booking and index 0 the free 08:00 slot.
    // The reference points into normal, which must stay alive and unchanged while it is used.
    const BookRow& booked = (*normal)[1];
    EXPECT_EQ(booked.name_pezeshk, QString("دکتر احمدی"));
    EXPECT_EQ(booked.name_bimar, QString("علی رضایی"));
    EXPECT_EQ(booked.name_bimeh_bimar, QString("تامین"));   // the patient's insurer
    EXPECT_EQ(booked.name_bimeh, QString("آزاد"));          // the booking's insurer
    EXPECT_EQ(booked.name_darman, QString("ویزیت"));
    EXPECT_EQ(booked.name_bakhsh, QString("دندان"));
    EXPECT_EQ(booked.tarikh_tashkil_parvandeh, QString("1399/01/01"));
    EXPECT_EQ(booked.mobil_bimar, QString("0912"));
    // Qt treats a null and an empty string as equal here, so this only requires that a free slot
    // shows no name.
    EXPECT_EQ((*normal)[0].name_bimar, QString());

    // No doctor, or no full date: the list stays as it was.
    EXPECT_FALSE(doctorDayList(db, state, 0, "1405/01/02", DayView::Normal, Figures::Light));
    EXPECT_FALSE(doctorDayList(db, state, 1, "1405/01/0", DayView::Normal, Figures::Light));
}

TEST_P(BookListTest, LightListReturnsZerosAndFullListThePatientsFigures) {
    state.Program_Tarikh = "1405/01/03";
    add(1, "1405/01/02", "08:00", 7);   // before the working date: not counted
    add(1, "1405/01/03", "08:00", 7);
    // Another doctor's slot on a later day. It still counts for patient 7, so the figure is not
    // limited to the doctor whose list is open.
    add(2, "1405/01/09", "09:00", 7);
    add(1, "1405/01/03", "08:15");

    // The light list skips the patient's figures: the counts and the debt are zero and the file
    // number is the text "0", even though patient 7 has values for them.
    const auto light = doctorDayList(db, state, 1, "1405/01/03", DayView::Normal, Figures::Light);
    ASSERT_EQ(light->size(), 2u);
    EXPECT_EQ((*light)[0].tedad_nobat, 0);
    EXPECT_EQ((*light)[0].tedad_morajeat, 0);
    EXPECT_EQ((*light)[0].sh_kargozini, QString("0"));
    EXPECT_EQ((*light)[0].bedhi, Money());

    const auto full = doctorDayList(db, state, 1, "1405/01/03", DayView::Normal, Figures::Full);
    const BookRow& r = (*full)[0];
    // Slots on 1405/01/03 and 1405/01/09 count, the one on 1405/01/02 does not, which gives 2.
    EXPECT_EQ(r.tedad_nobat, 2);
    // Visits are counted by date: two of the three lines fall on 1404/12/01 and one on 1404/12/05,
    // so 2 and not 3.
    EXPECT_EQ(r.tedad_morajeat, 2);
    EXPECT_EQ(r.sh_kargozini, QString("K7"));
    EXPECT_EQ(r.bedhi, Money::whole(380));
    // A free slot has no figures.
    EXPECT_EQ((*full)[1].tedad_nobat, 0);
    EXPECT_EQ((*full)[1].bedhi, Money());
}

TEST_P(BookListTest, SearchFilterFindsTheSlotsOfEachField) {
    state.Program_Tarikh = "1405/01/01";
    add(1, "1405/01/02", "08:00");
    // The note holds "5%" and the next slot's note starts with "50". If the typed % acted as a
    // LIKE wildcard, a search for 5% would find both slots instead of this one.
    addWith(1, "1405/01/02", "09:00", 7, [](Slot& s) { s.sharh = "پیگیری 5%"; s.code_bakhsh = 3; });
    addWith(1, "1405/01/03", "10:00", 8, [](Slot& s) { s.done = true; s.sharh = "50 هزار"; });
    addWith(2, "1405/01/03", "11:00", 8, [](Slot& s) { s.entezar = true; });
    addWith(2, "1405/01/04", "12:00", 9, [](Slot& s) { s.canceli = true; });
    // Booked for patient 9 first, then changed by direct SQL, so that the row holds 0 and not
    // NULL. It turns up in the date ranges as "13:00 0" but in neither the free nor the reserved
    // case.
    const Slot zero = add(2, "1405/01/04", "13:00", 9);
    // A patient code stored as 0 (before the free state became NULL) is neither free nor reserved.
    db.exec("UPDATE vaght_dehi SET code_bimar = 0 WHERE id = ?", {zero.id});

    struct Case {
        const char* what;
        std::function<void(SearchFilter&)> set;
        QStringList expected;
    };
    // Conditions add up: doctor 1 with patient 8 leaves 10:00, since patient 8's 11:00 slot
    // belongs to doctor 2. The lone time bound 09:30 comes with a doctor because it does not
    // narrow anything itself; 08:00 and 09:00 stay in that result.
    const Case cases[] = {
        {"from date alone is that one date", [](SearchFilter& f) { f.tarikhFrom = " 1405/01/03 "; },
         {"03 10:00 8", "03 11:00 8"}},
        {"to date alone is that one date", [](SearchFilter& f) { f.tarikhTo = "1405/01/02"; },
         {"02 08:00 0", "02 09:00 7"}},
        {"both dates are a range", [](SearchFilter& f) { f.tarikhFrom = "1405/01/03"; f.tarikhTo = "1405/01/04"; },
         {"03 10:00 8", "03 11:00 8", "04 12:00 9", "04 13:00 0"}},
        {"a to date before the from date is the same range",
         [](SearchFilter& f) { f.tarikhFrom = "1405/01/04 "; f.tarikhTo = "1405/01/03"; },
         {"03 10:00 8", "03 11:00 8", "04 12:00 9", "04 13:00 0"}},
        {"a single time bound is ignored", [](SearchFilter& f) { f.code_pezeshk = 1; f.timeFrom = "09:30"; },
         {"02 08:00 0", "02 09:00 7", "03 10:00 8"}},
        {"both times are a range", [](SearchFilter& f) { f.timeFrom = "09:00"; f.timeTo = "11:00"; },
         {"02 09:00 7", "03 10:00 8", "03 11:00 8"}},
        {"the settings row's doctor stays with a patient code",
         [](SearchFilter& f) { f.code_pezeshk = 1; f.code_bimar = "8"; }, {"03 10:00 8"}},
        {"department", [](SearchFilter& f) { f.code_bakhsh = 3; }, {"02 09:00 7"}},
        {"a typed % in the note is itself", [](SearchFilter& f) { f.sharh = " 5% "; }, {"02 09:00 7"}},
        {"free is NULL alone", [](SearchFilter& f) { f.empty = true; }, {"02 08:00 0"}},
        {"reserved leaves out waiting, copies and 0",
         [](SearchFilter& f) { f.reserved = true; }, {"02 09:00 7", "03 10:00 8"}},
        {"done", [](SearchFilter& f) { f.done = true; }, {"03 10:00 8"}},
        {"cancelled copies", [](SearchFilter& f) { f.canceli = true; }, {"04 12:00 9"}},
        {"waiting", [](SearchFilter& f) { f.entezar = true; }, {"03 11:00 8"}},
        // Bounds and codes typed in Persian or Arabic-Indic digits, or unpadded, are the same.
        {"Persian date bounds",
         [](SearchFilter& f) { f.tarikhFrom = QStringLiteral("۱۴۰۵/۰۱/۰۳"); f.tarikhTo = QStringLiteral("۱۴۰۵/۰۱/۰۴"); },
         {"03 10:00 8", "03 11:00 8", "04 12:00 9", "04 13:00 0"}},
        {"an Arabic-Indic date alone", [](SearchFilter& f) { f.tarikhTo = QStringLiteral("١٤٠٥/٠١/٠٢"); },
         {"02 08:00 0", "02 09:00 7"}},
        {"unpadded and run-together dates", [](SearchFilter& f) { f.tarikhFrom = "1405/1/3"; f.tarikhTo = "14050103"; },
         {"03 10:00 8", "03 11:00 8"}},
        {"Persian time bounds", [](SearchFilter& f) { f.timeFrom = QStringLiteral("۹:۰۰"); f.timeTo = QStringLiteral("١١:٠٠"); },
         {"02 09:00 7", "03 10:00 8", "03 11:00 8"}},
        {"a Persian patient code", [](SearchFilter& f) { f.code_bimar = QStringLiteral("۸"); },
         {"03 10:00 8", "03 11:00 8"}},
    };
    for (const Case& c : cases) {
        // A new filter for each case, so no condition carries over from the one before.
        SearchFilter f;
        c.set(f);
        const auto rows = Search_Vaght_Dehi(db, state, f, false);
        ASSERT_TRUE(rows) << c.what;
        EXPECT_EQ(cells(*rows), c.expected) << c.what;
    }
}

TEST_P(BookListTest, SearchRefusesAnEmptyFilterAndOrdersByDoctorWhenAsked) {
    add(2, "1405/01/02", "08:00", 7);
    add(1, "1405/01/03", "08:00", 7);
    // One filter is used throughout and the blank note stays in it. Spaces count as no condition,
    // so the first search returns no list, and the later ones are decided by the patient code
    // alone.
    SearchFilter f;
    f.sharh = "   ";
    EXPECT_FALSE(Search_Vaght_Dehi(db, state, f, false));
    // A code that is not a number raises an InputError; it is not ignored like the blank note.
    f.code_bimar = "abc";
    EXPECT_THROW(Search_Vaght_Dehi(db, state, f, false), InputError);
    f.code_bimar = "7";
    EXPECT_EQ(cells(*Search_Vaght_Dehi(db, state, f, false)), (QStringList{"02 08:00 7", "03 08:00 7"}));
    // With the last argument true, doctor comes before date: doctor 1's slot on the 3rd precedes
    // doctor 2's on the 2nd.
    EXPECT_EQ(cells(*Search_Vaght_Dehi(db, state, f, true)), (QStringList{"03 08:00 7", "02 08:00 7"}));
    // The search always reads the figures.
    EXPECT_EQ((*Search_Vaght_Dehi(db, state, f, false))[0].tedad_morajeat, 2);
}

TEST_P(BookListTest, TreatmentPlanListsThisDoctorsLaterFreeSlotsAndAllOfThePatients) {
    state.Program_Tarikh = "1405/01/03";
    add(1, "1405/01/03", "08:00");        // on the working date: not after it
    add(1, "1405/01/04", "08:00");
    add(1, "1405/01/04", "08:00", 7);     // the patient's row comes before the free one
    add(1, "1405/01/04", "08:15", 8);     // another patient's booking
    add(2, "1405/01/05", "08:00");        // another doctor's free slot
    add(2, "1405/01/01", "10:00", 7);     // the patient's past slot with another doctor
    // Patient 0 leaves the slot free. The waiting mark does not keep it out of the plan, where it
    // is the last row.
    addWith(1, "1405/01/06", "08:00", 0, [](Slot& s) { s.entezar = true; });
    EXPECT_EQ(cells(treatmentPlanList(db, state, 1, 7)),
              (QStringList{"01 10:00 7", "04 08:00 7", "04 08:00 0", "06 08:00 0"}));
}

TEST_P(BookListTest, CountersTakeEveryRowWithAPatient) {
    add(1, "1405/01/02", "08:00");
    add(1, "1405/01/02", "08:15", 7);
    addWith(1, "1405/01/02", "08:30", 8, [](Slot& s) { s.done = true; });
    addWith(1, "1405/01/02", "08:45", 9, [](Slot& s) { s.entezar = true; });
    addWith(1, "1405/01/02", "09:00", 9, [](Slot& s) { s.canceli = true; });
    add(2, "1405/01/02", "08:00", 7);
    add(1, "1405/01/03", "08:00", 7);
    // The date comes before the doctor here, the reverse of doctorDayList.
    const DayCounters c = Show_Tedad_Nafarat(db, "1405/01/02", 1);
    // Patients at 08:15, 08:30, 08:45 and 09:00 make 4, waiting and cancelled included. The free
    // slot, doctor 2's booking and the next day's are left out. One is done, so 4 - 1 = 3 remain.
    EXPECT_EQ(c.total, 4);
    EXPECT_EQ(c.visited, 1);
    EXPECT_EQ(c.remaining, 3);
}

TEST_P(BookListTest, DoctorsAndTheInMemorySort) {
    // Despite its name it collects doctor codes, which keeps the comparisons independent of
    // spelling.
    auto names = [](const std::vector<BookDoctor>& d) {
        QStringList out;
        for (const auto& x : d) out << QString::number(x.code_pezeshk);
        return out;
    };
    EXPECT_EQ(names(bookDoctors(db, true)), (QStringList{"1", "2"}));
    EXPECT_EQ(names(bookDoctors(db, false)), (QStringList{"1", "2", "3"}));
    // Yeh and kaf typed in either form find the name; inactive doctors are not searched.
    EXPECT_EQ(names(searchBookDoctors(db, QString("کریمی"))), (QStringList{"2"}));
    EXPECT_EQ(names(searchBookDoctors(db, QString("قدیمی"))), QStringList{});
    // A blank search text lists the active doctors, as bookDoctors does with true.
    EXPECT_EQ(names(searchBookDoctors(db, "  ")), (QStringList{"1", "2"}));

    add(1, "1405/01/02", "08:00", 8);
    add(1, "1405/01/02", "08:15", 7);
    add(1, "1405/01/02", "08:30");
    // Full figures are needed, because a light list has zero debt in each row and the sort below
    // would have nothing to order.
    auto rows = *doctorDayList(db, state, 1, "1405/01/02", DayView::Normal, Figures::Full);
    // Descending debt puts patient 7's 380 first. Patient 8's single line is 10 - 10 = 0, equal to
    // the free slot's zero, and that pair is expected to keep its time order.
    sortBookRows(rows, "bedhi", true);
    EXPECT_EQ(cells(rows), (QStringList{"02 08:15 7", "02 08:00 8", "02 08:30 0"}));
    sortBookRows(rows, "code_bimar", false);   // free first
    EXPECT_EQ(cells(rows), (QStringList{"02 08:30 0", "02 08:15 7", "02 08:00 8"}));
}

}  // namespace
