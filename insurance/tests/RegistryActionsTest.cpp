// The registry's deletes and line cancel: rights, the sheet's lines, both questions, the
// audit row written with the delete; and the edit right.
#include "core/money/Money.h"
#include "insurance/deletes/SheetDeletes.h"
#include "insurance/registry/GridRows.h"
#include "insurance/registry/RegistryActions.h"
#include "insurance/tests/RegistryFixture.h"

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::registry;

namespace {

// Tests the registry at two levels: functions that check rights, ask and tell before they act, and
// the sheetdeletes functions, which take the version or the sheet as it was shown and throw
// StaleRowError when the data has moved on. Questions and messages gather in shared lists, so a
// test clears them where it starts a new step. Sheets such as 1 and 2 come from the base fixture,
// while visit lines are added by the test that needs them.
class RegistryActionsTest : public test::RegistryFixture {
protected:
    QStringList questions, messages;
    QList<bool> answers;
    // The callback works on the fixture's own lists, so several callbacks made in one test share a
    // single queue of answers. With the queue empty the reply is Yes.
    Ask ask() {
        return [this](const QString& q) {
            questions << q;
            return answers.isEmpty() ? true : answers.takeFirst();
        };
    }
    Tell tell() {
        return [this](const QString& t) { messages << t; };
    }
    qint64 sheetVersion(qint64 code) {
        return db.scalar("SELECT row_version FROM noskhehha WHERE code_noskheh = ?", {code}).toLongLong();
    }
    qint64 lineVersion(qint64 code) {
        return db.scalar("SELECT row_version FROM morajeat WHERE code_morajeh = ?", {code}).toLongLong();
    }
    // Table and key names go into the SQL text, since placeholders can only carry values; the code
    // itself is bound.
    bool exists(const char* table, const char* key, qint64 code) {
        return db.scalar(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, key), {code}).toLongLong() > 0;
    }
};

TEST_P(RegistryActionsTest, DeletingASheet) {
    // Gives sheet 2 a line, so that it cannot be deleted; sheet 1 stays without lines.
    addLine(900, 2);
    struct Case {
        const char* name;
        qint64 sheet;
        bool right;
        QList<bool> answers;
        bool deleted;
        QString message;
        int questions;
    };
    // The order matters: the refused cases leave sheet 1 in place for the next one, and only the
    // last deletes it. Lines on the sheet or a missing right end the matter before any question,
    // and a No to the first question keeps the second from being asked.
    const Case cases[] = {
        {"a sheet with lines, even with the right", 2, true, {}, false, insurance::sheetdeletes::sheetHasLinesText(), 0},
        {"no right", 1, false, {}, false, noDeleteRightText(), 0},
        {"no to the first question", 1, true, {false}, false, {}, 1},
        {"no to the second question", 1, true, {true, false}, false, {}, 2},
        {"yes twice", 1, true, {true, true}, true, {}, 2},
    };
    // The audit names the patient by first name, as the sheet list's name column does.
    db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (101, 'Sara', 'Karimi')");
    for (const Case& c : cases) {
        state.rights["ab_del_noskheh"] = c.right ? 1 : 0;
        questions.clear();
        messages.clear();
        answers = c.answers;
        // Counted before the call, so that each case is judged by the audit rows it adds itself.
        const qint64 audits = auditRows();
        // The version is read just before the delete, so no refusal here can come from a stale
        // sheet.
        EXPECT_EQ(deleteSheet(db, state, c.sheet, sheetVersion(c.sheet), ask(), tell()), c.deleted) << c.name;
        EXPECT_EQ(exists("noskhehha", "code_noskheh", c.sheet), !c.deleted) << c.name;
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.name;
        EXPECT_EQ(questions.size(), c.questions) << c.name;
        EXPECT_EQ(auditRows() - audits, c.deleted ? 1 : 0) << c.name;
    }
    // Only the last case deleted anything, so the table holds a single audit row.
    const Row audit = db.first("SELECT code_user, code_amaliat, id_delete, tozihat, sharh FROM List_Del_Edit");
    EXPECT_EQ(audit.integer("code_amaliat"), 1);
    // A sheet's deletion is recorded with id_delete 1; a line's deletion, in the next test, with
    // 2.
    EXPECT_EQ(audit.integer("id_delete"), 1);
    EXPECT_EQ(audit.integer("code_user"), 1);
    // The audit text lists the deleted sheet's columns as name=[value] and closes with [Del]. Only
    // its start and end are checked, which leaves the columns between them free to change.
    EXPECT_TRUE(audit.text("tozihat").startsWith("Code_Bimar=[101],Code_Pezeshk=[10],r_noskheh=[1000]"));
    EXPECT_TRUE(audit.text("tozihat").endsWith("][Del]"));
    EXPECT_TRUE(audit.text("sharh").contains(QStringLiteral(" كد بيمار :101 نام  : Sara كاربر :"))) << audit.text("sharh").toStdString();
}

TEST_P(RegistryActionsTest, DeletingAndCancellingALine) {
    addLine(900, 2);
    addLine(901, 2);
    state.rights["ab_del_noskheh"] = 0;
    EXPECT_FALSE(deleteLine(db, state, 2, 900, lineVersion(900), ask(), tell()));
    EXPECT_EQ(messages, QStringList{noDeleteRightText()});
    EXPECT_TRUE(questions.isEmpty());

    state.rights["ab_del_noskheh"] = 1;
    // A Yes followed by a No must leave the line in place and write no audit row.
    answers = {true, false};
    EXPECT_FALSE(deleteLine(db, state, 2, 900, lineVersion(900), ask(), tell()));
    EXPECT_TRUE(exists("morajeat", "code_morajeh", 900));
    EXPECT_EQ(auditRows(), 0);

    // Both prepared answers are used up, so this call gets Yes twice and goes through.
    EXPECT_TRUE(deleteLine(db, state, 2, 900, lineVersion(900), ask(), tell()));
    EXPECT_FALSE(exists("morajeat", "code_morajeh", 900));
    EXPECT_EQ(auditRows(), 1);
    EXPECT_EQ(db.first("SELECT id_delete FROM List_Del_Edit").integer("id_delete"), 2);
    // The sheet's totals stay until they are computed again.
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT r_noskheh FROM noskhehha WHERE code_noskheh = 2")), Money::whole(2000));

    // Cancel: the line leaves the sheet with its amounts; refused without the right.
    messages.clear();
    EXPECT_FALSE(cancelLine(db, state, 901, tell()));
    EXPECT_EQ(messages, QStringList{noCancelRightText()});
    // Cancelling has a right of its own: the delete right granted above did not let the first
    // attempt through.
    state.rights["ab_ebtal_noskheh"] = 1;
    EXPECT_TRUE(cancelLine(db, state, 901, tell()));
    const Row line = db.first("SELECT code_noskheh, r_bimeh FROM morajeat WHERE code_morajeh = 901");
    // The row itself survives with sheet code 0 and still has its share of 600, unlike a deleted
    // line, which is gone.
    EXPECT_EQ(line.integer("code_noskheh"), 0);
    EXPECT_EQ(Money::fromVariant(line.value("r_bimeh")), Money::whole(600));
}

TEST_P(RegistryActionsTest, EditsNeedTheRightAndTouchOnlyTheGridsColumns) {
    // The right is not among those the fixture grants, so the first call is refused.
    EXPECT_FALSE(mayEdit(state, tell()));
    EXPECT_EQ(messages, QStringList{noEditRightText()});
    state.rights["ab_edit_noskheh"] = 1;
    EXPECT_TRUE(mayEdit(state, tell()));
    // Still the one message from the refusal: a granted edit says nothing.
    EXPECT_EQ(messages.size(), 1);

    saveSheetCell(db, 1, "sh_bimeh", "777");
    saveSheetCell(db, 1, "code_noskheh", 99);   // the key is not the grid's to change
    saveSheetCell(db, 1, "name_bimeh", "x");    // a looked-up name is not the sheet's
    EXPECT_EQ(db.scalar("SELECT sh_bimeh FROM noskhehha WHERE code_noskheh = 1").toString(), "777");
    // Writes to columns that may not be changed are ignored without an exception, so the sheet
    // must still be found under its old key.
    EXPECT_TRUE(exists("noskhehha", "code_noskheh", 1));
    addLine(900, 1);
    // The grid calls the column bimeh_r and the table r_bimeh; saveLineCell translates the name.
    saveLineCell(db, 900, "bimeh_r", Money::whole(5).toVariant());
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT r_bimeh FROM morajeat WHERE code_morajeh = 900")), Money::whole(5));
}

TEST_P(RegistryActionsTest, TypedCellsAreReadIntoTheirColumnAndLinesKeepTheirVersion) {
    // Letters in a number or an amount are refused, never stored as 0; an emptied number is NULL.
    EXPECT_THROW(saveSheetCell(db, 1, "sen", "abc"), InputError);
    EXPECT_THROW(saveSheetCell(db, 1, "r_noskheh", "12x"), InputError);
    // An amount may not be emptied, whereas an emptied plain number such as sen is stored as NULL.
    EXPECT_THROW(saveSheetCell(db, 1, "r_noskheh", ""), InputError);
    saveSheetCell(db, 1, "sen", QString::fromUtf8("۴۲"));
    EXPECT_EQ(db.scalar("SELECT sen FROM noskhehha WHERE code_noskheh = 1").toLongLong(), 42);
    // A lone space counts as an emptied cell.
    saveSheetCell(db, 1, "sen", " ");
    EXPECT_TRUE(db.scalar("SELECT sen FROM noskhehha WHERE code_noskheh = 1").isNull());
    // The comma is read as a thousands separator, giving 1250.
    saveSheetCell(db, 1, "r_noskheh", "1,250");
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT r_noskheh FROM noskhehha WHERE code_noskheh = 1")), Money::whole(1250));

    // A line changed at another workstation since it was read is not overwritten.
    addLine(900, 1);
    const qint64 read = db.scalar("SELECT row_version FROM morajeat WHERE code_morajeh = 900").toLongLong();
    // The first save uses the version just read and moves the row on to a new one.
    saveLineCell(db, 900, "bimeh_r", "7", read);
    // The same old version is refused although another column is being written: the check covers
    // the whole line, not the single cell.
    EXPECT_THROW(saveLineCell(db, 900, "bimar_r", "8", read), StaleRowError);
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT r_bimeh FROM morajeat WHERE code_morajeh = 900")), Money::whole(7));
    EXPECT_THROW(saveLineCell(db, 900, "tedad_darman", "two"), InputError);
}

// Two workstations on one sheet and its lines: each delete or edit over the other's later
// change is refused as stale and leaves what the other left; the quick delete never takes a
// line the other workstation linked to the sheet, changed or deleted since it was shown.
TEST_P(RegistryActionsTest, ChangeOverAnotherWorkstationsChangeIsRefused) {
    auto second = openSecond();
    // Holds what a user had on screen: both versions and the sheet as shown. Both sides of a case
    // receive the same copy, so the second to act is out of date.
    struct Read {
        qint64 sheet, line, sheetVersion, lineVersion;
        insurance::sheetdeletes::ShownSheet shown;
    };
    const auto editSheet = [](Database& d, const Read& r, const char* note) {
        saveSheetCell(d, r.sheet, "sharh", note, r.sheetVersion);
    };
    const auto editLine = [](Database& d, const Read& r, const char* amount) {
        saveLineCell(d, r.line, "bimeh_r", amount, r.lineVersion);
    };
    struct Case {
        const char* name;
        std::function<void(const Read&)> other, mine;
    };
    const std::vector<Case> cases = {
        {"sheet edit over an edit", [&](const Read& r) { editSheet(*second, r, "theirs"); },
         [&](const Read& r) { editSheet(db, r, "mine"); }},
        {"sheet delete over an edit", [&](const Read& r) { editSheet(*second, r, "theirs"); },
         [&](const Read& r) { insurance::sheetdeletes::deleteSheet(db, state, r.sheet, r.sheetVersion); }},
        {"sheet delete over a delete",
         [&](const Read& r) { insurance::sheetdeletes::deleteSheet(*second, state, r.sheet, r.sheetVersion); },
         [&](const Read& r) { insurance::sheetdeletes::deleteSheet(db, state, r.sheet, r.sheetVersion); }},
        {"line delete over a line edit", [&](const Read& r) { editLine(*second, r, "7"); },
         [&](const Read& r) { insurance::sheetdeletes::deleteLine(db, state, r.sheet, r.line, r.lineVersion); }},
        {"line delete over a delete",
         [&](const Read& r) { insurance::sheetdeletes::deleteLine(*second, state, r.sheet, r.line, r.lineVersion); },
         [&](const Read& r) { insurance::sheetdeletes::deleteLine(db, state, r.sheet, r.line, r.lineVersion); }},
        {"quick delete over a line linked",
         [&](const Read& r) {
             // The new line's code is free because the lines of successive sheets lie ten apart:
             // 511 falls between 510 and 520. The sheet's own row is not written, so the quick
             // delete has to notice the extra line by comparing with what was shown.
             second->execute("INSERT INTO morajeat (code_morajeh, code_noskheh, code_bimar) VALUES (?, ?, 101)",
                             {r.line + 1, r.sheet});
         },
         [&](const Read& r) { insurance::sheetdeletes::deleteSheetWithLines(db, state, r.sheet, r.shown); }},
        {"quick delete over a line edit", [&](const Read& r) { editLine(*second, r, "7"); },
         [&](const Read& r) { insurance::sheetdeletes::deleteSheetWithLines(db, state, r.sheet, r.shown); }},
        {"quick delete over a sheet edit", [&](const Read& r) { editSheet(*second, r, "theirs"); },
         [&](const Read& r) { insurance::sheetdeletes::deleteSheetWithLines(db, state, r.sheet, r.shown); }},
    };
    // Lists the sheet's code and note and then its lines with their amounts, in code order so that
    // two snapshots can be compared. A deleted sheet without lines gives an empty list.
    const auto snapshot = [&](const Read& r) {
        QStringList out;
        for (const Row& x : db.rows("SELECT code_noskheh, sharh FROM noskhehha WHERE code_noskheh = ?", {r.sheet}))
            out << x.text("code_noskheh") + x.text("sharh");
        for (const Row& x : db.rows("SELECT code_morajeh, r_bimeh FROM morajeat WHERE code_noskheh = ? ORDER BY 1", {r.sheet}))
            out << x.text("code_morajeh") + "=" + Money::fromVariant(x.value("r_bimeh")).toPlainText();
        return out;
    };
    qint64 code = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sheet without lines for the sheet's own deletes, one with a line otherwise.
        const qint64 sheet = ++code, line = code * 10;
        db.execute("INSERT INTO noskhehha (code_noskheh, code_bimar, r_noskheh) VALUES (?, 101, 0)", {sheet});
        // The start of the case's name decides whether the sheet gets a line, so renaming a case
        // can change what it tests.
        if (!QString(c.name).startsWith("sheet delete")) addLine(line, sheet);
        // Everything is read before either side acts. For a sheet without a line the line's
        // version has no meaning, and those cases do not use it.
        const Read r{sheet, line, sheetVersion(sheet), lineVersion(line), insurance::sheetdeletes::readShownSheet(db, sheet)};
        c.other(r);
        const QStringList theirs = snapshot(r);
        // The refusal alone is not enough: the snapshot after it must equal the one taken when the
        // other side had finished.
        EXPECT_THROW(c.mine(r), StaleRowError);
        EXPECT_EQ(snapshot(r), theirs);
    }
}

// A line added in the grid takes the sheet's date, and the month beside it as every saved
// line keeps it.
TEST_P(RegistryActionsTest, ALineAddedInTheGridTakesItsSheetsDateAndMonth) {
    // The month is the middle part of the sheet's date, 5 for 1402/05/10 and 6 for 1402/06/01; two
    // sheets in different months rule out a fixed value.
    for (const auto& [sheet, tarikh, month] : {std::tuple{2, "1402/05/10", 5}, {3, "1402/06/01", 6}}) {
        const qint64 code = addLineRow(db, state, sheet);
        // A code of 0 would mean that no line was added, and the row read below would then not
        // exist.
        ASSERT_NE(code, 0) << sheet;
        const Row l = db.first("SELECT tarikh, code_mah FROM morajeat WHERE code_morajeh = ?", {code});
        EXPECT_EQ(l.text("tarikh"), tarikh) << sheet;
        // A NULL month is turned into -1, so it fails the check visibly instead of being read as a
        // number.
        EXPECT_EQ(l.value("code_mah").isNull() ? -1 : l.integer("code_mah"), month) << sheet;
    }
}

CLINIC_ON_ENGINES(RegistryActionsTest);

}  // namespace
