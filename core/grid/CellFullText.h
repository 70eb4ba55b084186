#pragma once
// A grid cell too narrow for its text (a long doctor's name, a long description) shows the
// whole text as a tooltip when the pointer rests on it. One filter on the application serves
// every grid, so no window has to remember it.
#include <QPoint>
#include <QString>

class QAbstractItemView;
class QApplication;
class QObject;

namespace clinic::grid {

// The whole text of the cell under `pos` (viewport coordinates) when the cell cuts it short;
// empty when it fits, when there is no cell there, or when the model gives its own tooltip.
QString cutCellText(const QAbstractItemView& view, const QPoint& pos);

// The filter itself, for tests; installCellFullText puts one on the application.
QObject* makeCellFullText(QObject* parent);
void installCellFullText(QApplication& app);

}  // namespace clinic::grid
