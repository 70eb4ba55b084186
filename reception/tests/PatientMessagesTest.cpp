// Messages queued for many patients, the bulk-text dialog and the coverage inquiry.
#include "AdmissionFixture.h"
#include "core/module/NamedHooks.h"
#include "messaging/bulk_text/BulkText.h"
#include "messaging/bulk_text_ui/TF_Matne_Koli_Sms.h"
#include "patients/messages/MessageTexts.h"
#include "patients/messages/PatientMessages.h"
#include "patients/registry_ui/RegistryMenu.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace clinic::test {

namespace {

// Covers the text building alone, without a database.
TEST(PatientMessageTexts, PrefixNameAndAmountAsWritten) {
    using namespace patients;
    const QString unit = QStringLiteral("ريال");
    struct Case { int choice; qint64 gens; const char* prefix; const char* body; const char* bulk; };
    // The first number chooses the name part: 0 none, 1 the bare name, 2 the name with a title by
    // gens. For choice 2, gens 2 and 1 give the two titles, 0 and 3 the bare name, and -1 drops
    // the name altogether, while choice 1 keeps it even at -1. A prefix is followed by two spaces,
    // as in "p  body"; an empty one adds none.
    const Case cases[] = {
        {2, 2, "x", "body", "x  سركار خانم Sara Ahmadi body"},
        {2, 1, "", "body", "جناب آقاي Sara Ahmadi body"},
        {2, 0, "", "body", "Sara Ahmadi body"},
        {2, 3, "", "body", "Sara Ahmadi body"},
        {2, -1, "", "body", "body"},
        {1, -1, "", "body", "Sara Ahmadi body"},
        {0, 2, "p", "body", "p  body"},
        {1, 2, "", "", "Sara Ahmadi"},   // an empty body still makes a message
    };
    for (const Case& c : cases) {
        const QString name = namePart(c.choice, c.gens, "Sara Ahmadi");
        EXPECT_EQ(bulkMessageText(QString::fromUtf8(c.prefix), name, QString::fromUtf8(c.body)),
                  QString::fromUtf8(c.bulk)) << c.choice << " " << c.gens;
    }
    // The amount gets thousands separators and keeps its fraction: 12345.5 becomes 12,345.5. Two
    // spaces part the unit from the body, and an empty body leaves no spaces at the end.
    EXPECT_EQ(creditMessageText("", "Ali Rezaei", Money::whole(1500), unit, "body"),
              QStringLiteral("Ali Rezaei مبلغ :1,500 ريال  body"));
    EXPECT_EQ(creditMessageText("x", "", Money::parse("12345.5"), unit, ""),
              QStringLiteral("x  مبلغ :12,345.5 ريال"));
}

class PatientMessagesTest : public AdmissionTest {
protected:
    QStringList told;
    // Sets up one patient per outcome: 100 and 102 have eleven-digit numbers and can be queued,
    // while 101 cannot until a test gives a full number. The differing gens values lead to
    // different titles.
    void SetUp() override {
        AdmissionTest::SetUp();
        db.exec("UPDATE bimaran SET Mobil = '09121234567', Code_Gens = 1 WHERE code_bimar = 100");
        db.exec("UPDATE bimaran SET Mobil = '0912123456', Code_Gens = 2 WHERE code_bimar = 101");   // 10: too short
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, Code_Gens, Mobil) VALUES"
                " (102, 'Mina', 'Karimi', 1, 2, '09351112233')");
        state.Program_Vahed_Pool = QStringLiteral("ريال");
    }
    // The asker and the hook are set through free functions and would outlive the test. The hook's
    // lambda refers to a local variable of its test, so it must be gone before another test could
    // call it.
    void TearDown() override {
        messaging::setBulkTextAsker(nullptr);
        modules::setHook("BSI_Estelam_Bimeh", nullptr);
        AdmissionTest::TearDown();
    }
    // Both the notices and the questions land in told, in the order they come up, and each
    // question is answered with yes.
    patients::RegistryView view() {
        patients::RegistryView v{db, state};
        v.inform = [this](const QString& t) { told << t; };
        v.ask = [this](const QString& t) { told << t; return true; };
        return v;
    }
};

// Messages of this kind are stored under code_babat 12, which is why the row inserted first blocks
// patient 102.
TEST_P(PatientMessagesTest, BulkMessageQueuesOncePerPatientAndDay) {
    // Patient 102 already has today's message of that heading.
    db.exec("INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, code_bimar, code_babat, code_pezeshk, tarikh, SendAnswer)"
            " VALUES ('09351112233', 'earlier', 102, 12, 0, ?, 0)", {state.Program_Tarikh});
    messaging::sms::BulkText text{"see you", "Clinic", 2};
    const Conditions all = Conditions().add("code_bimar > ?", {0});
    // The condition takes in all three patients, but 101 has too short a number and 102 already
    // has a message, so one is queued. The second run finds 100 served as well and adds nothing.
    EXPECT_EQ(patients::Add_Auto_SMS_Koli_Bimaran(db, state, all, text), 1);
    EXPECT_EQ(patients::Add_Auto_SMS_Koli_Bimaran(db, state, all, text), 0);
    const Rows rows = db.rows("SELECT * FROM auto_sms WHERE code_babat = 12 ORDER BY code_bimar");
    // The two rows are the new one for 100 and the earlier one for 102.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].integer("code_bimar"), 100);
    EXPECT_EQ(rows[0].text("SMS_MSG"), QStringLiteral("Clinic  جناب آقاي Ali Rezaei see you"));
    EXPECT_EQ(rows[0].text("SMS_Mobile"), "09121234567");
    EXPECT_EQ(rows[0].integer("code_pezeshk"), 0);
    EXPECT_EQ(rows[0].integer("SendAnswer"), 0);
    EXPECT_EQ(rows[0].text("sdate"), state.Program_Tarikh);
    // The message ends on the day after it starts: sdate is the program's day, 1403/05/10, and
    // edate the next.
    EXPECT_EQ(rows[0].text("edate"), "1403/05/11");

    // The command: the dialog's values, the question, the listed patients, the count.
    messaging::setBulkTextAsker([](AppState& s) { messaging::sms::BulkText{"hello", "", 1}.keep(s); return true; });
    auto v = view();
    // Narrows the list to patient 101, who becomes eligible through the full number set next.
    v.listScope.where.equal("code_bimar", 101);
    db.exec("UPDATE bimaran SET Mobil = '09121234599' WHERE code_bimar = 101");
    // With the queue list there, it opens on what was queued; without it, a count says so.
    int listed = 0;
    modules::setHook("TF_List_Auto_SMS", [&](AppState&, const QVariantList&) {
        ++listed;
        return QVariant();
    });
    patients::sendBulkMessage(v);
    // Taking the hook away also switches the second call below to its other ending, where the
    // count is told instead of the list being opened.
    modules::setHook("TF_List_Auto_SMS", {});
    EXPECT_EQ(told.first(), QStringLiteral("hello  براي همه بيماران ليست ارسال شود ؟  "));
    EXPECT_EQ(listed, 1);
    // Choice 1 gives the bare name although the patient's gens is 2, and the empty prefix leaves
    // no leading spaces.
    EXPECT_EQ(db.scalar("SELECT SMS_MSG FROM auto_sms WHERE code_bimar = 101").toString(), "Sara Ahmadi hello");
    patients::sendBulkMessage(v);
    // The patient already has today's message from the call before, so the count told is 0.
    EXPECT_EQ(told.last(), patients::queuedMessage(0));
}

// The recipients come with their amounts rather than from a condition, and the rows go under
// code_babat 28. Repeating the same list queues nothing.
TEST_P(PatientMessagesTest, CreditMessageNamesEachCreditOnce) {
    const std::vector<patients::CreditRecipient> rows{{100, Money::parse("12345.5")}, {102, Money::whole(1500)}};
    const messaging::sms::BulkText text{"thanks", "", 2};
    EXPECT_EQ(patients::Add_Auto_SMS_Etebar_Takhfif(db, state, rows, text), 2);
    EXPECT_EQ(patients::Add_Auto_SMS_Etebar_Takhfif(db, state, rows, text), 0);
    EXPECT_EQ(db.scalar("SELECT SMS_MSG FROM auto_sms WHERE code_bimar = 100 AND code_babat = 28").toString(),
              QStringLiteral("جناب آقاي Ali Rezaei مبلغ :12,345.5 ريال  thanks"));
    EXPECT_EQ(db.scalar("SELECT SMS_MSG FROM auto_sms WHERE code_bimar = 102 AND code_babat = 28").toString(),
              QStringLiteral("سركار خانم Mina Karimi مبلغ :1,500 ريال  thanks"));
}

TEST_P(PatientMessagesTest, CoverageAsksTheServiceOnlyForATenCharacterCode) {
    QVariantList asked;
    modules::setHook("BSI_Estelam_Bimeh", [&](AppState&, const QVariantList& a) {
        asked = a;
        return QVariant(QStringLiteral(" دارای پوشش بیمه ای "));
    });
    // Nine, eleven and ten characters: one below, one above and the accepted length.
    for (const char* code : {"123456789", "12345678901", "1234567890"}) {
        told.clear();
        asked.clear();
        db.exec("UPDATE bimaran SET code_meli = ? WHERE code_bimar = 100", {code});
        auto v = view();
        // The record is read after the update, since the check works on the view's current patient
        // and would otherwise see the previous code.
        v.current = patients::PatientRecord::fromRow(db.first("SELECT * FROM bimaran WHERE code_bimar = 100"));
        patients::checkCoverage(v);
        const bool valid = QString(code).size() == 10;
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0], valid ? QStringLiteral(" دارای پوشش بیمه ای ") : QStringLiteral(" کد ملی صحیح نمی باشد "));
        // For a valid code the hook gets the code and then the mobile number, and its answer is
        // shown unchanged. Otherwise asked stays empty, which proves the hook was not called.
        const QVariantList expected = valid ? QVariantList{"1234567890", "09121234567"} : QVariantList{};
        EXPECT_EQ(asked, expected);
    }
}

TEST_P(PatientMessagesTest, DialogKeepsItsValuesOnlyWhenConfirmed) {
    // Gives the state known values, so that a rejected dialog can be seen to leave them alone.
    messaging::sms::BulkText{"last", "old", 1}.keep(state);
    {
        clinic::messaging::TF_Matne_Koli_Sms d(state);
        d.Memo_Matne_Koli->setPlainText("new text");
        d.reject();
    }
    EXPECT_EQ(messaging::sms::BulkText::last(state).Matn_SMS_Koli, "last");
    clinic::messaging::TF_Matne_Koli_Sms d(state);
    d.Memo_Matne_Koli->setPlainText("new text");
    d.Edit_Pishvande_Sabet->setText("  pre  ");
    // The button's id is the value kept as the name choice, so id 2 is read back as 2.
    d.RadioGroup_SMS->button(2)->setChecked(true);
    // Confirming writes the controls to the state, with the prefix trimmed from "  pre  " to
    // "pre", and closes the dialog as accepted.
    d.BB_Taeid->click();
    const messaging::sms::BulkText t = messaging::sms::BulkText::last(state);
    EXPECT_EQ(t.Matn_SMS_Koli, "new text");
    EXPECT_EQ(t.Pishvand_SMS_Sabet, "pre");
    EXPECT_EQ(t.Pishvand_SMS_Entekhabi, 2);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

}  // namespace

CLINIC_ON_ENGINES(PatientMessagesTest);

}  // namespace clinic::test
