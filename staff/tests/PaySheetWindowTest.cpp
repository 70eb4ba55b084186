#include "core/module/NamedHooks.h"
#include "core/report/ReportTemplates.h"
#include "core/tests/RecordingReportHost.h"
#include "staff/pay_sheet_ui/TF_Karkerd_Personel.h"
#include "staff/tests/WorkListsFixture.h"
#include "staff/work_lists/NightShiftRepairs.h"
#include "staff/work_lists/WorkListPrints.h"
#include "staff/work_lists/WorkLists.h"
#include "staff/work_lists_ui/WorkListCommands.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace clinic;
using namespace clinic::staff;

namespace {

class PaySheetWindowTest : public test::WorkListsTest {
protected:
    void SetUp() override {
        WorkListsTest::SetUp();
        calendar(5);
        staff(5, "Dara");
        move(5, date(1), "08:00");
        move(5, date(1), "16:30", 2);
        TF_Karkerd_Personel::setAsk([this](const QString& q) { questions << q; return true; });
    }
    void TearDown() override {
        TF_Karkerd_Personel::setAsk({});
        WorkListsTest::TearDown();
    }
    static QLineEdit* box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    static void type(QWidget& w, const char* name, const QString& text) {
        QLineEdit* e = box(w, name);
        e->setText(text);
        emit e->editingFinished();   // the box is left
    }
    QStringList questions;
};
CLINIC_ON_ENGINES(PaySheetWindowTest);

}  // namespace

TEST_P(PaySheetWindowTest, PayRowTypedInTheBoxesGivesItsPayable) {
    TF_Karkerd_Personel w(state, staff::worklists::periodWorkList(db, state, date(1), date(5), 5, true));
    ASSERT_EQ(w.findChild<QTableWidget*>("DBG_Tarikh")->rowCount(), 5);
    // Leaving a box while browsing changes nothing.
    type(w, "DBE_Hoghogh_Payeh", "999");
    EXPECT_EQ(box(w, "DBE_Pardakhti")->text(), "0");

    QTest::mouseClick(w.findChild<QToolButton*>("SB_Add"), Qt::LeftButton);
    ASSERT_TRUE(w.editing());
    EXPECT_EQ(box(w, "DBE_Code_Sal")->text(), "1400");
    EXPECT_EQ(box(w, "DBE_Hoghogh_Payeh")->text(), "100");
    for (const auto& [name, value] : {std::pair{"DBE_Padash", "20"}, {"DBE_Bimeh", "10"}, {"DBE_Mablagh_Ezafeh_Kar", "30"},
                                      {"DBE_Taahol", "5"}, {"DBE_Karaei", "5"}, {"DBE_Sarparasti", "0"},
                                      {"DBE_Mablagh_Kasre_Kar", "15"}})
        type(w, name, value);
    EXPECT_EQ(box(w, "DBE_Pardakhti")->text(), "155");

    // A count typed with letters is refused, never stored as 0.
    box(w, "DBE_Karkerd_Adi")->setText("2x");
    QTest::mouseClick(w.findChild<QToolButton*>("SB_Save"), Qt::LeftButton);
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Karkerd_Personel").toInt(), 0);

    box(w, "DBE_Karkerd_Adi")->setText("26");
    QTest::keyClick(box(w, "DBE_Pardakhti"), Qt::Key_Return);   // Enter in the payable box saves
    EXPECT_FALSE(w.editing());
    const Row r = db.first("SELECT code_sal, code_mah, karkerd_adi, pardakhti, bimeh FROM Karkerd_Personel");
    EXPECT_EQ(r.integer("code_sal"), 1400);
    EXPECT_EQ(r.integer("code_mah"), 7);
    EXPECT_EQ(r.integer("karkerd_adi"), 26);
    EXPECT_EQ(Money::fromVariant(r.value("pardakhti")), Money::whole(155));
    EXPECT_EQ(w.findChild<QTableWidget*>("DBG_Karkerd_Personel")->rowCount(), 1);
    // The refused save asked nothing: the boxes are read before the question.
    EXPECT_EQ(questions, QStringList({staff::paysheet::msg::addQuestion(), staff::paysheet::msg::saveQuestion()}));

    // The print shows the month's payable sum.
    QTest::mouseClick(w.findChild<QPushButton*>("BB_Print"), Qt::LeftButton);
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews.front().contains("= 155"));
}

TEST_P(PaySheetWindowTest, DaysAreAmendedInThisRunOnly) {
    TF_Karkerd_Personel w(state, staff::worklists::periodWorkList(db, state, date(1), date(5), 5, true));
    auto* grid = w.findChild<QTableWidget*>("DBG_Tarikh");
    grid->item(1, 4)->setText("300");   // minutes of the second day
    grid->item(1, 3)->setText("by hand");
    EXPECT_EQ(w.list().days[1].minuteKarkerd, 300);
    EXPECT_EQ(w.list().days[1].sharh, "by hand");
    grid->item(0, 4)->setText("abc");
    EXPECT_EQ(w.list().days[0].minuteKarkerd, 510);
    EXPECT_EQ(grid->item(0, 4)->text(), "510");
    EXPECT_EQ(notices.size(), 1);
    // The date columns stay as computed.
    EXPECT_FALSE(grid->item(0, 2)->flags() & Qt::ItemIsEditable);
}

TEST_P(PaySheetWindowTest, AttendanceWindowCommandsByName) {
    registerWorkLists();
    QWidget window;
    const QVariantMap view{{"from", date(1)}, {"to", date(5)}, {"code_person", 5}, {"row_tarikh", date(1)},
                           {"row_code_person", 5}, {"mohasebe_ezafeh_kasr_kar", true}};
    // What the window gets back: whether it must read its list again.
    auto run = [&](const char* name) {
        bool found = false;
        const QVariant changed =
            modules::callHook(name, state, {QVariant::fromValue<QObject*>(&window), view}, &found);
        EXPECT_TRUE(found) << name;
        return changed.toBool();
    };
    EXPECT_FALSE(run("N_List_Hozor_Va_Ghiab_Roz"));
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews.front().contains("Dara"));
    // The period list opens the pay sheet on the member's days.
    int shownDays = -1;
    QTimer::singleShot(0, [&] {
        if (auto* sheet = qobject_cast<TF_Karkerd_Personel*>(QApplication::activeModalWidget())) {
            shownDays = int(sheet->list().days.size());
            sheet->reject();
        }
    });
    EXPECT_FALSE(run("N_List_Karkerd"));
    EXPECT_EQ(shownDays, 5);
    EXPECT_EQ(notices.last(), staff::worklists::msg::periodWait());
    EXPECT_TRUE(run("N241"));
    EXPECT_TRUE(run("N_Eslah_Vorod_Khoroj"));   // 08:00 16:30 23:59: odd, nothing changes
    EXPECT_EQ(movements(5), QStringList({date(1) + " 08:00 1", date(1) + " 16:30 2", date(1) + " 23:59 2"}));
    for (const char* name : {"N001", "N2", "N71", "N61", "N62", "N3"}) {
        bool found = false;
        modules::callHook(name, state, {}, &found);
        EXPECT_TRUE(found) << name;
    }
    // A refusal is shown and the list is not read again.
    state.Program_admin = false;
    EXPECT_FALSE(run("N3"));
    EXPECT_EQ(notices.last(), staff::worklists::msg::repairNoRight());
}

// On a 1600 by 1000 screen the window fits and the pay grid shows all of its columns, not
// the two that the side under the pay boxes used to leave it.
// The pay sheet's Show and Design name a missing template in the window's own words.
TEST_P(PaySheetWindowTest, TemplateMissing) {
    test::WithoutShippedTemplates none;
    test::RecordingReportHost host;
    TF_Karkerd_Personel w(state, staff::worklists::periodWorkList(db, state, date(1), date(5), 5, true));
    for (const char* item : {"Show1", "Design1"}) {
        QAction* a = w.findChild<QAction*>(item);
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
    }
    const QString said = " There is no file  :  " + report::userCopyPath(staff::worklists::kTemplate);
    EXPECT_EQ(host.messages, (QStringList{said, said}));
    EXPECT_TRUE(host.previews.isEmpty() && host.designs.isEmpty());
}

TEST_P(PaySheetWindowTest, FitsTheScreenWithEveryPayColumnInSight) {
    TF_Karkerd_Personel w(state, staff::worklists::periodWorkList(db, state, date(1), date(5), 5, true));
    EXPECT_LE(w.minimumSizeHint().height(), 1000 - 40);
    EXPECT_LE(w.minimumSizeHint().width(), 1600);
    w.resize(1600, 1000 - 40);
    w.show();
    auto* pays = w.findChild<QTableWidget*>("DBG_Karkerd_Personel");
    ASSERT_TRUE(pays);
    EXPECT_GE(pays->viewport()->width(), pays->horizontalHeader()->length());
    EXPECT_GE(pays->viewport()->height(), 3 * pays->verticalHeader()->defaultSectionSize()) << "room for a few pay rows";
}
