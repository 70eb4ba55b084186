/*
 * Exercises report printing from data to paper: values become display text, a template and its
 * head become a rendered page, and the page goes to a preview, a printer, a designer or a PDF. The
 * fixture gives each test its own program folder and shipped-templates folder through two
 * environment variables, and its recording host shows what reached the desktop. Later tests build
 * the text document itself and check table widths, right-to-left order and text placement. PDF
 * contents are read back with the command line tools pdfinfo and pdftotext.
 */
#include "core/report/ReportTemplates.h"
#include "core/report/ReportTrace.h"
#include "core/state/Paths.h"
#include "RecordingReportHost.h"
#include "core/tests/PdfText.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <ctime>
#include <gtest/gtest.h>
#include "core/SourceDir.h"

using namespace clinic;
using namespace clinic::report;

namespace {

QString fixture(const QString& name) { return QStringLiteral(CLINIC_SOURCE_DIR "/core/tests/fixtures/") + name; }

// Creates the folders on the way. ASSERT_TRUE returns from this helper only, so after a failure
// the calling test goes on, already marked as failed.
void writeFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// A missing file and an empty one both read as empty text, so a test for absence has to use
// QFileInfo::exists.
QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Waits up to 30 seconds. A tool that is not installed gives empty output, so the expectations on
// its text fail instead of being skipped.
QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One set of data for most tests here: the patient's name holds angle brackets to show escaping,
// and line i costs 1000 times its number, so three lines end at 3,000.
ReportData receiptData(int lineCount) {
    ReportData d;
    d.set("title", QStringLiteral("رسید پذیرش"));
    d.set("patient", QStringLiteral("زهرا <رضایی>"));
    d.set("total", Money::parse("12345.5"));
    d.setFlag("paid", true);
    DataTable lines({"Name_Darman", "Mablagh"});
    // The amounts are plain doubles; marking the column as money is what gets them grouped as
    // 1,000.
    lines.setMoneyField("Mablagh");
    for (int i = 0; i < lineCount; ++i) lines.addRow({QStringLiteral("ویزیت %1").arg(i + 1), 1000.0 * (i + 1)});
    d.setList("lines", lines);
    return d;
}

// A program folder and a shipped-templates folder of the test's own.
class ReportTemplatesTest : public ::testing::Test {
protected:
    // The old values are read before they are replaced. GoogleTest builds a new fixture object for
    // each test, so the folders and the host's lists start empty.
    void SetUp() override {
        oldReports = qgetenv("CLINIC_REPORTS");
        oldHome = qgetenv("CLINIC_HOME");
        qputenv("CLINIC_HOME", home.path().toUtf8());
        qputenv("CLINIC_REPORTS", shipped.path().toUtf8());
    }
    void TearDown() override {
        qputenv("CLINIC_REPORTS", oldReports);
        // An unset variable was read as empty; left set to an empty value it would not be the
        // state the test found.
        if (oldReports.isEmpty()) qunsetenv("CLINIC_REPORTS");
        qputenv("CLINIC_HOME", oldHome);
    }
    QString shippedFile(const QString& rel) { return shipped.path() + "/" + rel; }
    QString homeFile(const QString& rel) { return home.path() + "/" + rel; }

    QTemporaryDir home, shipped;
    QByteArray oldReports, oldHome;
    test::RecordingReportHost host;
};

}  // namespace

TEST(ReportData, ValuesAndListsReadAsPrintsShowThem) {
    ReportData d = receiptData(2);
    d.set("code", qint64(1234567));
    d.setValue("day", QDate(2021, 3, 5));
    d.setValue("nothing", QVariant());
    // Two braces escape HTML and three do not. Row numbers start at 1, a null value prints as
    // nothing between the brackets, and a list that was never set takes the inverted section,
    // giving "empty".
    const Rendered r = renderTemplate(
        "{{patient}}|{{{patient}}}|{{total}}|{{code}}|{{day}}|[{{nothing}}]|"
        "{{#lines}}{{_row}}:{{name_darman}}={{Mablagh}};{{/lines}}|{{#paid}}P{{/paid}}{{^paid}}U{{/paid}}|"
        "{{#none}}x{{/none}}{{^none}}empty{{/none}}",
        d);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.html, QStringLiteral("زهرا &lt;رضایی&gt;|زهرا <رضایی>|12,345.5|1234567|2021/03/05|[]|"
                                     "1:ویزیت 1=1,000;2:ویزیت 2=2,000;|P|empty"));
}

TEST(ReportData, DisplayTextOfValues) {
    struct Case { QVariant value; bool money; QString expected; };
    // Money is grouped without the flag; a double or numeric text needs it, and text that is no
    // number passes through unchanged. The sum 0.1 + 0.2 is slightly above 0.3 in binary, and the
    // noise must not be printed.
    const Case cases[] = {
        {QVariant(), false, ""},
        {Money::parse("-1234567.25").toVariant(), false, "-1,234,567.25"},
        {QVariant(1000.0), true, "1,000"},
        {QVariant(QStringLiteral("1000.0000")), true, "1,000"},   // PostgreSQL's NUMERIC text
        {QVariant(QStringLiteral("نقدی")), true, QStringLiteral("نقدی")},
        {QVariant(qlonglong(98765)), false, "98765"},            // codes are not grouped
        {QVariant(0.1 + 0.2), false, "0.3"},
        {QVariant(QStringLiteral("1403/01/05")), false, "1403/01/05"},
    };
    for (const Case& c : cases) EXPECT_EQ(displayText(c.value, c.money), c.expected) << c.expected.toStdString();
}

TEST(ReportData, NegativeNumbersKeepTheirSignOnTheLeft) {
    ReportData d;
    d.set("code", qint64(-1));
    d.set("amount", Money::parse("-1500"));
    d.set("positive", qint64(12));
    d.setValue("name", QStringLiteral("كد -1"));
    // U+200E, the left-to-right mark. In right-to-left text a leading minus can be drawn on the
    // far side of its digits; the mark before it holds it at the left. The stored value carries
    // the mark, so comparisons have to include it.
    const QString lrm(QChar(0x200E));
    EXPECT_EQ(d.values().value("code").toString(), lrm + "-1");
    EXPECT_EQ(d.values().value("amount").toString(), lrm + "-1,500");
    EXPECT_EQ(d.values().value("positive").toString(), "12");
    EXPECT_EQ(d.values().value("name").toString(), QStringLiteral("كد -1"));   // a text stays as typed
}

TEST(ReportData, NestedListsAndBrokenTags) {
    ReportData line;
    line.set("name", "A");
    ReportData other;
    other.set("name", "B");
    ReportData d;
    // Each entry is a data set of its own, and the row number is supplied by the list: rows A and
    // B give 1A2B.
    d.setList("items", std::vector<ReportData>{line, other});
    EXPECT_EQ(renderTemplate("{{#items}}{{_row}}{{name}}{{/items}}", d).html, "1A2B");

    // A section without its end tag gives a failed result with an error text, not a partly filled
    // page.
    const Rendered broken = renderTemplate("{{#items}}never closed", d);
    EXPECT_FALSE(broken.ok);
    EXPECT_FALSE(broken.error.isEmpty());
}

TEST(ReportPage, TemplateHeadSetsThePage) {
    struct Case { QString head; QPageSize::PageSizeId id; QSizeF mm; QPageLayout::Orientation o; QMarginsF m; };
    // QMarginsF takes left, top, right, bottom, while the template lists top, right, bottom, left
    // as CSS does: 1,2,3,4 becomes {4, 1, 2, 3}. One number sets all four sides, and the order of
    // the attributes inside a meta tag does not matter.
    const Case cases[] = {
        {"", QPageSize::A4, {}, QPageLayout::Portrait, {10, 10, 10, 10}},
        {R"(<meta name="page-size" content="A5"><meta name="page-margins" content="5">)", QPageSize::A5, {},
         QPageLayout::Portrait, {5, 5, 5, 5}},
        {R"(<meta content="landscape" name="page-orientation"><meta name="page-margins" content="1,2,3,4">)",
         QPageSize::A4, {}, QPageLayout::Landscape, {4, 1, 2, 3}},
        {R"(<meta name="page-size" content="80x200">)", QPageSize::Custom, {80, 200}, QPageLayout::Portrait,
         {10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        const PageSetup p = pageSetupFromTemplate(c.head);
        // A custom page has no standard id that tells its size, so its millimetres are compared
        // instead.
        if (c.id == QPageSize::Custom) { EXPECT_EQ(p.size.size(QPageSize::Millimeter), c.mm); }
        else EXPECT_EQ(p.size.id(), c.id) << c.head.toStdString();
        EXPECT_EQ(p.orientation, c.o);
        EXPECT_EQ(p.marginsMm, c.m) << c.head.toStdString();
    }
}

TEST_F(ReportTemplatesTest, FixtureRendersToPdfWithPagesAndText) {
    const QString pdf = home.path() + "/receipt.pdf";
    ASSERT_EQ(writeReportPdf(fixture("ReportFixture.html"), receiptData(3), pdf), Outcome::PdfWritten);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));

    const QString info = runTool("pdfinfo", {pdf});
    // The word boundary keeps 1 from matching 10 or more pages.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\b"))) << info.toStdString();
    EXPECT_TRUE(info.contains("(A5)")) << info.toStdString();
    const QString text = runTool("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains("12,345.5")) << text.toStdString();
    // The third line's amount, 3 times 1000, proves that the list was printed to its end.
    EXPECT_TRUE(text.contains("3,000")) << text.toStdString();
    EXPECT_TRUE(text.contains("PAID"));

    // A long list flows onto further pages.
    ASSERT_EQ(writeReportPdf(fixture("ReportFixture.html"), receiptData(120), pdf), Outcome::PdfWritten);
    const QString longInfo = runTool("pdfinfo", {pdf});
    // If pdfinfo printed nothing, the capture is empty and converts to 0, which fails the check
    // below.
    const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(longInfo).captured(1).toInt();
    EXPECT_GE(pages, 2) << longInfo.toStdString();
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST(ReportPage, TemplateFooterNumbersEveryPage) {
    ReportData d;
    std::vector<ReportData> lines(150);
    for (int i = 0; i < 150; ++i) lines[i].set("n", QString("line %1").arg(i));
    d.setList("lines", lines);
    // The literal is not passed through arg(), so %1 and %2 reach the footer as written, to be
    // filled with the page number and the page count at printing.
    const Rendered r = renderTemplate(
        QStringLiteral("<html><head><meta name=\"page-footer\" content=\"Page %1 of %2\"></head><body>"
                       "{{#lines}}<p>{{n}}</p>{{/lines}}</body></html>"),
        d);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString text = test::pageText(r);
    const auto pages = QRegularExpression("Page (\\d+) of (\\d+)").globalMatch(text);
    QStringList seen;
    QString count;
    // Gathers the number on each footer and keeps the last total. With three pages, seen would be
    // 1, 2, 3 and count "3", so the total must agree with the footers found.
    for (auto it = pages; it.hasNext();) {
        const auto m = it.next();
        seen << m.captured(1);
        count = m.captured(2);
    }
    ASSERT_GE(seen.size(), 2) << text.toStdString();
    EXPECT_EQ(count, QString::number(seen.size()));
    EXPECT_EQ(seen.first(), "1");
    // Without the meta the page keeps its whole printable area: no footer line.
    EXPECT_TRUE(renderTemplate("<p>x</p>", d).pageFooter.isEmpty());
}

// The PDF writer does not create folders: a path into one that is absent is reported to the user
// once, and the outcome says that it failed.
TEST_F(ReportTemplatesTest, PdfIntoAMissingFolderFailsWithAMessage) {
    EXPECT_EQ(writeReportPdf(fixture("ReportFixture.html"), receiptData(1), home.path() + "/no/such/dir/x.pdf"),
              Outcome::PdfFailed);
    EXPECT_EQ(host.messages.size(), 1);
}

TEST_F(ReportTemplatesTest, MissingTemplateSaysSoAndPrintsNothing) {
    const QString path = home.path() + "/nowhere/List.html";
    // 7 is no known mode. It gives Missing like the others, so the check for the file comes before
    // the mode is looked at.
    for (int mode : {ShowMode::Print, ShowMode::Preview, ShowMode::Design, 7}) {
        host.messages.clear();
        EXPECT_EQ(FR_All_Report_Show_Design(path, mode, receiptData(1)), Outcome::Missing);
        EXPECT_EQ(host.messages, QStringList{" No File : " + path});
    }
    EXPECT_TRUE(host.previews.isEmpty());
    EXPECT_TRUE(host.prints.isEmpty());
    EXPECT_TRUE(host.designs.isEmpty());
}

// A window with its own words for a missing template says them for Show and Design alike,
// naming the path it looked for (the user copy); the others keep the shared words.
TEST_F(ReportTemplatesTest, MissingTemplateInTheWindowsOwnWords) {
    const QString rel = "desk/List.html";
    // Neither file exists, and the message names the place where the user's own copy would be, not
    // the shipped path.
    const QString path = userCopyPath(rel);
    const struct {
        MissingText missing;
        QString show, design;
    } cases[] = {
        {nullptr, " No File : " + path, " No File : " + path},
        {notExitMessage, "File \n\r" + path + "\n\r  Not Exit !", "File \n\r" + path + "\n\r  Not Exit !"},
        {thereIsNoFileMessage, " There is no file  :  " + path, " There is no file  :  " + path},
    };
    for (const auto& c : cases) {
        host.messages.clear();
        EXPECT_EQ(showReport(rel, receiptData(1), c.missing), Outcome::Missing);
        EXPECT_EQ(designReport(rel, receiptData(1), c.missing), Outcome::Missing);
        EXPECT_EQ(host.messages, (QStringList{c.show, c.design}));
    }
    EXPECT_TRUE(host.previews.isEmpty());
    EXPECT_TRUE(host.designs.isEmpty());
    // Present, the template shows whatever the window's words.
    writeFile(shippedFile(rel), "<p>{{title}}</p>");
    EXPECT_EQ(showReport(rel, receiptData(1), notExitMessage), Outcome::Previewed);
}

// Loading a template is traced with its path (the debug trace, while the switch is on).
TEST_F(ReportTemplatesTest, LoadingATemplateIsTraced) {
    QStringList traced;
    setTrace([&](const QString& l) { traced << l; });
    const QString path = fixture("ReportFixture.html");
    FR_All_Report_Show_Design(path, ShowMode::Preview, receiptData(1));
    FR_All_Report_Show_Design(path + ".missing", ShowMode::Preview, receiptData(1));
    // The callback holds a reference to the local list, so it has to be removed before the list
    // goes out of scope.
    setTrace({});
    // One line for two calls: the missing file is not traced, since nothing was loaded.
    EXPECT_EQ(traced, QStringList{" FR_All_Report_Show_Design Load FR :  " + path});
}

TEST_F(ReportTemplatesTest, ShowDesignModes) {
    const QString path = fixture("ReportFixture.html");
    EXPECT_EQ(FR_All_Report_Show_Design(path, ShowMode::Preview, receiptData(1)), Outcome::Previewed);
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews[0].html.contains(QStringLiteral("ویزیت 1")));
    EXPECT_EQ(host.previews[0].title, QStringLiteral("رسید پذیرش"));

    host.printFromPreview = true;   // printing from the preview counts as printed
    EXPECT_EQ(FR_All_Report_Show_Design(path, ShowMode::Preview, receiptData(1)), Outcome::Printed);
    EXPECT_EQ(FR_All_Report_Show_Design(path, ShowMode::Print, receiptData(1)), Outcome::Printed);
    host.printerAccepts = false;
    // A refusal by the printer gives an outcome of its own, and the host still counts the request.
    EXPECT_EQ(FR_All_Report_Show_Design(path, ShowMode::Print, receiptData(1)), Outcome::NotPrinted);
    EXPECT_EQ(FR_All_Report_Show_Design(path, ShowMode::Design, receiptData(1)), Outcome::Designed);
    // Mode 0 loads the template and does nothing with it.
    EXPECT_EQ(FR_All_Report_Show_Design(path, 0, receiptData(1)), Outcome::Loaded);
    EXPECT_EQ(host.previews.size(), 2);
    // The two direct prints, accepted and refused. Printing from the preview changed the outcome
    // above but sent no separate print request to the host.
    EXPECT_EQ(host.prints.size(), 2);
    EXPECT_EQ(host.designs.size(), 1);

    // A template whose tags do not parse is reported, not printed.
    const QString broken = home.path() + "/Broken.html";
    writeFile(broken, "{{#lines}}");
    EXPECT_EQ(FR_All_Report_Show_Design(broken, ShowMode::Print, receiptData(1)), Outcome::Invalid);
    // Still 2: the broken template was stopped before it reached the printer.
    EXPECT_EQ(host.prints.size(), 2);
    EXPECT_EQ(host.messages.size(), 1);
}

TEST_F(ReportTemplatesTest, FolderRoutineOnANewInstallationWithoutSeed) {
    const QString base = home.path() + "/";
    const QString sub = home.path() + "/FR/bimaran/list";
    EXPECT_EQ(FR_All_Report_Show_Design_Folder(base, "FR/bimaran", "list", "List.html", FolderMode::Preview),
              Outcome::Missing);
    // The folder is created even though there is no template to put in it, so the one opened for
    // the user exists.
    EXPECT_TRUE(QFileInfo(sub).isDir());
    EXPECT_EQ(host.messages,
              (QStringList{" No File : " + sub + "/List.html", " Use Print File : \n\r\n\rList.html\n\r"}));
    EXPECT_EQ(host.folders, QStringList{sub});
    // With no Empty.html to copy from, no file is made up in its place.
    EXPECT_FALSE(QFileInfo::exists(sub + "/List.html"));
}

TEST_F(ReportTemplatesTest, FolderRoutineSeedsThenRunsItsModes) {
    const QString base = home.path() + "/";
    const QString sub = home.path() + "/FR/bimaran/list";
    // An Empty.html beside the wanted template is the seed it is copied from.
    writeFile(sub + "/Empty.html", "<p>{{title}}</p>");
    auto call = [&](int mode) {
        return FR_All_Report_Show_Design_Folder(base, "FR/bimaran", "list", "List.html", mode, receiptData(1));
    };
    // The first call only makes the file and stops with Seeded; the same call again finds it and
    // previews it. A caller that wants the page has to ask twice.
    EXPECT_EQ(call(FolderMode::Preview), Outcome::Seeded);
    EXPECT_EQ(readFile(sub + "/List.html"), "<p>{{title}}</p>");
    EXPECT_TRUE(host.previews.isEmpty());

    EXPECT_EQ(call(FolderMode::Preview), Outcome::Previewed);
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_EQ(host.previews[0].html, QStringLiteral("<p>رسید پذیرش</p>"));
    EXPECT_EQ(call(FolderMode::Design), Outcome::Designed);
    // Here the template already belongs to the user, so the designer reads and saves the same
    // file.
    EXPECT_EQ(host.designs.value(0), (QStringList{sub + "/List.html", sub + "/List.html"}));
    EXPECT_EQ(call(FolderMode::Print), Outcome::Printed);

    EXPECT_EQ(call(FolderMode::Target), Outcome::FolderShown);
    EXPECT_EQ(host.folders, QStringList{sub});
    // Only Target speaks; seeding, preview, design and print leave no message.
    EXPECT_EQ(host.messages, QStringList{" Use Print File : \n\r\n\rList.html\n\r"});
    // An unknown mode ends after loading, and the counts below stay as they were.
    EXPECT_EQ(call(42), Outcome::Loaded);
    EXPECT_EQ(host.previews.size(), 1);
    EXPECT_EQ(host.prints.size(), 1);
}

TEST_F(ReportTemplatesTest, FolderRoutineSeedsFromTheProgramsEmptyTemplate) {
    // The folder itself has no Empty.html this time, so the seed comes from the shipped templates.
    writeFile(shippedFile("core/Empty.html"), "<h1>{{title}}</h1>");
    EXPECT_EQ(FR_All_Report_Show_Design_Folder(home.path() + "/", "FR/kasb", "day", "Day.html", FolderMode::Preview),
              Outcome::Seeded);
    EXPECT_EQ(readFile(homeFile("FR/kasb/day/Day.html")), "<h1>{{title}}</h1>");
}

TEST_F(ReportTemplatesTest, UserCopyWinsOverTheShippedTemplate) {
    const QString rel = "reception/Receipt.html";
    writeFile(shippedFile(rel), "shipped {{title}}");
    EXPECT_EQ(templatePath(rel), shippedFile(rel));

    // Design of the shipped template saves the user's copy.
    EXPECT_EQ(designReport(rel, receiptData(1)), Outcome::Designed);
    ASSERT_EQ(host.designs.size(), 1);
    EXPECT_EQ(host.designs[0][0], shippedFile(rel));
    // The designer reads the shipped file but is told to save under FR in the program folder, so
    // the delivered template is not overwritten.
    EXPECT_EQ(host.designs[0][1], QDir::cleanPath(homeFile("FR/" + rel)));

    // The recording host saves nothing, so no user copy exists yet and the shipped text is still
    // shown.
    EXPECT_EQ(showReport(rel, receiptData(1)), Outcome::Previewed);
    EXPECT_EQ(host.previews.last().html, QStringLiteral("shipped رسید پذیرش"));

    writeFile(homeFile("FR/" + rel), "mine {{title}}");
    EXPECT_EQ(showReport(rel, receiptData(1)), Outcome::Previewed);
    EXPECT_EQ(host.previews.last().html, QStringLiteral("mine رسید پذیرش"));

    // A user path with no user copy yet reads the shipped template.
    QFile::remove(homeFile("FR/" + rel));
    // Even a full path into the user folder falls back to the shipped template with the same
    // relative name when the copy is gone.
    EXPECT_EQ(FR_All_Report_Show_Design(homeFile("FR/" + rel), ShowMode::Preview, receiptData(1)), Outcome::Previewed);
    EXPECT_EQ(host.previews.last().html, QStringLiteral("shipped رسید پذیرش"));
}

TEST_F(ReportTemplatesTest, TargetGivesTheUserAFileToEditAndNamesIt) {
    const QString rel = "reception/Receipt.html";
    writeFile(shippedFile(rel), "shipped");
    EXPECT_EQ(targetReport(rel), Outcome::FolderShown);
    // The shipped file is copied first, so the user edits a copy and the opened folder has
    // something in it.
    EXPECT_EQ(readFile(homeFile("FR/" + rel)), "shipped");
    EXPECT_EQ(host.folders, QStringList{QDir::cleanPath(homeFile("FR/reception"))});
    EXPECT_EQ(host.messages, QStringList{" Use Print File : \n\r\n\rFR/reception/Receipt.html\n\r"});

    host.messages.clear();
    // With neither a shipped file nor a user copy there is nothing to hand over.
    EXPECT_EQ(targetReport("reception/Nothing.html"), Outcome::Missing);
    EXPECT_TRUE(host.messages.value(0).startsWith(" No file \n\r"));
}

TEST_F(ReportTemplatesTest, ShippedEmptyTemplateRenders) {
    // Drops the fixture's override so that the real shipped folder is found; TearDown puts the old
    // value back.
    qunsetenv("CLINIC_REPORTS");
    const QString empty = paths::shippedReportsFolder() + "core/Empty.html";
    ASSERT_TRUE(QFileInfo::exists(empty)) << empty.toStdString();
    const Rendered r = renderFile(empty, receiptData(0));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.html.contains(QStringLiteral("<h1>رسید پذیرش</h1>")));
    EXPECT_EQ(r.page.size.id(), QPageSize::A4);
}

TEST(ReportDocument, TablesTakeTheWidthTheirStyleSheetGives) {
    // Lists the width of each top-level table in document order, as a percentage or "auto" when no
    // percentage is set. Rendered is filled by hand, which keeps template parsing out of it.
    auto widths = [](const QString& html) {
        Rendered r;
        r.ok = true;
        r.html = html;
        auto doc = makeDocument(r);
        QStringList out;
        for (QTextFrame* f : doc->rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(f))
                out << (t->format().width().type() == QTextLength::PercentageLength
                            ? QString::number(t->format().width().rawValue()) + "%" : QStringLiteral("auto"));
        return out;
    };
    const QString tables = "<table><tr><td>a</td></tr></table><table class=\"lines x\"><tr><td>b</td></tr></table>"
                           "<table width=\"50%\"><tr><td>c</td></tr></table>";
    // The rule for table reaches the first two, while the third keeps the width in its own
    // attribute.
    EXPECT_EQ(widths("<style> table { width: 100%; border-collapse: collapse; } </style>" + tables),
              (QStringList{"100%", "100%", "50%"}));
    // A rule for table.lines reaches only the table with that class, even beside a second class.
    // The max-width of the cells must not be read as a table width.
    EXPECT_EQ(widths("<style> body { font-size: 9pt; } table.lines { width:100% } .lines td { max-width: 100%; } </style>" + tables),
              (QStringList{"auto", "100%", "50%"}));
    EXPECT_EQ(widths(tables), (QStringList{"auto", "auto", "50%"}));
}

// The preview records each page and replays it a run of text at a time; a replayed run is laid
// out again on its own, so the colon between a label and a number used to land on the label's
// far side with the number against the label.
TEST(ReportDocument, PreviewKeepsLabelsApartFromTheirValues) {
    // U+200F, the right-to-left mark. Placed on both sides of a separator, it gives the separator
    // a right-to-left neighbour even when its run is laid out alone.
    const QChar m(0x200F);
    const struct { QString in, out; } cases[] = {
        {QStringLiteral("كد تفضيل : 11"), QStringLiteral("كد تفضيل") + m + " : " + m + "11"},
        {QStringLiteral("سن 0 سال"), QStringLiteral("سن") + m + " " + m + "0" + m + " " + m + QStringLiteral("سال")},
        {QStringLiteral("نام : Ali Rahimi"), QStringLiteral("نام") + m + " : " + m + "Ali Rahimi"},
        // A sentence's closing full stop stays at its end.
        {QStringLiteral("تغییر کند."), QStringLiteral("تغییر کند") + m + "." + m},
        // Between two Persian words a space keeps its place anyway.
        {QStringLiteral("نام : داروپخش"), QStringLiteral("نام : داروپخش")},
        // Nothing beside a right-to-left letter: dates, amounts, Latin names stay as they are.
        {"1405/09/20", "1405/09/20"}, {"-10,000", "-10,000"}, {"Ali Rahimi", "Ali Rahimi"}, {"credit 20th", "credit 20th"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(holdSeparatorsInPlace(c.in), c.out) << c.in.toStdString();

    // In a document (a table cell and a line), replayed as the preview does, the page looks
    // as drawn directly.
    Rendered r;
    r.ok = true;
    r.html = QStringLiteral("<table><tr><td>كد تفضيل : 11</td><td>از تاريخ : 1405/09/20</td></tr></table>"
                            "<p>نام بيمار : <b>Ali Rahimi</b></p>");
    auto doc = makeDocument(r);
    holdSeparatorsInPlace(*doc);
    EXPECT_TRUE(doc->toPlainText().contains(QStringLiteral("نام بيمار") + m + " : " + m + "Ali Rahimi"));
    // toSize() rounds, so two spare pixels keep ink at the edge inside the image.
    const QSize size = doc->size().toSize() + QSize(2, 2);
    // Paints the same document directly or through a QPicture, the path on which runs are laid out
    // again.
    auto drawn = [&](bool replayed) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (!replayed) {
            doc->drawContents(&painter);
            return image;
        }
        QPicture picture;
        QPainter recorder(&picture);
        doc->drawContents(&recorder);
        // The recording has to be ended before the picture can be played back.
        recorder.end();
        painter.drawPicture(0, 0, picture);
        return image;
    };
    // Where the ink stands in each pixel column: the runs' places, not their exact pixels.
    auto inkColumns = [](const QImage& image) {
        // A column counts as inked at its first pixel darker than 128 of 255, where its scan
        // stops.
        QList<bool> ink(image.width(), false);
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height() && !ink[x]; ++y) ink[x] = qGray(image.pixel(x, y)) < 128;
        return ink;
    };
    const QList<bool> direct = inkColumns(drawn(false)), replayed = inkColumns(drawn(true));
    int differing = 0;
    for (int x = 0; x < direct.size(); ++x) differing += direct[x] != replayed[x];
    // One column in fifty may differ, so 10 in a 500 pixel image: room for shifted edges, but not
    // for a number that moved to the other side of its label.
    EXPECT_LE(differing, direct.size() / 50) << differing << " of " << direct.size();
}

TEST(ReportDocument, TablesRunRightToLeft) {
    // Text of a cell in the first table, addressed by its place in the finished document, not in
    // the HTML. Without a table the answer is a text that matches no expectation.
    auto cellText = [](QTextDocument& doc, int row, int col) {
        for (QTextFrame* f : doc.rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(f)) {
                QTextCursor c = t->cellAt(row, col).firstCursorPosition();
                c.setPosition(t->cellAt(row, col).lastCursorPosition().position(), QTextCursor::KeepAnchor);
                return c.selectedText();
            }
        return QString("no table");
    };
    Rendered r;
    r.ok = true;
    r.html = "<table><tr><th>#</th><th>name</th><th>amount</th></tr>"
             "<tr><td>1</td><td><b>first</b></td><td align=\"left\">1,000</td></tr></table>";
    auto doc = makeDocument(r);
    // The columns are stored in reverse, so index 0, drawn at the left, holds the last cell of the
    // HTML row.
    EXPECT_EQ(cellText(*doc, 0, 0), "amount");   // the first column stands at the right
    EXPECT_EQ(cellText(*doc, 0, 2), "#");
    EXPECT_EQ(cellText(*doc, 1, 1), "first");
    EXPECT_EQ(cellText(*doc, 1, 0), "1,000");

    // A table marked left to right keeps its order.
    r.html = "<table dir=\"ltr\"><tr><td>a</td><td>b</td></tr></table>";
    doc = makeDocument(r);
    EXPECT_EQ(cellText(*doc, 0, 0), "a");

    // Merged cells run right to left too, keeping their spans.
    r.html = "<table><tr><td rowspan=\"2\">A</td><td colspan=\"2\">B</td><td>C</td></tr>"
             "<tr><td>d</td><td>e</td><td>f</td></tr>"
             "<tr><td>g</td><td>h</td><td colspan=\"2\" rowspan=\"2\">I</td></tr>"
             "<tr><td>j</td><td>k</td></tr></table>";
    doc = makeDocument(r);
    const char* expected[4][4] = {{"C", "B", "B", "A"}, {"f", "e", "d", "A"}, {"I", "I", "h", "g"}, {"I", "I", "k", "j"}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_EQ(cellText(*doc, row, col), expected[row][col]) << row << "," << col;

    // A long list stays quick to lay out.
    QString rows;
    for (int i = 0; i < 3000; ++i) rows += QStringLiteral("<tr><td>%1</td><td>نام %1</td><td>%1,000</td><td>x</td></tr>").arg(i);
    r.html = "<table>" + rows + "</table>";
    // Measured in this thread's processor time, so a machine busy with other test programs
    // does not make a quick layout look slow.
    auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
    const qint64 started = cpuMs();
    doc = makeDocument(r);
    // The mirrored table has the first HTML cell at column 3, and the last of rows 0 to 2999 shows
    // that the whole list was laid out.
    EXPECT_EQ(cellText(*doc, 2999, 3), "2999");
    EXPECT_LT(cpuMs() - started, 5000);
}

// A receipt printed without a dialog on a workstation with no printer must not vanish:
// it is kept as a PDF in the export folder, under a name with no path characters.
TEST(DirectPrint, WithoutAPrinterThePagesAreKeptAsAPdf) {
    // With a default printer the call would print on real paper, so the test is skipped there.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
    QTemporaryDir home;
    // The export folder is looked for under this home, so the PDF lands in a folder that is
    // removed when the test ends.
    qputenv("CLINIC_HOME", home.path().toUtf8());
    const Rendered r = renderTemplate(QStringLiteral("<html><body>قبض {{n}}</body></html>"), [] {
        ReportData d;
        d.set("n", 7);
        return d;
    }());
    ASSERT_TRUE(r.ok);
    // The slash in the name would point into a subfolder; it becomes an underscore, giving the
    // single file name checked below.
    const DirectPrint done = printDirect(r, QStringLiteral("قبض/7"));
    EXPECT_FALSE(done.printed);
    // Keeping the pages as a PDF is no error: printed is false, and the path tells the caller
    // where they went.
    EXPECT_TRUE(done.error.isEmpty()) << done.error.toStdString();
    EXPECT_EQ(QFileInfo(done.pdfPath).fileName(), QStringLiteral("قبض_7.pdf"));
    QFile f(done.pdfPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    qunsetenv("CLINIC_HOME");
}
