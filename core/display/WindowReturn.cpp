#include "core/display/WindowReturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace clinic::display {

namespace {
class WindowReturn : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Hide || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || !w->parentWidget() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        QPointer<QWidget> back = w->parentWidget()->window();
        QPointer<QWidget> hidden = w;
        // Once the closing window's own hand-over has run: a window the toolkit or the window
        // manager made active meanwhile keeps the keys.
        QTimer::singleShot(0, back, [back, hidden] {
            if (!back || !back->isVisible() || !back->isEnabled()) return;
            QWidget* active = QApplication::activeWindow();
            if (active && active != hidden && active->isVisible()) return;
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != back) return;
            back->activateWindow();
        });
        return false;
    }
};
}  // namespace

void installWindowReturn(QApplication& app) { app.installEventFilter(new WindowReturn(&app)); }

}  // namespace clinic::display
