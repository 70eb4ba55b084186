/*
 * Starts the camera program set in settingb.mycam_program for one patient, detached from this
 * process, and gives the caller a text for each refusal that has a reason to show.
 */
#include "patients/camera/CameraProgram.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"

#include <QFileInfo>
#include <QProcess>

namespace clinic::patients::camera {

bool startCameraProgram(Database& db, const AppState& state, qint64 code_bimar, QString* message) {
    // No message is set here, and TF_checkup::startCamera shows nothing when the text is empty.
    if (code_bimar == 0) return false;
    const QString program = settingText(db, QStringLiteral("settingb"), QStringLiteral("mycam_program")).trimmed();
    if (program.isEmpty()) {
        if (message) *message = NoCameraProgram;
        return false;
    }
    // An argument list, never a command line: nothing typed can reach a shell.
    const QStringList args = {QString::number(code_bimar),
                              state.right(QStringLiteral("ab_edit_image")) ? QStringLiteral("1") : QStringLiteral("0")};
    // True means only that the process was launched; its working directory is the program's own
    // folder.
    if (!QProcess::startDetached(program, args, QFileInfo(program).absolutePath())) {
        if (message) *message = QStringLiteral(" File Not Found ") + program;
        return false;
    }
    return true;
}

}  // namespace clinic::patients::camera
