#pragma once
// The picture of the record-sheet window and the pen that writes on it: a picture drawn at
// its own size (or stretched to the view), on which, while drawing is allowed, the mouse or
// a tablet's pen draws black lines of the set width into the picture itself.
#include <QImage>
#include <QWidget>

namespace clinic::patients::recordsheets {

class PenCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PenCanvas(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);   // a null picture clears the view
    const QImage& picture() const { return m_picture; }
    void setStretch(bool on);
    bool stretch() const { return m_stretch; }
    void setDrawing(bool allowed) { m_allowed = allowed; m_penDown = false; }
    bool drawing() const { return m_allowed; }
    void setPenWidth(int width) { m_width = width < 1 ? 1 : width; }
    int penWidth() const { return m_width; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void tabletEvent(QTabletEvent* e) override;

private:
    QPointF toPicture(const QPointF& widgetPoint) const;
    void penDown(const QPointF& p);
    void penTo(const QPointF& p);
    void penUp();

    QImage m_picture;
    bool m_stretch = false;
    bool m_allowed = false;
    bool m_penDown = false;
    int m_width = 3;
    QPointF m_last;
};

}  // namespace clinic::patients::recordsheets
