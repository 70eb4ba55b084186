// A grid's saved column layout comes back as it was saved; a missing or damaged file leaves
// the grid's own layout.
#include "core/display/GridLayoutFile.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic::display;

namespace {

// The model is declared before the view, so the view is destroyed first and never holds a dead
// model. Its four columns give the header logical sections 0 to 3, the range the tests index into.
struct Grid {
    QStandardItemModel model{2, 4};
    QTableView view;
    Grid() { view.setModel(&model); }
    QHeaderView& header() { return *view.horizontalHeader(); }
};

TEST(GridLayoutFile, AMovedAndResizedColumnComesBack) {
    QTemporaryDir dir;
    const QString program = dir.path() + '/';
    {
        Grid g;
        g.header().moveSection(3, 0);
        // Width and hiding go by logical index, so the move just above does not change which
        // column they hit: 1 is widened and 2 hidden wherever they now stand.
        g.header().resizeSection(1, 217);
        g.header().setSectionHidden(2, true);
        ASSERT_EQ(saveGridLayout(g.header(), program, "Morajeat"), QString());
    }
    EXPECT_TRUE(QFile::exists(dir.path() + "/DBGrid/Morajeat/Morajeat.txt"));
    Grid g;
    ASSERT_TRUE(restoreGridLayout(g.header(), program, "Morajeat"));
    EXPECT_EQ(g.header().visualIndex(3), 0);
    EXPECT_EQ(g.header().sectionSize(1), 217);
    EXPECT_TRUE(g.header().isSectionHidden(2));
}

TEST(GridLayoutFile, AMissingOrDamagedFileLeavesTheDefault) {
    QTemporaryDir dir;
    const QString program = dir.path() + '/';
    Grid plain;
    const QByteArray defaults = plain.header().saveState();
    // Three kinds of damage: an empty file, text that is not base64, and sound base64 whose bytes
    // are no header state.
    const QByteArray bad[] = {"", "not base64 at all !!", QByteArray("garbage layout bytes").toBase64()};
    {
        Grid g;
        EXPECT_FALSE(restoreGridLayout(g.header(), program, "Morajeat"));   // no file yet
        EXPECT_EQ(g.header().saveState(), defaults);
    }
    QDir().mkpath(dir.path() + "/DBGrid/Morajeat");
    for (const QByteArray& content : bad) {
        SCOPED_TRACE(content.toStdString());
        QFile f(dir.path() + "/DBGrid/Morajeat/Morajeat.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        Grid g;
        EXPECT_FALSE(restoreGridLayout(g.header(), program, "Morajeat"));
        // Comparing the whole saved state shows that a refused file changed nothing, not even in
        // part.
        EXPECT_EQ(g.header().saveState(), defaults);
    }
}

}  // namespace
