// The chart window driven by its controls: a chart created from the panel, teeth planned by
// header pick and check box, confirmed done, locked; delete by the chart shown; a stale row
// refused and reloaded; the side buttons' hooks.
#include "dental/chart/ChartTeeth.h"
#include "core/testing/SmallScreen.h"
#include "dental/chart_ui/ChartWidgets.h"
#include "dental/chart_ui/TF_Tarhe_Dandan.h"
#include "dental/imaging_ui/ImagingRegistration.h"
#include "dental/printout/ChartPrintout.h"
#include "core/db/RowVersion.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/display/ScreenFit.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <set>
#include <tuple>

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::chart;

namespace {

class ChartWindowTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 7;
        state.Program_Tarikh = "1403/05/10";
        for (const char* r : {"ab_view_tarhe_darman", "ab_insert_tarhe_darman", "ab_edit_tarhe_darman",
                              "ab_del_tarhe_darman", "ab_Sabte_Daem_tarhe_darman", "ab_Done_tarhe_darman"})
            state.rights.insert(QString(r).toLower(), 1);
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (5, 'Dr A', 1)");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, sen) VALUES (100, 'Ali', 'Rezaei', 30)");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, sen) VALUES (101, 'Sara', 'Ahmadi', 5)");
    }
    std::unique_ptr<TF_Tarhe_Dandan> open(qint64 patient = 100, qint64 doctor = 5) {
        state.Code_Bimar_Entekhabi = patient;
        state.Code_Pezeshk_Entekhabi = doctor;
        auto w = std::make_unique<TF_Tarhe_Dandan>(state);
        w->ask = [this](const QString& q) { asked << q; return answer; };
        w->choose = [this](const QString& q) {
            asked << q;
            return cancel ? prompting::Choice::Cancel : answer ? prompting::Choice::Yes : prompting::Choice::No;
        };
        w->tell = [this](const QString& t) { told << t; };
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    template <class T = QWidget>
    static T* find(QWidget& w, const QString& name) {
        T* c = w.findChild<T*>(name);
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    static void click(QWidget& w, const QString& name) { QTest::mouseClick(find(w, name), Qt::LeftButton); }
    static void pickKind(TF_Tarhe_Dandan& w, int tooth, int kind) {
        click(w, dental::chart::widgets::headerLabelName(tooth));
        auto* kinds = find<dental::chart::widgets::PopupCombo>(w, "DBLCB_name_tarhe_dandan");
        // Chosen on the dropped list as a user does: the list closes before it sets its item.
        ASSERT_TRUE(kinds->view()->isVisible());
        kinds->view()->setCurrentIndex(kinds->model()->index(kinds->findData(kind), 0));
        QTest::keyClick(kinds->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        // The window's keys again, as when the user's next key goes to the window.
        w.activateWindow();
        QCoreApplication::processEvents();
    }
    QVariant cell(int row, int tooth, const ChartKey& k) {
        return db.scalar(QStringLiteral("SELECT d%1 FROM tarhe_dandan WHERE code_bimar=? AND code_pezeshk=? AND tarikh=? "
                                        "AND code_tarhe_dandan=?").arg(tooth),
                         {k.patient, k.doctor, k.date, row});
    }
    ChartKey today{100, 5, "1403/05/10"};
    bool answer = true;
    bool cancel = false;
    QStringList asked, told;
};
CLINIC_ON_ENGINES(ChartWindowTest);

TEST_P(ChartWindowTest, CreatePlanConfirmAndLockFromTheControls) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "طرح درمان دندانپزشکی");
    for (const char* c : {"SB_Edit", "SB_Save", "SB_Del", "SB_Sabte_Daem", "SB_Bargasht_az_Sabte", "BB_Link"})
        EXPECT_FALSE(find(*w, c)->isEnabled()) << c << " before a chart is loaded";
    EXPECT_EQ(find(*w, "SB_Del")->toolTip(), "حذف مورد   (F6)");

    // F5 is the add command; the adult patient is asked nothing but the add question.
    QTest::keyClick(w.get(), Qt::Key_F5);
    ASSERT_TRUE(w->chart().loaded()) << told.join('|').toStdString();
    EXPECT_EQ(asked, QStringList{" آیا طرح درمان   Ali Rezaei توسط  Dr A  اضافه شود ؟ "});
    EXPECT_TRUE(w->newChart());
    EXPECT_TRUE(find(*w, "SB_Edit")->isEnabled());
    EXPECT_EQ(find<QLabel>(*w, "Label_2")->text(), "درمان ریشه");

    // Header pick of 16 with the second kind: planned and stored at once.
    pickKind(*w, 16, 2);
    EXPECT_EQ(cell(2, 16, today).toInt(), 1);
    EXPECT_TRUE(find(*w, "LTP2_16")->isVisible());
    // A box click is kept until Save.
    click(*w, QStringLiteral("DBCheckBox%1").arg(dental::chart::widgets::boxNumber(1, 21)));
    EXPECT_EQ(find<QCheckBox>(*w, QStringLiteral("DBCheckBox%1").arg(dental::chart::widgets::boxNumber(1, 21)))->checkState(), Qt::Checked);
    EXPECT_EQ(cell(1, 21, today).toInt(), 0);
    QTest::keyClick(w.get(), Qt::Key_F8);
    EXPECT_EQ(cell(1, 21, today).toInt(), 1);
    EXPECT_FALSE(w->rowOpen(1));
    EXPECT_FALSE(w->newChart());

    // Done confirmations, in order, with the row's name in the question.
    asked.clear();
    click(*w, "LTP2_16");
    click(*w, "LTP1_21");
    EXPECT_EQ(asked.value(0), "درمان ریشه دندان شماره   [16]   انجام شد ؟ ");
    EXPECT_TRUE(cell(2, 16, today).isNull());
    EXPECT_EQ(w->doneTeeth().of(100), "1621");
    EXPECT_EQ(find<QCheckBox>(*w, QStringLiteral("DBCheckBox%1").arg(dental::chart::widgets::boxNumber(1, 21)))->checkState(), Qt::PartiallyChecked);

    // The permanent record: Edit is refused, header picks change nothing, done still works.
    click(*w, "SB_Sabte_Daem");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tarhe_dandan WHERE editable=1").toInt(), 0);
    QTest::keyClick(w.get(), Qt::Key_F7);
    EXPECT_EQ(told.value(told.size() - 1), " عدم مجوز بعلت ثبت دائم ");
    EXPECT_FALSE(w->rowOpen(3));
    pickKind(*w, 17, 3);
    EXPECT_EQ(cell(3, 17, today).toInt(), 0);
    // Undo needs the right only: another user's chart reopens.
    state.Program_Code_User = 9;
    click(*w, "SB_Bargasht_az_Sabte");
    EXPECT_TRUE(w->rowOpen(3));
}

// At 1366×768 the window gets about 1196×698 beside the main window's panels, less than its six
// rows of tooth boxes need: every box, tooth mark and extra-tooth box keeps at least its own
// smallest size and is reached by scrolling the rows, and the commands stay inside the window.
TEST_P(ChartWindowTest, ToothBoxesKeepTheirSizeOnASmallScreen) {
    const test::SmallScreen screen;   // the program's type and screen fit
    const QSize room = test::SmallScreen::deskArea();
    auto w = open();
    w->resize(room);
    QTest::keyClick(w.get(), Qt::Key_F5);
    ASSERT_TRUE(w->chart().loaded()) << told.join('|').toStdString();
    QCoreApplication::processEvents();
    EXPECT_LE(w->minimumSizeHint().width(), room.width());
    EXPECT_LE(w->minimumSizeHint().height(), room.height());
    EXPECT_EQ(w->size(), room);
    const auto inside = [&](QWidget* c) { return w->rect().contains(QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size())); };
    for (const char* name : {"SB_Add", "SB_Save", "SB_Print", "BB_Link"}) EXPECT_TRUE(inside(find(*w, name))) << name;
    auto* rows = find<QScrollArea>(*w, "Panel_Details_Scroll");
    ASSERT_TRUE(rows);
    QList<QWidget*> cells;
    for (int row = 1; row < RowCount; ++row) {
        for (const auto* line : {&dental::chart::widgets::upperLine(), &dental::chart::widgets::lowerLine()})
            for (int t : *line) {
                cells << find(*w, QStringLiteral("DBCheckBox%1").arg(dental::chart::widgets::boxNumber(row, t)));
                cells << find(*w, QStringLiteral("LTP%1_%2").arg(row).arg(t));
            }
        for (int q = 1; q <= 4; ++q) cells << find(*w, QStringLiteral("DBE_%1_%2").arg(row).arg(extraColumn(q)));
    }
    for (QWidget* c : cells) {
        ASSERT_TRUE(c);
        const QString name = c->objectName();
        EXPECT_TRUE(rows->widget()->isAncestorOf(c)) << name.toStdString();
        const QSize least = c->minimumSizeHint().boundedTo(c->maximumSize());
        EXPECT_GE(c->width(), least.width()) << name.toStdString();
        EXPECT_GE(c->height(), least.height()) << name.toStdString();
        rows->ensureWidgetVisible(c, 0, 0);
        const QRect shown(c->mapTo(rows->viewport(), QPoint(0, 0)), c->size());
        EXPECT_TRUE(rows->viewport()->rect().contains(shown)) << name.toStdString() << " reached by scrolling";
        EXPECT_TRUE(inside(rows->viewport())) << "the rows' view itself is on the window";
    }
}

// Each tooth number of the header strip stands over its own column of boxes in every row, on a
// large screen and on a small one, before and after the rows are scrolled (the strip stays put
// while the rows scroll); a column out of the rows' view would take its number with it.
TEST_P(ChartWindowTest, HeaderNumbersStandOverTheirToothColumns) {
    const test::SmallScreen screen;   // the program's type and screen fit
    // The main window's work area on a 1600×1000 screen and on a 1366×768 one; a chart each.
    const std::pair<QSize, qint64> rooms[] = {{{1600 - 170, 1000 - 70}, 100}, {test::SmallScreen::deskArea(), 101}};
    for (const auto& [room, patient] : rooms) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(room.width()).arg(room.height()).toStdString());
        auto w = open(patient);
        w->resize(room);
        QCoreApplication::processEvents();
        const auto centreX = [&](QWidget* c) { return c->mapTo(w.get(), QPoint(c->width() / 2, 0)).x(); };
        // Before a chart, with its rows hidden, the numbers still read in their order.
        for (const auto* line : {&dental::chart::widgets::upperLine(), &dental::chart::widgets::lowerLine()})
            for (int i = 1; i < 16; ++i) {
                auto* before = find(*w, dental::chart::widgets::headerLabelName((*line)[i - 1]));
                auto* label = find(*w, dental::chart::widgets::headerLabelName((*line)[i]));
                ASSERT_TRUE(before && label);
                EXPECT_TRUE(label->isVisible());
                EXPECT_GT(centreX(label), centreX(before) + label->fontMetrics().horizontalAdvance('8')) << (*line)[i];
            }
        QTest::keyClick(w.get(), Qt::Key_F5);
        ASSERT_TRUE(w->chart().loaded()) << told.join('|').toStdString();
        QCoreApplication::processEvents();
        auto* rows = find<QScrollArea>(*w, "Panel_Details_Scroll");
        ASSERT_TRUE(rows);
        const auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            QCoreApplication::processEvents();
            const QRect view(rows->viewport()->mapTo(w.get(), QPoint(0, 0)), rows->viewport()->size());
            for (const auto* line : {&dental::chart::widgets::upperLine(), &dental::chart::widgets::lowerLine()})
                for (int t : *line) {
                    auto* label = find(*w, dental::chart::widgets::headerLabelName(t));
                    ASSERT_TRUE(label);
                    for (int row = 1; row < RowCount; ++row) {
                        auto* box = find(*w, QStringLiteral("DBCheckBox%1").arg(dental::chart::widgets::boxNumber(row, t)));
                        ASSERT_TRUE(box);
                        const int x = centreX(box);
                        const bool shown = x > view.left() && x < view.right();
                        ASSERT_EQ(label->isVisible(), shown) << "tooth " << t << " row " << row;
                        if (shown) {
                            EXPECT_NEAR(centreX(label), x, 2) << "tooth " << t << " row " << row;
                        }
                    }
                }
        };
        check("as opened");
        rows->horizontalScrollBar()->setValue(rows->horizontalScrollBar()->maximum());
        rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum());
        check("scrolled to the end");
        rows->horizontalScrollBar()->setValue(rows->horizontalScrollBar()->minimum());
        check("scrolled back");
    }
}

// The chart's stamps read in the clinic's calendar, like every other date it shows.
TEST_P(ChartWindowTest, StampsShowTheSolarHijriDate) {
    Clock::setNow(QDateTime(QDate(2024, 8, 1), QTime(10, 5, 7)));
    auto w = open();
    QTest::keyClick(w.get(), Qt::Key_F5);
    ASSERT_TRUE(w->chart().loaded()) << told.join('|').toStdString();
    QTest::keyClick(w.get(), Qt::Key_F8);
    EXPECT_TRUE(find<QLabel>(*w, "L_insert_time")->text().startsWith("1403/05/11 10:05:07"))
        << find<QLabel>(*w, "L_insert_time")->text().toStdString();
    Clock::reset();
}

// The top row (scaling and the four consultations) has no row label of its own: ticking its
// boxes and confirming them done names the box, and the window stays up.
TEST_P(ChartWindowTest, TopRowBoxesArePlannedAndDoneByTheirCaption) {
    auto w = open();
    QTest::keyClick(w.get(), Qt::Key_F5);
    ASSERT_TRUE(w->chart().loaded());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto* box = find<QCheckBox>(*w, QStringLiteral("DBCheckBox%1").arg(193 + i));
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(box->checkState(), Qt::Checked);
    }
    QTest::keyClick(w.get(), Qt::Key_F8);
    for (int tooth = 11; tooth <= 15; ++tooth) EXPECT_EQ(cell(0, tooth, today).toInt(), 1) << tooth;
    asked.clear();
    auto* scaling = find<QCheckBox>(*w, "DBCheckBox193");
    QTest::mouseClick(scaling, Qt::LeftButton);
    EXPECT_TRUE(asked.value(0).startsWith(scaling->text())) << asked.join('|').toStdString();
}

// Closing with marks not yet saved asks; Yes stores them, No leaves the stored chart as it was,
// Cancel keeps the window open with the marks. A window closed right after a save asks nothing.
TEST_P(ChartWindowTest, ClosingWithUnsavedMarksAsksToSaveThem) {
    struct Case { const char* what; bool savedFirst; bool yes; QStringList asked; int stored; bool cancelled = false; };
    const Case cases[] = {
        {"unsaved, No", false, false, {TF_Tarhe_Dandan::UnsavedQuestion}, 0},
        {"unsaved, Yes", false, true, {TF_Tarhe_Dandan::UnsavedQuestion}, 1},
        {"saved with F8", true, false, {}, 1},
        {"unsaved, Cancel", false, true, {TF_Tarhe_Dandan::UnsavedQuestion}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM tarhe_dandan");
        db.exec("DELETE FROM tarhe_dandan_sharh");
        auto w = open();
        QTest::keyClick(w.get(), Qt::Key_F5);
        ASSERT_TRUE(w->chart().loaded());
        QTest::mouseClick(find<QCheckBox>(*w, "DBCheckBox193"), Qt::LeftButton);
        if (c.savedFirst) QTest::keyClick(w.get(), Qt::Key_F8);
        asked.clear();
        answer = c.yes;
        cancel = c.cancelled;
        EXPECT_EQ(w->close(), !c.cancelled);
        EXPECT_EQ(w->isVisible(), c.cancelled);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(cell(0, 11, today).toInt(), c.stored);
        if (c.cancelled) {
            EXPECT_TRUE(w->hasUnsavedMarks()) << "the marks are still there to save";
            cancel = false;
            answer = false;
            w->close();
        }
        answer = true;
    }
}

TEST_P(ChartWindowTest, ChildChartShowsLettersAndChildrenModeStoresTheFlag) {
    auto w = open(0, 0);
    click(*w, "SB_Add");
    EXPECT_EQ(told.value(0), " بیمار و پزشک انتخاب شود  ");
    // Typed codes are the panel's patient and doctor, without Enter.
    QTest::keyClicks(find(*w, "E_Code_Bimar"), "101");
    QTest::sendKeyEvent(QTest::Click, find(*w, "E_Code_Pezeshk"), Qt::Key_5, QStringLiteral("۵"), Qt::NoModifier);
    EXPECT_EQ(find<QComboBox>(*w, "DBLCB_Name_Pezeshk")->currentText(), "Dr A");
    click(*w, "SB_Add");
    EXPECT_EQ(told.size(), 1) << told.join('|').toStdString();
    // The staff are asked in their own language.
    EXPECT_TRUE(asked.contains("  طرح درمان برای کودک است ؟ ")) << asked.join('|').toStdString();
    ASSERT_TRUE(w->chart().loaded());
    EXPECT_FALSE(w->chart().note.adult);
    EXPECT_EQ(find<QLabel>(*w, "LTP1_14")->text(), "D");
    EXPECT_EQ(find<QLabel>(*w, "LTP1_16")->text(), "6");
    pickKind(*w, 14, 1);
    click(*w, "SB_Children");
    asked.clear();
    click(*w, "LTP1_14");
    EXPECT_TRUE(asked.isEmpty()) << "Children mode switches the letter instead of asking";
    EXPECT_EQ(find<QLabel>(*w, "LTP1_14")->text(), "4");
    const ChartKey k{101, 5, "1403/05/10"};
    EXPECT_EQ(db.scalar("SELECT d14c FROM tarhe_dandan WHERE code_bimar=? AND code_tarhe_dandan=1", {k.patient}).toInt(), 0);
}

TEST_P(ChartWindowTest, DeleteRemovesTheChartShownAndRespectsTheOwner) {
    ChartStore store(db, state);
    const ChartKey other{101, 5, "1403/05/10"};
    ASSERT_TRUE(store.create(today, true));
    ASSERT_TRUE(store.create(other, true));
    auto w = open();
    w->Load_Tarhe_Dandan(today);
    w->setPatient(101);   // the panel names another chart; the one shown is deleted
    // Another user with the delete right only: asked, then nothing.
    state.Program_Code_User = 9;
    click(*w, "SB_Del");
    EXPECT_TRUE(store.exists(today));
    state.Program_Code_User = 7;
    click(*w, "SB_Del");
    EXPECT_FALSE(store.exists(today));
    EXPECT_TRUE(store.exists(other));
    EXPECT_TRUE(told.contains(" طرح درمان مورد نظر حذف گردید "));
    EXPECT_FALSE(find(*w, "SB_Del")->isEnabled());
}

TEST_P(ChartWindowTest, AStaleRowIsRefusedAndReloaded) {
    ChartStore store(db, state);
    ASSERT_TRUE(store.create(today, true));
    auto w = open();
    w->Load_Tarhe_Dandan(today);
    ASSERT_TRUE(w->rowOpen(1));
    // Another workstation plans 36 in row 1 after our load.
    auto second = openSecond();
    ChartStore theirs(*second, state);
    Chart c = theirs.load(today, {});
    ChartRow mine = c.rows[1];
    mine.setCell(36, Cell::Planned);
    theirs.saveRow(today, c.rows[1], mine);

    click(*w, QStringLiteral("DBCheckBox%1").arg(dental::chart::widgets::boxNumber(1, 11)));
    click(*w, "SB_Save");
    EXPECT_TRUE(told.contains(rowversion::staleMessage()));
    EXPECT_EQ(cell(1, 11, today).toInt(), 0);
    EXPECT_EQ(w->chart().rows[1].cell(36), Cell::Planned) << "reloaded";
    EXPECT_EQ(w->chart().rows[1].cell(11), Cell::NotPlanned);
}

// A name missing from the panel reads the shared lookup again, which the status line tells.
TEST_P(ChartWindowTest, AddWithANameMissingToldAsTheLookupIsReadAgain) {
    QStringList status;
    modules::setHook("SMS_Status", [&](AppState&, const QVariantList& a) { status << a.value(0).toString(); return QVariant(); });
    auto w = open(102, 6);
    answer = false;
    QTest::keyClick(w.get(), Qt::Key_F5);
    modules::setHook("SMS_Status", {});
    ASSERT_EQ(status.size(), 4) << status.join('|').toStdString();
    EXPECT_TRUE(status[0].startsWith(" bimaran open close  ...       "));
    EXPECT_TRUE(status[1].startsWith(" bimaran was updated  2 Record     "));
    EXPECT_TRUE(status[2].startsWith(" pezeshkan open close  ...       "));
    EXPECT_TRUE(status[3].startsWith(" pezeshkan was updated  1 Record '    "));
}

// A doctor added on another workstation after the window opened is missing from the panel's
// list though the database knows him: the add command reads the doctors again, says so on the
// status line, and then names him in its question.
TEST_P(ChartWindowTest, ADoctorAddedAfterOpeningIsNamedAfterTheListIsReadAgain) {
    QStringList status;
    modules::setHook("SMS_Status", [&](AppState&, const QVariantList& a) { status << a.value(0).toString(); return QVariant(); });
    auto w = open(100, 0);
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (8, 'Dr New', 1)");
    auto* code = find<QLineEdit>(*w, "E_Code_Pezeshk");
    code->setFocus();
    code->setText("8");
    answer = false;
    QTest::keyClick(code, Qt::Key_Return);
    modules::setHook("SMS_Status", {});
    ASSERT_EQ(status.size(), 2) << status.join('|').toStdString();
    EXPECT_TRUE(status[0].startsWith(" pezeshkan open close  ...       "));
    EXPECT_TRUE(status[1].startsWith(" pezeshkan was updated  2 Record '    ")) << status[1].toStdString();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.last().contains("Dr New")) << asked.last().toStdString();
    EXPECT_EQ(find<QComboBox>(*w, "DBLCB_Name_Pezeshk")->currentText(), "Dr New");
}

TEST_P(ChartWindowTest, ListOpensAChartAndSideButtonsCallTheirHooks) {
    ChartStore store(db, state);
    ASSERT_TRUE(store.create({100, 5, "1403/04/01"}, true));
    ASSERT_TRUE(store.create(today, true));
    auto w = open(100, 0);
    w->List_Tarh_Bimar(100);
    auto* dates = find<QTableWidget>(*w, "DBG_Tarikh");
    ASSERT_EQ(dates->rowCount(), 2);
    EXPECT_EQ(dates->item(0, 0)->text(), "1403/05/10");
    dates->setCurrentCell(1, 0);
    QTest::keyClick(dates, Qt::Key_Return);
    ASSERT_TRUE(w->chart().loaded());
    EXPECT_EQ(w->chart().key, (ChartKey{100, 5, "1403/04/01"}));

    QVariantList linked;
    modules::setHook("Link_Program_Bimar", [&](AppState&, const QVariantList& a) { linked = a; return QVariant(); });
    click(*w, "BB_Link");
    EXPECT_EQ(linked, QVariantList{"100"});
    // The desk's own routines again, for the tests that follow.
    dental::registerImaging();

    // Pictures need their right.
    state.rights.remove("ab_view_image");
    click(*w, "BB_Picture");
    EXPECT_EQ(told.value(told.size() - 1), " عدم مجوز ");
}

}  // namespace

namespace {

TEST(ChartWidgetNamesTest, BoxesAndHeaderLabelsAreNamedAsTheChartLaysThemOut) {
    const std::tuple<int, int, int> boxes[] = {{1, 11, 31}, {3, 21, 81}, {6, 48, 162}, {1, 18, 17}, {3, 41, 16},
                                               {3, 38, 96}, {4, 16, 102}, {2, 31, 66}};
    for (const auto& [row, tooth, number] : boxes) EXPECT_EQ(dental::chart::widgets::boxNumber(row, tooth), number) << row << ' ' << tooth;
    // Every row's 32 boxes are distinct and together fill 1..192.
    std::set<int> all;
    for (int r = 1; r <= 6; ++r)
        for (int t : teeth()) all.insert(dental::chart::widgets::boxNumber(r, t));
    EXPECT_EQ(all.size(), 192u);
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 192);
    const std::pair<int, const char*> labels[] = {{18, "Label112"}, {11, "Label105"}, {21, "LTP0_21"}, {22, "Label103"},
                                                  {28, "Label97"},  {48, "Label128"}, {41, "Label121"}, {31, "Label120"},
                                                  {38, "Label113"}};
    for (const auto& [tooth, name] : labels) EXPECT_EQ(dental::chart::widgets::headerLabelName(tooth), name) << tooth;
}

}  // namespace
