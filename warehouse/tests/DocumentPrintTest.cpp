/*
 * Prints one sale document in its different forms and reads what a recording host collected:
 * previews, prints, messages and folders. The fixture writes the document and the rows it refers
 * to by plain SQL, so the expected names and sums can be read off SetUp. The search for the start
 * of a JPEG inside a blob is checked apart from that, without a database.
 */
#include "core/report/ReportTemplates.h"
#include "core/tests/RecordingReportHost.h"
#include "warehouse/doc_print/DocumentPrints.h"
#include "warehouse/doc_print/SignaturePicture.h"
#include "warehouse/tests/DoclistFixture.h"

#include <QBuffer>
#include <QImage>

using namespace clinic;
using namespace clinic::warehouse;

namespace {

// Encodes a real picture in memory, so the bytes begin with the FF D8 pair that the signature
// loader looks for.
QByteArray jpegImage() {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return bytes;
}

// The start is the index of an FF directly followed by D8, or -1 when no such pair exists. "OLE
// header" is ten bytes long, hence 10; FF 00 D8 FF holds both values, but not side by side in that
// order.
TEST(JpegStartsInBlob, FindsTheImageStartAfterAnyLeadingBytes) {
    const struct {
        QByteArray blob;
        int start;
    } cases[] = {
        {QByteArray::fromHex("FFD8FFE0"), 0},
        {QByteArray::fromHex("FFFFD8"), 1},                      // FF FF D8: the second FF
        {QByteArray("OLE header") + QByteArray::fromHex("FFD8"), 10},   // a foreign header before it
        {QByteArray::fromHex("FF00D8FF"), -1},
        {QByteArray("no picture at all"), -1},
        {QByteArray(), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(JpegStartsInBlob(c.blob), c.start) << c.blob.toHex().toStdString();
}

class DocumentPrintTest : public test::DbTest {
protected:
    // The account rows of '201' give a balance of 500, which the A4 print must show. The document
    // and its line bypass DocumentStore, so the total 4500 is given by hand and has to agree with
    // 3 × 1500.
    void SetUp() override {
        test::DbTest::SetUp();
        test::ensureNeighbourTables(db);
        db.execute("update setting set onvan = 'Tehran Clinic'");
        db.execute("insert into moshtari (code_moshtari, name_moshtari, code_tafzil) values (5, 'Buyer One', '201')");
        db.execute("insert into hesab (code_tafzil, bed, bes) values ('201', 400, 1000), ('201', 100, 0)");
        db.execute("insert into kala (code_kala, name_kala) values (7, 'Bandage')");
        db.execute("insert into unit (code_unit, name_unit) values (1, 'Box')");
        db.execute("update noa_anbar set Name_Noa_Anbar = 'Sale', Onvan_Anbar = '', Taraf_Moghabel = 'Buyer'"
                   " where Code_Noa_Anbar = 2");
        test::addDocument(db, {10, 2, 1, "1400/03/03", "counter sale", 0, "201", "", "4500"});
        db.execute("insert into anbar_itm (ID_Anbar_Hdr, radif, Code_Kala, Code_Unit, qin, qout, Fi, Jam)"
                   " values (10, 1, 7, 1, 0, 3, 1500, 4500)");
    }
    // The print calls are not handed this object, yet their output arrives in it, so it has to
    // exist before the first print.
    test::RecordingReportHost host;
};

// The last argument chooses the quantity column, not the kind stored with the document: document
// 10 is stored as kind 2 and still prints qin when called with 1.
TEST_P(DocumentPrintTest, ASalePrintsItsQuantitiesOutAndHidesTheStoreLabel) {
    EXPECT_EQ(printDocumentA4(db, 10, 2), report::Outcome::Previewed);
    // An ASSERT, because the next line would index an empty list if nothing had been previewed.
    ASSERT_EQ(host.previews.size(), 1);
    const QString html = host.previews[0].html;
    EXPECT_TRUE(html.contains("class=\"qout\"")) << html.toStdString();
    EXPECT_FALSE(html.contains("class=\"qin\""));
    EXPECT_TRUE(html.contains("Tehran Clinic"));
    EXPECT_TRUE(html.contains("Buyer : Buyer One"));
    EXPECT_TRUE(html.contains("Bandage"));
    EXPECT_TRUE(html.contains("4,500"));
    EXPECT_TRUE(html.contains(QStringLiteral("مبلغ مانده حساب : 500")));   // 1000 - 400 - 100
    EXPECT_FALSE(html.contains("<img"));                                    // no signature stored
    // A purchase-direction print of the same lines shows the quantity in instead.
    printDocumentA4(db, 10, 1);
    EXPECT_TRUE(host.previews[1].html.contains("class=\"qin\""));
    EXPECT_FALSE(host.previews[1].html.contains("class=\"qout\""));
}

// The loader returns everything from the image start to the end of the blob, so cutting off the
// foreign header gives back exactly the encoded bytes. The page carries them inline as base64.
TEST_P(DocumentPrintTest, TheSignatureIsFoundAfterAForeignHeaderAndLeftOutWhenNoneIsThere) {
    const QByteArray jpeg = jpegImage();
    db.execute("update setting set Emza_Dijital = ?", {QByteArray("foreign header") + jpeg});
    EXPECT_EQ(Load_Emza_Dijital(db), jpeg);
    printDocumentA4(db, 10, 2);
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews[0].html.contains("data:image/jpeg;base64," + QString::fromLatin1(jpeg.toBase64())));

    // Bytes without an image start: the document still prints, without the picture.
    db.execute("update setting set Emza_Dijital = ?", {QByteArray("no image here")});
    EXPECT_TRUE(Load_Emza_Dijital(db).isEmpty());
    EXPECT_EQ(printDocumentA4(db, 10, 2), report::Outcome::Previewed);
    EXPECT_FALSE(host.previews[1].html.contains("<img"));
}

// Receipts go straight to prints and leave previews empty. A template number without a file yields
// Missing and a message naming that file, and the print count stays at 2. Target opens the
// template folder instead of rendering.
TEST_P(DocumentPrintTest, ReceiptsPrintAtOnceAndAMissingTemplateIsReported) {
    EXPECT_EQ(print8cmReceipt(db, 10, 2), report::Outcome::Printed);
    EXPECT_EQ(printDocumentReceipt(db, 10, 2), report::Outcome::Printed);
    ASSERT_EQ(host.prints.size(), 2);
    EXPECT_TRUE(host.prints[0].html.contains("Bandage"));
    EXPECT_EQ(host.prints[0].page.size.size(QPageSize::Millimeter).width(), 80);
    EXPECT_TRUE(host.previews.isEmpty());

    EXPECT_EQ(runFactorTemplate(db, 10, 2, 7, TemplateCommand::Show), report::Outcome::Missing);
    EXPECT_EQ(host.prints.size(), 2);
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_TRUE(host.messages.last().contains("Anbar_Factor_7.html"));

    EXPECT_EQ(runFactorTemplate(db, 10, 2, 1, TemplateCommand::Show), report::Outcome::Previewed);
    EXPECT_EQ(runFactorTemplate(db, 10, 2, 1, TemplateCommand::Target), report::Outcome::FolderShown);
    ASSERT_FALSE(host.folders.isEmpty());
    EXPECT_TRUE(host.folders.last().endsWith("FR/warehouse/Anbar/Factor"));
}

// gtest runs TEST_P bodies only for an instantiated suite, so the three database tests above
// depend on this line.
CLINIC_ON_ENGINES(DocumentPrintTest);

}  // namespace
