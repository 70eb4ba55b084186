/*
 * Rebuilds the patients' notes from the admission desk and reports how far the work has got. The
 * menu item starts the dialog version, which passes a progress callback to the plain command. That
 * command checks the right, shows the start message, runs the rebuild and reports a cancelled run.
 * The callback's return value is what carries a cancel back to the rebuild.
 */
#include "reception/patient_notes/PatientNotesMenu.h"
#include "core/report/ReportHost.h"
#include "reception/admission/DeskMenu.h"
#include "core/auth/NoRight.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <optional>

namespace clinic::reception::patientnotes {

namespace msg {
QString start() { return QStringLiteral(" .لطفا جهت بروز رساني مراجعات تاييد كرده و منتظر بمانيد  "); }
QString noRight() { return clinic::noRightText(); }
QString stopped(const RebuildResult& r) {
    return QStringLiteral(" بروز رساني توضيحات بيماران متوقف شد. توضيحات %1 بيمار (تا كد %2) بروز شده و همانگونه مي ماند ")
        .arg(r.written)
        .arg(r.lastCode);
}
}  // namespace msg

void rebuildFromDesk(reception::admission::DeskView& v, const Progress& progress) {
    // The rebuild rewrites every patient's note: an administrator's task.
    if (!v.state().right("admin")) {
        report::host().message(msg::noRight());
        return;
    }
    report::host().message(msg::start());
    const RebuildResult r = rebuildPatientNotes(v.db(), v.state().Program_Tarikh, progress);
    if (r.cancelled) report::host().message(msg::stopped(r));
}

void Update_Tozihat_Bimaran(reception::admission::DeskView& v) {
    // Made on the first report, so a refused user never sees it.
    std::optional<QProgressDialog> dialog;
    rebuildFromDesk(v, [&dialog, &v](const Step& s) {
        if (!dialog) {
            dialog.emplace(QStringLiteral("بروز رساني توضيحات بيماران ..."), QStringLiteral("انصراف"), 0, 1000, v.parent);
            dialog->setWindowModality(Qt::WindowModal);
            dialog->setMinimumDuration(0);
            // Left on, these two would reset and hide the dialog when the bar reaches 1000, though
            // the callback may be called again. It goes away with `dialog` at the end of the
            // function.
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
        }
        // Thousandths of the largest code, not of a patient count: lastCode 2500 of maxCode 10000
        // gives 250. With maxCode 0 the bar is full at once, which avoids dividing by zero.
        dialog->setValue(s.maxCode > 0 ? int(s.lastCode * 1000 / s.maxCode) : 1000);
        dialog->setLabelText(QStringLiteral("بروز رساني توضيحات بيماران: %1 بيمار").arg(s.written));
        QCoreApplication::processEvents();
        return !dialog->wasCanceled();
    });
}

void registerPatientNotes() {
    reception::admission::registerDeskMenuItem({reception::admission::deskmenus::AmaliatKhas, "N1",
                                     QStringLiteral("بروز کردن توضیحات بیماران از مراجعات"),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), 20, Update_Tozihat_Bimaran, {}});
}

}  // namespace clinic::reception::patientnotes
