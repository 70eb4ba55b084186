/*
 * Shows a picture and draws pen strokes straight into its pixels. Mouse and tablet events both end
 * in penDown, penTo and penUp; penDown opens a stroke only when drawing is allowed and a picture
 * is set, and penTo ignores moves outside a stroke. Positions arrive in widget coordinates and are
 * turned into picture pixels, so strokes land under the pen in a stretched view too.
 */
#include "patients/record_sheets_ui/PenCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTabletEvent>

namespace clinic::patients::recordsheets {

PenCanvas::PenCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_TabletTracking, false);
}

void PenCanvas::setPicture(const QImage& picture) {
    // QPainter cannot draw on indexed images, so the picture is brought to a format it can draw
    // on.
    m_picture = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    // A stroke begun on the old picture must not go on in the new one.
    m_penDown = false;
    if (!m_stretch) setFixedSize(m_picture.isNull() ? QSize(0, 0) : m_picture.size());
    updateGeometry();
    update();
}

void PenCanvas::setStretch(bool on) {
    m_stretch = on;
    if (on) {
        // setFixedSize pins both limits, so both are opened again to let the widget be resized.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(m_picture.isNull() ? QSize(0, 0) : m_picture.size());
    }
    updateGeometry();
    update();
}

QSize PenCanvas::sizeHint() const { return m_picture.isNull() ? QSize(0, 0) : m_picture.size(); }

void PenCanvas::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter p(this);
    if (m_stretch) p.drawImage(rect(), m_picture);
    else p.drawImage(QPoint(0, 0), m_picture);
}

QPointF PenCanvas::toPicture(const QPointF& w) const {
    if (!m_stretch || width() == 0 || height() == 0) return w;
    // A picture 800 wide in a view 400 wide turns x 100 into 200.
    return {w.x() * m_picture.width() / width(), w.y() * m_picture.height() / height()};
}

void PenCanvas::penDown(const QPointF& p) {
    if (!m_allowed || m_picture.isNull()) return;
    m_penDown = true;
    m_last = toPicture(p);
    // A tap leaves a dot, as a pen would.
    penTo(p);
}

void PenCanvas::penTo(const QPointF& p) {
    if (!m_penDown) return;
    const QPointF to = toPicture(p);
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, m_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(m_last, to);
    m_last = to;
    update();
}

void PenCanvas::penUp() { m_penDown = false; }

void PenCanvas::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) penDown(e->position());
}

void PenCanvas::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) penTo(e->position());
}

void PenCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        // The release point is drawn too, so the stroke reaches the spot where the button came up.
        penTo(e->position());
        penUp();
    }
}

void PenCanvas::tabletEvent(QTabletEvent* e) {
    switch (e->type()) {
    case QEvent::TabletPress: penDown(e->position()); break;
    case QEvent::TabletMove: penTo(e->position()); break;
    case QEvent::TabletRelease: penTo(e->position()); penUp(); break;
    default: break;
    }
    // Accepted: the platform then sends no mouse events for the same pen.
    e->accept();
}

}  // namespace clinic::patients::recordsheets
