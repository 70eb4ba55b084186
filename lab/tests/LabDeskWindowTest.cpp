/*
 * Drives the laboratory desk window as a user would, through buttons, keys, header clicks and
 * commands, and checks what it shows, opens, prints and stores. Each test builds the window on the
 * fixture's state after its rows are in place, because the window reads its orders while being
 * constructed. Neighbouring windows are replaced by functions that note their name and the values
 * handed over in opened. Prompts arrive in told, and previews, designs and folders in the
 * recording host, so nothing waits for a person.
 */
#include "lab/results/ResultHandOver.h"
#include "core/tests/RecordingReportHost.h"
#include "core/tests/PdfText.h"
#include "lab/tests/LabDeskFixture.h"
#include "lab/desk_ui/TF_Azmayeshgah.h"
#include "lab/prompts_ui/Prompts.h"
#include "core/money/Money.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::lab;

namespace {

// The desk with its neighbours' windows replaced by recorders.
class LabDeskWindowTest : public test::LabDeskFixture {
protected:
    // One entry for each window opened, in order: its name, then any values it was handed, read
    // from the state at the moment of opening.
    QStringList opened;
    // The codes the replaced pick windows give back; a test sets them before clicking.
    qint64 pickedPatient = 0, pickedDoctor = 0;
    test::RecordingReportHost host;

    void SetUp() override {
        LabDeskFixture::SetUp();
        // Orders 901 to 903 share patient, insurer, department and date, so only the code can tell
        // which is newest. Their amounts are all zero, which lets a test give one order an amount
        // and know the total.
        for (int i = 1; i <= 3; ++i)
            db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, code_bimeh, tarikh, code_bakhsh, sen, code_gens,"
                    " r_noskheh, r_bimeh, r_bimar, r_mabeh, r_takhfif, r_bed, r_bes, r_mandeh)"
                    " VALUES (?, 501, 31, '1402/05/17', 3, 40, 2, 0, 0, 0, 0, 0, 0, 0, 0)",
                    {900 + i});
    }
    // The functions hold this fixture's address and must not outlive it; the windows that use them
    // are locals of the test bodies, so they go first.
    TF_Azmayeshgah::Openers openers() {
        TF_Azmayeshgah::Openers o;
        // The picked code goes both into the state and into the return value, so the desk finds it
        // whichever of the two it reads.
        o.pickPatient = [this](AppState& s, QWidget*) { opened << "TF_Bimaran"; return s.Code_Bimar_Entekhabi = pickedPatient; };
        o.pickDoctor = [this](AppState& s, QWidget*) { opened << "TF_Tarif_Pezeshk"; return s.Code_Pezeshk_Entekhabi = pickedDoctor; };
        o.pickService = [this](AppState& s, QWidget*) {
            opened << QString("TF_Select_Darman %1 %2 %3").arg(s.Code_Bimeh_Entekhabi).arg(
                          s.reception.Code_Bakhsh_Entekhabi).arg(s.Select_Darman_Ba_Pezeshk);
        };
        o.openTariff = [this](AppState& s, QWidget*) { opened << QString("TF_Tarif_Darman %1").arg(s.Code_Bimeh_Entekhabi); };
        o.openDesk = [this](AppState& s, QWidget*, const QString& c) {
            // Only the results window is noted with an order, the one handed over through the
            // state; the others leave their name alone.
            opened << (c == "TF_Natije_Azmayesh" ? c + ' ' + QString::number(lab::results::handedOrder(s)) : c);
        };
        return o;
    }
    // Finds a child by its object name and type. The check is EXPECT because ASSERT can only be
    // used in functions returning void.
    template <typename T> static T* child(QWidget& w, const QString& name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    static void click(QWidget& w, const char* name) { child<QPushButton>(w, name)->click(); }
};

// The list starts at 903, and two steps forward reach 901. The third Next has no further row and
// must stay there, which the single Previous to 902 confirms.
TEST_P(LabDeskWindowTest, OpensOnTheNewestLaboratoryOrdersAndStepsThroughThem) {
    TF_Azmayeshgah w(state, nullptr, openers());
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TS_Detail);
    EXPECT_EQ(w.DBG_List->rowCount(), 3);
    EXPECT_EQ(w.currentCode(), 903);
    EXPECT_TRUE(w.L_Tedad_Record->text().isEmpty());   // totals wait for a search
    w.run(lab::desk::Command::Next);
    w.run(lab::desk::Command::Next);
    w.run(lab::desk::Command::Next);
    EXPECT_EQ(w.currentCode(), 901);
    w.run(lab::desk::Command::Previous);
    EXPECT_EQ(w.currentCode(), 902);
}

TEST_P(LabDeskWindowTest, CreationAndEditStampsShowTheSolarDate) {
    // Written before the window is built, so the stamps are part of its first read. 17 December
    // 2026 is 26 Azar 1405, and the hour is padded to two digits.
    db.exec("UPDATE noskhehha SET insert_time=?, edit_time=? WHERE code_noskheh=903",
            {QDateTime(QDate(2026, 12, 17), QTime(9, 5)), QDateTime(QDate(2026, 12, 18), QTime(14, 30))});
    TF_Azmayeshgah w(state, nullptr, openers());
    ASSERT_EQ(w.currentCode(), 903);
    EXPECT_EQ(child<QLineEdit>(w, "DBE_Insert_Time")->text(), "1405/09/26 09:05");
    EXPECT_EQ(child<QLineEdit>(w, "DBE_Edit_Time")->text(), "1405/09/27 14:30");
}

// The actions are looked up by object name, so renaming one fails here even if its key still
// works. Every key appears once in the table; Qt triggers neither action when two in the same
// window claim one key.
TEST_P(LabDeskWindowTest, CommandsCarryTheirKeys) {
    TF_Azmayeshgah w(state, nullptr, openers());
    const QList<std::pair<QString, QKeySequence>> keys = {
        {"N_Add", Qt::Key_F5}, {"N_Del", Qt::Key_F6}, {"N_Edit", Qt::Key_F7}, {"N_Save", Qt::Key_F8},
        {"N_Cancel", Qt::Key_F9}, {"N_Rial_On_Noskheh", QKeySequence(Qt::ALT | Qt::Key_G)},
        {"N_Print_On_Noskheh", QKeySequence(Qt::CTRL | Qt::Key_F12)}, {"N_Ghabz_A5", Qt::Key_F12},
        {"N_Ghabz_8", Qt::Key_F10}, {"N_Ghabz_8_Kamel", Qt::Key_F11}, {"N_List_Azmayeshha", Qt::Key_F1},
        {"N_Prior", QKeySequence(Qt::CTRL | Qt::Key_Up)}, {"N_Next", QKeySequence(Qt::CTRL | Qt::Key_Down)},
        {"N_FR_3_Show", QKeySequence(Qt::ALT | Qt::Key_3)},
    };
    for (const auto& [name, key] : keys) {
        auto* a = w.findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        EXPECT_EQ(a->shortcut(), key) << name.toStdString();
    }
    EXPECT_EQ(w.findChild<QAction*>("N_Rial_On_Noskheh")->text(), QStringLiteral("چاپ مقادير ريالي بر روي نسخه"));
    EXPECT_NE(w.findChild<QMenu*>("N_Print_FR"), nullptr);
}

TEST_P(LabDeskWindowTest, WindowsItOpensGetTheirHandOversAndRightsAreChecked) {
    TF_Azmayeshgah w(state, nullptr, openers());
    click(w, "BitBtn_List_Azmayeshat");
    click(w, "BitBtn_Normal");
    click(w, "BitBtn_Test");
    // Compares the whole list, so each refused click must give exactly one message. The price list
    // button has its own wording with wider padding; the other two share noRightText().
    EXPECT_EQ(told, (QStringList{"         عدم مجوز        ", lab::prompts::noRightText(), lab::prompts::noRightText()}));
    EXPECT_EQ(lab::prompts::noRightText(), " عدم مجوز ");
    EXPECT_TRUE(opened.isEmpty());

    // The rights are granted while the window is already open, so they must be looked up at each
    // click and not remembered from construction.
    state.rights.insert("ab_tarif_darman", 1);
    state.rights.insert("ab_tanzimat", 1);
    click(w, "BitBtn_List_Azmayeshat");
    click(w, "BitBtn_Normal");
    click(w, "BitBtn_Test");
    click(w, "BitBtn_Natije");
    click(w, "BitBtn_List_Kar");
    click(w, "BitBtn_List_Entekhab");
    // 31 is the insurer of the current order 903 and 3 the laboratory department. The last value
    // is the doctor flag, which is 0 while the service window is open and, as checked next, true
    // once it has closed.
    EXPECT_EQ(opened, (QStringList{"TF_Tarif_Darman 31", "TF_Tarif_Natayej_Azmayesh", "TF_Tarif_Test_Azmayeshat",
                                   "TF_Natije_Azmayesh 903", "TF_List_kar_azmayeshgah", "TF_Select_Darman 31 3 0"}));
    EXPECT_TRUE(state.Select_Darman_Ba_Pezeshk);
}

TEST_P(LabDeskWindowTest, PatientCodeButtonFillsTheSearchBoxAndItsSearchListsThePatientsOrders) {
    TF_Azmayeshgah w(state, nullptr, openers());
    // Patient 502 exists but has no orders, since SetUp gives all three to 501. The button must
    // therefore fill the box, and the search must answer with a message.
    pickedPatient = 502;
    click(w, "BitBtn_Code");
    EXPECT_EQ(w.E_Code_Bimar_Find->text(), "502");
    QTest::keyClick(w.E_Code_Bimar_Find, Qt::Key_Return);
    // takeLast also removes the message, so the next check cannot pass on an old one.
    EXPECT_EQ(told.takeLast(), "  هيچ ركوردي براي كد بيمار فوق پيدا نشد  ");
    w.E_Code_Bimar_Find->setText("501");
    QTest::keyClick(w.E_Code_Bimar_Find, Qt::Key_Return);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TS_List);
    EXPECT_EQ(w.L_Tedad_Record->text(), "3");

    w.E_Code_Noskheh_Find->setText("77");
    QTest::keyClick(w.E_Code_Noskheh_Find, Qt::Key_Return);
    EXPECT_EQ(told.takeLast(), "   براي شماره فوق ركوردي وجود ندارد  ");
    // A search by order code leads to the detail page, unlike the patient search above, which
    // leads to the list.
    w.E_Code_Noskheh_Find->setText("902");
    QTest::keyClick(w.E_Code_Noskheh_Find, Qt::Key_Return);
    EXPECT_EQ(w.currentCode(), 902);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TS_Detail);
}

// A delete inside a search reads the search again with its totals, and the row that took the
// deleted order's place is current.
TEST_P(LabDeskWindowTest, ADeleteInsideASearchReadsItsTotalsAgain) {
    // The delete needs this right, and any question it asks gets yes, the fixture's default
    // answer.
    state.rights.insert("ab_del_noskheh", 1);
    db.exec("UPDATE noskhehha SET code_nobat = code_noskheh");   // laboratory admissions
    // Only 902 carries an amount, so the sum must fall from 5000 to zero with it; totals left from
    // the first search would still show 5000 and 3.
    db.exec("UPDATE noskhehha SET r_noskheh = ? WHERE code_noskheh = 902", {Money::whole(5000).toVariant()});
    TF_Azmayeshgah w(state, nullptr, openers());
    w.E_Code_Bimar_Find->setText("501");
    QTest::keyClick(w.E_Code_Bimar_Find, Qt::Key_Return);
    ASSERT_EQ(w.L_Tedad_Record->text(), "3");
    ASSERT_EQ(w.E_Sum.value("r_noskheh")->text(), Money::whole(5000).toDisplayText());
    // The row is found by its code, so the test does not depend on how the search orders its
    // result.
    int at = -1;
    for (int r = 0; r < w.DBG_List->rowCount(); ++r)
        if (w.DBG_List->item(r, 0)->text() == "902") at = r;
    ASSERT_GE(at, 0);
    w.DBG_List->setCurrentCell(at, 0);
    ASSERT_EQ(w.currentCode(), 902);
    w.run(lab::desk::Command::Delete);
    // Checks the database before the grid, and prints the messages given to the user so that a
    // refused delete explains itself.
    ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM noskhehha WHERE code_noskheh = 902").toInt(), 0) << told.join('|').toStdString();
    EXPECT_EQ(w.DBG_List->rowCount(), 2);
    EXPECT_EQ(w.L_Tedad_Record->text(), "2") << "the totals of the list shown";
    EXPECT_EQ(w.E_Sum.value("r_noskheh")->text(), Money().toDisplayText());
    // Two rows remain, numbered 0 and 1. Deleting row 0 or 1 leaves the same row number current,
    // while deleting row 2 moves to row 1, the new last one.
    EXPECT_EQ(w.DBG_List->currentRow(), std::min(at, 1));
    EXPECT_EQ(w.currentCode(), w.DBG_List->item(w.DBG_List->currentRow(), 0)->text().toLongLong());
}

TEST_P(LabDeskWindowTest, ListSortsByTheClickedTitleAscendingThenDescendingInBold) {
    TF_Azmayeshgah w(state, nullptr, openers());
    auto* header = w.DBG_List->horizontalHeader();
    // The signal is emitted directly, so the test needs neither a visible window nor the position
    // of the title. The list starts newest first, so ascending order is a real change.
    emit header->sectionClicked(0);
    EXPECT_EQ(w.DBG_List->item(0, 0)->text(), "901");
    EXPECT_TRUE(w.DBG_List->horizontalHeaderItem(0)->font().bold());
    emit header->sectionClicked(0);
    EXPECT_EQ(w.DBG_List->item(0, 0)->text(), "903");
    // Sorting by another column must take the bold away from the first title.
    emit header->sectionClicked(2);
    EXPECT_FALSE(w.DBG_List->horizontalHeaderItem(0)->font().bold());
    EXPECT_EQ(header->cursor().shape(), Qt::PointingHandCursor);
}

// The inpatient tests list the orders in the order the grid shows them after a title click.
TEST_P(LabDeskWindowTest, InpatientTestsPrintTheOrdersInTheGridsOrder) {
    TF_Azmayeshgah w(state, nullptr, openers());
    ASSERT_EQ(w.DBG_List->item(0, 0)->text(), "903") << "read newest first";
    emit w.DBG_List->horizontalHeader()->sectionClicked(0);
    // The two checks show that the click really turned the order round; the printed order below
    // can then only match if it follows the grid and not the first read.
    ASSERT_EQ(w.DBG_List->item(0, 0)->text(), "901");
    w.run(lab::desk::Command::InpatientTests);
    ASSERT_EQ(host.previews.size(), 1) << host.messages.join('|').toStdString();
    const QString text = test::pageText(host.previews.front());
    const qsizetype first = text.indexOf("901"), middle = text.indexOf("902"), last = text.indexOf("903");
    // indexOf gives -1 for a missing code. With first at 0 or more, the two comparisons that
    // follow also prove that the other codes were found.
    ASSERT_GE(first, 0);
    EXPECT_LT(first, middle);
    EXPECT_LT(middle, last);
}

TEST_P(LabDeskWindowTest, UserTemplatesShowDesignAndLocateWithTheOrdersData) {
    TF_Azmayeshgah w(state, nullptr, openers());
    // The first argument chooses the template, azma_1 to azma_4 here, and the second what is done
    // with it: 0 previews it, 1 opens it for design and 2 shows its folder.
    w.runTemplate(1, 0);
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews[0].templatePath.endsWith("lab/azma/azma_1.html"));
    EXPECT_TRUE(host.previews[0].html.contains("A B"));   // AZM_hdr: the current order's patient
    w.runTemplate(4, 1);
    ASSERT_EQ(host.designs.size(), 1);
    EXPECT_TRUE(host.designs[0][1].endsWith("FR/lab/azma/azma_4.html"));
    w.runTemplate(2, 2);
    EXPECT_EQ(host.folders.size(), 1);
    // The built-in report reaches the same host as the user templates, so it becomes the second
    // preview.
    w.run(lab::desk::Command::InpatientTests);
    ASSERT_EQ(host.previews.size(), 2);
    EXPECT_EQ(host.previews[1].title, QStringLiteral("گزار ش آزمايشات"));
}

CLINIC_ON_ENGINES(LabDeskWindowTest);

}  // namespace
