/*
 * Checks the messages queued for a list of slots and the cancelling of such a list. A text is put
 * together from settings, patient and slot and then stored in auto_sms, where the tests read it
 * back. Cancelling handles the slots one by one: a slot that is done, locked, free or changed in
 * the meantime is counted as skipped, and the others are still emptied. Settings must be stored
 * before the call that uses them.
 */
#include "appointments/messages/SlotMessages.h"
#include "appointments/tests/BookMessagesFixture.h"
#include "core/db/RowVersion.h"

using namespace clinic;
using namespace clinic::appointments;

namespace {

TEST(BulkRights, SendingNeedsTheMessageRightAndCancelAllTheEmptyingRightToo) {
    struct Case {
        bool sms, empty, cancelAll, refused;
    };
    // Sending needs ab_send_sms. A cancel-all needs ab_khali_kardan_vaght too, so holding just one
    // of the two is refused, as the third and fourth cases show.
    const Case cases[] = {
        {true, false, false, false}, {false, true, false, true}, {true, false, true, true},
        {false, true, true, true},   {true, true, true, false},
    };
    for (const Case& c : cases) {
        AppState st;
        if (c.sms) st.rights.insert("ab_send_sms", 1);
        if (c.empty) st.rights.insert("ab_khali_kardan_vaght", 1);
        EXPECT_EQ(bulkRefusal(st, c.cancelAll).isEmpty(), !c.refused) << c.sms << c.empty << c.cancelAll;
    }
}

// Adds nothing to the fixture; it gives these tests a suite name of their own to run on the
// engines.
class SlotMessagesTest : public test::BookMessagesTest {};
CLINIC_ON_ENGINES(SlotMessagesTest);

TEST_P(SlotMessagesTest, CancelAllTextByTheNameFlagAndSexCode) {
    struct Case {
        const char* flag;
        int gens;
        QString expected;
    };
    // The weekday and the date are joined without a blank, and none is put around the texts from
    // the settings, so a blank wanted there must be part of the setting.
    const QString tail = QStringLiteral("F") + QStringLiteral("یکشنبه") + "1405/01/02" + QStringLiteral(" ساعت ") + "10:00L";
    // Codes 1 and 2 put a title before the name, while 0 and 3 leave the name bare. When the flag
    // is off, the title goes together with the name but the prefix stays.
    const Case cases[] = {
        {"True", 1, "P" + QStringLiteral(" جناب اقای ") + "Ali Razi" + tail},
        {"True", 2, "P" + QStringLiteral(" سرکار خانم ") + "Ali Razi" + tail},
        {"True", 0, "P" + QStringLiteral("Ali Razi") + tail},
        {"True", 3, "P" + QStringLiteral("Ali Razi") + tail},
        {"False", 2, "P" + tail},
        {"true", 1, "P" + tail},   // only the exact text "True" turns the name on
        {"", 1, "P" + tail},
    };
    for (const Case& c : cases) {
        setSetting(db, "setting_a_sms", "cancel_vaght_name_person", c.flag);
        setSetting(db, "setting_a_sms", "cancel_vaght_prefix_txt", "P");
        setSetting(db, "setting_a_sms", "cancel_vaght_first_txt", "F");
        setSetting(db, "setting_a_sms", "cancel_vaght_last_txt", "L");
        // The settings are read into t here, so this must come after the four writes of the same
        // pass.
        const CancelAllTexts t = CancelAllTexts::read(db);
        EXPECT_EQ(t.text(c.gens, "Ali Razi", QStringLiteral("یکشنبه"), "1405/01/02", "10:00"), c.expected)
            << c.flag << " " << c.gens;
    }
}


TEST_P(SlotMessagesTest, AppointmentMessagesGoToTellableBookingsOnceWithTheSuffix) {
    setSetting(db, "settingd", "txt_pasvand_sms_vaghtdehi_dasti", QStringLiteral("درمانگاه"));
    const Slot told = marked("10:00", 12);
    const std::vector<qint64> listed = {told.id, marked("10:15", 15).id /* no mobile */,
                                        marked("00:00", 13).id /* no time */, marked("10:30", 0).id /* free */,
                                        marked("10:45", 14, false, false, true).id /* cancelled copy */};
    // Of the five slots, only the first has a patient with a mobile and a time and is not a
    // cancelled copy.
    EXPECT_EQ(queueAppointmentMessages(db, state, listed), 1);
    EXPECT_EQ(queueAppointmentMessages(db, state, listed), 0) << "the queue's guard keeps a second run out";

    const Rows rows = db.rows("SELECT * FROM auto_sms");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].integer("code_babat"), 32);
    EXPECT_EQ(rows[0].integer("code_bimar"), 12);
    EXPECT_EQ(rows[0].text("SMS_Mobile"), "0912012");
    const QString base = QStringLiteral("وقت داده شده به شما یکشنبه1405/01/02 ساعت 10:00");
    EXPECT_EQ(rows[0].text("SMS_MSG"), base + QStringLiteral(" درمانگاه")) << "the queued text has a blank before the suffix";
    // The single slot's message for the message window has none.
    EXPECT_EQ(appointmentMessage(db, told)->text, base + QStringLiteral("درمانگاه"));
    EXPECT_EQ(appointmentMessage(db, told)->mobile, "0912012");
    // The fourth entry is the free slot at 10:30; with nobody to tell, no message comes back.
    EXPECT_FALSE(appointmentMessage(db, *loadSlot(db, listed[3])));
}

TEST_P(SlotMessagesTest, CancelAllEmptiesEachBookingAsTheSingleCancelWithOneReasonAndNoLimit) {
    setSetting(db, "settingc", "sabte_cancel_vaght_dehi", 1);
    setSetting(db, "settingc", "limit_cancel_vaght_dehi_pezeshk", "1");
    // Both messages of the single cancel are switched on, so they would show up as extra rows in
    // auto_sms if the list sent them too.
    setSetting(db, "settinga", "sms_cancel_vaght_be_bimar", 1);
    setSetting(db, "settinga", "sms_cancel_vaght_be_pezeshk", 1);
    setSetting(db, "setting_a_sms", "cancel_vaght_name_person", "True");
    setSetting(db, "setting_a_sms", "cancel_vaght_first_txt", QStringLiteral(" وقت "));
    setSetting(db, "setting_a_sms", "cancel_vaght_last_txt", QStringLiteral(" لغو شد"));
    grant({"ab_khali_kardan_vaght"});
    // Patient 12 is over the per-doctor limit: the doctor cancelled, so it does not count.
    for (int i = 0; i < 3; ++i)
        db.exec("INSERT INTO vaght_dehi_cancel (code_bimar, code_pezeshk, code_ellat) VALUES (12, 7, 1)");
    const Slot man = marked("10:00", 12), woman = marked("10:15", 13), noMobile = marked("10:30", 15);
    const Slot done = marked("10:45", 14, true), locked = marked("11:00", 14, false, true), freeSlot = marked("11:15", 0);

    // Slots to be skipped stand between the bookings, so a skip must not end the run. The done,
    // the locked and the free slot make the three skipped.
    const CancelAllResult r = cancelListed(db, state, {man.id, done.id, woman.id, locked.id, freeSlot.id, noMobile.id},
                                           CancelReason{2, QStringLiteral("پزشک نمی آید")});
    EXPECT_EQ(r.cancelled, 3);
    EXPECT_EQ(r.skipped, 3);
    // Patient 15 loses the booking like the others but has no mobile, so three cancellations give
    // two messages.
    EXPECT_EQ(r.queued, 2);
    for (const Slot& s : {man, woman, noMobile}) EXPECT_EQ(patientOf(s.id), 0) << s.saat.toStdString();
    EXPECT_EQ(patientOf(done.id), 14);
    EXPECT_EQ(patientOf(locked.id), 14);
    EXPECT_EQ(loadSlot(db, freeSlot.id)->row_version, freeSlot.row_version) << "a free slot is not touched";

    // An emptied booking leaves three traces: a cancelled copy in vaght_dehi, an audit row and a
    // record of the reason.
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE canceli=1"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM List_Del_Edit"), 3);
    // The three earlier cancellations of patient 12 were inserted with reason 1, so they do not
    // add to this count.
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi_cancel WHERE code_ellat=2 AND sharh=?", {QStringLiteral("پزشک نمی آید")}), 3);
    const Rows sms = db.rows("SELECT code_bimar, code_babat, SMS_MSG FROM auto_sms ORDER BY code_bimar");
    ASSERT_EQ(sms.size(), 2u) << "only the list's message, none of the single cancel's";
    EXPECT_EQ(sms[0].integer("code_babat"), 33);
    // No prefix is set in this test, so the text starts with the title and its leading blank.
    // Sorting by patient puts 12 before 13.
    EXPECT_EQ(sms[0].text("SMS_MSG"), QStringLiteral(" جناب اقای Ali Razi وقت یکشنبه1405/01/02 ساعت 10:00 لغو شد"));
    EXPECT_EQ(sms[1].text("SMS_MSG"), QStringLiteral(" سرکار خانم Sara Amini وقت یکشنبه1405/01/02 ساعت 10:15 لغو شد"));
}

TEST_P(SlotMessagesTest, ABookingChangedByAnotherWorkstationDuringCancelAllStaysAsItWasWritten) {
    grant({"ab_khali_kardan_vaght"});
    const Slot first = marked("10:00", 12), second = marked("10:15", 13);
    auto other = openSecond();
    bool moved = false;
    // The second workstation gives the first slot to another patient while the cancel-all
    // has read it and is naming its patient.
    db.setStatementHook([&](const QString& sql, const QVariantList&) {
        // The first statement on db that mentions bimaran sets off the change. moved is set before
        // the work starts, so it happens once, and the save itself goes through the other
        // connection.
        if (moved || !sql.contains("bimaran", Qt::CaseInsensitive)) return;
        moved = true;
        const Slot there = *loadSlot(*other, first.id);
        Slot e = there;
        e.code_bimar = 14;
        // This save raises the row version, so the copy held by the cancel-all is out of date by
        // the time it writes.
        saveSlot(*other, there, e);
    });
    const CancelAllResult r = cancelListed(db, state, {first.id, second.id}, std::nullopt);
    // The hook refers to locals of this test and would also run for the reads below, so it is
    // taken off first.
    db.setStatementHook({});
    // If no statement had mentioned bimaran, the other desk's change would not have happened and
    // the checks below would prove nothing about it.
    ASSERT_TRUE(moved);
    EXPECT_EQ(r.cancelled, 1);
    // The changed booking counts as skipped and the run goes on to the second, whereas a stale
    // copy given to a single mark throws.
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(patientOf(first.id), 14) << "the other workstation's booking is kept";
    EXPECT_EQ(patientOf(second.id), 0);
    // No cancelled copy for patient 12 is left either, so nothing of the failed cancellation stays
    // in the slot table.
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE canceli=1 AND code_bimar=12"), 0);
}

}  // namespace
