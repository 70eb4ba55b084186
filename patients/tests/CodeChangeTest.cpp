/*
 * Exercises two jobs on a patient's row: moving it to another code together with its visits, and
 * filling in the booklet dates. `change` takes the typed target and a question callback; it turns
 * away bad numbers and taken codes before asking, and still answers Taken when the code goes while
 * the question is open. Windows that would wait for a user are worked by callbacks given to
 * setWindowDriver beforehand. Registry commands run on a RegistryView whose callbacks count
 * reloads and collect messages and renames.
 */
#include "core/errors/InputError.h"
#include "core/display/DateBox.h"
#include "core/module/NamedWindows.h"
#include "patients/PatientStore.h"
#include "patients/code_change/CodeChange.h"
#include "patients/code_change_ui/TF_Change_Code_Bimar.h"
#include "patients/code_change_ui/TF_bimar_parametr.h"
#include "patients/tests/PatientFixture.h"
#include "patients/registry_ui/RegistryMenu.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace clinic;
using namespace clinic::patients;

namespace {

class CodeChangeTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
    }
    void TearDown() override {
        // An empty driver removes the one a test installed; those lambdas capture locals of the
        // test body and must not outlive it.
        codechange::setWindowDriver({});
        booklet::setWindowDriver({});
        PatientTest::TearDown();
    }
    // A patient with one visit line, so that the change must carry references along.
    void patientWithVisit(qint64 code, const QString& name = "Ali") {
        put(code, {{"name", name}, {"famil", "Karimi"}, {"Mobil", "09120000000"}});
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh) VALUES (?, ?, ?)", {nextVisitCode(), code, "1402/05/01"});
    }
    // The connection is a parameter so that a test with two workstations can count through either
    // one.
    qint64 visitsOf(Database& d, qint64 code) {
        return d.scalar("SELECT count(*) FROM morajeat WHERE code_bimar=?", {code}).toLongLong();
    }
    bool exists(qint64 code) { return Is_Bimar_With_Code(db, QString::number(code)); }
    // Answers yes and keeps the text, so an empty `questions` after a call proves that the user
    // was not asked.
    std::function<bool(const QString&)> yes() {
        return [this](const QString& q) { questions << q; return true; };
    }
    QStringList questions, messages;
};
CLINIC_ON_ENGINES(CodeChangeTest);

TEST_P(CodeChangeTest, ProposalsNeverZero) {
    // The proposal is one above the largest code for a permanent one and one below the smallest
    // for a temporary one: {-3, 5} gives 6 or -4. With {1, 2, 3} the temporary side would reach 1
    // - 1 = 0, so it falls to -1; an empty table gives 1 or -1.
    struct Case { std::vector<qint64> codes; bool toPermanent; qint64 proposed; };
    const Case cases[] = {
        {{1, 2, 3}, true, 4},
        {{1, 2, 3}, false, -1},   // the smallest code is 1: not 0, the first temporary code
        {{-3, 5}, false, -4},
        {{-3, 5}, true, 6},
        {{}, true, 1},
        {{}, false, -1},
    };
    for (const Case& c : cases) {
        // Each case needs a table holding its own codes alone, since the proposal depends on the
        // largest and smallest code present.
        db.exec("DELETE FROM bimaran");
        for (qint64 code : c.codes) put(code);
        EXPECT_EQ(codechange::proposal(db, c.toPermanent), c.proposed) << c.codes.size() << " " << c.toPermanent;
    }
}

TEST_P(CodeChangeTest, ChangeCarriesTheVisitsAndQueuesTheGreeting) {
    // The greeting is queued by the change itself, so its switch and its text must be stored
    // first.
    setting("setting", "SMS_tabrik_Tashkil_Parvandeh", 1);
    setting("setting", "Tabrik_Tashkil_Parvandeh_text", QString::fromUtf8("پرونده شما تشکیل شد"));
    patientWithVisit(-5);
    // With 3 as the largest code the proposal would be 4; the patient still goes to 7, the code
    // that was typed.
    put(3);
    // Persian digits and blanks around them are what a receptionist may type.
    const codechange::Result r = codechange::change(db, state, -5, QString::fromUtf8(" ۷ "), yes());
    EXPECT_EQ(r.outcome, codechange::Outcome::Changed);
    EXPECT_EQ(r.message, QString::fromUtf8(". تغییر کد انجام شد  "));
    EXPECT_EQ(questions, QStringList{QString::fromUtf8(" تغییر  کد انجام شود ؟ ")});
    EXPECT_FALSE(exists(-5));
    EXPECT_TRUE(exists(7));
    EXPECT_EQ(visitsOf(db, 7), 1);
    EXPECT_EQ(r.greetingsQueued, 1);
    // The queued message carries the new code: one under -5 would point to a patient that no
    // longer exists.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms WHERE code_bimar=7 AND code_babat=14").toLongLong(), 1);
    EXPECT_TRUE(state.Taghir_Bimaran);
}

TEST_P(CodeChangeTest, RefusalsChangeNothing) {
    patientWithVisit(-5);
    // Occupies the target of the first attempt.
    put(7);
    // A taken target is refused before the question.
    codechange::Result r = codechange::change(db, state, -5, "7", yes());
    EXPECT_EQ(r.outcome, codechange::Outcome::Taken);
    EXPECT_EQ(r.message, QString::fromUtf8(" کد مقصد تکراری است  "));
    EXPECT_TRUE(questions.isEmpty());
    // No at the question.
    r = codechange::change(db, state, -5, "8", [](const QString&) { return false; });
    EXPECT_EQ(r.outcome, codechange::Outcome::Declined);
    // The user has just said no, so there is nothing to report.
    EXPECT_TRUE(r.message.isEmpty());
    // Not a whole number, or 0.
    for (const char* typed : {"", "abc", "12a", "1.5", "0", "--3"}) {
        try {
            codechange::change(db, state, -5, typed, yes());
            // Reached only when the text was accepted. An exception of another type is not caught
            // below and fails the test too.
            ADD_FAILURE() << typed << " was taken";
        } catch (const InputError& e) {
            EXPECT_EQ(e.message(), codechange::notNumberMessage()) << typed;
        }
    }
    // Covers the taken target and all six bad texts, which were given the recording callback; the
    // declined attempt used a callback of its own.
    EXPECT_TRUE(questions.isEmpty());
    // A patient that is no longer there.
    r = codechange::change(db, state, -9, "8", yes());
    EXPECT_EQ(r.outcome, codechange::Outcome::Gone);
    // A missing source must not create the target.
    EXPECT_FALSE(exists(8));
    // Checked once at the end, after every kind of refusal: the patient and the visit are still
    // under -5.
    EXPECT_TRUE(exists(-5));
    EXPECT_EQ(visitsOf(db, -5), 1);
}

TEST_P(CodeChangeTest, TargetTakenByAnotherWorkstationWhileAsking) {
    patientWithVisit(-5, "Ali");
    patientWithVisit(-6, "Reza");
    auto other = openSecond();
    // Same user and settings, but the copy is pointed at the second connection, so the two changes
    // work like separate workstations.
    AppState otherState = state;
    otherState.db = other.get();
    // While this workstation's question is open, the other one changes its patient to the same code.
    const codechange::Result r = codechange::change(db, state, -5, "10", [&](const QString&) {
        // Runs inside the outer question, when 10 has been found free but not yet written. This
        // fixes the order without threads, and the inner change can finish only if the outer one
        // blocks nothing while it asks.
        const codechange::Result first =
            codechange::change(*other, otherState, -6, "10", [](const QString&) { return true; });
        EXPECT_EQ(first.outcome, codechange::Outcome::Changed);
        return true;
    });
    EXPECT_EQ(r.outcome, codechange::Outcome::Taken);
    EXPECT_EQ(r.message, codechange::takenMessage());
    // The second change left nothing half done: Ali keeps his code and visit, Reza moved whole.
    EXPECT_TRUE(exists(-5));
    EXPECT_EQ(visitsOf(db, -5), 1);
    EXPECT_EQ(db.scalar("SELECT name FROM bimaran WHERE code_bimar=10").toString(), "Reza");
    EXPECT_EQ(visitsOf(db, 10), 1);
    // Read through the other connection, which made this change: no visit stayed behind under -6.
    EXPECT_EQ(visitsOf(*other, -6), 0);
}

TEST_P(CodeChangeTest, RegistryCommandsCheckTheRightAndRequeryTheList) {
    patientWithVisit(-5);
    // The two directions have separate rights. This user may go from temporary to permanent (1)
    // but not back (0).
    db.exec("INSERT INTO users (code_user, name_user, ab_code_movaghat_to_daem, ab_code_daem_to_movaghat) VALUES (3, 'r', 1, 0)");
    int reloads = 0;
    RegistryView v{db, state};
    // The commands act on this loaded record; it stays valid for both runs of N45 because the
    // first one changes nothing.
    v.current = load(db, -5);
    v.inform = [&](const QString& t) { messages << t; };
    v.ask = yes();
    v.reloadList = [&] { ++reloads; };
    std::vector<std::pair<qint64, qint64>> renamed;
    v.renameListed = [&](qint64 from, qint64 to) { renamed.push_back({from, to}); };

    const RegistryItem* toTemporary = findRegistryItem("N46");
    ASSERT_NE(toTemporary, nullptr);
    EXPECT_EQ(toTemporary->key, QKeySequence("Alt+M"));
    toTemporary->run(v);
    // Refused before any window opens: the message names the missing right and the list is not
    // read again.
    EXPECT_EQ(messages, QStringList{" No permission  ab_code_daem_to_movaghat"});
    EXPECT_EQ(reloads, 0);

    const RegistryItem* toPermanent = findRegistryItem("N45");
    ASSERT_NE(toPermanent, nullptr);
    EXPECT_EQ(toPermanent->key, QKeySequence("Alt+A"));
    // Closed with the system button: nothing changes, the list is read again all the same.
    QString caption, proposed;
    // Only looks at the window and returns without pressing OK, which the command takes as a
    // cancel.
    codechange::setWindowDriver([&](TF_Change_Code_Bimar& w) {
        caption = w.windowTitle();
        proposed = w.E_TO->text();
        EXPECT_TRUE(w.CB_Max->isChecked());
        EXPECT_FALSE(w.CB_Max->isEnabled());
        EXPECT_EQ(w.E_From->text(), "-5");
    });
    toPermanent->run(v);
    EXPECT_EQ(caption, QString::fromUtf8(" تغییر کد  -5 Ali Karimi"));
    // The only code is -5, and -5 + 1 = -4 is still not a permanent code, so the first permanent
    // one is proposed.
    EXPECT_EQ(proposed, "1");
    EXPECT_TRUE(exists(-5));
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(renamed.empty());

    // OK with the proposal.
    messages.clear();
    codechange::setWindowDriver([](TF_Change_Code_Bimar& w) { w.BB_Ok->click(); });
    toPermanent->run(v);
    EXPECT_EQ(messages, QStringList{codechange::doneMessage()});
    EXPECT_TRUE(exists(1));
    EXPECT_EQ(visitsOf(db, 1), 1);
    // One reload for each run that opened the window; the refused N46 added none.
    EXPECT_EQ(reloads, 2);
    // The list then names the patient by the new code, so the requery finds it.
    EXPECT_EQ(renamed, (std::vector<std::pair<qint64, qint64>>{{-5, 1}}));
}

// Adds nothing of its own: it gives the booklet tests a separate suite, which needs its own
// CLINIC_ON_ENGINES, and keeps the helpers and the driver cleanup.
class BookletDatesTest : public CodeChangeTest {};
CLINIC_ON_ENGINES(BookletDatesTest);

TEST_P(BookletDatesTest, OnlyEmptyDatesTakeTheShiftDateAndOnlyTheyAreWritten) {
    // The first two fields are stored before the window opens, the last two are expected in it.
    // Two blanks count as empty and take the shift date 1402/05/10, while a filled date stays even
    // when it is as far off as 1500/01/01.
    struct Case { QString paziresh, etebar, shownPaziresh, shownEtebar; };
    const Case cases[] = {
        {"", "", "1402/05/10", "1402/05/10"},
        {"  ", "1402/12/29", "1402/05/10", "1402/12/29"},
        {"1401/01/05", "", "1401/01/05", "1402/05/10"},
        {"1401/01/05", "1500/01/01", "1401/01/05", "1500/01/01"},
    };
    for (const Case& c : cases) {
        db.exec("DELETE FROM bimaran");
        // edit_time starts as null, so finding it null afterwards shows that OK set no edit stamp.
        put(12, {{"name", "Ali"}, {"famil", "Karimi"}, {"tarikh_paziresh", c.paziresh},
                 {"tarikh_etebar_daftar", c.etebar}, {"tavalod", "1370/01/01"}, {"edit_time", QVariant()}});
        TF_bimar_parametr w(db, state, 12, [&](const QString& t) { messages << t; });
        EXPECT_EQ(w.windowTitle(), "Ali Karimi 12");
        EXPECT_EQ(w.DBE_tarikh_paziresh->text(), c.shownPaziresh);
        EXPECT_EQ(w.DBE_tarikh_etebar_daftar->text(), c.shownEtebar);
        w.BB_OK->click();
        EXPECT_TRUE(w.closedByOk());
        // Read again from the database, so this checks what was written and not what the boxes
        // show.
        const PatientRecord r = load(db, 12);
        EXPECT_EQ(r.text("tarikh_paziresh"), c.shownPaziresh);
        EXPECT_EQ(r.text("tarikh_etebar_daftar"), c.shownEtebar);
        // The other dates and the edit stamps stay as they were.
        EXPECT_EQ(r.text("tavalod"), "1370/01/01");
        EXPECT_TRUE(r.value("edit_time").isNull());
        // Null and 0 both count as no editing user.
        EXPECT_TRUE(r.value("code_user_edit").isNull() || r.integer("code_user_edit") == 0);
    }
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(state.Taghir_Bimaran);
}

TEST_P(BookletDatesTest, EveryCloseWritesAndABadDateKeepsTheWindowOpen) {
    put(12, {{"name", "Ali"}, {"famil", "Karimi"}});
    {
        // Esc or the system button writes the dates too, but is no OK for the booklet.
        TF_bimar_parametr w(db, state, 12, [&](const QString& t) { messages << t; });
        // The window has to be visible first, or the later isVisible check would say nothing about
        // closing.
        w.show();
        w.DBE_tarikh_paziresh->setText("1402/02/02");
        w.reject();
        EXPECT_FALSE(w.isVisible());
        // Two separate answers: posted tells that the dates were written, closedByOk how the
        // window was left.
        EXPECT_TRUE(w.posted());
        EXPECT_FALSE(w.closedByOk());
        EXPECT_EQ(load(db, 12).text("tarikh_paziresh"), "1402/02/02");
    }
    {
        TF_bimar_parametr w(db, state, 12, [&](const QString& t) { messages << t; });
        w.show();
        // There is no month 13, so the write is refused; the window stays open with one message
        // and the stored date is untouched.
        w.DBE_tarikh_etebar_daftar->setText("1402/13/01");
        w.BB_OK->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.posted());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(load(db, 12).text("tarikh_etebar_daftar"), "1402/05/10") << "the shift date taken by the first window";
        w.DBE_tarikh_etebar_daftar->setText("1403/01/01");
        // Sent as a signal, so the test needs no keyboard focus.
        emit w.DBE_tarikh_etebar_daftar->returnPressed();   // Enter in the validity box closes as OK does
        EXPECT_TRUE(w.closedByOk());
        EXPECT_EQ(load(db, 12).text("tarikh_etebar_daftar"), "1403/01/01");
    }
}

TEST_P(BookletDatesTest, OpenedByNameForTheBookletPrint) {
    put(12, {{"name", "Ali"}, {"famil", "Karimi"}});
    QVariant result;
    // Set before the call, because the window opens, runs and closes inside openNamedWindow, and
    // `result` is filled when that returns.
    booklet::setWindowDriver([](TF_bimar_parametr& w) { w.BB_OK->click(); });
    ASSERT_TRUE(modules::openNamedWindow("TF_bimar_parametr", state, nullptr, {qint64(12)}, &result));
    EXPECT_TRUE(result.toBool());
    EXPECT_EQ(load(db, 12).text("tarikh_paziresh"), "1402/05/10");
    // Leaves without OK, so the caller gets false and can tell this from a confirmed booklet.
    booklet::setWindowDriver([](TF_bimar_parametr& w) { w.close(); });
    ASSERT_TRUE(modules::openNamedWindow("TF_bimar_parametr", state, nullptr, {qint64(12)}, &result));
    EXPECT_FALSE(result.toBool());
    // No such patient: nothing is shown or written.
    bool shown = false;
    booklet::setWindowDriver([&](TF_bimar_parametr&) { shown = true; });
    // True here says that the name is known, not that a window appeared; the missing patient shows
    // only in `result` and `shown`.
    ASSERT_TRUE(modules::openNamedWindow("TF_bimar_parametr", state, nullptr, {qint64(99)}, &result));
    EXPECT_FALSE(result.toBool());
    EXPECT_FALSE(shown);
}

}  // namespace
