#pragma once
// A long list of small widgets (the users window's rights, one check box each) in as many
// columns as the scroll area's width holds: the list scrolls down, never sideways.
#include <QList>

class QScrollArea;
class QWidget;

namespace clinic::display {

// Lays `items` out in the area's widget and lays them out again whenever the area's width
// changes.
void fitInColumns(QScrollArea* area, const QList<QWidget*>& items);

}  // namespace clinic::display
