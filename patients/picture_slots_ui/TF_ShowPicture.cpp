/*
 * Shows one picture at its natural size, centred in a frameless dialog that fills the screen. The
 * caller gives the image to setPicture and then runs the dialog. The dialog filters the label's
 * events, so a click on the picture accepts it, while Esc is left to QDialog.
 */
#include "patients/picture_slots_ui/TF_ShowPicture.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace clinic::patients::pictureslots {

TF_ShowPicture::TF_ShowPicture(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("TF_ShowPicture");
    // A borderless window is not maximised by every window manager: take the screen's area too.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    m_image = new QLabel(panel);
    m_image->setObjectName("Image1");
    m_image->setAlignment(Qt::AlignCenter);
    m_image->installEventFilter(this);
    auto* inner = new QVBoxLayout(panel);
    inner->addWidget(m_image, 0, Qt::AlignCenter);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
}

// The label is fixed to the image's own size, so the layout neither stretches nor shrinks it; a
// second call replaces both picture and size.
void TF_ShowPicture::setPicture(const QImage& image) {
    m_image->setPixmap(QPixmap::fromImage(image));
    m_image->setFixedSize(image.size());
}

bool TF_ShowPicture::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_image && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace clinic::patients::pictureslots
