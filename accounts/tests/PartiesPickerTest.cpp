/*
 * Checks the party picker as a window, as the search and quick-add functions beneath it, and as a
 * hook that other desks call by name. Input and result both travel through the shared state: the
 * caller sets a search text or a code to show, the window opens on them, and closing it writes the
 * chosen party back for handedBack to read. Questions and messages go to lists in the fixture
 * instead of message boxes, so a test can compare them and nothing blocks. The tests are
 * parameterised over the database engines.
 */
#include "PartiesFixture.h"
#include "accounts/parties/Parties.h"
#include "accounts/parties/PartyPicker.h"
#include "accounts/parties/PickerSearch.h"
#include "accounts/parties_ui/PartyWindows.h"
#include "accounts/parties_ui/TF_Moshtari_Kholase.h"
#include "core/errors/InputError.h"
#include "core/module/NamedHooks.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::parties;

namespace {

class PartyPickerTest : public test::PartiesTest {
protected:
    // Both names contain "Sadaf", so a search on it alone finds two parties. The detail codes are
    // 3000 plus the party code, which lets a test work out the expected one.
    void SetUp() override {
        PartiesTest::SetUp();
        party(7, "Dental Lab Sadaf", "09120000007", "021-7", "3007", DentalLaboratory, {}, "CARD-7");
        party(8, "Sadaf Supplies", "09120000008", "021-8", "3008");
    }
    // A picker as its caller opens it: inputs set first.
    std::unique_ptr<TF_Moshtari_Kholase> open(const QString& search, qint64 preselect) {
        // The inputs have to be in the state before the window is built, since the window gets
        // nothing but the state.
        state.accounts.Moshtari_Jostejo = search;
        state.Code_Moshtari_Entekhabi = preselect;
        auto w = std::make_unique<TF_Moshtari_Kholase>(state);
        w->tell = [this](const QString& t) { told << t; };
        // The question is recorded before it is answered, so a test sees what was asked whatever
        // the answer is.
        w->ask = [this](const QString& q) { asked << q; return answer; };
        return w;
    }
    static QLineEdit* edit(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    static QTableWidget* grid(QWidget& w) { return w.findChild<QTableWidget*>("DBGrid1"); }
    QStringList told, asked;
    bool answer = true;
};
CLINIC_ON_ENGINES(PartyPickerTest);

TEST_P(PartyPickerTest, WhatItOpensWithAndWhatItHandsBackHoweverItCloses) {
    struct Case {
        const char* what;
        QString search;
        qint64 preselect;
        bool escape;
        qint64 handedBack;
        QString barcodeBox;
    };
    // Cases one and two differ in how the window closes, with the same effect: the current row is
    // handed back. The last case also sets a code to show, 7, and still expects 0, so a search
    // text wins over that code.
    const std::vector<Case> cases{
        {"a search text finds by name or card; Enter takes the row", "CARD-7", 0, false, 7, {}},
        {"the close key still hands back the row under the cursor", "Sadaf Sup", 0, true, 8, {}},
        {"a party to show", {}, 8, false, 8, {}},
        {"nothing asked: a closed list hands back 0", {}, 0, true, 0, {}},
        {"a text matching nobody: empty list, the text in the card box", "nobody", 7, false, 0, "nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A leftover value from an earlier pick. The cases that hand back 0 expect an empty detail
        // code, so they fail if closing leaves this one standing.
        state.accounts.Code_Tafzil_Entekhabi = "stale";
        auto w = open(c.search, c.preselect);
        w->show();
        EXPECT_EQ(edit(*w, "E_Barcode")->text(), c.barcodeBox);
        // Escape is sent to the window and Enter to the grid, because taking a row is the grid's
        // key.
        QTest::keyClick(c.escape ? static_cast<QWidget*>(w.get()) : grid(*w), c.escape ? Qt::Key_Escape : Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
        const PartyChoice got = handedBack(state);
        EXPECT_EQ(state.Code_Moshtari_Entekhabi, c.handedBack);
        // For party 7 this expects 3000 + 7, "3007"; for 0 it expects an empty text.
        EXPECT_EQ(got.code_tafzil, c.handedBack ? QString::number(3000 + c.handedBack) : QString());
        if (c.handedBack == 7) { EXPECT_EQ(got.name_moshtari, "Dental Lab Sadaf"); }
    }
}

TEST_P(PartyPickerTest, TheBoxesSearchBoundAndACodeThatIsNoNumberIsRefused) {
    auto w = open({}, 0);
    w->show();
    edit(*w, "E_Name_Moshtari")->setText("Sadaf");
    // The name alone matches both parties; the telephone narrows the list to party 8, so the boxes
    // are joined with AND.
    edit(*w, "E_Tel")->setText("021-8");
    ASSERT_TRUE(w->runSearch());
    EXPECT_EQ(grid(*w)->rowCount(), 1);
    edit(*w, "E_Tel")->clear();
    // The quote and the rest are searched for as letters. No name contains them, so the search
    // succeeds with an empty list.
    edit(*w, "E_Name_Moshtari")->setText("' OR 1=1 --");
    ASSERT_TRUE(w->runSearch());
    EXPECT_EQ(grid(*w)->rowCount(), 0);
    edit(*w, "E_Name_Moshtari")->clear();
    // The code is compared as a number, so "7 OR 1=1" is refused whole, with one message, and is
    // not read as 7.
    edit(*w, "E_Code_Moshtari")->setText("7 OR 1=1");
    EXPECT_FALSE(w->runSearch());
    EXPECT_EQ(told.size(), 1);
    const accounts::registers::Clause c = pickerClause({"na'me", "t%l", "mob", "4", "card"});
    // The texts become contains-patterns, with a typed percent sign escaped by an exclamation
    // mark: "t%l" turns into "%t!%l%". The code is bound as the bare number 4, without wildcards.
    EXPECT_EQ(c.params, (QVariantList{"%na'me%", "%t!%l%", "%mob%", 4, "%card%"}));
    EXPECT_FALSE(c.sql.contains("na'me"));
}

TEST_P(PartyPickerTest, AMobileNumberNobodyHasOffersTheQuickAdd) {
    // Removes the two parties of SetUp, so that the mobile number is unknown, the counts start
    // from 0 and the first code given is 1.
    db.exec("DELETE FROM moshtari");
    auto w = open({}, 0);
    w->show();
    edit(*w, "E_Name_Moshtari")->setText(" New Lab ");
    edit(*w, "E_Tel")->setText("021-9");
    edit(*w, "E_Mobil")->setText("09129999999");
    edit(*w, "E_Barcode")->setText(" C9");

    // Without the right to add admission lines: asked, refused, nothing added, even though
    // the register's own add right is there.
    grant({"AB_insert_moshtari"});
    grant({"AB_Insert_Darman"}, false);
    QTest::keyClick(edit(*w, "E_Mobil"), Qt::Key_Return);
    // value(0) gives an empty text if nothing was asked, so the comparison fails instead of
    // reading past the list. The name appears trimmed although it was typed with spaces around it.
    EXPECT_EQ(asked.value(0), QString::fromUtf8("آيا مورد جديد اضافه شود ؟      نام :New Lab    تلفن :021-9    موبايل : 09129999999"));
    EXPECT_EQ(told, QStringList{texts::NoRight});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM moshtari").toInt(), 0);

    // The two rights are now swapped: the quick add goes through on the admission right alone.
    grant({"AB_insert_moshtari"}, false);
    grant({"AB_Insert_Darman"});
    QTest::keyClick(edit(*w, "E_Mobil"), Qt::Key_Return);
    const Row added = db.first("SELECT * FROM moshtari");
    EXPECT_EQ(added.integer("code_moshtari"), 1) << "an empty table starts at 1";
    EXPECT_EQ(added.text("code_tafzil"), "1");
    EXPECT_EQ(added.text("name_moshtari"), "New Lab");
    EXPECT_EQ(added.text("barcode"), " C9") << "the card box as typed";
    EXPECT_EQ(added.integer("foroshande_kala"), 1);
    EXPECT_EQ(added.integer("daraje"), 0);
    EXPECT_EQ(added.text("tarikh"), "1403/05/20");
    EXPECT_EQ(w->windowTitle(), texts::FoundCaption + "1") << "the caption counts the party listed";
    w->close();
    EXPECT_EQ(handedBack(state).code_moshtari, 1) << "the new party is handed back";

    // With no telephone nothing is offered.
    asked.clear();
    // The telephone is a single space, which counts as empty even though name and mobile are
    // filled.
    EXPECT_FALSE(quickAddOffered({"Name", " ", "0912", {}, {}}));
}

// The quick add writes the texts the register would refuse with the register's own check and
// message, on both engines (SQLite would keep a million characters, PostgreSQL refuse them in
// its driver's words). (The picker's boxes are as wide as the columns: callers that hand it
// longer texts meet this check.)
TEST_P(PartyPickerTest, TheQuickAddRefusesOverlongTextsAsTheRegisterDoes) {
    // Each refusal needs its own right in place, or the rights check would answer first: the
    // register's comes from the base fixture, the quick add's is granted here.
    grant({"AB_Insert_Darman"});
    const QString huge(1000000, QLatin1Char('7'));
    struct Case { const char* column; PickerSearch typed; };
    const Case cases[] = {
        {"name_moshtari", {huge, "021-9", "0912", {}, {}}},
        {"tel", {"New Lab", huge, "0912", {}, {}}},
        {"mobil", {"New Lab", "021-9", huge, {}, {}}},
    };
    const int before = db.scalar("SELECT COUNT(*) FROM moshtari").toInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // A new row each time, so only the column under test is too long. For name_moshtari the
        // second insert replaces "New Lab".
        PartyRow row = newParty(db, state);
        row.insert("name_moshtari", "New Lab");
        row.insert(c.column, huge);
        QString registers;
        try {
            store(db, state, row);
        } catch (const InputError& e) {
            registers = e.message();
        }
        // Without this, a register that accepted the row would leave an empty text to compare the
        // quick add's message with.
        ASSERT_FALSE(registers.isEmpty()) << "the register refuses it";
        try {
            quickAdd(db, state, c.typed);
            ADD_FAILURE() << "the quick add stored it";
        } catch (const InputError& e) {
            EXPECT_EQ(e.message(), registers);
        }
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM moshtari").toInt(), before);
}

TEST_P(PartyPickerTest, CallersPickThroughTheWindowName) {
    // A stand-in picker, as a desk's test would install it.
    QString searched;
    // A value no caller passes, so a hook that did not run shows up as -1.
    qint64 shown = -1;
    // The hook captures this test's local variables by reference, so it must be replaced before
    // the test returns.
    modules::setHook(PickerWindow, [&](AppState& s, const QVariantList&) {
        searched = s.accounts.Moshtari_Jostejo;
        shown = s.Code_Moshtari_Entekhabi;
        handBack(s, {7, "3007", "Dental Lab Sadaf"});
        return QVariant();
    });
    const PartyChoice c = pickParty(state, nullptr, "Sadaf", 8);
    EXPECT_EQ(searched, "Sadaf");
    EXPECT_EQ(shown, 8);
    EXPECT_EQ(c.code_moshtari, 7);
    EXPECT_EQ(c.code_tafzil, "3007");
    // The search text is emptied after the pick, so the next opening does not search on it again.
    EXPECT_TRUE(state.accounts.Moshtari_Jostejo.isEmpty());
    modules::setHook(PickerWindow, [](AppState& s, const QVariantList&) {
        TF_Moshtari_Kholase w(s);
        // exec() blocks until the dialog ends, so the rejection is queued first and runs once the
        // dialog's own event loop starts.
        QTimer::singleShot(0, &w, [&w] { w.reject(); });
        w.exec();
        return QVariant();
    });
    EXPECT_FALSE(pickParty(state, nullptr).chosen()) << "closed without a list: nothing";
    registerPartyWindows();
}

}  // namespace

// A million-character search, typed into the picker's boxes or handed to it by another desk,
// searches on its first characters instead of ending in SQLite's raw "LIKE pattern too complex".
TEST_P(PartyPickerTest, AnOverlongSearchTextSearchesInsteadOfFailing) {
    const QString huge(1000000, QLatin1Char('a'));
    Rows rows;
    // All three texts are too long at once, the card text with a different beginning, so a limit
    // missing on one of the boxes would show here.
    EXPECT_NO_THROW(rows = pickerSearch(db, pickerClause({huge, huge, {}, {}, "CARD" + huge})));
    EXPECT_TRUE(rows.empty());
    // Both parties contain "Sadaf", so the empty list below also shows that the shortened text
    // keeps more than those five letters.
    state.accounts.Moshtari_Jostejo = "Sadaf" + huge;
    PickerOpening opening;
    EXPECT_NO_THROW(opening = pickerOpening(db, state));
    EXPECT_TRUE(opening.rows.empty());
}
