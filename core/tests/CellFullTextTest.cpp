// A grid cell too narrow for a long name gives the whole name on hover; a cell that shows
// all of its text, or whose model gives its own tooltip, is left alone.
#include "core/grid/CellFullText.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

const QString LongName = QStringLiteral("دكتر محمدرضا عبدالحسين زاده اصفهاني");

struct Grid {
    QStandardItemModel model{1, 3};
    QTableView view;
    Grid() {
        model.setItem(0, 0, new QStandardItem(LongName));
        model.setItem(0, 1, new QStandardItem(QStringLiteral("12")));
        auto* own = new QStandardItem(LongName);
        own->setToolTip(QStringLiteral("own"));
        model.setItem(0, 2, own);
        view.setModel(&model);
        view.resize(600, 200);
        for (int c = 0; c < 3; ++c) view.setColumnWidth(c, 80);
        view.show();
    }
    QPoint centre(int column) const { return view.visualRect(model.index(0, column)).center(); }
};

TEST(CellFullText, ACutCellGivesItsWholeTextAndAFittingOneNothing) {
    Grid g;
    EXPECT_EQ(grid::cutCellText(g.view, g.centre(0)), LongName);
    EXPECT_TRUE(grid::cutCellText(g.view, g.centre(1)).isEmpty());
    EXPECT_TRUE(grid::cutCellText(g.view, g.centre(2)).isEmpty()) << "the model's own tooltip stays";
    EXPECT_TRUE(grid::cutCellText(g.view, QPoint(590, 190)).isEmpty()) << "no cell there";
    g.view.setColumnWidth(0, 600);
    EXPECT_TRUE(grid::cutCellText(g.view, g.centre(0)).isEmpty()) << "wide enough now";
}

TEST(CellFullText, TheApplicationFilterShowsItOnHover) {
    Grid g;
    QObject* filter = grid::makeCellFullText(qApp);
    qApp->installEventFilter(filter);
    const QPoint at = g.centre(0);
    QHelpEvent hover(QEvent::ToolTip, at, g.view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(g.view.viewport(), &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), LongName);
    QToolTip::hideText();
    qApp->removeEventFilter(filter);
    delete filter;
}

}  // namespace
