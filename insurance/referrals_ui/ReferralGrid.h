#pragma once
// The grids of the referral windows: titled columns, whole-row selection, rows of texts.
#include <QStringList>

class QTableWidget;
class QWidget;

namespace clinic::referrals {

// A read-only grid with the column titles.
QTableWidget* makeGrid(QWidget* parent, const char* objectName, const QStringList& titles);
// Fills one row with texts (items created as needed); editable marks the columns the user may change.
void setCells(QTableWidget* grid, int row, const QStringList& texts, const QList<bool>& editable = {});

}  // namespace clinic::referrals
