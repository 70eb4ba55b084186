/*
 * Asks why an appointment is being cancelled and hands the reason code and note back as one value.
 * The constructor loads the reasons and preselects the one from the settings, the event filter
 * leads Enter from the reason to the note and then to OK, and pressOk closes the dialog only for
 * an acceptable answer. A single flag set there decides whether the typed note counts. The static
 * ask runs the dialog and reads the answer however it was closed.
 */
#include "appointments/cancel_ui/TF_cancel_vaght_dehi.h"
#include "appointments/book_ui/DialogPrompts.h"
#include "core/db/Database.h"
#include "core/log/Trace.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/db/CodeNames.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::appointments {

// Needs state.db to be set, since the reasons and the usual one are read here, before the dialog
// is shown.
TF_cancel_vaght_dehi::TF_cancel_vaght_dehi(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state) {
    setObjectName("TF_cancel_vaght_dehi");
    setWindowTitle(QStringLiteral("ثبت علت کنسلی وقت"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    DBLCB_name_ellat = new QComboBox(this);
    DBLCB_name_ellat->setObjectName("DBLCB_name_ellat");
    E_sharh = new QLineEdit(this);
    E_sharh->setObjectName("E_sharh");
    E_sharh->setToolTip(QStringLiteral("شرح کنسلی وقت"));
    BB_OK = new QPushButton(QStringLiteral("تایید"), this);
    BB_OK->setObjectName("BB_OK");
    // Stops the dialog from treating this button as its default on Enter; eventFilter decides what
    // Enter does in each box.
    BB_OK->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("علت"), DBLCB_name_ellat);
    form->addRow(QStringLiteral("شرح"), E_sharh);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(BB_OK);

    Database& db = *state.db;
    const QString reasons = "select * from vaght_dehi_cancel_ellat";
    Add_Debug_Log(state, reasons);
    // The code travels as the item's data, so answer and pressOk read it from the selection and
    // not from the shown name.
    for (const CodeName& r : codeNames(db, "vaght_dehi_cancel_ellat", "code_ellat", "name_ellat"))
        DBLCB_name_ellat->addItem(r.name, r.code);
    Add_Debug_Log(state, "select vaght_dehi_cancel_ellat from settingc");
    // The centre's usual reason comes first; choosing another changes this dialog only.
    const int usual = DBLCB_name_ellat->findData(settingText(db, "settingc", "vaght_dehi_cancel_ellat").toLongLong());
    // When the setting matches no reason, findData gives -1; the box then shows no selection and
    // the code reads as 0.
    DBLCB_name_ellat->setCurrentIndex(usual);

    connect(BB_OK, &QPushButton::clicked, this, &TF_cancel_vaght_dehi::pressOk);
    DBLCB_name_ellat->installEventFilter(this);
    E_sharh->installEventFilter(this);
    resize(420, 130);
}

// Can be called after any kind of closing, because it depends on m_accepted and not on the
// dialog's result code.
CancelReason TF_cancel_vaght_dehi::answer() const {
    const int code = DBLCB_name_ellat->currentIndex() < 0 ? 0 : DBLCB_name_ellat->currentData().toInt();
    // Closed without OK: the reason shown, but no note, so the fallback row is written.
    return {code, m_accepted ? E_sharh->text() : QString()};
}

void TF_cancel_vaght_dehi::pressOk() {
    CancelReason r{DBLCB_name_ellat->currentIndex() < 0 ? 0 : DBLCB_name_ellat->currentData().toInt(), E_sharh->text()};
    // A refused answer leaves the dialog open with the note untouched and puts the focus back on
    // the reason.
    if (!r.accepted()) {
        dialogs::tell(this, canceltexts::reasonNeeded());
        DBLCB_name_ellat->setFocus();
        return;
    }
    m_accepted = true;
    accept();
}

bool TF_cancel_vaght_dehi::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == DBLCB_name_ellat) {
                E_sharh->setFocus();
                return true;
            }
            if (o == E_sharh) {
                // The note is measured without outer spaces: five characters do nothing, six press
                // OK. Enter is swallowed in both cases, so it does not reach the dialog's own key
                // handling.
                if (E_sharh->text().trimmed().size() > 5) pressOk();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// The optional always holds a value here, even after Escape; an empty one can only come from a
// caller that did not open the dialog.
std::optional<CancelReason> TF_cancel_vaght_dehi::ask(AppState& state, QWidget* parent) {
    TF_cancel_vaght_dehi d(state, parent);
    d.exec();
    return d.answer();
}

}  // namespace clinic::appointments
