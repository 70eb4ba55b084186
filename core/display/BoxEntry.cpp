#include "core/display/BoxEntry.h"
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace clinic::display {

namespace {
class BoxEntrySelection : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // Tab, Backtab and shortcuts already select in QLineEdit itself; a focus set by the
        // program arrives as OtherFocusReason and selected nothing.
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() == Qt::OtherFocusReason) {
            if (auto* box = qobject_cast<QLineEdit*>(o); box && !box->text().isEmpty()) box->selectAll();
        }
        return false;
    }
};
}  // namespace

QObject* makeBoxEntrySelection(QObject* parent) { return new BoxEntrySelection(parent); }

void installBoxEntrySelection(QApplication& app) { app.installEventFilter(makeBoxEntrySelection(&app)); }

}  // namespace clinic::display
