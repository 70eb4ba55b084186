/*
 * Drives the image bank window through its real controls and menu actions, with dialogs, prompts
 * and the picker replaced by scripted answers. A test seeds rows and hand-over fields, then builds
 * the window, which reads that state as it opens. It then triggers actions or sends events and
 * checks the widgets, the prompts' messages and the database. The later tests cover typed digits,
 * refused codes and deletion inside an MDI area.
 */
#include "patients/tests/ImageBankTest.h"
#include "core/module/NamedHooks.h"
#include "core/report/ReportHost.h"
#include "core/tests/RecordingReportHost.h"
#include "patients/camera/CameraImport.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/image_bank/ImageBankTexts.h"
#include "patients/image_bank_ui/TF_Bimaran_Image.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::imagebank;

namespace {

// The answers and records below are what the hooks return and fill: a test sets pickAnswer,
// openAnswer or saveAnswer before triggering the action that needs it, then reads picked or
// visitsShown.
class ImageBankWindowTest : public test::ImageBankTest {
protected:
    void SetUp() override {
        ImageBankTest::SetUp();
        state.db = &db;
        // The hooks are reached through a static call and shared by all windows, so they are
        // replaced once here, before a test builds its first window.
        auto& h = TF_Bimaran_Image::hooks();
        h.pickPatient = [this](AppState& s, QWidget*) {
            picked << s.Code_Bimar_Entekhabi;   // the hand-back is cleared before the picker opens
            return pickAnswer;
        };
        h.openPictureFile = [this](QWidget*) { return openAnswer; };
        h.savePictureFile = [this](QWidget*) { return saveAnswer; };
        h.showVisit = [this](AppState&, QWidget*, qint64 visit) { visitsShown << visit; };
    }
    void TearDown() override {
        // The lambdas hold this fixture, so the shared hooks are emptied before it is destroyed; a
        // later window would otherwise call into a dead object.
        TF_Bimaran_Image::hooks() = {};
        ImageBankTest::TearDown();
    }
    // The window takes its opening list from state, so hand-over fields and rows must be in place
    // before this call.
    std::unique_ptr<TF_Bimaran_Image> window() { return std::make_unique<TF_Bimaran_Image>(state); }
    // Finds a control by object name and reports a missing one by that name, which makes the
    // object names part of what these tests fix.
    template <class T> static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    // Triggers the action itself rather than its key, so the focus stays where the test left it.
    static void run(QWidget* w, const char* action) { child<QAction>(w, action)->trigger(); }
    static void click(QWidget* w, const char* button) { child<QPushButton>(w, button)->click(); }
    // Writes a 24 by 18 picture, a size that differs from the 16 by 12 of jpeg(), so a test can
    // tell a picked file from a seeded picture. The counter gives each call its own file name:
    // pic1.png, pic2.png and so on.
    QString pngFile(QColor colour) {
        const QString path = files.filePath(QString("pic%1.png").arg(++made));
        QImage img(24, 18, QImage::Format_RGB32);
        img.fill(colour);
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }
    QTemporaryDir files;
    int made = 0;
    qint64 pickAnswer = 0;
    QString openAnswer, saveAnswer;
    QList<qint64> picked, visitsShown;
};
CLINIC_ON_ENGINES(ImageBankWindowTest);

TEST_P(ImageBankWindowTest, OpensOnTheWorkingDateOrTheHandedPatientOrAdmissionsVisit) {
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_darman, tarikh) VALUES (12, 1, 40, '1402/05/03')");
    // Pictures a and b lie on the working date, c on an earlier day and linked to visit 12, so
    // each way of opening below gives a different list.
    const qint64 a = pic(1, "1402/05/10"), b = pic(2, "1402/05/10"), c = pic(1, "1402/05/03", {{"code_morajeh", 12}});
    {
        auto w = window();
        // With nothing handed over only the working date counts: a and b are listed, c is left
        // out, and the later inserted b is current.
        EXPECT_EQ(w->windowTitle(), texts::listCaption(2));
        EXPECT_EQ(child<QLineEdit>(w.get(), "E_Tarikh_From")->text(), "1402/05/10");
        EXPECT_EQ(w->currentId(), b);
    }
    state.Code_Bimar_Entekhabi = 1;
    {
        auto w = window();
        EXPECT_EQ(child<QLineEdit>(w.get(), "E_Code_Bimar")->text(), "1");
        ASSERT_EQ(w->rows().size(), 2);
        // The handed patient's list ignores the working date. c comes first although its date is
        // earlier, because it was inserted after a.
        EXPECT_EQ(w->rows()[0].id, c);
        EXPECT_EQ(w->rows()[1].id, a);
    }
    // Admission hands its visit over: the visit's pictures, date boxes cleared, hand-over taken.
    state.Code_Bimar_Entekhabi = 2;
    state.patients.Image_Code_Bimar = 1;
    state.patients.Image_Code_Morajeh = 12;
    auto w = window();
    ASSERT_EQ(w->rows().size(), 1);
    EXPECT_EQ(w->rows()[0].id, c);
    EXPECT_EQ(child<QLineEdit>(w.get(), "E_Code_Bimar")->text(), "1");
    EXPECT_TRUE(child<QLineEdit>(w.get(), "E_Tarikh_From")->text().isEmpty());
    // Both fields must be empty after use; a visit left there would be taken again at the next
    // activation.
    EXPECT_FALSE(state.patients.Image_Code_Morajeh);
    EXPECT_FALSE(state.patients.Image_Code_Bimar);

    // Brought forward again by admission for a visit without pictures: the patient's.
    state.patients.Image_Code_Bimar = 2;
    state.patients.Image_Code_Morajeh = 99;
    // The event is sent straight to the open window, so the hand-over is read again without
    // depending on the desktop to activate it.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w.get(), &activate);
    // Visit 99 has no pictures, so the list falls back to patient 2, whose only picture is b.
    ASSERT_EQ(w->rows().size(), 1);
    EXPECT_EQ(w->rows()[0].id, b);
    EXPECT_FALSE(state.patients.Image_Code_Morajeh);
}

// Walks an add from the two dialogs to the stored row, then the ways it can end without one: a
// cancelled dialog, a cancelled add and a missing right.
TEST_P(ImageBankWindowTest, AddPicksFileAndPatientAndSavesOnlyOnSave) {
    clinical::ScriptedPrompts prompts;
    auto w = window();
    // Save and Cancel say nothing while no row is being edited.
    click(w.get(), "BB_Save");
    click(w.get(), "BB_Cancel");
    EXPECT_TRUE(prompts.messages.isEmpty());

    openAnswer = pngFile(Qt::blue);
    pickAnswer = 2;
    // A patient already selected must not pass for the picker's answer: the picker sees 0, and the
    // form shows the picked 2 rather than this 1.
    state.Code_Bimar_Entekhabi = 1;
    run(w.get(), "N_add");
    EXPECT_EQ(picked, QList<qint64>{0});
    EXPECT_EQ(w->mode(), TF_Bimaran_Image::Mode::Insert);
    EXPECT_EQ(child<QLineEdit>(w.get(), "DBE_code_bimar")->text(), "2");
    EXPECT_EQ(child<QLineEdit>(w.get(), "DBE_tarikh")->text(), "1402/05/10");
    // The new picture lives only in the form until Save, so the table is still empty in insert
    // mode.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Bimaran_Image").toInt(), 0);
    child<QLineEdit>(w.get(), "DBE_sharh")->setText("left knee");
    QTest::keyClick(child<QLineEdit>(w.get(), "DBE_sharh"), Qt::Key_Return);   // Enter in the note saves
    EXPECT_EQ(prompts.messages.last(), texts::Saved);
    EXPECT_EQ(w->mode(), TF_Bimaran_Image::Mode::Browse);
    const Row row = db.first("SELECT id, code_bimar, sharh, tarikh, code_user_insert, image_bimar FROM Bimaran_Image");
    EXPECT_EQ(row.integer("code_bimar"), 2);
    EXPECT_EQ(row.text("sharh"), "left knee");
    EXPECT_EQ(row.integer("code_user_insert"), 3);
    // The chosen file was a PNG, but the stored bytes begin with the JPEG start marker, so the
    // picture is converted on its way into the table.
    EXPECT_TRUE(row.value("image_bimar").toByteArray().startsWith("\xFF\xD8"));
    // After saving, the current row is the new one, found by the id the database gave it.
    EXPECT_EQ(w->currentId(), row.integer("id"));

    // A cancelled open dialog adds nothing; a cancelled add writes nothing.
    openAnswer.clear();
    run(w.get(), "N_add");
    EXPECT_EQ(w->mode(), TF_Bimaran_Image::Mode::Browse);
    openAnswer = pngFile(Qt::red);
    run(w.get(), "N_add");
    run(w.get(), "N_Cancel");
    EXPECT_EQ(prompts.messages.last(), texts::Cancelled);
    // The count is still 1, the row saved above; the cancelled add left nothing behind.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Bimaran_Image").toInt(), 1);

    // Without the right: the refusal and no dialog.
    state.rights.remove("ab_insert_image");
    // A valid file is ready here, so only the missing right can keep the window in browse mode.
    openAnswer = pngFile(Qt::red);
    run(w.get(), "N_add");
    EXPECT_EQ(prompts.messages.last(), texts::NoRight);
    EXPECT_EQ(w->mode(), TF_Bimaran_Image::Mode::Browse);
}

// The seeded picture is 10 by 10 and the replacement 24 by 18, so the size read back at the end
// shows which of them is stored.
TEST_P(ImageBankWindowTest, EditReplacesOnYesAndDeleteAsksFirst) {
    const qint64 id = pic(1, "1402/05/10", {{"image_bimar", jpeg(Qt::red, {10, 10})}});
    // Every question is answered yes until the answer is changed below.
    clinical::ScriptedPrompts prompts(true);
    auto w = window();
    openAnswer = pngFile(Qt::green);
    run(w.get(), "N_Edit");
    // Edit asks once whether to replace the picture; the yes then opens the file prepared above.
    EXPECT_EQ(prompts.questions, QStringList{texts::ReplaceQuestion});
    child<QLineEdit>(w.get(), "DBE_tarikh")->setText("1402/05/09");
    run(w.get(), "N_Save");
    const Row row = db.first("SELECT tarikh, code_user_edit, image_bimar FROM Bimaran_Image WHERE id=?", {id});
    EXPECT_EQ(row.text("tarikh"), "1402/05/09");
    // Saving an edit records the user in code_user_edit, a separate column from the
    // code_user_insert that an add fills.
    EXPECT_EQ(row.integer("code_user_edit"), 3);
    EXPECT_EQ(QImage::fromData(row.value("image_bimar").toByteArray()).size(), QSize(24, 18));

    // With the answer no the delete must stop at the question and leave the row, so the count is
    // checked before the yes as well as after.
    prompts.answer(false);
    run(w.get(), "N_Del");
    EXPECT_EQ(prompts.questions.last(), texts::DeleteQuestion);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Bimaran_Image").toInt(), 1);
    prompts.answer(true);
    run(w.get(), "N_Del");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Bimaran_Image").toInt(), 0);
    EXPECT_EQ(w->windowTitle(), texts::listCaption(0));
}

TEST_P(ImageBankWindowTest, DateBoxRefusesFutureAndShortDates) {
    pic(1, "1402/05/10");
    // Answering no to the replace question starts the edit with the stored picture, so no file
    // needs to be prepared.
    clinical::ScriptedPrompts prompts(false);
    auto w = window();
    w->show();
    run(w.get(), "N_Edit");
    auto* date = child<QLineEdit>(w.get(), "DBE_tarikh");
    // The working date is 1402/05/10, so 1402/05/11 is one day too late. 1402/5/1 is not in the
    // future but lacks the two-digit month and day this box asks for.
    for (const auto& [typed, said] : {std::pair{"1402/05/11", texts::DateAfterToday}, std::pair{"1402/5/1", texts::DateWrong}}) {
        // The exact list is compared below, so the earlier messages are dropped first.
        prompts.messages.clear();
        date->setText(typed);
        // The box checks its text when it loses focus; sending the event directly triggers that
        // check without moving the real focus.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(date, &out);
        EXPECT_EQ(prompts.messages, QStringList{said});
    }
    // Save refuses the date as well, and nothing is written.
    run(w.get(), "N_Save");
    EXPECT_EQ(db.scalar("SELECT tarikh FROM Bimaran_Image").toString(), "1402/05/10");
}

// Patient 1 has pictures on the 1st, 2nd and 3rd and patient 2 on the 2nd, so a wrong code filter
// and a wrong date filter each change the row count.
TEST_P(ImageBankWindowTest, SearchFromBoxesAndPatientButton) {
    for (int i = 0; i < 3; ++i) pic(1, "1402/05/0" + QString::number(i + 1));
    pic(2, "1402/05/02");
    clinical::ScriptedPrompts prompts;
    auto w = window();
    auto* code = child<QLineEdit>(w.get(), "E_Code_Bimar");
    code->setText("1");
    // The first date box still holds the working date: nothing of patient 1 that day.
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(w->rows().isEmpty());
    child<QLineEdit>(w.get(), "E_Tarikh_From")->clear();
    child<QLineEdit>(w.get(), "E_Tarikh_To")->setText("1402/05/02");
    run(w.get(), "N_Search");
    // With only the second box filled, the search takes that single day and not everything up to
    // it: the picture of the 1st is left out, and patient 2's of the 2nd is dropped by the code.
    ASSERT_EQ(w->rows().size(), 1);
    EXPECT_EQ(w->rows()[0].tarikh, "1402/05/02");
    code->setText("one");
    click(w.get(), "BB_Report");
    EXPECT_TRUE(prompts.messages.last().startsWith(texts::CodeNotNumber));
    // A refused search leaves the previous list standing instead of emptying it.
    EXPECT_EQ(w->rows().size(), 1);
    // The patient button lists all of the patient's pictures, whatever the dates.
    pickAnswer = 1;
    click(w.get(), "BB_Select_Code_Bimar_S");
    EXPECT_EQ(code->text(), "1");
    EXPECT_EQ(w->rows().size(), 3);
    // Searching has its own right, apart from those for viewing or editing.
    state.rights.remove("ab_report_image");
    run(w.get(), "N_Search");
    EXPECT_EQ(prompts.messages.last(), texts::NoRight);
}

// Column 1 is the tick column. A double click there turns the mark on and the next one turns it
// off; one on column 2 changes nothing.
TEST_P(ImageBankWindowTest, DoubleClickOnSColumnTicksForThisUser) {
    const qint64 id = pic(1, "1402/05/10");
    auto w = window();
    auto* grid = child<QTableWidget>(w.get(), "DBG_Bimaran_Image");
    w->gridDoubleClicked(0, 2);
    EXPECT_EQ(grid->item(0, 1)->text(), "");
    w->gridDoubleClicked(0, 1);
    EXPECT_EQ(grid->item(0, 1)->text(), "*");
    EXPECT_EQ(db.scalar("SELECT code_user FROM Bimaran_Image_Tick WHERE id=?", {id}).toLongLong(), 3);
    // The tick is kept per user in its own table, so the picture row's selected column stays 0 and
    // other users' ticks are not touched.
    EXPECT_EQ(db.scalar("SELECT selected FROM Bimaran_Image WHERE id=?", {id}).toInt(), 0);
    w->gridDoubleClicked(0, 1);
    EXPECT_EQ(grid->item(0, 1)->text(), "");
}

// Follows one picture from no visit to a linked one. The click on the visit label is tried before
// and after, so it must do nothing first and open visit 11 later.
TEST_P(ImageBankWindowTest, VisitLinkGridAndVisitLabel) {
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_darman, tarikh) VALUES "
            "(11, 1, 40, '1402/05/01'), (12, 1, 40, '1402/05/03')");
    const qint64 id = pic(1, "1402/05/10");
    clinical::ScriptedPrompts prompts;
    auto w = window();
    auto* label = child<QLabel>(w.get(), "DBT_code_morajeh");
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(visitsShown.isEmpty());   // no visit linked yet
    click(w.get(), "BB_Add_Code_Morajeh");
    auto* visits = child<QTableWidget>(w.get(), "DBG_Morajeat");
    ASSERT_EQ(visits->rowCount(), 2);
    // The later visit comes first, so row 0 is 12 and row 1 is 11.
    EXPECT_EQ(visits->item(0, 0)->text(), "12");
    // The visit row holds only service code 40; the name comes from the service-name hook set in
    // the base fixture.
    EXPECT_EQ(visits->item(0, 2)->text(), "Scaling");
    EXPECT_EQ(child<QStackedWidget>(w.get(), "Panel_Middle")->currentWidget(), visits);
    // Row 1 is chosen because it is not the first, which shows that Enter takes the current row.
    visits->setCurrentCell(1, 0);
    QTest::keyClick(visits, Qt::Key_Return);
    EXPECT_EQ(db.scalar("SELECT code_morajeh FROM Bimaran_Image WHERE id=?", {id}).toLongLong(), 11);
    EXPECT_EQ(label->text(), "11");
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(visitsShown, QList<qint64>{11});
    // A linked picture needs the edit right to be linked again.
    state.rights.remove("ab_edit_image");
    click(w.get(), "BB_Add_Code_Morajeh");
    // The whole list is compared, so this also shows that the first linking and the label clicks
    // gave no message.
    EXPECT_EQ(prompts.messages, QStringList{texts::NoVisitEditRight});
}

TEST_P(ImageBankWindowTest, ExportAddsJpgOnlyWhenMissing) {
    const QByteArray bytes = jpeg(Qt::red);
    // The stored value has four foreign bytes in front of the JPEG data. Each export must equal
    // the plain JPEG, so the export has to drop what precedes it.
    pic(1, "1402/05/10", {{"image_bimar", QByteArray("junk") + bytes}});
    auto w = window();
    // Only .jpg and .jpeg count as present, in either case: b.JPG stays as typed, while d.png gets
    // a second ending and becomes d.png.jpg.
    const std::pair<QString, QString> cases[] = {{"a", "a.jpg"}, {"b.JPG", "b.JPG"}, {"c.jpeg", "c.jpeg"}, {"d.png", "d.png.jpg"}};
    for (const auto& [typed, written] : cases) {
        saveAnswer = files.filePath(typed);
        run(w.get(), "ImageExport1");
        QFile f(files.filePath(written));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << written.toStdString();
        EXPECT_EQ(f.readAll(), bytes);
    }
}

// Covers the slide show first, then the switches for the side panel and the picture's stretching,
// which must act on the open window without a reload.
TEST_P(ImageBankWindowTest, SlideShowWalksRoundAndSwitchesApplyAtOnce) {
    pic(1, "1402/05/10");
    pic(2, "1402/05/10");
    clinical::ScriptedPrompts prompts;
    auto w = window();
    auto* timer = w->findChild<QTimer*>("Timer_Slide_Show");
    child<QCheckBox>(w.get(), "ChB_Slid_Show")->setChecked(true);
    EXPECT_TRUE(timer->isActive());
    // Three seconds is the interval when the seconds box has not been touched.
    EXPECT_EQ(timer->interval(), 3000);
    EXPECT_EQ(w->currentRow(), 0);
    // The step is called directly so the test need not wait for the timer. With two rows it goes
    // from 0 to 1 and then back round to 0.
    w->slideStep();
    EXPECT_EQ(w->currentRow(), 1);
    w->slideStep();
    EXPECT_EQ(w->currentRow(), 0);
    child<QCheckBox>(w.get(), "ChB_Slid_Show")->setChecked(false);
    EXPECT_FALSE(timer->isActive());
    // Fractions of a second are refused: the box is ticked, but the timer stays stopped and a
    // message asks for proper seconds.
    child<QLineEdit>(w.get(), "E_Time_Slide_show")->setText("2.5");
    child<QCheckBox>(w.get(), "ChB_Slid_Show")->setChecked(true);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(prompts.messages, QStringList{texts::SlideSeconds});

    // A child of a hidden window is never visible, so without this the panel check below would
    // pass whatever the switch did.
    w->show();
    child<QCheckBox>(w.get(), "ChB_Not_Show_Right_Panel")->setChecked(true);
    EXPECT_FALSE(child<QWidget>(w.get(), "Panel_Right")->isVisible());
    auto* picture = child<QLabel>(w.get(), "Image_Bimar");
    child<QCheckBox>(w.get(), "ChB_Strech_Image")->setChecked(false);
    // Unstretched, the label shows the picture at its own 16 by 12; stretched, it is scaled to
    // another size.
    EXPECT_EQ(picture->pixmap().size(), QSize(16, 12));
    child<QCheckBox>(w.get(), "ChB_Strech_Image")->setChecked(true);
    EXPECT_NE(picture->pixmap().size(), QSize(16, 12));
}

// Names, captions and hints are compared letter for letter, odd spellings included. Some captions
// use the Arabic yeh and kaf and others the Persian ones; they look alike but do not compare
// equal, so retyping a caption can break this test.
TEST_P(ImageBankWindowTest, MenuItemsCaptionsKeysAndHints) {
    auto w = window();
    struct Item {
        const char* name;
        QString caption;
        // An empty sequence means that the action must have no shortcut at all.
        QKeySequence key;
    };
    const Item items[] = {
        {"N_add", "اضافه", Qt::Key_F5},
        {"N_Del", "حذف", Qt::Key_F6},
        {"N_Edit", "ويرايش", Qt::Key_F7},
        {"N_Save", "ذخيره", Qt::Key_F8},
        {"N_Cancel", "لغو", Qt::Key_F9},
        {"N_Search", "جستجو", QKeySequence(Qt::ALT | Qt::Key_Return)},
        {"ImageExport1", "Image Export", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"EsayDent41", "EsayDent4", {}},
        {"N_Print", "چاپ تصوير A4", QKeySequence(Qt::ALT | Qt::Key_P)},
        {"N_Print_Tasvir_in_Small_size", "چاپ تصوير در اندازه كوچك A5", {}},
        {"N_Print_A5_2_Image", "چاپ تصوير دار اندازه بسيار كوچك A5/2", {}},
        {"Show4", "Show", {}}, {"Design3", "Design", {}}, {"arget3", "Target", {}},
        {"Show1", "Show", {}}, {"Desgin1", "Desgin", {}}, {"Target1", "Target", {}},
        {"Show2", "Show", {}}, {"Design1", "Design", {}}, {"arget1", "Target", {}},
        {"Show3", "Show", {}}, {"Design2", "Design", {}}, {"arget2", "Target", {}},
        {"Show5", "Show", QKeySequence(Qt::CTRL | Qt::Key_P)}, {"Design4", "Design", {}}, {"arget4", "Target", {}},
        {"mycam1", "دریافت تصاویر یک ماه گذشته از مای کم", {}},
    };
    for (const Item& i : items) {
        auto* a = child<QAction>(w.get(), i.name);
        if (!a) continue;
        EXPECT_EQ(a->text(), i.caption) << i.name;
        EXPECT_EQ(a->shortcut(), i.key) << i.name;
    }
    const std::pair<const char*, QString> hints[] = {
        {"BB_Report", "جستجو و گزارش مديريتي"}, {"BB_Add_Code_Morajeh", "انتخاب درمان و پذیرش"},
        {"BB_Print_image", "چاپ تصوير (Alt+P)"}, {"BB_Print_All_Image", "چاپ همه تصاوير"},
        {"BB_Add_From_Sensor", "دریافت مستقیم ار سنسور"}, {"BB_Mycam", "MyCam Pictures"},
        {"BB_tansfer_from_mycam", "Transfer from mycam"}, {"DBT_code_morajeh", "مشاهده درمان مربوطه"}};
    for (const auto& [name, hint] : hints) EXPECT_EQ(child<QWidget>(w.get(), name)->toolTip(), hint) << name;
    // The menu comes up on every control.
    for (QWidget* c : w->findChildren<QWidget*>())
        if (!qobject_cast<QMenu*>(c)) { EXPECT_EQ(c->contextMenuPolicy(), Qt::CustomContextMenu) << c->objectName().toStdString(); }
    // The dental imaging link is reached by name.
    int opened = 0;
    // The hook refers to the local counter, so it is removed as soon as the action has run. One
    // trigger must open the window exactly once.
    modules::setHook(DentalImagingWindow, [&](AppState&, const QVariantList&) { return QVariant(++opened); });
    run(w.get(), "EsayDent41");
    modules::setHook(DentalImagingWindow, {});
    EXPECT_EQ(opened, 1);
}

// The camera program writes into the patient's folder; Trans imports it into the open list.
TEST_P(ImageBankWindowTest, CameraProgramThenTransferIntoTheList) {
    pic(1, "1402/05/10");
    clinical::ScriptedPrompts prompts;
    auto w = window();
    // Without a root folder, or without a patient, nothing is imported.
    click(w.get(), "BB_tansfer_from_mycam");
    // The root folder is still unset here, and the whole list is compared, so this must be the
    // only message so far.
    EXPECT_EQ(prompts.messages, QStringList{camera::NoRootMessage});
    QTemporaryDir root;
    setting("settingb", "mycam_path", root.path());
    setting("settingb", "mycam_program", QStringLiteral(CLINIC_CAMERA_STANDIN));
    // The environment variable is inherited by the started program; it is unset further down so
    // that it does not reach later tests.
    qputenv("CLINIC_CAMERA_ROOT", root.path().toLocal8Bit());
    const QString folder = camera::patientFolder(root.path(), 1);
    // The search box must hold a patient code other than 0 to start the program.
    for (const char* typed : {"", "abc", "0"}) {
        child<QLineEdit>(w.get(), "E_Code_Bimar")->setText(typed);
        click(w.get(), "BB_Mycam");
    }
    // A program started by mistake needs time to write its files, so the folder is checked only
    // after a pause; an immediate check could pass too early.
    QThread::msleep(300);
    EXPECT_TRUE(camera::pictureFiles(folder).isEmpty());
    child<QLineEdit>(w.get(), "E_Code_Bimar")->setText("1");
    click(w.get(), "BB_Mycam");
    // Waits up to 100 times 50 ms, about five seconds, for two pictures. The count can reach two
    // while the last file is still being written, hence the extra pause after the loop.
    for (int i = 0; i < 100 && camera::pictureFiles(folder).size() < 2; ++i) QThread::msleep(50);
    QThread::msleep(100);
    click(w.get(), "BB_tansfer_from_mycam");
    // The import may still be running when the click returns, so rows and counts are read only
    // after this wait.
    w->waitForImport();
    // One seeded picture and two imported ones make three, in the open list as well as in the
    // table.
    EXPECT_EQ(w->rows().size(), 3);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Bimaran_Image WHERE code_bimar=1").toInt(), 3);
    click(w.get(), "BB_tansfer_from_mycam");   // a second import adds nothing
    w->waitForImport();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Bimaran_Image WHERE code_bimar=1").toInt(), 3);
    // Still only the message about the root folder: the refused program starts and both imports
    // added none.
    EXPECT_EQ(prompts.messages.size(), 1);
    qunsetenv("CLINIC_CAMERA_ROOT");

    // No current row and no patient handed over: nobody to import for.
    state.Code_Bimar_Entekhabi = 0;
    // No picture has this date, so the new window opens on an empty list and has no current row to
    // take a patient from.
    state.Program_Tarikh = "1402/06/01";
    auto empty = window();
    click(empty.get(), "BB_tansfer_from_mycam");
    EXPECT_EQ(prompts.messages.last(), texts::NoCameraPatient);
}

TEST_P(ImageBankWindowTest, AutomaticImportTimerTakesWholeSeconds) {
    auto w = window();
    auto* timer = w->findChild<QTimer*>("Timer_Auto_Tarnsfer_mycam");
    auto* box = child<QLineEdit>(w.get(), "E_timer_Auto_transfer");
    EXPECT_FALSE(timer->isActive());
    const std::pair<const char*, int> cases[] = {{"5", 5000}, {"x", 5000}, {" 2 ", 2000}, {"0", -1}};
    // The order matters, as each case starts from the interval the one before it left. 5 gives
    // 5000 ms, x is no number and keeps those 5000, the spaces around 2 are ignored, and 0 stops
    // the timer, written here as -1.
    for (const auto& [typed, interval] : cases) {
        box->setText(typed);
        // Setting text from code does not emit this signal, so it is emitted by hand as if the
        // user had left the box.
        emit box->editingFinished();
        EXPECT_EQ(timer->isActive() ? timer->interval() : -1, interval) << typed;
    }
}

}  // namespace

namespace {

// The patient code and the date typed in Latin, Persian or Arabic-Indic digits store one
// picture row, however the save comes: Enter in the note, the button, or the menu's key with
// the focus still in the date box.
TEST_P(ImageBankWindowTest, DigitsOfAnyKindStoreThePictureUnderThePatientTyped) {
    struct Typed {
        const char* how;
        QString code, date;
        int save;   // 0 Enter in the note, 1 the button, 2 the menu item from the date box
    };
    const Typed rows[] = {
        {"latin, enter", "2", "1402/05/09", 0},
        {"persian, button", QStringLiteral("۲"), QStringLiteral("۱۴۰۲/۰۵/۰۹"), 1},
        {"arabic-indic, key in the date box", QStringLiteral("٢"), QStringLiteral("١٤٠٢/٠٥/٠٩"), 2},
    };
    for (const Typed& r : rows) {
        // Each pass starts from an empty table, so the single row read back below can only come
        // from this pass.
        db.exec("DELETE FROM Bimaran_Image");
        clinical::ScriptedPrompts prompts;
        auto w = window();
        w->show();
        QApplication::setActiveWindow(w.get());
        // Focus is real only in an active window, and the third way of saving depends on it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        openAnswer = pngFile(Qt::blue);
        run(w.get(), "N_add");
        ASSERT_EQ(w->mode(), TF_Bimaran_Image::Mode::Insert) << r.how;
        child<QLineEdit>(w.get(), "DBE_code_bimar")->setText(r.code);
        auto* date = child<QLineEdit>(w.get(), "DBE_tarikh");
        date->setText(r.date);
        if (r.save == 0) QTest::keyClick(child<QLineEdit>(w.get(), "DBE_sharh"), Qt::Key_Return);
        else if (r.save == 1) click(w.get(), "BB_Save");
        else {
            // The focus stays in the date box and the action does not move it, so the box's check
            // on leaving may not have run; Save itself has to turn the digits into Latin ones.
            date->setFocus();
            run(w.get(), "N_Save");
        }
        // value() gives an empty string when there are no messages, so a missing one fails the
        // comparison instead of stopping the program, as last() could.
        EXPECT_EQ(prompts.messages.value(prompts.messages.size() - 1), texts::Saved) << r.how;
        const Row row = db.first("SELECT code_bimar, tarikh FROM Bimaran_Image");
        EXPECT_EQ(row.integer("code_bimar"), 2) << r.how;
        EXPECT_EQ(row.text("tarikh"), "1402/05/09") << r.how;
    }
}

// A patient code that is no code is refused naming the box, the focus back in it, and no
// picture is saved under patient 0 or under a number cut from what was typed.
TEST_P(ImageBankWindowTest, APatientCodeThatIsNoCodeIsRefused) {
    // 1.5 and 2a could be cut to 1 and 2, and a lone minus could be read as 0. The number of
    // sixteen digits would still fit in 64 bits, so it must be refused for its length or size and
    // not by overflow.
    for (const QString typed : {QStringLiteral("1.5"), QStringLiteral("-"), QStringLiteral("1000000000000000"),
                                QStringLiteral("2a")}) {
        db.exec("DELETE FROM Bimaran_Image");
        clinical::ScriptedPrompts prompts;
        auto w = window();
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        openAnswer = pngFile(Qt::blue);
        run(w.get(), "N_add");
        child<QLineEdit>(w.get(), "DBE_code_bimar")->setText(typed);
        click(w.get(), "BB_Save");
        EXPECT_NE(prompts.messages.value(prompts.messages.size() - 1), texts::Saved) << typed.toStdString();
        // The focus was on neither box by chance: the refusal has to put it back, and the mode
        // must stay Insert so that the picture and the other entries can still be corrected and
        // saved.
        EXPECT_TRUE(child<QLineEdit>(w.get(), "DBE_code_bimar")->hasFocus()) << typed.toStdString();
        EXPECT_EQ(w->mode(), TF_Bimaran_Image::Mode::Insert) << typed.toStdString();
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Bimaran_Image").toInt(), 0) << typed.toStdString();
    }
}

// The search's code and date bounds typed in Persian or Arabic-Indic digits find the rows
// Latin ones find.
TEST_P(ImageBankWindowTest, PersianBoundsFindTheSameRows) {
    // Of these four rows the bounds fit two: patient 1's picture of the 1st is too early, and the
    // one of the 2nd added next belongs to patient 2.
    for (int i = 1; i <= 3; ++i) pic(1, "1402/05/0" + QString::number(i));
    pic(2, "1402/05/02");
    clinical::ScriptedPrompts prompts;
    // The last row also writes the first date without leading zeros. The search accepts that and
    // treats it as 1402/05/02, unlike the date box of the edit form, which refuses such a date.
    const std::tuple<QString, QString, QString> bounds[] = {
        {"1", "1402/05/02", "1402/05/03"},
        {QStringLiteral("۱"), QStringLiteral("۱۴۰۲/۰۵/۰۲"), QStringLiteral("۱۴۰۲/۰۵/۰۳")},
        {QStringLiteral("١"), QStringLiteral("١٤٠٢/٥/٢"), QStringLiteral("١٤٠٢/٠٥/٠٣")},
    };
    for (const auto& [code, from, to] : bounds) {
        auto w = window();
        child<QLineEdit>(w.get(), "E_Code_Bimar")->setText(code);
        child<QLineEdit>(w.get(), "E_Tarikh_From")->setText(from);
        child<QLineEdit>(w.get(), "E_Tarikh_To")->setText(to);
        click(w.get(), "BB_Report");
        ASSERT_EQ(w->rows().size(), 2) << from.toStdString();
        QStringList days;
        for (const auto& r : w->rows()) days << r.tarikh;
        // Only which days are found matters here, so they are sorted to keep the list's own order
        // out of the comparison.
        days.sort();
        EXPECT_EQ(days, (QStringList{"1402/05/02", "1402/05/03"})) << from.toStdString();
    }
}

}  // namespace

namespace {
// Closed from its frame in the main window, the window and its frame are deleted by posted
// events side by side: the window's own deletion must not deliver its frame's, which would
// delete the window a second time (the program fell over closing the image bank).
TEST_P(ImageBankWindowTest, ClosingTheFrameInTheMainWindowDeletesTheWindowOnce) {
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    // The window is made with new because its frame and the delete-on-close flag take care of
    // deleting it. The guarded pointers turn null on deletion, which lets the test look at them
    // afterwards.
    QPointer<TF_Bimaran_Image> w = new TF_Bimaran_Image(state);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QMdiSubWindow> sub = area.addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    QApplication::processEvents();
    sub->close();
    // Processing events alone does not deliver deferred deletions, so they are sent explicitly.
    // With no receiver named, those of the window and its frame are both delivered here, which is
    // the situation the test needs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(sub.isNull());
}
}  // namespace
