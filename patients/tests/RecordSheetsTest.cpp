/*
 * Runs record sheets through their whole life against a real database: a file or a drawing becomes
 * a row in bimaran_parvandeh, is listed, edited, described and deleted, and the row is read back
 * with plain SQL to see what was kept. Drawing goes through SheetEditor, where a start call makes
 * a sheet pending and save, cancel or closing ends it. Template pictures, input files and working
 * files lie in folders on disk, and a recording launcher takes the place of the outside editor.
 * The last test needs no database and checks the printed page count.
 */
#include "core/db/RowVersion.h"
#include "core/state/Paths.h"
#include "core/time/Clock.h"
#include "patients/camera/StoredPicture.h"
#include "patients/documents/DocxFiles.h"
#include "patients/record_sheets_ui/PenCanvas.h"
#include "patients/record_sheets/SheetEditor.h"
#include "core/report/ReportRenderer.h"
#include "core/report/ReportTemplates.h"
#include "patients/record_sheets/SheetFiles.h"
#include "patients/record_sheets/SheetPrints.h"
#include "patients/record_sheets/SheetStore.h"
#include "patients/tests/PatientFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::recordsheets;

namespace {

// The pixels of a new QImage are uninitialised, so the fill is what makes the picture the same on
// every run. RGB32 carries no transparency that JPEG would lose.
QImage filled(QSize size, QColor colour) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// The format argument alone decides the encoding. Together with file() this lets a test put PNG
// bytes under a JPEG name, or text under a picture name.
QByteArray encoded(const QImage& img, const char* format) {
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return out;
}

// The limit leaves room for JPEG rounding around black. It is a grey value, so colour matters:
// pure blue gives 39 and counts as dark, pure red gives 87 and does not.
bool dark(QRgb p) { return qGray(p) < 80; }

// Keeps patient 7 with full rights as the common starting point. Tests that need a refusal take
// rights away from a copy of the state instead of changing this setup.
class RecordSheetsTest : public test::PatientTest {
protected:
    // The base class goes first because state and put() come from it.
    void SetUp() override {
        PatientTest::SetUp();
        for (const char* r : {"ab_insert_image", "ab_edit_image", "ab_del_image"}) state.rights.insert(r, 1);
        put(7, {{"name", "Ali"}, {"famil", "Karimi"}});
        patients::documents::setWorkingRoot(work.path());
        // Nothing is really started: the call is noted as "program|argument" and reported as
        // successful. A start with one argument x therefore reads "editor|x" in launched.
        setLauncher([this](const QString& program, const QStringList& args) {
            launched << program + "|" + args.join("|");
            return true;
        });
    }
    // The launcher holds a pointer to this fixture and the working root names a folder that goes
    // away with it, so both are reset here. The clock is reset too, because one test moves it to
    // 2030 and later tests would otherwise inherit that time.
    void TearDown() override {
        setLauncher({});
        patients::documents::setWorkingRoot({});
        Clock::reset();
        PatientTest::TearDown();
    }
    // The name and the bytes are independent, so a test can make them disagree. The returned full
    // path is what the code under test receives.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = files.filePath(name);
        writeFile(path, bytes);
        return path;
    }
    // Reads the row straight from the table, so the checks don't depend on the code being tested.
    // An id that is no longer there gives an empty row, which the delete cases rely on.
    Row sheet(qint64 id) { return db.first("SELECT * FROM bimaran_parvandeh WHERE id = ?", {id}); }
    QImage storedPicture(qint64 id) { return patients::pictures::storedImage(sheet(id).value("image_bimar").toByteArray()); }
    // QImage picks the format from the file suffix: templ(2, "bmp") writes parvandeh_temp_2.bmp, a
    // real bitmap. The white ground lets a test tell a stroke from the page by darkness alone.
    void templ(int n, const char* ext, QSize size = {60, 40}) {
        filled(size, Qt::white).save(paths::pictureFolder() + QString("/parvandeh_temp_%1.%2").arg(n).arg(ext));
    }

    QTemporaryDir files, work;
    QStringList launched;
};
CLINIC_ON_ENGINES(RecordSheetsTest);

// Both the suffix, in either case, and the content must fit. Of the last three cases one has a
// foreign suffix and two have a known suffix over foreign bytes, and all three are refused.
TEST_P(RecordSheetsTest, ChosenFilesAreStoredByTheirType) {
    const QImage red = filled({30, 20}, Qt::red);
    const QByteArray pdf = "%PDF-1.4\n1 0 obj\n<<>>\nendobj\n%%EOF\n";
    struct Case {
        const char* name;
        QByteArray content;
        int fileType;   // -1: refused
    } cases[] = {
        {"a.jpg", encoded(red, "JPG"), PictureSheet}, {"b.JPG", encoded(red, "JPG"), PictureSheet},
        {"c.png", encoded(red, "PNG"), PictureSheet}, {"d.pdf", pdf, PdfSheet},
        {"e.PDF", pdf, PdfSheet},                     {"f.txt", "text", -1},
        {"g.png", "not a picture", -1},               {"h.pdf", "not a document", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = addFromFile(db, state, 7, file(c.name, c.content));
        // A case with file type -1 expects ok to be false, the others expect true. ASSERT stops
        // here on a mismatch, since the row checks below need a valid id.
        ASSERT_EQ(r.ok, c.fileType >= 0) << r.message.toStdString();
        if (!r.ok) continue;
        const Row row = sheet(r.id);
        EXPECT_EQ(row.integer("FileType"), c.fileType);
        EXPECT_EQ(row.integer("code_bimar"), 7);
        // The call passes neither the date nor the user, so both stamps have to come from the
        // session and not from the file.
        EXPECT_EQ(row.text("tarikh"), "1402/05/10");
        EXPECT_EQ(row.integer("code_user_insert"), 3);
        const QByteArray stored = row.value("image_bimar").toByteArray();
        if (c.fileType == PdfSheet) {
            EXPECT_EQ(stored, pdf);
        } else {
            // FF D8 is the marker that opens a JPEG stream. The PNG case has to pass this as well,
            // so pictures are re-encoded on the way in, while a PDF must stay byte for byte the
            // same.
            ASSERT_TRUE(stored.startsWith("\xFF\xD8")) << "kept as JPEG";
            EXPECT_EQ(storedPicture(r.id).size(), QSize(30, 20));
        }
    }
    // Eight files went in and three were refused, so five rows show that a refusal leaves nothing
    // behind.
    EXPECT_EQ(loadSheets(db, 7).size(), 5);
}

TEST_P(RecordSheetsTest, RefusalsNeedPatientAndRights) {
    const QString jpg = file("a.jpg", encoded(filled({8, 8}, Qt::red), "JPG"));
    templ(1, "bmp");
    EXPECT_EQ(addFromFile(db, state, 0, jpg).message, texts::PickPatient);
    SheetEditor editor(db, state);
    EXPECT_EQ(editor.startAdd(0, Way::Pen, 1, {}).message, texts::PenPickPatient);
    EXPECT_EQ(editor.startAdd(0, Way::OutsideEditor, 1, "editor").message, texts::PickPatient);

    // A copy of the session that differs only in its empty rights. The patient, the file and the
    // database stay valid, so a refusal below can only come from the rights.
    AppState bare = state;
    bare.rights.clear();
    SheetEditor noRights(db, bare);
    EXPECT_EQ(addFromFile(db, bare, 7, jpg).message, texts::NoRight);
    EXPECT_EQ(noRights.startAdd(7, Way::Pen, 1, {}).message, texts::PenNoRight);
    EXPECT_EQ(noRights.startAdd(7, Way::OutsideEditor, 1, "editor").message, texts::NoRight);
    // Added with the full session, so that the edit, description and delete refusals below meet a
    // sheet that exists.
    const qint64 id = addFromFile(db, state, 7, jpg).id;
    EXPECT_EQ(noRights.startEdit(7, id, Way::Pen, {}).message, texts::NoRight);
    EXPECT_FALSE(mayDelete(bare, id));
    EXPECT_FALSE(mayDelete(state, 0)) << "no sheet";
    EXPECT_FALSE(setDescription(db, bare, id, "x", 0).ok);
    // A refused start must leave the editor idle and must not have launched the outside program.
    EXPECT_EQ(noRights.pending(), Pending::None);
    EXPECT_TRUE(launched.isEmpty());

    // The sheet belongs to patient 7. Naming patient 8 with the right sheet id returns false and
    // keeps the row, which the successful delete on the next call confirms.
    put(8);
    EXPECT_FALSE(deleteSheet(db, 8, id, 0)) << "another patient's sheet";
    EXPECT_TRUE(deleteSheet(db, 7, id, 0));
    EXPECT_TRUE(loadSheets(db, 7).isEmpty());
}

TEST_P(RecordSheetsTest, SheetsListByDateNewestFirstWithinADate) {
    const QString jpg = file("a.jpg", encoded(filled({8, 8}, Qt::red), "JPG"));
    QList<qint64> ids;
    // The date of a sheet is the session date at the moment of adding. Ids 0 and 2 get the tenth
    // and id 1 the first, so the expected order is 1, 2, 0: dates ascending, and the later insert
    // first where they are equal.
    for (const char* day : {"1402/05/10", "1402/05/01", "1402/05/10"}) {
        state.Program_Tarikh = day;
        ids << addFromFile(db, state, 7, jpg).id;
    }
    const QList<SheetRow> list = loadSheets(db, 7);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].id, ids[1]);
    EXPECT_EQ(list[1].id, ids[2]);
    EXPECT_EQ(list[2].id, ids[0]);
}

// Two workstations on one sheet: a description, a drawing or a delete over a sheet the
// other changed or deleted since it was read is refused with the stale-row message, and the
// other's change stays.
TEST_P(RecordSheetsTest, ChangesOverAnotherWorkstationsLaterChangeAreRefused) {
    // A second connection to the same data plays the other workstation.
    auto second = openSecond();
    const QString jpg = file("a.jpg", encoded(filled({8, 8}, Qt::red), "JPG"));
    enum class Theirs { Describe, Delete };
    enum class Mine { Describe, Draw, Delete };
    // Two changes by the other side times three of ours make six runs, each on a sheet of its own.
    // A failure named "0/1" means they described it while we drew.
    for (const Theirs t : {Theirs::Describe, Theirs::Delete})
        for (const Mine m : {Mine::Describe, Mine::Draw, Mine::Delete}) {
            const std::string name = std::to_string(int(t)) + "/" + std::to_string(int(m));
            const qint64 id = addFromFile(db, state, 7, jpg).id;
            qint64 version = -1;
            // The version is taken from the list, as a window would get it, and before the other
            // side acts. It stays -1 if the sheet is not listed.
            for (const SheetRow& r : loadSheets(db, 7))
                if (r.id == id) version = r.version;
            const QByteArray bytes = sheet(id).value("image_bimar").toByteArray();
            SheetEditor editor(db, state);
            // The drawing has to start before the other side's change. Started afterwards, it
            // would already hold the new version and the save would rightly succeed.
            if (m == Mine::Draw) { ASSERT_TRUE(editor.startEdit(7, id, Way::Pen, {}).ok) << name; }

            // The other side passes the same version, which is still current at this point, so its
            // change goes through and leaves ours behind.
            if (t == Theirs::Describe) { ASSERT_TRUE(setDescription(*second, state, id, "theirs", version).ok) << name; }
            else { ASSERT_TRUE(deleteSheet(*second, 7, id, version)) << name; }

            if (m == Mine::Describe) {
                const Result r = setDescription(db, state, id, "mine", version);
                EXPECT_FALSE(r.ok) << name;
                EXPECT_TRUE(r.stale) << name;
                EXPECT_EQ(r.message, rowversion::staleMessage()) << name;
            } else if (m == Mine::Draw) {
                // A stale save also ends the pending sheet, so the same drawing can't be saved
                // again over the newer row. Deleting reports the same condition by an exception
                // instead of a result.
                const SheetEditor::Step step = editor.save(filled({8, 8}, Qt::blue));
                EXPECT_FALSE(step.ok) << name;
                EXPECT_TRUE(step.stale) << name;
                EXPECT_EQ(editor.pending(), Pending::None) << name;
            } else {
                EXPECT_THROW(deleteSheet(db, 7, id, version), StaleRowError) << name;
            }
            // After their delete the row must stay gone, so a late save may not insert it again.
            // After their description both the text and the picture bytes are compared, because a
            // refused drawing could still have replaced the picture.
            const Row now = sheet(id);
            if (t == Theirs::Delete) {
                EXPECT_TRUE(now.isEmpty()) << name;
                continue;
            }
            EXPECT_EQ(now.text("sharh"), "theirs") << name;
            EXPECT_EQ(now.value("image_bimar").toByteArray(), bytes) << name;
        }
}

// Draws a horizontal stroke through the middle of the canvas with mouse events.
void stroke(PenCanvas& canvas, int y, int x0, int x1) {
    // sendEvent delivers before it returns, so an event on the stack is enough. The held buttons
    // describe the state after the event, which is why the release passes none.
    auto send = [&](QEvent::Type type, int x, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(x, y), canvas.mapToGlobal(QPointF(x, y)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &e);
    };
    send(QEvent::MouseButtonPress, x0, Qt::LeftButton);
    // Moves come every five pixels, so a stroke from 10 to 110 passes 15, 20 and so on up to 110.
    for (int x = x0 + 5; x <= x1; x += 5) send(QEvent::MouseMove, x, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, x1, Qt::NoButton);
}

TEST_P(RecordSheetsTest, PenStrokeIsStoredAsDarkPixelsOfTheTemplate) {
    templ(2, "bmp", {120, 80});
    SheetEditor editor(db, state);
    // Template 3 does not exist. The message ends with the full path that was looked for, and the
    // editor can still start with another template afterwards.
    EXPECT_EQ(editor.startAdd(7, Way::Pen, 3, {}).message,
              texts::PenNoTemplate + paths::pictureFolder() + "/parvandeh_temp_3.bmp");
    const SheetEditor::Step start = editor.startAdd(7, Way::Pen, 2, {});
    ASSERT_TRUE(start.ok) << start.message.toStdString();
    PenCanvas canvas;
    canvas.setPenWidth(5);
    canvas.setPicture(start.picture);
    canvas.setDrawing(true);
    stroke(canvas, 40, 10, 110);
    EXPECT_EQ(loadSheets(db, 7).size(), 0) << "nothing stored before Save";

    const SheetEditor::Step saved = editor.save(canvas.picture());
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_EQ(editor.pending(), Pending::None);
    const QImage stored = storedPicture(saved.storedId);
    ASSERT_EQ(stored.size(), QSize(120, 80));
    // The three x values lie within the stroke from 10 to 110. The light points lie 30 rows above
    // and below it and 7 pixels before its start.
    for (int x : {12, 60, 108}) EXPECT_TRUE(dark(stored.pixel(x, 40))) << x;
    for (QPoint p : {QPoint(60, 10), QPoint(60, 70), QPoint(3, 40)}) EXPECT_FALSE(dark(stored.pixel(p))) << p.x() << "," << p.y();
    EXPECT_TRUE(QFile::exists(work.filePath("clinic-documents/record-sheets/parvandeh_7.jpg")))
        << "the working file is in the user's own folder";

    // Writing on it again keeps the insert stamp and stamps the edit.
    const QVariant inserted = sheet(saved.storedId).value("insert_time");
    // The new time and user differ from those of the insert, so an edit that wrongly rewrote the
    // insert stamp would show.
    Clock::setNow(QDateTime(QDate(2030, 1, 2), QTime(10, 0)));
    state.Program_Code_User = 9;
    const SheetEditor::Step edit = editor.startEdit(7, saved.storedId, Way::Pen, {});
    ASSERT_TRUE(edit.ok);
    canvas.setPicture(edit.picture);
    // Row 15 is well clear of the first stroke on row 40, so the two can be checked separately in
    // the stored picture.
    stroke(canvas, 15, 10, 110);
    ASSERT_TRUE(editor.save(canvas.picture()).ok);
    const Row row = sheet(saved.storedId);
    EXPECT_EQ(row.value("insert_time"), inserted);
    EXPECT_EQ(row.integer("code_user_edit"), 9);
    EXPECT_FALSE(row.value("edit_time").isNull());
    EXPECT_TRUE(dark(storedPicture(saved.storedId).pixel(60, 15)));
    EXPECT_TRUE(dark(storedPicture(saved.storedId).pixel(60, 40))) << "the first stroke stays";
    EXPECT_EQ(loadSheets(db, 7).size(), 1);
}

// Each way draws on its own template format: the pen on parvandeh_temp_n.bmp, the outside
// editor on parvandeh_temp_n.jpg; the other format is no template for it.
TEST_P(RecordSheetsTest, EachWayTakesItsOwnTemplateFormat) {
    templ(5, "jpg");
    templ(6, "bmp");
    SheetEditor editor(db, state);
    EXPECT_EQ(editor.startAdd(7, Way::Pen, 5, {}).message,
              texts::PenNoTemplate + paths::pictureFolder() + "/parvandeh_temp_5.bmp");
    EXPECT_EQ(editor.startAdd(7, Way::OutsideEditor, 6, "/opt/editor").message, texts::EditorNoTemplate + "6.JPG  ");
    EXPECT_EQ(editor.pending(), Pending::None);
    EXPECT_TRUE(launched.isEmpty());
    // A new installation's white template 1 is made in the format of the way that asks.
    ASSERT_TRUE(editor.startAdd(7, Way::Pen, 1, {}).ok);
    // Cancelling drops the pending sheet, but the template made for it stays on disk.
    editor.cancel();
    EXPECT_TRUE(QFile::exists(paths::pictureFolder() + "/parvandeh_temp_1.bmp"));
}

// A sheet drawn for a patient under a temporary code is written on again like any other.
TEST_P(RecordSheetsTest, ATemporaryCodesSheetCanBeEdited) {
    // The temporary code is negative. Only 0 means that no patient is chosen, so a test for a
    // positive code would wrongly refuse this sheet.
    put(-3, {{"name", "Temp"}, {"famil", "Patient"}});
    templ(2, "bmp", {40, 30});
    SheetEditor editor(db, state);
    ASSERT_TRUE(editor.startAdd(-3, Way::Pen, 2, {}).ok);
    const SheetEditor::Step saved = editor.save(filled({40, 30}, Qt::white));
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    const SheetEditor::Step edit = editor.startEdit(-3, saved.storedId, Way::Pen, {});
    ASSERT_TRUE(edit.ok) << edit.message.toStdString();
    ASSERT_TRUE(editor.save(filled({40, 30}, Qt::black)).ok);
    EXPECT_TRUE(dark(storedPicture(saved.storedId).pixel(20, 15)));
    EXPECT_EQ(editor.startEdit(0, saved.storedId, Way::Pen, {}).message, texts::NoRight) << "no patient: refused";
}

TEST_P(RecordSheetsTest, ClosingWithAPendingPenSheetStoresTheDrawing) {
    SheetEditor editor(db, state);
    // A new installation draws on the plain white template 1.
    const SheetEditor::Step start = editor.startAdd(7, Way::Pen, 1, {});
    ASSERT_TRUE(start.ok) << start.message.toStdString();
    // The generated page is upright, and it must be wide enough for the stroke below, which runs
    // to x 300.
    EXPECT_GT(start.picture.height(), start.picture.width());
    PenCanvas canvas;
    canvas.setPicture(start.picture);
    canvas.setDrawing(true);
    stroke(canvas, 100, 50, 300);
    const SheetEditor::Step closed = editor.closing(canvas.picture());
    ASSERT_TRUE(closed.ok);
    EXPECT_TRUE(dark(storedPicture(closed.storedId).pixel(200, 100)));

    // Cancel drops a pending sheet and stores nothing.
    ASSERT_TRUE(editor.startAdd(7, Way::Pen, 1, {}).ok);
    editor.cancel();
    EXPECT_EQ(editor.pending(), Pending::None);
    // With nothing pending, closing succeeds and ignores the picture it is given, so the count
    // stays at the one sheet stored above.
    EXPECT_TRUE(editor.closing(canvas.picture()).ok);
    EXPECT_EQ(loadSheets(db, 7).size(), 1);
}

TEST_P(RecordSheetsTest, OutsideEditorSaveNeedsTheEditorsChange) {
    templ(1, "jpg", {50, 30});
    SheetEditor editor(db, state);
    EXPECT_EQ(editor.startAdd(7, Way::OutsideEditor, 4, "editor").message,
              texts::EditorNoTemplate + "4.JPG  ");
    // A program name of blanks counts as none. The check comes with template 1 present, so the
    // missing program is the only cause left.
    EXPECT_EQ(editor.startAdd(7, Way::OutsideEditor, 1, " ").message, texts::NoEditorProgram);
    EXPECT_EQ(editor.pending(), Pending::None);

    ASSERT_TRUE(editor.startAdd(7, Way::OutsideEditor, 1, "/opt/editor").ok);
    const QString working = workingJpeg(7);
    ASSERT_EQ(launched, QStringList{"/opt/editor|" + working}) << "the working file is the only argument";
    EXPECT_TRUE(working.startsWith(work.path()));

    // Unchanged since written: refused, still pending.
    EXPECT_EQ(editor.save({}).message, texts::UnchangedInEditor);
    EXPECT_EQ(editor.pending(), Pending::Add);
    // The editor saves a PNG under the JPEG name: stored as JPEG all the same.
    QImage drawn = filled({50, 30}, Qt::white);
    // The later check reads row 5, where a full line of 50 black pixels survives JPEG compression
    // better than a single dot would.
    drawn.setPixel(25, 15, qRgb(0, 0, 0));
    for (int x = 0; x < 50; ++x) drawn.setPixel(x, 5, qRgb(0, 0, 0));
    ASSERT_TRUE(writeFile(working, encoded(drawn, "PNG")));
    // The empty picture is deliberate: for the outside editor the drawing is taken from the
    // working file.
    const SheetEditor::Step saved = editor.save({});
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_EQ(editor.pending(), Pending::None);
    EXPECT_TRUE(sheet(saved.storedId).value("image_bimar").toByteArray().startsWith("\xFF\xD8"));
    EXPECT_TRUE(dark(storedPicture(saved.storedId).pixel(25, 5)));

    // An edit whose working file vanished stays pending; closing unchanged stores nothing.
    ASSERT_TRUE(editor.startEdit(7, saved.storedId, Way::OutsideEditor, "/opt/editor").ok);
    QFile::remove(working);
    EXPECT_EQ(editor.save({}).message, texts::FileNotFound + working);
    EXPECT_EQ(editor.pending(), Pending::Edit);
    editor.cancel();
    ASSERT_TRUE(editor.startEdit(7, saved.storedId, Way::OutsideEditor, "/opt/editor").ok);
    const QVariant before = sheet(saved.storedId).value("image_bimar");
    // Unlike save, which keeps an unchanged sheet pending so that the user can go on, closing
    // reports the failure and ends the edit. The stored picture is untouched.
    EXPECT_FALSE(editor.closing({}).ok);
    EXPECT_EQ(editor.pending(), Pending::None);
    EXPECT_EQ(sheet(saved.storedId).value("image_bimar"), before);
}

TEST_P(RecordSheetsTest, PdfSheetsAreNotDrawnOn) {
    // The picture tools have nothing to draw on here, so the edit is refused with a message of its
    // own before anything becomes pending.
    const qint64 id = addFromFile(db, state, 7, file("r.pdf", "%PDF-1.4\n%%EOF\n")).id;
    SheetEditor editor(db, state);
    EXPECT_EQ(editor.startEdit(7, id, Way::Pen, {}).message, texts::PdfNotDrawn);
    EXPECT_EQ(editor.pending(), Pending::None);
}

}  // namespace

// A new sheet is as large as the page: printed, it takes one page, not a blank second one.
TEST(RecordSheetPrint, ASheetPrintsOnOnePage) {
    QImage sheet(827, 1169, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    // Runs once without a description and once with a short one, because the text takes room on
    // the page next to the picture.
    for (const QString& sharh : {QString(), QStringLiteral("شرح کوتاه")}) {
        report::ReportData data;
        // These fields only need some value for the template; what they say does not matter to the
        // page count.
        for (const char* f : {"id", "code_bimar", "tarikh", "name_bimar"}) data.set(QString::fromLatin1(f), QStringLiteral("1"));
        data.set(QStringLiteral("sharh"), sharh);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        sheet.save(&buffer, "JPG");
        // The picture travels inside the data as a base64 address, so rendering needs no picture
        // file.
        data.set(QStringLiteral("Picture1"), QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64()));
        const report::Rendered r = report::renderFile(report::shippedPath(SheetTemplate), data);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(report::makeDocument(r)->pageCount(), 1) << "description: " << sharh.toStdString();
    }
}
