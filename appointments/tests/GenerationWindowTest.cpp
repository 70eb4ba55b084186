/*
 * Drives the slot generation window through its named widgets, as a user would, and checks the
 * result in the window's lists and in the vaght_dehi table. Set-up fixes a doctor, weekday,
 * department and date range; a test then sets the hours, clicks a button and compares the
 * questions asked, the messages told and the rows left. The window's ask and tell are replaced, so
 * questions are recorded and answered by a function that a test can swap. Creating, refusing,
 * deleting, the quick boxes and the alarm text are covered in turn.
 */
#include "appointments/generation/SlotGeneration.h"
#include "appointments/tests/QueueFixture.h"
#include "appointments/generation_ui/TF_Tanzimat_Vaght_Dehi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::appointments;
namespace gen = clinic::appointments::generation;

namespace {

// Weekday 1 falls on 1405/01/02, /09 and /16 of the fixture's calendar.
class GenerationWindowTest : public test::QueueTest {
public:
    void SetUp() override {
        QueueTest::SetUp();
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (2, 'Dept')");
        w = std::make_unique<TF_Tanzimat_Vaght_Dehi>(state);
        // Calls answer through the test object at each question, so a test changes the replies by
        // assigning answer alone, without setting ask again.
        w->ask = [this](const QString& q) {
            asked << q;
            return answer(q);
        };
        w->tell = [this](const QString& t) { told << t; };
        // The range of 21 days holds weekday 1 three times, which is where the factor 3 in the
        // slot counts below comes from.
        field("E_Tarikh_From")->setText("1405/01/01");
        field("E_Tarikh_To")->setText("1405/01/21");
        // Doctor 7, weekday 1 and department 2, the one inserted above.
        w->setChoice({7, 1, 2});
    }
    // findChild returns null for an unknown name, so the object names in the window are part of
    // what these tests rely on.
    QLineEdit* field(const char* name) { return w->findChild<QLineEdit*>(name); }
    void click(const char* name) { w->findChild<QPushButton*>(name)->click(); }
    // stepIndex picks the slot length by the position of its radio button, not by minutes; index 1
    // is 30 minutes.
    void hours(const char* from, const char* to, int stepIndex) {
        field("ME_Saat_From")->setText(from);
        field("ME_Saat_To")->setText(to);
        w->findChild<QRadioButton*>(QString("RadioGroup_Time_Type_%1").arg(stepIndex))->setChecked(true);
    }
    // Counts the whole table, whatever the doctor or date, so zero after a refusal means that no
    // slot was written anywhere.
    int slotCount() { return count("SELECT count(*) FROM vaght_dehi"); }

    std::unique_ptr<TF_Tanzimat_Vaght_Dehi> w;
    QStringList asked, told;
    std::function<bool(const QString&)> answer = [](const QString&) { return true; };
};
CLINIC_ON_ENGINES(GenerationWindowTest);

TEST_P(GenerationWindowTest, CreatesTheWeekdaysSlotsOnceNumbersThemAndListsThem) {
    grant({"ab_tanzimat_vaght"});
    hours("08", "10", 1);   // 30 minutes
    w->findChild<QCheckBox*>("ChB_NobatDehi")->setChecked(true);
    click("BB_Create_Time");
    EXPECT_EQ(asked, QStringList{gen::generationtexts::createQuestion()});
    EXPECT_TRUE(told.isEmpty()) << told.join("|").toStdString();
    // From 08 to 10 in steps of 30 minutes gives 08:00, 08:30, 09:00 and 09:30. The end hour
    // starts no slot, so there are 4 on each of the three dates.
    EXPECT_EQ(slotCount(), 3 * 4);
    ASSERT_EQ(w->listedDates().size(), 3u);
    auto* list = w->findChild<QTableWidget*>("DBG_Vaght_Dehi");
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->item(0, 0)->text(), "08:00");
    EXPECT_EQ(list->item(3, 0)->text(), "09:30");
    EXPECT_EQ(list->item(3, 4)->text(), "4") << "numbered after creating";
    EXPECT_EQ(list->item(0, 2)->text(), "Dr Seven");

    // A second run adds nothing; the date list moves on to another date's slots.
    click("BB_Create_Time");
    // The same choice again meets slots that already exist at those times and must leave them
    // single.
    EXPECT_EQ(slotCount(), 12);
    // Row 2 is the third date, 1405/01/16; moving the current cell is what loads that date's
    // slots.
    w->findChild<QTableWidget*>("DBG_Q_tarikh")->setCurrentCell(2, 0);
    ASSERT_EQ(w->listedSlots().size(), 4u);
    EXPECT_EQ(w->listedSlots().front().tarikh, "1405/01/16");
}

TEST_P(GenerationWindowTest, RefusalsAreToldAndWriteNothing) {
    // asks tells whether the create question comes before the refusal: a missing right is refused
    // at once, while the hours, dates and department are checked after the user has said yes.
    struct Case { const char* what; std::function<void(GenerationWindowTest&)> set; QString message; bool asks; };
    const Case cases[] = {
        {"no right", [](auto&) {}, gen::generationtexts::noRight(), false},
        {"equal hours", [](auto& t) { t.grant({"ab_tanzimat_vaght"}); t.hours("10", "10", 0); }, gen::generationtexts::badHourRange(), true},
        {"equal dates", [](auto& t) { t.grant({"ab_tanzimat_vaght"}); t.hours("08", "10", 0);
                                      t.field("E_Tarikh_To")->setText("1405/01/01"); },
         gen::generationtexts::badDateRange(), true},
        {"no department", [](auto& t) { t.grant({"ab_tanzimat_vaght"}); t.hours("08", "10", 0); t.w->setChoice({7, 1, 0}); },
         gen::generationtexts::noDepartment(), true},
    };
    // The order matters: the later cases grant the right and it is not taken back, so the case
    // without it has to run first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        told.clear();
        // Undoes the end date set by the equal dates case, which would otherwise be refused again
        // in place of the missing department.
        field("E_Tarikh_To")->setText("1405/01/21");
        c.set(*this);
        click("BB_Create_Time");
        EXPECT_EQ(told, QStringList{c.message});
        EXPECT_EQ(asked.size(), c.asks ? 1 : 0);
        EXPECT_EQ(slotCount(), 0);
    }
}

TEST_P(GenerationWindowTest, DeletesAskForBookedSlotsAndKeepThoseRefused) {
    grant({"ab_tanzimat_vaght", "AB_Del_Vaght"});
    hours("08", "10", 1);
    click("BB_Create_Time");
    ASSERT_EQ(slotCount(), 12);
    db.exec("UPDATE vaght_dehi SET code_bimar=5 WHERE tarikh='1405/01/02' AND saat IN ('08:30', '09:30')");
    // The bookings were written straight to the table, so the window has to read its list again to
    // know of them.
    w->Search_Vaght_Tanzimat();

    // By conditions, 08 to 09: 08:00, 08:30 and 09:00 of each date; the booked 08:30 of the
    // first date only after its question, answered no here.
    answer = [](const QString& q) { return q != gen::generationtexts::bookedDeleteQuestion(); };
    asked.clear();
    hours("08", "09", 1);
    click("BB_Del_All_Time");
    // The booked question comes once: of the two booked slots, 09:30 lies outside the range 08 to
    // 09.
    EXPECT_EQ(asked, (QStringList{gen::generationtexts::deleteByConditionsQuestion(), gen::generationtexts::bookedDeleteQuestion()}));
    // Deleting includes the end hour, unlike creating, so three slots match on each date. Of 12
    // slots 9 match and one is kept, leaving 4: 08:30 and 09:30 on the first date and 09:30 on
    // each of the other two.
    EXPECT_EQ(slotCount(), 12 - 3 * 3 + 1);
    EXPECT_EQ(times(7, "1405/01/02"), (QStringList{"08:30", "09:30"}));

    // One slot: the current row, booked, with both questions.
    answer = [](const QString&) { return true; };
    asked.clear();
    w->findChild<QTableWidget*>("DBG_Q_tarikh")->setCurrentCell(0, 0);
    // The first date now lists 08:30 and 09:30, so row 1 is the booked 09:30.
    w->findChild<QTableWidget*>("DBG_Vaght_Dehi")->setCurrentCell(1, 0);
    click("BB_Del");
    EXPECT_EQ(asked, (QStringList{QStringLiteral(" آيا مورد حذف شود ؟ "), gen::generationtexts::bookedDeleteQuestion()}));
    EXPECT_EQ(times(7, "1405/01/02"), QStringList{"08:30"});
    EXPECT_EQ(w->listedSlots().size(), 1u);

    // Every listed slot needs an administrator.
    told.clear();
    click("BB_Del_All");
    // The two rights granted above are enough for the other deletes but not for this one, and the
    // remaining slot must survive the click.
    EXPECT_EQ(told, QStringList{QStringLiteral(" عدم مجوز ")});
    EXPECT_EQ(times(7, "1405/01/02").size(), 1);
}

TEST_P(GenerationWindowTest, QuickBoxesOpenOnDoubleClickAndTheAlarmIsKeptPerDoctorAndWeekday) {
    auto* from = field("E_Stime");
    EXPECT_TRUE(from->isReadOnly());
    // The box is locked against typing until this double click, after which it offers 08:00 as the
    // start.
    QTest::mouseDClick(from, Qt::LeftButton);
    EXPECT_FALSE(from->isReadOnly());
    EXPECT_EQ(from->text(), "08:00");

    field("E_time_count")->setText("0");
    click("BB_Create_Time_Sp");
    EXPECT_EQ(told, QStringList{QStringLiteral(" تعداد اشتباه است  ")});
    // A count of 0 is refused before any question, and the message is about the count although
    // this test grants no right.
    EXPECT_TRUE(asked.isEmpty());

    // Loads the alarm text for the chosen doctor and weekday; the memo stays locked until the edit
    // button is clicked.
    w->Search_Vaght_Tanzimat();
    auto* memo = w->findChild<QPlainTextEdit*>("DBM_alarm_text");
    EXPECT_TRUE(memo->isReadOnly());
    click("DBN_Edit");
    memo->setPlainText("bring the X-ray");
    click("DBN_Post");
    EXPECT_EQ(gen::alarmText(db, 7, 1), "bring the X-ray");
    // The text belongs to the pair of doctor and weekday, so weekday 2 of the same doctor stays
    // empty.
    EXPECT_EQ(gen::alarmText(db, 7, 2), "");
    click("DBN_Delete");
    // After the delete, reading the alarm gives an empty text, the same as for a weekday that had
    // none.
    EXPECT_EQ(gen::alarmText(db, 7, 1), "");
    // The choice stays in the window: the settings row is not written.
    EXPECT_EQ(count("SELECT count(*) FROM setting WHERE code_pezeshk=7"), 0);
}

}  // namespace
