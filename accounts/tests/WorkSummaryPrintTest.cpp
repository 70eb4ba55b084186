#include "accounts/cashbook_ui/TF_Hesab_Sandogh.h"
#include "accounts/summaries/SummaryPrintData.h"
#include "accounts/summaries_ui/WorkSummaryMenu.h"
#include "accounts/tests/WorkSummaryFixture.h"
#include "core/report/ReportTemplates.h"
#include "core/tests/PdfText.h"
#include "core/tests/RecordingReportHost.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::summaries;

namespace {

class WorkSummaryPrintTest : public test::WorkSummaryFixture {
protected:
    QString pageOf(const report::ReportData& data) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("summary.pdf");
        if (report::writeReportPdf(report::templatePath(SummaryTemplate), data, pdf) != report::Outcome::PdfWritten)
            return {};
        return test::pdfFileText(pdf).simplified();
    }
    QString value(const report::ReportData& d, const QString& name) { return d.values().value(name).toString(); }
};
CLINIC_ON_ENGINES(WorkSummaryPrintTest);

TEST_P(WorkSummaryPrintTest, UserPagePrintsItsFiguresDateAndNames) {
    fillDay();
    const Scope s = Scope::userShiftDate(4, 1, "1405/02/10");
    state.Program_Tarikh = "1405/02/15";   // the page shows the date asked for, not the working date
    const auto data = summaryPrintData(buildWorkSummary(db, state, s), headingFor(s, "Clinic", "Sara", "Morning"));
    const QString page = pageOf(data);
    ASSERT_FALSE(page.isEmpty());
    for (const char* shown : {"Clinic", "1405/02/10", "Sara", "Morning", "2,600",   // P, grouped
                              "2300",                                               // P − M, plain digits
                              "DeskPayment 1 400", "Dental", "Rent", "Supplies"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(page.contains("1405/02/15"));
    EXPECT_EQ(value(data, "QRL_Mandeh_Ghabel_Variz"), "400");   // 2300 less the cheque 1500 and the card 400
    EXPECT_EQ(value(data, "QRL_Sood_Zian"), "1800");            // 2600 less the expense 800
    EXPECT_TRUE(data.values().value("show_user").toBool());
}

TEST_P(WorkSummaryPrintTest, ServiceLinesKeepTheBlanksBetweenNameCountAndSum) {
    // A service line is name, three blanks, row count, three blanks, sum. With its blanks
    // collapsed to one, the count runs into the name and the sum into the count.
    fillDay();
    const Scope s = Scope::workingDate(Day);
    const auto data = summaryPrintData(buildWorkSummary(db, state, s), headingFor(s, "Clinic"));
    ASSERT_EQ(value(data, "QRL_S1"), "DeskPayment   2   150");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("summary.pdf");
    ASSERT_EQ(report::writeReportPdf(report::templatePath(SummaryTemplate), data, pdf), report::Outcome::PdfWritten);
    // The words of the service line with their left and right edges, left to right.
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)"[^>]*>([^<]*)</word>)re");
    const QString boxes = test::pdfFileText(pdf, {"-bbox"});
    if (boxes.isEmpty()) GTEST_SKIP() << "pdftotext missing";
    QString lineTop;
    for (const auto& m : word.globalMatch(boxes))
        if (m.captured(4) == "DeskPayment") lineTop = m.captured(2);
    ASSERT_FALSE(lineTop.isEmpty());
    std::map<double, std::pair<double, QString>> line;   // left edge → right edge, text
    for (const auto& m : word.globalMatch(boxes))
        if (std::abs(m.captured(2).toDouble() - lineTop.toDouble()) < 5)
            line[m.captured(1).toDouble()] = {m.captured(3).toDouble(), m.captured(4)};
    ASSERT_EQ(line.size(), 3u);
    auto it = line.begin();
    const auto [nameLeft, name] = *it++;
    const auto [countLeft, count] = *it++;
    const auto [sumLeft, sum] = *it;
    EXPECT_EQ(QStringList({name.second, count.second, sum.second}), QStringList({"DeskPayment", "2", "150"}));
    // Three blanks are wider than one digit; one blank is not.
    const double digit = count.first - countLeft;
    EXPECT_GT(countLeft - name.first, digit);
    EXPECT_GT(sumLeft - count.first, digit);
}

TEST_P(WorkSummaryPrintTest, SlotsKeepTheirCaptionsAndOnlyNineDepartmentsPrint) {
    // An empty day: blank sums, zero balances, the design captions, empty service lines.
    const Scope day = Scope::workingDate(Day);
    auto empty = summaryPrintData(buildWorkSummary(db, state, day), headingFor(day, "Clinic"));
    EXPECT_EQ(value(empty, "s_r_bes"), "");
    for (const char* f : {"QRL_Mandeh_Koli", "QRL_Mandeh_Ghabel_Variz", "QRL_Sood_Zian", "QRL_B12", "QRL_B93"})
        EXPECT_EQ(value(empty, f), "0") << f;
    EXPECT_EQ(value(empty, "QRL_B91"), "--------------------");
    EXPECT_EQ(value(empty, "QRL_S1"), "");
    EXPECT_FALSE(empty.values().value("show_user").toBool());

    for (int b = 1; b <= 9; ++b) visit({4, 1, b, 100, 1, "0", "0", "0", "0", "1000"});
    visit({4, 1, 10, 100, 1, "0", "0", "0", "0", "7777"});
    const auto ten = summaryPrintData(buildWorkSummary(db, state, day), headingFor(day, "Clinic"));
    EXPECT_EQ(value(ten, "QRL_B93"), "1,000");
    EXPECT_EQ(value(ten, "QRL_Mandeh_Koli"), "16777");   // the tenth still counts in the totals
    const QString page = pageOf(ten);
    EXPECT_TRUE(page.contains("16,777"));
    EXPECT_FALSE(page.contains("7,777"));   // but has no column of its own
    const Scope range = Scope::dateRange("1405/02/01", "1405/02/10");
    EXPECT_EQ(headingFor(range, "Clinic").dateLabel, "1405/02/01 - - 1405/02/10");
}

TEST_P(WorkSummaryPrintTest, RefusalsPrintNothing) {
    test::RecordingReportHost host;
    state.db = &db;
    const QString none = " عدم مجوز ";
    struct Case {
        bool right;
        Member member;
        SearchBoxes boxes;
        QString message;   // empty: previewed
    };
    const SearchBoxes good{" 1405/02/10 ", "1405/02/10", 4, 1, "Sara", "Morning"};
    const Case cases[] = {
        {false, Member::UserShiftDate, good, none},
        {false, Member::WorkingDate, good, none},
        {false, Member::DateRange, good, none},   // the range needs the same right as the day
        {true, Member::UserShiftDate, {" 1405/02 ", "", 4, 1}, userParamsMessage()},   // seven characters once trimmed
        {true, Member::UserShiftDate, {"1405/02/10", "", 0, 1}, userParamsMessage()},
        {true, Member::UserShiftDate, {"1405/02/10", "", 4, 0}, userParamsMessage()},
        {true, Member::DateRange, {"1405/02/10", "  ", 4, 1}, rangeMessage()},
        {true, Member::DateRange, {"", "1405/02/10", 0, 0}, rangeMessage()},
        {true, Member::UserShiftDate, good, {}},
        {true, Member::WorkingDate, {}, {}},
        {true, Member::DateRange, good, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes.dateFrom.toStdString() + " / " + std::to_string(int(c.member)));
        host.messages.clear();
        host.previews.clear();
        state.rights["ab_view_sarjame_darman_print"] = c.right ? 1 : 0;
        EXPECT_EQ(runWorkSummary(state, c.member, c.boxes), c.message.isEmpty());
        EXPECT_EQ(host.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(host.previews.size(), c.message.isEmpty() ? 1 : 0);
    }
}

TEST_P(WorkSummaryPrintTest, CashBookItemsRunTheirScopesByName) {
    test::RecordingReportHost host;
    state.db = &db;
    db.exec("INSERT INTO users (code_user, name_user, active) VALUES (?,?,?)", {41, "Sara", 1});
    db.exec("INSERT INTO shiftha (code_shift, name_shift) VALUES (?,?)", {42, "Morning"});
    // What the cash-book window hands over: the chosen user and shift, the two date boxes.
    TF_Hesab_Sandogh w(state);
    for (const auto& [box, code] : {std::pair{"DBLCB_name_user", 41}, std::pair{"DBLCB_name_shift", 42}}) {
        auto* c = w.findChild<QComboBox*>(box);
        c->setCurrentIndex(c->findData(code));
    }
    w.findChild<QLineEdit*>("E_Date_From")->setText("1405/02/10");
    w.findChild<QLineEdit*>("E_Date_To")->setText("");
    for (const char* name : {"N_List_Koli_Karkerd_Karbar", "N_List_Koli_Karkerd_Roze", "N_List_Dar_Mahdodeh_Tarikh"}) {
        auto* item = w.findChild<QAction*>(name);
        ASSERT_TRUE(item) << name;
        item->trigger();
    }
    // The range lacks its To date; the other two previewed, the first with its user and shift.
    ASSERT_EQ(host.previews.size(), 2);
    EXPECT_EQ(host.messages, QStringList{rangeMessage()});
    const QString page = test::pageText(host.previews[0]).simplified();
    EXPECT_TRUE(page.contains("Sara")) << page.toStdString();
    EXPECT_TRUE(page.contains("Morning"));
    EXPECT_FALSE(test::pageText(host.previews[1]).contains("Sara"));
}

}  // namespace
