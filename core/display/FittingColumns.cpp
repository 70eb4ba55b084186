/*
 * Moves a set of widgets into a grid inside a scroll area and picks the column count from the
 * viewport's width. A helper object owned by the area watches the viewport for resizes and
 * rebuilds the grid when the count changes.
 */
#include "core/display/FittingColumns.h"
#include <QEvent>
#include <QGridLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace clinic::display {

namespace {

class ColumnFitter : public QObject {
public:
    ColumnFitter(QScrollArea* area, const QList<QWidget*>& items) : QObject(area), m_area(area) {
        // Guarded pointers let an item be destroyed elsewhere; the next resize closes its gap.
        for (QWidget* w : items) m_items << w;
        auto* holder = new QWidget;
        m_grid = new QGridLayout(holder);
        // The items move before setWidget, which deletes the area's previous widget and would take
        // along any items still inside it.
        for (QWidget* w : items) w->setParent(holder);
        area->setWidget(holder);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->viewport()->installEventFilter(this);
        relayout(area->viewport()->width());
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) relayout(m_area->viewport()->width());
        return false;
    }

private:
    void relayout(int width) {
        int widest = 1;
        QList<QWidget*> shown;
        for (const QPointer<QWidget>& w : m_items)
            if (w) {
                shown << w;
                widest = std::max(widest, w->sizeHint().width());
            }
        const QMargins m = m_grid->contentsMargins();
        const int spacing = std::max(0, m_grid->horizontalSpacing());
        // Room for the vertical bar is set aside even while it is hidden, so the columns still fit
        // once it appears.
        const int usable = width - m.left() - m.right() - m_area->verticalScrollBar()->sizeHint().width();
        // One spacing is added because n columns have n - 1 gaps. With usable 400, widest 120 and
        // spacing 6, 406 / 126 gives 3 columns. A width too small for one still gives 1.
        const int columns = std::max(1, (usable + spacing) / (widest + spacing));
        // The starting values 0 and -1 match no real layout, so the first call always fills the
        // grid.
        if (columns == m_columns && shown.size() == m_shown) return;
        m_columns = columns;
        m_shown = int(shown.size());
        for (QWidget* w : shown) m_grid->removeWidget(w);
        for (int i = 0; i < shown.size(); ++i) m_grid->addWidget(shown[i], i / columns, i % columns);
    }

    QScrollArea* m_area;
    QGridLayout* m_grid;
    QList<QPointer<QWidget>> m_items;
    int m_columns = 0;
    int m_shown = -1;
};

}  // namespace

void fitInColumns(QScrollArea* area, const QList<QWidget*>& items) { new ColumnFitter(area, items); }

}  // namespace clinic::display
