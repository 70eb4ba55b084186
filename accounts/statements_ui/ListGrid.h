#pragma once
// The read-only grid the statement and balance lists share: whole rows selected, titles
// given, money columns right-aligned with their display text.
#include <QStringList>
#include <vector>

class QTableWidget;
class QWidget;

namespace clinic::accounts::ui {

QTableWidget* makeListGrid(QWidget* parent, const QString& objectName, const QStringList& titles);
// Replaces the grid's rows; the columns listed in moneyColumns align to the left (RTL end).
void fillListGrid(QTableWidget* grid, const std::vector<QStringList>& rows, const QList<int>& moneyColumns);
// Adds rows after the ones shown (a further page of a long list).
void appendListGrid(QTableWidget* grid, const std::vector<QStringList>& rows, const QList<int>& moneyColumns);
// The current row, -1 when none.
int currentListRow(const QTableWidget* grid);

}  // namespace clinic::accounts::ui
