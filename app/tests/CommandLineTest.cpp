// The installed program's command line, as a user or a menu entry runs it: --version names this
// build, and a word it does not know prints the usage and ends with an error instead of opening
// the program's windows.
#include "core/BuildVersion.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun run(const QStringList& args) {
    QProcess p;
    // Without a display the program could not open a window: a run that tried would fail, not hang.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "minimal");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(CLINIC_BINARY), args);
    ProgramRun r;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

}  // namespace

TEST(CommandLine, VersionNamesThisBuildAndAnUnknownWordEndsWithTheUsage) {
    const ProgramRun version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("Pezvan " CLINIC_BUILD_VERSION))) << version.out.toStdString();
    EXPECT_TRUE(version.out.contains(QStringLiteral("1397/04/18"))) << version.out.toStdString();
    if (!QStringLiteral(CLINIC_BUILD_COMMIT).isEmpty()) {
        EXPECT_TRUE(version.out.contains(QStringLiteral(CLINIC_BUILD_COMMIT))) << version.out.toStdString();
    }

    for (const QString& word : {QStringLiteral("--versoin"), QStringLiteral("backup.zip")}) {
        const ProgramRun refused = run({word});
        EXPECT_EQ(refused.exitCode, 2) << word.toStdString();
        EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
        EXPECT_TRUE(refused.err.contains(word)) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("Usage: clinic"))) << refused.err.toStdString();
    }
}
