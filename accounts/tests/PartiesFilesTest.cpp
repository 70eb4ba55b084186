/*
 * Checks what the party code leaves on disk: the text file of mobile numbers, the picture files
 * and the printed list as a PDF. Parties are entered through the fixture, the functions are called
 * directly without a window, and the resulting files are read back. Output goes under the
 * fixture's home folder or a temporary one, and the target folder is set in the settings or the
 * state before the call that uses it.
 */
#include "PartiesFixture.h"
#include "accounts/parties/Parties.h"
#include "accounts/parties/PartyFiles.h"
#include "accounts/parties/PartyListPrint.h"
#include "accounts/parties/PartyRegister.h"
#include "core/errors/InputError.h"
#include "core/report/ReportTemplates.h"
#include "core/settings/SettingsReaders.h"
#include "core/tests/PdfText.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "core/SourceDir.h"

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::parties;

namespace {

using PartyFilesTest = test::PartiesTest;
CLINIC_ON_ENGINES(PartyFilesTest);

// A file that cannot be opened reads as empty. It is opened without text mode, so CR LF line ends
// are compared byte for byte.
QByteArray readAll(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_P(PartyFilesTest, TheMobileListKeepsElevenCharacterNumbersInListOrderWithCrLf) {
    // Length is counted in characters after trimming: party 3 comes down to 11, and party 5 has 11
    // although its digits take two bytes each in UTF-8.
    party(1, "A", "09121234567");
    party(2, "B", "0912123456");                  // 10 characters
    party(3, "C", "  09351112233 ");              // kept without the blanks
    party(4, "D", "091212345678");                // 12 characters
    party(5, "E", QString::fromUtf8("۰۹۱۲۰۰۰۰۰۰۱"));   // Persian digits, written as the code page has them
    party(6, "F");
    const QString folder = home->path() + "/phone";
    setSetting(db, "setting", "path_moshtari_mobile", folder);

    // A missing right comes back as the outcome's message instead of an exception, and no file may
    // have been made.
    state.Program_admin = false;
    EXPECT_EQ(writeMobileList(db, state, everyParty(db)).message, texts::NoRight);
    EXPECT_FALSE(QFile::exists(folder + "/moshtari_mobile.txt"));

    state.Program_admin = true;
    const FileOutcome out = writeMobileList(db, state, everyParty(db));
    ASSERT_TRUE(out.done) << out.message.toStdString();
    // On success the same message field carries the path written, with the platform's own
    // separators.
    EXPECT_EQ(out.message, QDir::toNativeSeparators(folder + "/moshtari_mobile.txt"));
    EXPECT_EQ(readAll(folder + "/moshtari_mobile.txt"),
              readAll(CLINIC_SOURCE_DIR "/accounts/tests/golden/parties/moshtari_mobile.txt"));

    // Written again over a shorter list, the file is replaced; without a folder set it goes to Export/.
    setSetting(db, "setting", "path_moshtari_mobile", QString());
    ASSERT_TRUE(writeMobileList(db, state, oneParty(db, 3)).done);
    EXPECT_EQ(readAll(mobileListPath(db)), QByteArray("09351112233\r\n"));
    EXPECT_TRUE(mobileListPath(db).contains("/Export/"));
}

TEST_P(PartyFilesTest, PicturesAreSavedAsJpegShownWithTheDefaultAndDeleted) {
    // Set before pictureFolder() is asked, which works from the state. The folder it gives ends in
    // a separator, as the names appended below rely on.
    state.Program_Path_Picture = home->path() + "/Picture";
    const QString folder = pictureFolder(state);
    EXPECT_TRUE(pictureToShow(state, 4).isEmpty()) << "no picture and no default: the box stays";
    EXPECT_FALSE(deletePicture(state, 4)) << "nothing to delete, nothing said";

    const QString jpeg = home->path() + "/face.jpg";
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(jpeg, "JPEG"));
    const QString notJpeg = home->path() + "/face.txt";
    QFile t(notJpeg);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("not a picture");
    t.close();

    // A refused file must leave nothing behind under the party's name. Code 0 is refused even with
    // a good JPEG; 0.jpg is the name of the default picture.
    EXPECT_THROW(addPicture(state, 4, notJpeg), InputError);
    EXPECT_FALSE(QFile::exists(pictureFile(state, 4)));
    EXPECT_THROW(addPicture(state, 0, jpeg), InputError);

    addPicture(state, 4, jpeg);
    EXPECT_EQ(pictureToShow(state, 4), folder + "4.jpg");
    EXPECT_FALSE(QImage(folder + "4.jpg", "JPEG").isNull());
    // QFile::copy makes no folders, so this needs the picture folder to be there already. From
    // here a party without its own picture, such as 9, shows the default, and so does 4 once its
    // picture is deleted.
    QFile::copy(jpeg, folder + "0.jpg");
    EXPECT_EQ(pictureToShow(state, 9), folder + "0.jpg");
    EXPECT_TRUE(deletePicture(state, 4));
    EXPECT_EQ(pictureToShow(state, 4), folder + "0.jpg");
}

TEST_P(PartyFilesTest, ThePrintedListNumbersThePartiesOfTheListAndCountsThem) {
    party(1, "Karimi Lab", "09121234567", "021-88", {}, DentalLaboratory);
    party(2, "Nouri Supplies", "09350000000", "026-11");
    db.exec("UPDATE moshtari SET Address1=? WHERE code_moshtari=2", {"Tehran Azadi 12"});
    QTemporaryDir out;
    const QString pdf = out.filePath("list.pdf");
    // A failed print stops the test here, so that empty text further down can be put down to a
    // missing pdftotext.
    ASSERT_EQ(report::writeReportPdf(report::templatePath(ListTemplate), listPrintData(everyParty(db), "Clinic"), pdf),
              report::Outcome::PdfWritten);
    // The page holds Arabic presentation forms; compared as the letters they stand for.
    const QString text = test::pdfFileText(pdf, {"-layout"}).normalized(QString::NormalizationForm_KC);
    if (text.isEmpty()) GTEST_SKIP() << "no pdftotext";
    // One line per party: its number, name, mobile, telephone and first address.
    const QStringList lines = text.split('\n');
    // Gives the first line holding the word, or an empty one. It relies on the -layout option
    // keeping the cells of a table row on one line.
    auto lineWith = [&](const QString& word) {
        for (const QString& l : lines) if (l.contains(word)) return l;
        return QString();
    };
    for (const char* w : {"09121234567", "021-88"}) EXPECT_TRUE(lineWith("Karimi Lab").contains(w)) << w;
    for (const char* w : {"09350000000", "026-11", "Tehran Azadi 12"}) EXPECT_TRUE(lineWith("Nouri Supplies").contains(w)) << w;
    // The word boundaries demand a 2 standing alone; those inside 026-11 and Azadi 12 do not
    // count.
    EXPECT_TRUE(lineWith("Nouri Supplies").contains(QRegularExpression("\\b2\\b")));
    EXPECT_TRUE(text.contains("Clinic"));
    // The line with the count must show 2, for the two parties entered.
    EXPECT_TRUE(lineWith(QString::fromUtf8("تعداد")).contains("2"));
}

}  // namespace
