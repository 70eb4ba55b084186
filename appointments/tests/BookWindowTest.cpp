#include "appointments/AppointmentsRegistrations.h"
#include "appointments/tests/BookFixture.h"
#include "appointments/book_ui/SearchPanel.h"
#include "appointments/book_ui/TF_Vaght_Dehi.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingsReaders.h"
#include "appointments/retime/SlotMoves.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/admission/DeskPickers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QHeaderView>
#include <QTableWidget>
#include <QAction>
#include <QTest>

using namespace clinic;
using namespace clinic::appointments;

namespace {

class BookWindowTest : public test::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        state.db = &db;
        state.Program_Tarikh = "1405/01/02";
        add(1, "1405/01/02", "08:00");
        add(1, "1405/01/02", "08:15", 7);
        addWith(1, "1405/01/02", "08:30", 8, [](Slot& s) { s.entezar = true; });
        add(1, "1405/01/05", "09:00", 7);
    }
    std::unique_ptr<TF_Vaght_Dehi> open() {
        auto w = std::make_unique<TF_Vaght_Dehi>(state);
        w->ask = [this](const QString& q) { asked << q; return true; };
        w->tell = [this](const QString& m) { told << m; };
        return w;
    }
    QStringList asked, told;
};
CLINIC_ON_ENGINES(BookWindowTest);

TEST_P(BookWindowTest, OpensOnTheWorkingDateWithTheFirstDoctorAndChangesView) {
    auto w = open();
    EXPECT_EQ(w->currentDate(), QString("1405/01/02"));
    EXPECT_EQ(w->currentDoctor(), 1);
    EXPECT_EQ(w->rowCount(), 2);
    EXPECT_EQ(w->windowTitle(), booktexts::caption(2));
    // The date and doctor columns are hidden in a doctor's day.
    EXPECT_TRUE(w->findChild<QTableView*>("DBGrid_Vaght_Dehi")->isColumnHidden(0));
    w->setView(DayView::Waiting);
    ASSERT_EQ(w->rowCount(), 1);
    EXPECT_EQ(w->currentRow()->slot.code_bimar, 8);
    w->locateDate("1405/01/05");   // the view is kept on another date
    EXPECT_EQ(w->rowCount(), 0);
}

// The doctors' list gives its spare width to the name, so a long name is read whole.
TEST_P(BookWindowTest, DoctorsListShowsALongNameWhole) {
    const QString name = QStringLiteral("دكتر محمدرضا عبدالحسين زاده");   // the column's 30 letters at most
    db.exec("UPDATE pezeshkan SET name_pezeshk = ? WHERE code_pezeshk = 1", {name});
    auto w = open();
    w->resize(1400, 900);
    w->show();
    auto* doctors = w->findChild<QTableWidget*>("DBGrid_pezeshkan");
    ASSERT_TRUE(doctors);
    ASSERT_GT(doctors->rowCount(), 0);
    EXPECT_GT(doctors->columnWidth(0), doctors->fontMetrics().horizontalAdvance(name));
}

// The "All" button says what it shows.
TEST_P(BookWindowTest, AllDoctorsButtonSaysWhatItShows) {
    auto w = open();
    EXPECT_EQ(w->findChild<QPushButton*>("BB_All_Time")->toolTip(), QStringLiteral("نمايش كلي وقتهاي همه پزشكان"));
}

TEST_P(BookWindowTest, AddWithoutTheRightIsRefusedAndWithItTheDialogGetsADraft) {
    auto w = open();
    int dialogs = 0;
    w->bookingDialog = [&](BookingDraft, const BookView&) { ++dialogs; return BookingDialogOutcome{}; };
    w->Add_Vaght();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(told, QStringList{addRefusal(state)});
    grant({"AB_Insert_Vaght"});
    w->Add_Vaght();
    EXPECT_EQ(dialogs, 1);
}

// A lengthened booking whose end has no slot gets a free one there, and the book goes to it.
TEST_P(BookWindowTest, AfterARetimeTheBookGoesToTheAppendedSlot) {
    setSetting(db, "setting", "code_tanzime_time", 1);
    grant({"AB_Edit_Vaght"});
    auto w = open();
    ASSERT_EQ(w->currentRow()->slot.saat, "08:00");
    w->bookingDialog = [&](BookingDraft d, const BookView& v) {
        Slot e = d.read;
        e.code_bimar = 9;
        e.code_darman = 3;
        e.meghdar = 45;
        saveSlot(db, d.read, e);
        return BookingDialogOutcome{true, v.currentId, false};
    };
    w->BB_EditClick();
    const qint64 appended = db.scalar("SELECT id FROM vaght_dehi WHERE saat='08:45'").toLongLong();
    ASSERT_GT(appended, 0);
    ASSERT_TRUE(w->currentRow());
    EXPECT_EQ(w->currentRow()->slot.id, appended);
}

TEST_P(BookWindowTest, NothingRequeriesWhileADialogEditsASlot) {
    grant({"AB_Edit_Vaght"});
    auto w = open();
    ASSERT_EQ(w->currentRow()->slot.code_bimar, 0);   // the free slot first: no question
    int seenInside = -1;
    w->bookingDialog = [&](BookingDraft, const BookView& v) {
        add(1, "1405/01/02", "08:45");   // another workstation adds a slot meanwhile
        w->autoRefreshTick();
        w->refreshList();
        seenInside = w->rowCount();
        return BookingDialogOutcome{false, v.currentId, false};
    };
    w->BB_EditClick();
    EXPECT_EQ(seenInside, 2);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(w->rowCount(), 3);   // requeried once the dialog closed
}

TEST_P(BookWindowTest, SearchNeedsAFilterAndListsOverDates) {
    auto w = open();
    w->Search_Vaght_Dehi();
    EXPECT_EQ(told, QStringList{searchtexts::emptyFilter()});
    w->searchPanel()->E_Code_Bimar->setText("7");
    EXPECT_TRUE(w->Search_Vaght_Dehi());
    EXPECT_EQ(w->rowCount(), 2);
    EXPECT_FALSE(w->findChild<QTableView*>("DBGrid_Vaght_Dehi")->isColumnHidden(0));
    // Free and reserved exclude each other.
    w->searchPanel()->ChB_Vaght_Not_Empty->setChecked(true);
    w->searchPanel()->ChB_Vaght_Empty->setChecked(true);
    EXPECT_FALSE(w->searchPanel()->ChB_Vaght_Not_Empty->isChecked());
}

TEST_P(BookWindowTest, ReceptionsHandOverSearchesThePatientAndClosingClearsIt) {
    state.Code_Bimar_Entekhabi = 7;
    state.Code_Morajeh_Vaght_Dehi = 55;
    auto w = open();
    EXPECT_EQ(w->rowCount(), 2);
    EXPECT_EQ(w->view().panelCodeMorajeh, QString("55"));
    EXPECT_EQ(w->view().panelCodeBimar, QString("7"));
    w->close();
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 0);
    EXPECT_EQ(state.Code_Morajeh_Vaght_Dehi, 0);
}

TEST_P(BookWindowTest, TreatmentPlanHookOpensTheBookOnThePlanList) {
    registerBookWindow();
    add(1, "1405/01/04", "10:00");
    ASSERT_TRUE(modules::callHook("Vaght_Dehi_Az_Tarhe_Darman", state, {qint64(8), qint64(40), qint64(1), 1, 15}).toBool());
    TF_Vaght_Dehi* book = TF_Vaght_Dehi::openBook();
    ASSERT_TRUE(book);
    const BookView v = book->view();
    EXPECT_TRUE(v.treatmentPlan);
    EXPECT_EQ(v.planCodeBimar, 8);
    EXPECT_EQ(v.planCodeDarman, 40);
    // Patient 8's waiting booking on the working date and the doctor's later free slot.
    EXPECT_EQ(v.listedIds.size(), 2u);
    EXPECT_TRUE(state.isOpen("Open_F_Vaght_Dehi"));
    // A second call brings the same book forward.
    modules::callHook("Vaght_Dehi_Az_Tarhe_Darman", state, {qint64(7), qint64(40), qint64(1), 1, 15});
    EXPECT_EQ(TF_Vaght_Dehi::openBook(), book);
    delete book;
    EXPECT_FALSE(state.isOpen("Open_F_Vaght_Dehi"));
}

// A look at a slot («نمايش») closes the dialog like any other close: the plan's hand-over ends
// there, and the next add no longer takes the plan's patient and service.
TEST_P(BookWindowTest, ShowingASlotEndsThePlanHandOver) {
    registerBookWindow();
    add(1, "1405/01/04", "10:00");
    ASSERT_TRUE(modules::callHook("Vaght_Dehi_Az_Tarhe_Darman", state, {qint64(8), qint64(40), qint64(1), 1, 15}).toBool());
    std::unique_ptr<TF_Vaght_Dehi> book(TF_Vaght_Dehi::openBook());
    ASSERT_TRUE(book);
    std::vector<bool> planSeen;
    book->bookingDialog = [&](BookingDraft, const BookView& v) {
        planSeen.push_back(v.treatmentPlan);
        return BookingDialogOutcome{false, v.currentId, false};
    };
    book->Show_Vaght();
    EXPECT_FALSE(book->view().treatmentPlan);
    grant({"AB_Insert_Vaght"});
    book->Add_Vaght();
    EXPECT_EQ(planSeen, (std::vector<bool>{true, false}));
}

// The panel's «پزشکی» opens the patient's record sheets maximised.
TEST_P(BookWindowTest, RecordSheetsButtonOpensThemMaximised) {
    const WindowFactory saved = modules::window("TF_Ghalam_Noori");
    QPointer<QWidget> sheets;
    modules::addWindow("TF_Ghalam_Noori", [&](AppState&, QWidget*) {
        sheets = new QWidget;
        return sheets.data();
    });
    auto w = open();
    w->findChild<QPushButton*>("BB_Pezeshki")->click();
    modules::addWindow("TF_Ghalam_Noori", saved);
    ASSERT_TRUE(sheets);
    EXPECT_TRUE(sheets->isWindow());
    EXPECT_TRUE(sheets->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(state.isOpen("Open_F_Ghalam_Noori"));
    delete sheets.data();
    EXPECT_FALSE(state.isOpen("Open_F_Ghalam_Noori"));
}

TEST_P(BookWindowTest, RestrictedUserWorksOnHisDoctorOnly) {
    state.rights.insert("restricted_code_pezeshk", 2);
    add(2, "1405/01/02", "10:00", 9);
    auto w = open();
    EXPECT_EQ(w->currentDoctor(), 2);
    EXPECT_EQ(w->rowCount(), 1);
    EXPECT_FALSE(w->findChild<QWidget*>("DBGrid_pezeshkan")->isEnabled());
    EXPECT_TRUE(w->findChild<QLineEdit*>("E_Search_Pezeshk")->isReadOnly());
    EXPECT_EQ(w->searchPanel()->doctor(), 2);
}

}  // namespace

namespace {

TEST_P(BookWindowTest, ReceptionNeedsItsRightAndLockAllAsksBeforeTheRight) {
    auto w = open();
    w->Paziresh_Bimar_Az_Vaght();
    EXPECT_EQ(told, QStringList{marktexts::noRight()});
    EXPECT_FALSE(state.isOpen("Open_F_Paziresh"));

    // A double click on a slot is the reception hand-over, not the edit.
    told.clear();
    int dialogs = 0;
    w->bookingDialog = [&](BookingDraft, const BookView&) { ++dialogs; return BookingDialogOutcome{}; };
    grant({"AB_Edit_Vaght"});
    auto* grid = w->findChild<QTableView*>("DBGrid_Vaght_Dehi");
    emit grid->doubleClicked(grid->model()->index(0, 4));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(told, QStringList{marktexts::noRight()});

    told.clear();
    w->lockAll(true);
    EXPECT_EQ(asked, QStringList{marktexts::lockAllQuestion()});
    EXPECT_EQ(count("SELECT COUNT(*) FROM vaght_dehi WHERE lock <> 0"), 0);
    grant({"ab_tanzimat_vaght"});
    w->lockAll(true);
    // The two listed slots of the day, not the waiting one nor another date's.
    EXPECT_EQ(count("SELECT COUNT(*) FROM vaght_dehi WHERE lock <> 0"), 2);
    EXPECT_TRUE(w->currentRow()->slot.lock);   // the list was read again
}

}  // namespace

// Arrival is stamped when the receptionist enters the field, not when focus only comes
// back to it (the book brought forward, a message box closed over it).
TEST_P(BookWindowTest, ArrivalIsStampedOnEnteringTheFieldNotOnFocusComingBack) {
    grant({"AB_Edit_Vaght"});
    auto w = open();
    auto* grid = w->findChild<QTableView*>("DBGrid_Vaght_Dehi");
    grid->setCurrentIndex(grid->model()->index(1, 0));   // the booked 08:15
    ASSERT_EQ(w->currentRow()->slot.saat, QString("08:15"));
    const qint64 id = w->currentRow()->slot.id;
    auto* come = w->findChild<QLineEdit*>("DBE_time_come");
    ASSERT_NE(come, nullptr);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(come, &back);
    QFocusEvent popup(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(come, &popup);
    EXPECT_TRUE(loadSlot(db, id)->time_come.isEmpty());
    EXPECT_TRUE(told.isEmpty());
    QFocusEvent entered(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(come, &entered);
    EXPECT_FALSE(loadSlot(db, id)->time_come.isEmpty()) << told.join('|').toStdString();
}

namespace {

// «اضافه» on a free slot starts the new slot at that slot's time and length; on a booked one
// at "00:00" as ever.
TEST_P(BookWindowTest, AddOnAFreeSlotStartsAtItsTime) {
    grant({"AB_Insert_Vaght"});
    auto w = open();
    ASSERT_EQ(w->currentRow()->slot.saat, QString("08:00"));
    QStringList started;
    w->bookingDialog = [&](BookingDraft d, const BookView&) {
        started << d.edited.saat + "/" + QString::number(d.edited.meghdar);
        return BookingDialogOutcome{};
    };
    w->Add_Vaght();
    auto* grid = w->findChild<QTableView*>("DBGrid_Vaght_Dehi");
    grid->setCurrentIndex(grid->model()->index(1, 4));   // the booked 08:15
    w->Add_Vaght();
    EXPECT_EQ(started, (QStringList{"08:00/15", "00:00/0"}));
}

// Alt+T moves the slot while the keyboard is in the book, though the main window around it
// has Alt+T too (Qt would otherwise call the key ambiguous and run neither).
TEST_P(BookWindowTest, AltTIsTheBooksMoveInsideAMainWindowWithTheSameKey) {
    QWidget main;
    int mainRuns = 0;
    auto* settings = new QAction(&main);
    settings->setShortcut(QKeySequence("Alt+T"));
    QObject::connect(settings, &QAction::triggered, [&] { ++mainRuns; });
    main.addAction(settings);
    auto* w = new TF_Vaght_Dehi(state, &main);
    w->ask = [this](const QString& q) { asked << q; return true; };
    w->tell = [this](const QString& m) { told << m; };
    main.resize(1200, 800);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* grid = w->findChild<QTableView*>("DBGrid_Vaght_Dehi");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(mainRuns, 0);
    EXPECT_EQ(told, QStringList{movetexts::needDoctorAndDate()}) << "the move ran: no doctor and date typed yet";
}

// Another workstation's booking shows in the book without a click on the date.
TEST_P(BookWindowTest, AnotherWorkstationsBookingShowsWithoutAClick) {
    auto w = open();
    ASSERT_EQ(w->currentRow()->slot.code_bimar, 0);
    const qint64 id = w->currentRow()->slot.id;
    auto other = openSecond();
    const Slot read = *loadSlot(*other, id);
    Slot booked = read;
    booked.code_bimar = 9;
    saveSlot(*other, read, booked);
    EXPECT_EQ(w->currentRow()->slot.code_bimar, 0) << "nothing read yet";
    w->refreshWhenChanged();
    ASSERT_TRUE(w->currentRow());
    EXPECT_EQ(w->currentRow()->slot.id, id) << "the current slot stays current";
    EXPECT_EQ(w->currentRow()->slot.code_bimar, 9);
}

// A double click on a free slot brings reception forward without a line for nobody; on a
// booked slot the patient's new line is for the slot's doctor, not the desk's last one.
TEST_P(BookWindowTest, DoubleClickHandsReceptionTheSlotsPatientAndDoctor) {
    grant({"show_paziresh", "AB_Insert_Darman"});
    const prompting::Prompts saved = prompting::prompts();
    prompting::prompts().tell = [this](QWidget*, const QString& t) { told << t; };
    prompting::prompts().ask = [](QWidget*, const QString&) { return false; };
    // The desk goes on to its service picker for the new line. The picker opens on the current
    // doctor and hands him back when only a service is taken, as a receptionist does here; the
    // desk's last pick was another doctor.
    const reception::admission::DeskPickers pickersBefore = reception::admission::pickers();
    reception::admission::pickers().service = [](AppState& s, QWidget*) {
        s.Code_Pezeshk_Entekhabi = s.reception.Code_Pezeshk_Jari;
    };
    state.reception.Code_Pezeshk_Jari = 1;
    add(2, "1405/01/02", "10:00", 9);
    auto w = open();
    auto* grid = w->findChild<QTableView*>("DBGrid_Vaght_Dehi");
    ASSERT_EQ(w->currentRow()->slot.code_bimar, 0);
    emit grid->doubleClicked(grid->model()->index(0, 4));
    auto* desk = reception::admission::TF_Paziresh::openDesk();
    ASSERT_TRUE(desk) << told.join('|').toStdString();
    EXPECT_EQ(desk->mode(), reception::admission::TF_Paziresh::Mode::Browse);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 0);

    w->locateDoctor(2);
    ASSERT_EQ(w->currentRow()->slot.code_bimar, 9);
    emit grid->doubleClicked(grid->model()->index(0, 4));
    EXPECT_EQ(desk->mode(), reception::admission::TF_Paziresh::Mode::Insert);
    EXPECT_EQ(desk->currentLine().integer("code_bimar"), 9);
    EXPECT_EQ(desk->currentLine().integer("code_pezeshk"), 2);
    delete desk;
    prompting::prompts() = saved;
    reception::admission::pickers() = pickersBefore;
}

// On a 1366×768 screen beside the main window's panels the calendar shows most of a week, not
// two days.
TEST_P(BookWindowTest, TheCalendarShowsMostOfAWeekOnASmallScreen) {
    auto w = open();
    w->resize(1366 - 170, 768 - 70);
    w->show();
    auto* calendar = w->findChild<QTableWidget*>("DBGrid_tarikh");
    ASSERT_TRUE(calendar);
    QCoreApplication::processEvents();
    EXPECT_GE(calendar->viewport()->height(), 5 * calendar->verticalHeader()->defaultSectionSize());
}

}  // namespace
