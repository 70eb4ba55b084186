/*
 * Calls the goods exports by their hook names, as a caller elsewhere in the program would, then
 * reopens the written desktop file and reads back what arrived. The fixture's temporary folder
 * serves as the program folder, and its recording host collects the messages and opened paths that
 * the tests compare. A hook answers the number of rows written, or -1 when the user lacks the
 * right.
 */
#include "core/desktop_db/GoodsExports.h"
#include "core/module/NamedHooks.h"
#include "core/money/Money.h"
#include "core/state/AppState.h"
#include "RecordingReportHost.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

struct GoodsExport : ::testing::Test {
    void SetUp() override {
        state.Program_Path = dir.path() + '/';
        desktop_db::registerGoodsDesktopExports();
        // The handler answers yes to every question, so an export runs without a user. It is set
        // through a free function and would outlive the fixture, hence the reset in TearDown.
        desktop_db::setHostAsk([](const QString&) { return true; });
    }
    void TearDown() override { desktop_db::setHostAsk({}); }
    // A file that cannot be opened yields no rows, so callers assert the size before they index.
    Rows side(const QString& sql) {
        const auto file = desktop_db::open(state, desktop_db::Mode::Read);
        return file ? file->rows(sql) : Rows{};
    }
    QTemporaryDir dir;
    AppState state;
    test::RecordingReportHost host;
};

QVariantMap goods(qint64 code, const QString& name, const QString& fi) {
    return {{"code_kala", code}, {"name_kala", name}, {"fi", Money::parse(fi).toVariant()}, {"mojodi", 2.5}};
}

}  // namespace

// The goods list arrives in the desktop file for administrators, which then opens on it.
TEST_F(GoodsExport, GoodsListForAdministrators) {
    const QVariantList rows{goods(1, QStringLiteral("گاز استریل"), "1234.5678"), goods(2, "B", "0")};
    EXPECT_EQ(modules::callHook("Export_Access_Kala", state, {QVariant(), rows}).toInt(), -1);
    EXPECT_EQ(host.messages.last(), desktop_db::msg::NoRight);
    state.Program_admin = true;
    EXPECT_EQ(modules::callHook("Export_Access_Kala", state, {QVariant(), rows}).toInt(), 2);
    const Rows r = side("SELECT code_kala, name_kala, fi, mojodi FROM kala ORDER BY rowid");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].text("name_kala"), QStringLiteral("گاز استریل"));
    // Compared as Money, so all four decimals count whatever type the file hands back.
    EXPECT_EQ(Money::fromVariant(r[0].value("fi")), Money::parse("1234.5678"));
    EXPECT_DOUBLE_EQ(r[1].value("mojodi").toDouble(), 2.5);
    EXPECT_EQ(host.folders, (QStringList{desktop_db::folderPath(state), desktop_db::filePath(state)}));
    EXPECT_EQ(host.messages.last(), desktop_db::msg::GoodsTable);
}

// Stock card lines take their goods' reorder level, 0 for goods not in the list.
TEST_F(GoodsExport, StockCardTakesReorderLevels) {
    state.rights.insert("ab_export_access", 1);
    const QVariantList lines{QVariantMap{{"code_kala", 1}, {"qin", 3}, {"radif", 1}},
                             QVariantMap{{"code_kala", 4}, {"qout", 1}, {"radif", 2}}};
    // Levels are keyed by the goods code as text: code 1 finds "1" and gets 12.5, code 4 has no
    // entry and gets 0.
    const QVariantMap levels{{"1", 12.5}};
    EXPECT_EQ(modules::callHook("Export_Access_Kardex_Kala", state, {QVariant(), lines, levels}).toInt(), 2);
    const Rows r = side("SELECT code_kala, hade_taghaza FROM anbar_itm ORDER BY radif");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[0].value("hade_taghaza").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(r[1].value("hade_taghaza").toDouble(), 0);
}
