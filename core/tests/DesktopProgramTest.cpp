// What a Linux desktop program answers and shows besides its windows: the command line's
// --help and --version, Qt's own dialogs in Persian, a missing helper program or a folder that
// does not open named, and the folder its save dialogs start in.
#include "core/BuildVersion.h"
#include "core/app/CommandLine.h"
#include "core/app/QtTranslations.h"
#include "core/outside/OutsideProgram.h"
#include "core/state/Paths.h"
#include "RecordingReportHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace clinic;

namespace {
// Puts a program name in front, where argv[0] stands, so the cases list only the words after it.
// An empty optional means that the command line asks for nothing and the program should start.
std::optional<CommandLineAnswer> answer(std::vector<const char*> args) {
    args.insert(args.begin(), "clinic");
    return answerCommandLine(int(args.size()), const_cast<char**>(args.data()));
}
}  // namespace

TEST(DesktopProgram, CommandLineAnswersHelpAndVersionStartsWithQtsOptionsAndRefusesOtherWords) {
    enum Outcome { Starts, Answers, Refuses };
    struct Case {
        std::vector<const char*> args;
        Outcome outcome;
        // Stays null only for the Starts cases, which leave the loop before it is read.
        const char* contains = nullptr;
    };
    // An option that takes a value uses up the next word, so "-platform xcb" starts while a lone
    // "-platform" is refused as unknown. A switch such as -reverse takes none, so "-reverse=1" is
    // refused too. Qt's options may stand before --help without hiding it.
    const Case cases[] = {
        {{"--version"}, Answers, "Pezvan " CLINIC_BUILD_VERSION},
        {{"-v"}, Answers, "program version 1397/04/18"},
        {{"--help"}, Answers, "--version"},
        {{"-platform", "offscreen", "--help"}, Answers, "CLINIC_HOME"},
        {{}, Starts},
        {{"-platform", "xcb"}, Starts},
        {{"--platform=offscreen", "-reverse", "-style", "fusion"}, Starts},
        {{"--verison"}, Refuses, "unknown option: --verison"},
        {{"-x"}, Refuses, "Usage: clinic"},
        {{"report.pdf"}, Refuses, "unknown option: report.pdf"},
        {{"-platform"}, Refuses, "unknown option: -platform"},
        {{"-reverse=1"}, Refuses, "Usage: clinic"},
    };
    for (const Case& c : cases) {
        const auto a = answer(c.args);
        // Calling front() on an empty vector is undefined, and one case has no words at all.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        if (c.outcome == Starts) {
            EXPECT_FALSE(a.has_value());
            continue;
        }
        ASSERT_TRUE(a.has_value());
        // Checks both directions: a refusal must exit with a nonzero code, and an answered
        // question with zero.
        EXPECT_EQ(a->exitCode != 0, c.outcome == Refuses);
        EXPECT_TRUE(a->text.contains(QLatin1String(c.contains))) << a->text.toStdString();
    }
}

TEST(DesktopProgram, QtsOwnDialogButtonsSpeakPersian) {
    QTranslator* persian = installQtPersian(*QCoreApplication::instance());
    ASSERT_NE(persian, nullptr) << "Qt's Persian catalogue is not installed";
    // Both words are fetched while the translator is installed; the comparisons at the end work on
    // these stored strings.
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
    // The line before compares with the program's own text function, which would still match if
    // that function dropped the name, so the name is looked for separately.
    EXPECT_TRUE(host.messages.front().contains(QStringLiteral("no-such-calculator-here")));
}

TEST(DesktopProgram, AFolderOrAddressThatDoesNotOpenIsNamed) {
    QTemporaryDir dir;
    const QString file = dir.filePath("day.xlsx");
    // Creates an empty file; the temporary QFile closes it at the end of the statement. The file
    // case thus concerns a file that exists but that the desktop does not open.
    QFile(file).open(QIODevice::WriteOnly);
    struct Case {
        QUrl url;
        bool opens;
        QString named;   // what the message names, when nothing opened
    };
    // The folder is listed twice, once refused and once opened, so only the opener's answer
    // decides whether a message appears. Local targets are named by their path with the word for
    // folder or file, other addresses by the whole URL.
    const Case cases[] = {
        {QUrl::fromLocalFile(dir.path()), false, QStringLiteral("پوشه «") + dir.path() + QStringLiteral("»")},
        {QUrl::fromLocalFile(file), false, QStringLiteral("فایل «") + file + QStringLiteral("»")},
        {QUrl("https://example.org/sms"), false, QStringLiteral("«https://example.org/sms»")},
        {QUrl::fromLocalFile(dir.path()), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        // A new host for each case, so the count of one message starts from zero.
        test::RecordingReportHost host;
        QList<QUrl> asked;
        // The opener holds references to locals of this pass and must be cleared before they go.
        // That happens right after the call, ahead of the ASSERT, which would leave the test
        // early.
        outside::setDesktopOpener([&](const QUrl& u) {
            asked.push_back(u);
            return c.opens;
        });
        EXPECT_EQ(outside::open(c.url), c.opens);
        outside::setDesktopOpener({});
        EXPECT_EQ(asked, QList<QUrl>{c.url});
        if (c.opens) {
            EXPECT_TRUE(host.messages.empty());
            continue;
        }
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_TRUE(host.messages.front().contains(c.named)) << host.messages.front().toStdString();
    }
}

// Every save dialog starts in the program folder's Export/, not in whatever folder the program
// was started from (the binary's own, for a program started from its build).
TEST(DesktopProgram, SaveDialogsProposeTheProgramFoldersExport) {
    QTemporaryDir home, elsewhere;
    const QByteArray before = qgetenv("CLINIC_HOME");
    const QString cwd = QDir::currentPath();
    qputenv("CLINIC_HOME", home.path().toUtf8());
    // With the current folder moved away from the home folder, a proposal built on the current
    // folder would give a different path and fail.
    QDir::setCurrent(elsewhere.path());
    const QString exportFolder = QDir(home.path()).filePath("Export");
    EXPECT_EQ(paths::saveProposal("ghabz_9.pdf"), exportFolder + "/ghabz_9.pdf");
    // Only the file name of a proposal is kept: the "../../elsewhere/" part is dropped, so a name
    // cannot lead out of Export.
    EXPECT_EQ(paths::saveProposal("../../elsewhere/letter.docx"), exportFolder + "/letter.docx");
    // The temporary home starts out empty, so the folder exists only because asking for a proposal
    // made it.
    EXPECT_TRUE(QFileInfo(exportFolder).isDir());
    // The current folder belongs to the whole process, and the one set above is deleted when the
    // test ends, so the process has to leave it first.
    QDir::setCurrent(cwd);
    qputenv("CLINIC_HOME", before);
}
