/*
 * Checks the desk's printed pages by rendering them from a small seeded database and reading the
 * text back out of the result. SetUp writes two orders and their lines through order() and line();
 * the tests then render a receipt or the inpatient report and look for the expected words in what
 * printed() returns. One test needs the position of each word on the page and rebuilds the lines
 * from coordinates instead. Another goes through printOrder and reads the message left with the
 * recording host.
 */
#include "core/report/ReportRenderer.h"
#include "core/testing/TestDatabase.h"
#include "core/tests/PdfText.h"
#include "lab/desk/OrderPrints.h"
#include "lab/orders/LabOrders.h"

#include "core/tests/RecordingReportHost.h"

#include <QFileInfo>
#include <algorithm>
#include <QMap>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::desk;

namespace {

// The words of a printed page, Arabic letter forms folded and direction marks dropped.
QString printed(const report::Rendered& r) {
    // NFKC turns Arabic presentation forms back into the base letters in which the expected
    // strings are typed. Without it a correctly printed name could fail to match.
    QString t = test::pageText(r).normalized(QString::NormalizationForm_KC);
    // Direction marks are invisible but count as characters, so one left inside a name or number
    // would break a contains() check.
    t.remove(QRegularExpression(QStringLiteral("[\u202A-\u202E\u200E\u200F]")));
    return t;
}

// One order of patient 501 with tests A and B, another of patient 502 in another month.
class LabDeskPrintsTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Program_Name_User = "lab";
        db.exec("UPDATE setting SET onvan=?, address=?", {QStringLiteral("آزمايشگاه مركز"), QStringLiteral("خيابان اول")});
        // The table is emptied first, so codes 1 and 2 can be given this test's own names without
        // meeting rows already there.
        db.exec("DELETE FROM gens");
        db.exec("INSERT INTO gens (code_gens, name_gens) VALUES (1, ?), (2, ?)", {QStringLiteral("مرد"), QStringLiteral("زن")});
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (31, ?)", {QStringLiteral("تامين")});
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (8, ?)", {QStringLiteral("دكتر راد")});
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, sen, code_gens) VALUES (501, ?, ?, 40, 2), (502, 'X', 'Y', 9, 1)",
                {QStringLiteral("مينا"), QStringLiteral("كريمي")});
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, radif, code_ertebat) VALUES"
                " (71, 'FBS', 31, 40, '8001'), (72, 'CBC', 31, 50, '8002')");
        // 5200 against 6000 leaves a balance of -800, the negative amount the full receipt must
        // show. The second order differs in patient, month, file number and department, so a
        // mix-up of the two shows in the text.
        order(901, 501, "1402/05/17", "14415-7", 5200, 6000, "P-1", 3);
        order(902, 502, "1402/06/02", "14416-1", 800, 1000, "P-2", 7);
        // The shares of an order's lines add up to the order's own amount: 2000 + 3200 = 5200 for
        // 901, and 800 for 902. Keep them equal when changing either, as the tests look for both
        // the parts and the sum.
        line(901, 71, 40, 2000);
        line(901, 72, 50, 3200);
        line(902, 71, 40, 800);
    }
    // Writes one order whose balance is computed as bed - bes, so the three amounts cannot
    // disagree. The bed amount is also stored as the patient's share. Sex 2, age 40 and the answer
    // date 1402/05/20 are the same for every order, whatever the patient's own row says.
    void order(qint64 code, qint64 patient, const char* date, const char* number, qint64 bed, qint64 bes,
               const char* file, qint64 dept) {
        db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, code_bimeh, code_pezeshk, code_gens, sen, tarikh,"
                " tarikh_noskheh, tarikh_javab, shomare_nobat, r_noskheh, r_bimeh, r_bimar, r_mabeh, r_takhfif, r_bed,"
                " r_bes, r_mandeh, sh_parvandeh, code_bakhsh) VALUES (?, ?, 31, 8, 2, 40, ?, ?, '1402/05/20', ?, 0, 0, ?,"
                " 0, 0, ?, ?, ?, ?, ?)",
                {code, patient, date, date, number, Money::whole(bed).toVariant(), Money::whole(bed).toVariant(),
                 Money::whole(bes).toVariant(), Money::whole(bed - bes).toVariant(), file, dept});
    }
    // Builds the line's key as order * 100 + radif, for example 90140 for order 901 and radif 40.
    // Keys stay unique while radif is below 100 and an order does not use the same radif twice.
    void line(qint64 order, qint64 darman, qint64 radif, qint64 share) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_noskheh, code_darman, radif, r_bimar, r_bimeh, r_azad)"
                " VALUES (?, ?, ?, ?, ?, 0, ?)",
                {order * 100 + radif, order, darman, radif, Money::whole(share).toVariant(), Money::whole(share).toVariant()});
    }
};

// The separator follows every name, the last one included, so two names give "A , B , " before the
// mark. An empty list gives the mark alone, with no separator.
TEST(LabDeskTestLines, NamesJoinedWithCommasOrTenBlanksEndWithTheBackslashMark) {
    struct Case { QStringList names; QString commas, blanks; };
    const QList<Case> cases = {
        {{"A", "B"}, "A , B , .\\", "A" + QString(10, ' ') + "B" + QString(10, ' ') + ".\\"},
        {{}, ".\\", ".\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Nam_Azmayeshat_Ba_Vigool(c.names), c.commas);
        EXPECT_EQ(Nam_Azmayeshat_Ba_Fasele(c.names), c.blanks);
    }
}

// Each print is rendered for order 901 and searched for its own list of strings. Amounts are
// expected with thousands separators, so 6000 is looked for as "6,000". Only presence is checked
// here, in no particular order; "14415" also matches inside "14415-7", whose direction has a test
// of its own.
TEST_P(LabDeskPrintsTest, ReceiptsPrintTheirNamedFields) {
    struct Case { OrderPrint print; QStringList shown; };
    const QList<Case> cases = {
        {OrderPrint::ReceiptA5, {QStringLiteral("آزمايشگاه مركز"), QStringLiteral("مينا كريمي"), "501", "1402/05/17",
                                 "14415", QStringLiteral("دكتر راد"), QStringLiteral("زن"), QStringLiteral("تامين"),
                                 "1402/05/20", "6,000", "FBS , CBC", QStringLiteral("خيابان اول")}},
        {OrderPrint::ReceiptShort, {QStringLiteral("مينا كريمي"), "901", "FBS", "CBC", "6,000", "1402/05/20"}},
        {OrderPrint::ReceiptFull, {"FBS", "3,200", "5,200", "6,000", "-800", QStringLiteral("قابل پرداخت"),
                                   QStringLiteral("مانده")}},
        {OrderPrint::OnSheet, {"2,000", "3,200", "5,200"}},
        {OrderPrint::AmountsOnSheet, {"2,000", "3,200", "5,200"}},
    };
    for (const Case& c : cases) {
        const report::Rendered r = renderOrderPrint(db, state, c.print, 901);
        // A failed rendering stops the test with its error, since searching its text would only
        // add misleading failures.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const QString text = printed(r);
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << int(c.print) << " " << s.toStdString() << " in:\n" << text.toStdString();
    }
    // The A5 receipt gives the answer date and the paid amount twice.
    const QString a5 = printed(renderOrderPrint(db, state, OrderPrint::ReceiptA5, 901));
    EXPECT_EQ(a5.count("6,000"), 2);
    EXPECT_EQ(a5.count("1402/05/20"), 2);
}

// The admission number "14415-7" reads as written on the right-to-left A5 receipt, not as
// "7-14415".
TEST_P(LabDeskPrintsTest, TheA5ReceiptKeepsTheAdmissionNumbersOrder) {
    const QString a5 = printed(renderOrderPrint(db, state, OrderPrint::ReceiptA5, 901));
    // An empty text would satisfy the negative check below, so it is ruled out first; the message
    // names the tool to look for.
    ASSERT_FALSE(a5.isEmpty()) << "pdftotext";
    EXPECT_TRUE(a5.contains("14415-7")) << a5.toStdString();
    EXPECT_FALSE(a5.contains("7-14415")) << a5.toStdString();
}

// The A5 receipt's two test lines end with the ".\" mark: on the right-to-left page a list of
// Latin test names printed it in front of the list (".\ , FBS , CBC"); read left to right, the
// list comes first. The lines as placed on the page, word by word from the left.
TEST_P(LabDeskPrintsTest, TheA5ReceiptsTestListsEndWithTheirMark) {
    // With -bbox pdftotext gives every word with its coordinates, where plain text output would
    // leave the order of mixed right-to-left and Latin words to the tool.
    const QString xml = test::pageText(renderOrderPrint(db, state, OrderPrint::ReceiptA5, 901), {"-bbox"});
    ASSERT_FALSE(xml.isEmpty()) << "pdftotext";
    struct Word { double y, x; QString text; };
    QList<Word> words;
    static const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]+)</word>)re");
    // The pattern captures xMin before yMin, while Word holds y first, hence captured(2) before
    // captured(1).
    for (const auto& m : word.globalMatch(xml)) words.append({m.captured(2).toDouble(), m.captured(1).toDouble(), m.captured(3)});
    // Only the height matters here; the order within a line comes from the map keyed by x below.
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.y < b.y; });
    // A comma sits a little lower than a letter of its line.
    QList<QMap<double, QString>> lines;
    // Lies far enough above the page that the first word always opens a line, so lines.last()
    // never meets an empty list.
    double lineTop = -100;
    for (const Word& w : words) {
        // The distance is measured from the first word of the line, not from the previous word.
        // With a line opened at 100, a comma at 101.5 still belongs to it and a word at 112 opens
        // the next one.
        if (w.y - lineTop > 6) {
            lines.append(QMap<double, QString>());
            lineTop = w.y;
        }
        lines.last().insert(w.x, w.text);
    }
    QStringList placed;
    for (const auto& line : lines) placed << QStringList(line.values()).join(' ');
    // QStringList::contains compares whole entries, so the list must fill its line alone and in
    // exactly this order.
    EXPECT_TRUE(placed.contains("FBS , CBC , .\\")) << placed.join('\n').toStdString();
    // The blanks between the names are not words in the output, so the ten of them come back as
    // the single space used by join.
    EXPECT_TRUE(placed.contains("FBS CBC .\\")) << placed.join('\n').toStdString();
}

// Without a printer the receipt is kept as a PDF, and the user is told where.
TEST_P(LabDeskPrintsTest, AReceiptKeptAsAPdfSaysWhere) {
    // With a default printer the receipt would not take the PDF route checked here.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
    // Not passed to printOrder: it only has to exist before the call to receive the message.
    test::RecordingReportHost host;
    ASSERT_TRUE(printOrder(db, state, OrderPrint::ReceiptA5, 901));
    ASSERT_EQ(host.messages.size(), 1);
    // Called with an empty path, keptAsPdfText gives the fixed opening of the message. What
    // follows it is taken as the path, which holds as long as the path comes last in that text.
    EXPECT_TRUE(host.messages[0].startsWith(report::keptAsPdfText({}))) << host.messages[0].toStdString();
    const QString path = host.messages[0].mid(report::keptAsPdfText({}).size());
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_P(LabDeskPrintsTest, InpatientReportListsTheSearchedOrdersWithTheirLinesAndTheListTotal) {
    // The range covers both months, and both orders are expected although they belong to
    // departments 3 and 7. Their r_bed total is 5200 + 800 = 6000, which is handed to the report
    // as a finished figure.
    const lab::orders::OrderList found = lab::orders::searchOrders(db, {"1402/05/01", "1402/06/31", {}, {}});
    ASSERT_EQ(found.rows.size(), 2u);
    const report::Rendered r = renderInpatientTests(db, state, found.rows, 901, found.totals.r_bed);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString text = printed(r);
    for (const QString& s : {QStringLiteral("آزمايشات"), QStringLiteral("تامين"), QStringLiteral("P-1"),
                             QStringLiteral("901"), QStringLiteral("902"), QStringLiteral("8002"), QStringLiteral("CBC"),
                             QStringLiteral("6,000")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString();
    // Each order's lines sit under it: the second order has FBS alone.
    EXPECT_EQ(text.count("FBS"), 2);
    EXPECT_EQ(text.count("CBC"), 1);
}

// The TEST_P bodies run only for the parameters their suite is instantiated with. The plain TEST
// above uses no database and stands outside this.
CLINIC_ON_ENGINES(LabDeskPrintsTest);

}  // namespace
