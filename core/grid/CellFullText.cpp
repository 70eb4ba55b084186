/*
 * Finds out whether a grid cell cuts its text short and, if so, shows the whole text as a tooltip.
 * The filter takes tooltip events bound for a view's viewport and asks cutCellText for the text
 * under the pointer. A text that comes back is shown and the event ends there; an empty answer
 * lets the event go on to the view.
 */
#include "core/grid/CellFullText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace clinic::grid {

QString cutCellText(const QAbstractItemView& view, const QPoint& pos) {
    const QModelIndex index = view.indexAt(pos);
    if (!index.isValid() || index.data(Qt::ToolTipRole).isValid()) return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return {};
    QFont font = view.font();
    const QVariant cellFont = index.data(Qt::FontRole);
    // A cell with its own font is measured in that font; a bold text may be cut where the view's
    // plain font would fit.
    if (cellFont.canConvert<QFont>()) font = cellFont.value<QFont>();
    // The room the delegate leaves for the text: the cell less the style's margins on both sides.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int room = view.visualRect(index).width() - 2 * margin;
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest > room ? text : QString();
}

namespace {

class CellFullText : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* viewport = qobject_cast<QWidget*>(watched);
        auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        // The event's position is in the watched widget's coordinates, and indexAt expects the
        // viewport's, so other children of a view are passed over.
        if (!view || view->viewport() != viewport) return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = cutCellText(*view, help->pos());
        if (text.isEmpty()) return false;  // the view's own tooltip, if any
        // The cell's rectangle makes Qt hide the tooltip once the pointer leaves that cell.
        QToolTip::showText(help->globalPos(), text, viewport, view->visualRect(view->indexAt(help->pos())));
        return true;
    }
};

}  // namespace

QObject* makeCellFullText(QObject* parent) { return new CellFullText(parent); }

void installCellFullText(QApplication& app) { app.installEventFilter(makeCellFullText(&app)); }

}  // namespace clinic::grid
