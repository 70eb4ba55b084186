#include "core/tests/RecordingReportHost.h"
#include "reception/charts/ChartData.h"
#include "reception/charts_ui/ChartWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QColor>
#include <QImage>
#include <cstdlib>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::charts;

namespace {

DataTable doctors() {
    DataTable t({"code_pezeshk", "name_pezeshk", "s_azad"});
    t.setMoneyField("s_azad");
    t.addRow({6, "Dr B", Money::parse("1034.5679").toVariant()});
    t.addRow({5, "Dr A", Money::parse("899999999999.9991").toVariant()});
    return t;
}

class ChartsTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("CLINIC_HOME", home.path().toUtf8()); }
    QTemporaryDir home;
    test::RecordingReportHost host;
};

// Labels and values come from the rows in their order; the titles carry the search's dates
// as given (empty when none) and the month chart names the doctor only when one was chosen.
TEST_F(ChartsTest, DataComesFromTheRowsInTheirOrder) {
    reception::search::ReportParams p;
    p.Tarikh_Az_Gozaresh = "1403/05/01";
    const ChartData d = doctorsChart(doctors(), p);
    EXPECT_EQ(d.designTitle, QStringLiteral("هزينه آزاد پزشكان"));
    ASSERT_EQ(d.points.size(), 2);
    EXPECT_EQ(d.points[0].label, "Dr B");
    EXPECT_DOUBLE_EQ(d.points[1].value, 899999999999.9991);
    EXPECT_EQ(d.title, QStringList{QStringLiteral("  نمودار كاركرد پزشكان از تاريخ   1403/05/01  تا   ")});

    DataTable m({"code_mah", "s_azad"});
    m.addRow({5, Money::parse("10.5").toVariant()});
    EXPECT_EQ(monthsChart(m, {}).title, QStringList{QStringLiteral("  نمودار هزينه درمان به تفكيك ماه از تاريخ    تا   ")});
    p.Onvan_Pezeshk_Gozaresh = "[Dr A ][5]";
    const ChartData months = monthsChart(m, p);
    EXPECT_EQ(months.title.size(), 2);
    EXPECT_EQ(months.title[1], "[Dr A ][5]");
    EXPECT_EQ(months.points[0].label, "5");
    EXPECT_EQ(months.kind, ChartKind::Bars);

    EXPECT_EQ(pictureName("Nemodar_Pezeshkan_", QTime(9, 5, 7)), "Nemodar_Pezeshkan_9_5_7.bmp");
    EXPECT_EQ(pictureName("Nemodar_Bakhshha_", QTime(23, 59, 0)), "Nemodar_Bakhshha_23_59_0.bmp");
}

// Closing the window saves the chart as a bitmap in the program folder and opens that
// folder, also for a chart without rows; a picture that cannot be written opens nothing.
TEST_F(ChartsTest, ClosingSavesThePictureAndOpensTheFolder) {
    for (const ChartData& d : {doctorsChart(doctors(), {}), monthsChart(DataTable({"code_mah", "s_azad"}), {})}) {
        host.folders.clear();
        ChartWindow w(d);
        w.show();
        w.close();
        w.close();   // saved once
        ASSERT_FALSE(w.savedFile().isEmpty()) << d.filePrefix.toStdString();
        EXPECT_EQ(QFileInfo(w.savedFile()).absolutePath(), QDir(home.path()).absolutePath());
        EXPECT_TRUE(QFileInfo(w.savedFile()).fileName().startsWith(d.filePrefix));
        const QImage picture(w.savedFile(), "BMP");
        EXPECT_FALSE(picture.isNull());
        EXPECT_EQ(host.folders.size(), 1);
    }
    ChartWindow w(doctorsChart(doctors(), {}));
    host.folders.clear();
    EXPECT_TRUE(savePicture(w, "Nemodar_Pezeshkan_", home.filePath("missing/folder")).isEmpty());
    EXPECT_TRUE(host.folders.isEmpty());
    EXPECT_EQ(host.messages.size(), 1);
}

// Each bar stands on a category of its own: an empty or repeated label is kept apart, so a
// month without a number (lines written without their month) never hides the others' bars.
TEST_F(ChartsTest, EveryBarHasACategoryOfItsOwnAndIsDrawn) {
    struct Case { QStringList labels; QStringList categories; };
    const Case cases[] = {
        {{"5", "6"}, {"5", "6"}},
        {{"", "5"}, {"-", "5"}},
        {{"5", "5"}, {"5", "5 (2)"}},
    };
    for (const Case& c : cases) {
        ChartData d;
        d.kind = ChartKind::Bars;
        for (const QString& l : c.labels) d.points << ChartPoint{l, 1};
        EXPECT_EQ(barLabels(d), c.categories) << c.labels.join('|').toStdString();
    }

    DataTable months({"code_mah", "s_azad"});
    months.setMoneyField("s_azad");
    months.addRow({QVariant(), Money().toVariant()});                 // payments with no month
    months.addRow({5, Money::parse("3600000").toVariant()});
    ChartWindow w(monthsChart(months, {}));
    w.resize(800, 600);
    w.show();
    const QImage shot = w.grab().toImage();
    w.hide();
    // The second set's colour of the default theme fills the month's bar.
    int bar = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor p = shot.pixelColor(x, y);
            if (std::abs(p.red() - 0x99) < 8 && std::abs(p.green() - 0xca) < 8 && std::abs(p.blue() - 0x53) < 8) ++bar;
        }
    EXPECT_GT(bar, 1000) << "the month's bar is drawn";
}

}  // namespace
