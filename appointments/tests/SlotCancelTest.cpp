/*
 * Tests what cancelling an appointment slot may do and what it leaves in the database. Each test
 * books a slot through the fixture, runs checkCancel or cancelSlot on it, then reads the
 * appointment, reason, audit and message tables back. The fixture fixes the clock, the login's
 * shift and branch numbers, the right to cancel, and the names and phone numbers the texts are
 * built from, so whole rows and messages can be compared literally. A refused or failing cancel is
 * judged by comparing row counts before and after it. The slot passed to cancelSlot must be a
 * current read of its row, because a stale one is rejected.
 */
#include "appointments/cancel/SlotCancel.h"
#include "appointments/tests/AppointmentsFixture.h"
#include "core/db/Schema.h"
#include "core/settings/SettingsReaders.h"
#include "core/time/Clock.h"

using namespace clinic;
using namespace clinic::appointments;

namespace {

constexpr qint64 Doctor = 7, Patient = 12;

// Runs on top of the shared appointments fixture, which supplies the db and state that the set-up
// here changes. Tests that need other rights, settings or login values change them in their own
// body.
class SlotCancelTest : public test::AppointmentsTest {
protected:
    void SetUp() override {
        AppointmentsTest::SetUp();
        // This moment is 1405/01/01 in the Persian calendar, the day the reason row must carry as
        // its own date. The slots are booked for the 2nd or 3rd, so the day of cancelling and the
        // day of the appointment cannot be confused.
        Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(9, 50)));
        // Shift 2 and branch 5 differ from each other, so a reason row with the two columns
        // swapped would fail.
        state.Program_Code_Shift = 2;
        state.Program_code_shobeh = 5;
        // The patients' and doctors' tables belong to other subsystems: the columns read here.
        schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(50)",
                                            "famil VARCHAR(50)", "mobil VARCHAR(50)"});
        schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER NOT NULL PRIMARY KEY", "mobil VARCHAR(50)"});
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, mobil) VALUES (?,?,?,?)",
                {Patient, QStringLiteral("علی"), QStringLiteral("رضایی"), "09120000012"});
        // An UPDATE, so it relies on the week row being there already. The name set here is the
        // weekday that the expected messages print for 1405/01/02.
        db.exec("UPDATE week SET name_week=? WHERE code_week=1", {QStringLiteral("یکشنبه")});
        db.exec("INSERT INTO pezeshkan (code_pezeshk, mobil) VALUES (?,?)", {Doctor, "09120000007"});
        setSetting(db, "setting", "onvan", QStringLiteral("درمانگاه"));
        grant({"ab_khali_kardan_vaght"});
    }
    void TearDown() override {
        // The clock is set through a static call, so a fixed time left in place would carry over
        // into tests that run later in the same process.
        Clock::reset();
        AppointmentsTest::TearDown();
    }
    // Puts n earlier cancellations of this patient with this doctor straight into the reason
    // table, without going through cancelSlot. Only the three columns given here are filled, so
    // such rows serve for counting and not for checking contents.
    void addReasons(int reason, int n) {
        for (int i = 0; i < n; ++i)
            db.exec("INSERT INTO vaght_dehi_cancel (code_bimar, code_pezeshk, code_ellat) VALUES (?,?,?)",
                    {Patient, Doctor, reason});
    }
    // Everything a cancel writes, so a refused or failed cancel can be seen to leave nothing.
    QList<int> traces() {
        // The counts are compared only with an earlier call, since rows from the set-up or from
        // earlier rounds are included. The last one reveals a slot that lost its patient even
        // though the cancel did not go through.
        return {count("SELECT count(*) FROM vaght_dehi WHERE canceli=1"), count("SELECT count(*) FROM vaght_dehi_cancel"),
                count("SELECT count(*) FROM auto_sms"), count("SELECT count(*) FROM List_Del_Edit"),
                count("SELECT count(*) FROM vaght_dehi WHERE code_bimar IS NULL")};
    }
    // Turns on the reason row and both messages, but leaves Program_Auto_SMS alone: messages are
    // then queued without a request to send them at once.
    void allSettingsOn() {
        setSetting(db, "settingc", "sabte_cancel_vaght_dehi", 1);
        setSetting(db, "settinga", "sms_cancel_vaght_be_bimar", 1);
        setSetting(db, "settinga", "sms_cancel_vaght_be_pezeshk", 1);
    }
    // The caller hands over this name and telephone, and they end up in the slot's note and the
    // audit row. The messages go to the mobil numbers stored in bimaran and pezeshkan instead.
    const SlotPatient who{QStringLiteral("علی رضایی"), "021-555"};
};
CLINIC_ON_ENGINES(SlotCancelTest);

// Checks each condition that blocks a cancel separately, with the message it gives. Slots that are
// free, cancelled copies, waiting, done or locked are refused with an empty message; a missing
// right and an exceeded limit carry a text.
TEST_P(SlotCancelTest, RefusedCancelsWriteNothing) {
    struct Case {
        const char* what;
        qint64 patient;
        bool done, lock, canceli, entezar, right;
        const char* limit;
        // Numbers of earlier cancellations stored with reason 1 and with reason 2; only those with
        // reason 1 count towards the limit.
        int reasonOnes, reasonTwos;
        QString message;
        bool go;
    };
    // The limit is the highest count still allowed: with "2", two reason 1 rows pass and three are
    // refused, the message naming the 3 found. Two such rows plus four of reason 2 still pass.
    // "ab" and "0" set no limit, so nine rows pass. The last case breaks both the limit and the
    // right, and the limit's message wins.
    const Case cases[] = {
        {"booked", Patient, false, false, false, false, true, "", 0, 0, {}, true},
        {"free slot", 0, false, false, false, false, true, "", 0, 0, {}, false},
        {"cancelled copy", Patient, false, false, true, false, true, "", 0, 0, {}, false},
        {"waiting entry", Patient, false, false, false, true, true, "", 0, 0, {}, false},
        {"done", Patient, true, false, false, false, true, "", 0, 0, {}, false},
        {"locked", Patient, false, true, false, false, true, "", 0, 0, {}, false},
        {"no right", Patient, false, false, false, false, false, "", 0, 0, marktexts::noRight(), false},
        {"at the limit", Patient, false, false, false, false, true, "2", 2, 0, {}, true},
        {"over the limit", Patient, false, false, false, false, true, "2", 3, 0, canceltexts::limitReached(3), false},
        {"other reasons do not count", Patient, false, false, false, false, true, "2", 2, 4, {}, true},
        {"limit of letters is none", Patient, false, false, false, false, true, "ab", 9, 0, {}, true},
        {"limit 0 is none", Patient, false, false, false, false, true, "0", 9, 0, {}, true},
        {"limit before the right", Patient, false, false, false, false, false, "1", 2, 0, canceltexts::limitReached(2), false},
    };
    for (const Case& c : cases) {
        // Rows from the previous case would add to the count of earlier cancellations, so each
        // case starts from empty tables.
        db.exec("DELETE FROM vaght_dehi_cancel");
        db.exec("DELETE FROM vaght_dehi");
        addReasons(1, c.reasonOnes);
        addReasons(2, c.reasonTwos);
        setSetting(db, "settingc", "limit_cancel_vaght_dehi_pezeshk", c.limit);
        state.rights.clear();
        if (c.right) grant({"ab_khali_kardan_vaght"});
        Slot s = add(Doctor, "1405/01/02", "09:45", c.patient);
        Slot e = s;
        e.done = c.done;
        e.lock = c.lock;
        e.canceli = c.canceli;
        e.entezar = c.entezar;
        saveSlot(db, s, e);
        // Read again after saving, so that the check sees the flags as stored and the slot matches
        // its row.
        s = *loadSlot(db, s.id);

        const CancelCheck check = checkCancel(db, state, s);
        EXPECT_EQ(check.go, c.go) << c.what;
        EXPECT_EQ(check.message, c.message) << c.what;
        // The allowed cases end at the check, because cancelSlot would really cancel them; the
        // later tests cover that path.
        if (c.go) continue;
        const QList<int> before = traces();
        // Called although the check has just said no: cancelSlot has to refuse by itself, with the
        // same message, and not depend on its caller having asked first.
        const CancelOutcome out = cancelSlot(db, state, s, who, std::nullopt);
        EXPECT_FALSE(out.written) << c.what;
        EXPECT_EQ(out.message, c.message) << c.what;
        EXPECT_EQ(traces(), before) << c.what;
    }
}

// Follows one cancel with everything switched on through all the rows it touches: the emptied
// slot, the cancelled copy, the reason, the audit entry and the two messages.
TEST_P(SlotCancelTest, CancelWritesCopyReasonAuditEmptyingAndMessagesTogether) {
    allSettingsOn();
    const Slot s = add(Doctor, "1405/01/02", "09:45", Patient);
    db.exec("UPDATE vaght_dehi SET sharh=?, code_darman=3 WHERE id=?", {"note", s.id});
    // The UPDATE above bypassed the Slot object, so s still lacks the note and code_darman.
    // Cancelling needs the row as it is now, hence the second read; s serves only for its id from
    // here on.
    const Slot read = *loadSlot(db, s.id);

    const CancelOutcome out = cancelSlot(db, state, read, who, CancelReason{3, QStringLiteral("بیمار در سفر است")});
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.queued, 2);
    // The patient's message has been queued, so there is no need for the user to write one in the
    // window.
    EXPECT_FALSE(out.openMessageWindow);
    EXPECT_FALSE(out.sendQueued) << "automatic messages are off for this login";

    const Slot emptied = *loadSlot(db, s.id);
    EXPECT_FALSE(emptied.hasPatient());
    EXPECT_EQ(emptied.code_darman, 0);
    // The old note stays and the remark is appended without a separator; it holds the patient's
    // code, 12, followed directly by the name.
    EXPECT_EQ(emptied.sharh, "note" + QStringLiteral("[وقت قبلي كد :12علی رضایی]"));

    const Row copy = db.first("SELECT * FROM vaght_dehi WHERE canceli=1");
    EXPECT_EQ(copy.integer("code_bimar"), Patient);
    EXPECT_EQ(copy.text("saat"), "09:45");
    EXPECT_EQ(copy.text("sharh"), QStringLiteral("کنسلی وقت"));

    const Row reason = db.first("SELECT * FROM vaght_dehi_cancel");
    // The reason row points to the original slot, which lives on as a free one, and not to the
    // cancelled copy.
    EXPECT_EQ(reason.integer("code_vaght_dehi"), s.id);
    EXPECT_EQ(reason.integer("code_ellat"), 3);
    // tarikh_c and saat_c hold the appointment's date and time, while tarikh is the day of
    // cancelling taken from the fixed clock.
    EXPECT_EQ(reason.text("tarikh_c"), "1405/01/02");
    EXPECT_EQ(reason.text("saat_c"), "09:45");
    EXPECT_EQ(reason.text("tarikh"), "1405/01/01");
    EXPECT_EQ(reason.integer("code_shift"), 2);
    EXPECT_EQ(reason.integer("code_shobeh"), 5);

    const Row audit = db.first("SELECT * FROM List_Del_Edit");
    EXPECT_EQ(audit.text("tozihat"), "Code_Bimar=[12],Tel=[021-555],Tarikh=[1405/01/02],Saat=[09:45][Time Cancel]");
    // Only the beginning of the text is pinned down; whatever follows it is not compared.
    EXPECT_TRUE(audit.text("sharh").startsWith(QStringLiteral(" خالي كردن وقت : علی رضایی كد : 12  09:45  1405/01/02  user4 shift1 ")));
    EXPECT_EQ(audit.integer("code_amaliat"), 2);
    EXPECT_EQ(audit.integer("code_system"), 3);

    const Rows sms = db.rows("SELECT * FROM auto_sms ORDER BY code_babat");
    // An ASSERT, since the lines below index both rows. Sorting by code_babat puts the patient's
    // message, 21, before the doctor's, 22.
    ASSERT_EQ(sms.size(), 2u);
    EXPECT_EQ(sms[0].integer("code_babat"), 21);
    EXPECT_EQ(sms[0].text("SMS_Mobile"), "09120000012");
    EXPECT_EQ(sms[0].text("SMS_MSG"), QStringLiteral("وقت یکشنبه1405/01/02 ساعت 09:45شما كنسل شد درمانگاه"));
    EXPECT_EQ(sms[1].integer("code_babat"), 22);
    EXPECT_EQ(sms[1].text("SMS_Mobile"), "09120000007");
    EXPECT_EQ(sms[1].text("SMS_MSG"), QStringLiteral("وقت بیمار  یکشنبه1405/01/02 ساعت 09:45شما كنسل شد درمانگاه"));
}

// Shows which reasons are accepted and how the settings decide on messages. A note of five
// characters, reason 0 or no reason at all gives a row with the fallback note, still tied to the
// real slot. The window opens whenever the patient's message is switched off, even if the doctor's
// is queued. Sending at once needs both a queued message and Program_Auto_SMS: with that on but
// nothing queued, send stays false.
TEST_P(SlotCancelTest, WithoutAReasonTheFallbackRowKeepsTheRealSlotAndSettingsChooseTheMessages) {
    struct Case {
        const char* what;
        bool askReason, toPatient, toDoctor, autoSms;
        std::optional<CancelReason> reason;
        int reasonRows;
        QString reasonNote;
        int queued;
        bool window, send;
    };
    const Case cases[] = {
        {"five characters are no reason", true, false, false, true, CancelReason{2, "12345"}, 1,
         canceltexts::noReasonNote(), 0, true, false},
        {"dialog closed", true, true, false, true, std::nullopt, 1, canceltexts::noReasonNote(), 1, false, true},
        {"reason 0", true, false, true, false, CancelReason{0, "a long enough note"}, 1, canceltexts::noReasonNote(), 1,
         true, false},
        {"reasons not asked", false, false, false, true, CancelReason{2, "a long enough note"}, 0, {}, 0, true, false},
    };
    for (const Case& c : cases) {
        // The reason and message rows are counted per case, so they are cleared; the slots of
        // earlier rounds may stay, as each cancel works on its own id.
        db.exec("DELETE FROM vaght_dehi_cancel");
        db.exec("DELETE FROM auto_sms");
        setSetting(db, "settingc", "sabte_cancel_vaght_dehi", c.askReason ? 1 : 0);
        setSetting(db, "settinga", "sms_cancel_vaght_be_bimar", c.toPatient ? 1 : 0);
        setSetting(db, "settinga", "sms_cancel_vaght_be_pezeshk", c.toDoctor ? 1 : 0);
        state.Program_Auto_SMS = c.autoSms;
        const Slot s = add(Doctor, "1405/01/03", "10:00", Patient);
        const CancelOutcome out = cancelSlot(db, state, s, who, c.reason);
        ASSERT_TRUE(out.written) << c.what;
        EXPECT_EQ(out.queued, c.queued) << c.what;
        EXPECT_EQ(out.openMessageWindow, c.window) << c.what;
        EXPECT_EQ(out.sendQueued, c.send) << c.what;
        EXPECT_EQ(count("SELECT count(*) FROM auto_sms"), c.queued) << c.what;
        ASSERT_EQ(count("SELECT count(*) FROM vaght_dehi_cancel"), c.reasonRows) << c.what;
        if (!c.reasonRows) continue;
        const Row r = db.first("SELECT * FROM vaght_dehi_cancel");
        EXPECT_EQ(r.text("sharh"), c.reasonNote) << c.what;
        EXPECT_EQ(r.integer("code_vaght_dehi"), s.id) << c.what;
        EXPECT_EQ(r.text("tarikh_c"), "1405/01/03") << c.what;
        EXPECT_EQ(r.text("saat_c"), "10:00") << c.what;
        EXPECT_EQ(r.integer("code_shift"), 2) << c.what;
        EXPECT_EQ(r.integer("code_shobeh"), 5) << c.what;
    }
}

// A cancel is all or nothing: an error at any of the three chosen statements must undo what was
// written before it and leave the patient in the slot.
TEST_P(SlotCancelTest, AFailureInTheMiddleLeavesNothing) {
    // With the messages switched off no INSERT INTO auto_sms would be issued, and the first round
    // would have nothing to fail on.
    allSettingsOn();
    // The space and bracket after vaght_dehi keep the second pattern from matching inserts into
    // vaght_dehi_cancel.
    for (const char* failing : {"INSERT INTO auto_sms", "INSERT INTO vaght_dehi (", "UPDATE vaght_dehi"}) {
        const Slot s = add(Doctor, "1405/01/02", "11:00", Patient);
        // Counted after add, which itself creates a slot row.
        const QList<int> before = traces();
        db.setStatementHook([&](const QString& sql, const QVariantList&) {
            if (sql.contains(failing, Qt::CaseInsensitive)) throw DbError("injected", sql);
        });
        EXPECT_THROW(cancelSlot(db, state, s, who, CancelReason{1, "a long enough note"}), DbError) << failing;
        // The hook holds a reference to the loop variable, so it must be gone before this round
        // ends.
        db.setStatementHook({});
        EXPECT_EQ(traces(), before) << failing;
        EXPECT_EQ(loadSlot(db, s.id)->code_bimar, Patient) << failing;
    }
}

// The second connection reads the slot while it is still booked, then tries to cancel after the
// first has done so. Its outdated copy must raise StaleRowError, and the counts of one show that
// it added no second copy, reason or audit row.
TEST_P(SlotCancelTest, OfTwoWorkstationsCancellingOneSlotOneWins) {
    allSettingsOn();
    const Slot s = add(Doctor, "1405/01/02", "12:00", Patient);
    auto other = openSecond();
    const Slot readThere = *loadSlot(*other, s.id);
    ASSERT_TRUE(cancelSlot(db, state, s, who, CancelReason{1, "a long enough note"}).written);
    EXPECT_THROW(cancelSlot(*other, state, readThere, who, CancelReason{1, "a long enough note"}), StaleRowError);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE canceli=1"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi_cancel"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM List_Del_Edit"), 1);

    // Booked again and cancelled again, the note gains a second remark.
    Slot again = *loadSlot(db, s.id);
    // saveSlot takes the slot as read and the slot as wanted, so the change is made on a copy and
    // the first stays as it was loaded.
    Slot booked = again;
    booked.code_bimar = Patient;
    saveSlot(db, again, booked);
    ASSERT_TRUE(cancelSlot(db, state, *loadSlot(db, s.id), who, std::nullopt).written);
    // Both remarks carry the same patient code, so the count proves that the second cancel
    // appended to the note and did not replace the first remark.
    EXPECT_EQ(loadSlot(db, s.id)->sharh.count(QStringLiteral("[وقت قبلي كد :12")), 2);
}

}  // namespace
