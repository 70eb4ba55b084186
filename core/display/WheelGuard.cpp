#include "core/display/WheelGuard.h"
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace clinic::display {

namespace {
class WheelGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // Every event of the program passes here: the two kinds that matter are picked first.
        if (e->type() != QEvent::Wheel && e->type() != QEvent::Polish) return false;
        auto* box = qobject_cast<QComboBox*>(o);
        if (!box) return false;
        // A list box's toolkit focus policy takes the focus on the wheel, before the wheel
        // reaches it: it would always be "the box the user works in". Click and Tab still do.
        if (e->type() == QEvent::Polish && box->focusPolicy() == Qt::WheelFocus) box->setFocusPolicy(Qt::StrongFocus);
        if (e->type() != QEvent::Wheel || box->hasFocus()) return false;
        // Ignored, the wheel goes on to the widgets around the box: a scrolling page scrolls.
        e->ignore();
        return true;
    }
};
}  // namespace

QObject* makeWheelGuard(QObject* parent) { return new WheelGuard(parent); }

void installWheelGuard(QApplication& app) { app.installEventFilter(makeWheelGuard(&app)); }

}  // namespace clinic::display
