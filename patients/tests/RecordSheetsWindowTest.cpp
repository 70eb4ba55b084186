/*
 * Drives the record sheets window as a user would, by clicking its buttons, triggering its actions
 * and typing into its boxes, then checks the window, the session state and the database. The
 * window shares the fixture's state, so the chosen patient and the rights can change while it is
 * open. Dialogs, the document opener, the report host and the outside editor are replaced by
 * recorders or scripted answers, so no run waits for a person. The camera test also lets the event
 * loop run until a background import has reached the window.
 */
#include "core/db/RowVersion.h"
#include "core/log/Trace.h"
#include "core/module/Registry.h"
#include "core/settings/SettingsReaders.h"
#include "core/tests/RecordingReportHost.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/camera/BackgroundImport.h"
#include "patients/camera/CameraImport.h"
#include "patients/camera/CameraProgram.h"
#include "patients/camera/StoredPicture.h"
#include "patients/documents/DocxFiles.h"
#include "patients/record_sheets_ui/PenCanvas.h"
#include "patients/record_sheets/SheetFiles.h"
#include "patients/record_sheets_ui/TF_Ghalam_Noori.h"
#include "patients/tests/PatientFixture.h"
#include "core/testing/TypedKeys.h"
#include "core/state/Paths.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::recordsheets;

namespace {

// Uses the program's own encoder, so the stored bytes have the form that the window normally
// meets.
QByteArray jpeg(QColor colour, QSize size = {40, 30}) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return jpegOf(img);
}

// The hooks read picked, chosen and saveAs when they are called, not when they are set. A test can
// therefore fill these members after the window is open and before the click that needs them.
class RecordSheetsWindowTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        for (const char* r : {"ab_insert_image", "ab_edit_image", "ab_del_image"}) state.rights.insert(r, 1);
        put(7, {{"name", "Ali"}, {"famil", "Karimi"}});
        put(8, {{"name", "Sara"}, {"famil", "Ahmadi"}});
        documents::setWorkingRoot(work.path());
        // Notes the path and reports success, so no viewer starts.
        documents::setOpener([this](const QString& path) {
            opened << path;
            return true;
        });
        TF_Ghalam_Noori::Hooks h;
        // A picker has two results: the name goes into the session and the code is returned. The
        // name is fixed, so it can differ from that of the patient whose code is returned.
        h.pickPatient = [this](AppState& s, QWidget*) {
            s.Name_Bimar_Entekhabi = "Sara Ahmadi";
            return picked;
        };
        h.openFile = [this](QWidget*) { return chosen; };
        h.saveFile = [this](QWidget*) { return saveAs; };
        TF_Ghalam_Noori::setHooks(h);
    }
    // The hooks and the opener point to this fixture and must be gone before it is destroyed.
    void TearDown() override {
        TF_Ghalam_Noori::setHooks({});
        documents::setOpener({});
        documents::setWorkingRoot({});
        PatientTest::TearDown();
    }
    // Inserts the row directly and so bypasses the type check and the re-encoding. That allows
    // bytes which adding a file would have changed, such as a picture with a foreign header.
    qint64 sheet(qint64 code, const QByteArray& bytes, int fileType, const QString& day = "1402/05/10") {
        return db.insertReturningId("INSERT INTO bimaran_parvandeh (code_bimar, image_bimar, tarikh, FileType) "
                                    "VALUES (?, ?, ?, ?)",
                                    {code, bytes, day, fileType}, "id");
    }
    // The window takes its patient from the session, so the code and name are set before it is
    // built. Code 0 opens it with no patient.
    std::unique_ptr<TF_Ghalam_Noori> open(qint64 code, const QString& name = {}) {
        state.Code_Bimar_Entekhabi = code;
        state.Name_Bimar_Entekhabi = name;
        return std::make_unique<TF_Ghalam_Noori>(state);
    }
    // Looks a control up by its object name, which makes those names part of what the tests fix:
    // renaming one breaks them. EXPECT is used because ASSERT works only in functions that return
    // nothing.
    template <typename T> static T* find(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Goes through the button itself, so a disabled button does nothing, just as for a user.
    static void click(QWidget& w, const char* name) { find<QToolButton>(w, name)->click(); }
    static void trigger(QWidget& w, const char* name) { find<QAction>(w, name)->trigger(); }
    static bool on(QWidget& w, const char* name) { return find<QToolButton>(w, name)->isEnabled(); }

    QTemporaryDir work, files;
    QStringList opened;
    qint64 picked = 0;
    QString chosen, saveAs;
};
CLINIC_ON_ENGINES(RecordSheetsWindowTest);

// The dates put the older sheet first. The other two share a date, and the later insert comes
// before the PDF, giving the order older, headed, document.
TEST_P(RecordSheetsWindowTest, BrowsesPicturesAndOpensPdfSheets) {
    const qint64 older = sheet(7, jpeg(Qt::red), PictureSheet, "1402/05/01");
    const QByteArray pdf = "%PDF-1.4\n%%EOF\n";
    const qint64 doc = sheet(7, pdf, PdfSheet);
    // Bytes of another container before the JPEG data.
    const qint64 headed = sheet(7, QByteArray(10, 'x') + jpeg(Qt::blue, {20, 10}), PictureSheet);
    auto w = open(7, "Ali Karimi");
    EXPECT_EQ(w->windowTitle(), "Ali Karimi 7  تعداد موارد 3");
    EXPECT_EQ(find<QLineEdit>(*w, "Edit_Code_Bimar")->text(), "7");
    ASSERT_EQ(w->sheets().size(), 3);
    EXPECT_EQ(w->sheets()[0].id, older);
    EXPECT_EQ(w->sheets()[1].id, headed) << "newest first within a date";

    auto* view = w->findChild<QStackedWidget*>();
    // JPEG does not keep exact colours, so red is checked by a lower limit.
    EXPECT_GT(w->canvas()->picture().pixelColor(5, 5).red(), 200);
    trigger(*w, "N_Next");
    EXPECT_EQ(w->canvas()->picture().size(), QSize(20, 10));
    trigger(*w, "N_Next");
    EXPECT_EQ(view->currentWidget()->objectName(), "Panel_Pdf") << "a PDF sheet shows its placeholder";
    find<QPushButton>(*w, "BB_Open_Pdf")->click();
    ASSERT_EQ(opened.size(), 1);
    // The document lives in the database, so opening it first writes a copy into the working
    // folder. The copy must match the stored bytes exactly.
    EXPECT_TRUE(opened[0].startsWith(work.path()));
    QFile copy(opened[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), pdf);
    trigger(*w, "N_Next");
    EXPECT_EQ(w->current(), 2) << "no move past the last";
    trigger(*w, "N_Prior");
    EXPECT_EQ(view->currentIndex(), 0);

    // The slide show steps every 3 s and wraps from the last to the first.
    auto* slide = find<QCheckBox>(*w, "ChB_Slid_Show");
    slide->setChecked(true);
    auto* timer = w->findChild<QTimer*>("Timer_Slide_Show");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 3000);
    EXPECT_TRUE(timer->isActive());
    // Called directly, so the test does not wait for the timer. From index 1 the first tick goes
    // to 2 and the second back to 0, whereas N_Next stops at the last sheet.
    w->slideTick();
    EXPECT_EQ(w->current(), 2);
    w->slideTick();
    EXPECT_EQ(w->current(), 0);
    slide->setChecked(false);
    EXPECT_FALSE(timer->isActive());
    (void)doc;
}

TEST_P(RecordSheetsWindowTest, ThePatientComesFromTheCodeBoxOrThePicker) {
    sheet(8, jpeg(Qt::red), PictureSheet);
    auto w = open(0);
    clinical::ScriptedPrompts prompts;
    chosen = files.filePath("scan.PNG");
    QImage png(16, 16, QImage::Format_RGB32);
    png.fill(Qt::green);
    ASSERT_TRUE(png.save(chosen, "PNG"));
    w->addFromFile();
    // A valid file is waiting in the hook, so the missing patient is the only reason for the
    // refusal.
    EXPECT_EQ(prompts.messages, QStringList{texts::PickPatient});

    auto* box = find<QLineEdit>(*w, "Edit_Code_Bimar");
    // The blanks around the code must be ignored, and Return is what submits it.
    box->setText(" 8 ");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 8);
    // After the code box the title has the order count, code, name; after the picker, further
    // down, it is name, code, count.
    EXPECT_EQ(w->windowTitle(), " تعداد موارد 1 کد  8 بنام : Sara Ahmadi");
    // The same file that was refused above now goes in, as a patient is set. One sheet was there
    // before, so both the table and the window's list must show two.
    click(*w, "BB_Add_2");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran_parvandeh WHERE code_bimar = 8").toInt(), 2);
    EXPECT_EQ(w->sheets().size(), 2);

    // The hook returns Ali's code with Sara's name. The title shows "Sara Ahmadi 7", so the name
    // comes from the picker and is not looked up again by code.
    picked = 7;
    find<QPushButton>(*w, "BB_Select_Bimar")->click();
    EXPECT_EQ(w->patient(), 7);
    EXPECT_EQ(w->windowTitle(), "Sara Ahmadi 7  تعداد موارد 0");
    EXPECT_TRUE(w->findChild<QStackedWidget*>()->isHidden()) << "no sheets: no picture";
}

// Draws along row y from x 20 to 200, with a move every ten pixels. Points read back from the
// stored picture must lie within that span.
void stroke(PenCanvas& canvas, int y) {
    auto send = [&](QEvent::Type type, int x, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(x, y), canvas.mapToGlobal(QPointF(x, y)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &e);
    };
    send(QEvent::MouseButtonPress, 20, Qt::LeftButton);
    for (int x = 30; x <= 200; x += 10) send(QEvent::MouseMove, x, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 200, Qt::NoButton);
}

TEST_P(RecordSheetsWindowTest, PenAddSetsTheButtonsAndClosingStoresTheDrawing) {
    // Set before the window opens; the canvas must have this width once drawing starts.
    setSetting(db, "settingb", "Ghalam_Noori_pen_width", 6);
    auto w = open(7, "Ali Karimi");
    clinical::ScriptedPrompts prompts;
    click(*w, "BB_Add");
    ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
    for (const char* name : {"BB_Save", "BB_Cancel"}) EXPECT_TRUE(on(*w, name)) << name;
    // The pen blocks printing and adding files while a sheet is pending. With the outside editor
    // those two stay available, as the next test shows.
    for (const char* name : {"BB_Add", "BB_Edit", "BB_Del", "BB_Print_image", "BB_Add_2"}) EXPECT_FALSE(on(*w, name)) << name;
    EXPECT_EQ(w->canvas()->penWidth(), 6);
    EXPECT_TRUE(w->findChild<QWidget*>("Panel_Top")->isHidden()) << "the page has the whole window";
    stroke(*w->canvas(), 50);

    EXPECT_FALSE(find<QToolButton>(*w, "BitBtn1")->isHidden()) << "Min/Max stays reachable";
    trigger(*w, "N_Cancel");
    // The window stays as drawing left it until Min/Max restores it with its panels.
    EXPECT_TRUE(w->findChild<QWidget*>("Panel_Top")->isHidden());
    EXPECT_TRUE(w->findChild<QWidget*>("Panel_Right")->isHidden());
    // Three clicks in all: restore, maximise, restore. The last one brings the panels back before
    // the second drawing starts.
    click(*w, "BitBtn1");
    EXPECT_FALSE(w->findChild<QWidget*>("Panel_Top")->isHidden());
    EXPECT_FALSE(w->findChild<QWidget*>("Panel_Right")->isHidden());
    click(*w, "BitBtn1");
    EXPECT_TRUE(w->findChild<QWidget*>("Panel_Top")->isHidden()) << "from the normal size: maximised again";
    click(*w, "BitBtn1");
    for (const char* name : {"BB_Add", "BB_Edit", "BB_Del", "BB_Print_image", "BB_Add_2"}) EXPECT_TRUE(on(*w, name)) << name;
    EXPECT_FALSE(on(*w, "BB_Save"));
    // The cancelled drawing left no row, so the picture read at the end can only come from closing
    // the window.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran_parvandeh").toInt(), 0);

    trigger(*w, "N_add");
    stroke(*w->canvas(), 50);
    w->close();
    // The list is compared as a whole: closing tells of the save, and the cancel before it said
    // nothing.
    EXPECT_EQ(prompts.messages, QStringList{texts::Saved});
    const QImage stored =
        pictures::storedImage(db.scalar("SELECT image_bimar FROM bimaran_parvandeh WHERE code_bimar = 7").toByteArray());
    ASSERT_FALSE(stored.isNull());
    // Column 100 lies within the stroke on row 50. Row 150 is far below it and must still be white
    // paper.
    EXPECT_LT(qGray(stored.pixel(100, 50)), 80);
    EXPECT_GT(qGray(stored.pixel(100, 150)), 200);
}

TEST_P(RecordSheetsWindowTest, OutsideEditorAddKeepsTheSheetPendingUntilTheEditorSaved) {
    QStringList started;
    // The lambda refers to a local list, so it is removed right after the start and before the
    // first ASSERT, which could leave the test early.
    setLauncher([&](const QString& program, const QStringList& args) {
        started << program << args;
        return true;
    });
    // This flag sends the same add action to the outside program instead of the pen.
    setSetting(db, "settingb", "Ghalam_Noori_Active_Paint", 1);
    setSetting(db, "settingb", "Ghalam_Noori_Paint_Program", "/usr/bin/pinta");
    auto w = open(7, "Ali Karimi");
    clinical::ScriptedPrompts prompts;
    trigger(*w, "N_add");
    setLauncher({});
    // The program and its arguments are put in one flat list, so two entries mean that the working
    // file is the only argument.
    ASSERT_EQ(started, (QStringList{"/usr/bin/pinta", workingJpeg(7)}));
    for (const char* name : {"BB_Save", "BB_Cancel", "BB_Print_image", "BB_Add_2"}) EXPECT_TRUE(on(*w, name)) << name;
    for (const char* name : {"BB_Add", "BB_Edit"}) EXPECT_FALSE(on(*w, name)) << name;
    click(*w, "BB_Save");
    EXPECT_EQ(prompts.messages, QStringList{texts::UnchangedInEditor});
    EXPECT_TRUE(on(*w, "BB_Save")) << "still pending";
    QImage drawn(50, 50, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    // Plays the part of the editor saving its work. The size of 50 by 50 makes this picture easy
    // to recognise when the window shows it afterwards.
    ASSERT_TRUE(writeFile(workingJpeg(7), jpegOf(drawn)));
    click(*w, "BB_Save");
    EXPECT_FALSE(on(*w, "BB_Save"));
    EXPECT_TRUE(on(*w, "BB_Add"));
    ASSERT_EQ(w->sheets().size(), 1);
    EXPECT_EQ(w->canvas()->picture().size(), QSize(50, 50)) << "the stored sheet is shown";
}

TEST_P(RecordSheetsWindowTest, DeleteAsksAndNeedsTheRight) {
    const qint64 keep = sheet(7, jpeg(Qt::red), PictureSheet, "1402/05/01");
    sheet(7, jpeg(Qt::blue), PictureSheet);
    auto w = open(7);
    clinical::ScriptedPrompts prompts(false);
    // Moves to the second sheet, so that deleting must act on the sheet shown. Had it taken the
    // first, the survivor would not be the one kept.
    trigger(*w, "N_Next");
    click(*w, "BB_Del");
    EXPECT_EQ(prompts.questions, QStringList{texts::DeleteQuestion});
    EXPECT_EQ(w->sheets().size(), 2);
    // The first click was answered with no and removed nothing; from here on the answer is yes.
    prompts.answer(true);
    click(*w, "BB_Del");
    ASSERT_EQ(w->sheets().size(), 1);
    EXPECT_EQ(w->sheets()[0].id, keep);
    // Taken away while the window is open: the right has to be checked at the click, not only when
    // the window was built.
    state.rights.remove("ab_del_image");
    click(*w, "BB_Del");
    EXPECT_EQ(prompts.messages, QStringList{texts::NoRight});
    EXPECT_EQ(w->sheets().size(), 1);
}

// The window tells a description or a delete over another workstation's later change and
// shows the sheets as they are now; read again, the delete goes.
TEST_P(RecordSheetsWindowTest, DescriptionAndDeleteOverAnotherWorkstationsChangeAreRefused) {
    const qint64 id = sheet(7, jpeg(Qt::red), PictureSheet);
    auto w = open(7);
    clinical::ScriptedPrompts prompts(true);
    auto second = openSecond();
    // The window still holds the version it read on opening, so its next change is stale.
    ASSERT_TRUE(setDescription(*second, state, id, "theirs", w->sheets()[0].version).ok);
    auto* sharh = find<QLineEdit>(*w, "DBE_sharh");
    sharh->setText("mine");
    // setText does not raise editingFinished, so the signal is sent by hand to make the window
    // store the text.
    emit sharh->editingFinished();
    EXPECT_EQ(prompts.messages, QStringList{rowversion::staleMessage()});
    EXPECT_EQ(sharh->text(), "theirs");
    EXPECT_EQ(w->sheets()[0].sharh, "theirs");

    // Takes its version from the window's list. That this succeeds shows the refusal above really
    // read the sheets again.
    ASSERT_TRUE(setDescription(*second, state, id, "again", w->sheets()[0].version).ok);
    click(*w, "BB_Del");
    EXPECT_EQ(prompts.messages, QStringList(2, rowversion::staleMessage()));
    ASSERT_EQ(w->sheets().size(), 1);
    EXPECT_EQ(w->sheets()[0].sharh, "again");
    // The second refusal refreshed the list too, so this delete carries the current version and
    // goes through.
    click(*w, "BB_Del");
    EXPECT_TRUE(w->sheets().empty());
}

TEST_P(RecordSheetsWindowTest, ExportAddsJpgOnlyWhenMissingAndPrintsTheShownPicture) {
    sheet(7, jpeg(Qt::red), PictureSheet);
    auto w = open(7, "Ali Karimi");
    // "a" becomes a.jpg, while b.jpg and c.JPG stay as given, so an existing suffix is recognised
    // in either case.
    for (auto [given, written] : {std::pair{"a", "a.jpg"}, {"b.jpg", "b.jpg"}, {"c.JPG", "c.JPG"}}) {
        saveAs = files.filePath(given);
        trigger(*w, "ExportImage1");
        // Loading the file back shows that a readable picture was written and not just a file of
        // that name.
        EXPECT_FALSE(QImage(files.filePath(written)).isNull()) << written;
    }
    EXPECT_FALSE(QFile::exists(files.filePath("b.jpg.jpg")));

    test::RecordingReportHost host;
    // The preview must carry the picture inside its HTML together with the patient's name, and
    // must depend on no picture file.
    trigger(*w, "Show");
    ASSERT_EQ(host.previews.size(), 1);
    const QString html = host.previews[0].html;
    EXPECT_TRUE(html.contains("data:image/jpeg;base64,")) << html.left(300).toStdString();
    EXPECT_TRUE(html.contains("Ali Karimi"));
    trigger(*w, "Desgin");
    EXPECT_EQ(host.designs.size(), 1);
    trigger(*w, "Target");
    EXPECT_EQ(host.folders.size(), 1);
}

TEST_P(RecordSheetsWindowTest, SettingsBoxesWriteTheirColumns) {
    ASSERT_TRUE(modules::window("TF_Ghalam_Noori")) << "the program opens the window by its class";
    auto w = open(0);
    auto* path = find<QLineEdit>(*w, "DBE_mycam_path");
    EXPECT_TRUE(path->isReadOnly());
    // The path is locked against accidental typing until a double click opens it.
    QTest::mouseDClick(path, Qt::LeftButton);
    EXPECT_FALSE(path->isReadOnly());
    path->setText("/srv/cam");
    emit path->editingFinished();
    auto* editor = find<QLineEdit>(*w, "DBE_Ghalam_Noori_Paint_Program");
    editor->setText("/usr/bin/pinta");
    emit editor->editingFinished();
    auto* cam = find<QLineEdit>(*w, "DBE_mycam_program");
    cam->setText("/opt/cam");
    emit cam->editingFinished();
    // The check box stores its value on the change itself, while the text and number boxes store
    // theirs when editing ends.
    find<QCheckBox>(*w, "DBCheckBox_Active_Paint")->setChecked(true);
    auto* number = find<QSpinBox>(*w, "DBE_Ghalam_Noori_Temp_Number");
    number->setValue(2);
    emit number->editingFinished();
    // Values are read back from the settings table, since the boxes would show them even if
    // nothing had been stored.
    EXPECT_EQ(settingText(db, "settingb", "mycam_path"), "/srv/cam");
    EXPECT_EQ(settingText(db, "settingb", "Ghalam_Noori_Paint_Program"), "/usr/bin/pinta");
    EXPECT_EQ(settingText(db, "settingb", "mycam_program"), "/opt/cam");
    EXPECT_TRUE(settingFlag(db, "settingb", "Ghalam_Noori_Active_Paint"));
    EXPECT_EQ(settingText(db, "settingb", "Ghalam_Noori_Temp_Number"), "2");
}

TEST_P(RecordSheetsWindowTest, CameraPicturesComeInOnceAsSheets) {
    state.Program_Debug = true;
    QStringList traced_;
    trace::setSink([&](const QStringList& lines) { traced_ << lines; });
    // Removes the sink on every way out, including an early return from an ASSERT. It is declared
    // after the list, so it is destroyed first and the sink never outlives what it writes to.
    struct Unset { ~Unset() { trace::setSink({}); } } unset;
    auto w = open(7, "Ali Karimi");
    clinical::ScriptedPrompts prompts;
    click(*w, "BB_Mycam");
    click(*w, "BB_tansfer_from_mycam");
    // With neither the camera program nor its folder set, each of the two buttons gives its own
    // message.
    EXPECT_EQ(prompts.messages, (QStringList{camera::NoCameraProgram, camera::NoRootMessage}));

    QTemporaryDir root;
    // The folder is set after the window opened, so the import has to read the setting when it
    // starts.
    setSetting(db, "settingb", "mycam_path", root.path());
    const QString folder = camera::patientFolder(root.path(), 7);
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage shot(24, 16, QImage::Format_RGB32);
    shot.fill(Qt::red);
    ASSERT_TRUE(shot.save(folder + "/IMG_1.JPG", "JPG"));
    ASSERT_TRUE(shot.save(folder + "/scan.png", "PNG"));
    for (int run = 0; run < 2; ++run) {
        click(*w, "BB_tansfer_from_mycam");
        auto* runner = w->findChild<camera::BackgroundImport*>("CameraTransfer");
        ASSERT_NE(runner, nullptr);
        runner->wait();
        // The window takes up the new sheets in its event loop, which gets at most 100 turns of 20
        // ms, or two seconds. On the second run two sheets are already listed and the loop ends at
        // once; the extra wait afterwards gives a wrongly added third one time to show.
        for (int i = 0; i < 100 && w->sheets().size() < 2; ++i) QTest::qWait(20);
        QTest::qWait(20);
    }
    // Still the two messages from before the folder was set, so neither import run told the user
    // anything.
    EXPECT_EQ(prompts.messages.size(), 2) << prompts.messages.join("|").toStdString();
    ASSERT_EQ(w->sheets().size(), 2) << "the second run finds the flag files";
    const QString traced = traced_.join("\n");
    for (const char* t : {"Begin Tansfer_Image_from_Myacam_To_bimaran_parvandeh_Table",
                          "End Tansfer_Image_from_Myacam_To_bimaran_parvandeh_Table", "not Exit", "Appned :"})
        EXPECT_TRUE(traced.contains(QString::fromLatin1(t))) << t;
    EXPECT_TRUE(traced.contains("Appned :" + QDir(folder).filePath("IMG_1.JPG"))) << traced.toStdString();
    // Counts the table as well, because the window's list alone could hide a duplicate row.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran_parvandeh").toInt(), 2);
    for (const SheetRow& s : w->sheets()) {
        EXPECT_EQ(s.fileType, PictureSheet);
        EXPECT_EQ(pictures::storedImage(db.scalar("SELECT image_bimar FROM bimaran_parvandeh WHERE id = ?", {s.id})
                                            .toByteArray())
                      .size(),
                  QSize(24, 16));
    }
}

// The pen width and the template number are typed in Persian, Arabic-Indic or Latin digits
// alike, whatever the machine's regional format.
TEST_P(RecordSheetsWindowTest, SpinBoxesTakeAnyDigitsUnderAnyRegionalFormat) {
    for (const QLocale& region : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Persian, QLocale::Iran)}) {
        SCOPED_TRACE(region.name().toStdString());
        // In force before the window is built, so its boxes start out under this format, and
        // undone at the end of each turn.
        test::RegionalFormat format(region);
        auto w = open(0);
        for (const auto& [name, column] : {std::pair{"DBE_Noori_pen_width", "Ghalam_Noori_pen_width"},
                                           {"DBE_Ghalam_Noori_Temp_Number", "Ghalam_Noori_Temp_Number"}}) {
            auto* box = find<QSpinBox>(*w, name);
            // Every entry has a different value. If a box ignored "١٣", it would still show 12
            // from the entry before and fail.
            for (const auto& [typed, value] : {std::pair{"۱۲", 12}, {"١٣", 13}, {"14", 14}}) {
                SCOPED_TRACE(std::string(name) + " " + typed);
                box->setFocus();
                // The typed digits must replace the old value; without the selection they would be
                // added to it.
                box->selectAll();
                test::typeCharacters(box, QString::fromUtf8(typed));
                QTest::keyClick(box, Qt::Key_Return);
                EXPECT_EQ(box->value(), value);
                // Stored in Latin digits whatever was typed, so the setting reads the same under
                // any regional format.
                EXPECT_EQ(settingText(db, "settingb", column), QString::number(value));
            }
        }
    }
}

}  // namespace
