#pragma once
// Tab order as a form reads. Qt's Tab follows the order in which widgets came into their
// window, so a box moved later into a cell of its own (beside a button that fills it) comes
// last, and Tab jumps from the form's first boxes to its bottom and on to other panels.
#include <vector>

class QLayout;
class QWidget;

namespace clinic::display {

// The widgets Tab can reach inside `layout`, in reading order: a grid row by row, each row
// in its column order (the first column is the right one in a right-to-left window), a box
// layout in its order, through nested layouts, the inner layouts of plain widgets and the
// contents of scroll areas. Hidden and disabled ones stay in their place: Tab passes them
// over while they are, and finds them again when they are shown or enabled.
std::vector<QWidget*> tabStops(QLayout* layout);

// Chains the Tab order of the widgets of `host`'s layout in reading order; the first comes
// after `after` when given. Returns the last widget chained (after, when none).
QWidget* tabInReadingOrder(QWidget* host, QWidget* after = nullptr);

}  // namespace clinic::display
