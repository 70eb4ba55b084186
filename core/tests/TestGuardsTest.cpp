// The test programs' own guards against waits without end: a dialog an answer waits for that
// never shows, and a modal window nobody answers, each end in a failure that names them.
#include "core/testing/Dialogs.h"
#include "core/testing/ModalGuard.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace clinic;
using namespace std::chrono_literals;

namespace {

TEST(ModalGuard, AModalWindowNobodyAnswersFailsTheTestAndIsClosed) {
    test::ModalLimit shorter(300ms);
    QDialog forgotten;
    forgotten.setObjectName("Forgotten");
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = forgotten.exec(), "QDialog Forgotten");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(forgotten.isVisible());
}

TEST(DialogAnswer, ADialogThatNeverShowsFailsNamingIt) {
    EXPECT_NONFATAL_FAILURE(
        {
            const auto answer = test::answerFileDialog("/nowhere/x.dat", 200ms);
            QTest::qWait(500);
            EXPECT_TRUE(answer->timedOut());
        },
        "the file dialog (choosing /nowhere/x.dat)");
}

// The file dialog takes the file whether or not its name box has the focus when it is
// answered (its own selectFile leaves a focused name box as it is, and the dialog then
// takes nothing and stays open), on the first look and after the dialog settled.
TEST(DialogAnswer, AFileDialogTakesTheFileWhereverItsFocusIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("backup.dat");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QWidget window;
    window.show();
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled" : "first look");
        const auto answer = test::answerNext<QFileDialog>("the file dialog", [&](QFileDialog* d) {
            if (settled) {
                auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!name || !name->hasFocus()) {
                    if (name) name->setFocus();
                    return false;
                }
            }
            return test::chooseFile(d, path);
        }, 20s);
        EXPECT_EQ(QFileDialog::getOpenFileName(&window, {}, dir.path(), QStringLiteral("*.dat"), nullptr,
                                               QFileDialog::DontUseNativeDialog),
                  path);
        EXPECT_TRUE(answer->answered());
    }
}

}  // namespace
