/*
 * Checks what the picture prints put on the page: templates with a number of picture slots, fixed
 * page layouts and the print of a whole list. A recording host takes the place of preview,
 * designer, folder and message windows, and each test reads the HTML or texts it collected, in the
 * order they arrived. Pictures are recognised by the data URI built from their stored bytes, so
 * pictures compared in one page need different contents.
 */
#include "patients/tests/ImageBankTest.h"
#include "core/report/ReportTemplates.h"
#include "core/state/Paths.h"
#include "core/tests/PdfText.h"
#include "core/tests/RecordingReportHost.h"
#include "patients/image_bank/ImageBank.h"
#include "patients/image_bank/ImageBankPrints.h"
#include "patients/image_bank/ImageBankTexts.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::imagebank;

namespace {

// Adds a clinic name and address to the settings, as the prints take their heading and footer
// texts from there.
class ImageBankPrintsTest : public test::ImageBankTest {
protected:
    void SetUp() override {
        ImageBankTest::SetUp();
        schema::ensureColumns(db, "setting", {"address VARCHAR(200)"});
        db.exec("UPDATE setting SET onvan='North Clinic', address='Main Street 5'");
    }
    QString uri(qint64 id) { return pictureUri(ImageBank(db, state).storedBytes(id)); }
    // Where each picture lands in the page, in order of the slotCount.
    QList<qint64> slotsOf(const QString& html, const QList<qint64>& ids) {
        // Collects the offset of every occurrence together with its picture id, then sorts by
        // offset. A picture used in two slots is found twice because the search resumes one
        // character after each hit.
        QList<std::pair<int, qint64>> at;
        for (qint64 id : ids)
            for (int from = html.indexOf(uri(id)); from >= 0; from = html.indexOf(uri(id), from + 1))
                at.append({from, id});
        std::sort(at.begin(), at.end());
        QList<qint64> out;
        for (const auto& p : at) out << p.second;
        return out;
    }
    test::RecordingReportHost host;
};
CLINIC_ON_ENGINES(ImageBankPrintsTest);

// With more slots than pictures the last one is repeated, so 4 slots for a, b, c give a, b, c, c.
// Surplus pictures are dropped, and with no pictures each slot holds an empty string.
TEST(ImageBankSlots, TickedPicturesFillSlotsLastRepeated) {
    EXPECT_EQ(slotPictures(4, {"a", "b", "c"}), (QStringList{"a", "b", "c", "c"}));
    EXPECT_EQ(slotPictures(2, {"a", "b", "c"}), (QStringList{"a", "b"}));
    EXPECT_EQ(slotPictures(2, {}), (QStringList{"", ""}));
}

TEST_P(ImageBankPrintsTest, FourSlotsTakeTheTickedInDateOrderAndRelistThem) {
    ImageBank bank(db, state);
    const qint64 a = pic(1, "1402/05/09", {{"image_bimar", jpeg(Qt::red)}}),
                 b = pic(1, "1402/05/02", {{"image_bimar", jpeg(Qt::green)}}),
                 c = pic(2, "1402/05/09", {{"image_bimar", jpeg(Qt::blue)}}),
                 d = pic(2, "1402/05/01", {{"image_bimar", jpeg(Qt::yellow)}});
    // Picture d stays unticked although it is passed below as the shown picture, so its absence
    // from the page proves that several slots take the ticked ones.
    for (qint64 id : {a, b, c}) bank.toggleTick(id);
    ImageBankPrints prints(db, state);
    const auto run = prints.runTemplate(4, TemplateCommand::Show, d, {}, bank.opening(0));
    ASSERT_TRUE(run.shown);
    ASSERT_TRUE(run.relisted);
    ASSERT_EQ(run.relisted->size(), 3);
    EXPECT_EQ(run.relisted->first().id, b);
    ASSERT_EQ(host.previews.size(), 1);
    // Date order puts b (05/02) first. a and c share 05/09 and follow in the order they were
    // added, and c fills the fourth slot as well.
    EXPECT_EQ(slotsOf(host.previews[0].html, {a, b, c, d}), (QList<qint64>{b, a, c, c}));
    EXPECT_TRUE(host.previews[0].html.contains("North Clinic"));

    // One slot: the shown picture, and the list is left as it is.
    const auto one = prints.runTemplate(1, TemplateCommand::Show, d, {}, {});
    EXPECT_FALSE(one.relisted);
    EXPECT_EQ(slotsOf(host.previews[1].html, {a, b, c, d}), QList<qint64>{d});
}

TEST_P(ImageBankPrintsTest, NoTickOrNoRightStillOpensAfterTheMessage) {
    const qint64 a = pic(1, "1402/05/09");
    ImageBank bank(db, state);
    ImageBankPrints prints(db, state);
    auto run = prints.runTemplate(2, TemplateCommand::Show, a, {}, bank.opening(1));
    EXPECT_EQ(host.messages, QStringList{texts::NothingTicked});
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_FALSE(host.previews[0].html.contains("data:image"));
    // A list that is present but empty tells the caller to clear its rows. With the right missing,
    // further down, the list is absent and the rows are to stay as they are.
    EXPECT_TRUE(run.relisted && run.relisted->isEmpty());

    state.rights.remove("ab_report_image");
    run = prints.runTemplate(2, TemplateCommand::Show, a, {}, bank.opening(1));
    EXPECT_EQ(host.messages.last(), texts::NoRight);
    EXPECT_FALSE(run.relisted);
    // Without the right the ticks are not used; the shown picture takes both slots instead.
    EXPECT_EQ(slotsOf(host.previews[1].html, {a}), (QList<qint64>{a, a}));
}

TEST_P(ImageBankPrintsTest, DesignedTemplateIsTheOneShownAndTargetOpensItsFolder) {
    const qint64 a = pic(1, "1402/05/09");
    ImageBankPrints prints(db, state);
    prints.runTemplate(6, TemplateCommand::Design, a, {}, {});
    ASSERT_EQ(host.designs.size(), 1);
    // The folder for the edited copy may not exist yet, and opening a file for writing does not
    // create folders.
    QDir().mkpath(QFileInfo(host.designs[0][1]).absolutePath());
    QFile edited(host.designs[0][1]);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("<html><body>EDITED {{name_bimar}}</body></html>");
    // Closing flushes the text to disk, which must happen before the template is read again for
    // the preview.
    edited.close();
    prints.runTemplate(6, TemplateCommand::Show, a, {}, {});
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews[0].html.contains("EDITED Ali Karimi"));
    // Remembers the message count so the check below sees only what the Target command adds.
    const qsizetype said = host.messages.size();
    prints.runTemplate(8, TemplateCommand::Target, a, {}, {});
    ASSERT_EQ(host.folders.size(), 1);
    EXPECT_TRUE(host.folders[0].endsWith("patients/image_bank")) << host.folders[0].toStdString();
    EXPECT_EQ(host.messages.size(), said) << "the folder says it all";
    EXPECT_TRUE(QFileInfo::exists(host.folders[0] + "/FR_bimaran_image_8_.html")) << "a copy to edit is there";

    // No template at all: the message with the path, and nothing shown.
    QTemporaryDir empty;
    qputenv("CLINIC_REPORTS", empty.path().toUtf8());
    prints.runTemplate(4, TemplateCommand::Show, a, {}, {});
    // The variable belongs to the whole process, so it is removed right after the call; otherwise
    // later tests would look for their templates in the empty folder.
    qunsetenv("CLINIC_REPORTS");
    EXPECT_TRUE(host.messages.last().startsWith(texts::NoTemplate));
    EXPECT_TRUE(host.messages.last().endsWith("FR_bimaran_image_4_.html"));
    EXPECT_EQ(host.previews.size(), 1);
}

TEST_P(ImageBankPrintsTest, FixedLayoutsPrintTheParticulars) {
    // The note contains double braces, the same marks templates use for fields. It must be printed
    // literally and not be taken for a field called knee.
    const qint64 a = pic(1, "1402/05/09", {{"code_pezeshk", 5}, {"sharh", "left {{knee}}"}});
    ImageBankPrints prints(db, state);
    const report::Rendered a4 = prints.fixedLayout(FixedLayoutKind::A4, a, false);
    const QString text = test::pageText(a4);
    for (const QString& s : {QString("North Clinic"), QString("Ali Karimi"), QString("Dr Nouri"), QString("1402/05/09"),
                             QString("left {{knee}}"), QString("Main Street 5")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(a4.html.contains(uri(a)));
    EXPECT_EQ(a4.page.size.id(), QPageSize::A4);
    EXPECT_EQ(prints.fixedLayout(FixedLayoutKind::A5, a, true).page.size.id(), QPageSize::A5);
    // Stretched: the picture fills its box; unstretched it keeps its own size.
    EXPECT_TRUE(prints.fixedLayout(FixedLayoutKind::Small, a, true).html.contains("width=\"300\""));
    // 16 is the width of the stored test picture itself, against 300 for the box it fills when
    // stretched.
    EXPECT_TRUE(prints.fixedLayout(FixedLayoutKind::Small, a, false).html.contains("width=\"16\""));
}

TEST_P(ImageBankPrintsTest, PrintAllPutsEachListedPictureOnItsOwnPage) {
    const qint64 a = pic(1, "1402/05/09"), b = pic(2, "1402/05/08");
    ImageBankPrints prints(db, state);
    const report::Rendered all = prints.allPictures(ImageBank(db, state).ofPatient(1) + ImageBank(db, state).ofPatient(2));
    EXPECT_TRUE(all.html.contains(uri(a)));
    EXPECT_TRUE(all.html.contains(uri(b)));
    // The two options limit the extracted text to a single page, so each name is proved to stand
    // on its own picture's page and not just somewhere in the print.
    EXPECT_TRUE(test::pageText(all, {"-f", "1", "-l", "1"}).contains("Ali Karimi"));
    EXPECT_TRUE(test::pageText(all, {"-f", "2", "-l", "2"}).contains("Sara Ahmadi"));
}

}  // namespace
