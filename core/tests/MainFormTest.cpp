/*
 * Drives the main window through its functions, menu actions, buttons and simulated keys, then
 * checks the widgets and the shared AppState. Many tests follow one path: register an entry or a
 * window, grant a right in the state, call buildMenus, then trigger the command by name.
 * Registrations live outside the window and must be in place before buildMenus, which is called
 * again when they change. Prompts, the folder opener and the home folder are replaced where the
 * real ones would block or reach outside the test. The wallpaper tests use small pictures made in
 * a temporary folder.
 */
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMdiArea>
#include "core/app_ui/MainForm.h"
#include "core/export/XlsxExport.h"
#include "core/report/ReportTrace.h"
#include "core/app/MenuVisibility.h"
#include "core/errors/InputError.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"
#include "core/prompts/Prompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace clinic;

namespace {
// Closes the next message box that opens, so a refusal does not block the test.
void closeNextMessageBox(QString* text) {
    // The zero timer fires once, when an event loop next runs, and a modal box runs its own. So
    // this must be called before the action that opens the box; afterwards would be too late, as
    // the action does not return until the box closes.
    QTimer::singleShot(0, [text] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                if (text) *text = box->text();
                box->accept();
            }
    });
}
}  // namespace

class MainFormTest : public ::testing::Test {
protected:
    // Entries are cleared on both sides of a test: the registered lambdas hold references to the
    // test's locals, which are gone once its body ends.
    void SetUp() override { modules::clearMenuEntries(); }
    void TearDown() override { modules::clearMenuEntries(); }
    AppState state;
};

TEST_F(MainFormTest, SingleInstanceChildComesToTheFront) {
    MainForm f(state);
    int created = 0;
    modules::addMenuEntry({menus::File, "N_Paziresh", "     پذيرش   ", {}, "show_paziresh", 1,
                           [&](AppState&, QWidget*) {
                               // The factory counts the widgets it makes. Two triggers and a count
                               // of one show that the second trigger reused the open child.
                               f.openChild("Open_F_Paziresh", [&] { ++created; return new QWidget; });
                           }});
    state.rights["show_paziresh"] = 1;
    f.buildMenus();
    EXPECT_TRUE(f.trigger("N_Paziresh"));
    EXPECT_TRUE(f.trigger("N_Paziresh"));
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(state.isOpen("Open_F_Paziresh"));
    EXPECT_FALSE(f.trigger("N_No_Such_Window"));

    // A desk that closes itself (Esc) leaves no empty frame behind, and opens anew.
    auto* mdi = f.findChild<QMdiArea*>();
    ASSERT_NE(mdi, nullptr);
    ASSERT_EQ(mdi->subWindowList().size(), 1);
    mdi->subWindowList().front()->widget()->close();
    // No event loop runs here, so deferred deletions are delivered by hand. The second round
    // covers a deletion requested while the first was being handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mdi->subWindowList().isEmpty());
    EXPECT_FALSE(state.isOpen("Open_F_Paziresh"));
    EXPECT_TRUE(f.trigger("N_Paziresh"));
    // The open flag was cleared with the desk, so the factory runs a second time instead of the
    // trigger looking for a child that is gone.
    EXPECT_EQ(created, 2);

    // The frame follows the desk's caption, also when the desk empties it.
    ASSERT_EQ(mdi->subWindowList().size(), 1);
    QMdiSubWindow* frame = mdi->subWindowList().front();
    frame->widget()->setWindowTitle(QStringLiteral("پذيرش"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("پذيرش"));
    frame->widget()->setWindowTitle(QString());
    // Trimmed before comparing, so a frame title of blanks passes as well as an empty one.
    EXPECT_EQ(frame->windowTitle().trimmed(), QString());
    frame->widget()->setWindowTitle(QStringLiteral("Ali"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Ali"));
}

TEST_F(MainFormTest, RightsRefuseWithTheirMessageOrSilently) {
    MainForm f(state);
    int opened = 0;
    auto open = [&](AppState&, QWidget*) { ++opened; };
    modules::addMenuEntry({menus::Settings, "N_Tarif_karbaran", "تعريف كاربران", QKeySequence("Alt+U"), "admin", 1, open,
                           {}, true});
    // One string carries four rights separated by bars. The state keeps rights under lower-case
    // names, so "ab_del_bastari" granted below matches "AB_Del_Bastari" here.
    modules::addMenuEntry({menus::Hospital, "N_bastari_bimarestan", " بستري", {},
                           "AB_View_bastari|AB_Del_Bastari|AB_edit_bastari|AB_Insert_bastari", 1, open});
    f.buildMenus();
    EXPECT_FALSE(f.trigger("N_Tarif_karbaran"));   // silent: no box to close
    QString shown;
    closeNextMessageBox(&shown);
    EXPECT_FALSE(f.trigger("N_bastari_bimarestan"));
    EXPECT_EQ(shown, QStringLiteral(" عدم مجوز "));
    state.rights["ab_del_bastari"] = 1;    // any one of the four suffices
    EXPECT_TRUE(f.trigger("N_bastari_bimarestan"));
    // The "admin" requirement is met by this flag; no entry in the rights map is needed.
    state.Program_admin = true;
    EXPECT_TRUE(f.trigger("N_Tarif_karbaran"));
    // Two successful triggers, two openings: neither refused trigger reached the callback.
    EXPECT_EQ(opened, 2);
}

TEST_F(MainFormTest, HiddenLockKeepsItsShortcutAndMenusAreRightToLeft) {
    MainForm f(state);
    f.buildMenus();
    EXPECT_EQ(f.layoutDirection(), Qt::RightToLeft);
    // Nothing was registered in this test, so the action and its shortcut come from the catalog
    // alone.
    auto* lock = f.findChild<QAction*>("N_Lock_Program");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->shortcut(), QKeySequence("Alt+."));
    EXPECT_FALSE(f.menuBar()->actions().isEmpty());
}

// Both exit buttons, the right panel's «خروج» and the left panel's Exit, ask the same
// question; No keeps the program open.
TEST_F(MainFormTest, BothExitButtonsAskTheSameQuestion) {
    MainForm f(state);
    f.buildMenus();
    f.show();
    QStringList asked;
    // The prompts are shared beyond this window. They are copied and put back because the
    // replacement holds a reference to a local list, and later tests would otherwise call it.
    const prompting::Prompts saved = prompting::prompts();
    prompting::prompts().ask = [&](QWidget*, const QString& q) { asked << q; return false; };
    for (const char* name : {"SB_Exit", "BB_Exit"}) {
        QAbstractButton* b = f.button(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    prompting::prompts() = saved;
    const QString question = QStringLiteral(" خروج از برنامه انجام  شود ؟ ");
    // Exactly two equal questions: each click asked once, and the answer false left the window
    // open.
    EXPECT_EQ(asked, (QStringList{question, question}));
    EXPECT_TRUE(f.isVisible());
}

TEST_F(MainFormTest, WarningIsAcceptedOnlyByTheExactWord) {
    MainForm f(state);
    f.show();
    int accepted = 0, other = 0;
    f.askWarningConfirmation("warning", [&] { ++accepted; }, [&] { ++other; });
    EXPECT_TRUE(f.E_Taeid_Hoshdar->isVisible());
    // The trailing blank makes this a different answer: the text is not trimmed, the second
    // callback runs, and the field stays open for another try.
    QTest::keyClicks(f.E_Taeid_Hoshdar, "gsod ludv ");
    QTest::keyClick(f.E_Taeid_Hoshdar, Qt::Key_Return);
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(f.E_Taeid_Hoshdar->isVisible());
    // setText replaces what the failed try left in the field; typing again would add to it.
    f.E_Taeid_Hoshdar->setText("gsod ludv");
    QTest::keyClick(f.E_Taeid_Hoshdar, Qt::Key_Return);
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(f.E_Taeid_Hoshdar->isVisible());
    // The accepted word is cleared away, so it does not wait in the field for the next warning.
    EXPECT_TRUE(f.E_Taeid_Hoshdar->text().isEmpty());
}

TEST_F(MainFormTest, EntriesNoDeskRegisteredAreDisabledWithTheirButtons) {
    MainForm f(state);
    f.buildMenus();
    struct Case { const char* item; const char* button; };
    const Case cases[] = {{"N_Paziresh", "SB_Paziresh"}, {"N_Daftar_Check", "BB_Check_Alarm"}, {"N_Backup", "SB_Backup"}};
    for (const Case& c : cases) {
        ASSERT_NE(f.action(c.item), nullptr) << c.item;
        EXPECT_FALSE(f.action(c.item)->isEnabled()) << c.item;
        EXPECT_FALSE(f.button(c.button)->isEnabled()) << c.button;
    }
    // A command becomes available in two ways: its window class is registered, as here, or an
    // entry is registered under its own name, as on the next line. The reception pair gets neither
    // and stays disabled after the rebuild.
    modules::addWindow("TF_cheque", [](AppState&, QWidget*) { return nullptr; });
    modules::addMenuEntry({menus::Other, "N_Backup", "x", {}, "AB_BackUp", 1, [](AppState&, QWidget*) {}});
    f.buildMenus();
    EXPECT_TRUE(f.action("N_Daftar_Check")->isEnabled());
    EXPECT_TRUE(f.button("BB_Check_Alarm")->isEnabled());
    EXPECT_TRUE(f.button("SB_Backup")->isEnabled());
    EXPECT_FALSE(f.button("SB_Paziresh")->isEnabled());
    // The catalog's caption stands, whatever the registration wrote.
    EXPECT_EQ(f.action("N_Backup")->text(), "Backup      ");
    // The menu has its title although nothing was registered under it.
    EXPECT_EQ(f.findChild<QMenu*>("N_Anbar")->title(), QStringLiteral("  سيستم جامع انبارداري   "));
}

TEST_F(MainFormTest, HiddenItemsKeepTheirShortcutsWithTheSameRight) {
    MainForm f(state);
    int cards = 0, audits = 0;
    modules::addMenuEntry({menus::Warehouse, "N_Kardex_Kala_Anbar", "x", {}, "AB_View_Anbar", 1,
                           [&](AppState&, QWidget*) { ++cards; }});
    modules::addMenuEntry({menus::Other, "N_List_Del_Edit", "x", {}, "ab_bazresi_list_del_edit_paziresh", 1,
                           [&](AppState&, QWidget*) { ++audits; }, {}, false, true});
    f.buildMenus();
    MenuVisibility v;
    // Hiding the menu takes its items out of sight too, so the Alt+K below cannot rely on a
    // visible menu action.
    v.hidden << "N_Anbar";   // show_anbar off: the whole warehouse menu
    f.applyVisibility(v);
    EXPECT_FALSE(f.findChild<QMenu*>("N_Anbar")->menuAction()->isVisible());
    EXPECT_FALSE(f.itemShown("N_List_Del_Edit"));
    f.show();
    QApplication::setActiveWindow(&f);
    // Qt delivers shortcuts to the active window. Without this wait the key presses could go
    // nowhere, and the expected count of zero would pass for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QString shown;
    // Queued before the key press, because the refusal's box blocks until it is closed.
    closeNextMessageBox(&shown);
    QTest::keyClick(&f, Qt::Key_K, Qt::AltModifier);
    // Lets the event loop handle what the key press left pending before the counts are read.
    QTest::qWait(20);
    EXPECT_EQ(cards, 0);
    EXPECT_EQ(shown, QStringLiteral(" عدم مجوز "));
    state.rights["ab_view_anbar"] = 1;
    state.rights["ab_bazresi_list_del_edit_paziresh"] = 1;
    QApplication::setActiveWindow(&f);   // back from the refusal's box
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_K, Qt::AltModifier);
    // The second command's item is itself hidden, while the first sits in a hidden menu; both keys
    // must still work once their rights are granted.
    QTest::keyClick(&f, Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(audits, 1);
    // Shown again, the item and its key are one command: the key still runs it once.
    MenuVisibility back;
    back.shown << qMakePair(QStringLiteral("N_Anbar"), true);
    f.applyVisibility(back);
    QTest::keyClick(&f, Qt::Key_K, Qt::AltModifier);
    // Exactly one more run. A count still at 1 would mean Qt found the key ambiguous between two
    // actions, and 3 that two commands answered it.
    EXPECT_EQ(cards, 2);
}

TEST_F(MainFormTest, SettingsHideItemsButItemsHiddenByTheWindowNeverShow) {
    MainForm f(state);
    f.buildMenus();
    MenuVisibility v;
    // The hidden list takes menu items and buttons alike. The shown list pairs a name with a
    // switch, so false there hides as well, for items and for whole panels.
    v.hidden << "N_Paziresh" << "BB_Letter";
    v.shown << qMakePair(QStringLiteral("N1"), true) << qMakePair(QStringLiteral("N_Examination"), false)
            << qMakePair(QStringLiteral("Panel_Bottom"), false);
    f.applyVisibility(v);
    EXPECT_FALSE(f.itemShown("N_Paziresh"));
    // The setting asked for N1 with true and it still stays hidden: a setting cannot reveal what
    // the window itself hides.
    EXPECT_FALSE(f.itemShown("N1"));
    EXPECT_FALSE(f.itemShown("N_Examination"));
    // Named in neither list, so it keeps its place.
    EXPECT_TRUE(f.itemShown("N_Vaght_Dehi"));
    // isHidden is asked rather than isVisible because the window was never shown: its children
    // would all count as not visible, whether hidden by the setting or not.
    EXPECT_TRUE(f.button("BB_Letter")->isHidden());
    EXPECT_TRUE(f.findChild<QWidget*>("Panel_Bottom")->isHidden());
}

TEST_F(MainFormTest, SmsSwitchClickedTwiceReturnsToItsStart) {
    MainForm f(state);
    // A click on a disabled button does nothing, so the switch is enabled by hand first.
    f.BB_Auto_Send_SMS->setEnabled(true);
    state.Program_Auto_SMS = true;
    f.BB_Auto_Send_SMS->click();
    EXPECT_FALSE(state.Program_Auto_SMS);
    // Off is drawn larger and in red, on smaller and in black. The second click must bring back
    // the look as well as the flag.
    EXPECT_EQ(f.BB_Auto_Send_SMS->font().pointSize(), 10);
    EXPECT_TRUE(f.BB_Auto_Send_SMS->styleSheet().contains("#ff0000"));
    f.BB_Auto_Send_SMS->click();
    EXPECT_TRUE(state.Program_Auto_SMS);
    EXPECT_EQ(f.BB_Auto_Send_SMS->font().pointSize(), 8);
    EXPECT_TRUE(f.BB_Auto_Send_SMS->styleSheet().contains("#000000"));
}

TEST_F(MainFormTest, DebugSwitchIsForAdministratorsAndSwapsMemoAndBottomPanel) {
    MainForm f(state);
    f.buildMenus();
    EXPECT_TRUE(f.CB_Debuge->isHidden());
    // Called directly, without the check box: the administrator check must hold inside setDebug
    // too, not merely in the hiding of the box.
    f.setDebug(true);
    EXPECT_FALSE(state.Program_Debug);
    state.Program_admin = true;
    // The check box follows the administrator flag when the menus are built, so setting the flag
    // needs a rebuild to show it.
    f.buildMenus();
    EXPECT_FALSE(f.CB_Debuge->isHidden());
    // Ticking the box changes three things together: the state flag, the memo that appears and the
    // bottom panel that makes way for it. Clearing it must undo all three.
    f.CB_Debuge->setChecked(true);
    EXPECT_TRUE(state.Program_Debug);
    EXPECT_FALSE(f.TM->isHidden());
    EXPECT_TRUE(f.findChild<QWidget*>("Panel_Bottom")->isHidden());
    f.CB_Debuge->setChecked(false);
    EXPECT_FALSE(state.Program_Debug);
    EXPECT_TRUE(f.TM->isHidden());
    EXPECT_FALSE(f.findChild<QWidget*>("Panel_Bottom")->isHidden());
}

TEST_F(MainFormTest, RefreshReopensTheVisitListOnlyWhileTheReceptionIsOpen) {
    MainForm f(state);
    QSignalSpy lookups(&f, &MainForm::refreshRequested), visits(&f, &MainForm::visitListRefreshRequested);
    f.refreshLookups();
    // Only the flag is set and no reception window is opened, so the refresh decides by the state.
    // Of the two refreshes one ran with the flag on: two lookup signals, one visit signal.
    state.setOpen("Open_F_Paziresh", true);
    f.refreshLookups();
    EXPECT_EQ(lookups.count(), 2);
    EXPECT_EQ(visits.count(), 1);
    EXPECT_TRUE(f.Label_Task->text().startsWith(" bimaran,darmanha,pezeshkan was updated      "));
}

TEST_F(MainFormTest, TraceMemoIsSavedAndItsFolderOpenedOnDoubleClick) {
    QTemporaryDir home;
    // Sends the saved trace into the temporary folder; the variable belongs to the whole process,
    // so it is removed at the end.
    qputenv("CLINIC_HOME", home.path().toUtf8());
    MainForm f(state);
    QString folder;
    // Records the folder instead of opening a file manager on it.
    f.openFolder = [&](const QString& d) { folder = d; };
    f.TM->setPlainText("line one");
    f.show();
    // The memo is a scroll area, whose mouse events arrive at its viewport; the click is sent
    // there.
    QTest::mouseDClick(f.TM->viewport(), Qt::LeftButton);
    // Once saved, the memo starts again empty.
    EXPECT_TRUE(f.TM->toPlainText().isEmpty());
    ASSERT_FALSE(folder.isEmpty());
    // The day's own folder under Debug, the file named by the moment it was saved.
    EXPECT_EQ(QDir(folder).canonicalPath(), QDir(home.path() + "/Debug/" + Stamp_Tarikh_Miladi()).canonicalPath());
    const QStringList files = QDir(folder).entryList({"*.txt"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.front().startsWith("_Trace_" + Stamp_Tarikh_Miladi())) << files.front().toStdString();
    qunsetenv("CLINIC_HOME");
}

class WallpaperTest : public ::testing::Test {
protected:
    // n pictures named a.JPG, b.jpg, ... (mixed case) in the Wallpaper folder.
    QString folderWith(int n) {
        const QString folder = WallpaperRotation::folderOf(home.path() + "/");
        QDir().mkpath(folder);
        QImage img(4, 4, QImage::Format_RGB32);
        for (int i = 0; i < n; ++i) {
            img.fill(QColor(40 * i, 0, 0));
            // Mixed extensions make the search prove that it ignores case, also where file names
            // are case-sensitive. Three pictures give a.JPG, b.jpg and c.JPG.
            img.save(folder + "/" + QChar('a' + i) + (i % 2 ? ".jpg" : ".JPG"), "JPG");
        }
        return folder;
    }
    QTemporaryDir home;
};

TEST_F(WallpaperTest, SecondsAboveFiveSetTheIntervalAndLettersAreRefused) {
    const QString folder = folderWith(3);
    WallpaperRotation r;
    struct Case { const char* typed; int intervalMs; };
    // Five is not above five, so it leaves the minute as it is, like 3 and empty text; 10 gives
    // 10000 ms. The rows share one rotation, and those expecting 60000 come before the ones that
    // change it. Persian digits count like the others.
    const Case cases[] = {{"3", 60000}, {"5", 60000}, {"", 60000}, {"10", 10000}, {"۱۲", 12000}};
    for (const Case& c : cases) {
        r.setSecondsText(c.typed, folder);
        EXPECT_EQ(r.intervalMs(), c.intervalMs) << c.typed;
    }
    EXPECT_TRUE(r.running());
    EXPECT_THROW(r.setSecondsText("ten", folder), InputError);
    WallpaperRotation noFolder;
    // A valid number is not enough: without the picture folder the interval keeps its 60000.
    noFolder.setSecondsText("10", home.path() + "/missing");
    EXPECT_EQ(noFolder.intervalMs(), 60000);
}

TEST_F(WallpaperTest, TicksShowThePicturesInTurnAndOnePictureDoesNotRotate) {
    WallpaperRotation one;
    EXPECT_FALSE(one.start(folderWith(1)));
    WallpaperRotation three;
    ASSERT_TRUE(three.start(folderWith(3)));
    QStringList shown;
    // Four steps over three pictures, so the last one must wrap round to a.JPG. The order is that
    // of the file names.
    for (int i = 0; i < 4; ++i) shown << QFileInfo(three.next()).fileName();
    EXPECT_EQ(shown, (QStringList{"a.JPG", "b.jpg", "c.JPG", "a.JPG"}));
}

TEST_F(WallpaperTest, TheWindowRotatesFromTheProgramFolder) {
    folderWith(3);
    AppState state;
    // startWallpapers finds the pictures through this path, so it is set before the call, with its
    // closing slash.
    state.Program_Path = home.path() + "/";
    MainForm f(state);
    f.startWallpapers();
    EXPECT_TRUE(f.wallpaperTimer().isActive());
    EXPECT_EQ(f.wallpaperTimer().interval(), 60000);
    // Changing the text is enough for the new value to be considered; no Enter or button follows.
    f.Edit_Wallpaper_Timer->setText("3");
    EXPECT_EQ(f.wallpaperTimer().interval(), 60000);
    f.Edit_Wallpaper_Timer->setText("10");
    EXPECT_EQ(f.wallpaperTimer().interval(), 10000);
    // The tick is called directly, so the test need not wait ten seconds for the timer.
    f.wallpaperTick();
    f.ChB_Strech_Image_Main->setChecked(true);
    EXPECT_TRUE(f.stretchBackground());
}

TEST_F(MainFormTest, ARegisteredWindowOpensOnceFromTheMenuAndFromItsButton) {
    MainForm f(state);
    int created = 0;
    // Registered by class name alone. The catalog ties that class to both the menu item and the
    // button, so the two lead to the same single window.
    modules::addWindow("TF_Ghalam_Noori", [&](AppState&, QWidget*) { ++created; return new QWidget; });
    f.buildMenus();
    ASSERT_TRUE(f.action("N_Parvandeh_Dijital")->isEnabled());
    f.action("N_Parvandeh_Dijital")->trigger();
    f.button("SB_Ghalam_Noori")->click();
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(state.isOpen("Open_F_Ghalam_Noori"));
}

// Messaging reports through the window: the "*" while a message is handed over, its
// trouble on the status line; a window gone takes its hooks with it.
TEST_F(MainFormTest, SendingShowsItsMarkAndStatusOnTheWindow) {
    {
        MainForm f(state);
        f.show();
        EXPECT_FALSE(f.L_Send_SMS->isVisible());
        // The hook's argument switches the mark on or off. The window is shown first, since
        // isVisible would be false for a child of a hidden window in either case.
        modules::callHook("SMS_Sending", state, {true});
        EXPECT_TRUE(f.L_Send_SMS->isVisible());
        modules::callHook("SMS_Sending", state, {false});
        EXPECT_FALSE(f.L_Send_SMS->isVisible());
        modules::callHook("SMS_Status", state, {QStringLiteral("no answer")});
        EXPECT_EQ(f.Label_Task->text(), "no answer");
        EXPECT_FALSE(f.scheduler().enabled());   // only the post-login checks start it
    }
    // The block above has destroyed the window. A hook left behind would still point at it.
    EXPECT_FALSE(modules::hasHook("SMS_Sending"));
}

// A server's several-line error on the status line stays one line; the hint keeps it whole.
TEST_F(MainFormTest, StatusLineStaysOneLine) {
    MainForm f(state);
    f.setTask("FATAL: terminating connection\nserver closed the connection\r\n(57P01)");
    // Each line break becomes two blanks, and "\r\n" counts as one break, so both joins look the
    // same.
    EXPECT_EQ(f.Label_Task->text(), "FATAL: terminating connection  server closed the connection  (57P01)");
    EXPECT_TRUE(f.Label_Task->toolTip().contains('\n'));
    f.setTask("one line");
    EXPECT_EQ(f.Label_Task->text(), "one line");
    // A one-line text also clears the hint, or the earlier error would stay under an unrelated
    // status.
    EXPECT_TRUE(f.Label_Task->toolTip().isEmpty());
}

// A forced exit tells the user when to come back: the program stays until both notices are
// read, and ends by itself when nobody is there to read them.
TEST_F(MainFormTest, ForcedExitEndsOnceItsNoticesAreReadOrAfterAWhile) {
    // Looks through the open windows afresh on each call, because accepting one box brings up the
    // next.
    const auto notices = [] {
        QList<QMessageBox*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) out << box;
        return out;
    };
    {
        MainForm f(state);
        f.show();
        f.notifyWithoutWaiting("first");
        f.notifyWithoutWaiting("second");
        // Returns at once with two notices pending; the closing is left to the moment the last one
        // is accepted.
        f.exitWhenNoticesRead();
        QTest::qWait(50);
        EXPECT_TRUE(f.isVisible());
        // Shown one at a time, in their order: the second never covers the first.
        ASSERT_EQ(notices().size(), 1);
        EXPECT_EQ(notices().front()->text(), "first");
        notices().front()->accept();
        EXPECT_TRUE(f.isVisible()) << "one notice is still unread";
        ASSERT_EQ(notices().size(), 1);
        EXPECT_EQ(notices().front()->text(), "second");
        // No events are processed between this and the next check, so the window must close within
        // the acceptance of the last notice.
        notices().front()->accept();
        EXPECT_FALSE(f.isVisible());
    }
    {
        MainForm f(state);
        // Shortens the hold to 200 ms. The notice is never accepted here, so the window can close
        // only by the time limit, and 3000 ms leaves ample room for it.
        f.leavingHoldMs = 200;
        f.show();
        f.notifyWithoutWaiting("first");
        f.exitWhenNoticesRead();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 3000));
    }
}

// The report templates' trace reaches the main window's trace while the switch is on.
TEST_F(MainFormTest, TemplateTraceReachesTheDebugTrace) {
    QTemporaryDir home;
    qputenv("CLINIC_HOME", home.path().toUtf8());
    {
        MainForm f(state);
        // The switch is off in the state, so this line must be dropped, not kept and shown once
        // tracing is turned on.
        report::traceLine("off");
        state.Program_Debug = true;
        report::traceLine(" FR_All_Report_Show_Design Load FR :  x.html");
        EXPECT_FALSE(f.TM->toPlainText().contains("off"));
        EXPECT_TRUE(f.TM->toPlainText().contains("FR_All_Report_Show_Design Load FR :  x.html"));
    }
    report::traceLine("after the window");   // nothing left pointing at it
    qunsetenv("CLINIC_HOME");
}
