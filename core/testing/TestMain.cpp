#include "core/testing/ModalGuard.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Windows under test need an application object; the offscreen platform needs no display.
// The tests' data and settings (Qt's per-program folders, the file dialogs' history) go to a
// home of their own, removed at the end, never into the home of the user who runs them. A
// test that sits in a modal window nobody answers fails after a limit instead of holding
// the run (core/testing/ModalGuard.h).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/clinic-test-home-XXXXXX"));
    if (home.isValid()) {
        qputenv("HOME", home.path().toUtf8());
        for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            const QString folder = home.path() + '/' + QString::fromLatin1(var).toLower();
            QDir().mkpath(folder);
            qputenv(var, folder.toUtf8());
        }
    }
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    clinic::test::startModalGuard();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
