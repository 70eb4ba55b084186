/*
 * Exercises the manual ledger commands against a real database: rights, saving, stale edits,
 * listing and searching, party lookup, and the hand-over of a voucher's debits to a credit row.
 * Most tests seed rows with the fixture's book, call a command with the shared session state, then
 * read the table back. Saves and deletes depend on the version a row was read with, so a row has
 * to be fetched again after each change. The hand-over travels through the session state: one call
 * fills it, the next takes it and clears it.
 */
#include "accounts/tests/LedgerFixture.h"
#include "core/db/Schema.h"
#include "core/errors/InputError.h"

using namespace clinic;
using namespace clinic::accounts;
using accounts::ledger::Side;

namespace {

class LedgerEntryTest : public test::LedgerFixture {};
CLINIC_ON_ENGINES(LedgerEntryTest);

// Keeps the order of the rows, so comparisons against its result check sorting as well as
// membership.
std::vector<qint64> ids(const Rows& rows) {
    std::vector<qint64> out;
    for (const Row& r : rows) out.push_back(r.integer("id"));
    return out;
}

TEST_P(LedgerEntryTest, EachCommandRefusedWithoutItsRight) {
    const qint64 id = book("7", "100", "0");
    struct Case { const char* right; std::function<void()> run; };
    const std::vector<Case> cases = {
        {"ab_hesabdari", [&] { accounts::ledger::requireOpen(state); }},
        {"ab_insert_hesab", [&] { accounts::ledger::newManualRow(state); }},
        {"ab_insert_hesab", [&] {
             // saveManualRow serves both inserts and edits: a row built afresh needs the insert
             // right, while one loaded with its id, as in the next case, needs the edit right.
             LedgerRow r;
             r.codeTafzil = "7";
             r.bed = Money::whole(5);
             accounts::ledger::saveManualRow(db, state, Side::Debit, r);
         }},
        {"ab_edit_hesab", [&] {
             LedgerRow r = *ledgerRow(db, id);
             r.bed = Money::whole(1);
             accounts::ledger::saveManualRow(db, state, Side::Debit, r);
         }},
        {"ab_edit_hesab", [&] { accounts::ledger::setHiddenFromBreakdown(db, state, id, true); }},
        {"ab_del_hesab", [&] { accounts::ledger::deleteRow(db, state, id); }},
    };
    for (const Case& c : cases) {
        // take removes the right and returns its value, which is put back after the case, so each
        // command runs with exactly one right missing.
        const QVariant had = state.rights.take(c.right);
        try {
            c.run();
            ADD_FAILURE() << c.right << " not checked";
        } catch (const InputError& e) {
            // The text is compared because InputError is also thrown for bad amounts and dates;
            // the type alone would not prove that the right was what stopped the command.
            EXPECT_EQ(e.message(), accounts::ledger::noRightText());
        }
        state.rights[c.right] = had;
    }
    // Nothing changed: the one row is as booked.
    const Rows all = db.rows("SELECT * FROM hesab");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(Money::fromVariant(all[0].value("bed")), Money::whole(100));
    EXPECT_EQ(all[0].integer("adam_namayesh_dar_tafkik_be_hesab"), 0);
}

TEST_P(LedgerEntryTest, SaveKeepsOneSideAndRefusesAmountsOfZeroOrLess) {
    for (const char* typed : {"", "  ", "0", "-5", "abc"})
        EXPECT_THROW(accounts::ledger::amountOf(typed), InputError) << typed;
    // Grouping commas are accepted in typed amounts.
    EXPECT_EQ(accounts::ledger::amountOf("1,250,000"), Money::whole(1250000));
    // Too many digits is told as too large, with the limit, never as "zero or less".
    try {
        accounts::ledger::amountOf("99999999999999999999");
        ADD_FAILURE() << "a huge amount was accepted";
    } catch (const InputError& e) {
        EXPECT_EQ(e.message(), accounts::ledger::amountTooLargeText());
        EXPECT_TRUE(e.message().contains("922,337,203,685,477")) << e.message().toStdString();
    }

    LedgerRow r = accounts::ledger::newManualRow(state);
    EXPECT_EQ(r.tarikh, "1405/02/10");
    EXPECT_EQ(r.codePay, 1);
    EXPECT_EQ(r.codeBabat, 1);
    r.codeTafzil = "0012";
    r.bes = Money::whole(40);   // typed into the greyed credit box of the debit window
    // Only the side being saved counts: the debit is still zero, so the 40 in credit does not make
    // the row valid.
    EXPECT_THROW(accounts::ledger::saveManualRow(db, state, Side::Debit, r), InputError);
    // Both sides are now filled, 90 and 40. Plain appending refuses such a row, but a debit save
    // drops the 40, as the zero credit read back below shows.
    r.bed = Money::whole(90);
    // A manual row needs a valid date of its own. An empty one is refused here, whereas
    // appendLedgerRow fills in the working date; month 13 and dashes instead of slashes fail too.
    for (const char* bad : {"", "1405/13/01", "1405-02-10"}) {
        LedgerRow badDate = r;
        badDate.tarikh = bad;
        EXPECT_THROW(accounts::ledger::saveManualRow(db, state, Side::Debit, badDate), InputError) << bad;
    }
    const qint64 id = accounts::ledger::saveManualRow(db, state, Side::Debit, r);
    auto saved = *ledgerRow(db, id);
    EXPECT_EQ(saved.bed, Money::whole(90));
    EXPECT_EQ(saved.bes, Money());
    EXPECT_EQ(saved.codeTafzil, "0012");
    EXPECT_EQ(saved.codeUserEdit, 0);

    // An edit is stamped with its user and time and may not zero the amount.
    state.Program_Code_User = 9;
    saved.bed = Money();
    // The refused edit leaves the stored version as it was, so the same loaded row can be
    // corrected to 95 and saved next.
    EXPECT_THROW(accounts::ledger::saveManualRow(db, state, Side::Debit, saved), InputError);
    saved.bed = Money::whole(95);
    saved.sharh = "اصلاح";
    accounts::ledger::saveManualRow(db, state, Side::Debit, saved);
    const auto edited = *ledgerRow(db, id);
    EXPECT_EQ(edited.bed, Money::whole(95));
    EXPECT_EQ(edited.codeUserEdit, 9);
    // The edit by user 9 leaves the inserting user, 4 from the fixture, untouched.
    EXPECT_EQ(edited.codeUserInsert, 4);
    EXPECT_EQ(edited.editTime, QDateTime(QDate(2026, 4, 30), QTime(11, 0)));

    // Two workstations read the row; the later save or delete is refused, not written over.
    const LedgerRow first = *ledgerRow(db, id);
    // Both copies carry the version read here. Saving mine with 96 moves the stored version on, so
    // the save of 97 and the delete with the first version are both stale, and 96 stays.
    LedgerRow second = first;
    LedgerRow mine = first;
    mine.bed = Money::whole(96);
    accounts::ledger::saveManualRow(db, state, Side::Debit, mine);
    second.bed = Money::whole(97);
    EXPECT_THROW(accounts::ledger::saveManualRow(db, state, Side::Debit, second), StaleRowError);
    EXPECT_THROW(accounts::ledger::deleteRow(db, state, id, first.version), StaleRowError);
    EXPECT_EQ(ledgerRow(db, id)->bed, Money::whole(96));

    EXPECT_TRUE(accounts::ledger::deleteRow(db, state, id, ledgerRow(db, id)->version));
    EXPECT_FALSE(ledgerRow(db, id).has_value());
    // Deleting a row that is already gone, with no version given, returns false instead of
    // throwing.
    EXPECT_FALSE(accounts::ledger::deleteRow(db, state, id));
}

// A detail code typed in any digits is booked, edited and searched in Latin ones.
TEST_P(LedgerEntryTest, DetailCodesTypedInAnyDigitsAreKeptAndFoundInLatinOnes) {
    // The same code in Latin, Persian and Arabic-Indic digits; the last two look alike but are
    // different characters.
    const char* const typed[] = {"0034", "۰۰۳۴", "٠٠٣٤"};
    for (const char* code : typed) {
        SCOPED_TRACE(code);
        // Rows of the earlier passes end up with the same code 00345, so they would also turn up
        // in this pass's searches.
        db.exec("DELETE FROM hesab");
        LedgerRow r = accounts::ledger::newManualRow(state);
        r.codeTafzil = QString::fromUtf8(code);
        r.bed = Money::whole(90);
        r.id = accounts::ledger::saveManualRow(db, state, Side::Debit, r);
        EXPECT_EQ(db.scalar("SELECT code_tafzil FROM hesab WHERE id=?", {r.id}).toString(), "0034");
        // r is not reloaded after the insert, so its version is brought up to the stored one
        // before the edit.
        r.version = db.scalar("SELECT row_version FROM hesab WHERE id=?", {r.id}).toLongLong();
        // The added 5 is Latin, so two of the three codes mix digit sets within one string and
        // must still be stored as 00345.
        r.codeTafzil = QString::fromUtf8(code) + "5";
        accounts::ledger::saveManualRow(db, state, Side::Debit, r);
        EXPECT_EQ(db.scalar("SELECT code_tafzil FROM hesab WHERE id=?", {r.id}).toString(), "00345");
        for (const char* search : typed) {
            accounts::ledger::Filter f;
            f.codeTafzil = QString::fromUtf8(search) + "5";
            EXPECT_EQ(ids(accounts::ledger::search(db, Side::Debit, f)), std::vector<qint64>{r.id}) << search;
        }
    }
}

TEST_P(LedgerEntryTest, ListsAndSearchKeepToTheirSideAndBindDetailCodesAsText) {
    // 0012 and 12 are equal as numbers but are two different accounts, so a numeric comparison
    // anywhere below would mix d1 with d2.
    const qint64 d1 = book("0012", "100", "0", 0, "1405/01/05", "اجاره دفتر");
    const qint64 d2 = book("12", "200", "0", 0, "1405/02/01");
    const qint64 c1 = book("0012", "0", "300", 0, "1405/02/01");
    // A row of neither side (written before amounts were checked) is never a credit.
    db.execute("INSERT INTO hesab (tarikh, code_tafzil, bed, bes) VALUES (?, ?, 0, 0)", {"1405/02/01", "0012"});
    const qint64 zero = db.scalar("SELECT MAX(id) FROM hesab").toLongLong();

    // The opening list runs from the newest id down and shows the zero row among the debits;
    // allRows starts with the oldest and leaves that row out.
    EXPECT_EQ(ids(accounts::ledger::openingList(db, Side::Debit)), (std::vector<qint64>{zero, d2, d1}));
    EXPECT_EQ(ids(accounts::ledger::openingList(db, Side::Credit)), (std::vector<qint64>{c1}));
    EXPECT_EQ(ids(accounts::ledger::allRows(db, Side::Debit)), (std::vector<qint64>{d1, d2}));

    struct Case { accounts::ledger::Filter f; Side side; std::vector<qint64> want; };
    // Date bounds include their own day: from 1405/02/01 finds rows dated that day, and up to
    // 1405/01/05 finds d1. Spaces around a code or description are trimmed before matching, and
    // the side still applies when both sides share a code.
    const std::vector<Case> cases = {
        {{.codeTafzil = "0012"}, Side::Debit, {d1, zero}},
        {{.codeTafzil = " 12 "}, Side::Debit, {d2}},
        {{.codeTafzil = "12' OR '1'='1"}, Side::Debit, {}},   // not a number: no rows, no failure
        {{.fromDate = "1405/02/01"}, Side::Debit, {d2, zero}},
        {{.toDate = "1405/01/05"}, Side::Debit, {d1}},
        {{.fromDate = "1405/01/01", .toDate = "1405/01/31"}, Side::Debit, {d1}},
        {{.sharh = " اجاره "}, Side::Debit, {d1}},
        {{.codePay = 3}, Side::Debit, {}},
        {{.codeTafzil = "0012"}, Side::Credit, {c1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(accounts::ledger::search(db, c.side, c.f)), c.want) << c.f.codeTafzil.toStdString();

    EXPECT_EQ(accounts::ledger::periodCaption({.fromDate = "1405/01/01", .toDate = "1405/01/31"}),
              " گزارش حساب  از  :  [ 1405/01/01 ] تا  [ 1405/01/31 ] ");
    // The caption needs both dates; with one missing it is empty.
    EXPECT_TRUE(accounts::ledger::periodCaption({.fromDate = "1405/01/01"}).isEmpty());
}

TEST_P(LedgerEntryTest, PartyNameAndFlagFollowTheTextCode) {
    if (!db.tableExists("moshtari"))
        schema::ensureTable(db, "moshtari", {"code_moshtari INTEGER", "name_moshtari VARCHAR(50)",
                                             "code_tafzil VARCHAR(10)", "adam_namayesh_dar_tafkik_be_hesab {FLAG}"});
    // Two parties whose codes differ only by leading zeros, with opposite flags, so a lookup that
    // ignores the zeros could return the wrong name or flag.
    db.execute("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil, adam_namayesh_dar_tafkik_be_hesab)"
               " VALUES (1, 'لابراتوار نور', '0012', 1), (2, 'تامين كالا', '12', 0)");
    const auto p = accounts::ledger::partyOf(db, "0012");
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.name, "لابراتوار نور");
    EXPECT_TRUE(p.hiddenFromBreakdown);
    EXPECT_EQ(accounts::ledger::partyOf(db, "12").name, "تامين كالا");
    EXPECT_FALSE(accounts::ledger::partyOf(db, "12").hiddenFromBreakdown);
    EXPECT_FALSE(accounts::ledger::partyOf(db, "x").found);
    EXPECT_EQ(accounts::ledger::partyOf(db, QStringLiteral("۰۰۱۲")).name, "لابراتوار نور") << "typed in Persian digits";

    book("0012", "10", "0");
    const Rows listed = accounts::ledger::openingList(db, Side::Debit);
    // Exactly one row also guards the join to the party: matching 0012 and 12 as numbers could
    // list this entry twice.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].text("name_hesab"), "لابراتوار نور");
}

TEST_P(LedgerEntryTest, HandOverSumsTheVouchersDebitsOfTheDateAndIsUsedOnce) {
    book("5", "100", "0", 12, "1405/02/10", "خريد");
    const qint64 second = book("6", "250", "0", 12, "1405/02/10", "خريد لوازم");
    book("7", "999", "0", 12, "1405/02/11");   // same number, another date
    book("8", "50", "0", 13, "1405/02/10");    // another number

    // A row without a voucher number or without a debit hands nothing over.
    LedgerRow noNumber = *ledgerRow(db, second);
    noNumber.shomareSanad = 0;
    EXPECT_FALSE(accounts::ledger::handOverToCredit(db, state, noNumber));
    EXPECT_EQ(state.accounts.Mablagh_Bed_Bes, Money());

    ASSERT_TRUE(accounts::ledger::handOverToCredit(db, state, *ledgerRow(db, second)));
    // 100 + 250: the 999 has another date and the 50 another number. The description comes from
    // the row handed over, not from the first one of the voucher.
    EXPECT_EQ(state.accounts.Mablagh_Bed_Bes, Money::whole(350));
    EXPECT_EQ(state.accounts.Tarikh_Bed_Bes, "1405/02/10");
    EXPECT_EQ(state.accounts.Shomare_Sanad_Bed_Bes, 12);
    EXPECT_EQ(state.accounts.Sharh_Bed_Bes, "خريد لوازم");

    const auto taken = accounts::ledger::takeHandOver(db, state);
    EXPECT_TRUE(taken.active);
    // The listing goes by number alone, so it includes the 999 of 1405/02/11 that the sum of 350
    // leaves out.
    EXPECT_EQ(taken.voucherRows.size(), 3u);   // every row of the number, listed by id
    ASSERT_TRUE(taken.credit.has_value());
    EXPECT_EQ(taken.credit->bes, Money::whole(350));
    EXPECT_EQ(taken.credit->bed, Money());
    EXPECT_EQ(taken.credit->tarikh, "1405/02/10");
    EXPECT_EQ(taken.credit->shomareSanad, 12);
    EXPECT_EQ(taken.credit->sharh, "خريد لوازم");

    // Cleared once used: the next credit window starts plain.
    EXPECT_FALSE(accounts::ledger::takeHandOver(db, state).active);

    // The credit completed with its party is stored on the credit side.
    LedgerRow credit = *taken.credit;
    // The proposed credit is not stored yet and gets its detail code here, before the save.
    credit.codeTafzil = "900";
    const qint64 id = accounts::ledger::saveManualRow(db, state, Side::Credit, credit);
    EXPECT_EQ(ledgerRow(db, id)->bes, Money::whole(350));
    // The voucher balances on its date: 350 credit against 100 + 250 debit. A credit saved under
    // another number or date would leave -350.
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT SUM(bes) - SUM(bed) FROM hesab WHERE shomare_sanad=? AND tarikh=?",
                                           {12, "1405/02/10"})),
              Money());
}

}  // namespace
