/*
 * Sets or clears a box's background: colourBox goes through the palette for a list box and a style
 * sheet for other widgets, while paintBox changes just the palette's base.
 */
#include "core/display/BoxColours.h"
#include <QComboBox>
#include <QPalette>
#include <QWidget>

namespace clinic::display {

void paintBox(QWidget* box, const QColor& colour) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

void colourBox(QWidget* box, const QColor& colour) {
    if (auto* list = qobject_cast<QComboBox*>(box)) {
        if (!colour.isValid()) {
            list->setPalette(QPalette());   // nothing of its own: the window's palette again
            return;
        }
        QPalette p = list->palette();
        p.setColor(QPalette::Base, colour);
        p.setColor(QPalette::Button, colour);
        list->setPalette(p);
        return;
    }
    // This replaces the box's whole style sheet, so other rules set on it are lost. SkyBlue gives
    // "background: #a6caf0;".
    box->setStyleSheet(colour.isValid() ? QStringLiteral("background: %1;").arg(colour.name()) : QString());
}

}  // namespace clinic::display
