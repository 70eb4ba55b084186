/*
 * Drives the examination window as a user would, through its buttons, boxes, menu actions and
 * wheel, and compares the result with the database, the prompts and the recorded reports. Widgets
 * are found by object name, so those names are part of what is checked. The window holds two row
 * lists, measurements and questionnaires, which share one patient; the questionnaire's buttons
 * carry the suffix _2. The patient comes from the state when the window is built or from the
 * picker, which the fixture replaces with a function that records its calls and returns a preset
 * choice.
 */
#include "core/display/BoxColours.h"
#include "core/report/ReportTemplates.h"
#include "core/text/Digits.h"
#include "core/tests/PdfText.h"
#include "core/tests/RecordingReportHost.h"
#include "patients/clinical_ui/ClinicalWindows.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/examination/ExaminationPrints.h"
#include "patients/examination_ui/TF_Examination.h"
#include "patients/tests/PatientFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::examination;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class ExaminationWindowTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        for (const char* r : {"ab_add_examination", "ab_del_examination", "ab_edit_examination"}) state.rights.insert(r, 1);
        put(1, {{"name", "Ali"}, {"famil", "Karimi"}});
        put(2, {{"name", "Sara"}, {"famil", "Ahmadi"}});
        // With this in place no picker window opens. It notes the code it was primed with and the
        // code the state held on entry, then writes the choice to the state as well as returning
        // it.
        TF_Examination::setPicker([this](AppState& s, QWidget*, qint64 primed) {
            picks << primed;
            // Has to be read before the next line overwrites it.
            handedOver << s.Code_Bimar_Entekhabi;
            s.Code_Bimar_Entekhabi = chosen;
            s.Name_Bimar_Entekhabi = chosen ? "Ali Karimi" : "";
            return chosen;
        });
    }
    void TearDown() override {
        // The picker is set on the class, not on one window, and its lambda captures this fixture.
        // Left in place, it would point to a destroyed object once the test is over.
        TF_Examination::setPicker({});
        PatientTest::TearDown();
    }
    // A missing widget is recorded as a failure but does not end the test, so the result can be
    // null; callers that go on to use it in a loop check it first.
    template <class T> T* child(QWidget& w, const QString& name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    void enter(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }
    // Sends the focus-out event straight to the box, and its handlers have run by the time this
    // returns. The focus itself does not move, so focusWidget() still names the same widget.
    void leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    }
    QList<qint64> picks, handedOver;
    // The patient the picker hands back; 0 means it was closed without a choice.
    qint64 chosen = 1;
    patients::clinical::ScriptedPrompts prompts{true};
};
CLINIC_ON_ENGINES(ExaminationWindowTest);

TEST_P(ExaminationWindowTest, FormIsBuiltInFullFromTheColumnTables) {
    TF_Examination w(state);
    // No patient is in the state yet, so the title asks for one instead of showing a name and a
    // count.
    EXPECT_EQ(w.windowTitle(), u(" لطفا یک بیمار انتخاب نمایید  "));
    // Walks the same column tables that the rows use, so a column added there without a matching
    // box fails here. Flags are expected as CB_ plus the column name, everything else as Edit_
    // plus the name.
    for (const Question& q : questions()) {
        auto* g = child<QGroupBox>(w, QString("GroupBox_%1").arg(q.number));
        ASSERT_NE(g, nullptr);
        for (const Column& c : q.columns) {
            SCOPED_TRACE(c.name);
            if (c.kind == ColumnKind::Flag) {
                auto* b = child<QCheckBox>(w, "CB_" + QString(c.name));
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->text(), c.caption);
                // Checks the placing as well as the existence: a box must sit inside the group of
                // its own question.
                EXPECT_TRUE(g->isAncestorOf(b));
            } else {
                auto* e = child<QLineEdit>(w, "Edit_" + QString(c.name));
                ASSERT_NE(e, nullptr);
                EXPECT_TRUE(g->isAncestorOf(e));
            }
        }
    }
    EXPECT_EQ(child<QGroupBox>(w, "GroupBox_1")->title(), u(" 1- علت مراجعه اصلی "));
    EXPECT_EQ(child<QGroupBox>(w, "GroupBox_Vital")->title(), u("علائم حیاتی مراجعه کننده :"));
    // The lookup is the check; child() reports a box that is absent, so the result is not needed.
    for (const char* box : {"Edit_BPH", "Edit_BPL", "Edit_Pulse", "Edit_Tarikh", "Edit_vazn", "Edit_ghad", "Edit_bmi",
                            "Edit_doreshekam", "Edit_dorekamar", "Edit_dorebasan", "Edit_dorebazo", "Edit_doremoch",
                            "Edit_doreran"})
        child<QLineEdit>(w, box);

    struct Button { const char* name; const char* hint; };
    // The empty suffix selects the measurement's buttons and _2 the questionnaire's. Object names
    // are case-sensitive, and the edit button is BB_Edit in the first set but BB_edit_2 in the
    // second.
    for (const char* suffix : {"", "_2"})
        for (const Button& b : {Button{"BB_Add", "اضافه (F5)"}, Button{"BB_Del", "حذف (F6)"},
                                Button{suffix[0] ? "BB_edit" : "BB_Edit", "ويرايش (F7)"}, Button{"BB_Save", "ذخيره (F8)"},
                                Button{"BB_Cancel", "لغو تغييرات (F9)"}})
            if (auto* p = child<QPushButton>(w, QString(b.name) + suffix)) {
                EXPECT_EQ(p->toolTip(), u(b.hint));
            }
    EXPECT_EQ(child<QPushButton>(w, "BB_Select_Bimar")->text(), u("بيمار "));
    // The window is not shown in this test, so isVisible() would be false for every button.
    // isHidden() is true only for those hidden in their own right.
    EXPECT_TRUE(child<QPushButton>(w, "BB_Print_List_Kamel")->isHidden());
    EXPECT_TRUE(child<QPushButton>(w, "BB_Print_2")->isHidden());

    struct Item { const char* name; const char* caption; Qt::Key key; };
    // The shortcuts have to agree with the keys named in the button hints above. Cancel comes
    // before save in the menu, so N4 is F9 and N5 is F8.
    for (const Item& i : {Item{"N1", "اضافه", Qt::Key_F5}, Item{"N2", "حذف", Qt::Key_F6}, Item{"N3", "ویرایش", Qt::Key_F7},
                          Item{"N4", "لغو", Qt::Key_F9}, Item{"N5", "ذخیره", Qt::Key_F8}})
        if (auto* a = child<QAction>(w, i.name)) {
            EXPECT_EQ(a->text(), u(i.caption));
            EXPECT_EQ(a->shortcut(), QKeySequence(i.key));
        }
    auto* print = child<QAction>(w, "N6");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), u("چاپ"));
    QStringList printItems;
    // The print menu is nested, one submenu for each report number, and is flattened here to
    // entries such as "1 Show".
    for (QAction* n : print->menu()->actions())
        for (QAction* a : n->menu()->actions()) printItems << n->text() + " " + a->text();
    EXPECT_EQ(printItems, QStringList({"1 Show", "1 Desgin", "2 Show", "2 Desgin", "3 Show", "3 Desgin"}));
}

TEST_P(ExaminationWindowTest, OtherDesksOpenItOnTheirPatient) {
    ASSERT_TRUE(patients::clinical::openExamination(state, nullptr, 2));
    EXPECT_TRUE(state.isOpen("Open_F_Examination"));
    TF_Examination* w = nullptr;
    // The call above gives no pointer to the window, so it is looked up among the application's
    // top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<TF_Examination*>(top)) w = e;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->measurements().patient(), 2);
    // Only the code 2 was passed in, and this test sets no name in the state, so the name has to
    // be found from the code.
    EXPECT_EQ(w->windowTitle(), "Sara Ahmadi 2" + u("  تعداد موارد ") + "0");
    EXPECT_EQ(child<QLineEdit>(*w, "Edit_Code_Bimar")->text(), "2");
    w->close();
    // Deferred deletes are normally carried out by the event loop, which is not running here, so
    // they are delivered by hand. Don't use w after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(state.isOpen("Open_F_Examination"));
}

TEST_P(ExaminationWindowTest, CodeBoxPrimesThePickerAndLoadsWhatItHandsBack) {
    TF_Examination w(state);
    auto* code = child<QLineEdit>(w, "Edit_Code_Bimar");
    struct Case { const char* typed; bool picks; };
    // Text that is no number and an empty box open nothing. Blanks are trimmed, so " 7 " primes
    // with 7, and a typed 0 still opens the picker.
    for (const Case& c : {Case{"abc", false}, Case{" 7 ", true}, Case{"0", true}, Case{"", false}}) {
        SCOPED_TRACE(c.typed);
        picks.clear();
        code->setText(c.typed);
        enter(code);
        EXPECT_EQ(picks, c.picks ? QList<qint64>{QString(c.typed).trimmed().toLongLong()} : QList<qint64>{});
        // Equal lists mean that the state already held the typed code at the moment the picker was
        // called.
        EXPECT_EQ(handedOver, picks) << "the code is handed over before the picker opens";
        handedOver.clear();
    }
    // The picker returned 1 although 7 and 0 were typed: the window loads the patient handed back,
    // not the code in the box.
    EXPECT_EQ(w.windowTitle(), "Ali Karimi 1" + u("  تعداد موارد ") + "0");
    EXPECT_EQ(w.measurements().patient(), 1);
    EXPECT_EQ(w.questionnaires().patient(), 1);

    chosen = 0;   // picker closed without a choice: the patient stays
    QTest::mouseClick(child<QPushButton>(w, "BB_Select_Bimar"), Qt::LeftButton);
    // The last case left the list empty, so this entry comes from the button, which primes with 0
    // rather than with the current patient.
    EXPECT_EQ(picks.last(), 0);
    EXPECT_EQ(w.measurements().patient(), 1);
}

TEST_P(ExaminationWindowTest, MeasurementByKeyboardBelongsToTheWindowsPatient) {
    state.Code_Bimar_Entekhabi = 1;
    state.Name_Bimar_Entekhabi = "Ali Karimi";
    TF_Examination w(state);
    w.show();
    // Makes the window active, as focus changes are delivered to its boxes only then.
    QApplication::setActiveWindow(&w);
    state.Code_Bimar_Entekhabi = 2;   // another window handed over another patient
    QTest::mouseClick(child<QPushButton>(w, "BB_Add"), Qt::LeftButton);
    auto* weight = child<QLineEdit>(w, "Edit_vazn");
    auto* height = child<QLineEdit>(w, "Edit_ghad");
    // Adding a row puts the cursor in the first box to fill, so typing can start at once.
    EXPECT_EQ(w.focusWidget(), weight);
    QTest::keyClicks(weight, "80");
    EXPECT_EQ(weight->palette().color(QPalette::Base), QColor(Qt::white)) << "typed in";
    enter(weight);
    EXPECT_EQ(w.focusWidget(), height);
    // Sent by hand, so the colour check does not depend on how the platform delivers focus
    // changes.
    leave(weight);
    EXPECT_EQ(weight->palette().color(QPalette::Base), display::MoneyGreen) << "left";
    QTest::keyClicks(height, "180");
    // Leaving the height is what computes the index: 80 / 3.24 = 24.69.
    leave(height);
    EXPECT_EQ(child<QLineEdit>(w, "Edit_bmi")->text(), "24.69");
    // The rest of the chain ends on the Save button.
    QStringList order;
    // Follows the focus from box to box. The cast gives null for the Save button, so its name is
    // recorded last and Enter is not pressed on it. A chain that came back to a line edit would
    // keep this loop running.
    for (QWidget* at = height; qobject_cast<QLineEdit*>(at); at = w.focusWidget()) {
        enter(at);
        order << w.focusWidget()->objectName();
    }
    EXPECT_EQ(order, QStringList({"Edit_doreshekam", "Edit_dorekamar", "Edit_dorebasan", "Edit_dorebazo",
                                  "Edit_doremoch", "Edit_doreran", "Edit_bmi", "BB_Save"}));
    child<QAction>(w, "N5")->trigger();   // F8 saves like the button, after the question
    EXPECT_EQ(prompts.questions.last(), u(" مورد ذخیره شود ؟ "));
    const Row r = db.first("SELECT code_bimar, vazn, ghad, bmi FROM Examination");
    // The row belongs to patient 1, with whom the window was opened, even though the state has
    // said 2 since before the row was added.
    EXPECT_EQ(r.integer("code_bimar"), 1);
    EXPECT_DOUBLE_EQ(r.value("bmi").toDouble(), 24.69);
    EXPECT_EQ(w.windowTitle(), "Ali Karimi 1" + u("  تعداد موارد ") + "1");

    // Browsing: the boxes take no typing and leaving the height computes nothing.
    EXPECT_TRUE(height->isReadOnly());
    EXPECT_EQ(w.measurements().heightLeft(), ExaminationRows::Result::Nothing);
}

// A weight typed with a slash for the point («۸۰/۵», as Persian users write it) or with two
// points is kept as typed and refused on saving, naming the box; nothing is stored until it
// is put right.
TEST_P(ExaminationWindowTest, ANumberBoxHoldingNoNumberIsRefusedOnSavingNamingTheBox) {
    state.Code_Bimar_Entekhabi = 1;
    state.Name_Bimar_Entekhabi = "Ali Karimi";
    TF_Examination w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(child<QPushButton>(w, "BB_Add"), Qt::LeftButton);
    auto* weight = child<QLineEdit>(w, "Edit_vazn");
    // The first keeps its slash while its digits turn Latin, giving 80/5; the second has two
    // points and the third a comma.
    for (const char* typed : {"۸۰/۵", "80.5.1", "8,05"}) {
        SCOPED_TRACE(typed);
        prompts.messages.clear();
        weight->setFocus();
        weight->clear();
        for (const QChar c : u(typed)) {
            // The event carries only the character as its text, with key code 0, so the box has to
            // go by the text.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(weight, &press);
        }
        EXPECT_EQ(weight->text(), toLatinDigits(u(typed))) << "kept as typed";
        // A refused save leaves the new row open, so each round retypes the weight in the same row
        // without pressing Add again.
        child<QAction>(w, "N5")->trigger();
        // Has to stop the test on a mismatch, because the next line reads the first message.
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].contains(u("وزن"))) << prompts.messages[0].toStdString();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM Examination").toInt(), 0);
        // The cursor goes back to the box at fault, ready for correction.
        EXPECT_EQ(w.focusWidget(), weight);
    }
    weight->clear();
    QTest::keyClicks(weight, "80.5");
    child<QAction>(w, "N5")->trigger();
    // The same row is stored once the weight is a number, although the height was left empty.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT vazn FROM Examination").toDouble(), 80.5);
}

// Persian digits typed into the number and date boxes are the same numbers and dates: kept,
// stored in Latin digits, never refused or saved empty.
TEST_P(ExaminationWindowTest, PersianDigitsAreTakenAndStoredInLatin) {
    state.Code_Bimar_Entekhabi = 1;
    state.Name_Bimar_Entekhabi = "Ali Karimi";
    TF_Examination w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    // Clears the box, types the text and returns what the box holds afterwards, so both folded
    // digits and dropped characters can be seen.
    auto typeInto = [&](const char* box, const char* text) {
        auto* e = child<QLineEdit>(w, box);
        e->setFocus();
        e->clear();
        // Key by key as a Persian keyboard sends them: the characters themselves.
        for (const QChar c : u(text)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &press);
        }
        return e->text();
    };
    QTest::mouseClick(child<QPushButton>(w, "BB_Add"), Qt::LeftButton);
    EXPECT_EQ(typeInto("Edit_Tarikh", "۱۴۰۲/۰۵/۰۹"), "1402/05/09");
    // The Persian decimal sign is folded to a point along with the digits.
    EXPECT_EQ(typeInto("Edit_vazn", "۸۰٫۵"), "80.5");
    EXPECT_EQ(typeInto("Edit_ghad", "١٨٠"), "180") << "Arabic-Indic digits too";
    // Only the letter is dropped; the point typed after it is still taken, and the resulting "16."
    // is stored as 16 below.
    EXPECT_EQ(typeInto("Edit_doremoch", "۱۶a."), "16.") << "letters are still refused";
    child<QAction>(w, "N5")->trigger();
    const Row m = db.first("SELECT tarikh, vazn, ghad, doremoch FROM Examination");
    EXPECT_EQ(m.text("tarikh"), "1402/05/09");
    EXPECT_DOUBLE_EQ(m.value("vazn").toDouble(), 80.5);
    EXPECT_DOUBLE_EQ(m.value("ghad").toDouble(), 180);
    EXPECT_DOUBLE_EQ(m.value("doremoch").toDouble(), 16);

    // The questionnaire has its own date box, so its date can differ from the measurement's: the
    // 8th here, the 9th above.
    QTest::mouseClick(child<QPushButton>(w, "BB_Add_2"), Qt::LeftButton);
    EXPECT_EQ(typeInto("Edit_Tarikh_2", "۱۴۰۲/۰۵/۰۸"), "1402/05/08");
    EXPECT_EQ(typeInto("Edit_BPH", "۱۲"), "12");
    EXPECT_EQ(typeInto("Edit_BPL", "۸"), "8");
    EXPECT_EQ(typeInto("Edit_Pulse", "۷۲"), "72");
    EXPECT_EQ(typeInto("Edit_mizan_masraf_ab_livan", "۸"), "8");
    QTest::mouseClick(child<QPushButton>(w, "BB_Save_2"), Qt::LeftButton);
    const Row d = db.first("SELECT tarikh, BPH, BPL, Pulse, mizan_masraf_ab_livan FROM ExaminationDetail");
    EXPECT_EQ(d.text("tarikh"), "1402/05/08");
    EXPECT_DOUBLE_EQ(d.value("BPH").toDouble(), 12);
    EXPECT_DOUBLE_EQ(d.value("BPL").toDouble(), 8);
    EXPECT_EQ(d.integer("Pulse"), 72);
    EXPECT_EQ(d.integer("mizan_masraf_ab_livan"), 8);
    // A number that reaches the rows in Persian digits (pasted, set by a program) is read folded.
    EXPECT_EQ(boxValue(ColumnKind::Count, u("۷۲")).toLongLong(), 72);
    EXPECT_DOUBLE_EQ(boxValue(ColumnKind::Float, u("۸۰٫۵")).toDouble(), 80.5);
}

TEST_P(ExaminationWindowTest, QuestionnaireEnterChainEndsInSave) {
    TF_Examination w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(child<QPushButton>(w, "BB_Add_2"), Qt::LeftButton);
    // Without a patient nothing is added; the message is shown and the focus moves to the button
    // that leads to the picker. Clicking it loads patient 1, after which the same Add works.
    EXPECT_EQ(prompts.messages, QStringList{u(" لطفا بیمار انتخاب شود ")});
    EXPECT_EQ(w.focusWidget(), child<QPushButton>(w, "BB_Select_Bimar"));
    QTest::mouseClick(child<QPushButton>(w, "BB_Select_Bimar"), Qt::LeftButton);

    QTest::mouseClick(child<QPushButton>(w, "BB_Add_2"), Qt::LeftButton);
    auto* upper = child<QLineEdit>(w, "Edit_BPH");
    EXPECT_EQ(w.focusWidget(), upper);
    // click() toggles a box without moving the focus, so the Enter chain still starts at the upper
    // pressure box.
    child<QCheckBox>(w, "CB_Elat_Bimari_Post")->click();
    child<QCheckBox>(w, "CB_mizan_masraf_chay")->click();
    QTest::keyClicks(upper, "12");
    QStringList order{upper->objectName()};
    // Add has already asked a question. Clearing it lets the loop below take the next question as
    // the sign that saving has begun.
    prompts.questions.clear();
    // Enter in the last box asks to save directly, whereas the measurement chain stops on its Save
    // button. The check inside the loop keeps the widget focused after that save out of the list.
    for (QWidget* at = upper; prompts.questions.isEmpty(); at = w.focusWidget()) {
        enter(at);
        if (prompts.questions.isEmpty()) order << w.focusWidget()->objectName();
    }
    // The check boxes are not part of the chain; it runs through the three vital signs and then
    // the line edits of the questions.
    const char* expected[] = {"BPH", "BPL", "Pulse", "Elat_Morajeh_Sayer", "Sabeghe_Feshar_Sayer",
                              "Sabeghe_ekhtelal_hormon_sayer", "sabeghe_ekhtelal_govaresh_sayer", "sabeghe_asab_sayer",
                              "sabeghe_alerzhi_sharh", "sabeghe_teb_sozani_sharh", "sabeghe_ambeding_sharh",
                              "sabeghe_amal_jarahi_sharh", "sabeghe_masraf_daro_sharh", "mizan_masraf_noshidani_sharh",
                              "mizan_masraf_tanagholat_sharh", "bishtarin_masraf_sharh", "mizan_masraf_ab_livan",
                              "masraf_mavad_sorkh_sharh"};
    QStringList want;
    for (const char* e : expected) want << QString("Edit_") + e;
    EXPECT_EQ(order, want);
    EXPECT_EQ(prompts.questions, QStringList{u(" مورد ذخیره شود ؟ ")});
    const Row d = db.first("SELECT * FROM ExaminationDetail");
    EXPECT_EQ(d.integer("code_bimar"), 1);
    EXPECT_DOUBLE_EQ(d.value("BPH").toDouble(), 12);
    EXPECT_EQ(d.integer("Elat_Bimari_Post"), 1);
    EXPECT_EQ(d.integer("Elat_Zibaei"), 0);
    EXPECT_EQ(d.integer("mizan_masraf_chay"), 1);
    EXPECT_EQ(d.integer("mizan_masraf_gahveh"), 0);
}

TEST_P(ExaminationWindowTest, WheelMovesATenthOfItsStepWithinTheRange) {
    TF_Examination w(state);
    // Kept low so that the form is taller than its view and the bar has a range. Events are
    // processed before the range is read, since the layout is not settled until then.
    w.resize(1000, 500);
    w.show();
    QCoreApplication::processEvents();
    auto* area = child<QScrollArea>(w, "ScrollBox1");
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100);
    struct Case { int from, step, to; };
    // A tenth of the wheel step is taken off the position: 50 + 12 = 62, or 50 - 12 = 38. A step
    // of -25 moves by 2, the fraction being dropped, and 5 - 12 stops at 0 just as the far end
    // stops at the maximum.
    for (const Case& c : {Case{50, -120, 62}, Case{50, 120, 38}, Case{5, 120, 0}, Case{50, -25, 52},
                          Case{bar->maximum(), -120, bar->maximum()}}) {
        bar->setValue(c.from);
        QWheelEvent e(QPointF(10, 10), area->mapToGlobal(QPointF(10, 10)), {}, {0, c.step}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &e);
        // An accepted event is not passed on to the parent widgets, which could otherwise scroll
        // as well.
        EXPECT_TRUE(e.isAccepted());
        EXPECT_EQ(bar->value(), c.to) << c.from << " " << c.step;
    }
}

TEST_P(ExaminationWindowTest, PrintsNeedAMeasurementAndCarryBothLists) {
    // Has to exist before the first print, so that previews and designs are recorded here.
    test::RecordingReportHost host;
    state.Code_Bimar_Entekhabi = 1;
    state.Name_Bimar_Entekhabi = "Ali Karimi";
    TF_Examination w(state);
    // With no measurement stored, the print ends in a message and no preview is made.
    w.print(1, report::ShowMode::Preview);
    EXPECT_EQ(prompts.messages, QStringList{u("    هيچ ركوردي در بانك پيدا نشد    ")});
    EXPECT_TRUE(host.previews.isEmpty());

    ExaminationRows& m = w.measurements();
    ASSERT_EQ(m.add(), ExaminationRows::Result::Done);
    m.setValue("vazn", 80);
    m.setValue("ghad", 180);
    // Called directly because no box is left here; without it the 24.69 looked for in the report
    // would not have been computed.
    m.heightLeft();
    ASSERT_EQ(m.save(), ExaminationRows::Result::Done);
    ExaminationRows& q = w.questionnaires();
    ASSERT_EQ(q.add(), ExaminationRows::Result::Done);
    q.setValue("sabeghe_teb_sozani_yes", 1);
    q.setValue("sabeghe_teb_sozani_sharh", u("پارسال"));
    ASSERT_EQ(q.save(), ExaminationRows::Result::Done);

    for (int n : {1, 2, 3}) w.print(n, report::ShowMode::Preview);
    ASSERT_EQ(host.previews.size(), 3);
    for (const auto& r : host.previews) EXPECT_TRUE(r.ok) << r.error.toStdString();
    const QString page = test::pageText(host.previews[0]);
    EXPECT_TRUE(page.contains("24.69")) << page.toStdString();
    EXPECT_TRUE(page.contains("Ali Karimi")) << page.toStdString();
    EXPECT_TRUE(page.contains("1402/05/10")) << page.toStdString();
    EXPECT_TRUE(host.previews[1].html.contains(u("8- سابقه طب سوزنی")));
    // The yes flag and its description are printed as one sentence, so both stored columns have to
    // reach the report.
    EXPECT_TRUE(host.previews[1].html.contains(u("بله، زمان انجام آخرین طب سوزنی : پارسال")));
    EXPECT_TRUE(host.previews[2].html.contains("24.69") && host.previews[2].html.contains(u("پارسال")));

    // The design entry opens the template of its own number, here the file ending in _2_.
    child<QAction>(w, "Desgin_2")->trigger();
    ASSERT_EQ(host.designs.size(), 1);
    EXPECT_TRUE(host.designs[0][0].endsWith("patients/examination/FR_Examination_2_.html"));
}

}  // namespace
