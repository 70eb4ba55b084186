/*
 * Checks the search over help films and the window that lists and plays them, on real files in a
 * temporary home folder. The fixture points CLINIC_HOME at that folder for the length of a test,
 * and files() puts empty files into the help folder. The first test calls listFiles directly; the
 * second drives the window through its search box, list and button, and reads the outcome from the
 * list, the player and the recording host.
 */
#include "core/help_videos/HelpVideos.h"
#include "core/help_videos_ui/TF_Movie_Help.h"
#include "core/state/AppState.h"
#include "core/tests/RecordingReportHost.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMediaPlayer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::helpvideos;

namespace {

class HelpVideosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        previousHome = qgetenv("CLINIC_HOME");
        qputenv("CLINIC_HOME", home.path().toUtf8());
    }
    void TearDown() override { qputenv("CLINIC_HOME", previousHome); }
    // Only the names matter to the list, so the files stay empty. A failed ASSERT here leaves just
    // this helper; the calling test goes on.
    void files(const QStringList& names) {
        for (const QString& n : names) {
            QFile f(QDir(helpFolder()).filePath(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    static QStringList shown(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    QTemporaryDir home;
    QByteArray previousHome;
};

TEST_F(HelpVideosTest, ListShowsVideosAndFlashFilmsContainingTheText) {
    files({"Paziresh 1.mp4", "paziresh-2.WEBM", "Bimeh.ogv", "old paziresh.swf", "notes.txt", "paziresh.avi",
           "a*b.mp4", "axb.mp4"});
    QDir(helpFolder()).mkdir("paziresh.mp4");   // a folder is no film
    // Expected names are in order without regard to case, so "Bimeh.ogv" follows "axb.mp4". The
    // search looks at the name without its extension: "mp4" finds nothing although three listed
    // films end in it.
    struct Case { QString search; QStringList listed; };
    const Case cases[] = {
        {"", {"a*b.mp4", "axb.mp4", "Bimeh.ogv", "old paziresh.swf", "Paziresh 1.mp4", "paziresh-2.WEBM"}},
        {searchPrompt(), {"a*b.mp4", "axb.mp4", "Bimeh.ogv", "old paziresh.swf", "Paziresh 1.mp4", "paziresh-2.WEBM"}},
        {"PAZ", {"old paziresh.swf", "Paziresh 1.mp4", "paziresh-2.WEBM"}},
        {"h 1", {"Paziresh 1.mp4"}},
        {"*", {"a*b.mp4"}},   // typed text is letters, not a mask
        {"mp4", {}},
        {"bimeh", {"Bimeh.ogv"}},
    };
    for (const Case& c : cases) EXPECT_EQ(listFiles(helpFolder(), c.search), c.listed) << c.search.toStdString();
}

TEST_F(HelpVideosTest, WindowCreatesTheFolderNarrowsAndRefusesFlash) {
    test::RecordingReportHost host;
    AppState state;
    const QString folder = home.path() + "/_Help_File_";
    {
        // A first start without the folder creates it and lists nothing.
        TF_Movie_Help w(state);
        EXPECT_TRUE(QDir(folder).exists());
        EXPECT_EQ(w.FLB_Help_File->count(), 0);
        EXPECT_EQ(w.E_Search_help_file->text(), searchPrompt());
    }
    files({"Paziresh.webm", "Bimeh.ogv", "old.swf"});
    TF_Movie_Help w(state);
    w.show();
    EXPECT_EQ(shown(w.FLB_Help_File), (QStringList{"Bimeh.ogv", "old.swf", "Paziresh.webm"}));

    // Entering the box takes the prompt away once; the typed text stays on a second entry.
    auto enter = [&] {
        // The event is sent straight to the box, so the check does not hang on the window system
        // giving the window focus.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w.E_Search_help_file, &in);
    };
    enter();
    EXPECT_TRUE(w.E_Search_help_file->text().isEmpty());
    w.E_Search_help_file->setText("paz");
    enter();
    EXPECT_EQ(w.E_Search_help_file->text(), "paz");
    EXPECT_EQ(shown(w.FLB_Help_File), QStringList{"Paziresh.webm"});
    w.E_Search_help_file->clear();
    EXPECT_EQ(w.FLB_Help_File->count(), 3);

    // A Flash film is refused with the conversion message; a video goes to the player.
    w.FLB_Help_File->setCurrentRow(1);
    // Row 1 is old.swf in the order checked above, since clearing the search brought all three
    // films back.
    w.playSelected();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first(), conversionMessage(folder + "/old.swf"));
    EXPECT_TRUE(host.messages.first().contains("old.swf"));
    EXPECT_TRUE(w.player()->source().isEmpty());
    w.FLB_Help_File->setCurrentRow(0);
    w.playSelected();
    EXPECT_EQ(w.player()->source().toLocalFile(), QDir(folder).filePath("Bimeh.ogv"));
    // Still the one message from the Flash film: the video was taken without adding another.
    EXPECT_EQ(host.messages.size(), 1);

    w.B_Def_Directory->click();
    EXPECT_EQ(host.folders, QStringList{QDir(folder).absolutePath() + "/"});
}

}  // namespace
