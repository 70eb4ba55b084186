/*
 * Tests how a patient's file is created, edited, saved and deleted, together with the messages,
 * audit rows and look-up keys that go with it. A new file comes from newPatient, which supplies
 * the record and its code series, and goes to save as Adding. An edit needs two copies, the
 * changed record and the one loaded before, because save compares the latter with the stored row.
 * Refusals come back as text in the result, while bad characters and outdated rows are thrown as
 * exceptions. Settings are read once into RegistrySettings, so tests change them before loading.
 */
#include "patients/PatientStore.h"
#include "patients/PatientCodes.h"
#include "patients/list_updates/InsuranceNumberPush.h"
#include "core/text/TextChecks.h"
#include "messaging/caller_id/CallerMatch.h"
#include "patients/tests/PatientFixture.h"
#include "core/log/Trace.h"
#include "messaging/bulk_text/BulkText.h"
#include "patients/messages/PatientMessages.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"

using namespace clinic;
using namespace clinic::patients;

namespace {

// Adds counters for audit rows and queued messages to the shared patient fixture, and a short way
// to register a patient with a mobile and a referrer.
class PatientStoreTest : public test::PatientTest {
protected:
    // Counts audit rows of the patient registry by kind of operation; the tests below use 1 for a
    // deletion and 2 for an edit.
    qint64 audits(int op) {
        return db.scalar("SELECT count(*) FROM List_Del_Edit WHERE code_amaliat=? AND code_system=2", {op}).toLongLong();
    }
    // Counts queued messages by heading. The tests use 36 for the greeting of a temporary file, 29
    // for the message to a referred patient and 31 for the one to the referrer.
    qint64 queued(int heading) {
        return db.scalar("SELECT count(*) FROM auto_sms WHERE code_babat=?", {heading}).toLongLong();
    }
    // Goes through newPatient and save as a new registration does. A moraf of 0 means no referrer.
    // There is no earlier copy of a new row, hence the null pointer.
    SaveOutcome addOne(const RegistrySettings& s, const QString& mobile, qint64 moraf = 0) {
        NewPatient n = newPatient(db, state, s, {QString::fromUtf8("علي"), QString::fromUtf8("كريمي"),
                                                 QString::fromUtf8("رضا"), "", "", ""});
        n.record.set("Mobil", mobile);
        n.record.set("code_bimar_moraf", moraf);
        return save(db, state, s, n.record, RowState::Adding, n.series, false, nullptr);
    }
};
CLINIC_ON_ENGINES(PatientStoreTest);

TEST_P(PatientStoreTest, NewPatientDefaultsAndPlaceholdersNeverStored) {
    const RegistrySettings s = loadRegistrySettings(db, state);
    NewPatient n = newPatient(db, state, s, {"Ali", "Karimi", "Reza", "12", "345", "0012345678"});
    EXPECT_TRUE(n.refusal.isEmpty());
    EXPECT_EQ(n.record.code(), -1) << "new files take a temporary code unless the setting asks for the largest";
    EXPECT_EQ(n.record.text("tel"), "") << "with the mobile not demanded the boxes start empty";
    const SaveOutcome out = save(db, state, s, n.record, RowState::Adding, n.series, false, nullptr);
    ASSERT_TRUE(out.refusal.isEmpty());
    // Loaded by the code that save returns, which is the one the row was stored under.
    const PatientRecord r = load(db, out.code);
    EXPECT_EQ(r.text("code_meli"), "0012345678");
    EXPECT_EQ(r.text("tel"), "");
    EXPECT_EQ(r.text("Mobil"), "");
    EXPECT_EQ(r.text("tarikh"), "1402/05/10");
    EXPECT_EQ(r.integer("code_user_insert"), 3);
    EXPECT_TRUE(r.flag("Active"));
    // The folded key is written together with the name, in lower case for Latin letters.
    EXPECT_EQ(r.text("famil_key"), "karimi");
    EXPECT_TRUE(state.Taghir_Bimaran);

    setting("setting", "tel_bimar_onsave", 1);
    // Settings are loaded afresh because s was read before the change. With the mobile demanded,
    // the box starts with the placeholder 0 instead of empty.
    EXPECT_EQ(newPatient(db, state, loadRegistrySettings(db, state), {}).record.text("Mobil"), "0");
    state.rights.remove("ab_insert_bimar");
    // The missing right is noticed when the new file is opened, before there is anything to save.
    EXPECT_FALSE(newPatient(db, state, s, {}).refusal.isEmpty());
}

TEST_P(PatientStoreTest, GreetingQueuedOnceAndReferralMessages) {
    setting("setting", "SMS_tabrik_Tashkil_Parvandeh", 1);
    setting("setting", "Tabrik_Tashkil_Parvandeh_text", QString::fromUtf8("پرونده شما تشکیل شد"));
    setting("settingb", "sms_to_moraf_for_introduction", 1);
    // A temporary code is greeted with its own text; while that is empty nothing is queued
    // (it would leave as an empty message).
    EXPECT_EQ(addOne(loadRegistrySettings(db, state), "09121230000").greetingsQueued, 0);
    EXPECT_EQ(queued(36), 0);
    setting("settingc", "Tabrik_Tashkil_Parvandeh_text_code_manfi", QString::fromUtf8("پرونده موقت تشکیل شد"));
    setting("settingb", "sms_to_moraf_shodeh_for_introduction", 1);
    setting("setting", "onvan", QString::fromUtf8("درمانگاه"));
    put(50, {{"name", QString::fromUtf8("مینا")}, {"famil", QString::fromUtf8("معرفی")}, {"Mobil", "09125555555"}});
    // Loaded only now, after the last setting is in place; an earlier copy would lack the
    // temporary-file text and the second referral message.
    const RegistrySettings s = loadRegistrySettings(db, state);
    const SaveOutcome out = addOne(s, "09121234567", 50);
    ASSERT_TRUE(out.refusal.isEmpty());
    // Counts the greeting alone. The two referral messages are queued as well but do not show in
    // this number.
    EXPECT_EQ(out.greetingsQueued, 1);
    EXPECT_EQ(queued(36), 1) << "a temporary code gets the temporary-file heading";
    EXPECT_EQ(queued(29), 1);
    EXPECT_EQ(queued(31), 1);
    // The message belongs to the referrer, so code_bimar and the mobile are those of patient 50,
    // and the new patient's code goes into a column of its own.
    const Row toReferrer = db.first("SELECT * FROM auto_sms WHERE code_babat=31");
    EXPECT_EQ(toReferrer.integer("code_bimar"), 50);
    EXPECT_EQ(toReferrer.integer("code_bimar_morafei_shodeh"), out.code);
    EXPECT_EQ(toReferrer.text("SMS_Mobile"), "09125555555");

    // Saved again: nothing is queued twice.
    PatientRecord before = load(db, out.code);
    PatientRecord again = before;
    // A harmless change, so that the second save is a real edit of the same patient.
    again.set("sharh", "x");
    save(db, state, s, again, RowState::Editing, CodeSeries::TemporaryDown, false, &before);
    EXPECT_EQ(queued(36), 1);
    EXPECT_EQ(queued(29), 1);
    EXPECT_EQ(queued(31), 1);

    // A short mobile or another file date queues no greeting; no referrer, no referral messages.
    EXPECT_EQ(addOne(s, "0912123456").greetingsQueued, 0);
    EXPECT_EQ(queued(29), 1);
}

// The referral messages leave at once whether or not automatic sending is on; with automatic
// sending on, a greeting queued earlier and not sent is sent again at the next save, and the
// main window's status line says so.
TEST_P(PatientStoreTest, ReferralsGoAtOnceAndAnUnsentGreetingIsRetried) {
    setting("setting", "SMS_tabrik_Tashkil_Parvandeh", 1);
    setting("settingc", "Tabrik_Tashkil_Parvandeh_text_code_manfi", QString::fromUtf8("پرونده موقت تشکیل شد"));
    setting("settingb", "sms_to_moraf_for_introduction", 1);
    setting("settingb", "sms_to_moraf_shodeh_for_introduction", 1);
    put(50, {{"name", QString::fromUtf8("مینا")}, {"famil", QString::fromUtf8("معرفی")}, {"Mobil", "09125555555"}});
    // The sink below receives the trace lines by which this test recognises the messages being
    // sent.
    state.Program_Debug = true;
    QStringList traced, status;
    trace::setSink([&](const QStringList& lines) { traced << lines; });
    // Stands in for the main window's status line and keeps the first argument of each call.
    modules::setHook("SMS_Status", [&](AppState&, const QVariantList& a) {
        status << a.value(0).toString();
        return QVariant();
    });
    // The sink and the hook outlive the test and hold references to its local lists. This object
    // is declared after the lists, so it is destroyed before them, and it takes both off even when
    // an ASSERT leaves the test early.
    struct Unset {
        ~Unset() {
            trace::setSink({});
            modules::setHook("SMS_Status", {});
        }
    } unset;
    const RegistrySettings s = loadRegistrySettings(db, state);
    state.Program_Auto_SMS = false;
    const SaveOutcome out = addOne(s, "09121234567", 50);
    ASSERT_TRUE(out.refusal.isEmpty());
    const QString all = traced.join("\n");
    EXPECT_TRUE(all.contains(",29)")) << "the message to the new patient about the referrer";
    EXPECT_TRUE(all.contains(",31)")) << "the message to the referrer";
    EXPECT_TRUE(status.isEmpty()) << "no automatic sending: the greeting waits";

    // Saved again with automatic sending on: nothing new is queued, the waiting greeting goes.
    state.Program_Auto_SMS = true;
    // Loaded again after the first save, since save refuses an edit whose earlier copy no longer
    // matches the row.
    PatientRecord before = load(db, out.code);
    PatientRecord again = before;
    again.set("sharh", "x");
    EXPECT_EQ(save(db, state, s, again, RowState::Editing, CodeSeries::TemporaryDown, false, &before).greetingsQueued, 0);
    // Two calls for one greeting: first the text that names the sending, then the dots.
    EXPECT_EQ(status, (QStringList{QString::fromUtf8("ارسال پیامک تشکیل پرونده"), "..."}));
}

// The edit's audit row names the balance as the edit refreshed it, not as it was stored.
TEST_P(PatientStoreTest, TheEditAuditCarriesTheRefreshedBalance) {
    put(8, {{"name", "Perm"}, {"famil", "Patient"}, {"bedehi", 0}});
    // The stored balance is 0 while the visit has 700 charged and 200 paid, so the refreshed
    // balance is 700 - 200 = 500.
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_pezeshk, r_bed, r_bes) VALUES (?, ?, ?, ?, ?, ?)",
            {nextVisitCode(), 8, "1402/05/01", 9, 700, 200});
    PatientRecord rec = load(db, 8);
    // Refreshes the balance inside rec, which is why the same object is changed and saved
    // afterwards.
    ASSERT_TRUE(startEdit(db, state, rec).refusal.isEmpty());
    const PatientRecord before = load(db, 8);
    rec.set("famil", "Changed");
    save(db, state, loadRegistrySettings(db, state), rec, RowState::Editing, CodeSeries::TemporaryDown, false, &before);
    const QString details = db.scalar("SELECT tozihat FROM List_Del_Edit WHERE code_system=2").toString();
    EXPECT_TRUE(details.contains("Bedehi=[500]")) << details.toStdString();
}

// The bulk and credit messages of the registry's list wait for the day's sending as the
// generators' rows do: their time is 00:01.
TEST_P(PatientStoreTest, BulkAndCreditMessagesAreStampedAtTheDaysStart) {
    put(60, {{"name", "Ali"}, {"famil", "Amini"}, {"Mobil", "09121234567"}, {"code_gens", 1}});
    const messaging::sms::BulkText text{"hello", "", 1};
    EXPECT_EQ(Add_Auto_SMS_Koli_Bimaran(db, state, Conditions().equal("code_bimar", 60), text), 1);
    // Takes pairs of patient code and amount, where the bulk call above takes conditions that
    // select the patients.
    EXPECT_EQ(Add_Auto_SMS_Etebar_Takhfif(db, state, {{60, Money::whole(1500)}}, text), 1);
    const Rows rows = db.rows("SELECT saat FROM auto_sms WHERE code_bimar = 60");
    // One row from each of the two calls. Asserted first, because the loop would pass without
    // checking anything on an empty result.
    ASSERT_EQ(rows.size(), 2u);
    for (const Row& r : rows) EXPECT_EQ(r.text("saat"), "00:01");
}

TEST_P(PatientStoreTest, EditRightsAuditAndStaleRows) {
    put(-4, {{"name", "Temp"}, {"famil", "Patient"}});
    put(8, {{"name", "Perm"}, {"famil", "Patient"}, {"tel", "021"}});
    // This right covers temporary files only: editing -4 is refused, while patient 8, with a
    // positive code, can still be edited.
    state.rights.remove("ab_edit_bimar_manfi");
    PatientRecord temp = load(db, -4);
    EXPECT_EQ(startEdit(db, state, temp).refusal, QString::fromUtf8("  عدم مجوز "));
    PatientRecord perm = load(db, 8);
    const EditStart e = startEdit(db, state, perm);
    EXPECT_TRUE(e.refusal.isEmpty());
    EXPECT_FALSE(e.hasVisits);

    const RegistrySettings s = loadRegistrySettings(db, state);
    PatientRecord before = load(db, 8);
    PatientRecord edited = before;
    edited.set("famil", QString::fromUtf8("تغییر"));
    edited.set("code_bimar", 999);   // the code never changes through an edit
    save(db, state, s, edited, RowState::Editing, CodeSeries::TemporaryDown, false, &before);
    EXPECT_EQ(load(db, 8).text("famil"), QString::fromUtf8("تغییر"));
    // Loading an unknown code gives a record without a code instead of failing, so
    // has("code_bimar") is the test for a row that exists.
    EXPECT_FALSE(load(db, 999).has("code_bimar"));
    EXPECT_EQ(audits(2), 1);
    const Row a = db.first("SELECT * FROM List_Del_Edit");
    // The audit describes the patient as it was before the edit: the name still reads Perm Patient
    // although the surname has just been changed.
    EXPECT_TRUE(a.text("tozihat").startsWith("Code_Bimar=[8],Name_Bimar=[Perm Patient ],Tel=[021]"));
    EXPECT_TRUE(a.text("tozihat").endsWith("[Edit]"));

    // Another workstation saved the row meanwhile: the older edit is refused, nothing written.
    PatientRecord stale = before;
    stale.set("famil", "Stale");
    EXPECT_THROW(save(db, state, s, stale, RowState::Editing, CodeSeries::TemporaryDown, false, &before), StaleRowError);
    EXPECT_EQ(audits(2), 1);
    EXPECT_EQ(load(db, 8).text("famil"), QString::fromUtf8("تغییر"));
}

TEST_P(PatientStoreTest, GuardedFlagsNeedTheirRights) {
    put(8, {{"name", "Perm"}, {"famil", "Patient"}, {"bad_ghol", 0}});
    const RegistrySettings s = loadRegistrySettings(db, state);
    PatientRecord before = load(db, 8);
    PatientRecord edited = before;
    edited.set("bad_ghol", 1);
    // Without the right, the flag keeps its stored value.
    save(db, state, s, edited, RowState::Editing, CodeSeries::TemporaryDown, false, &before);
    EXPECT_FALSE(load(db, 8).flag("bad_ghol"));
    state.rights.insert("ab_edit_bad_ghol", 1);
    // Read again so that the next save compares with the row as the previous one left it.
    before = load(db, 8);
    edited = before;
    edited.set("bad_ghol", 1);
    save(db, state, s, edited, RowState::Editing, CodeSeries::TemporaryDown, false, &before);
    EXPECT_TRUE(load(db, 8).flag("bad_ghol"));
}

TEST_P(PatientStoreTest, TypedCodesOnANewRow) {
    // Occupies code 10, so that typing it for a new patient must be refused.
    put(10);
    const RegistrySettings s = loadRegistrySettings(db, state);
    NewPatient n = newPatient(db, state, s, {"Ali", "Karimi", "Reza", "", "", ""});
    n.record.set("code_bimar", 10);
    // The true tells save that the code was typed by the user and is to be kept. A code in use and
    // the code 0 are refused; the free code 1000 is stored as typed.
    EXPECT_FALSE(save(db, state, s, n.record, RowState::Adding, n.series, true, nullptr).refusal.isEmpty());
    n.record.set("code_bimar", 0);
    EXPECT_FALSE(save(db, state, s, n.record, RowState::Adding, n.series, true, nullptr).refusal.isEmpty());
    n.record.set("code_bimar", 1000);
    EXPECT_EQ(save(db, state, s, n.record, RowState::Adding, n.series, true, nullptr).code, 1000);
}

TEST_P(PatientStoreTest, DeletionRefusedWhileReferredTo) {
    put(5, {{"name", "Has"}, {"famil", "Visit"}});
    put(6, {{"name", "No"}, {"famil", "Visit"}});
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, r_bed) VALUES (1, 5, '1402/05/10', 100)");
    PatientRecord withVisit = load(db, 5);
    // A visit does not stop this first check, which looks at the right and refreshes the balance.
    // The visit is what makes deletePatient refuse below.
    EXPECT_TRUE(checkDelete(db, state, withVisit).refusal.isEmpty());
    EXPECT_EQ(withVisit.money("bedehi"), Money::whole(100)) << "the balance is refreshed in memory";
    EXPECT_EQ(load(db, 5).money("bedehi"), Money()) << "and nothing is posted";
    // deletePatient returns the reason for refusing, and an empty text means that the patient is
    // gone.
    EXPECT_FALSE(deletePatient(db, state, withVisit).isEmpty());
    // A refused deletion leaves no audit row, so the audit lists only what was really deleted.
    EXPECT_EQ(audits(1), 0);
    // Other tables that hold patient codes block the deletion too.
    schema::ensureTable(db, "Fingers_Bmp", {"id {ID}", "code_person INTEGER"});
    db.exec("INSERT INTO Fingers_Bmp (code_person) VALUES (6)");
    EXPECT_FALSE(deletePatient(db, state, load(db, 6)).isEmpty());
    db.exec("DELETE FROM Fingers_Bmp");
    EXPECT_TRUE(deletePatient(db, state, load(db, 6)).isEmpty());
    EXPECT_FALSE(load(db, 6).has("code_bimar"));
    EXPECT_EQ(audits(1), 1);
    // Patient 6 is the only one deleted so far, so the query can do without a condition.
    EXPECT_EQ(db.scalar("SELECT id_delete FROM List_Del_Edit").toLongLong(), 6);
    state.rights.remove("ab_del_bimar");
    PatientRecord r = load(db, 5);
    EXPECT_FALSE(checkDelete(db, state, r).refusal.isEmpty());
}

}  // namespace

namespace {
TEST_P(PatientStoreTest, NamesAsLongAsTheirColumnsAndNulCharacters) {
    const RegistrySettings s = loadRegistrySettings(db, state);
    // A name that fits its column fits its folded key too, whatever its letters.
    struct Case { QString name; };
    // U+0130 may become two characters when lowered, so fifty of them can give a key longer than
    // the name. The key has to be cut after folding, not before.
    const Case cases[] = {{QString(50, QChar(0x0130))}, {QString::fromUtf8("ي").repeated(50)},
                          {QString::fromUtf8("ABCDEFGHIJ").repeated(5)},
                          {QString::fromUtf8("ABCDEFGHIJ").repeated(6)},   // longer than the column: cut, key too
                          {QString::fromUtf8("😀").repeated(50)}};         // 50 characters, 100 UTF-16 units
    for (const Case& c : cases) {
        NewPatient n = newPatient(db, state, s, {c.name, QString::fromUtf8("كريمي"), QString::fromUtf8("رضا"), "", "", ""});
        // Set again on the record itself, so that save receives the name at its full length
        // whatever newPatient did with it.
        n.record.set("name", c.name);
        const SaveOutcome out = save(db, state, s, n.record, RowState::Adding, n.series, false, nullptr);
        ASSERT_TRUE(out.refusal.isEmpty());
        EXPECT_EQ(load(db, out.code).text("name"), text::leftChars(c.name, 50));
        // Counts characters and not UTF-16 units. The fifty emoji have a QString size of 100, and
        // a cut by units would keep only 25 of them.
        EXPECT_EQ(text::charCount(load(db, out.code).text("name_key")), 50);
    }
    // A NUL is refused with its message on either engine, and no row is left behind.
    const qint64 before = db.scalar("SELECT count(*) FROM bimaran").toLongLong();
    // Joined from pieces because a plain C string would end at the NUL and the test would save a
    // harmless "Ali".
    NewPatient n = newPatient(db, state, s, {QString("Ali") + QChar(0) + "x", "Karimi", "Reza", "", "", ""});
    try {
        save(db, state, s, n.record, RowState::Adding, n.series, false, nullptr);
        // Reached only when save does not throw; without this line a stored NUL would pass
        // unnoticed.
        ADD_FAILURE() << "saved";
    } catch (const InputError& e) {
        EXPECT_EQ(e.message(), text::nulRefusedText());
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran").toLongLong(), before);
}
// What a receptionist pastes or types in Persian digits is kept as every other row keeps it:
// no control characters in the one-line fields, dates in Latin digits.
TEST_P(PatientStoreTest, OneLineFieldsLoseControlCharactersAndDatesTheirPersianDigits) {
    const RegistrySettings s = loadRegistrySettings(db, state);
    NewPatient n = newPatient(db, state, s, {"Ali", "Karimi", "Reza", "", "", ""});
    // The control character and the tab together leave one space, giving "Ali Reza". In the
    // surname below, the line break at the end leaves a space that is not trimmed.
    n.record.set("name", QStringLiteral("Ali\x01\tReza"));
    n.record.set("famil", QStringLiteral("Karimi\x07\n"));
    n.record.set("tavalod", QString::fromUtf8("۱۳۷۰/۰۵/۲۰"));
    n.record.set("code_bimeh", 1);
    const SaveOutcome out = save(db, state, s, n.record, RowState::Adding, n.series, false, nullptr);
    ASSERT_TRUE(out.refusal.isEmpty());
    const PatientRecord r = load(db, out.code);
    EXPECT_EQ(r.text("name"), "Ali Reza");
    EXPECT_EQ(r.text("famil"), "Karimi ");
    EXPECT_EQ(r.text("tavalod"), "1370/05/20");
}

// The numbers a patient's file keeps as text are stored in Latin digits whichever digits they
// were typed in, by the registry, the quick entry and the pushes of the insurance number, and
// the look-ups typed in any digits find them.
TEST_P(PatientStoreTest, NumbersTypedInAnyDigitsAreKeptAndFoundInLatinOnes) {
    const RegistrySettings s = loadRegistrySettings(db, state);
    // The same ten digits in Latin, Persian and Arabic form, each in order from 0 to 9, so that a
    // digit's value is also its position.
    const char* const sets[] = {"0123456789", "۰۱۲۳۴۵۶۷۸۹", "٠١٢٣٤٥٦٧٨٩"};
    // Rewrites a Latin number in another set by using each digit's value as an index: "77" with
    // the Persian set takes the character at position 7 twice. Other characters stay as they are.
    const auto in = [](const char* set, const char* latin) {
        const QString d = QString::fromUtf8(set);
        QString t = QString::fromUtf8(latin);
        for (QChar& c : t)
            if (c.isDigit()) c = d.at(c.digitValue());
        return t;
    };
    const char* const columns[] = {"code_meli", "sh_bimeh", "sh_kargozini", "sh_hologram", "barcode", "sms_number"};
    for (const char* set : sets) {
        SCOPED_TRACE(in(set, "0123456789").toStdString());
        // Each round stores the same national code, so the table is emptied first; otherwise the
        // count of 1 expected below would grow with the rounds.
        db.exec("DELETE FROM bimaran");
        NewPatient n = newPatient(db, state, s, {"Ali", "Karimi", "Reza", "", "", ""});
        n.record.set("code_bimeh", 1);
        for (const char* c : columns) n.record.set(c, in(set, "0012345678"));
        const SaveOutcome out = save(db, state, s, n.record, RowState::Adding, n.series, false, nullptr);
        ASSERT_TRUE(out.refusal.isEmpty());
        const PatientRecord r = load(db, out.code);
        for (const char* c : columns) EXPECT_EQ(r.text(c), "0012345678") << c;
        // Nine combinations over the whole test: a number stored from any of the three sets is
        // looked up in all three.
        for (const char* typed : sets) {
            EXPECT_TRUE(Is_Bimar_With_Sh_Kargozini(db, in(typed, "0012345678")));
            EXPECT_EQ(Tedad_Code_Meli_Bimar(db, in(typed, "0012345678")), 1);
        }
        // Finds the patient by national code and writes the new insurance number, both typed in
        // the round's digits. The 1 is the number of patients changed.
        EXPECT_EQ(Update_Sh_Bimeh_With_Code_Meli(db, in(set, "0012345678"), in(set, "9000000000000001")), 1);
        EXPECT_EQ(load(db, out.code).text("sh_bimeh"), "9000000000000001");
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar) VALUES (1, ?)", {out.code});
        // This push goes to the visit, so the result is read from morajeat and not from the
        // patient's row.
        EXPECT_EQ(listupd::pushInsuranceNumber(db, out.code, in(set, "77")), 1);
        EXPECT_EQ(db.scalar("SELECT sh_bimeh FROM morajeat WHERE code_morajeh=1").toString(), "77");
        // Frees visit code 1 for the next round.
        db.exec("DELETE FROM morajeat");
    }
}

// The age stored is the birth date's, whether or not the age box was ever entered; without
// a birth date the typed age stays.
TEST_P(PatientStoreTest, TheAgeIsTheBirthDatesAtSave) {
    const RegistrySettings s = loadRegistrySettings(db, state);
    NewPatient n = newPatient(db, state, s, {"Ali", "Karimi", "Reza", "", "", ""});
    n.record.set("tavalod", "1370/05/20");
    // A wrong age on purpose: the save has to replace it from the birth date.
    n.record.set("sen", 0);
    n.record.set("code_bimeh", 1);
    const SaveOutcome out = save(db, state, s, n.record, RowState::Adding, n.series, false, nullptr);
    ASSERT_TRUE(out.refusal.isEmpty());
    // The fixture's day is 1402/05/10, as the file date in the first test shows. The birthday on
    // 05/20 is still ten days off, so the age is 1402 - 1370 - 1 = 31.
    EXPECT_EQ(load(db, out.code).integer("sen"), 31);

    PatientRecord before = load(db, out.code);
    PatientRecord edited = before;
    edited.set("tavalod", "1360");   // a birth year alone
    save(db, state, s, edited, RowState::Editing, n.series, false, &before);
    // With only a year there is no birthday to wait for, so the age is the plain difference, 1402
    // - 1360 = 42.
    EXPECT_EQ(load(db, out.code).integer("sen"), 42);

    before = load(db, out.code);
    edited = before;
    edited.set("tavalod", "");
    // With the birth date emptied there is nothing to work the age out from, and the typed 50 must
    // survive the save.
    edited.set("sen", 50);
    save(db, state, s, edited, RowState::Editing, n.series, false, &before);
    EXPECT_EQ(load(db, out.code).integer("sen"), 50);
}
}  // namespace

namespace {

// Caller identification finds a patient by the digits keys the save keeps with the phones.
TEST_P(PatientStoreTest, SaveKeepsTheCallerKeysOfThePhones) {
    const RegistrySettings s = loadRegistrySettings(db, state);
    NewPatient n = newPatient(db, state, s, {"Ali", "Karimi", "Reza", "", "", ""});
    // Persian digits, a dash and a space: the key must reduce all this to 09121234567, the form in
    // which the call is looked up.
    n.record.set("Mobil", QString::fromUtf8("۰۹۱۲-۱۲۳ ۴۵۶۷"));
    n.record.set("tel", "021 2233 4455");
    const SaveOutcome out = save(db, state, s, n.record, RowState::Adding, n.series, false, nullptr);
    ASSERT_TRUE(out.refusal.isEmpty());
    EXPECT_EQ(messaging::callerid::matchCaller(db, "09121234567"), out.code);
    // The caller's number comes without the area code 021 here and with it at the end of the test;
    // both must lead to the same patient.
    EXPECT_EQ(messaging::callerid::matchCaller(db, "22334455"), out.code);

    PatientRecord before = load(db, out.code);
    PatientRecord edited = before;
    edited.set("Mobil", "09350001111");
    save(db, state, s, edited, RowState::Editing, n.series, false, &before);
    // The key follows the edited mobile, so the old number no longer belongs to anybody; 0 stands
    // for no match.
    EXPECT_EQ(messaging::callerid::matchCaller(db, "09121234567"), 0);
    EXPECT_EQ(messaging::callerid::matchCaller(db, "09350001111"), out.code);
    // The telephone was not touched by the edit, and its key has to come through the save intact.
    EXPECT_EQ(messaging::callerid::matchCaller(db, "02122334455"), out.code);
}

}  // namespace
