// The booking dialog, the reason dialog and the book's cancel and message commands on the
// screen (offscreen), with the message boxes, pickers and other desks' windows answered here.
#include "appointments/generation/SlotGeneration.h"
#include "appointments/messages/SlotMessages.h"
#include "appointments/slots/SlotPeople.h"
#include "appointments/tests/BookMessagesFixture.h"
#include "appointments/book_ui/BookCommands.h"
#include "appointments/book_ui/DialogPrompts.h"
#include "appointments/booking_ui/TF_vaght_dehi_edit.h"
#include "appointments/cancel_ui/TF_cancel_vaght_dehi.h"
#include "appointments/cancel_ui/TF_list_cancel_vaght_dehi.h"
#include "core/module/NamedHooks.h"
#include "core/text/NumberInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace clinic;
using namespace clinic::appointments;

namespace {

// Swaps the dialogs' questions, messages and reason picker for recorders, so nothing waits for a
// user. A test sets answer and reason beforehand, runs a command, then reads asked, told, calls
// and reasonsAsked to see what the user would have met and in which order.
class BookDialogsTest : public test::BookMessagesTest {
protected:
    void SetUp() override {
        BookMessagesTest::SetUp();
        // prompts() hands out one shared object, so its contents are kept here and put back in
        // TearDown.
        saved = dialogs::prompts();
        dialogs::Prompts& p = dialogs::prompts();
        p.ask = [this](QWidget*, const QString& q) {
            asked << q;
            return answer;
        };
        p.tell = [this](QWidget*, const QString& t) { told << t; };
        p.reason = [this](AppState&, QWidget*) {
            ++reasonsAsked;
            return reason;
        };
        for (const char* h : {"TF_MainTSMS", "Sened_Top_SMS_Babat", "Auto_Sened_SMS_Emroz"}) {
            const QString name = h;
            modules::setHook(name, [this, name](AppState&, const QVariantList& a) {
                // Each call is noted as the hook's name, a colon and its arguments joined by "|",
                // which lets a test compare the whole call as one string.
                calls << name + ":" + QVariant(a).toStringList().join('|');
                return QVariant(0);
            });
        }
        // The view stands in for the book window: weekday 1 is what the fixture's calendar holds
        // for 1405/01/02.
        view.code_pezeshk = Doctor;
        view.name_pezeshk = QStringLiteral("دکتر نوری");
        view.tarikh = "1405/01/02";
        view.code_week = 1;
        view.name_week = QStringLiteral("یکشنبه");
    }
    // The prompts and hooks capture this test object, so they must go before it is destroyed; a
    // later call would otherwise reach a dead object.
    void TearDown() override {
        dialogs::prompts() = saved;
        for (const char* h : {"TF_MainTSMS", "Sened_Top_SMS_Babat", "Auto_Sened_SMS_Emroz"}) modules::setHook(h, nullptr);
        BookMessagesTest::TearDown();
    }
    // A missing child is reported by name, but the null pointer is still returned and the test
    // goes on to use it.
    template <class T>
    T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }

    dialogs::Prompts saved;
    bool answer = true;
    QStringList asked, told, calls;
    // Left empty, it acts as a reason dialog that was closed without an answer.
    std::optional<CancelReason> reason;
    int reasonsAsked = 0;
    BookView view;
};
CLINIC_ON_ENGINES(BookDialogsTest);

// Runs the dialog three ways: OK with a note that is too short, closing without OK, and OK with a
// note just long enough.
TEST_P(BookDialogsTest, ReasonDialogRefusesAShortNoteAndClosedHandsBackTheFallback) {
    db.exec("INSERT INTO vaght_dehi_cancel_ellat (code_ellat, name_ellat) VALUES (7, 'doctor away')");
    setSetting(db, "settingc", "vaght_dehi_cancel_ellat", 7);
    setSetting(db, "settingc", "sabte_cancel_vaght_dehi", 1);
    grant({"ab_khali_kardan_vaght"});
    TF_cancel_vaght_dehi d(state);
    // The window has no close button.
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    auto* combo = child<QComboBox>(d, "DBLCB_name_ellat");
    EXPECT_EQ(combo->currentData().toInt(), 7) << "the centre's usual reason first";
    // Only the five characters inside the blanks count, which is one too few: the six of "123456"
    // further down are accepted.
    child<QLineEdit>(d, "E_sharh")->setText("  12345  ");
    d.pressOk();
    EXPECT_EQ(told, QStringList{canceltexts::reasonNeeded()});
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.reject();

    // Closed without OK, the cancel writes the fallback row with the reason shown.
    const Slot s = marked("10:00", 12);
    // The answer of the rejected dialog is passed on as it stands, and the cancel is still
    // written.
    ASSERT_TRUE(cancelSlot(db, state, s, slotPatient(db, 12), d.answer()).written);
    const Row r = db.first("SELECT code_ellat, sharh, code_vaght_dehi FROM vaght_dehi_cancel");
    EXPECT_EQ(r.integer("code_ellat"), 7);
    EXPECT_EQ(r.text("sharh"), canceltexts::noReasonNote());
    EXPECT_EQ(r.integer("code_vaght_dehi"), s.id);

    TF_cancel_vaght_dehi ok(state);
    // A second dialog is used because the first has already ended as rejected.
    ok.findChild<QLineEdit*>("E_sharh")->setText("123456");
    ok.pressOk();
    EXPECT_EQ(ok.result(), QDialog::Accepted);
    EXPECT_TRUE(ok.answer().accepted());
}

// Follows one dialog from a refused time to a successful save, to show that a refusal neither
// closes it nor loses what was typed.
TEST_P(BookDialogsTest, BookingDialogRefusesATakenTimeKeepsItsPatientAndThenSaves) {
    grant({"AB_Insert_Vaght"});
    // The alarm is stored for weekday 1, the weekday of the view, so opening the dialog shows it.
    generation::saveAlarmText(db, Doctor, 1, QStringLiteral("  فقط تا ساعت ۱۲  "));
    const Slot taken = marked("10:00", 13);
    TF_vaght_dehi_edit d(state, addDraft(state, Doctor, "1405/01/02", 1, 0), view);
    EXPECT_EQ(d.windowTitle(), bookingtexts::captionAdd() + QStringLiteral("  یکشنبه  1405/01/02  جهت  دکتر نوری"));
    // The record navigator is off while adding; show mode turns it on.
    EXPECT_FALSE(child<QWidget>(d, "DBN_Vaght_Dehi")->isEnabled());
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(told, QStringList{QStringLiteral("فقط تا ساعت ۱۲")}) << "the doctor's weekday alarm, trimmed";
    // Messages are cleared after each check, so the next comparison sees only what the next step
    // produced.
    told.clear();

    auto* saat = child<QLineEdit>(d, "DBE_saat");
    saat->setText("10:00");
    child<QLineEdit>(d, "DBE_code_bimar")->setText("12");
    // Enter moves on to the patient button; leaving the time box checks it and comes back.
    QApplication::setActiveWindow(&d);
    // The box needs the focus first, since the check runs when the focus leaves it.
    saat->setFocus();
    QTest::keyClick(saat, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(told, QStringList{bookingtexts::timeTaken()});
    EXPECT_TRUE(saat->hasFocus());
    told.clear();
    // Saving checks the time again and does not rely on the earlier message having been heeded.
    d.save();
    EXPECT_EQ(told, QStringList{bookingtexts::timeTaken()});
    EXPECT_FALSE(d.outcome().saved);
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open on the time box";
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi"), 1) << "nothing stored, no slot at 00:00";

    // Only the time and the length are changed here. Patient 12 was typed before the refusal, so
    // finding him in the saved slot proves the entry was kept.
    child<QLineEdit>(d, "DBE_saat")->setText("10:30");
    child<QPushButton>(d, "BB_2_H")->click();
    d.save();
    ASSERT_TRUE(d.outcome().saved);
    const Slot s = *loadSlot(db, d.outcome().id);
    EXPECT_EQ(s.saat, "10:30");
    EXPECT_EQ(s.code_bimar, 12);
    // BB_2_H set the length to two hours, 120 minutes.
    EXPECT_EQ(s.meghdar, 120);
    EXPECT_NE(s.id, taken.id);
}

// «اضافه» on a free slot: the dialog opens at the slot's time, sees the slot as free and
// books it; «لغو» clicked while the time box holds a taken time asks its question and
// closes, instead of the taken-time message coming back.
TEST_P(BookDialogsTest, AddOnAFreeSlotBooksItAndCancelCloses) {
    grant({"AB_Insert_Vaght"});
    const Slot free = marked("10:15", 0);
    BookingDraft draft = addDraft(state, Doctor, "1405/01/02", 1, 0);
    // Ties the draft to the existing free slot, so that its own time does not count as taken and
    // the save fills that row.
    startOnFreeSlot(draft, free);
    {
        TF_vaght_dehi_edit d(state, draft, view);
        d.show();
        QApplication::setActiveWindow(&d);
        auto* saat = child<QLineEdit>(d, "DBE_saat");
        EXPECT_EQ(saat->text(), "10:15");
        child<QLineEdit>(d, "DBE_code_bimar")->setText("12");
        saat->setFocus();
        QTest::keyClick(saat, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
        d.save();
        ASSERT_TRUE(d.outcome().saved);
        // The same id means the free slot was booked in place, not joined by a second slot at
        // 10:15.
        EXPECT_EQ(d.outcome().id, free.id);
    }
    EXPECT_EQ(patientOf(free.id), 12);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE saat='10:15'"), 1);

    // The slot at 10:15 is booked by now, so for this new draft the time really is taken.
    TF_vaght_dehi_edit again(state, addDraft(state, Doctor, "1405/01/02", 1, 0), view);
    again.show();
    QApplication::setActiveWindow(&again);
    auto* saat = child<QLineEdit>(again, "DBE_saat");
    saat->setText("10:15");
    saat->setFocus();
    told.clear();
    // A real mouse click is needed here: it takes the focus out of the time box, which is what
    // would set off the taken-time check.
    QTest::mouseClick(child<QPushButton>(again, "BB_Cancel"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(asked, QStringList{bookingtexts::cancelQuestion()});
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    EXPECT_FALSE(again.isVisible());
    // Closing through cancel must not leave an outcome that the caller could take for a booking.
    EXPECT_FALSE(again.outcome().saved);
}

// The department picked with the service shows by its name (the departments' own table), while
// booking and when the booked slot is looked at again.
TEST_P(BookDialogsTest, BookingShowsTheDepartmentsName) {
    grant({"AB_Insert_Vaght"});
    schema::ensureTable(db, "bakhshha", {"code_bakhsh INTEGER NOT NULL PRIMARY KEY", "name_bakhsh VARCHAR(100)"});
    db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (3, ?)", {QStringLiteral("دندانپزشکی")});
    const auto keep = dialogs::prompts().pickService;
    dialogs::prompts().pickService = [](AppState& st, QWidget*) {
        st.reception.Code_Bakhsh_Entekhabi = 3;
        st.Code_Darman_Entekhabi = 40;
    };
    const Slot free = marked("10:15", 0);
    BookingDraft draft = addDraft(state, Doctor, "1405/01/02", 1, 0);
    startOnFreeSlot(draft, free);
    {
        TF_vaght_dehi_edit d(state, draft, view);
        child<QLineEdit>(d, "DBE_code_bimar")->setText("12");
        d.selectService();
        EXPECT_EQ(child<QLineEdit>(d, "DBE_name_bakhsh")->text(), QStringLiteral("دندانپزشکی"));
        d.save();
        ASSERT_TRUE(d.outcome().saved);
    }
    dialogs::prompts().pickService = keep;
    // Read back from the table, so the second dialog gets the department's code from storage and
    // has to look up the name again.
    const Slot booked = *loadSlot(db, free.id);
    EXPECT_EQ(booked.code_bakhsh, 3);
    TF_vaght_dehi_edit look(state, showDraft(booked), view);
    EXPECT_EQ(child<QLineEdit>(look, "DBE_name_bakhsh")->text(), QStringLiteral("دندانپزشکی"));
}

// Show mode is checked from both sides: the save button is disabled, and calling save directly
// still writes nothing.
TEST_P(BookDialogsTest, ShowModeWalksTheListAndSavesNothing) {
    const Slot a = marked("10:00", 12), b = marked("10:15", 13);
    // The navigator moves through these ids, so both slots have to be listed.
    view.listedIds = {a.id, b.id};
    TF_vaght_dehi_edit d(state, showDraft(a), view);
    EXPECT_TRUE(d.windowTitle().startsWith(bookingtexts::captionShow()));
    EXPECT_FALSE(child<QPushButton>(d, "BB_Save")->isEnabled());
    EXPECT_TRUE(child<QWidget>(d, "DBN_Vaght_Dehi")->isEnabled());
    d.navigate(2);
    EXPECT_EQ(d.draft().read.id, b.id);
    EXPECT_EQ(child<QLineEdit>(d, "DBE_name_bimar")->text(), "Sara Amini");
    d.save();
    EXPECT_FALSE(d.outcome().saved);
    // An unchanged row_version shows that no versioned write took place.
    EXPECT_EQ(loadSlot(db, b.id)->row_version, b.row_version);
}

// Goes through the cancel twice, first answering no and then yes, to fix the order of question,
// reason, write and message.
TEST_P(BookDialogsTest, SingleCancelAsksThenOpensTheMessageWindowWithThePatientsText) {
    grant({"ab_khali_kardan_vaght"});
    setSetting(db, "settingc", "sabte_cancel_vaght_dehi", 1);
    reason = CancelReason{1, QStringLiteral("بیمار تماس گرفت")};
    const Slot s = marked("10:00", 12);
    view.currentId = s.id;

    // Declining must leave the patient in the slot and stop before the reason is asked.
    answer = false;
    EXPECT_FALSE(cancelCurrentSlot(state, nullptr, view));
    EXPECT_EQ(patientOf(s.id), 12);
    EXPECT_EQ(reasonsAsked, 0) << "no reason is asked before the question is answered";

    answer = true;
    told.clear();
    EXPECT_TRUE(cancelCurrentSlot(state, nullptr, view));
    EXPECT_EQ(patientOf(s.id), 0);
    // The order counts: the prompt to tell the patient comes before the confirmation.
    EXPECT_EQ(told, (QStringList{canceltexts::tellPatient(), canceltexts::saved()}));
    EXPECT_EQ(asked.last(), canceltexts::question("Ali Razi", "10:00"));
    EXPECT_EQ(calls, QStringList{"TF_MainTSMS:0912012|" + canceltexts::patientMessage(QStringLiteral("یکشنبه"), "1405/01/02", "10:00", {})});

    TF_list_cancel_vaght_dehi list(state);
    // One row only, so the declined attempt recorded no cancellation.
    EXPECT_EQ(list.rows(), 1);
}

TEST_P(BookDialogsTest, CancelAllNeedsBothRightsAndAsksTheReasonOnceForTheList) {
    setSetting(db, "settingc", "sabte_cancel_vaght_dehi", 1);
    const Slot a = marked("10:00", 12), b = marked("10:15", 13);
    view.listedIds = {a.id, b.id};

    // With the message right alone the command is refused before it asks for a reason or touches a
    // slot.
    grant({"ab_send_sms"});
    EXPECT_FALSE(cancelAllListed(state, nullptr, view));
    EXPECT_EQ(told, QStringList{marktexts::noRight()});
    EXPECT_EQ(patientOf(a.id), 12);
    EXPECT_EQ(reasonsAsked, 0);

    // Adds the second right to the one already held; only now are both in place.
    grant({"ab_khali_kardan_vaght"});
    told.clear();
    reason = CancelReason{2, QStringLiteral("پزشک در سفر")};
    EXPECT_TRUE(cancelAllListed(state, nullptr, view));
    EXPECT_EQ(reasonsAsked, 1);
    EXPECT_EQ(patientOf(a.id), 0);
    EXPECT_EQ(patientOf(b.id), 0);
    EXPECT_EQ(told, QStringList{messagetexts::cancelAllQueued()});
    // Two slots are cancelled but the sending window is called once for the whole list.
    EXPECT_EQ(calls, QStringList{"Sened_Top_SMS_Babat:33|2"});
}

// The single message opens the message window with the text ready, while the list command stores
// its texts in auto_sms and then calls the sending window.
TEST_P(BookDialogsTest, MessageCommandsNeedTheRightAndHandTheirTextsOn) {
    setSetting(db, "settingd", "txt_pasvand_sms_vaghtdehi_dasti", "S");
    const Slot a = marked("10:00", 12);
    view.currentId = a.id;
    view.listedIds = {a.id};
    messagesForListed(state, nullptr, view);
    EXPECT_EQ(told, QStringList{marktexts::noRight()});
    // The refusal comes before anything is queued.
    EXPECT_EQ(count("SELECT count(*) FROM auto_sms"), 0);

    grant({"ab_send_sms"});
    told.clear();
    messageForCurrentSlot(state, nullptr, view);
    messagesForListed(state, nullptr, view);
    const QString text = QStringLiteral("وقت داده شده به شما یکشنبه1405/01/02 ساعت 10:00");
    // The configured suffix follows the text directly in the single message, whereas the queued
    // one has a blank before it.
    EXPECT_EQ(calls, (QStringList{"TF_MainTSMS:0912012|" + text + "S", "Sened_Top_SMS_Babat:32|1"}));
    EXPECT_EQ(told, QStringList{messagetexts::bulkQueued()});
    EXPECT_EQ(db.scalar("SELECT SMS_MSG FROM auto_sms").toString(), text + " S");
}

}  // namespace

namespace {

// Keys as a Persian keyboard sends them: key events carrying the characters (QTest's own
// key clicks take Latin letters only).
void typeInto(QWidget* box, const QString& text) {
    // Each character is sent as its own press and release, so the box handles them one by one as
    // it would at a keyboard. If its text is selected, the first character replaces it.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

// How a booking reaches the save: F8 with the focus still in the box typed last, a click on
// the save button, or Enter out of the box and then F8.
enum class SaveRoute { KeyInBox, Button, EnterThenKey };

void saveBy(SaveRoute route, QDialog& d, QLineEdit* box) {
    // The click goes to the button itself, so here it is the mouse that moves the focus out of the
    // box.
    if (route == SaveRoute::Button) {
        QTest::mouseClick(d.findChild<QPushButton*>("BB_Save"), Qt::LeftButton);
        return;
    }
    // Enter moves the focus on, and the events it queued must be handled before the dialog is
    // asked where the focus is now.
    if (route == SaveRoute::EnterThenKey) {
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }
    // F8 goes to whichever widget holds the focus, as a real key would, and to the box itself when
    // none does. In the KeyInBox route the box is never left before the save, so the save cannot
    // count on checks made on leaving.
    QTest::keyClick(d.focusWidget() ? d.focusWidget() : box, Qt::Key_F8);
}

// The patient code and the times read the same typed in Latin, Persian or Arabic-Indic
// digits, however the booking is saved: the slot is stored for the same patient at the same
// "HH:MM" time.
TEST_P(BookDialogsTest, CodesAndTimesTypedInAnyDigitsBookTheSameSlot) {
    grant({"AB_Insert_Vaght"});
    struct Case { const char* box; const char* typed; };
    const Case cases[] = {
        {"DBE_code_bimar", "12"}, {"DBE_code_bimar", "۱۲"}, {"DBE_code_bimar", "١٢"},
        {"DBE_saat", "10:30"},    {"DBE_saat", "۱۰:۳۰"},    {"DBE_saat", "١٠:٣٠"},
        {"DBE_time_come", "10:45"}, {"DBE_time_come", "۱۰:۴۵"}, {"DBE_time_come", "١٠:٤٥"},
    };
    // Three routes times nine entries give 27 bookings, each in a new dialog.
    for (const SaveRoute route : {SaveRoute::KeyInBox, SaveRoute::Button, SaveRoute::EnterThenKey})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.typed + " route " + std::to_string(int(route)));
            // Without this the slot saved by the previous case would still hold 10:30 and the
            // booking would be refused as taken.
            db.exec("DELETE FROM vaght_dehi");
            told.clear();
            TF_vaght_dehi_edit d(state, addDraft(state, Doctor, "1405/01/02", 1, 0), view);
            d.show();
            QApplication::setActiveWindow(&d);
            // Focus and key handling depend on the window being active, so the case stops if it
            // does not become so.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            QApplication::processEvents();
            told.clear();
            // Fills in a complete valid booking first; the case then retypes one box, so a failure
            // points to that box.
            child<QLineEdit>(d, "DBE_saat")->setText("10:30");
            child<QLineEdit>(d, "DBE_meghdar")->setText("30");
            child<QLineEdit>(d, "DBE_code_bimar")->setText("12");
            child<QLineEdit>(d, "DBE_time_come")->setText("10:45");
            auto* box = child<QLineEdit>(d, c.box);
            box->setFocus();
            // The typed text must replace the value already there: without the selection "12"
            // would become "1212".
            box->selectAll();
            typeInto(box, QString::fromUtf8(c.typed));
            saveBy(route, d, box);
            ASSERT_TRUE(d.outcome().saved) << told.join('|').toStdString();
            const Slot s = *loadSlot(db, d.outcome().id);
            // All three values are checked in every case, so a box that was not retyped must come
            // through unharmed as well.
            EXPECT_EQ(s.code_bimar, 12);
            EXPECT_EQ(s.saat, "10:30");
            EXPECT_EQ(s.time_come, "10:45");
        }
}

// A code that is no whole number in the column's range is refused naming its box, with the
// focus back in it; nothing is booked (never a slot booked for patient 0).
TEST_P(BookDialogsTest, ACodeThatIsNoWholeNumberIsRefusedNamingItsBox) {
    grant({"AB_Insert_Vaght"});
    struct Case { const char* box; const char* typed; QString message; };
    // Covers a fraction, a stray letter, a lone minus sign and numbers that are too large. The
    // digits are Persian in some cases, to show that converting them does not let a bad code
    // through.
    const Case cases[] = {
        {"DBE_code_bimar", "1.5", text::notANumberText(QStringLiteral("كد بيمار"))},
        {"DBE_code_bimar", "۱۲a", text::notANumberText(QStringLiteral("كد بيمار"))},
        {"DBE_code_bimar", "-", text::notANumberText(QStringLiteral("كد بيمار"))},
        {"DBE_code_bimar", "1000000000000000", text::numberTooLargeText(QStringLiteral("كد بيمار"))},
        {"DBE_code_darman", "۷.۵", text::notANumberText(QStringLiteral("كد درمان"))},
        {"DBE_code_unit", "x", text::notANumberText(QStringLiteral("كد يونيت"))},
        {"DBE_code_morajeh", "99999999999", text::numberTooLargeText(QStringLiteral("كد مراجعه"))},
    };
    for (const SaveRoute route : {SaveRoute::KeyInBox, SaveRoute::Button})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.typed + " route " + std::to_string(int(route)));
            // Starts from an empty table, so the count of 0 below speaks for this case alone.
            db.exec("DELETE FROM vaght_dehi");
            TF_vaght_dehi_edit d(state, addDraft(state, Doctor, "1405/01/02", 1, 0), view);
            d.show();
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            QApplication::processEvents();
            told.clear();
            child<QLineEdit>(d, "DBE_saat")->setText("10:30");
            child<QLineEdit>(d, "DBE_meghdar")->setText("30");
            auto* box = child<QLineEdit>(d, c.box);
            box->setFocus();
            // setText is not held back by a validator, so the bad text surely reaches the box and
            // the save has to refuse it.
            box->setText(QString::fromUtf8(c.typed));
            saveBy(route, d, box);
            QApplication::processEvents();
            // Only the first message is compared. value(0) gives an empty string when nothing was
            // told, so that case fails the comparison without reading past the end of the list.
            EXPECT_EQ(told.value(0), c.message) << told.join('|').toStdString();
            EXPECT_FALSE(d.outcome().saved);
            EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi"), 0);
            // After the button route this shows the focus was moved back, since the click had
            // taken it to the save button.
            EXPECT_EQ(d.focusWidget(), box);
        }
}

}  // namespace
