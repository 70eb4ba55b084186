#include "core/app/CommandLine.h"
#include "core/app_ui/TF_About.h"
#include "core/state/AppState.h"

namespace clinic {

QString versionLine() { return QStringLiteral("Pezvan ") + releaseDateText(AppState{}.Program_Version); }

std::optional<CommandLineAnswer> answerCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--version" || a == "-v") return CommandLineAnswer{versionLine() + '\n', 0};
        if (a == "--help" || a == "-h") {
            return CommandLineAnswer{
                QStringLiteral(
                    "Usage: clinic [--help] [--version] [Qt options]\n"
                    "The clinic's front desk and back office (Persian, right to left).\n\n"
                    "  -h, --help      show this help and exit\n"
                    "  -v, --version   show the program version and exit\n\n"
                    "Environment:\n"
                    "  CLINIC_HOME     the program folder (default: the per-user data folder,\n"
                    "                  ~/.local/share/Pezvan), holding the connection file,\n"
                    "                  the embedded database, exports and logs\n"
                    "  CLINIC_REPORTS  a folder of report templates to use instead of the\n"
                    "                  installed ones\n"),
                0};
        }
    }
    return std::nullopt;
}

}  // namespace clinic
