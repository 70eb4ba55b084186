#include "core/app/MenuCatalog.h"
#include "core/module/NamedHooks.h"
#include "core/settings_ui/AccountPickers.h"
#include "core/settings_ui/LookupGridPanel.h"
#include "core/settings_ui/PictureDialog.h"
#include "core/settings/PictureStore.h"
#include "core/settings_ui/PrintPicturesTab.h"
#include "core/settings_ui/Prompts.h"
#include "core/settings/SettingsSession.h"
#include "core/settings/StoredPicture.h"
#include "core/settings_ui/TF_Tanzimat.h"
#include "core/testing/TestDatabase.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace clinic;
using namespace clinic::settingswindow;

namespace {

QByteArray imageFile(const char* format) {
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

TEST(StoredPicture, JpegStartIsTheFirstFFD8Pair) {
    const struct {
        QByteArray blob;
        int start;
    } cases[] = {
        {QByteArray(8, '\0') + QByteArray::fromHex("FFD8FFE0"), 8},
        {QByteArray::fromHex("FFFFD8"), 1},
        {QByteArray::fromHex("FFD8"), 0},
        {QByteArray::fromHex("FF"), -1},
        {QByteArray::fromHex("00D8FF00"), -1},
        {QByteArray(), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(jpegStartInBlob(c.blob), c.start) << c.blob.toHex().toStdString();
    // A JPEG after leading bytes is shown; bytes without a JPEG start show nothing.
    EXPECT_FALSE(storedPicture(QByteArray("lead") + imageFile("JPEG")).isNull());
    EXPECT_TRUE(storedPicture(QByteArray("no picture")).isNull());
}

class SettingsPicturesTest : public clinic::test::DbTest {
protected:
    void SetUp() override {
        clinic::test::DbTest::SetUp();
        state.db = &db;
        saved = prompts();
        prompts() = {[this](QWidget*, const QString& q) { asked << q; return true; },
                     [this](QWidget*, const QString& t) { told << t; }};
        savedChooser = pictureFileChooser();
        pictureFileChooser() = [this](QWidget*) { ++chooserOpened; return chosenFile; };
    }
    void TearDown() override {
        prompts() = saved;
        pictureFileChooser() = savedChooser;
        modules::clearHooks();
        clinic::test::DbTest::TearDown();
    }
    // A picture file in the test's folder.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = home->filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QStringList asked, told;
    QString chosenFile;   // empty: the dialog is cancelled
    int chooserOpened = 0;
    Prompts saved;
    PictureFileChooser savedChooser;
};
CLINIC_ON_ENGINES(SettingsPicturesTest);

// The doctor's picture is replaced only once a file is chosen: cancelling the file dialog
// keeps the old one; a JPEG file is stored byte for byte.
TEST_P(SettingsPicturesTest, DoctorPictureIsReplacedOnlyOnAChosenFile) {
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (?, ?, 1)", {12, QStringLiteral("دكتر الف")});
    replaceDoctorPicture(db, 12, QByteArray("old"));
    TF_Tanzimat w(state, db);
    ASSERT_EQ(w.lookupPanel("pezeshkan")->currentValue("code_pezeshk").toLongLong(), 12);

    w.chooseDoctorPicture();   // dialog cancelled
    EXPECT_EQ(asked, QStringList{QStringLiteral("  آيا تصوير جديد براي پزشك جايگزين شود ؟  ")});
    EXPECT_EQ(doctorPicture(db, 12), QByteArray("old"));
    EXPECT_TRUE(told.isEmpty());

    const QByteArray jpeg = QByteArray(4, 'x') + imageFile("JPEG");
    chosenFile = writeFile("doctor.jpg", jpeg);
    w.chooseDoctorPicture();
    EXPECT_EQ(doctorPicture(db, 12), jpeg);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM pezeshkan_tasvir").toInt(), 1);
    EXPECT_EQ(told, QStringList{QStringLiteral(" . تصوير جديد جايگزين گرديد  ")});

    // No doctor row: the code is not valid and nothing is asked.
    db.exec("DELETE FROM pezeshkan");
    TF_Tanzimat empty(state, db);
    told.clear();
    asked.clear();
    empty.chooseDoctorPicture();
    EXPECT_EQ(told, QStringList{QStringLiteral(" كد پزشك نا معتبر است ")});
    EXPECT_TRUE(asked.isEmpty());
}

// The signature and the centre's logo ignore the setting row's lock, change nothing when the
// dialog is cancelled, and are saved at closing; a file that is not a JPEG is stored
// converted, so that the printed forms find their JPEG.
TEST_P(SettingsPicturesTest, CentrePicturesAreStoredAsJpegAtClosing) {
    TF_Tanzimat w(state, db);
    PrintPicturesTab* tab = w.printPicturesTab();
    tab->chooseSignature();   // cancelled
    EXPECT_FALSE(w.session().hasChanges());

    const QByteArray jpeg = imageFile("JPEG");
    chosenFile = writeFile("sign.jpg", jpeg);
    tab->chooseSignature();
    chosenFile = writeFile("logo.jpg", imageFile("PNG"));
    tab->chooseCentreLogo();
    EXPECT_FALSE(tab->Image_Emza->pixmap().isNull());
    ASSERT_TRUE(w.saveAndClose());

    EXPECT_EQ(db.scalar("SELECT Emza_Dijital FROM setting").toByteArray(), jpeg);
    const QByteArray logo = db.scalar("SELECT ARM_Markaz FROM setting").toByteArray();
    EXPECT_EQ(jpegStartInBlob(logo), 0);
    EXPECT_EQ(storedPicture(logo).size(), QSize(8, 6));
    EXPECT_FALSE(db.scalar("SELECT Last_Edit_Time FROM setting").isNull());

    // A file holding no picture changes nothing and says why.
    chosenFile = writeFile("text.jpg", "not a picture");
    tab->chooseCentreLogo();
    EXPECT_TRUE(told.contains(notAPictureText()));
    EXPECT_FALSE(w.session().hasChanges());
}

// Adding or editing an insurer's print row asks for its logo at once; a cancelled dialog
// keeps the logo the row had.
TEST_P(SettingsPicturesTest, InsurerPrintRowsAskForTheirLogo) {
    TF_Tanzimat w(state, db);
    PrintPicturesTab* tab = w.printPicturesTab();
    tab->reload();
    const QByteArray logo = imageFile("JPEG");
    chosenFile = writeFile("insurer.jpg", logo);
    tab->insertRow();
    EXPECT_EQ(chooserOpened, 1);
    tab->DBE_code_bimeh->setText("3");
    tab->DBE_matne_bimeh->setText(QStringLiteral("تامين اجتماعي"));
    ASSERT_TRUE(tab->postRow());

    chosenFile.clear();
    tab->editRow();
    EXPECT_EQ(chooserOpened, 2);
    tab->DBE_matne_bimeh->setText(QStringLiteral("متن تازه"));
    ASSERT_TRUE(tab->postRow());
    const std::vector<InsurerPrint> rows = insurerPrints(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].code_bimeh, 3);
    EXPECT_EQ(rows[0].matne_bimeh, QStringLiteral("متن تازه"));
    EXPECT_EQ(rows[0].arme_bimeh, logo);

    // A second row for the same insurer is refused.
    tab->insertRow();
    tab->DBE_code_bimeh->setText("3");
    EXPECT_FALSE(tab->postRow());
    EXPECT_TRUE(told.contains(duplicateInsurerPrintText()));
    tab->cancelRow();
    EXPECT_EQ(insurerPrints(db).size(), 1u);
}

// An insurer's print row changed or deleted by another workstation since it was read is
// neither overwritten nor deleted from the old reading.
TEST_P(SettingsPicturesTest, InsurerPrintRowsKeepAnotherWorkstationsChange) {
    ASSERT_TRUE(saveInsurerPrint(db, std::nullopt, {3, QStringLiteral("اول"), {}, std::nullopt}));
    const InsurerPrint read = insurerPrints(db).at(0);
    InsurerPrint other = read;
    other.matne_bimeh = QStringLiteral("ديگري");
    ASSERT_TRUE(saveInsurerPrint(db, 3, other));

    InsurerPrint mine = read;
    mine.matne_bimeh = QStringLiteral("من");
    EXPECT_THROW(saveInsurerPrint(db, 3, mine), StaleRowError);
    EXPECT_THROW(deleteInsurerPrint(db, 3, read.row_version), StaleRowError);
    EXPECT_EQ(insurerPrints(db).at(0).matne_bimeh, QStringLiteral("ديگري"));

    const InsurerPrint now = insurerPrints(db).at(0);
    deleteInsurerPrint(db, 3, now.row_version);
    EXPECT_TRUE(insurerPrints(db).empty());
    EXPECT_THROW(deleteInsurerPrint(db, 3, now.row_version), StaleRowError);
}

// The accounts' pickers are opened by name; their choice lands in the setting row (whatever
// its lock) and is saved at closing; a picker closed without a choice changes nothing.
TEST_P(SettingsPicturesTest, AccountPickersTakeOnlyAChoice) {
    db.exec("UPDATE setting SET Code_Babat_Daramad = 4, Code_Babat_Item_Daramad = 5, Code_Tafzil_Masraf_Daro = '77'");
    bool choose = false;
    modules::setHook(pickers::IncomeHeadingWindow, [&](AppState& s, const QVariantList&) {
        if (choose) {
            s.headings.Code_Babat_Entekhabi = 21;
            s.headings.Code_Babat_Item_Entekhabi = 22;
        }
        return QVariant();
    });
    modules::setHook(pickers::PartyAccountWindow, [&](AppState& s, const QVariantList&) {
        if (choose) s.accounts.Code_Tafzil_Entekhabi = "3001";
        return QVariant();
    });
    state.headings.Code_Babat_Entekhabi = 99;   // an old choice of another window
    TF_Tanzimat w(state, db);
    w.pickIncomeHeading();
    w.pickConsumptionAccount();
    EXPECT_FALSE(w.session().hasChanges());

    choose = true;
    w.pickIncomeHeading();
    w.pickConsumptionAccount();
    ASSERT_TRUE(w.saveAndClose());
    EXPECT_EQ(db.scalar("SELECT Code_Babat_Daramad FROM setting").toInt(), 21);
    EXPECT_EQ(db.scalar("SELECT Code_Babat_Item_Daramad FROM setting").toInt(), 22);
    EXPECT_EQ(db.scalar("SELECT Code_Tafzil_Masraf_Daro FROM setting").toString(), "3001");
}

}  // namespace
