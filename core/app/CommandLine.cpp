/*
 * Decides from the raw arguments whether the program prints a text and exits or goes on to start.
 * answerCommandLine() reads the words from left to right, and the first one that asks for an
 * answer, or that it does not accept, settles the matter. Qt's options are only recognised by the
 * two name sets and stepped over; argv itself stays unchanged.
 */
#include "core/app/CommandLine.h"
#include "core/BuildVersion.h"
#include "core/app_ui/TF_About.h"
#include "core/state/AppState.h"

#include <QSet>

namespace clinic {

namespace {

const char* const kUsage =
    "Usage: clinic [--help] [--version] [Qt options]\n"
    "The clinic's front desk and back office (Persian, right to left).\n\n"
    "  -h, --help      show this help and exit\n"
    "  -v, --version   show the program version and exit\n\n"
    "Environment:\n"
    "  CLINIC_HOME     the program folder (default: the per-user data folder,\n"
    "                  ~/.local/share/Pezvan), holding the connection file,\n"
    "                  the embedded database, exports and logs\n"
    "  CLINIC_REPORTS  a folder of report templates to use instead of the\n"
    "                  installed ones\n";

// Qt's own command-line options (QGuiApplication, QApplication and the xcb platform), with one
// dash or two: those followed by a value, and those standing alone.
const QSet<QByteArray>& qtOptionsWithValue() {
    // Names stand without dashes or value, as answerCommandLine() strips both before the lookup.
    static const QSet<QByteArray> s = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                       "qwindowgeometry", "qwindowicon", "qwindowtitle", "style",
                                       "stylesheet", "session", "display", "geometry", "title", "name",
                                       "fontengine", "visual", "qmljsdebugger"};
    return s;
}
const QSet<QByteArray>& qtFlags() {
    static const QSet<QByteArray> s = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability",
                                       "cmap", "im"};
    return s;
}

CommandLineAnswer refused(const QByteArray& word) {
    return CommandLineAnswer{QStringLiteral("clinic: unknown option: ") + QString::fromLocal8Bit(word) + "\n" +
                                 QString::fromLatin1(kUsage),
                             2};
}

}  // namespace

QString versionLine() {
    QString build = QStringLiteral(CLINIC_BUILD_VERSION);
    if (!QStringLiteral(CLINIC_BUILD_COMMIT).isEmpty()) build += QStringLiteral(" (commit " CLINIC_BUILD_COMMIT ")");
    // A default AppState supplies the version, so no login or database is needed here.
    return QStringLiteral("Pezvan ") + build + QStringLiteral(", program version ") +
           releaseDateText(AppState{}.Program_Version);
}

std::optional<CommandLineAnswer> answerCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--version" || a == "-v") return CommandLineAnswer{versionLine() + '\n', 0};
        if (a == "--help" || a == "-h") return CommandLineAnswer{QString::fromLatin1(kUsage), 0};
        // Bare words are refused, and so are an empty argument and a dash or two with no name.
        if (!a.startsWith('-') || a == "-" || a == "--") return refused(a);
        QByteArray name = a.mid(a.startsWith("--") ? 2 : 1);
        // "--style=fusion" becomes "style=fusion", is cut at 5 to "style", and then needs no
        // further word.
        const qsizetype eq = name.indexOf('=');
        const bool inlineValue = eq >= 0;
        if (inlineValue) name.truncate(eq);
        // The value is skipped unread, so in "-title --help" the second word is a title, not a
        // request for help. An option left without its value at the end is refused.
        if (qtOptionsWithValue().contains(name)) {
            if (!inlineValue) {
                if (i + 1 >= argc) return refused(a);
                ++i;   // its value
            }
            continue;
        }
        // A flag takes no value: "-sync" passes, "-sync=1" is refused.
        if (qtFlags().contains(name) && !inlineValue) continue;
        return refused(a);
    }
    return std::nullopt;
}

}  // namespace clinic
