/*
 * Builds a titled grid without rows and fills it row by row. makeGrid turns the edit triggers off,
 * so a cell that setCells marks editable does not open by typing or clicking until a caller sets
 * other triggers.
 */
#include "insurance/referrals_ui/ReferralGrid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace clinic::referrals {

QTableWidget* makeGrid(QWidget* parent, const char* objectName, const QStringList& titles) {
    auto* g = new QTableWidget(0, int(titles.size()), parent);
    g->setObjectName(objectName);
    g->setHorizontalHeaderLabels(titles);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void setCells(QTableWidget* grid, int row, const QStringList& texts, const QList<bool>& editable) {
    for (int c = 0; c < texts.size(); ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (editable.value(c)) f |= Qt::ItemIsEditable;
        item->setFlags(f);
        // The grid takes ownership and deletes the item it replaces; itemChanged fires here unless
        // signals are blocked.
        grid->setItem(row, c, item);
    }
}

}  // namespace clinic::referrals
