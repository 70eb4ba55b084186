#pragma once
// Rows shown in a list grid, one field per column, as plain text; the row's position in
// the rows is kept with its first cell (Qt::UserRole) so a sorted grid still finds its row.
#include "core/db/Row.h"
#include <QStringList>

class QTableWidget;

namespace clinic::messaging {

void showRows(QTableWidget* grid, const Rows& rows, const QStringList& fields);
// The index in the rows of the grid's current row, -1 when there is none.
int currentRowIndex(const QTableWidget* grid);
// Puts the grid's cursor on the row whose index in the rows is `index`.
void selectRowIndex(QTableWidget* grid, int index);

}  // namespace clinic::messaging
