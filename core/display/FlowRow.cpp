/*
 * Lays items out in a line that wraps to further lines when the width runs out. The one routine
 * arrange does both the measuring for heightForWidth and the placing for setGeometry, so the
 * height asked for agrees with the lines drawn. Empty items, such as hidden widgets, take no room
 * in any of the sizes or in the placing.
 */
#include "core/display/FlowRow.h"
#include <QStyle>
#include <QWidget>

namespace clinic::display {

FlowRow::FlowRow(QWidget* parent, int spacing) : QLayout(parent), m_spacing(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items and must delete them itself; takeAt gives null once the list is empty,
// which ends the loop.
FlowRow::~FlowRow() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowRow::addItem(QLayoutItem* item) { m_items.append(item); }
int FlowRow::count() const { return int(m_items.size()); }
// An index out of range gives null, which Qt relies on to end its walk over a layout's items.
QLayoutItem* FlowRow::itemAt(int index) const { return m_items.value(index); }
QLayoutItem* FlowRow::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}
Qt::Orientations FlowRow::expandingDirections() const { return {}; }
bool FlowRow::hasHeightForWidth() const { return true; }
int FlowRow::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowRow::minimumSize() const {
    // As narrow as its widest button: the rest goes onto further lines.
    QSize size;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowRow::sizeHint() const {
    // All on one line, when there is room.
    int width = 0, height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint();
        // The gap is added only once something stands before the item, so none leads the line.
        width += (width ? m_spacing : 0) + s.width();
        height = std::max(height, s.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowRow::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const Qt::LayoutDirection dir = parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
    int x = area.x(), y = area.y(), lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint();
        // right() is x + width - 1, hence the + 1: in an area 100 wide, an item 40 wide at x 60
        // still fits. The first item of a line never wraps, so one wider than the area does not
        // leave a blank line above it.
        if (x > area.x() && x + s.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + m_spacing;
            lineHeight = 0;
        }
        // Laid out from the left, then mirrored in a right-to-left window: the first button
        // stands on the right, as in a plain row.
        if (apply) item->setGeometry(QStyle::visualRect(dir, area, QRect(QPoint(x, y), s)));
        x += s.width() + m_spacing;
        lineHeight = std::max(lineHeight, s.height());
    }
    const QMargins m = contentsMargins();
    // Measured from the top of rect, so the top margin is included. Three items of 90 by 30 in a
    // width of 200, with spacing 6 and no margins, put two on the first line and one on the
    // second: 36 + 30 = 66.
    return y + lineHeight - rect.y() + m.bottom();
}

}  // namespace clinic::display
