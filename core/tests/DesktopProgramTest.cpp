// What a Linux desktop program answers and shows besides its windows: the command line's
// --help and --version, Qt's own dialogs in Persian, and a missing helper program named.
#include "core/app/CommandLine.h"
#include "core/app/QtTranslations.h"
#include "core/outside/OutsideProgram.h"
#include "RecordingReportHost.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace clinic;

namespace {
std::optional<CommandLineAnswer> answer(std::vector<const char*> args) {
    args.insert(args.begin(), "clinic");
    return answerCommandLine(int(args.size()), const_cast<char**>(args.data()));
}
}  // namespace

TEST(DesktopProgram, CommandLineAnswersHelpAndVersionAndStartsOtherwise) {
    struct Case {
        std::vector<const char*> args;
        const char* contains;   // nullptr: the program starts
    };
    const Case cases[] = {
        {{"--version"}, "Pezvan 1397/04/18"},
        {{"-v"}, "Pezvan 1397/04/18"},
        {{"--help"}, "--version"},
        {{"-platform", "offscreen", "--help"}, "CLINIC_HOME"},
        {{}, nullptr},
        {{"-platform", "xcb"}, nullptr},
    };
    for (const Case& c : cases) {
        const auto a = answer(c.args);
        if (!c.contains) {
            EXPECT_FALSE(a.has_value());
            continue;
        }
        ASSERT_TRUE(a.has_value()) << c.contains;
        EXPECT_EQ(a->exitCode, 0);
        EXPECT_TRUE(a->text.contains(QLatin1String(c.contains))) << a->text.toStdString();
    }
}

TEST(DesktopProgram, QtsOwnDialogButtonsSpeakPersian) {
    QTranslator* persian = installQtPersian(*QCoreApplication::instance());
    ASSERT_NE(persian, nullptr) << "Qt's Persian catalogue is not installed";
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    const QString yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
    // The other tests of this program read Qt's English words.
    QCoreApplication::removeTranslator(persian);
    delete persian;
    EXPECT_NE(cancel, QStringLiteral("Cancel"));
    EXPECT_NE(yes, QStringLiteral("&Yes"));
}

TEST(DesktopProgram, AMissingHelperProgramIsNamed) {
    test::RecordingReportHost host;
    EXPECT_FALSE(outside::start(QStringLiteral("no-such-calculator-here")));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.front(), outside::notInstalledText(QStringLiteral("no-such-calculator-here")));
    EXPECT_TRUE(host.messages.front().contains(QStringLiteral("no-such-calculator-here")));
}
