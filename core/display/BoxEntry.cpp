#include "core/display/BoxEntry.h"
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace clinic::display {

namespace {
class BoxEntrySelection : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // Tab, Backtab and shortcuts already select in QLineEdit itself; a focus set by the
        // program arrives as OtherFocusReason and selected nothing.
        if (e->type() != QEvent::FocusIn) return false;
        auto* box = qobject_cast<QLineEdit*>(o);
        if (!box) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::OtherFocusReason && !box->text().isEmpty()) box->selectAll();
        // An empty box that its window fills as the user enters it (the working date of a
        // search) selects what was filled, however the user came in (a click too): what is
        // typed then replaces it instead of being added after it. The window's own filter
        // runs after this one, so the check waits until the focus event is done.
        if (box->text().isEmpty() && !box->isReadOnly() && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason) {
            QPointer<QLineEdit> entered(box);
            QTimer::singleShot(0, box, [entered] {
                if (entered && entered->hasFocus() && !entered->text().isEmpty() && !entered->isModified() &&
                    !entered->hasSelectedText())
                    entered->selectAll();
            });
        }
        return false;
    }
};
}  // namespace

QObject* makeBoxEntrySelection(QObject* parent) { return new BoxEntrySelection(parent); }

void installBoxEntrySelection(QApplication& app) { app.installEventFilter(makeBoxEntrySelection(&app)); }

}  // namespace clinic::display
