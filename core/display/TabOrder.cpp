#include "core/display/TabOrder.h"

#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QWidget>

#include <set>

namespace clinic::display {

namespace {

void collect(QLayout* layout, std::vector<QWidget*>& out);

void collectWidget(QWidget* w, std::vector<QWidget*>& out) {
    if (!w) return;
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
        if (scroll->widget() && scroll->widget()->layout()) collect(scroll->widget()->layout(), out);
        return;
    }
    // A box and its own inner parts (a combo's line edit) are one stop; a plain holder of
    // other widgets is read through its layout.
    if (w->focusPolicy() & Qt::TabFocus) {
        out.push_back(w);
        return;
    }
    if (w->layout()) collect(w->layout(), out);
}

void collectItem(QLayoutItem* item, std::vector<QWidget*>& out) {
    if (!item) return;
    if (QWidget* w = item->widget()) collectWidget(w, out);
    else if (QLayout* l = item->layout()) collect(l, out);
}

void collect(QLayout* layout, std::vector<QWidget*>& out) {
    if (!layout) return;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        std::set<QLayoutItem*> seen;   // an item spanning cells is read once, at its first cell
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) {
                QLayoutItem* item = grid->itemAtPosition(r, c);
                if (item && seen.insert(item).second) collectItem(item, out);
            }
        return;
    }
    for (int i = 0; i < layout->count(); ++i) collectItem(layout->itemAt(i), out);
}

}  // namespace

std::vector<QWidget*> tabStops(QLayout* layout) {
    std::vector<QWidget*> out;
    collect(layout, out);
    return out;
}

QWidget* tabInReadingOrder(QWidget* host, QWidget* after) {
    QWidget* previous = after;
    for (QWidget* w : tabStops(host ? host->layout() : nullptr)) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
    return previous;
}

}  // namespace clinic::display
