// The list of referral letters: selection by issue date across the year's turn and by
// supplementary insurer, the insurer's share totalled per letter, automatic row numbers in the
// list's order, edits and deletes under their rights.
#include "core/db/RowVersion.h"
#include "core/display/DateBox.h"
#include "core/money/Money.h"
#include "core/testing/TestDatabase.h"
#include "insurance/referrals/ReferralList.h"
#include "insurance/referrals/ReferralTexts.h"
#include "insurance/referrals_ui/TF_List_Moarefiha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::referrals;

namespace {

// Drives the letter list both through its window and through the editLetter and deleteLetter
// calls, and reads most results back with SQL, so the tests see what was stored. The tests start
// from five letters of one patient, four for insurer 3 and one for insurer 4, issued on both sides
// of the new year. The window's questions and messages land in asked and told, which keep growing
// through a test, so an expected list covers what was said since its start. Rights are switched in
// state while a window is open, and the next action has to obey them.
class ReferralListTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The working date gives typed two-digit years their century: in the searches below "99"
        // becomes 1399 and "00" becomes 1400.
        state.Program_Tarikh = "1400/01/03";
        for (const char* r : {"ab_edit_moarefi", "ab_del_moarefi"}) state.rights.insert(r, 1);
        db.exec("INSERT INTO mokammelha (code_mokammel, name_mokammel) VALUES (3, 'Sina'), (4, 'Dana')");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, shsh) VALUES (100, 'Ali', 'Rezaei', '4411')");
        // Letters around the year's turn, for two insurers; the codes follow the insert order.
        a = add("1399/12/27", 3);
        b = add("1399/12/28", 3);
        c = add("1400/01/01", 4);
        d = add("1400/01/05", 3);
        e = add("1400/01/06", 3);
    }
    // Letter numbers run 1 to 5 through the pre-increment of number. Without a radif argument an
    // invalid QVariant is bound, so the letter starts with a NULL row number, which the numbering
    // test relies on.
    qint64 add(const char* issued, qint64 insurer, const QVariant& radif = {}) {
        return db.insertReturningId(
            "INSERT INTO moarefiha (code_bimar, code_mokammel, shomare_moarefi, tarikh_moarefi, tarikh_etebar_moarefi, radif)"
            " VALUES (100, ?, ?, ?, '1400/06/01', ?)",
            {insurer, ++number, issued, radif}, "code_moarefi");
    }
    // Calling it inside the edit call hands over the current version, so such an edit cannot be
    // refused as stale. A test that wants a stale edit reads the version first and keeps it.
    qint64 version(qint64 letter) {
        return db.scalar("SELECT row_version FROM moarefiha WHERE code_moarefi = ?", {letter}).toLongLong();
    }
    // A letter of 0 makes a visit line that is linked to no letter. The amount goes through Money,
    // so a fraction such as "1000.5" is stored the way the code under test reads it.
    void line(qint64 code, qint64 letter, const char* mokammel) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_darman, code_moarefi, r_mokammel) VALUES (?, 100, 7, ?, ?)",
                {code, letter, Money::parse(mokammel).toVariant()});
    }
    // Replacing ask and tell puts the test in the user's place. Prepared answers are used up from
    // the front, and once they run out every question is answered Yes, so only a No has to be
    // prepared.
    std::unique_ptr<TF_List_Moarefiha> window() {
        auto w = std::make_unique<TF_List_Moarefiha>(state);
        w->ask = [this](const QString& q) { asked << q; return answers.isEmpty() ? true : answers.takeFirst(); };
        w->tell = [this](const QString& t) { told << t; };
        return w;
    }
    // Fills the fields and clicks the real button, so the window's own reading of the bounds is
    // tested too. Index 0 of the insurer box stands for no choice of insurer: a search with it
    // returns letters of insurers 3 and 4 together.
    void search(TF_List_Moarefiha& w, const QString& from, const QString& to, int insurerIndex = 0) {
        w.findChild<QLineEdit*>("DBE_Az_Tarikh")->setText(from);
        w.findChild<QLineEdit*>("DBE_Ta_Tarikh")->setText(to);
        w.findChild<QComboBox*>("DBLCB_code_mokammel")->setCurrentIndex(insurerIndex);
        w.findChild<QPushButton*>("BB_Search")->click();
    }
    // Keeps the order of the rows, so a comparison with an expected list checks the sorting as
    // well as the selection.
    static QList<qint64> codes(const DataTable& t) {
        QList<qint64> out;
        for (int r = 0; r < t.rowCount(); ++r) out << t.value(r, "code_moarefi").toLongLong();
        return out;
    }
    // The column name is put into the SQL text because a placeholder can only stand for a value;
    // callers pass column names of moarefiha.
    QVariant valueOf(qint64 code, const char* column) {
        return db.scalar(QStringLiteral("SELECT %1 FROM moarefiha WHERE code_moarefi = ?").arg(column), {code});
    }
    int number = 0;
    qint64 a = 0, b = 0, c = 0, d = 0, e = 0;
    QStringList asked, told;
    QList<bool> answers;
};
CLINIC_ON_ENGINES(ReferralListTest);

TEST_P(ReferralListTest, SearchByIssueDatesAcrossTheYearsTurnAndByInsurer) {
    auto w = window();
    EXPECT_EQ(w->letters().rowCount(), 5);   // before the first search: every letter
    // Both bounds belong to the range: b is issued on the first day and d on the last, while a,
    // one day earlier, and e, one day later, stay out. As typed, "99" would sort after "00"; only
    // with the full years 1399 and 1400 does the range run forwards.
    search(*w, "99/12/28", "00/01/05");
    EXPECT_EQ(codes(w->letters()), (QList<qint64>{b, c, d}));
    EXPECT_EQ(w->windowTitle(), listCaption(3, w->filter()));
    EXPECT_TRUE(w->windowTitle().contains("1399/12/28"));
    // The search leaves its bounds in the shared insurance state, in full form, where other parts
    // of the program can read them.
    EXPECT_EQ(state.insurance.Tarikh_Az_Gozaresh, "1399/12/28");
    EXPECT_EQ(state.insurance.Tarikh_Ta_Gozaresh, "1400/01/05");

    // findData(3) looks up the entry whose code is 3, which need not be the third in the box. The
    // dates are unchanged, so only c, the letter of insurer 4, drops out.
    search(*w, "99/12/28", "00/01/05", w->findChild<QComboBox*>("DBLCB_code_mokammel")->findData(3));
    EXPECT_EQ(codes(w->letters()), (QList<qint64>{b, d}));

    // An incomplete range keeps the list and says so.
    search(*w, "99/12/2", "00/01/05");
    // "99/12/2" has a day of one digit. The list holds this one message only, which also proves
    // that the two earlier searches said nothing.
    EXPECT_EQ(told, QStringList{msg::DateRange});
    // The rows are still those of the insurer search, although the helper has just set the insurer
    // box back to index 0: a refused search applies none of its fields.
    EXPECT_EQ(codes(w->letters()), (QList<qint64>{b, d}));
}

// The range typed in Persian or Arabic-Indic digits, or with the date box's "-", selects what
// the Latin one selects; letters in a bound are an incomplete range.
TEST_P(ReferralListTest, RangeTypedInAnyDigitsSelectsTheSameLetters) {
    // The last row mixes the forms: a "-" date with a two-digit year against a "/" date with the
    // year written in full.
    const struct {
        const char* from;
        const char* to;
    } ranges[] = {
        {"99/12/28", "00/01/05"},
        {"۹۹/۱۲/۲۸", "۰۰/۰۱/۰۵"},
        {"٩٩/١٢/٢٨", "٠٠/٠١/٠٥"},
        {"۹۹-۱۲-۲۸", "۱۴۰۰/۰۱/۰۵"},
    };
    // Each spelling gets a new window, so the rows it is checked on cannot be left over from the
    // spelling before.
    for (const auto& r : ranges) {
        auto w = window();
        search(*w, QString::fromUtf8(r.from), QString::fromUtf8(r.to));
        EXPECT_EQ(codes(w->letters()), (QList<qint64>{b, c, d})) << r.from;
        EXPECT_EQ(state.insurance.Tarikh_Az_Gozaresh, "1399/12/28") << r.from;
        EXPECT_EQ(state.insurance.Tarikh_Ta_Gozaresh, "1400/01/05") << r.from;
    }
    // One check serves all four spellings, since told is not cleared between them.
    EXPECT_TRUE(told.isEmpty()) << told.join("|").toStdString();
    auto w = window();
    search(*w, QString::fromUtf8("۹۹/ab/۲۸"), QString::fromUtf8("۰۰/۰۱/۰۵"));
    EXPECT_EQ(told, QStringList{msg::DateRange});
    // This window has had no successful search, so it still shows the five letters it opened with.
    EXPECT_EQ(w->letters().rowCount(), 5);
}

TEST_P(ReferralListTest, TotalsSumTheSupplementaryShareOfEachListedLetter) {
    line(9001, b, "1000.5");
    line(9002, b, "2000");
    line(9003, e, "50");   // e is outside the search
    // The 77 marks both letters before the run: c is listed and must lose it, e is not listed and
    // must keep it.
    db.exec("UPDATE moarefiha SET mablagh = 77 WHERE code_moarefi IN (?, ?)", {c, e});
    auto w = window();
    search(*w, "99/12/28", "00/01/05");
    auto* box = w->findChild<QCheckBox*>("CB_Sarjame_Moarefiha");
    // Ticking the box runs the totals at once, and the window then clears the tick. The box thus
    // works as a button, and the second setChecked(true) further down is again a change that
    // starts a run.
    box->setChecked(true);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->text(), msg::TotalsBox);
    // The share of b is 1000.5 + 2000 = 3000.5, summed from its two lines.
    EXPECT_EQ(Money::fromVariant(valueOf(b, "mablagh")), Money::parse("3000.5"));
    EXPECT_EQ(Money::fromVariant(valueOf(c, "mablagh")), Money());   // no lines: 0
    // Checked apart from the amount: the column has to hold a stored 0 and not NULL.
    EXPECT_FALSE(valueOf(c, "mablagh").isNull());
    EXPECT_EQ(Money::fromVariant(valueOf(e, "mablagh")), Money::whole(77));
    w->setCurrentRow(0);
    EXPECT_EQ(w->lines().rowCount(), 2);

    state.rights.insert("ab_edit_moarefi", 0);
    // The 5 is written past the window, so that a run which ignored the missing right would show
    // itself by bringing back 3000.5.
    db.exec("UPDATE moarefiha SET mablagh = 5 WHERE code_moarefi = ?", {b});
    box->setChecked(true);
    EXPECT_EQ(told, QStringList{msg::NoRight});
    EXPECT_EQ(Money::fromVariant(valueOf(b, "mablagh")), Money::whole(5));
}

TEST_P(ReferralListTest, AutomaticNumbersFollowTheListsOrderFromOne) {
    // The letter with the earliest date in the range gets the highest number, so date order and
    // number order disagree and the expected list can tell them apart.
    db.exec("UPDATE moarefiha SET radif = 9 WHERE code_moarefi = ?", {b});
    db.exec("UPDATE moarefiha SET radif = 4 WHERE code_moarefi = ?", {e});
    auto w = window();
    search(*w, "99/12/28", "00/01/05");
    // Unnumbered letters first, by issue date, then by row number.
    EXPECT_EQ(codes(w->letters()), (QList<qint64>{c, d, b}));
    // Only the first run has a prepared No and must leave 9 in place; the second finds answers
    // empty and goes ahead.
    answers = {false};
    w->numberAutomatically();
    EXPECT_EQ(valueOf(b, "radif").toLongLong(), 9);
    w->numberAutomatically();
    EXPECT_EQ(asked, (QStringList{msg::NumberingQuestion, msg::NumberingQuestion}));
    // The numbers follow the list c, d, b and ignore the old ones, so b falls from 9 to 3.
    EXPECT_EQ(valueOf(c, "radif").toLongLong(), 1);
    EXPECT_EQ(valueOf(d, "radif").toLongLong(), 2);
    EXPECT_EQ(valueOf(b, "radif").toLongLong(), 3);
    EXPECT_EQ(valueOf(e, "radif").toLongLong(), 4);   // not listed: untouched
    EXPECT_TRUE(valueOf(a, "radif").isNull());

    state.rights.insert("ab_edit_moarefi", 0);
    // A run would turn this 7 back into 1, so the 7 that remains shows that the missing right
    // stopped it.
    db.exec("UPDATE moarefiha SET radif = 7 WHERE code_moarefi = ?", {c});
    w->numberAutomatically();
    EXPECT_EQ(told, QStringList{msg::NoRight});
    EXPECT_EQ(valueOf(c, "radif").toLongLong(), 7);
}

TEST_P(ReferralListTest, GridEditsAreCheckedAndStored) {
    struct Case {
        const char* column;
        const char* typed;
        QVariant stored;   // invalid: refused, the value stays
    };
    // The cases run in turn on the one letter and build on each other. For example darsad becomes
    // 30, "3x" is refused and leaves the 30, and the Persian digits then make it 40. Spaces around
    // a note are trimmed, and code_bimar cannot be edited here at all.
    for (const Case& x : std::initializer_list<Case>{
             {"tarikh_moarefi", "99/12/29", "1399/12/29"},
             {"tarikh_etebar_moarefi", "00/02/01", "1400/02/01"},
             {"tarikh_moarefi", "99/1/29", {}},
             {"shomare_moarefi", "0", {}},
             {"shomare_moarefi", "445566", 445566},
             {"darsad", "30", 30},
             {"darsad", "3x", {}},
             {"darsad", "۴۰", 40},                 // Persian and Arabic-Indic digits
             {"radif", "١٢", 12},
             {"shomare_moarefi", "۴۴۵۵۶۷", 445567},
             {"sharh", " note ", "note"},
             {"code_bimar", "7", {}}}) {
        // Read anew for each case, because an accepted case before it may have changed the same
        // column.
        const QVariant before = valueOf(a, x.column);
        const Outcome o = editLetter(db, state, a, version(a), x.column, x.typed);
        EXPECT_EQ(o.ok(), x.stored.isValid()) << x.column << " " << x.typed;
        // Compared as text, so that it does not matter which integer type the engine's driver
        // returns.
        EXPECT_EQ(valueOf(a, x.column).toString(), x.stored.isValid() ? x.stored.toString() : before.toString())
            << x.column << " " << x.typed;
    }
    // The amount is kept out of the table above because it is compared as Money, not as text.
    EXPECT_TRUE(editLetter(db, state, a, version(a), "mablagh", "1234.5").ok());
    EXPECT_EQ(Money::fromVariant(valueOf(a, "mablagh")), Money::parse("1234.5"));

    // Through the grid, and refused without the edit right.
    auto w = window();
    auto* grid = w->findChild<QTableWidget*>("DBGrid_Moarefiha");
    // Setting the item's text raises the same change signal as an edit typed by the user, which
    // makes the window save the cell. Row 0 is letter a, the earliest issued, and columnOf finds
    // the grid column for the field.
    grid->item(0, TF_List_Moarefiha::columnOf("darsad"))->setText("45");
    EXPECT_EQ(valueOf(a, "darsad").toLongLong(), 45);
    state.rights.insert("ab_edit_moarefi", 0);
    grid->item(0, TF_List_Moarefiha::columnOf("darsad"))->setText("50");
    EXPECT_EQ(told, QStringList{msg::NoRight});
    EXPECT_EQ(valueOf(a, "darsad").toLongLong(), 45);
}

// Two workstations on one letter: an edit or a delete over the other's later edit or delete
// is refused as stale and the other's change stays, the letter's lines linked as they were.
TEST_P(ReferralListTest, ChangeOverAnotherWorkstationsChangeIsRefused) {
    line(9001, a, "10");
    line(9002, 0, "20");
    auto second = openSecond();
    // The caller passes the version, so both workstations can present the same one and whichever
    // comes second is out of date.
    const auto editOn = [&](Database& d, qint64 v, const char* note) {
        return editLetter(d, state, a, v, "sharh", note);
    };
    // The action named other runs first, on the second connection; mine then runs on db with the
    // version read before either of them.
    const struct {
        const char* name;
        std::function<Outcome(Database&, qint64)> other, mine;
    } cases[] = {
        {"edit over an edit", [&](Database& d, qint64 v) { return editOn(d, v, "theirs"); },
         [&](Database& d, qint64 v) { return editOn(d, v, "mine"); }},
        {"delete over an edit", [&](Database& d, qint64 v) { return editOn(d, v, "theirs"); },
         [&](Database& d, qint64 v) { return deleteLetter(d, state, a, v); }},
        {"edit over a delete", [&](Database& d, qint64 v) { return deleteLetter(d, state, a, v); },
         [&](Database& d, qint64 v) { return editOn(d, v, "mine"); }},
        {"delete over a delete", [&](Database& d, qint64 v) { return deleteLetter(d, state, a, v); },
         [&](Database& d, qint64 v) { return deleteLetter(d, state, a, v); }},
        {"delete over a line linked",
         [&](Database& d, qint64) {
             // This change does not write the letter's own row. What gives it away is the set of
             // lines passed to deleteLetter: the user saw only 9001, while 9001 and 9002 are now
             // linked.
             d.exec("UPDATE morajeat SET code_moarefi = ? WHERE code_morajeh = 9002", {a});
             // A default Outcome counts as success, which the ASSERT_TRUE on the other side's
             // action needs.
             return Outcome{};
         },
         [&](Database& d, qint64 v) { return deleteLetter(d, state, a, v, std::set<qint64>{9001}); }},
    };
    // The aggregates return a row even when the letter is gone, so a deletion can be compared too.
    // A letter noted "theirs" with one line gives "theirs:1|1", and a deleted one gives "-:0|0".
    const auto snapshot = [&] {
        return db.scalar("SELECT COALESCE(MAX(sharh), '-') || ':' || COUNT(*) FROM moarefiha WHERE code_moarefi = ?", {a})
                   .toString() +
               "|" + db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_moarefi = ?", {a}).toString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have edited or deleted the letter, so it is removed if still there
        // and inserted again under the same code, without a note.
        db.exec("DELETE FROM moarefiha WHERE code_moarefi = ?", {a});
        db.exec("INSERT INTO moarefiha (code_moarefi, code_bimar, code_mokammel, shomare_moarefi, tarikh_moarefi,"
                " tarikh_etebar_moarefi) VALUES (?, 100, 3, 1, '1399/12/27', '1400/06/01')", {a});
        db.exec("UPDATE morajeat SET code_moarefi = ? WHERE code_morajeh = 9001", {a});
        // The links are put back as well: 9001 on the letter, 9002 on none.
        db.exec("UPDATE morajeat SET code_moarefi = 0 WHERE code_morajeh = 9002");
        // One version is read for both sides. Reading it again before the second action would make
        // that action current and the test pointless.
        const qint64 read = version(a);
        ASSERT_TRUE(c.other(*second, read).ok());
        const QString theirs = snapshot();
        EXPECT_EQ(c.mine(db, read).message, rowversion::staleMessage());
        EXPECT_EQ(snapshot(), theirs);
    }
}

TEST_P(ReferralListTest, DeleteFromTheListNeedsTheRightAndClearsEveryLink) {
    line(9001, b, "10");
    line(9002, b, "20");
    auto w = window();
    search(*w, "99/12/28", "00/01/05");
    // Row 0 is b, the letter with both visit lines.
    w->setCurrentRow(0);
    state.rights.insert("ab_del_moarefi", 0);
    w->deleteCurrent();   // nothing happens, nothing is asked
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(w->letters().rowCount(), 3);

    state.rights.insert("ab_del_moarefi", 1);
    w->deleteCurrent();
    EXPECT_EQ(asked, QStringList{msg::ListDeleteQuestion});
    EXPECT_EQ(codes(w->letters()), (QList<qint64>{c, d}));
    // With b gone, c moves up into row 0, and the cursor stays on that row.
    EXPECT_EQ(w->currentCode(), c) << "the letter that took the deleted one's place";
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_moarefi = ?", {b}).toLongLong(), 0);

    // A letter deleted from the middle of the list leaves the next one current, not the first.
    search(*w, "99/12/28", "00/01/06");
    ASSERT_EQ(codes(w->letters()), (QList<qint64>{c, d, e}));
    // Row 1 is d; after its deletion e slides into row 1 and becomes current.
    w->setCurrentRow(1);
    w->deleteCurrent();
    EXPECT_EQ(codes(w->letters()), (QList<qint64>{c, e}));
    EXPECT_EQ(w->currentCode(), e);
    // Both of b's lines are still in the table with link 0: deleting a letter unlinks its visit
    // lines and does not delete them.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_moarefi = 0").toLongLong(), 2);
}

}  // namespace
