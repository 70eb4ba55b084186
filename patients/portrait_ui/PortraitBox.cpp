/*
 * Shows the current patient's portrait in a label and changes it from a pop-up menu. The box holds
 * no patient code: it asks the currentCode callback at each use. showCurrent loads the picture and
 * its Shown value together, and both commands hand that value back to the portrait functions. The
 * owner therefore has to call showCurrent after switching patients, or the commands would act on
 * the new patient with the old version.
 */
#include "patients/portrait_ui/PortraitBox.h"
#include "core/state/AppState.h"
#include "patients/portrait/Portrait.h"

#include <QAction>
#include <QFileDialog>

namespace clinic::patients::portrait {

namespace {
std::function<QString(QWidget*, const QString&)>& chooser() {
    static std::function<QString(QWidget*, const QString&)> f;
    return f;
}
}  // namespace

void PortraitBox::setFileChooser(std::function<QString(QWidget*, const QString&)> choose) {
    chooser() = std::move(choose);
}

PortraitBox::PortraitBox(AppState& state, std::function<qint64()> currentCode, Inform inform, Ask ask,
                         QWidget* parent)
    : QLabel(parent), m_state(state), m_code(std::move(currentCode)), m_inform(std::move(inform)),
      m_ask(std::move(ask)) {
    setObjectName("aks_bimar_person");
    setScaledContents(true);
    setFixedSize(150, 180);
    setFrameShape(QFrame::Box);
    // With this policy Qt builds the pop-up menu from the actions added to the widget below.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto action = [this](const char* name, const char* caption, void (PortraitBox::*run)()) {
        auto* a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, run);
        addAction(a);
    };
    action("N_Add_Aks", "اضافه تصوير", &PortraitBox::addPicture);
    action("N_Del_Aks", "حذف تصوير", &PortraitBox::deletePicture);
}

void PortraitBox::showCurrent() {
    const qint64 code = m_code();
    const Portrait p = readPortrait(*m_state.db, code);
    // Kept even when the image is null, since a save must know whether a row exists.
    m_shown = p.shown;
    const QImage& img = p.image;
    if (img.isNull()) {
        clear();
        // The frame stays visible while a patient is shown, so its pop-up menu can add one.
        setVisible(code != 0);
        return;
    }
    setPixmap(QPixmap::fromImage(img));
    show();
}

void PortraitBox::addPicture() {
    const qint64 code = m_code();
    if (code == 0) return;
    // Checked before the dialog so a user without the right is not made to choose a file first;
    // Add_Aks_Bimar checks it again.
    if (!m_state.right("AB_Insert_Darman")) { m_inform(noRightText()); return; }
    const QString file = chooser() ? chooser()(this, pictureFileFilter())
                                   : QFileDialog::getOpenFileName(this, {}, {}, pictureFileFilter());
    if (file.isEmpty()) return;
    const QString refusal = Add_Aks_Bimar(*m_state.db, m_state, code, m_shown, file);
    if (!refusal.isEmpty()) m_inform(refusal);
    // Stored, or refused because it changed elsewhere: the portrait as it is now.
    showCurrent();
}

void PortraitBox::deletePicture() {
    try {
        // A declined question or a missing portrait leaves the display as it is. After a stale-row
        // message the reload below fetches the new picture and version, so a second try acts on
        // what is now shown.
        if (!Del_Aks_Bimar(*m_state.db, m_code(), m_shown, m_ask)) return;
    } catch (const StaleRowError& e) {
        m_inform(e.message());
    }
    showCurrent();
}

}  // namespace clinic::patients::portrait
