// The shared column layout: only an administrator saves it, and what was saved comes back in
// a new grid of the same columns.
#include "core/grid/ColumnLayout.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

struct Grid {
    QStandardItemModel model{1, 5};
    QTableView view;
    Grid() { view.setModel(&model); }
    QHeaderView& header() { return *view.horizontalHeader(); }
};

TEST(ColumnLayout, SavedByAnAdministratorAndLoadedByAnyone) {
    QTemporaryDir dir;
    qputenv("CLINIC_HOME", dir.path().toUtf8());
    const QString file = paths::programPath() + "DBGrid/Noskhehha/Noskhehha.txt";
    AppState clerk, admin;
    admin.Program_admin = true;
    Grid g;
    g.header().moveSection(4, 0);
    g.header().resizeSection(2, 173);
    g.header().hideSection(1);

    const grid::LayoutSave refused = grid::saveColumnLayout(clerk, g.header(), "Noskhehha");
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.message, grid::noRightText());
    EXPECT_FALSE(QFileInfo::exists(file));

    const grid::LayoutSave saved = grid::saveColumnLayout(admin, g.header(), "Noskhehha");
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.message, grid::layoutSavedText());

    Grid again;
    ASSERT_TRUE(grid::loadColumnLayout(again.header(), "Noskhehha"));
    EXPECT_EQ(again.header().logicalIndex(0), 4);
    EXPECT_EQ(again.header().sectionSize(2), 173);
    EXPECT_TRUE(again.header().isSectionHidden(1));
    Grid other;
    EXPECT_FALSE(grid::loadColumnLayout(other.header(), "Nameha"));   // nothing saved under that name
    qunsetenv("CLINIC_HOME");
}

}  // namespace
