/*
 * Exercises the medical history checklist, where questions are defined per department and answered
 * per patient, first through the database functions and then through the two windows built on
 * them. Tests save questions first and create a checklist afterwards, because creation takes the
 * questions that exist at that moment. The callbacks and scripted prompts record what was asked
 * and told, so a test compares lists of texts instead of handling message boxes. Results are
 * mostly read back from `db` through answers() or questions(), which proves that a change was
 * stored and not merely displayed.
 */
#include "core/db/Schema.h"
#include "core/testing/AtOnce.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/history/HistoryChecklist.h"
#include "patients/history_ui/PostingGrid.h"
#include "patients/history_ui/TF_Tanzimat_Tarikhche.h"
#include "patients/history_ui/TF_Tarikhche_Pezeshki.h"
#include "patients/tests/PatientFixture.h"
#include "patients/registry_ui/RegistryMenu.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <atomic>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::history;

namespace {

// Neither value equals a patient code used here (10 and 11). That matters because load() takes the
// department first, while checklistTexts() and answers() take the patient first, and a swapped
// pair then finds no rows.
constexpr qint64 kDental = 4, kEyes = 7;

// Seeds two departments, two patients and a user who may edit checklists. Tests that need a user
// without that right either copy `state` or remove the right after their setup is done.
class HistoryChecklistTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        // The department list belongs to reception; the checklist reads only code and name.
        schema::ensureTable(db, "bakhshha", {"code_bakhsh INTEGER NOT NULL", "name_bakhsh VARCHAR(100)"});
        // The four values bind in order, giving the rows (4, Dental) and (7, Eyes).
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (?, ?), (?, ?)",
                {kDental, "Dental", kEyes, "Eyes"});
        put(10, {{"name", "Ali"}, {"famil", "Karimi"}});
        put(11, {{"name", "Sara"}, {"famil", "Ahmadi"}});
        state.rights.insert("ab_edit_tarikhche", 1);
        // User 3 and shift 2 reappear as the creation stamps of checklist rows. They differ so
        // that a mix-up of the two columns shows.
        state.Program_Code_User = 3;
        state.Program_Code_Shift = 2;
    }
    // Id 0 saves a new question and the new id is returned. The trailing 0 is the struct's own
    // department, which does not count: saveQuestion() files the question under the department
    // passed as its argument.
    qint64 question(qint64 department, int radif, const QString& text) {
        return saveQuestion(db, department, {0, radif, text, 0});
    }
    // Rereads the stored rows and turns each question code into its text, keeping the order
    // answers() gives. A code without a text adds an empty string instead of being skipped, so the
    // length still equals the number of rows.
    QStringList checklistTexts(qint64 patient, qint64 department) {
        const auto names = questionTexts(db);
        QStringList out;
        for (const Answer& a : answers(db, patient, department)) out << names.value(a.question);
        return out;
    }
    // Answers every creation offer with `yes` and records what was asked and told.
    ChecklistLoad load(qint64 department, qint64 patient, bool yes = true) {
        // Both callbacks append to members that load() never clears, so within one test the sizes
        // of `asked` and `told` are running totals over all loads so far.
        return loadChecklist(
            db, state, department, patient, [&](const QString& q) { asked << q; return yes; },
            [&](const QString& t) { told << t; });
    }
    QStringList asked, told;
    void TearDown() override {
        // The hooks are static and would outlive the test that set them, including a lambda that
        // refers to that test's local variables. Clearing them here keeps the next window from
        // calling into a dead stack frame.
        TF_Tarikhche_Pezeshki::setHooks({}, {});
        PatientTest::TearDown();
    }
    // Needs a header item in every column, since horizontalHeaderItem() returns null where none
    // was set.
    static QStringList headers(const QTableWidget* g) {
        QStringList out;
        for (int c = 0; c < g->columnCount(); ++c) out << g->horizontalHeaderItem(c)->text();
        return out;
    }
    static QStringList column(const PostingGrid* g, int c) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << g->cell(r, c);
        return out;
    }
    // Enter on the current cell, the text typed into its editor, Enter again.
    static void typeInto(PostingGrid* g, int row, int c, const QString& text) {
        g->setCurrentCell(row, c);
        // A browsed row enters edit on Enter; a row being added is typed into at once.
        if (g->pendingRow() == row) g->edit(g->currentIndex());
        else QTest::keyClick(g, Qt::Key_Return);
        QLineEdit* editor = nullptr;   // closed editors linger hidden until deleted
        // If several editors exist, the last visible one wins; the hidden leftovers of earlier
        // edits must not receive the text.
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        // A failed ASSERT leaves only this helper, not the calling test, so the caller's own
        // checks still run afterwards.
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets queued events run before the caller looks at the grid or the database.
        QCoreApplication::processEvents();
    }
};
CLINIC_ON_ENGINES(HistoryChecklistTest);

// The questions are saved in the order 3, 1, 2 and must come back by position: Allergy (1), Heart
// disease (2), Bleeding gums (3).
TEST_P(HistoryChecklistTest, ChecklistFollowsTheQuestionOrderWithCreationStamps) {
    question(kDental, 3, "Bleeding gums");
    question(kDental, 1, "Allergy");
    question(kDental, 2, "Heart disease");
    question(kEyes, 1, "Glasses");

    state.Name_Bimar_Entekhabi = "Ali Karimi";
    const ChecklistLoad first = load(kDental, 10);
    EXPECT_EQ(first.result, LoadResult::Created);
    // ASSERT rather than EXPECT, because the next line indexes the first element.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], createQuestion("Dental", "Ali Karimi"));
    EXPECT_TRUE(asked[0].contains("Dental") && asked[0].contains("Ali Karimi"));
    EXPECT_EQ(checklistTexts(10, kDental), (QStringList{"Allergy", "Heart disease", "Bleeding gums"}));
    for (const Answer& a : first.rows) {
        EXPECT_FALSE(a.yes);
        EXPECT_EQ(a.user, 3);
        EXPECT_EQ(a.shift, 2);
        EXPECT_TRUE(a.inserted.isValid());
        // The edit stamp stays invalid on a fresh row, which is how an untouched answer differs
        // from a changed one.
        EXPECT_FALSE(a.edited.isValid());
    }

    // Made once: a question added afterwards stays out, and no further offer is made.
    question(kDental, 0, "Diabetes");
    // Diabetes has position 0 and would head the list if the second load picked it up, so the
    // unchanged list below proves it was left out. `asked` staying at 1 proves that no second
    // offer was made.
    const ChecklistLoad again = load(kDental, 10);
    EXPECT_EQ(again.result, LoadResult::Loaded);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(checklistTexts(10, kDental), (QStringList{"Allergy", "Heart disease", "Bleeding gums"}));

    // Separate per department and per patient.
    EXPECT_TRUE(answers(db, 10, kEyes).empty());
    // Checked before the Eyes checklist is made, so any row found here would have leaked from the
    // Dental one of patient 10.
    EXPECT_TRUE(answers(db, 11, kDental).empty());
    EXPECT_EQ(load(kEyes, 10).result, LoadResult::Created);
    EXPECT_EQ(checklistTexts(10, kEyes), QStringList{"Glasses"});
    EXPECT_EQ(checklistTexts(10, kDental).size(), 3);
    EXPECT_TRUE(told.isEmpty());
}

// Walks through the ways a load can end without rows. Missing choices are caught before the
// question is put, so nothing is asked; the right is checked only after a yes, so a user without
// it is asked once and then told why nothing happened.
TEST_P(HistoryChecklistTest, LoadsThatCreateNothing) {
    question(kDental, 1, "Allergy");
    // A copy, so `state` keeps the right for the other cases and for the loads at the end.
    AppState noRight = state;
    noRight.rights.remove("ab_edit_tarikhche");
    struct Case {
        const char* what;
        const AppState* who;
        qint64 department, patient;
        bool yes;
        LoadResult result;
        QString told;
        int asked;
    };
    const Case cases[] = {
        {"no department", &state, 0, 10, true, LoadResult::NotChosen, noPatientOrDepartmentText(), 0},
        {"no patient", &state, kDental, 0, true, LoadResult::NotChosen, noPatientOrDepartmentText(), 0},
        {"negative patient", &state, kDental, -5, true, LoadResult::NotChosen, noPatientOrDepartmentText(), 0},
        {"declined", &state, kDental, 10, false, LoadResult::Declined, QString(), 1},
        {"no right", &noRight, kDental, 10, true, LoadResult::Refused, noRightText(), 1},
        // Offered again at the next load, as nothing was made.
        {"no right again", &noRight, kDental, 10, true, LoadResult::Refused, noRightText(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share these lists, and the counts in the table are per case, so both must be
        // emptied each time round.
        asked.clear();
        told.clear();
        // Calls loadChecklist() directly because load() is tied to the fixture's `state`, while
        // the cases also need the user without the right.
        const ChecklistLoad r = loadChecklist(
            db, *c.who, c.department, c.patient, [&](const QString& q) { asked << q; return c.yes; },
            [&](const QString& t) { told << t; });
        EXPECT_EQ(r.result, c.result);
        EXPECT_TRUE(r.rows.empty());
        EXPECT_EQ(asked.size(), c.asked);
        EXPECT_EQ(told, c.told.isEmpty() ? QStringList{} : QStringList{c.told});
    }
    EXPECT_EQ(createChecklist(db, noRight, kDental, 10), 0) << "the right is checked by the creation itself";
    // Counts the whole table, so a row written for any patient or department by any of the cases
    // above would show.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM tarikhcheha").toInt(), 0);

    // A department without questions gives an empty checklist, offered at every load.
    EXPECT_EQ(load(kEyes, 10).result, LoadResult::Created);
    // Without questions no rows are written, and it is the stored rows that mark a checklist as
    // made. The second load therefore reports Created again instead of Loaded.
    EXPECT_EQ(load(kEyes, 10).result, LoadResult::Created);
}

TEST_P(HistoryChecklistTest, YesMarkFlipsAndIsStoredAtOnce) {
    question(kDental, 1, "Allergy");
    question(kDental, 2, "Asthma");
    ASSERT_EQ(createChecklist(db, state, kDental, 10), 2);
    // Index 0 is Allergy, the question at position 1. The id is taken once, so all the flips below
    // act on the same row.
    const qint64 first = answers(db, 10, kDental)[0].id;
    // Queries again on every call, so each comparison sees what is stored and not a remembered
    // copy.
    auto marks = [&] {
        std::vector<bool> out;
        for (const Answer& a : answers(db, 10, kDental)) out.push_back(a.yes);
        return out;
    };
    EXPECT_TRUE(flipYes(db, state, first));
    EXPECT_EQ(marks(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(flipYes(db, state, first));
    EXPECT_EQ(marks(), (std::vector<bool>{false, false}));

    AppState noRight = state;
    noRight.rights.remove("ab_edit_tarikhche");
    // A refused flip returns false and must leave the mark alone; the comparison below still
    // expects both marks off.
    EXPECT_FALSE(flipYes(db, noRight, first));
    EXPECT_EQ(marks(), (std::vector<bool>{false, false}));

    // Hand-added rows get the creation stamps; edits keep them.
    Answer extra;
    // Position 9 sorts after questions 1 and 2, which lets the checks below find this row with
    // back().
    extra.radif = 9;
    extra.note = "by hand";
    const qint64 id = addAnswer(db, state, kDental, 10, extra);
    Answer stored = answers(db, 10, kDental).back();
    EXPECT_EQ(stored.id, id);
    EXPECT_EQ(stored.patient, 10);
    EXPECT_EQ(stored.user, 3);
    EXPECT_FALSE(stored.yes);
    // Saves back the complete row as it was read, id included, with only the note and the mark
    // changed. The id is what makes this an update of the same answer.
    stored.note = "changed";
    stored.yes = true;
    saveAnswer(db, stored);
    EXPECT_EQ(answers(db, 10, kDental).back().note, "changed");
    EXPECT_TRUE(answers(db, 10, kDental).back().yes);
}

TEST_P(HistoryChecklistTest, TwoWorkstationsCreatingAtOnceMakeOneChecklist) {
    for (int i = 1; i <= 5; ++i) question(kDental, i, QString("Q%1").arg(i));
    // Sequentially: the second finds the checklist and adds nothing.
    auto second = openSecond();
    ASSERT_EQ(createChecklist(db, state, kDental, 10), 5);
    // The count returned is the number of rows added by this call: 5 for the first workstation and
    // 0 for the second, even though both run the same request.
    EXPECT_EQ(createChecklist(*second, state, kDental, 10), 0);

    // At the same moment, each on its own connection and thread.
    std::atomic<int> added{0};
    // Uses patient 11 because patient 10 already has a checklist. Which thread creates the rows is
    // left open; only the sum is fixed, so 5 + 0 and 0 + 5 both pass, while two full checklists
    // would give 10. The counter is atomic because both threads add to it.
    EXPECT_EQ(test::atOnce(params, state, 2,
                           [&](Database& own, AppState& s, int) { added += createChecklist(own, s, kDental, 11); }),
              std::vector<std::string>(2));
    EXPECT_EQ(added, 5);
    EXPECT_EQ(checklistTexts(11, kDental), (QStringList{"Q1", "Q2", "Q3", "Q4", "Q5"}));

    // The key refuses a second answer to one question whoever writes it.
    const Answer dup = answers(db, 11, kDental)[0];
    // Raw SQL goes around createChecklist() on purpose, so only the table's own key can reject the
    // repeated patient, department and question.
    EXPECT_THROW(second->exec("INSERT INTO tarikhcheha (code_bimar, code_bakhsh, code_tarikhche, active) "
                              "VALUES (?, ?, ?, 0)",
                              {dup.patient, dup.department, dup.question}),
                 DbError);
}

TEST_P(HistoryChecklistTest, QuestionsOfADepartmentByPosition) {
    const qint64 a = question(kDental, 2, "B");
    question(kDental, 1, "A");
    question(kEyes, 1, "Other");
    // Editing moves a question and keeps it in the department being edited.
    saveQuestion(db, kDental, {a, 0, "B first", kEyes});
    QStringList names;
    for (const Question& q : questions(db, kDental)) names << q.name;
    EXPECT_EQ(names, (QStringList{"B first", "A"}));
    EXPECT_EQ(questions(db, kEyes).size(), 1u);

    setting("setting", "code_bakhsh_def", kEyes);
    EXPECT_EQ(defaultDepartment(db), kEyes);
    const auto deps = departments(db);
    ASSERT_EQ(deps.size(), 2u);
    EXPECT_EQ(deps[0].name, "Dental");
}

TEST_P(HistoryChecklistTest, ChecklistWindowCreatesTicksAndEdits) {
    question(kDental, 2, "Asthma");
    question(kDental, 1, "Allergy");
    setting("setting", "code_bakhsh_def", kDental);
    // execute() returns the number of rows changed. Zero means that user 3 has no row yet and
    // needs an insert, so the name is set whether or not the row was there before.
    if (db.execute("UPDATE users SET name_user = ? WHERE code_user = ?", {"reception", 3}) == 0)
        db.exec("INSERT INTO users (code_user, name_user) VALUES (?, ?)", {3, "reception"});
    // Patient, default department and prompts are set before the window is built, since the offer
    // to create a checklist is expected to be over by the first checks below.
    state.Code_Bimar_Entekhabi = 10;
    state.Name_Bimar_Entekhabi = "Ali Karimi";
    patients::clinical::ScriptedPrompts prompts(true);
    TF_Tarikhche_Pezeshki w(state);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("تاريخچه پزشكي بيمار"));
    w.show();

    auto* grid = w.findChild<PostingGrid*>("DBGrid1");
    ASSERT_NE(grid, nullptr);
    // Fixes the column order that the numbers below rely on: 1 is the question's name, 2 the yes
    // mark, 3 the note and 4 the user.
    EXPECT_EQ(headers(grid), QString::fromUtf8("رديف|نام تاريخچه|؟|شرح|كاربر|شيفت|ايجاد|ويرايش").split('|'));
    EXPECT_EQ(prompts.questions, QStringList{createQuestion("Dental", "Ali Karimi")});
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_code_bimar")->text(), "10");
    EXPECT_TRUE(w.findChild<QLineEdit*>("DBE_code_bimar")->isReadOnly());
    EXPECT_EQ(w.findChild<QLabel*>("Label_Selected_Field_Bimar")->text(), "Ali Karimi");
    EXPECT_EQ(w.findChild<QComboBox*>("DBLCB_code_bakhsh")->currentText(), "Dental");
    EXPECT_EQ(column(grid, 1), (QStringList{"Allergy", "Asthma"}));
    // A "no" shows as an empty cell and a "yes" as a plus sign.
    EXPECT_EQ(column(grid, 2), (QStringList{"", ""}));

    // The yes mark by the menu item, stored at once.
    auto* yesNo = w.findChild<QAction*>("N_Yes_No");
    ASSERT_NE(yesNo, nullptr);
    EXPECT_EQ(yesNo->text(), QString::fromUtf8("بله/خير"));
    EXPECT_EQ(yesNo->shortcut(), QKeySequence("Alt+A"));
    // The menu item acts on the current row. Row 1 is Asthma, so only the second mark may change.
    grid->setCurrentCell(1, 1);
    yesNo->trigger();
    EXPECT_EQ(column(grid, 2), (QStringList{"", "+"}));
    EXPECT_TRUE(answers(db, 10, kDental)[1].yes);

    // Enter edits, Enter posts.
    typeInto(grid, 0, 3, "since childhood");
    // A pendingRow() of -1 means that no row is waiting to be posted, so the second Enter has
    // stored the edit.
    EXPECT_EQ(grid->pendingRow(), -1);
    EXPECT_EQ(answers(db, 10, kDental)[0].note, "since childhood");
    // A row added by hand belongs to the window's patient and department.
    grid->setCurrentCell(1, 3);
    QTest::keyClick(grid, Qt::Key_Insert);
    // The inserted row sits at the bottom as row 2 and is still pending, which sends typeInto()
    // down its branch for added rows.
    ASSERT_EQ(grid->rowCount(), 3);
    typeInto(grid, 2, 3, "smoker");
    const auto rows = answers(db, 10, kDental);
    ASSERT_EQ(rows.size(), 3u);
    // The grid leaves the new row at the bottom, whereas answers() sorts by position and puts it
    // first. The row is therefore matched by its key and not by its index.
    EXPECT_EQ(rows.front().id, grid->key(2)) << "no position typed: first";
    EXPECT_EQ(rows.front().note, "smoker");
    EXPECT_EQ(grid->cell(2, 4), "reception");

    // The question editor needs its own right.
    std::vector<QString> opened;
    // The second hook receives the dialog the button would open, and here it only records the
    // object name.
    TF_Tarikhche_Pezeshki::setHooks({}, [&](QDialog& d) { opened.push_back(d.objectName()); });
    auto* define = w.findChild<QPushButton*>("BB_Tarif_TarikhChe_Pezeshki");
    EXPECT_EQ(define->text(), QString::fromUtf8("تعريف تاريخچه پزشكي"));
    QTest::mouseClick(define, Qt::LeftButton);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(prompts.messages, QStringList{noRightText()});
    // The right is granted while the window is already open, and the next click succeeds, so the
    // button checks the right at the time of the click.
    state.rights.insert("ab_tanzimat", 1);
    QTest::mouseClick(define, Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<QString>{"TF_Tanzimat_Tarikhche"});

    // The picker's patient gets a checklist of its own.
    TF_Tarikhche_Pezeshki::setHooks(
        [](AppState& s, QWidget*) {
            // The hook plays the patient picker: it sets the chosen patient in the state as a real
            // choice would and also returns the code.
            s.Code_Bimar_Entekhabi = 11;
            s.Name_Bimar_Entekhabi = "Sara Ahmadi";
            return qint64(11);
        },
        {});
    auto* select = w.findChild<QPushButton*>("BB_Select_code_bimar");
    EXPECT_EQ(select->text(), QString::fromUtf8("كد بيمار :؟"));
    QTest::mouseClick(select, Qt::LeftButton);
    EXPECT_EQ(w.patient(), 11);
    EXPECT_EQ(column(grid, 1), (QStringList{"Allergy", "Asthma"}));
    // Patient 10 keeps his two created rows and the hand-added one after the switch to patient 11.
    EXPECT_EQ(answers(db, 10, kDental).size(), 3u);

    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_P(HistoryChecklistTest, ChecklistWithoutEditRightIsOnlyRead) {
    question(kDental, 1, "Allergy");
    // The checklist has to be made while the right is still held, because creation without it adds
    // nothing and the grid would then be empty.
    ASSERT_EQ(createChecklist(db, state, kDental, 10), 1);
    state.rights.remove("ab_edit_tarikhche");
    setting("setting", "code_bakhsh_def", kDental);
    state.Code_Bimar_Entekhabi = 10;
    patients::clinical::ScriptedPrompts prompts(true);
    TF_Tarikhche_Pezeshki w(state);
    w.show();
    auto* grid = w.findChild<PostingGrid*>("DBGrid1");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_TRUE(grid->readOnly());
    grid->setCurrentCell(0, 3);
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->pendingRow(), -1);
    // The item does nothing here, and does so silently: the mark stays off and no message appears,
    // unlike a refused creation, which tells the user why.
    w.findChild<QAction*>("N_Yes_No")->trigger();
    EXPECT_FALSE(answers(db, 10, kDental)[0].yes);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_P(HistoryChecklistTest, QuestionEditorWritesTheChosenDepartment) {
    question(kEyes, 1, "Glasses");
    setting("setting", "code_bakhsh_def", kEyes);
    patients::clinical::ScriptedPrompts prompts;
    {
        // The inner block destroys this editor before the stored questions are read and before a
        // second editor is built.
        TF_Tanzimat_Tarikhche editor(state);
        EXPECT_EQ(editor.windowTitle(), QString::fromUtf8("تنظيمات تاريخچه پزشكي"));
        editor.show();
        auto* grid = editor.findChild<PostingGrid*>("DBGrid1");
        EXPECT_EQ(headers(grid), QString::fromUtf8("رديف|نام تاريخچه").split('|'));
        EXPECT_EQ(column(grid, 1), QStringList{"Glasses"});
        auto* combo = editor.findChild<QComboBox*>("DBLCB_code_bakhsh");
        combo->setCurrentIndex(combo->findText("Dental"));
        QTest::mouseClick(editor.findChild<QPushButton*>("BB_Search"), Qt::LeftButton);
        // Dental has no questions yet, so an empty grid shows that the search left Eyes, the
        // default department.
        EXPECT_EQ(grid->rowCount(), 0);
        QTest::keyClick(grid, Qt::Key_Insert);
        typeInto(grid, 0, 0, "2");
        // A row still being typed is stored when the editor closes.
        QTest::keyClick(grid, Qt::Key_Insert);
        grid->setCurrentCell(1, 1);
        // Sets the cell text directly and never presses Enter, so the row is still pending when
        // Escape closes the window.
        grid->item(1, 1)->setText("Allergy");
        QTest::keyClick(&editor, Qt::Key_Escape);
        EXPECT_FALSE(editor.isVisible());
    }
    QStringList names;
    for (const Question& q : questions(db, kDental)) names << QString::number(q.radif) + ":" + q.name;
    // The row without a typed position is stored at 0 and so comes before the one at 2. That one
    // has a position but no name, which leaves nothing after its colon.
    EXPECT_EQ(names, (QStringList{"0:Allergy", "2:"}));
    EXPECT_EQ(questions(db, kEyes).size(), 1u);

    // No department chosen.
    setting("setting", "code_bakhsh_def", 0);
    TF_Tanzimat_Tarikhche editor(state);
    // Building the editor is enough to get the message; it is never shown.
    EXPECT_EQ(prompts.messages.last(), noDepartmentText());
}

TEST_P(HistoryChecklistTest, PatientWindowItemNeedsTheViewRight) {
    const patients::RegistryItem* item = patients::findRegistryItem("N_Tarikhche_Pezeshki_Bimar");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->caption, QString::fromUtf8("تاريخچه پزشكي"));
    EXPECT_EQ(item->place, patients::RegistryPlace::Popup);
    QStringList informed;
    // The fixture grants no right to view the checklist, so run() must stop at the message.
    // Comparing the whole list also proves that it is given once only.
    patients::RegistryView view{db, state};
    view.inform = [&](const QString& t) { informed << t; };
    item->run(view);
    EXPECT_EQ(informed, QStringList{noRightText()});
}

}  // namespace
