#include "patients/clinical_ui/Prompts.h"
#include "patients/picture_slots/PictureSlots.h"
#include "patients/picture_slots_ui/TF_Picture_Bimar.h"
#include "patients/picture_slots_ui/TF_ShowPicture.h"
#include "patients/tests/PatientFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::pictureslots;

namespace {

class PictureSlotsTest : public test::PatientTest {
protected:
    void TearDown() override {
        TF_Picture_Bimar::setHooks({}, {}, {});
        PatientTest::TearDown();
    }
    // A picture file of the given size and format in the temporary folder.
    QString picture(const QString& name, QSize size, const char* format) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        const QString path = files.filePath(name);
        EXPECT_TRUE(img.save(path, format));
        return path;
    }
    QString bytesFile(const QString& name, const QByteArray& bytes) {
        const QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    static std::vector<int> filled(const std::vector<QImage>& pictures) {
        std::vector<int> out;
        for (int i = 0; i < int(pictures.size()); ++i)
            if (!pictures[i].isNull()) out.push_back(i + 1);
        return out;
    }
    QTemporaryDir files;
};
CLINIC_ON_ENGINES(PictureSlotsTest);

TEST_P(PictureSlotsTest, SlotsAreJpegFilesOfThePatientFolder) {
    EXPECT_EQ(slotFile(1250, 7), QDir(home->path()).filePath("Picture/1250/1250_7.jpg"));
    EXPECT_EQ(loadSlots(1250).size(), size_t(kSlotCount));
    EXPECT_TRUE(filled(loadSlots(1250)).empty());

    // Accepted types, whatever the letter case; each is stored as JPEG.
    struct Case { const char* name; const char* format; int slot; };
    const Case cases[] = {{"a.jpg", "JPEG", 2}, {"b.JPEG", "JPEG", 9}, {"c.PNG", "PNG", 12}, {"d.png", "PNG", 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(fillSlot(1250, c.slot, picture(c.name, {30, 20}, c.format)), QString());
        QFile stored(slotFile(1250, c.slot));
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_TRUE(stored.read(2) == QByteArray("\xFF\xD8", 2));
    }
    EXPECT_EQ(filled(loadSlots(1250)), (std::vector<int>{2, 9, 12, 15}));
    EXPECT_TRUE(filled(loadSlots(1251)).empty()) << "another patient's folder";

    // Filling again keeps only the later picture.
    ASSERT_EQ(fillSlot(1250, 4, picture("first.jpg", {10, 10}, "JPEG")), QString());
    ASSERT_EQ(fillSlot(1250, 4, picture("second.png", {64, 48}, "PNG")), QString());
    EXPECT_EQ(loadSlots(1250)[3].size(), QSize(64, 48));
}

TEST_P(PictureSlotsTest, RefusedFilesWriteNothing) {
    ASSERT_EQ(fillSlot(20, 1, picture("kept.jpg", {12, 8}, "JPEG")), QString());
    struct Case { const char* what; qint64 code; int slot; QString file; QString refusal; };
    const Case cases[] = {
        {"text named as a picture", 20, 1, bytesFile("notes.jpg", "not a picture"), notPictureText()},
        {"broken jpeg", 20, 1, bytesFile("cut.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4)), notPictureText()},
        {"type not offered", 20, 1, picture("scan.bmp", {12, 8}, "BMP"), notPictureText()},
        {"missing file", 20, 1, files.filePath("gone.jpg"), notPictureText()},
        {"temporary patient", -4, 1, picture("t.jpg", {5, 5}, "JPEG"), noPatientText()},
        {"no such slot", 20, 16, picture("s.jpg", {5, 5}, "JPEG"), noPatientText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fillSlot(c.code, c.slot, c.file), c.refusal);
        EXPECT_EQ(loadSlots(20)[0].size(), QSize(12, 8)) << "the earlier picture stays";
    }
    EXPECT_FALSE(QDir(QDir(home->path()).filePath("Picture/-4")).exists());
    EXPECT_TRUE(filled(loadSlots(-4)).empty());
    EXPECT_TRUE(filled(loadSlots(0)).empty());
}

TEST_P(PictureSlotsTest, WindowShowsOnlyFilledSlotsAndFillsThem) {
    ASSERT_EQ(fillSlot(7, 2, picture("x.jpg", {40, 30}, "JPEG")), QString());
    ASSERT_EQ(fillSlot(7, 9, picture("y.png", {50, 20}, "PNG")), QString());
    ASSERT_EQ(fillSlot(8, 1, picture("z.jpg", {20, 20}, "JPEG")), QString());

    QString chosen;
    qint64 picked = 0;
    std::vector<QImage> viewed;
    TF_Picture_Bimar::setHooks(
        [&](AppState& s, QWidget*) {
            s.Code_Bimar_Entekhabi = picked;
            s.Name_Bimar_Entekhabi = picked > 0 ? "Sara Ahmadi" : "";
            return picked;
        },
        [&](QWidget*) { return chosen; },
        [&](QDialog& d) {
            auto* shown = d.findChild<QLabel*>("Image1");
            viewed.push_back(shown->pixmap().toImage());
            EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
            EXPECT_TRUE(d.windowState() & Qt::WindowMaximized);
        });
    auto visible = [](TF_Picture_Bimar& w) {
        std::vector<int> out;
        for (int n = 1; n <= kSlotCount; ++n)
            if (!w.findChild<QLabel*>(QString("Image%1").arg(n))->isHidden()) out.push_back(n);
        return out;
    };
    auto enabled = [](TF_Picture_Bimar& w) {
        int on = 0;
        for (int n = 1; n <= kSlotCount; ++n) {
            auto* b = w.findChild<QPushButton*>(QString("BB_%1").arg(n));
            EXPECT_EQ(b->text(), "...");
            on += b->isEnabled();
        }
        return on;
    };

    // A temporary patient handed over is ignored: nothing shown, nothing to fill.
    state.Code_Bimar_Entekhabi = -3;
    {
        TF_Picture_Bimar w(state);
        w.show();
        EXPECT_EQ(w.patient(), 0);
        EXPECT_TRUE(visible(w).empty());
        EXPECT_EQ(enabled(w), 0);
        picked = -3;
        QTest::mouseClick(w.findChild<QPushButton*>("BB_Select_code_bimar"), Qt::LeftButton);
        EXPECT_EQ(enabled(w), 0);
    }

    state.Code_Bimar_Entekhabi = 7;
    TF_Picture_Bimar w(state);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("تصاوير بيمار"));
    w.show();
    auto* name = w.findChild<QLabel*>("Label_Selected_Field_Bimar");
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_code_bimar")->text(), "7");
    EXPECT_EQ(name->text(), QString::fromUtf8("نام بيمار ...."));
    EXPECT_EQ(visible(w), (std::vector<int>{2, 9}));
    EXPECT_EQ(enabled(w), kSlotCount);

    // Clicking a thumbnail shows its picture at natural size.
    QTest::mouseClick(w.findChild<QLabel*>("Image9"), Qt::LeftButton);
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0].size(), QSize(50, 20));

    // Cancelled, refused and chosen files.
    clinic::patients::clinical::ScriptedPrompts prompts;
    chosen.clear();
    QTest::mouseClick(w.findChild<QPushButton*>("BB_4"), Qt::LeftButton);
    EXPECT_EQ(visible(w), (std::vector<int>{2, 9}));
    chosen = bytesFile("bad.jpg", "nonsense");
    QTest::mouseClick(w.findChild<QPushButton*>("BB_4"), Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{notPictureText()});
    EXPECT_FALSE(QFile::exists(slotFile(7, 4)));
    chosen = picture("new.png", {33, 22}, "PNG");
    QTest::mouseClick(w.findChild<QPushButton*>("BB_4"), Qt::LeftButton);
    EXPECT_EQ(visible(w), (std::vector<int>{2, 4, 9}));
    EXPECT_EQ(loadSlots(7)[3].size(), QSize(33, 22));

    // Another patient hides the slots it lacks; the label names the picked patient.
    picked = 8;
    QTest::mouseClick(w.findChild<QPushButton*>("BB_Select_code_bimar"), Qt::LeftButton);
    EXPECT_EQ(w.patient(), 8);
    EXPECT_EQ(visible(w), std::vector<int>{1});
    EXPECT_EQ(name->text(), "Sara Ahmadi");
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_code_bimar")->text(), "8");

    // Esc in the code box closes the window.
    QTest::keyClick(w.findChild<QLineEdit*>("DBE_code_bimar"), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_P(PictureSlotsTest, ViewerClosesOnClickOrEscape) {
    QImage img(80, 60, QImage::Format_RGB32);
    img.fill(Qt::red);
    for (int how = 0; how < 2; ++how) {
        TF_ShowPicture v;
        v.setPicture(img);
        v.show();
        auto* shown = v.findChild<QLabel*>("Image1");
        EXPECT_EQ(shown->size(), QSize(80, 60));
        if (how == 0) QTest::mouseClick(shown, Qt::LeftButton);
        else QTest::keyClick(&v, Qt::Key_Escape);
        EXPECT_FALSE(v.isVisible()) << how;
    }
}

}  // namespace
