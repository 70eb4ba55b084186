#pragma once
// A read-only list grid: whole rows, one at a time, no row numbers. The lists of the
// desks (calendars, rotas, queues, slot lists) share it so they look and act the same.
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

namespace clinic::ui {
inline QTableWidget* listGrid(const QString& objectName, const QStringList& titles, bool stretch = true,
                              QWidget* parent = nullptr) {
    auto* g = new QTableWidget(0, int(titles.size()), parent);
    g->setObjectName(objectName);
    g->setHorizontalHeaderLabels(titles);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    if (stretch) g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return g;
}
}  // namespace clinic::ui
