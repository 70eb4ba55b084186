#include "patients/PatientCodes.h"
#include "AdmissionFixture.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/receipt/Receipt.h"
#include "reception/receipt/StraightPrint.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/time/Clock.h"
#include <QDir>
#include <QFile>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

namespace {

// Records what the report routines would show; prints "succeed" as the user chooses.
struct RecordingHost : report::ReportHost {
    QStringList messages;
    QString lastHtml;
    bool userPrints = true;
    void message(const QString& t) override { messages << t; }
    void openFolder(const QString&) override {}
    bool preview(const report::Rendered& r) override { lastHtml = r.html; return userPrints; }
    int printDialogs = 0;
    bool print(const report::Rendered& r) override { ++printDialogs; lastHtml = r.html; return userPrints; }
    void design(const QString&, const QString&, const report::ReportData&) override {}
};

class ReceiptTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        report::setHost(&host);
        set("setting", "onvan", QStringLiteral("درمانگاه نمونه"));
        // The workstation's printer: it prints what the user would see, or keeps a PDF.
        reception::receipt::straightPrinter() = [this](const report::Rendered& r, const QString& fileBase) {
            host.lastHtml = r.html;
            report::DirectPrint d;
            if (keptAs.isEmpty()) d.printed = true;
            else d.pdfPath = keptAs + fileBase + ".pdf";
            return d;
        };
    }
    void TearDown() override {
        reception::receipt::straightPrinter() = [](const report::Rendered& r, const QString& f) { return report::printDirect(r, f); };
        report::setHost(nullptr);
        AdmissionTest::TearDown();
    }
    qint64 savedLine(qint64 bimar = 100) {
        DeskContext ctx = desk();
        reception::visit::VisitLine l = line(ctx, bimar);
        if (bimar == 0) l.set("bimar_sarpaei", QStringLiteral("مراجعه سرپايي"));
        ctx.tag = bimar == 0 ? TagRoutine : TagPerson;
        EXPECT_TRUE(saveLine(ctx, l, true).saved());
        return l.code();
    }
    qint64 printed(qint64 code) { return count("SELECT tedad_print FROM morajeat WHERE code_morajeh=?", {code}); }
    RecordingHost host;
    QString keptAs;   // the export folder of a workstation without a printer
};
CLINIC_ON_ENGINES(ReceiptTest);

TEST_P(ReceiptTest, ReceiptRendersToPdfAndCountsOnlyWhatCameOut) {
    const qint64 code = savedLine();
    DeskContext ctx = desk();
    const QString pdf = home->path() + "/ghabz.pdf";
    auto r = reception::receipt::Print_Ghabz_Paziresh(ctx, code, false, reception::receipt::Output::Pdf, pdf);
    EXPECT_TRUE(r.printed) << host.messages.join('|').toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_EQ(printed(code), 1);

    // A second print needs the reprint right; refused, nothing is counted. The editable
    // template says why; the printed layouts print nothing and say nothing.
    set("settingd", "Enable_Auto_Ghabz_with_FR", 0);
    DeskContext layouts = desk();
    r = reception::receipt::Print_Ghabz_Paziresh(layouts, code, false, reception::receipt::Output::Preview);
    EXPECT_FALSE(r.printed);
    EXPECT_EQ(r.message, QString());
    EXPECT_EQ(printed(code), 1);
    set("settingd", "Enable_Auto_Ghabz_with_FR", 1);
    DeskContext editable = desk();
    r = reception::receipt::Print_Ghabz_Paziresh(editable, code, false, reception::receipt::Output::Preview);
    EXPECT_FALSE(r.printed);
    EXPECT_EQ(r.message, msg::NoReprint);
    EXPECT_EQ(printed(code), 1);

    state.rights.insert("ab_print_tekrari_ghabz", 1);
    DeskContext again = desk();
    host.userPrints = false;   // the preview closed without printing
    EXPECT_FALSE(reception::receipt::Print_Ghabz_Paziresh(again, code, false, reception::receipt::Output::Preview).printed);
    EXPECT_EQ(printed(code), 1);
    host.userPrints = true;
    EXPECT_TRUE(reception::receipt::Print_Ghabz_Paziresh(again, code, false, reception::receipt::Output::Preview).printed);
    EXPECT_EQ(printed(code), 2);
    EXPECT_TRUE(host.lastHtml.contains("Ali Rezaei"));
    EXPECT_TRUE(host.lastHtml.contains("12,345"));
    EXPECT_TRUE(host.lastHtml.contains(QStringLiteral("درمانگاه نمونه")));

    // A line being typed is not printed.
    EXPECT_EQ(reception::receipt::Print_Ghabz_Paziresh(again, code, true, reception::receipt::Output::Preview).message, msg::SaveBeforePrint);
}

TEST_P(ReceiptTest, WalkInReceiptShowsTheNameAndNoDebt) {
    const qint64 code = savedLine(0);
    DeskContext ctx = desk();
    const report::ReportData d = reception::receipt::receiptData(ctx, code);
    EXPECT_EQ(d.values().value("bimar_sarpaei").toString(), QStringLiteral("مراجعه سرپايي"));
    EXPECT_TRUE(d.values().value("walk_in").toBool());
    EXPECT_FALSE(d.values().value("show_bedehi").toBool());
    ASSERT_TRUE(reception::receipt::Print_Ghabz_Paziresh(ctx, code, false, reception::receipt::Output::Printer).printed);
    EXPECT_TRUE(host.lastHtml.contains(QStringLiteral("مراجعه سرپايي")));
    EXPECT_FALSE(host.lastHtml.contains(QStringLiteral("بدهي بيمار")));
}

// A receipt goes straight to the printer, never through the printer dialog, whoever prints;
// a workstation without a printer keeps it as a PDF and says where, and it counts.
TEST_P(ReceiptTest, ReceiptsGoStraightToThePrinterOrSayWhereTheyAreKept) {
    const qint64 code = savedLine();
    state.rights.insert("ab_print_tekrari_ghabz", 1);
    DeskContext ctx = desk();
    EXPECT_TRUE(reception::receipt::Print_Ghabz_Paziresh(ctx, code, false, reception::receipt::Output::Printer).printed);
    EXPECT_TRUE(host.messages.isEmpty());
    keptAs = "/export/";
    EXPECT_TRUE(reception::receipt::Print_Ghabz_Paziresh(ctx, code, false, reception::receipt::Output::Printer).printed);
    EXPECT_EQ(host.messages, QStringList{reception::receipt::msg::ReceiptKeptAsPdf + "/export/ghabz_1_" + QString::number(code) + ".pdf"});
    EXPECT_EQ(host.printDialogs, 0);
    EXPECT_EQ(printed(code), 2);
}

// Every copy names who took the money at the cash desk; the doctor's copy and the small
// receipt carry the personnel number, the small one the assistant and, with the logo, the
// line above the receipt instead of the running number.
TEST_P(ReceiptTest, CopiesNameTheCashierAndThePersonnelNumber) {
    const qint64 code = savedLine();
    db.exec("INSERT INTO users (code_user, name_user) VALUES (9, 'Cashier Nima')");
    db.exec("UPDATE morajeat SET code_sandogh=9, sh_kargozini='K-4411', radif_morajeh=77 WHERE code_morajeh=?", {code});
    set("setting", "address", QStringLiteral("خيابان نمونه"));
    set("setting", "onvan_balay_ghabz", QStringLiteral("بالاي قبض"));
    state.rights.insert("ab_print_tekrari_ghabz", 1);
    DeskContext ctx = desk();
    EXPECT_EQ(reception::receipt::receiptData(ctx, code).values().value("name_sandogh").toString(), "Cashier Nima");
    const auto render = [&](const QString& t) {
        return report::renderFile(report::templatePath(t), reception::receipt::receiptData(ctx, code)).html;
    };
    const QString doctor = render(reception::receipt::DoctorTemplate);
    for (const QString& s : {QString("K-4411"), QString("Cashier Nima"), QStringLiteral("خيابان نمونه")})
        EXPECT_TRUE(doctor.contains(s)) << s.toStdString();
    EXPECT_TRUE(render(reception::receipt::FullTemplate).contains("Cashier Nima"));
    QString small = render(reception::receipt::SmallTemplate);
    EXPECT_TRUE(small.contains("K-4411"));
    EXPECT_TRUE(small.contains("77"));
    EXPECT_FALSE(small.contains(QStringLiteral("بالاي قبض")));
}

TEST_P(ReceiptTest, PrintTimeIsSolarHijriAndThePaymentKindIsNamed) {
    const qint64 code = savedLine();
    Clock::setNow(QDateTime(QDate(2024, 8, 1), QTime(9, 5)));
    DeskContext ctx = desk();
    const report::ReportData d = reception::receipt::receiptData(ctx, code);
    Clock::reset();
    EXPECT_EQ(d.values().value("print_time").toString(), QStringLiteral("1403/05/11 09:05"));
    EXPECT_EQ(d.values().value("Name_Pay").toString(), QStringLiteral("نقدي"));   // paid in cash
}

// A discount given as the doctor's is left out of the payable as the clinic's is: the
// receipt prints the line's whole discount, so 500,000 less 350,000 less 50,000 is 100,000.
TEST_P(ReceiptTest, PrintedDiscountIsTheLinesWholeDiscount) {
    const qint64 code = savedLine();
    db.exec("UPDATE morajeat SET r_azad=?, r_bimar=?, r_bimeh=?, r_takhfif=?, r_takhfif_p=?, r_bed=? WHERE code_morajeh=?",
            {Money::whole(500000).toVariant(), Money::whole(150000).toVariant(), Money::whole(350000).toVariant(),
             Money::whole(0).toVariant(), Money::whole(50000).toVariant(), Money::whole(100000).toVariant(), code});
    DeskContext ctx = desk();
    const report::ReportData d = reception::receipt::receiptData(ctx, code);
    EXPECT_EQ(Money::fromVariant(d.values().value("r_takhfif")), Money::whole(50000));
    ASSERT_TRUE(reception::receipt::Print_Ghabz_Paziresh(ctx, code, false, reception::receipt::Output::Printer).printed);
    EXPECT_TRUE(host.lastHtml.contains("50,000")) << host.lastHtml.toStdString();
}

TEST_P(ReceiptTest, MissingTemplateSaysSoAndCountsNothing) {
    const qint64 code = savedLine();
    // A user copy that names a template which is not there: a broken user folder.
    QDir().mkpath(report::userReportsFolder() + "reception");
    QFile empty(report::userCopyPath(reception::receipt::FullTemplate));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write("{{#unclosed}}");
    empty.close();
    DeskContext ctx = desk();
    EXPECT_FALSE(reception::receipt::Print_Ghabz_Paziresh(ctx, code, false, reception::receipt::Output::Preview).printed);
    EXPECT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(printed(code), 0);
}

TEST(JpegStart, FindsTheMarkerInsideStoredData) {
    EXPECT_EQ(patients::JpegStartsInBlob(QByteArray(16, 'x') + QByteArray::fromHex("FFD8FFE0")), 16);
    EXPECT_EQ(patients::JpegStartsInBlob(QByteArray::fromHex("00FFFFD8")), 2);
    EXPECT_EQ(patients::JpegStartsInBlob(QByteArray::fromHex("0011FF00")), -1);
    EXPECT_EQ(patients::JpegStartsInBlob({}), -1);
}

}  // namespace
