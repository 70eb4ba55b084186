#include "AdmissionFixture.h"
#include "core/report/ReportHost.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/DeskPickers.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/desk_search/DeskSearch.h"
#include "reception/desk_search/PatientIdentified.h"
#include "reception/presets/Presets.h"
#include "reception/receipt/StraightPrint.h"
#include "reception/shortcuts_ui/DeskKeys.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

namespace {

// Two separate counters: dialogs rises when a job goes through this host's print, while printed is
// raised by the fixture's straight printer. A receipt that took the right route leaves printed at
// 1 and dialogs at 0.
struct SilentPrinter : report::ReportHost {
    int printed = 0;
    void message(const QString&) override {}
    void openFolder(const QString&) override {}
    bool preview(const report::Rendered&) override { return true; }
    // The comma expression counts the call and still returns true, so the caller sees a successful
    // print.
    bool print(const report::Rendered&) override { return ++dialogs, true; }
    int dialogs = 0;
    void design(const QString&, const QString&, const report::ReportData&) override {}
};

class DeskSearchWindowTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        saved = pickers();
        report::setHost(&printer);
        // Receipts go straight to the workstation's printer, never through a dialog.
        reception::receipt::straightPrinter() = [this](const report::Rendered&, const QString&) {
            // Counted here and reported as printed, so the caller sees success without a real
            // printer.
            ++printer.printed;
            report::DirectPrint d;
            d.printed = true;
            return d;
        };
        state.rights.insert("ab_show_list_paziresh", 1);
        // Answers the service choice at once with fixed codes. A line that carries code_darman 7
        // without anyone typing it shows that this choice ran.
        pickers().service = [](AppState& s, QWidget*) {
            s.Code_Darman_Entekhabi = 7;
            s.Code_Bimeh_Entekhabi = 2;
            s.reception.Code_Bakhsh_Entekhabi = 1;
            s.Code_Pezeshk_Entekhabi = 5;
        };
        pickers().quickSearch = [this](AppState& s, QWidget*) {
            // The number as a personnel number, or as an insurance number while the tick says so.
            quickSearchedFor = s.Sh_Kargozini_Jostejo + s.Sh_Bimeh_Jostejo;
            // The two numbers are joined above because one of them is expected to be empty. If the
            // desk filled both, the joined text would no longer equal the typed number and the
            // test would fail.
            quickSearchedAsInsurance = !s.Sh_Bimeh_Jostejo.isEmpty();
            // 0 here plays a quick search closed without choosing anyone.
            s.Code_Bimar_Entekhabi = quickSearchChoice;
            s.Code_Bimeh_Entekhabi = 2;
            s.Radif_Pezeshk_Entekhabi = quickSearchDoctorRow;
        };
        // One patient reachable by both routes: 4711 through the number box, and the insurance
        // number through the card reader.
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, sh_kargozini, sh_bimeh) "
                "VALUES (200,'Nima','Kamali',1,'4711','ABCD000000000001')");
    }
    void TearDown() override {
        // The lambda set in SetUp captures this fixture, so it must not outlive the test. A plain
        // forwarder to printDirect takes its place.
        reception::receipt::straightPrinter() = [](const report::Rendered& r, const QString& f) { return report::printDirect(r, f); };
        // The host pointer refers to a member of this fixture and has to be cleared before the
        // fixture goes.
        report::setHost(nullptr);
        pickers() = saved;
        AdmissionTest::TearDown();
    }
    // The desk, shown and active so its keys reach it; messages are collected, every
    // question but the receipt's is answered Yes.
    std::unique_ptr<TF_Paziresh> openDesk() {
        auto w = std::make_unique<TF_Paziresh>(state);
        w->ask = [](const QString& q) { return q != msg::AskReceipt; };
        w->tell = [this](const QString& t) { told << t; };
        w->show();
        w->activateWindow();
        // Focus checks and key shortcuts depend on an active window, hence the wait. EXPECT is
        // used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // Replaces the box's text in one step and then presses Return, which is what sets off the
    // desk's search. The box name must exist in the window, as the pointer is used unchecked.
    void enter(TF_Paziresh& w, const char* box, const QString& text) {
        auto* e = w.findChild<QLineEdit*>(box);
        e->setFocus();
        e->setText(text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    qint64 walkInPatients() { return count("SELECT COUNT(*) FROM bimaran WHERE code_bimar<0"); }
    DeskPickers saved;
    SilentPrinter printer;
    QStringList told;
    QString quickSearchedFor;
    bool quickSearchedAsInsurance = false;
    qint64 quickSearchChoice = 0;
    // Other than 0, it makes the quick search hand back a doctor's row number along with the
    // patient.
    qint64 quickSearchDoctorRow = 0;
};
CLINIC_ON_ENGINES(DeskSearchWindowTest);

TEST_P(DeskSearchWindowTest, TheNumberBoxChoosesThePatientAndOnlyAWholeNumberCountsAsHisCard) {
    auto w = openDesk();
    auto* patientBox = w->findChild<QLineEdit*>("ME_Code_Bimar");
    auto* numberBox = w->findChild<QLineEdit*>("ME_sh_kargozini");

    enter(*w, "ME_sh_kargozini", "4711");
    EXPECT_EQ(patientBox->text(), "200");
    EXPECT_TRUE(reception::desksearch::patientAuthenticatedWithCard(state));
    EXPECT_TRUE(numberBox->text().isEmpty());
    EXPECT_TRUE(w->windowTitle().startsWith("200 Nima Kamali"));
    // Still empty, so the patient was found by the desk's own lookup and the quick search never
    // opened.
    EXPECT_TRUE(quickSearchedFor.isEmpty());

    enter(*w, "ME_sh_kargozini", "471");   // a part: the patient, not his card
    EXPECT_EQ(patientBox->text(), "200");
    // The entry before left the card flag set, so this shows that a partial match takes it away
    // again.
    EXPECT_FALSE(reception::desksearch::patientAuthenticatedWithCard(state));

    // Nobody holds the number: the quick search opens primed with it.
    patientBox->clear();
    quickSearchChoice = 100;
    enter(*w, "ME_sh_kargozini", "90909");
    EXPECT_EQ(quickSearchedFor, "90909");
    EXPECT_TRUE(quickSearchedAsInsurance) << "the tick starts checked, as laid out";
    EXPECT_EQ(patientBox->text(), "100");
    EXPECT_TRUE(numberBox->text().isEmpty());
    // The title still named patient 200 before this search; kept, it would show his name above
    // patient 100's code.
    EXPECT_TRUE(w->windowTitle().isEmpty());
    EXPECT_FALSE(reception::desksearch::patientAuthenticatedWithCard(state));
    EXPECT_EQ(QApplication::focusWidget(), patientBox);

    // The quick search closed on nobody: the patient box still takes the keyboard.
    patientBox->clear();
    quickSearchChoice = 0;
    enter(*w, "ME_sh_kargozini", "90909");
    EXPECT_TRUE(patientBox->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), patientBox);

    // With file numbers shown the box lists the lines of a file number and chooses no one.
    set("setting", "show_Sh_Parvanedeh", 1);
    auto w2 = openDesk();
    // Cleared because the last search left 90909 in it. The choice is still 0, so an empty patient
    // box alone would not show that the quick search stayed shut; this field does.
    quickSearchedFor.clear();
    enter(*w2, "ME_sh_kargozini", "4711");
    EXPECT_TRUE(quickSearchedFor.isEmpty());
    EXPECT_TRUE(w2->findChild<QLineEdit*>("ME_Code_Bimar")->text().isEmpty());
}

// The reader button shows a box that takes the card's characters, and a click on that box ends the
// read and hides it. From ";?ABCD000000000001=77" the leading signs and the part from "=" on are
// dropped, which leaves patient 200's insurance number.
TEST_P(DeskSearchWindowTest, TheCardReaderAndTheVisitBoxFindWithoutDatabaseErrors) {
    auto w = openDesk();
    QTest::mouseClick(w->findChild<QToolButton*>("SB_Read_Card"), Qt::LeftButton);
    auto* card = w->findChild<QLineEdit*>("E_Card_Read");
    ASSERT_TRUE(card->isVisible());
    QTest::keyClicks(card, ";?ABCD000000000001=77");
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(w->findChild<QLineEdit*>("ME_Code_Bimar")->text(), "200");

    // A short read leaves the number in its box for the receptionist.
    w->findChild<QLineEdit*>("ME_Code_Bimar")->clear();
    QTest::mouseClick(w->findChild<QToolButton*>("SB_Read_Card"), Qt::LeftButton);
    // One zero fewer than the stored number, so it finds nobody.
    QTest::keyClicks(card, ";?ABCD00000000001");
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(w->findChild<QLineEdit*>("ME_sh_kargozini")->text(), "ABCD00000000001");
    EXPECT_TRUE(w->findChild<QLineEdit*>("ME_Code_Bimar")->text().isEmpty());

    told.clear();
    enter(*w, "E_Code_Morajeh", "12 OR 1=1");
    // ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains(QStringLiteral("عدد")));
}

TEST_P(DeskSearchWindowTest, TheDeskKeysAreThePresetKeys) {
    auto w = openDesk();
    const QStringList fKeys = {"N111", "N121", "N131", "N141", "N151", "N161",
                               "N171", "N181", "N191", "N201", "N211", "N221"};
    for (const reception::shortcuts::KeyItem& k : reception::shortcuts::presetKeyItems()) {
        SCOPED_TRACE(k.objectName.toStdString());
        auto* a = w->findChild<QAction*>(k.objectName);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->shortcut().isEmpty());
        // Goes the other way round: the key bound to the action must translate back to the code
        // its item carries.
        EXPECT_EQ(reception::presets::presetKeyCode(a->shortcut()[0]), k.codeKey);
        if (k.codeKey > 10) {
            // Code 11 is index 0, N111, and code 22 is index 11, N221. A code beyond the list
            // yields an empty name from value() and fails the comparison instead of reading out of
            // range.
            EXPECT_EQ(k.objectName, fKeys.value(k.codeKey - 11));
        }
    }
    // The loop would pass on a shortened list too, so the count is pinned separately.
    EXPECT_EQ(reception::shortcuts::presetKeyItems().size(), 21u);
    EXPECT_EQ(w->findChild<QAction*>("N141")->text(), QStringLiteral("قبض14 "));
}

TEST_P(DeskSearchWindowTest, CtrlF5BooksPresetFifteenForTheWalkInAndCtrl0EditsThePresets) {
    set("settinga", "bimar_sarpaei_with_code_bimar", 1);
    // Changes the preset already stored for key 15, which has to exist since the result is
    // dereferenced unchecked. Ctrl+F5 is expected to reach this code.
    reception::presets::ShortcutPreset p = *reception::presets::presetOfKey(db, 15);
    p.code_darman = 7; p.code_bimeh = 2; p.code_bakhsh = 1; p.code_pezeshk = 5; p.sharh_darman = "dressing";
    reception::presets::savePreset(db, p);
    auto w = openDesk();
    auto* keys = w->findChild<reception::shortcuts::DeskShortcuts*>("DeskShortcuts");
    QStringList shown, opened;
    // Takes the place of the walk-in question and confirms with a name; the description it
    // receives shows which preset was picked.
    keys->askWalkIn = [&](const QString& description) {
        shown << description;
        reception::walkin::WalkInAnswer a;
        a.confirmed = true;
        a.name = "Walk In";
        return a;
    };
    // Records the window's name and opens nothing, so no modal window can hold up the test.
    keys->openModal = [&](const QString& windowClass) { opened << windowClass; };
    auto* grid = w->findChild<QTableView*>("DBG_morajeat");
    grid->setFocus();

    QTest::keyClick(grid, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(shown, QStringList{"dressing"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_bimar=-1 AND bimar_sarpaei='Walk In'"), 1);
    EXPECT_EQ(grid->model()->rowCount(), 1);
    // openDesk answers No to the receipt question, so this one print did not depend on a Yes
    // there.
    EXPECT_EQ(printer.printed, 1);
    EXPECT_EQ(printer.dialogs, 0);

    // While a line is typed the keys book nothing.
    w->Add_Morajeh();
    ASSERT_EQ(w->mode(), TF_Paziresh::Mode::Insert);
    told.clear();
    QTest::keyClick(grid, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(told, QStringList{msg::SaveCurrentFirst});
    // Still the one entry from the first booking: the refusal came before the walk-in was asked
    // for.
    EXPECT_EQ(shown.size(), 1);
    w->Cancel_Morajeh();

    // The same digit with two modifiers must reach two different windows; the list checks both
    // names and their order.
    QTest::keyClick(grid, Qt::Key_0, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_0, Qt::AltModifier);
    EXPECT_EQ(opened, (QStringList{"TF_Short_Cut_Key", "TF_Tarif_Visit_Pezeshkan"}));
}

TEST_P(DeskSearchWindowTest, ATypedWalkInThatIsCancelledLeavesNoPatientRow) {
    set("setting", "bimar_sarpaei", 1);
    set("settinga", "bimar_sarpaei_with_code_bimar", 1);
    auto w = openDesk();
    w->Add_Morajeh();
    ASSERT_EQ(w->mode(), TF_Paziresh::Mode::Insert);
    enter(*w, "DBE_bimar_sarpaei", "Leila Walkin");
    // The line has no patient code while it is being typed. The patient row comes with the save,
    // which is why the cancel below finds nothing to leave behind.
    EXPECT_EQ(w->findChild<QLineEdit*>("ME_Code_Bimar")->text(), "0");
    EXPECT_EQ(w->currentLine().integer("code_darman"), 7);   // the service choice opened
    w->Cancel_Morajeh();
    EXPECT_EQ(walkInPatients(), 0);

    w->Add_Morajeh();
    enter(*w, "DBE_bimar_sarpaei", "Leila Walkin");
    w->Save_Morajeh();
    EXPECT_EQ(w->mode(), TF_Paziresh::Mode::Browse) << told.join('|').toStdString();
    EXPECT_EQ(walkInPatients(), 1);
    // Code -1 also shows that the cancelled attempt did not use up a number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_bimar=-1 AND bimar_sarpaei='Leila Walkin'"), 1);
}

TEST_P(DeskSearchWindowTest, LeavingARepeatedDescriptionNumberWarnsAndNoKeepsTheFocus) {
    set("setting", "check_code_sharh_darman", 1);
    {
        // Stores a line with number T1 for patient 100 before the desk opens, so typing T1 for him
        // again is a repeat and T2 is not.
        DeskContext ctx = desk();
        reception::visit::VisitLine l = line(ctx, 100);
        l.set("code_sharh_darman", "T1");
        ASSERT_TRUE(saveLine(ctx, l, true).saved());
    }
    auto w = openDesk();
    QStringList asked;
    // Replaces openDesk's answers with No to everything, which is the reply that should send the
    // focus back.
    w->ask = [&](const QString& q) { asked << q; return false; };
    w->findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
    w->Add_Morajeh();
    ASSERT_EQ(w->mode(), TF_Paziresh::Mode::Insert);
    auto* number = w->findChild<QLineEdit*>("DBE_code_sharh_darman");
    struct Case {
        const char* typed;
        bool warned;
    };
    for (const Case& c : {Case{"T2", false}, Case{"T1", true}}) {
        SCOPED_TRACE(c.typed);
        told.clear();
        asked.clear();
        number->setFocus();
        number->setText(c.typed);
        // Moving to another box is what makes the desk check the number; setting the text alone
        // does not leave the box.
        w->findChild<QLineEdit*>("DBE_sharh_darman")->setFocus();
        // Lets events still queued after the focus change run before the results are read.
        QApplication::processEvents();
        EXPECT_EQ(told.contains(reception::desksearch::msg::RepeatedService), c.warned);
        EXPECT_EQ(asked.contains(reception::desksearch::msg::RepeatedServiceGoOn), c.warned);
        EXPECT_EQ(number->hasFocus(), c.warned);   // No: back to the number
    }
}

TEST_P(DeskSearchWindowTest, ADoctorRowTypedInTheQuickSearchBooksHisVisitAtOnce) {
    db.exec("UPDATE pezeshkan SET radif=3 WHERE code_pezeshk=5");
    // The values line up with doctor row 3 and insurer 2 from the quick search and with service 7,
    // expected in the booked line.
    reception::presets::saveVisitService(db, {0, 3, 2, 1, 7});
    auto w = openDesk();
    quickSearchChoice = 100;
    quickSearchDoctorRow = 3;
    QTest::mouseClick(w->findChild<QPushButton*>("BB_Fast_Find_Bimar"), Qt::LeftButton);
    EXPECT_EQ(w->mode(), TF_Paziresh::Mode::Browse);   // booked, not typed
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_bimar=100 AND code_darman=7 AND sharh_darman='.'"), 1);
    // The row number is used up by the booking; left in the shared state, it could book a visit
    // for the next patient found.
    EXPECT_EQ(state.Radif_Pezeshk_Entekhabi, 0);
    EXPECT_EQ(printer.printed, 1);
    EXPECT_EQ(printer.dialogs, 0);

    // Without a row number the patient's line is started for typing.
    quickSearchDoctorRow = 0;
    QTest::mouseClick(w->findChild<QPushButton*>("BB_Fast_Find_Bimar"), Qt::LeftButton);
    EXPECT_EQ(w->mode(), TF_Paziresh::Mode::Insert);
}

}  // namespace
