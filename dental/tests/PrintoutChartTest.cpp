#include "core/report/PreviewView.h"
#include "core/db/Database.h"
#include "core/module/NamedHooks.h"
#include "core/testing/TestDatabase.h"
#include "core/tests/PdfText.h"
#include "core/tests/RecordingReportHost.h"
#include "dental/chart_ui/ChartWidgets.h"
#include <QApplication>
#include <QTest>
#include <QPlainTextEdit>
#include <QCheckBox>
#include "dental/printout/ChartPrintTexts.h"
#include "dental/printout/ChartPrintout.h"
#include "dental/chart/ChartStore.h"
#include "dental/chart_ui/TF_Tarhe_Dandan.h"

#include <QRegularExpression>
#include <QToolButton>

using namespace clinic;
using namespace clinic::dental;

namespace {

std::array<bool, 8> teeth(std::initializer_list<int> positions) {
    std::array<bool, 8> t{};
    for (int p : positions) t[p - 1] = true;
    return t;
}

TEST(PrintoutTexts, QuadrantNotation) {
    const struct { std::array<bool, 8> planned; int extra; bool adult; const char* text; } cases[] = {
        {teeth({1, 3, 6}), 0, true, "1-3-6"},
        {teeth({3, 6}), 0, true, "-3-6"},
        {teeth({1, 2, 3, 4, 5, 6, 7, 8}), 0, true, "1-2-3-4-5-6-7-8"},
        {teeth({1, 2, 3, 4, 5, 6, 7, 8}), 12, true, "1-2-3-4-5-6-7-8-EZ[1"},
        {teeth({1, 2, 5}), 0, false, "A-B-E"},
        {teeth({1, 2, 3, 4, 5, 6, 7, 8}), 0, false, "A-B-C-D-E-6-7-8"},
        {teeth({2, 7}), 0, false, "-B-7"},
        {teeth({8}), 0, true, "-8"},
        {teeth({}), 0, true, ""},
        {teeth({}), -1, true, ""},
        {teeth({}), 3, true, "-EZ[3]"},
        {teeth({1}), 32767, true, "1-EZ[32767]"},
        {teeth({1, 2, 3, 4, 5, 6, 7, 8}), 32767, false, "A-B-C-D-E-6-7-8-EZ[3"},
    };
    for (const auto& c : cases) EXPECT_EQ(dental::quadrantPrintText(c.planned, c.extra, c.adult), QString::fromLatin1(c.text)) << c.text;
}

// The words of a printed page, Arabic letter forms folded and direction marks dropped.
QString printed(const report::Rendered& r) {
    QString t = test::pageText(r, {"-layout"}).normalized(QString::NormalizationForm_KC);
    t.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    return t;
}
// The Latin words of a page as placed on it (pdftotext's layout mode reorders a line it
// takes for right to left, which would turn "-EZ[3]" round).
QStringList placedWords(const report::Rendered& r) {
    QStringList words;
    const QString xml = test::pageText(r, {"-bbox"});
    for (const auto& m : QRegularExpression(QStringLiteral(">([^<]+)</word>")).globalMatch(xml)) words << m.captured(1);
    return words;
}
QString folded(const QString& s) { return s.normalized(QString::NormalizationForm_KC).simplified(); }

// Patient 70 at doctor 7 on 1405/02/10, an adult's chart: row 1 plans 11, 13 and 16 of quadrant 1 (12 out of
// the plan, 14 done), row 2 only 28 with a done 21, row 3 the extra tooth 3 of quadrant 4 and
// an extra tooth -1 of quadrant 3; row 0 plans scaling and two consultations, with gum surgery done.
class PrintoutChartTest : public test::DbTest {
protected:
    const dental::ChartKey key{70, 7, QStringLiteral("1405/02/10")};
    void SetUp() override {
        DbTest::SetUp();
        db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (70, ?, ?)", {QStringLiteral("سارا"), QStringLiteral("رضایی")});
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (7, ?)", {QStringLiteral("دکتر نمونه")});
        db.exec("UPDATE setting SET onvan = ?", {QStringLiteral("درمانگاه دندانپزشکی")});
        // Kind 6 is missing: its row prints dashes for a name and nothing else.
        db.exec("DELETE FROM tarhe_dandan_itm WHERE code_tarhe_dandan = ?", {6});
        for (int r = 1; r <= 5; ++r)
            db.exec("UPDATE tarhe_dandan_itm SET name_tarhe_dandan = ? WHERE code_tarhe_dandan = ?", {QStringLiteral("Kind%1").arg(r), r});
        ASSERT_TRUE(dental::chart::ChartStore(db, state).create(key, true));
        db.exec("UPDATE tarhe_dandan_sharh SET sharh = ?", {QStringLiteral("NoteOfChart")});
        const QVariant done;
        set(1, {{"d11", 1}, {"d12", 0}, {"d13", 1}, {"d14", done}, {"d16", 1}});
        set(2, {{"d21", done}, {"d28", 1}, {dental::chart::extraColumn(2), 0}});
        set(3, {{dental::chart::extraColumn(4), 3}, {dental::chart::extraColumn(3), -1}});
        set(0, {{"d11", 1}, {"d12", done}, {"d13", 0}, {"d14", 1}, {"d15", 1}});
    }
    void set(int row, const std::vector<std::pair<QString, QVariant>>& cells) {
        // Column names are the test's own; every value is bound.
        for (const auto& [column, value] : cells)
            db.exec(QStringLiteral("UPDATE tarhe_dandan SET %1 = ? WHERE code_bimar = ? AND code_pezeshk = ? AND tarikh = ?"
                                   " AND code_tarhe_dandan = ?").arg(column),
                    {value, key.patient, key.doctor, key.date, row});
    }
};
CLINIC_ON_ENGINES(PrintoutChartTest);

// The chart's own adult flag decides digits or letters; done and unplanned teeth are left
// out; an extra tooth prints only above 0; names missing from the kinds print dashes.
TEST_P(PrintoutChartTest, TextsFollowTheStoredChart) {
    const struct { int adult; const char* row1q1; const char* row2q2; } cases[] = {
        {1, "1-3-6", "-8"},
        {0, "A-C-6", "-8"},
    };
    for (const auto& c : cases) {
        db.exec("UPDATE tarhe_dandan_sharh SET Adult = ?", {c.adult});
        const dental::ChartPrint p = dental::chartPrint(db, state, key);
        ASSERT_TRUE(p.found);
        EXPECT_EQ(p.texts[0][0], QString::fromLatin1(c.row1q1)) << c.adult;
        EXPECT_EQ(p.texts[1][1], QString::fromLatin1(c.row2q2)) << c.adult;
        EXPECT_EQ(p.texts[2][3], QStringLiteral("-EZ[3]"));
        EXPECT_EQ(p.texts[2][2], QString());
        for (int r = 3; r < 6; ++r)
            for (const QString& t : p.texts[r]) EXPECT_TRUE(t.isEmpty()) << r;
    }
    const dental::ChartPrint p = dental::chartPrint(db, state, key);
    EXPECT_EQ(p.rowNames[0], QStringLiteral("Kind1"));
    EXPECT_EQ(p.rowNames[5], QStringLiteral("---------------------------"));
    EXPECT_EQ(p.fixedItems[0], QStringLiteral(" جرمگیری  انجام شود "));
    EXPECT_EQ(p.fixedItems[1], QString()) << "a done item prints nothing";
    EXPECT_EQ(p.fixedItems[2], QString());
    EXPECT_EQ(p.fixedItems[3], QStringLiteral(" مشاوره ارتودنسی انجام شود  "));
    EXPECT_EQ(p.fixedItems[4], QStringLiteral(" مشاوره پزشکی انجام شود"));
    EXPECT_FALSE(dental::chartPrint(db, state, dental::ChartKey{70, 7, QStringLiteral("1405/02/11")}).found);
}

// What lands on paper: the title band, the quadrant texts in the chart's own notation, the
// planned items and the note.
TEST_P(PrintoutChartTest, PageShowsTheChart) {
    const struct { int adult; const char* row1q1; } notations[] = {{1, "1-3-6"}, {0, "A-C-6"}};
    for (const auto& n : notations) {
        db.exec("UPDATE tarhe_dandan_sharh SET Adult = ?", {n.adult});
        const report::Rendered r = dental::renderChartPrint(dental::chartPrint(db, state, key));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.title, QStringLiteral("چاپ طرح درمان بیمار"));
        EXPECT_EQ(r.page.size.id(), QPageSize::A5);
        const QStringList words = placedWords(r);
        for (const QString& w : {QString::fromLatin1(n.row1q1), QStringLiteral("-8"), QStringLiteral("-EZ[3]"),
                                 QStringLiteral("Kind1"), QStringLiteral("Kind5"), QStringLiteral("NoteOfChart"),
                                 QStringLiteral("1405/02/10"), QStringLiteral("70")})
            EXPECT_TRUE(words.contains(w)) << w.toStdString() << "\n" << words.join(' ').toStdString();
        EXPECT_FALSE(words.join(' ').contains(QStringLiteral("EZ[-"))) << "an extra tooth below 1 prints nothing";
        EXPECT_FALSE(words.join(' ').contains(QStringLiteral("EZ[0")));
    }
    const QString text = printed(dental::renderChartPrint(dental::chartPrint(db, state, key)));
    ASSERT_FALSE(text.isEmpty()) << "pdftotext";
    for (const QString& f : {QStringLiteral("---------------------------"), folded(QStringLiteral("رضایی")),
                             folded(QStringLiteral("دکتر نمونه")), folded(QStringLiteral("درمانگاه دندانپزشکی")),
                             folded(QStringLiteral("جرمگیری")), folded(QStringLiteral("ارتودنسی")), folded(QStringLiteral("پزشکی"))})
        EXPECT_TRUE(text.contains(f)) << f.toStdString() << "\n" << text.toStdString();
    for (const QString& f : {folded(QStringLiteral("جراحی")), folded(QStringLiteral("پروتز"))})
        EXPECT_FALSE(text.contains(f)) << f.toStdString();
}

// The chart window's print button: the page in the preview; a chart that is gone prints nothing.
TEST_P(PrintoutChartTest, PrintHookPreviewsTheChart) {
    test::RecordingReportHost host;
    state.db = &db;
    bool found = false;
    modules::callHook("Print_Tarhe_Dandan", state, {key.patient, key.doctor, key.date}, &found);
    ASSERT_TRUE(found);
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews.first().html.contains(QStringLiteral("1-3-6")));
    // The preview opens maximised, enlarged to 110 percent.
    const report::PreviewView view = report::previewViewOf(host.previews.first().html);
    EXPECT_TRUE(view.maximised);
    EXPECT_EQ(view.zoomPercent, 110);
    EXPECT_FALSE(modules::callHook("Print_Tarhe_Dandan", state, {key.patient, key.doctor, QStringLiteral("1405/02/11")}).toBool());
    EXPECT_EQ(host.previews.size(), 1);
}

// The chart window's print button previews the chart it has loaded.
TEST_P(PrintoutChartTest, ChartWindowPrintButtonPreviewsTheChart) {
    test::RecordingReportHost host;
    TF_Tarhe_Dandan w(state);
    w.ask = [](const QString&) { return false; };
    w.tell = [](const QString&) {};
    w.Load_Tarhe_Dandan(key);
    ASSERT_TRUE(w.chart().loaded());
    auto* print = w.findChild<QToolButton*>("SB_Print");
    ASSERT_NE(print, nullptr);
    print->click();
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews.first().html.contains(QStringLiteral("1-3-6")));
    EXPECT_TRUE(host.previews.first().html.contains(QStringLiteral("NoteOfChart")));

    // What the window holds is printed, before any Save: two ticks of quadrant 2 and a new note.
    // The print key is a window shortcut, so the window must be the active one.
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.ask = [](const QString&) { return true; };
    // The chart is the user's own; editing it needs his edit right.
    state.rights.insert("ab_edit_tarhe_darman", 1);
    w.findChild<QToolButton*>("SB_Edit")->click();
    for (int tooth : {25, 27}) {
        auto* box = w.findChild<QCheckBox*>(QStringLiteral("DBCheckBox%1").arg(dental::chart::widgets::boxNumber(1, tooth)));
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
    }
    w.findChild<QPlainTextEdit*>("DBM_sharh")->setPlainText(QStringLiteral("TypedNote"));
    // The young patient is asked again at print time; No keeps the adult's digits.
    QStringList asked;
    w.ask = [&asked](const QString& q) {
        asked << q;
        return q != QStringLiteral("  For Children ? ");
    };
    QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(asked, QStringList{QStringLiteral("  For Children ? ")});
    ASSERT_EQ(host.previews.size(), 2);
    const QString page = host.previews.last().html;
    EXPECT_TRUE(page.contains(QStringLiteral("-5-7"))) << "quadrant 2 of row 1";
    EXPECT_TRUE(page.contains(QStringLiteral("TypedNote")));
    dental::chart::Chart shown = w.chart();
    shown.rows[1].setCell(25, dental::chart::Cell::Planned);
    shown.rows[1].setCell(27, dental::chart::Cell::Planned);
    shown.note.sharh = QStringLiteral("TypedNote");
    const dental::ChartPrint p = dental::chartPrint(db, state, shown);
    EXPECT_EQ(p.texts[0][1], QStringLiteral("-5-7")) << "quadrant 2 of row 1";
    EXPECT_EQ(p.sharh, QStringLiteral("TypedNote"));
    EXPECT_EQ(db.scalar("SELECT d25 FROM tarhe_dandan WHERE code_bimar = 70 AND code_tarhe_dandan = 1").toInt(), 0)
        << "printing saves nothing";

    // Yes prints this page in a child's letters, though the chart is an adult's; the chart keeps its flag.
    w.ask = [](const QString&) { return true; };
    QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(host.previews.size(), 3);
    EXPECT_TRUE(host.previews.last().html.contains(QStringLiteral("A-C-6")));
    EXPECT_TRUE(w.chart().note.adult);
    // A patient of the children's age or older is not asked: an adult's digits.
    db.exec("UPDATE bimaran SET sen = 30 WHERE code_bimar = 70");
    asked.clear();
    w.ask = [&asked](const QString& q) {
        asked << q;
        return true;
    };
    QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(host.previews.size(), 4);
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_TRUE(host.previews.last().html.contains(QStringLiteral("1-3-6")));
}

}  // namespace
