#pragma once
// Whether a grid's cell editor is open. A grid hands the typed text over while its editor is
// still open (Enter queues the hand-over, leaving the cell hands it over on the way out): a
// message box shown then would close the editor under the view, so the laboratory's grids
// act on a typed value once the editor is gone.
#include <QAbstractItemView>
#include <QMetaObject>
#include <functional>

namespace clinic::lab::prompts {

class CellEditor : public QAbstractItemView {
public:
    static bool open(const QAbstractItemView* view) {
        // The view's own state, read through a member pointer formed in a derived class.
        const auto state = &CellEditor::state;
        return (view->*state)() == EditingState;
    }
    // Runs `f` once an open editor's Enter has been dealt with: after the queued hand-over and
    // after what the hand-over queues in turn (the grid acting on the typed value). Moving the
    // current cell earlier would close the editor under its queued hand-over.
    static void afterHandOver(QObject* context, std::function<void()> f) {
        QMetaObject::invokeMethod(context, [context, f = std::move(f)] {
            QMetaObject::invokeMethod(context, f, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
    }
};

}  // namespace clinic::lab::prompts
