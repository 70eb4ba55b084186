/*
 * Checks the help a patient form gives during data entry, at two levels. The plain rules are
 * called directly with small tables of inputs, while the registry window is driven with simulated
 * keys, clicks and focus moves. A window test first sets the shared state, then builds the window,
 * puts it under add or edit, acts on boxes found by object name, and finally reads the row back
 * from the database. Notices and questions go into two string lists instead of dialogs, so a test
 * can compare the exact texts and their number. Keyboard steps go to whatever has the focus, so
 * the window must be active before they start.
 */
#include "patients/entry/EntryRules.h"
#include "core/display/DateBox.h"
#include "core/module/NamedHooks.h"
#include "patients/PatientStore.h"
#include "patients/tests/PatientFixture.h"
#include "core/lookup/LookupCombo.h"
#include "patients/registry_ui/TF_Bimaran.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::entry;

namespace {

// Expected Persian texts are compared whole. Leading and trailing spaces, and Arabic or Persian
// forms of the same letter, are part of the expectation and must not be tidied on one side alone.
QString u(const char* s) { return QString::fromUtf8(s); }

TEST(EntryRules, EnterOrder) {
    // One press of Enter: the box it was pressed in, its text, the row's state, and the outcome.
    // An empty next with neither save nor message means that the focus simply stays where it is.
    struct Case { const char* box; const char* text; RowState state; const char* next; bool save; bool message; };
    const Case cases[] = {
        {"code_bimar", "", RowState::Adding, "name", false, false},
        {"pedar", "", RowState::Adding, "code_gens", false, false},
        {"tavalod", "1370/01/05", RowState::Adding, "sen", false, false},
        {"tavalod", "1370", RowState::Editing, "sen", false, false},
        {"tavalod", "1370/1/05", RowState::Adding, "", false, true},    // 9 characters: stays
        {"sh_bimeh", "  ", RowState::Editing, "tel", false, false},
        {"sh_bimeh", "123", RowState::Adding, "tarikh_etebar_daftar", false, false},
        {"sh_bimeh", "123", RowState::Editing, "", false, false},      // an existing patient: stays
        {"elat_morajeh", "", RowState::Adding, "", true, false},
        {"code_job", "", RowState::Adding, "tel", false, false},
        {"email", "", RowState::Adding, "moaref", false, false},
        {"saghfe_bimeh", "", RowState::Adding, InsurerCodeBox, false, false},
        {InsurerCodeBox, "4", RowState::Adding, "code_bimeh", false, false},
        {"darsad_bimar", "", RowState::Adding, "sh_bimeh", false, false},
    };
    // The step is an optional value, so its presence is asserted before it is dereferenced. A box
    // missing from the order ends the test here, while wrong outcomes are collected over the whole
    // table.
    for (const Case& c : cases) {
        const auto s = enterStep(c.box, c.text, c.state);
        ASSERT_TRUE(s) << c.box;
        EXPECT_EQ(s->next, QString(c.next)) << c.box << " " << c.text;
        EXPECT_EQ(s->save, c.save) << c.box;
        EXPECT_EQ(!s->message.isEmpty(), c.message) << c.box << " " << c.text;
    }
    // The text 1370/1/05 has 9 characters, which is none of the lengths 2, 4, 8 or 10 that the
    // message names.
    EXPECT_EQ(enterStep("tavalod", "1370/1/05", RowState::Adding)->message, u(". طول تاريخ  تولد بايد 2،4،8،10 باشد "));
    EXPECT_FALSE(enterStep("tozihat", "", RowState::Adding)) << "a box outside the order keeps its Enter";
}

TEST(EntryRules, DatesAgesAndOffers) {
    // Slashes while typing: only growth to 4 or 7 characters adds one.
    struct Slash { const char* before; const char* now; const char* result; };
    // Going from 137 to 1370 reaches 4 characters and gives 1370/, but going from 1370/ back to
    // 1370 is a deletion and must add nothing, or the slash could never be erased. A slash typed
    // after an automatic one is dropped, so 1380// returns to 1380/. Going from 138 to 138/ also
    // reaches 4 characters, yet gets no second slash.
    const Slash slashes[] = {{"137", "1370", "1370/"}, {"1370/0", "1370/01", "1370/01/"}, {"1370/", "1370", nullptr},
                             {"1370/01/0", "1370/01/05", nullptr}, {"13", "137", nullptr},
                             {"1380/", "1380//", "1380/"}, {"1380/05/", "1380/05//", "1380/05/"},
                             {"138", "138/", nullptr}};
    for (const Slash& s : slashes) {
        const auto r = withDateSlash(s.before, s.now);
        // A null result stands for no correction, where the box keeps the text as typed. This
        // differs from a correction to an empty text.
        EXPECT_EQ(r.has_value(), s.result != nullptr) << s.now;
        if (r && s.result) {
            EXPECT_EQ(*r, QString(s.result));
        }
    }
    // The file date: a later day, a short form, today.
    EXPECT_EQ(fileDateRefusal("1402/05/11", "1402/05/10"), u(" تاریخ بزرگتر از تاریخ روز است "));
    // Compared as plain text, 1402/3/5 would sort after 1402/05/10, because 3 is greater than 0.
    // The expected message is the one for a wrong form, not the one for a later day.
    EXPECT_EQ(fileDateRefusal("1402/3/5", "1402/05/10"), u("تاریخ اشتباه"));
    EXPECT_TRUE(fileDateRefusal("1402/05/10", "1402/05/10").isEmpty());
    // Only a year comes back: 1400 less 40 is 1360, with no month or day.
    EXPECT_EQ(Sal_Tavalod_Az_Sen(40, "1400/05/10"), "1360");
    // An empty birth date is accepted too, so a patient can be entered without one. The check is
    // on length alone: 70 and 13700105 pass without any slash.
    for (const char* ok : {"", "70", "1370", "13700105", "1370/01/05"}) EXPECT_TRUE(birthDateLengthOk(ok)) << ok;
    for (const char* bad : {"1", "137", "1370/1/05", "1370/01/055"}) EXPECT_FALSE(birthDateLengthOk(bad)) << bad;
    // The caller's number.
    EXPECT_EQ(callerQuestion("tel", "0912"), " Add  Numm :  0912");
    // The box is matched by its exact field name, including the capital letter, and the two
    // landline boxes share a wording that differs from the one for Mobil in letters and spacing.
    EXPECT_EQ(callerQuestion("Tel2", "0912"), " Add  Numm :  0912");
    EXPECT_EQ(callerQuestion("Mobil", "0912"), " Add  Num  :  0912");
    EXPECT_TRUE(callerQuestion("tel", "").isEmpty());
    // The number is added after a comma and never replaces what the box holds, even when that is
    // just 0.
    EXPECT_EQ(withCallerNumber("0", "0912"), "0,0912");
    // The last insurer fills only an empty insurer box of a row under add or edit.
    EXPECT_EQ(lastInsurerOffer(RowState::Editing, 0, 4), 4);
    // Zero means no offer. The three refusals below each break one condition: the row already has
    // insurer 6, the row is only browsed, or there is no last insurer to offer.
    EXPECT_EQ(lastInsurerOffer(RowState::Editing, 6, 4), 0);
    EXPECT_EQ(lastInsurerOffer(RowState::Browsing, 0, 4), 0);
    EXPECT_EQ(lastInsurerOffer(RowState::Adding, 0, 0), 0);
}

// Gives each window test the same small clinic: patient 1 with full names and a national code,
// patient 2 without a usable name, and insurers 4 and 6, both active. Tests that need a third
// patient add it themselves.
class EntryAidsTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        put(1, {{"name", "Ali"}, {"famil", "Karimi"}, {"pedar", "Reza"}, {"code_meli", "0012345678"}});
        // A name of one space and an empty family name must both count as missing, which is what
        // makes patient 2 unfit as a referrer.
        put(2, {{"name", " "}, {"famil", ""}});
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, active) VALUES (?, ?, 1), (?, ?, 1)",
                {4, u("تامين"), 6, u("سلامت")});
        // The first hook receives notices and the second receives questions. The second answers
        // yes to everything, so a question never stops a save in these tests; whether it was put
        // is seen from the list.
        TF_Bimaran::setDialogHooks([this](const QString& t) { messages << t; },
                                   [this](const QString& t) { asked << t; return true; });
    }
    void TearDown() override {
        // The hooks are set on the class, not on one window, and they capture this fixture. They
        // are cleared before it is destroyed so that no later dialog calls into a dead object.
        TF_Bimaran::setDialogHooks({}, {});
        PatientTest::TearDown();
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Gives an empty name when nothing has the focus, so a lost focus shows as a failed
    // comparison. The two helpers below have no such guard and need a focused widget.
    static QString focusedName() { return focused() ? focused()->objectName() : QString(); }
    static void enter() { QTest::keyClick(focused(), Qt::Key_Return); }
    static void type(const char* t) { QTest::keyClicks(focused(), t); }
    // The window shown and active, adding a patient named by the search boxes.
    void openAdding(TF_Bimaran& w) {
        // The search boxes are filled before the add because their names seed the new record;
        // later tests find them in it without typing them again. A failed assertion here returns
        // from this helper only, and the calling test goes on.
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClicks(w.findChild<QLineEdit*>("E_name"), "Nima");
        QTest::keyClicks(w.findChild<QLineEdit*>("E_famil"), "Tehrani");
        QTest::keyClicks(w.findChild<QLineEdit*>("E_pedar"), "Ahmad");
        w.addPatient();
        ASSERT_EQ(w.rowState(), RowState::Adding);
        // Runs the events still pending after the add, so that callers read a settled focus.
        QCoreApplication::processEvents();
    }
    // Both lists keep growing during a test. Clear them just before the step under test when an
    // exact count or the first entry matters.
    QStringList messages, asked;
};
CLINIC_ON_ENGINES(EntryAidsTest);

TEST_P(EntryAidsTest, ReferrerAndNationalCodeChecks) {
    // The code is passed as the text of the box, and a good answer carries the patient's name in
    // its message for the user to confirm by eye.
    const ReferrerCheck ali = Check_Code_Bimar_Moaref(db, "1");
    EXPECT_TRUE(ali.ok);
    EXPECT_TRUE(ali.message.contains("Karimi") && ali.message.endsWith(u("  .معرف میباشد ")));
    // Four ways to have no referrer: a patient without a name, a code not on file, text that is
    // more than a number, and nothing at all. The third must not be cut down to its leading 1 and
    // taken for patient 1.
    for (const char* none : {"2", "9", "1 or 1=1", ""}) EXPECT_FALSE(Check_Code_Bimar_Moaref(db, none).ok) << none;
    // The row's own code passes the first check and then is refused.
    const ReferrerOutcome own = checkReferrer(db, "1", "1");
    // Two messages are expected: first the one naming the patient, as the code does exist, and
    // then the refusal. A caller has to look at the refused flag, since a message alone does not
    // mean a refusal.
    ASSERT_EQ(own.messages.size(), 2);
    EXPECT_EQ(own.messages.back(), u(" کد معرف  اشتباه میباشد  "));
    EXPECT_TRUE(own.refused);
    EXPECT_EQ(checkReferrer(db, "2", "5").messages, QStringList{u("  کد معرف درست انتخاب نشده است  ")});
    EXPECT_FALSE(checkReferrer(db, "1", "5").refused);
    // A code typed in Persian digits is the same patient, and the same as the row's own.
    EXPECT_TRUE(Check_Code_Bimar_Moaref(db, u("۱")).ok);
    EXPECT_TRUE(checkReferrer(db, u("۱"), "1").refused);
    // This code belongs to patient 1 of the fixture.
    EXPECT_TRUE(nationalCodeTaken(db, "0012345678"));
    EXPECT_FALSE(nationalCodeTaken(db, "001234567")) << "nine characters are not checked";
    EXPECT_FALSE(nationalCodeTaken(db, "0099999999"));
}

TEST_P(EntryAidsTest, ANewPatientTypedByKeyboardAlone) {
    // A waiting caller's number and a last insurer are set up before the window exists; the walk
    // below meets the first on entering the telephone box and the second on entering the insurer
    // box.
    state.Tel_CallerID = "09121112233";
    state.patients.Code_Bimeh_Akhar = 4;
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    openAdding(w);
    ASSERT_EQ(focusedName(), "DBE_code_bimar");
    // The code is read now because the row is loaded by it after the save, when the window may no
    // longer show this patient.
    const QString code = w.findChild<QLineEdit*>("DBE_code_bimar")->text();
    const char* path[] = {"DBE_name", "DBE_famil", "DBE_pedar", "DBE_code_gens", "DBE_tavalod"};
    for (const char* box : path) {
        enter();
        ASSERT_EQ(focusedName(), box);
    }
    // Each typed slash meets one already added: after 1370 the box holds 1370/, the typed slash
    // makes 1370//, and the rule brings it back to 1370/. The same happens after the month.
    type("1370/01/05");
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_tavalod")->text(), "1370/01/05") << "typed slashes are not doubled";
    w.findChild<QLineEdit*>("DBE_tavalod")->clear();
    type("13700105");
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_tavalod")->text(), "1370/01/05") << "the slashes come by themselves";
    enter();
    ASSERT_EQ(focusedName(), "DBE_sen");
    // From 1370/01/05 to the working day in 1402, with the birthday already past, is 32 years.
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_sen")->text(), "32") << "the age fills on entry";
    enter();
    ASSERT_EQ(focusedName(), "DBE_code_meli");
    type("0011112222");
    enter();
    ASSERT_EQ(focusedName(), "DBE_unid");
    // Leaving the national code copied it into this box, where nothing was typed.
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_unid")->text(), "0011112222");
    enter();
    ASSERT_EQ(focusedName(), "DBE_code_bimeh");
    EXPECT_EQ(w.findChild<LookupCombo*>("DBE_code_bimeh")->code(), 4) << "the last insurer is offered";
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_code_bimeh_b")->text(), "4");
    enter();
    ASSERT_EQ(focusedName(), "DBE_sh_bimeh");
    // The insurance number is left empty, so Enter skips the booklet date and goes straight to the
    // telephone.
    enter();
    ASSERT_EQ(focusedName(), "DBE_tel");
    // The list is filtered because it may hold other questions too. The answer yes adds the number
    // to the box and empties the waiting one, which is why the two telephone boxes after it do not
    // ask again.
    EXPECT_EQ(asked.filter("Add").size(), 1);
    EXPECT_TRUE(state.Tel_CallerID.isEmpty());
    for (const char* box : {"DBE_Tel2", "DBE_Mobil", "DBE_code_moaref", "DBE_moaref", "DBE_address", "DBE_Address2",
                            "DBE_sharh", "DBE_elat_morajeh"}) {
        enter();
        ASSERT_EQ(focusedName(), box);
    }
    EXPECT_EQ(asked.filter("Add").size(), 1) << "the waiting number is offered once";
    type("checkup");
    enter();   // saves, and the window closes with the new patient
    ASSERT_EQ(w.rowState(), RowState::Browsing) << messages.join(" | ").toStdString();
    const PatientRecord saved = load(db, code.toLongLong());
    ASSERT_TRUE(saved.has("code_bimar"));
    // This name came from the search box, since the walk only passed through the family name with
    // Enter.
    EXPECT_EQ(saved.text("famil"), "Tehrani");
    EXPECT_EQ(saved.text("tavalod"), "1370/01/05");
    EXPECT_EQ(saved.integer("sen"), 32);
    EXPECT_EQ(saved.text("code_meli"), "0011112222");
    EXPECT_EQ(saved.text("unid"), "0011112222");
    // The new row had a temporary code: the personnel number is not a copy of it.
    ASSERT_LT(code.toLongLong(), 0);
    EXPECT_EQ(saved.text("sh_kargozini"), "") << "a temporary code is not a personnel number";
    EXPECT_EQ(saved.integer("code_bimeh"), 4);
    EXPECT_TRUE(saved.text("tel").endsWith(",09121112233")) << saved.text("tel").toStdString();
    EXPECT_EQ(saved.text("elat_morajeh"), "checkup");
    EXPECT_EQ(state.patients.Code_Bimeh_Akhar, 4);
}

TEST_P(EntryAidsTest, LeavingBoxesChecksAndFills) {
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    openAdding(w);
    auto box = [&](const char* n) { return w.findChild<QLineEdit*>(n); };
    // An age with no birth date gives the birth year.
    messages.clear();
    box("DBE_sen")->setFocus();
    // Setting the text sends no keys, so the birth year has to come from leaving the box: 1402
    // less 40 is 1362.
    box("DBE_sen")->setText("40");
    box("DBE_shsh")->setFocus();
    EXPECT_EQ(box("DBE_tavalod")->text(), "1362");
    // A file date of tomorrow, then one of a short form.
    for (const auto& [typed, message] : {std::pair{"1402/05/11", " تاریخ بزرگتر از تاریخ روز است "},
                                         std::pair{"1402/3/5", "تاریخ اشتباه"}}) {
        messages.clear();
        box("DBE_tarikh")->setFocus();
        box("DBE_tarikh")->setText(typed);
        box("DBE_name")->setFocus();
        // A refusal sends the focus back to the box just left. Pending events are run first so
        // that the final holder of the focus is the one compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(messages, QStringList{u(message)});
        EXPECT_EQ(focusedName(), "DBE_tarikh");
    }
    // A valid date is put back so that leaving this box again adds no message to the checks that
    // follow.
    box("DBE_tarikh")->setText("1402/05/10");
    // A birth date of nine characters stays on Enter.
    messages.clear();
    box("DBE_tavalod")->setFocus();
    box("DBE_tavalod")->setText("1370/1/05");
    enter();
    EXPECT_EQ(messages, QStringList{u(". طول تاريخ  تولد بايد 2،4،8،10 باشد ")});
    EXPECT_EQ(focusedName(), "DBE_tavalod");
    box("DBE_tavalod")->setText("1370/01/05");
    // The referring patient: a patient without a name is refused, a named one turns the box.
    messages.clear();
    box("DBE_code_bimar_moraf")->setFocus();
    box("DBE_code_bimar_moraf")->setText("2");
    box("DBE_name")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(messages, QStringList{u("  کد معرف درست انتخاب نشده است  ")});
    EXPECT_EQ(focusedName(), "DBE_code_bimar_moraf");
    messages.clear();
    box("DBE_code_bimar_moraf")->setText("1");
    box("DBE_name")->setFocus();
    QCoreApplication::processEvents();
    // An accepted referrer also produces a message, the one with the name, but the focus is
    // allowed to move on.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains("Karimi"));
    EXPECT_EQ(focusedName(), "DBE_name");
    // A national code on file is reported and keeps the focus; the save is not blocked by it.
    messages.clear();
    box("DBE_code_meli")->setFocus();
    type("0012345678");
    box("DBE_unid")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(messages, QStringList{u("  کد ملی تکراری ")});
    EXPECT_EQ(focusedName(), "DBE_code_meli");
    // The row saves with the national code on file.
    w.findChild<QCheckBox*>("CB_Exit_After_Save")->setChecked(false);
    chooseInsurer(w, "DBE_code_bimeh", 4);
    w.savePatient();
    // The code 0012345678 also fails the check digit, so the save goes through with the question
    // hook answering yes.
    EXPECT_EQ(w.rowState(), RowState::Browsing) << messages.join(" | ").toStdString();
    // Two rows now carry this national code: patient 1 and the one just saved.
    EXPECT_EQ(Tedad_Code_Meli_Bimar(db, "0012345678"), 2);
}

// A new patient saved straight from a box, by a click on Save or by its key, keeps the copy
// the box makes when it is left.
TEST_P(EntryAidsTest, SavingStraightFromABoxKeepsItsCopy) {
    // Names the box left last, what is typed there, the column that should receive the copy, and
    // whether the save comes from the key or the button. A null text selects the permanent code
    // case, where nothing is typed.
    struct Case { const char* box; const char* typed; const char* column; bool byKey; };
    for (const Case& c : {Case{"DBE_code_meli", "0011112222", "unid", false},
                          Case{"DBE_code_meli", "0022223333", "unid", true},
                          Case{"DBE_sen", "40", "tavalod", false},
                          Case{"DBE_code_bimar", nullptr, "sh_kargozini", false}}) {
        SCOPED_TRACE(std::string(c.box) + (c.byKey ? " by key" : " by click"));
        state.Code_Bimar_Entekhabi = 0;
        TF_Bimaran w(state);
        openAdding(w);
        auto* box = w.findChild<QLineEdit*>(c.box);
        // A temporary code is never copied to the personnel number, so that case first needs a
        // permanent one.
        if (!c.typed) w.findChild<QPushButton*>("BB_Daem")->click();   // a permanent code, focus in its box
        else {
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, c.typed);
        }
        // Read after the button above, because making the code permanent changes it and the row is
        // loaded by the final value.
        const QString code = w.findChild<QLineEdit*>("DBE_code_bimar")->text();
        const QString expected = c.typed ? QString(c.typed) : code;
        w.findChild<QCheckBox*>("CB_Exit_After_Save")->setChecked(false);
        chooseInsurer(w, "DBE_code_bimeh", 4);
        // Choosing the insurer may move the focus, so it is put back in the box. The save has to
        // start from there, with no other box visited in between.
        box->setFocus();
        ASSERT_EQ(focused(), box);
        messages.clear();
        // The key is sent to the box itself and does not by itself move the focus, so this case
        // covers a save made while the box is still being edited.
        if (c.byKey) QTest::keyClick(box, Qt::Key_F8);
        else QTest::mouseClick(w.findChild<QPushButton*>("BB_Save_Bimar"), Qt::LeftButton);
        ASSERT_EQ(w.rowState(), RowState::Browsing) << messages.join(" | ").toStdString();
        const PatientRecord saved = load(db, code.toLongLong());
        ASSERT_TRUE(saved.has("code_bimar"));
        // The age case stores a birth year and not the typed 40. It is computed from the same
        // working day the window uses, so the expectation follows the fixture's date.
        EXPECT_EQ(saved.text(c.column), QString(c.column) == "tavalod"
                                             ? Sal_Tavalod_Az_Sen(40, state.Program_Tarikh_Shift)
                                             : expected);
    }
}

// Only a positive whole number becomes a personnel number: surrounding spaces are trimmed and
// Persian digits become Latin ones, while negative, zero and mixed texts give an empty one.
TEST(EntryRules, PersonnelNumberAgeAndNationalCodeCheck) {
    for (const auto& [code, personnel] : {std::pair{"-1", ""}, std::pair{" 125 ", "125"}, std::pair{"0", ""},
                                          std::pair{"12a", ""}, std::pair{"۱۲۵", "125"}})
        EXPECT_EQ(personnelFromCode(code), QString(personnel)) << code;
    struct Age { const char* typed; std::optional<int> years; };
    // A year alone is enough for an age, but a half-typed date gives none, so the age does not
    // jump between keys. Dates that do not exist give none either: 1359 is not a leap year, so its
    // twelfth month ends at 29, and there is no month 13.
    for (const Age& a : {Age{"1370/01/05", 32}, Age{"1370", 32}, Age{"1370/01/0", std::nullopt}, Age{"137", std::nullopt},
                         Age{"", std::nullopt}, Age{"1359/12/30", std::nullopt}, Age{"1370/13/01", std::nullopt}})
        EXPECT_EQ(ageWhileTyping(a.typed, "1402/05/10"), a.years) << a.typed;
    // For 0499370899 the first nine digits, weighted 10 down to 2, add up to 266. That leaves 2
    // after division by 11, and 11 less 2 is the last digit, 9; ending in 8 it fails. Texts that
    // are not ten characters long pass unchecked, while ten characters with a letter among them do
    // not.
    for (const char* ok : {"0499370899", "0084575948", "1111111111", "", "123"}) EXPECT_TRUE(nationalCodeCheckOk(ok)) << ok;
    for (const char* bad : {"0499370898", "0012345678", "04993708a9"}) EXPECT_FALSE(nationalCodeCheckOk(bad)) << bad;
}

// A new patient's form: letters never reach the national code or the mobile, the age
// follows the birth date as it is typed, a temporary code stays out of the personnel
// number, and a national code with a wrong check digit is asked about at saving.
TEST_P(EntryAidsTest, NewPatientNumbersAgeAndCheckDigit) {
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    openAdding(w);
    auto box = [&](const char* n) { return w.findChild<QLineEdit*>(n); };
    ASSERT_LT(box("DBE_code_bimar")->text().toLongLong(), 0);
    // Entering the code box and leaving it is what would make the personnel copy. With a negative
    // code the copy must come out empty.
    box("DBE_code_bimar")->setFocus();
    box("DBE_name")->setFocus();
    EXPECT_EQ(box("DBE_sh_kargozini")->text(), "");
    for (const char* n : {"DBE_code_meli", "DBE_Mobil"}) {
        box(n)->setFocus();
        box(n)->clear();
        // Real key presses are needed here, since the letters are to be stopped as they are typed;
        // the four digits among them arrive in order.
        QTest::keyClicks(box(n), "04a9b9");
        EXPECT_EQ(box(n)->text(), "0499") << n;
    }
    // A known wrong age is planted first, so the value read below can only have come from typing
    // the birth date.
    box("DBE_sen")->setText("0");
    box("DBE_tavalod")->setFocus();
    box("DBE_tavalod")->clear();
    QTest::keyClicks(box("DBE_tavalod"), "13700105");
    EXPECT_EQ(box("DBE_sen")->text(), QString::number(ageWhileTyping("1370/01/05", state.Program_Tarikh_Shift).value()))
        << "without passing the age box";
    // The right last digit here would be 9, so the question must come at the save.
    box("DBE_code_meli")->setText("0499370898");
    w.findChild<QCheckBox*>("CB_Exit_After_Save")->setChecked(false);
    chooseInsurer(w, "DBE_code_bimeh", 4);
    asked.clear();
    w.savePatient();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.front(), nationalCodeCheckQuestion());
    EXPECT_EQ(w.rowState(), RowState::Browsing) << "a warning, answered yes";
}

// The registry closed over a new patient's unsaved form hands back nobody: not his offered
// code, nor the list's row, so no appointment or visit is written for him before he exists.
TEST_P(EntryAidsTest, AnUnsavedNewPatientIsNeverHandedBack) {
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    openAdding(w);
    // Closing through accept is the path that would normally hand a patient back. The shared
    // selection must still be 0 and no row with a temporary code may exist.
    w.accept();
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran WHERE code_bimar < 0").toInt(), 0);
}

TEST_P(EntryAidsTest, EditingKeepsTheInsuranceNumberBoxAndTheNationalCode) {
    // Patient 3 shares the national code of patient 1 on purpose: without the exception for
    // existing patients, leaving that box would report a duplicate.
    put(3, {{"name", "Sara"}, {"famil", "Ahmadi"}, {"pedar", "Hasan"}, {"code_meli", "0012345678"}, {"code_bimeh", 6},
            {"sh_bimeh", "55"}});
    state.patients.Code_Bimeh_Akhar = 4;
    state.Code_Bimar_Entekhabi = 3;
    TF_Bimaran w(state);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.editPatient();
    ASSERT_EQ(w.rowState(), RowState::Editing);
    auto box = [&](const char* n) { return w.findChild<QLineEdit*>(n); };
    box("DBE_code_meli")->setFocus();
    box("DBE_unid")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.isEmpty()) << "an existing patient's national code is not reported";
    w.findChild<LookupCombo*>("DBE_code_bimeh")->setFocus();
    EXPECT_EQ(w.findChild<LookupCombo*>("DBE_code_bimeh")->code(), 6) << "a chosen insurer stays";
    box("DBE_sh_bimeh")->setFocus();
    // Under edit a filled insurance number, here 55, keeps Enter in its box, whereas an empty one
    // would move on to the telephone.
    enter();
    EXPECT_EQ(focusedName(), "DBE_sh_bimeh");
    // The referring patient equal to the patient's own code.
    box("DBE_code_bimar_moraf")->setFocus();
    box("DBE_code_bimar_moraf")->setText("3");
    box("DBE_name")->setFocus();
    QCoreApplication::processEvents();
    // The patient is found and named first, then refused for being the row's own.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.back(), u(" کد معرف  اشتباه میباشد  "));
}

TEST_P(EntryAidsTest, BalanceBoxStoresABrowsedFigureAndKeepsAnEditedOneInTheForm) {
    // The visit has 700 on one side and 200 on the other, so the balance should come out as 500.
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_pezeshk, r_bed, r_bes) VALUES (?, ?, ?, ?, ?, ?)",
            {nextVisitCode(), 1, "1402/05/01", 9, 700, 200});
    state.Code_Bimar_Entekhabi = 1;
    TF_Bimaran w(state);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* bedehi = w.findChild<QLineEdit*>("DBE_bedehi");
    // Cleared just before the focus step so that a true value afterwards can only come from
    // storing the balance.
    state.Taghir_Bimaran = false;
    bedehi->setFocus();
    EXPECT_EQ(load(db, 1).money("bedehi"), Money::whole(500)) << "a browsed patient's balance is stored";
    EXPECT_TRUE(state.Taghir_Bimaran) << "a stored balance has closing reread the shared patient list";
    EXPECT_EQ(Money::parse(bedehi->text()), Money::whole(500));

    db.exec("UPDATE bimaran SET bedehi=0 WHERE code_bimar=1");
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_pezeshk, r_bed, r_bes) VALUES (?, ?, ?, ?, ?, ?)",
            {nextVisitCode(), 1, "1402/05/02", 9, 100, 0});
    // The focus has to leave the balance box first, or focusing it again below would be no change
    // and would compute nothing.
    w.findChild<QLineEdit*>("DBE_name")->setFocus();
    w.editPatient();
    ASSERT_EQ(w.rowState(), RowState::Editing);
    // The stored figure is zeroed again right before the focus step, which shows that under edit
    // the step leaves the row alone. The form meanwhile shows 500 plus the new 100.
    db.exec("UPDATE bimaran SET bedehi=0 WHERE code_bimar=1");
    bedehi->setFocus();
    EXPECT_EQ(Money::parse(bedehi->text()), Money::whole(600));
    EXPECT_EQ(load(db, 1).money("bedehi"), Money()) << "under edit the figure waits for the save";
    w.findChild<QLineEdit*>("DBE_famil")->setText("Karimian");
    chooseInsurer(w, "DBE_code_bimeh", 4);
    w.savePatient();
    // The save is what carries the figure from the form to the row.
    EXPECT_EQ(load(db, 1).money("bedehi"), Money::whole(600));
}

}  // namespace

namespace {

TEST_P(EntryAidsTest, SearchTabInsurerCodeAndEnter) {
    put(3, {{"name", "Sara"}, {"famil", "Ahmadi"}, {"code_bimeh", 4}, {"sh_kargozini", "77"}});
    state.rights.insert("ab_report_bimaran", 1);
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The window title changes when a search runs, so it serves as the sign of one in both
    // directions below.
    const QString opening = w.windowTitle();
    auto* personnel = w.findChild<QLineEdit*>("E_sh_kargozini");
    personnel->setFocus();
    enter();
    EXPECT_EQ(w.windowTitle(), opening) << "an empty personnel number searches nothing";
    // The object name is also used by the insurer list on the record page. The requested type
    // tells them apart: a line edit gives this code box, a lookup list gives the other.
    auto* code = w.findChild<QLineEdit*>("DBE_code_bimeh");
    auto* insurer = w.findChild<LookupCombo*>("DBLCB_name_bimeh");
    ASSERT_TRUE(code && insurer);
    code->setFocus();
    type("4");
    EXPECT_EQ(insurer->code(), 4);
    EXPECT_EQ(insurer->toolTip(), u("تامين"));
    // The first Enter moves from the code to the insurer list, and the search starts from the
    // second.
    enter();
    ASSERT_EQ(focused(), insurer);
    enter();
    EXPECT_NE(w.windowTitle(), opening) << "Enter in the insurer list searches";
    const QTableView* grid = w.findChild<QTableView*>("DBG_Bimar");
    // Of the three patients only Sara was stored with insurer 4.
    ASSERT_EQ(grid->model()->rowCount(), 1);
}

}  // namespace

namespace {

TEST_P(EntryAidsTest, VisitNotesOverTheListAndTheImagingLink) {
    db.exec("UPDATE bimaran SET tozihat=? WHERE code_bimar=1", {QString("1402/05/01 filling")});
    state.Code_Bimar_Entekhabi = 1;
    TF_Bimaran w(state);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.runRegistryItem("N_Show_Morajeat");
    auto* memo = w.findChild<QPlainTextEdit*>("DBMemo_tozihat");
    ASSERT_TRUE(memo);
    EXPECT_TRUE(memo->isVisible());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->toPlainText(), "1402/05/01 filling");
    // The click goes to the viewport because a scrolling text widget receives its mouse events
    // there and not on its outer frame.
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton);
    EXPECT_FALSE(memo->isVisible()) << "a double click hides the notes";

    QVariantList handed;
    modules::setHook("Link_Program_Bimar", [&](AppState&, const QVariantList& a) { handed = a; return QVariant(); });
    w.runRegistryItem("BitBtn4");
    // The hook outlives the window and refers to a local list, so it is removed before the test
    // ends.
    modules::setHook("Link_Program_Bimar", {});
    // The patient's code is handed over as text, not as a number.
    EXPECT_EQ(handed, QVariantList{QString("1")});
}

}  // namespace

namespace {

// A name typed into the file date and left there by a click on another box or on the save
// button is refused at save with the date's own message, the focus back in it; nothing is
// stored. The edit of a stored patient is checked the same way.
TEST_P(EntryAidsTest, TheFileDateIsCheckedAgainAtSave) {
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    openAdding(w);
    w.findChild<QCheckBox*>("CB_Exit_After_Save")->setChecked(false);
    chooseInsurer(w, "DBE_code_bimeh", 4);
    auto* fileDate = w.findChild<QLineEdit*>("DBE_tarikh");
    const qint64 before = db.scalar("SELECT count(*) FROM bimaran").toLongLong();
    for (const char* typed : {"زهرا", "1402/05/11"}) {
        fileDate->setText(QString::fromUtf8(typed));
        w.findChild<QLineEdit*>("DBE_shsh")->setFocus();
        // Cleared after the box has been left, so the single message compared below is the one
        // from the save and not the one from leaving.
        messages.clear();
        w.savePatient();
        EXPECT_EQ(w.rowState(), RowState::Adding) << typed;
        // The expected text comes from the rule itself, so the form and the rule are held to the
        // same wording for both inputs.
        EXPECT_EQ(messages, QStringList{fileDateRefusal(QString::fromUtf8(typed), state.Program_Tarikh)}) << typed;
        EXPECT_EQ(focusedName(), "DBE_tarikh") << typed;
        EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran").toLongLong(), before) << typed;
    }
    fileDate->setText(state.Program_Tarikh);
    w.savePatient();
    ASSERT_EQ(w.rowState(), RowState::Browsing) << messages.join(" | ").toStdString();
    // The new patient has a negative temporary code, which sorts below the stored codes 1 and 2,
    // so the lowest code is the new row.
    const qint64 code = db.scalar("SELECT min(code_bimar) FROM bimaran").toLongLong();
    EXPECT_EQ(load(db, code).text("tarikh"), state.Program_Tarikh);

    // Editing: a booklet date of no day is refused the same way, naming its box.
    w.editPatient();
    ASSERT_EQ(w.rowState(), RowState::Editing);
    w.findChild<QLineEdit*>("DBE_tarikh_etebar_daftar")->setText("1403/13/01");
    messages.clear();
    w.savePatient();
    EXPECT_EQ(w.rowState(), RowState::Editing);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(u("اعتبار دفترچه"))) << messages.front().toStdString();
    EXPECT_EQ(focusedName(), "DBE_tarikh_etebar_daftar");
}

// Tab walks a new patient's record page as it reads, row by row from the right: from the
// code on to the names and the national code before the notes at the bottom, and from the
// insurer's code box on to the next box of the page, never out to the search panel.
TEST_P(EntryAidsTest, TabWalksTheRecordPageAsItReads) {
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    w.resize(1366, 768);
    openAdding(w);
    QWidget* code = w.findChild<QWidget*>("DBE_code_bimar");
    ASSERT_TRUE(code);
    code->setFocus();
    QStringList seen{focusedName()};
    QWidget* afterInsurerCode = nullptr;
    // The limit of 80 steps ends the walk if the tab order circles without ever reaching the
    // notes.
    for (int i = 0; i < 80 && focused() && focusedName() != "DBE_tozihat"; ++i) {
        const bool fromInsurerCode = focusedName() == "DBE_code_bimeh_b";
        QTest::keyClick(focused(), Qt::Key_Tab);
        // Which box was left is noted before the key, and where the focus landed after it, giving
        // the one step checked at the end.
        if (fromInsurerCode) afterInsurerCode = focused();
        seen << focusedName();
    }
    // Gives the position of the first visit, or -1 for a box never reached.
    const auto at = [&](const char* n) { return seen.indexOf(n); };
    ASSERT_GE(seen.size(), 4);
    EXPECT_EQ(seen.mid(1, 3), (QStringList{"DBE_name", "DBE_famil", "DBE_pedar"}))
        << "the names follow the code; the file date comes after them: " << seen.join(' ').toStdString();
    EXPECT_LT(at("DBE_pedar"), at("DBE_tarikh"));
    // A box never reached has position -1, which would pass as coming before anything. These
    // checks are what make the order comparisons below meaningful.
    for (const char* n : {"DBE_name", "DBE_famil", "DBE_code_meli", "DBE_code_bimeh_b", "DBE_elat_morajeh",
                          "DBE_moaref", "DBE_tozihat"})
        EXPECT_GE(at(n), 0) << n << " never reached: " << seen.join(' ').toStdString();
    EXPECT_LT(at("DBE_name"), at("DBE_famil"));
    EXPECT_LT(at("DBE_famil"), at("DBE_code_meli"));
    EXPECT_LT(at("DBE_code_meli"), at("DBE_code_bimeh_b"));
    EXPECT_LT(at("DBE_code_bimeh_b"), at("DBE_elat_morajeh")) << seen.join(' ').toStdString();
    EXPECT_LT(at("DBE_elat_morajeh"), at("DBE_tozihat"));
    // Stays null if Tab never left the insurer code box, so it is asserted before its name is
    // read.
    ASSERT_TRUE(afterInsurerCode);
    EXPECT_EQ(afterInsurerCode->objectName(), "DBE_code_bimeh") << "the insurer box beside its code";
}

}  // namespace
