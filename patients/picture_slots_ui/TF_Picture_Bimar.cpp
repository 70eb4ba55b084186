/*
 * Shows one patient's picture slots as a grid of thumbnails, with a fill button under each. A
 * patient arrives on the first show or through the picker, and Load_Picture_Bimar records the code
 * in m_patient, which later fills depend on. Slot numbers run from 1, while m_images and m_buttons
 * are indexed from 0. A thumbnail also carries its full QImage as a property, so a click opens the
 * viewer without reading the store again.
 */
#include "patients/picture_slots_ui/TF_Picture_Bimar.h"

#include "core/state/AppState.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/history_ui/PatientBar.h"
#include "patients/picture_slots/PictureSlots.h"
#include "patients/picture_slots_ui/TF_ShowPicture.h"
#include "patients/registry_ui/PatientWindows.h"

#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::patients::pictureslots {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct Hooks {
    TF_Picture_Bimar::Picker picker;
    TF_Picture_Bimar::FileChooser chooser;
    TF_Picture_Bimar::ModalRunner runner;
};
// The static is built on first use and shared by all windows, so setHooks can be called before a
// window exists.
Hooks& hooks() {
    static Hooks h;
    return h;
}

// The thumbnail keeps the picture itself for the viewer, which shows it at natural size.
constexpr const char* kPicture = "picture";

}  // namespace

void TF_Picture_Bimar::setHooks(Picker picker, FileChooser chooser, ModalRunner runner) {
    hooks() = {std::move(picker), std::move(chooser), std::move(runner)};
}

TF_Picture_Bimar::TF_Picture_Bimar(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TF_Picture_Bimar");
    setWindowTitle(u("تصاوير بيمار"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 620);

    const history::PatientBar bar = history::makePatientBar(this);
    m_code = bar.code;
    m_name = bar.name;

    auto* slotGrid = new QGridLayout;
    for (int n = 1; n <= kSlotCount; ++n) {
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image%1").arg(n));
        image->setScaledContents(true);
        image->setFixedSize(150, 110);
        image->setFrameStyle(QFrame::Box);
        // An empty slot keeps its place, so the buttons stay where they are.
        QSizePolicy keep = image->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        image->setSizePolicy(keep);
        image->hide();
        image->installEventFilter(this);
        auto* button = new QPushButton(u("..."), this);
        button->setObjectName(QStringLiteral("BB_%1").arg(n));
        // In a QDialog a push button is auto-default, so without this Enter could press one and
        // open the file dialog.
        button->setAutoDefault(false);
        // Stays disabled until Load_Picture_Bimar has set a patient to store the picture under.
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, n] { fillSlot(n); });
        auto* cell = new QVBoxLayout;
        cell->addWidget(image, 0, Qt::AlignCenter);
        cell->addWidget(button, 0, Qt::AlignCenter);
        auto* holder = new QWidget(this);
        holder->setMinimumSize(160, 150);
        holder->setLayout(cell);
        // Five slots to a row: slot 7 lands in row (7 - 1) / 5 = 1, column (7 - 1) % 5 = 1.
        slotGrid->addWidget(holder, (n - 1) / 5, (n - 1) % 5);
        m_images << image;
        m_buttons << button;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar.row);
    layout->addLayout(slotGrid);
    layout->addStretch();

    connect(bar.select, &QPushButton::clicked, this, [this] { choosePatient(); });
}

void TF_Picture_Bimar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window can be hidden and shown again; the flag keeps a later show from replacing the
    // patient chosen here.
    if (m_shown) return;
    m_shown = true;
    // The patient picked last anywhere in the program; the name label keeps its text.
    Load_Picture_Bimar(m_state.Code_Bimar_Entekhabi);
}

void TF_Picture_Bimar::choosePatient() {
    // The picker returns just the code. The name is read from the state afterwards, so a
    // replacement picker must set it there for the label to match.
    const qint64 code = hooks().picker ? hooks().picker(m_state, this) : pickPatient(m_state, this);
    if (code < 1) return;
    m_name->setText(m_state.Name_Bimar_Entekhabi);
    Load_Picture_Bimar(code);
}

void TF_Picture_Bimar::Load_Picture_Bimar(qint64 code) {
    // Temporary patients (codes below 1) have no slots.
    if (code < 1) return;
    m_patient = code;
    m_code->setText(QString::number(code));
    // The result is indexed up to kSlotCount - 1 without a check, so loadSlots must give an entry
    // for empty slots too, as a null image.
    const std::vector<QImage> pictures = loadSlots(code);
    for (int i = 0; i < kSlotCount; ++i) {
        QLabel* image = m_images[i];
        image->setProperty(kPicture, pictures[i]);
        // The empty pixmap removes the previous patient's picture from the label before it is
        // hidden.
        image->setPixmap(pictures[i].isNull() ? QPixmap() : QPixmap::fromImage(pictures[i]));
        image->setVisible(!pictures[i].isNull());
    }
    for (QPushButton* b : m_buttons) b->setEnabled(true);
}

void TF_Picture_Bimar::fillSlot(int slot) {
    if (m_patient < 1 || slot < 1 || slot > kSlotCount) return;
    const QString file = hooks().chooser ? hooks().chooser(this)
                                         : QFileDialog::getOpenFileName(this, QString(), QString(), fileFilter());
    if (file.isEmpty()) return;
    const QString refusal = pictureslots::fillSlot(m_patient, slot, file);
    if (!refusal.isEmpty()) {
        clinical::tell(this, refusal);
        return;
    }
    // Read back from the store, so the thumbnail shows what was saved rather than the chosen file.
    const QImage stored = loadSlots(m_patient)[slot - 1];
    QLabel* image = m_images[slot - 1];
    image->setProperty(kPicture, stored);
    image->setPixmap(QPixmap::fromImage(stored));
    image->setVisible(!stored.isNull());
}

void TF_Picture_Bimar::showSlot(int slot) {
    if (slot < 1 || slot > kSlotCount) return;
    const QImage picture = m_images[slot - 1]->property(kPicture).value<QImage>();
    if (picture.isNull()) return;
    TF_ShowPicture viewer(this);
    viewer.setPicture(picture);
    if (hooks().runner) hooks().runner(viewer);
    else viewer.exec();
}

bool TF_Picture_Bimar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // The cast gives null for a watched object that is not a label; null is not in the list,
        // so the index is -1 and the event goes on to QDialog.
        const int at = m_images.indexOf(qobject_cast<QLabel*>(watched));
        if (at >= 0) {
            showSlot(at + 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace clinic::patients::pictureslots
