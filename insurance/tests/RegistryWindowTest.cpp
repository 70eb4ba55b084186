// The registry window offscreen: a search fills the list, the totals and the count box; a
// command added to its menu walks the whole last search, beyond the rows the grid loaded.
#include "core/concurrent/Progress.h"
#include "core/display/DateBox.h"
#include "core/display/ScreenFit.h"
#include "core/state/Paths.h"
#include "core/testing/SmallScreen.h"
#include "insurance/claims/ClaimVariants.h"
#include "insurance/registry_ui/PagedRowsModel.h"
#include "insurance/registry/RegistryActions.h"
#include "insurance/registry_ui/TF_Disk_Bimeh_Khadamt.h"
#include "insurance/tests/RegistryFixture.h"
#include "patients/clinical_ui/Prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QProgressDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include "core/tests/RecordingReportHost.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QApplication>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QMenu>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::registry;

namespace {

class RegistryWindowTest : public test::RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        state.db = &db;
        state.rights["ab_report_darman"] = 1;
        // More sheets than one page of the grid, all in the tenth month.
        Transaction t(db);
        for (int i = 0; i < PagedRowsModel::PageSize + 50; ++i)
            db.execute("INSERT INTO noskhehha (code_noskheh, tarikh_noskheh, code_shift, code_bimeh, r_noskheh, r_bimeh, "
                       "r_bimar) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {1000 + i, "1402/10/05", 2, 5, 100, 70, 30});
        t.commit();
    }
};

TEST_P(RegistryWindowTest, SearchFillsListTotalsAndCountAndCommandsWalkTheWholeSearch) {
    patients::clinical::ScriptedPrompts prompts(true);
    QList<qint64> walked;
    addRegistryCommand({RegistryMenu::Sheets, {"t"}, "T_Walk", "walk", {}, [&](RegistryContext& c) {
                            for (const Row& r : insurance::claims::readClaimSheets(c.db(), c.lastSearch()).sheets)
                                walked << r.integer("code_noskheh");
                        }});
    int printed = 0;
    addRegistryCommand({RegistryMenu::Sheets, {}, "N_Chap_List_Nosakh_Kamel", "print", {},
                        [&](RegistryContext&) { ++printed; }});

    TF_Disk_Bimeh_Khadamt w(state);
    // Opening: the newest sheets first.
    EXPECT_EQ(w.currentSheet(), 1249);
    w.ME_Tarikh_From->setText("1402/10/01");
    w.ME_Tarikh_To->setText("1402/10/30");
    w.findChild<QPushButton*>("BB_Search")->click();
    EXPECT_EQ(w.sheets().count(), PagedRowsModel::PageSize + 50);
    EXPECT_EQ(w.E_Ted_Nosakh->text(), QString::number(PagedRowsModel::PageSize + 50));
    EXPECT_EQ(w.L_S_R_Noskheh->text(), Money::whole(100 * (PagedRowsModel::PageSize + 50)).toDisplayText());
    EXPECT_EQ(w.currentSheet(), 1000);
    EXPECT_TRUE(w.windowTitle().contains("1402/10/01"));

    w.findChild<QAction*>("T_Walk")->trigger();
    ASSERT_EQ(walked.size(), PagedRowsModel::PageSize + 50);
    EXPECT_EQ(walked.front(), 1000);
    EXPECT_EQ(walked.back(), 1249);
    w.findChild<QPushButton*>("BB_Print")->click();
    EXPECT_EQ(printed, 1);

    // The default shifts (offered when the empty shift choice is opened) and an insurer narrow
    // list and totals alike.
    emit w.findChild<QToolButton*>("E_Multi_Shift")->menu()->aboutToShow();
    w.ME_Tarikh_From->setText("1402/05/01");
    w.ME_Tarikh_To->setText("1402/06/31");
    w.DBLCB_name_bimeh->addItem("five", 5);
    w.DBLCB_name_bimeh->setCurrentIndex(w.DBLCB_name_bimeh->count() - 1);
    w.runSearch();
    EXPECT_EQ(w.sheets().count(), 2);   // sheets 1 and 5; 3 is of the first shift
    EXPECT_EQ(w.shownTotals().noskheh, Money::whole(1250));
    EXPECT_EQ(w.doctorTotals().size(), 2u);
}

// The lines under the list are always the current sheet's: after the opening, a new search
// and a title sort of the sheets.
TEST_P(RegistryWindowTest, TheLinesFollowTheCurrentSheetThroughSearchesAndSorts) {
    patients::clinical::ScriptedPrompts prompts(true);
    addLine(901, 1);
    addLine(902, 2);
    addLine(903, 2);
    TF_Disk_Bimeh_Khadamt w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto linesFollow = [&](const char* step) {
        const qint64 sheet = w.currentSheet();
        EXPECT_NE(sheet, 0) << step;
        const qint64 stored = db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_noskheh = ?", {sheet}).toLongLong();
        EXPECT_EQ(w.lines().rowCount(), stored) << step << " sheet " << sheet;
    };
    linesFollow("opening");
    w.ME_Tarikh_From->setText("1402/05/01");
    w.ME_Tarikh_To->setText("1402/06/31");
    w.runSearch();
    ASSERT_GT(w.sheets().count(), 1);
    linesFollow("search");
    const int code = int(w.sheets().columns().indexOf("code_noskheh"));
    ASSERT_GE(code, 0);
    for (int click = 0; click < 2; ++click) {
        w.sortSheets(code);
        linesFollow("title sort");
    }
    w.E_Code_Bimar_Search->setText("102");
    w.searchByPatient();
    EXPECT_EQ(w.currentSheet(), 2);
    linesFollow("patient's sheets");
}

TEST_P(RegistryWindowTest, SearchNeedsTheReportRightAndEditsTheEditRight) {
    patients::clinical::ScriptedPrompts prompts(true);
    state.rights["ab_report_darman"] = 0;
    TF_Disk_Bimeh_Khadamt w(state);
    const qint64 before = w.sheets().count();
    w.ME_Tarikh_From->setText("1402/05/01");
    w.ME_Tarikh_To->setText("1402/05/02");
    w.runSearch();
    EXPECT_EQ(w.sheets().count(), before);   // list unchanged, the filter row stored
    EXPECT_EQ(db.scalar("SELECT tarikh_to FROM noskhehha_filter WHERE code_user = 1").toString(), "1402/05/02");

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.DBGrid_Noskhehha, &enter);
    EXPECT_EQ(prompts.messages.last(), noEditRightText());
    EXPECT_FALSE(w.sheets().editing());
    state.rights["ab_edit_noskheh"] = 1;
    QApplication::sendEvent(w.DBGrid_Noskhehha, &enter);
    EXPECT_TRUE(w.sheets().editing());
    w.move(RegistryContext::Move::Next);   // moving on ends the edit
    EXPECT_FALSE(w.sheets().editing());
}

// Insert in a grid being edited adds a row: a sheet dated the working day, then a line of
// it carrying the sheet's date; outside an edit Insert adds nothing.
TEST_P(RegistryWindowTest, InsertInAnEditedGridAddsASheetOrALine) {
    patients::clinical::ScriptedPrompts prompts(true);
    state.rights["ab_edit_noskheh"] = 1;
    state.Program_Tarikh = "1402/11/01";
    TF_Disk_Bimeh_Khadamt w(state);
    const auto sheets = [&] { return db.scalar("SELECT COUNT(*) FROM noskhehha").toLongLong(); };
    const qint64 before = sheets();
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.DBGrid_Noskhehha, &insert);
    EXPECT_EQ(sheets(), before) << "not being edited";

    QApplication::sendEvent(w.DBGrid_Noskhehha, &enter);
    ASSERT_TRUE(w.sheets().editing());
    QApplication::sendEvent(w.DBGrid_Noskhehha, &insert);
    ASSERT_EQ(sheets(), before + 1);
    const qint64 added = db.scalar("SELECT MAX(code_noskheh) FROM noskhehha").toLongLong();
    EXPECT_EQ(db.scalar("SELECT tarikh_noskheh FROM noskhehha WHERE code_noskheh = ?", {added}).toString(), "1402/11/01");
    EXPECT_EQ(w.currentSheet(), added);
    EXPECT_TRUE(w.sheets().editing()) << "the new row is typed into at once";

    QApplication::sendEvent(w.DBGrid_Morajeat, &enter);
    QApplication::sendEvent(w.DBGrid_Morajeat, &insert);
    const Rows lines = db.rows("SELECT code_morajeh, tarikh FROM morajeat WHERE code_noskheh = ?", {added});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text("tarikh"), "1402/11/01");
    EXPECT_EQ(w.lines().count(), 1);
}

TEST_P(RegistryWindowTest, TitleClickSortsAndTheSheetDeleteAsksTwice) {
    patients::clinical::ScriptedPrompts prompts(true);
    state.rights["ab_del_noskheh"] = 1;
    TF_Disk_Bimeh_Khadamt w(state);
    w.E_Code_Noskheh_From->setText("1");
    w.E_Code_Noskheh_To->setText("5");
    w.ME_Tarikh_From->clear();
    w.ME_Tarikh_To->clear();
    for (QAction* a : w.findChild<QToolButton*>("E_Multi_Shift")->menu()->actions()) a->setChecked(false);
    w.runSearch();
    ASSERT_EQ(w.sheets().count(), 5);
    const int radif = w.sheets().columnOf("radif");
    w.sortSheets(radif);
    EXPECT_EQ(w.sheets().row(0).integer("code_noskheh"), 5);
    EXPECT_TRUE(w.sheets().headerData(radif, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    w.sortSheets(radif);
    EXPECT_EQ(w.sheets().row(0).integer("code_noskheh"), 1);
    // The commands walk the list as the grid shows it.
    EXPECT_EQ(insurance::claims::orderText(w.lastSearch()), "n.radif DESC, n.code_noskheh");

    w.move(RegistryContext::Move::First);
    ASSERT_EQ(w.currentSheet(), 1);
    w.deleteSheet();
    EXPECT_EQ(prompts.questions.size(), 2);
    EXPECT_EQ(w.sheets().count(), 4);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM List_Del_Edit WHERE id_delete = 1").toLongLong(), 1);

    // The totals box runs the sheet totals over the listed sheets and shows the new sums.
    addLine(900, 2);
    w.CB_Sarjam->setChecked(true);
    EXPECT_FALSE(w.CB_Sarjam->isChecked());
    EXPECT_EQ(w.shownTotals().noskheh, Money::whole(900));
    EXPECT_EQ(w.L_S_R_Bimeh->text(), Money::whole(600).toDisplayText());
    db.execute("UPDATE noskhehha SET r_noskheh = 1 WHERE code_noskheh = 2");
    w.BB_Sarjam_Sari->click();
    EXPECT_EQ(w.shownTotals().noskheh, Money::whole(900));
}

// After a write (the window's own, or a command's through the context) the list is read again
// on the sheet it stood on, found by its code wherever the write moved it; a sheet gone leaves
// its place to the one that followed it.
TEST_P(RegistryWindowTest, AWriteKeepsTheListOnItsSheetWhereverItMoved) {
    patients::clinical::ScriptedPrompts prompts(true);
    db.exec("UPDATE noskhehha SET radif = code_noskheh");
    std::function<void(qint64)> write;
    addRegistryCommand({RegistryMenu::Sheets, {}, "T_Write_Sheet", "write", {}, [&](RegistryContext& c) {
                            write(c.currentSheet());
                            c.reload();
                        }});
    const auto radif = [this](qint64 value) {
        return [this, value](qint64 sheet) {
            db.exec("UPDATE noskhehha SET radif = ? WHERE code_noskheh = ?", {value, sheet});
        };
    };
    struct Case {
        const char* what;
        std::function<void(qint64)> write;
        qint64 landed;
    };
    // Under the title sort by row number the list is 1, 2, 3, 4, 5, 1000 ... 1249, on sheet 3.
    const Case cases[] = {
        {"moved past the grid's first page", radif(5000), 3},
        {"moved to the top", radif(-1), 3},
        {"nothing moved", [](qint64) {}, 3},
        {"gone: the one that followed it",
         [this](qint64 sheet) { db.exec("DELETE FROM noskhehha WHERE code_noskheh = ?", {sheet}); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("UPDATE noskhehha SET radif = code_noskheh");
        TF_Disk_Bimeh_Khadamt w(state);
        w.sortSheets(w.sheets().columnOf("radif"));
        w.DBGrid_Noskhehha->setCurrentIndex(w.sheets().index(2, 0));
        ASSERT_EQ(w.currentSheet(), 3);
        write = c.write;
        w.findChild<QAction*>("T_Write_Sheet")->trigger();
        EXPECT_EQ(w.currentSheet(), c.landed);
        const qint64 at = sheetPosition(db, w.lastSearch(), c.landed);
        EXPECT_EQ(w.DBGrid_Noskhehha->currentIndex().row(), at);
        EXPECT_EQ(w.sheets().row(int(at)).integer("code_noskheh"), c.landed);
    }
}

// A title sort of the line list stays when the list moves to another sheet: the lines shown
// are in the order the commands over every sheet's lines use.
TEST_P(RegistryWindowTest, TheLineListKeepsItsTitleSortFromSheetToSheet) {
    patients::clinical::ScriptedPrompts prompts(true);
    for (const auto& [line, sheet] : {std::pair{901, 1}, {902, 1}, {903, 2}, {904, 2}}) addLine(line, sheet);
    TF_Disk_Bimeh_Khadamt w(state);
    w.E_Code_Noskheh_From->setText("1");
    w.E_Code_Noskheh_To->setText("2");
    w.ME_Tarikh_From->clear();
    w.ME_Tarikh_To->clear();
    for (QAction* a : w.findChild<QToolButton*>("E_Multi_Shift")->menu()->actions()) a->setChecked(false);
    w.runSearch();
    w.move(RegistryContext::Move::First);
    ASSERT_EQ(w.currentSheet(), 1);
    const int code = w.lines().columnOf("code_morajeh");
    w.sortLines(code);
    w.sortLines(code);
    ASSERT_EQ(w.lines().row(0).integer("code_morajeh"), 902);

    w.move(RegistryContext::Move::Next);
    ASSERT_EQ(w.currentSheet(), 2);
    EXPECT_EQ(w.lines().row(0).integer("code_morajeh"), 904);
    EXPECT_EQ(w.lines().row(1).integer("code_morajeh"), 903);
    EXPECT_TRUE(w.lines().headerData(code, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(w.lineSort().column, "code_morajeh");
    EXPECT_TRUE(w.lineSort().descending);
}

TEST_P(RegistryWindowTest, TheEntryTabFollowsTheCurrentSheet) {
    patients::clinical::ScriptedPrompts prompts(true);
    struct Page : RegistryPage {
        using RegistryPage::RegistryPage;
        QList<qint64> seen;
        void sheetChanged(qint64 code) override { seen << code; }
    };
    Page* page = nullptr;
    setEntryPage([&](RegistryContext&, QWidget* parent) { return page = new Page(parent); });
    TF_Disk_Bimeh_Khadamt w(state);
    setEntryPage({});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(w.PageControl->count(), 2);
    ASSERT_FALSE(page->seen.isEmpty());
    EXPECT_EQ(page->seen.last(), 1249);
    w.move(RegistryContext::Move::Last);   // the opening list is newest first
    EXPECT_EQ(page->seen.last(), 1);
}

// The rows of filter and header boxes are wider than the main window's working area on a
// 1366×768 (and a 1600-point) screen: they wrap onto further lines, so every box and command,
// the totals commands and the search among them, stays inside the window with its caption, and
// the grids keep the rest of the height.
TEST_P(RegistryWindowTest, TheBoxRowsWrapSoEveryCommandFitsASmallScreen) {
    const test::SmallScreen screen;   // the program's type and screen fit
    patients::clinical::ScriptedPrompts prompts(true);
    TF_Disk_Bimeh_Khadamt w(state);
    auto* top = w.findChild<QWidget*>("P_Top");
    auto* header = w.findChild<QWidget*>("P_Header");
    ASSERT_TRUE(top && header);
    // The main window's work area on a 1366×768 screen without a task bar, beside its panels.
    const QSize room = test::SmallScreen::deskArea();
    EXPECT_LE(w.minimumSizeHint().width(), room.width());
    EXPECT_LT(top->minimumSizeHint().width(), top->sizeHint().width()) << "the boxes are not all on one line";
    w.resize(room);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto inside = [&](const char* name) {
        const auto* c = w.findChild<QWidget*>(name);
        if (!c || !c->isVisible()) return false;
        return w.rect().contains(QRect(c->mapTo(&w, QPoint(0, 0)), c->size()));
    };
    for (const char* name : {"ME_Tarikh_From", "DBLCB_name_bakhsh", "BB_Bakhshha", "ComboBox_Order", "BB_Search",
                             "BB_Cancel_Search", "E_Code_Bimar_Search", "DBE_Name_Markaz", "CB_Sarjam", "BB_Sarjam_Sari",
                             "L_S_R_Bimar", "BB_Print"})
        EXPECT_TRUE(inside(name)) << name;
    // No box is laid over another: the wrapped lines stand one under the other.
    EXPECT_LE(top->geometry().bottom(), header->geometry().top());
    EXPECT_LE(header->geometry().bottom(), w.PageControl->geometry().top());
    EXPECT_GE(w.PageControl->height(), room.height() / 2) << "the grids keep most of the height";
}

// The date boxes take a date however it is typed: "1380/05/12" stays as typed (it used to
// gain extra slashes, "1380//0/5/"), and "13800512" reads as that day once the box is left.
TEST_P(RegistryWindowTest, DateBoxesTakeADateTypedWithOrWithoutSlashes) {
    patients::clinical::ScriptedPrompts prompts(true);
    TF_Disk_Bimeh_Khadamt w(state);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (QLineEdit* box : {w.ME_Tarikh_From, w.ME_Tarikh_To}) {
        box->clear();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, "1380/05/12");
        EXPECT_EQ(box->text(), "1380/05/12") << box->objectName().toStdString();
        box->clear();
        QTest::keyClicks(box, "13800512");
        w.E_Tarikh_P_From->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(box->text(), "1380/05/12") << box->objectName().toStdString();
    }
}

// Entering the patient-code box empties it and leaving it brings its hint back, but focus that
// goes to a picker and comes back with the window keeps the code the picker put in the box.
TEST_P(RegistryWindowTest, APickedPatientCodeSurvivesTheWindowsReturn) {
    patients::clinical::ScriptedPrompts prompts(true);
    TF_Disk_Bimeh_Khadamt w(state);
    QLineEdit* box = w.E_Code_Bimar_Search;
    auto focus = [&](QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent e(type, reason);
        QApplication::sendEvent(box, &e);
    };
    focus(QEvent::FocusIn, Qt::MouseFocusReason);
    EXPECT_EQ(box->text(), "");
    focus(QEvent::FocusOut, Qt::ActiveWindowFocusReason);   // the picker opens
    box->setText("17");                                       // what it picked
    focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);    // the window is back
    EXPECT_EQ(box->text(), "17");
    focus(QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_EQ(box->text(), QStringLiteral("كد بيمار ؟"));
}

// A claim file is read and written off the window, in a box that tells how far it is: a
// Stop before the copies are written leaves no file in either folder. On PostgreSQL another
// workstation holds the patients, so the reading waits with the box up until it lets go.
TEST_P(RegistryWindowTest, ClaimFileShowsItsProgressOffTheWindowAndAStopWritesNothing) {
    patients::clinical::ScriptedPrompts prompts(true);
    const QString second = home->path() + "/second";
    db.execute("UPDATE setting SET path_disket = ?", {second});
    const QString disket = paths::programPath() + "_Disket";
    const bool pg = GetParam() == Engine::Postgres;
    // The month's sheets carry what the layout needs.
    db.execute("UPDATE noskhehha SET tarikh_etebar_daftar = '1403/12/29', RD_Tarikh_Aval = tarikh_noskheh, "
               "LD_Tarikh_Akhar = tarikh_noskheh, sh_bimeh = '123' WHERE tarikh_noskheh = '1402/10/05'");
    test::RecordingReportHost host;
    TF_Disk_Bimeh_Khadamt w(state);
    w.show();
    w.ME_Tarikh_From->setText("1402/10/01");
    w.ME_Tarikh_To->setText("1402/10/30");
    w.runSearch();
    w.DBE_Code_Markaz->setText("0712");
    w.DBE_Name_Markaz->setText("centre");
    w.E_Serail_Pakat->setText("5");
    const insurance::claims::ClaimVariant* variant = insurance::claims::claimVariant("Nirohay_Mosalah");
    ASSERT_NE(variant, nullptr);
    auto* exportFile = w.findChild<QAction*>(variant->itemName);
    ASSERT_NE(exportFile, nullptr);
    const auto written = [&] {
        return QDir(disket).entryList(QDir::Files).size() + QDir(second).entryList(QDir::Files).size();
    };

    const struct {
        const char* name;
        bool stop;
    } cases[] = {{"stopped", true}, {"whole", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The patients, whom the sheets are read with: the window itself holds no lock on them.
        std::unique_ptr<Database> other = pg ? holdTable("bimaran") : nullptr;
        int ticks = 0;
        bool boxSeen = false, readingShown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &w, [&] {
            ++ticks;   // the window thread runs while the file is made
            watch.setInterval(20);   // at once the first time, then leaving the box's own timers their turn
            auto* box = w.findChild<QProgressDialog*>("Claim_Progress");
            if (!box) return;
            boxSeen = true;
            if (box->isVisible() && box->maximum() == 0 && box->labelText().contains(QStringLiteral("خواندن نسخه ها")))
                readingShown = true;
            // SQLite reads at once: the stop goes in before the box shows.
            if (c.stop && (!pg || box->isVisible()))
                if (auto* b = box->findChild<QPushButton*>(); b && b->isEnabled()) b->click();
            if (box->isVisible()) other.reset();
        });
        watch.start(0);
        prompts.messages.clear();
        exportFile->trigger();
        watch.stop();
        other.reset();
        EXPECT_TRUE(boxSeen);
        EXPECT_GE(ticks, 1);
        if (pg) {
            EXPECT_TRUE(readingShown) << "the busy box shows while the sheets are read";
        }
        ASSERT_FALSE(prompts.messages.isEmpty());
        if (c.stop) {
            EXPECT_EQ(prompts.messages.last(), progress::stoppedText());
            EXPECT_EQ(written(), 0);
        } else {
            EXPECT_EQ(w.E_Ted_Nosakh->text(), QString::number(PagedRowsModel::PageSize + 50));
            EXPECT_EQ(written(), 4) << prompts.messages.join('\n').toStdString();
        }
        // The folder the file went to opens once the file is whole, never after a stop.
        EXPECT_EQ(host.folders, c.stop ? QStringList{} : QStringList{second});
    }
}

CLINIC_ON_ENGINES(RegistryWindowTest);

}  // namespace
