/*
 * Drives the checkup desk window through its own widgets: a test admits patients, opens the desk
 * on the shared `state`, clicks or types, then reads labels, tables and database columns back.
 * SetUp replaces the desk's ways out (clinical windows, camera, picker, patient record) with hooks
 * that write to `opened`, so a test sees what a button opened and for which patient. The desk
 * takes its selected patient from `state` when it opens but looks at the rights on each click, so
 * a right may be added to a desk already open.
 */
#include "core/db/RowVersion.h"
#include "core/state/AppState.h"
#include "patients/checkup_ui/TF_checkup.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/tests/CheckupDeskFixture.h"
#include "core/testing/TypedKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::checkup;

namespace {

class CheckupDeskWindowTest : public test::CheckupDeskTest {
protected:
    void SetUp() override {
        CheckupDeskTest::SetUp();
        auto& h = checkupDeskHooks();
        h.openClinical = [this](const clinical::ClinicalWindow& w, AppState& s, QWidget*, qint64 code) {
            // Plays a window that leaves its patient selected in the shared state. The log entry
            // reads class:code, such as "TF_Examination:1".
            s.Code_Bimar_Entekhabi = code;
            opened << QString("%1:%2").arg(w.windowClass).arg(code);
            return true;
        };
        h.startCamera = [this](Database&, const AppState& s, qint64 code, QString*) {
            opened << QString("camera:%1").arg(code);
            // The name comes from the state, not from an argument, so this records whose name the
            // desk had put there before it called the camera.
            cameraName = s.Name_Bimar_Entekhabi;
            return true;
        };
        h.pickPatient = [this](AppState&, QWidget*) {
            opened << "picker";
            return picked;
        };
        h.showPatientRecord = [this](AppState&, QWidget*, qint64 code) { opened << QString("registry:%1").arg(code); };
    }
    void TearDown() override {
        // The hooks are kept outside the fixture and their lambdas capture `this`, so they must go
        // before the test object does.
        resetCheckupDeskHooks();
        CheckupDeskTest::TearDown();
    }
    std::unique_ptr<TF_checkup> open() { return std::make_unique<TF_checkup>(state); }
    template <typename W>
    static W* find(TF_checkup& d, const char* name) {
        // Matches type and object name together: a widget of another class under the same name
        // counts as missing, and the failure prints the name.
        W* w = d.findChild<W*>(name);
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Joins admitted today, seen and waiting, in that order: "3/1/2" is three admitted, one of
    // them seen and two still waiting.
    static QString counters(TF_checkup& d) {
        return find<QLabel>(d, "L_Tedad_Bimaran_Emroz")->text() + "/" + find<QLabel>(d, "L_BImaran_Visit_shodeh")->text() +
               "/" + find<QLabel>(d, "L_Bimaran_Entezar")->text();
    }
    clinical::ScriptedPrompts prompts;
    QStringList opened;
    QString cameraName;
    // What the picker hook returns; 0 stands for a picker closed without a choice.
    qint64 picked = 0;
};
CLINIC_ON_ENGINES(CheckupDeskWindowTest);

TEST_P(CheckupDeskWindowTest, OpensOnTheWaitingPatientAdmittedLast) {
    admit(3, Today, "07:00", true);
    state.Code_Bimar_Entekhabi = 3;
    {
        auto desk = open();   // nobody waits: the patient passed in stays
        EXPECT_EQ(desk->shownPatient(), 3);
        // Opening uses up the handed-over selection: patient 3 is shown, but the shared code is
        // back to 0 because nobody waits.
        EXPECT_EQ(state.Code_Bimar_Entekhabi, 0);
        EXPECT_EQ(counters(*desk), "1/1/0");
        EXPECT_EQ(find<QLabel>(*desk, "L_Name_Bimar")->text(), "Reza Nouri");
    }
    admit(1, Today, "08:00");
    admit(2, Today, "09:00");
    // Patient 3 is handed over again, but now 1 and 2 wait, so the one admitted at 09:00 wins and
    // is also written to the state.
    state.Code_Bimar_Entekhabi = 3;
    auto desk = open();
    EXPECT_EQ(desk->shownPatient(), 2);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 2);
    EXPECT_EQ(counters(*desk), "3/1/2");
    // The list runs from the earliest admission, so row 0 is patient 1 of 08:00 although the desk
    // stands on patient 2.
    EXPECT_EQ(find<QTableWidget>(*desk, "DBG_Entezar")->item(0, 1)->text(), "Ali Karimi");
    EXPECT_EQ(find<QLabel>(*desk, "L_Tedad_Moyaneh_Bimar")->text(), "1");
}

TEST_P(CheckupDeskWindowTest, MarkingSeenAndSavingMovesThePatient) {
    admit(1, Today, "08:00");
    admit(2, Today, "09:00");
    auto desk = open();
    auto* edit = find<QPushButton>(*desk, "BB_Edit");
    auto* save = find<QPushButton>(*desk, "BB_Save");
    edit->click();
    EXPECT_EQ(prompts.messages, QStringList{NoRight});
    EXPECT_FALSE(desk->editing());
    EXPECT_FALSE(save->isEnabled());

    // Goes into the state of the open desk; the same button that was refused above now starts the
    // edit.
    state.rights.insert("ab_edit_darman", 1);
    edit->click();
    ASSERT_TRUE(save->isEnabled());
    // Despite its name, ticking this box marks the visit as seen: the counters go from two waiting
    // to "2/1/1".
    find<QCheckBox>(*desk, "DBCB_not_finished")->setChecked(true);
    auto* reason = find<QComboBox>(*desk, "DBLCB_name_hadese");
    // findText gives -1 for a text that is not listed, which would leave the box without a choice
    // and fail the check on the visits table.
    reason->setCurrentIndex(reason->findText("Burn"));
    find<QPlainTextEdit>(*desk, "DBM_tozihat_checkup")->setPlainText("diabetic");
    save->click();
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(counters(*desk), "2/1/1");
    EXPECT_EQ(find<QTableWidget>(*desk, "DBG_Visit_Shodeh")->item(0, 0)->text(), "2");
    EXPECT_EQ(find<QTableWidget>(*desk, "DBG_Morajeat")->item(0, 1)->text(), "Burn");
    // The note belongs to the patient row, while the reason above went to the visit. Code 2 is the
    // patient admitted last, on whom the desk opened.
    EXPECT_EQ(db.scalar("SELECT tozihat_checkup FROM bimaran WHERE code_bimar=2").toString(), "diabetic");
}

// After Save the desk stays on the visit row that was edited, not on the patient's latest.
TEST_P(CheckupDeskWindowTest, SaveStaysOnTheEditedVisitRow) {
    state.rights.insert("ab_edit_darman", 1);
    // The older visit is already seen, so only today's visit is waiting. By date it takes row 0
    // and today's takes row 1.
    admit(1, "1402/05/01", "08:00", true);
    admit(1, Today, "08:00");
    auto desk = open();
    ASSERT_EQ(desk->shownPatient(), 1);
    auto* visits = find<QTableWidget>(*desk, "DBG_Morajeat");
    ASSERT_EQ(visits->rowCount(), 2);
    EXPECT_EQ(visits->currentRow(), 1) << "the latest visit first";
    // The cursor has to move before Edit, since the row it stands on is the one edited.
    visits->setCurrentCell(0, 0);
    find<QPushButton>(*desk, "BB_Edit")->click();
    find<QLineEdit>(*desk, "DBE_sharh_darman")->setText("older visit");
    find<QPushButton>(*desk, "BB_Save")->click();
    // A reload that chose the latest visit again would land on row 1 and show that visit's text in
    // the box.
    EXPECT_EQ(visits->currentRow(), 0);
    EXPECT_EQ(find<QLineEdit>(*desk, "DBE_sharh_darman")->text(), "older visit");
}

TEST_P(CheckupDeskWindowTest, SaveOverAVisitChangedElsewhereIsRefused) {
    state.rights.insert("ab_edit_darman", 1);
    admit(1, Today, "08:00");
    auto desk = open();
    find<QPushButton>(*desk, "BB_Edit")->click();
    find<QCheckBox>(*desk, "DBCB_not_finished")->setChecked(true);
    // Plays another workstation on its own connection. Raising row_version after the desk has read
    // the row makes the desk's copy stale; the statement needs no WHERE because there is just one
    // visit.
    openSecond()->exec("UPDATE morajeat SET sharh_darman='from reception', row_version=row_version+1");
    find<QPushButton>(*desk, "BB_Save")->click();
    EXPECT_EQ(prompts.messages, QStringList{rowversion::staleMessage()});
    EXPECT_FALSE(desk->editing());
    // The refused save drops the tick as well: the patient still waits, and the desk shows the row
    // as the other side left it.
    EXPECT_EQ(counters(*desk), "1/0/1");
    EXPECT_EQ(find<QLineEdit>(*desk, "DBE_sharh_darman")->text(), "from reception");
}

TEST_P(CheckupDeskWindowTest, ButtonsActOnTheShownPatientWithTheirRights) {
    admit(1, Today, "08:00");
    admit(2, Today, "09:00");
    auto desk = open();
    desk->Show_Bimar_Checkup(1);   // the waiting list's cursor stays on 2
    struct Case {
        const char* button;
        const char* right;   // nullptr: none needed
        QString opens;
    };
    for (const Case& c : {Case{"BB_Examination", "ab_view_examination", "TF_Examination:1"},
                          Case{"BitBtn1", "ab_view_examination", "TF_masraf_daro:1"},
                          Case{"BB_Picture", "ab_view_image", "TF_Bimaran_Image:1"},
                          Case{"BB_Folder_Image", "ab_view_image", "camera:1"},
                          Case{"BB_light_pen", nullptr, "TF_Ghalam_Noori:1"}}) {
        SCOPED_TRACE(c.button);
        // Cleared for each case because neighbouring cases share a right: the one granted for
        // BB_Examination would let the first click on BitBtn1 through.
        state.rights.clear();
        opened.clear();
        prompts.messages.clear();
        if (c.right) {
            find<QPushButton>(*desk, c.button)->click();
            EXPECT_EQ(prompts.messages, QStringList{NoRight});
            EXPECT_TRUE(opened.isEmpty());
            state.rights.insert(c.right, 1);
        }
        find<QPushButton>(*desk, c.button)->click();
        // One entry exactly, so the refused click before it opened nothing.
        EXPECT_EQ(opened, QStringList{c.opens});
    }
    EXPECT_EQ(cameraName, "Ali Karimi") << "the camera takes the shown patient's name";
    opened.clear();
    // The last case of the loop cleared the rights and granted none, so the patient record opens
    // without any.
    find<QPushButton>(*desk, "BB_Moshakhasat_Bimar")->click();
    EXPECT_EQ(opened, QStringList{"registry:1"});
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 1);
}

TEST_P(CheckupDeskWindowTest, PatientCodeBoxPicksOnlyWhenEmpty) {
    auto desk = open();
    auto* box = find<QLineEdit>(*desk, "E_Code_Bimar");
    // Nobody is admitted in this test; a picked patient is shown without a visit today.
    picked = 3;
    box->clear();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{"picker"});
    EXPECT_EQ(desk->shownPatient(), 3);
    EXPECT_EQ(box->text(), "3");
    QTest::keyClick(box, Qt::Key_Return);   // a code in the box: nothing
    EXPECT_EQ(opened, QStringList{"picker"});
    picked = 0;   // the picker closed without a choice: the desk keeps its patient
    // The box still holds "3", which stops Return but not this button.
    find<QPushButton>(*desk, "BB_Fast_Find_Bimar")->click();
    EXPECT_EQ(desk->shownPatient(), 3);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 0);
}

TEST_P(CheckupDeskWindowTest, NotesTakeTheFontSizeOnlyAboveTen) {
    for (int size : {8, 10, 11, 14}) {
        SCOPED_TRACE(size);
        // Written before the desk is built, because the desk reads the size as it opens.
        setting("settingb", "checkup_font_size", size);
        auto desk = open();
        const int base = QPlainTextEdit().font().pointSize();
        // The sizes stand on both sides of the limit: 10 leaves the default font and 11 is
        // applied. The spin box shows the stored number either way, even an 8 that has no effect
        // on the notes.
        const int expected = size > 10 ? size : base;
        EXPECT_EQ(find<QPlainTextEdit>(*desk, "DBM_tozihat_checkup")->font().pointSize(), expected);
        EXPECT_EQ(find<QPlainTextEdit>(*desk, "DBMemo_tozihat")->font().pointSize(), expected);
        EXPECT_EQ(find<QSpinBox>(*desk, "DBE_checkup_font_size")->value(), size);
    }
    auto desk = open();
    auto* box = find<QSpinBox>(*desk, "DBE_checkup_font_size");
    box->setValue(16);
    // setValue does not send editingFinished, which Qt ties to Return or loss of focus, so the
    // test sends it; the desk stores and applies the size on that signal.
    emit box->editingFinished();
    EXPECT_EQ(db.scalar("SELECT checkup_font_size FROM settingb").toInt(), 16);
    EXPECT_EQ(find<QPlainTextEdit>(*desk, "DBMemo_tozihat")->font().pointSize(), 16);
}

// The font size is typed in Persian, Arabic-Indic or Latin digits alike, whatever the
// machine's regional format, and kept as the number typed.
TEST_P(CheckupDeskWindowTest, FontSizeTakesAnyDigitsUnderAnyRegionalFormat) {
    for (const QLocale& region : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Persian, QLocale::Iran)}) {
        SCOPED_TRACE(region.name().toStdString());
        // Has to be in force before the desk is built, so that its spin box is created under this
        // format.
        test::RegionalFormat format(region);
        auto desk = open();
        auto* box = find<QSpinBox>(*desk, "DBE_checkup_font_size");
        // Each number differs from the one before it, so a box that ignored the typed digits would
        // keep the old value and fail.
        for (const auto& [typed, size] : {std::pair{"۱۲", 12}, {"١٣", 13}, {"14", 14}}) {
            SCOPED_TRACE(typed);
            box->setFocus();
            // Selects the old number so that typing replaces it instead of adding digits to it.
            box->selectAll();
            test::typeCharacters(box, QString::fromUtf8(typed));
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(box->value(), size);
            EXPECT_EQ(db.scalar("SELECT checkup_font_size FROM settingb").toInt(), size);
        }
    }
}

}  // namespace
