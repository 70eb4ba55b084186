#include "core/display/BoxColours.h"
#include <QPalette>
#include <QWidget>

namespace clinic::display {

void paintBox(QWidget* box, const QColor& colour) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

}  // namespace clinic::display
