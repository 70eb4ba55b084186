/*
 * Exercises the cheque and deposit registers against a real test database, from preparing a
 * visit's row to storing, searching, removing and refusing stale edits. A prepared row is only
 * data until store gets it: a row carrying an id updates that record, one without an id becomes a
 * new record, and the returned id finds it again through byId. The logged-in user, working date,
 * shift and visit 900 come from the fixture. Searching and removing check the user's rights first,
 * so tests grant what they need before calling them.
 */
#include "RegistersFixture.h"
#include "accounts/cheques/ChequeRegister.h"
#include "accounts/deposits/DepositRegister.h"
#include "core/errors/InputError.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/time/Clock.h"

using namespace clinic;
using namespace clinic::accounts;
using accounts::registers::Action;
using accounts::registers::RegisterRow;

namespace {

using test::RegistersTest;
CLINIC_ON_ENGINES(RegistersTest);

// The row is taken by value so that callers can write it as a braced list, and the returned id is
// what later lookups and expectations use.
qint64 add(Database& db, const accounts::registers::RegisterKind& k, RegisterRow row) {
    return accounts::registers::store(db, k, row);
}

TEST_P(RegistersTest, AVisitWithOneChequeEditsItAndOtherwiseGetsANewRow) {
    // 29 April 2024 is 1403/02/10, so the clock and the fixture's working date name the same day.
    // The set time stays until reset at the end of the test.
    Clock::setNow(QDateTime(QDate(2024, 4, 29), QTime(10, 15)));
    // Each value here differs from what the hand-over would write, such as user 1 against the
    // logged-in 5 and kind 3 against 1. The expectations below can therefore tell a kept column
    // from a replaced one.
    const qint64 one = add(db, accounts::cheques::kind(),
                           {{"tarikh", "1403/01/01"}, {"mablagh", Money::whole(7).toVariant()}, {"code_bank", 4},
                            {"shobeh", "Tajrish"}, {"shomareh", "ACC-1"}, {"code_noa", 3}, {"code_vazeiat", 2},
                            {"code_user_insert", 1}, {"code_morajeh", 900}});
    // With exactly one cheque on visit 900 the prepared row carries that cheque's id, which is
    // what turns the later store into an update. The amount is the caller's and replaces the
    // stored 7.
    RegisterRow row = accounts::cheques::chequeForVisit(db, state, 900, Money::parse("1250000.5"));
    EXPECT_EQ(row.value("id").toLongLong(), one);
    EXPECT_EQ(row.value("code_bank").toLongLong(), 4);          // bank data stay
    EXPECT_EQ(row.value("shobeh").toString(), "Tajrish");
    EXPECT_EQ(row.value("tarikh").toString(), "1403/02/10");    // the rest is the hand-over's
    // User 5 and shift 2 come from the application state, so the cheque now belongs to the cashier
    // doing the hand-over and not to user 1, who entered it.
    EXPECT_EQ(row.value("code_user_insert").toLongLong(), 5);
    EXPECT_EQ(row.value("code_shift").toLongLong(), 2);
    // Kind and status go back to 1 even though the stored cheque had 3 and 2; they are not among
    // the kept bank data.
    EXPECT_EQ(row.value("code_noa").toLongLong(), 1);
    EXPECT_EQ(row.value("code_vazeiat").toLongLong(), 1);
    // The note is built from patient 70, reached through the visit's code_bimar. The comparison is
    // by code point: the leading space counts, and so do the Arabic forms of yeh and kaf, which a
    // Persian keyboard does not type.
    EXPECT_EQ(row.value("sharh").toString(), QString::fromUtf8(" دريافتي از Sara Amini كد [70]"));
    accounts::registers::store(db, accounts::cheques::kind(), row);
    // Reading back from the table checks what was written, where the lines above saw only the
    // prepared row.
    const Row stored = accounts::registers::byId(db, accounts::cheques::kind(), one).at(0);
    EXPECT_EQ(Money::fromVariant(stored.value("mablagh")), Money::parse("1250000.5"));
    // The account number was not given again by the hand-over, so it must survive the round trip
    // through prepare and store.
    EXPECT_EQ(stored.text("shomareh"), "ACC-1");
    // One row after two calls of store shows that the second updated the first.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM cheque").toInt(), 1);

    // A second cheque of the visit: the hand-over cannot tell which one, so a third is prepared.
    add(db, accounts::cheques::kind(), {{"tarikh", "1403/01/02"}, {"code_morajeh", 900}});
    // The visit has two cheques now, so neither is picked: the row comes without an id and without
    // bank data, since copying either cheque's bank would be a guess.
    row = accounts::cheques::chequeForVisit(db, state, 900, Money::whole(10));
    EXPECT_FALSE(row.contains("id"));
    EXPECT_FALSE(row.contains("code_bank"));
    accounts::registers::store(db, accounts::cheques::kind(), row);
    // The two earlier cheques stay and the prepared one is added, which makes three.
    EXPECT_EQ(accounts::registers::ofVisit(db, accounts::cheques::kind(), 900).size(), 3u);
    Clock::reset();
}

TEST_P(RegistersTest, AVisitWithOneDepositEditsItKeepingCardAndAccount) {
    // Card, account and bank are filled in because they must be kept, while the note "old" and the
    // earlier date must be replaced.
    const qint64 one = add(db, accounts::deposits::kind(),
                           {{"tarikh", "1403/01/01"}, {"code_bank", 9}, {"shomareh_kart", "6037"},
                            {"shomareh_hesab", "110"}, {"sharh", "old"}, {"code_morajeh", 900}});
    // A deposit of visit 901 must neither be chosen for visit 900 nor make its single deposit look
    // like one of several.
    add(db, accounts::deposits::kind(), {{"tarikh", "1403/01/01"}, {"code_morajeh", 901}});
    RegisterRow row = accounts::deposits::depositForVisit(db, state, 900, Money::whole(300));
    EXPECT_EQ(row.value("id").toLongLong(), one);
    EXPECT_EQ(row.value("shomareh_kart").toString(), "6037");
    // A deposit's note has the patient alone, without the opening words that a cheque's note puts
    // before the name.
    EXPECT_EQ(row.value("sharh").toString(), QString::fromUtf8("Sara Amini كد [70]"));
    accounts::registers::store(db, accounts::deposits::kind(), row);
    // Kept and replaced columns are checked together after storing: account 110 and bank 9 stay,
    // while amount and date are the hand-over's.
    const Row stored = accounts::registers::byId(db, accounts::deposits::kind(), one).at(0);
    EXPECT_EQ(stored.text("shomareh_hesab"), "110");
    EXPECT_EQ(stored.integer("code_bank"), 9);
    EXPECT_EQ(Money::fromVariant(stored.value("mablagh")), Money::whole(300));
    EXPECT_EQ(stored.text("tarikh"), "1403/02/10");

    // A visit with no deposit (and no patient row) still gets a new row with its amount.
    row = accounts::deposits::depositForVisit(db, state, 555, Money::whole(40));
    // No id means that nothing was found to edit, and the visit number is still set so that the
    // new row belongs to visit 555. With no patient to name, the note is empty.
    EXPECT_FALSE(row.contains("id"));
    EXPECT_EQ(row.value("code_morajeh").toLongLong(), 555);
    EXPECT_TRUE(row.value("sharh").toString().isEmpty());

    // A long patient name is cut to the note's width on both kinds, so storing never fails.
    db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (71, ?, ?)", {QString(40, 'N'), QString(40, 'F')});
    // Each name fits its own 50-character column, but together they make 40 + 1 + 40 = 81
    // characters before the patient's code is added.
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, r_bes) VALUES (902, 71, 5)");
    for (RegisterRow r : {accounts::deposits::depositForVisit(db, state, 902, Money::whole(5)),
                          accounts::cheques::chequeForVisit(db, state, 902, Money::whole(5))}) {
        // Exactly 50 on both kinds: the cheque's longer opening text takes its room from the name
        // and does not widen the note.
        EXPECT_EQ(r.value("sharh").toString().size(), 50);
        // The prepared cheque carries code_noa and the deposit does not, so that column tells
        // which register the row goes to. The store itself is the check here, as an exception from
        // it fails the test.
        accounts::registers::store(db, r.contains("code_noa") ? accounts::cheques::kind() : accounts::deposits::kind(), r);
    }
}

TEST_P(RegistersTest, EachActionWithoutItsRightIsRefusedWithItsMessage) {
    // The case keeps the address of what kind() returns, so kind() has to hand out a reference to
    // an object that outlives the table.
    struct Case { const accounts::registers::RegisterKind* kind; Action action; const char* right; const char* message; };
    const Case cases[] = {
        {&accounts::cheques::kind(), Action::Insert, "ab_insert_cheque", " شما مجوز اضافه كردن نداريد "},
        {&accounts::cheques::kind(), Action::Edit, "ab_edit_cheque", "  شما مجوز ويرايش نداريد "},
        {&accounts::cheques::kind(), Action::Delete, "ab_del_cheque", "  شما مجوز حذف نداريد  "},
        {&accounts::cheques::kind(), Action::Report, "ab_report_cheque", " عدم مجوز "},
        {&accounts::deposits::kind(), Action::Insert, "ab_insert_variz_be_hesab", " شما مجوز اضافه كردن نداريد "},
        {&accounts::deposits::kind(), Action::Edit, "ab_edit_variz_be_hesab", "  شما مجوز ويرايش نداريد "},
        {&accounts::deposits::kind(), Action::Delete, "ab_del_variz_be_hesab", "  شما مجوز حذف نداريد  "},
        {&accounts::deposits::kind(), Action::Report, "ab_report_variz_be_hesab", " عدم مجوز "},
    };
    // Every case starts with all eight rights and loses one. A refusal then proves that this very
    // right is asked for, and not another right of the same register or the same action in the
    // other one.
    for (const Case& c : cases) {
        // Granting again also gives back the right that the case before removed.
        grantAll();
        // An empty text is the permission; a refusal is the message to show.
        EXPECT_TRUE(accounts::registers::refusal(state, *c.kind, c.action).isEmpty()) << c.right;
        state.rights.remove(c.right);
        // The messages are compared with their leading and trailing spaces, which differ between
        // the actions.
        EXPECT_EQ(accounts::registers::refusal(state, *c.kind, c.action), QString::fromUtf8(c.message)) << c.right;
    }
    // The domain itself refuses, not only the window: no row is deleted, nothing is searched.
    const qint64 id = add(db, accounts::cheques::kind(), {{"tarikh", "1403/02/10"}});
    // From here no right is left, so the calls below reach the register's own check without any
    // window in between.
    state.rights.clear();
    EXPECT_THROW(accounts::registers::remove(db, state, accounts::cheques::kind(), id), InputError);
    // The row is still there, so the right is checked before anything is deleted.
    EXPECT_EQ(accounts::registers::byId(db, accounts::cheques::kind(), id).size(), 1u);
    // An empty clause would list the whole register, yet the missing report right stops it first.
    EXPECT_THROW(accounts::registers::search(db, state, accounts::cheques::kind(), {}), InputError);
    EXPECT_THROW(accounts::registers::search(db, state, accounts::deposits::kind(), {}), InputError);
    // The same call with only the delete right added now succeeds, which shows that the right
    // alone made the difference.
    state.rights.insert("ab_del_cheque", 1);
    accounts::registers::remove(db, state, accounts::cheques::kind(), id);
    EXPECT_TRUE(accounts::registers::byId(db, accounts::cheques::kind(), id).empty());
}

TEST_P(RegistersTest, ChequeSearchChoicesSelectTheirRowsOrderedByDueDate) {
    grantAll();
    struct C { const char* tarikh; const char* sarresid; int noa; int vaz; const char* sharh; const char* sanad; const char* vajh; };
    // The due dates run in another order than the rows are added: 02/01, 03/01 and 04/01 belong to
    // rows 1, 0 and 2. A search that fell back to insertion order would be noticed.
    const C rows[] = {
        {"1403/01/05", "1403/03/01", 1, 1, "rent", "S-1", "Ali"},
        {"1403/01/10", "1403/02/01", 2, 1, "100% paid", "S-2", "Reza"},
        {"1403/01/20", "1403/04/01", 1, 2, "lab_fee", "T-3", "Ali Reza"},
    };
    // The database gives the ids, so the cases name rows by their index here and the index is
    // turned into an id when comparing.
    std::vector<qint64> ids;
    for (const C& r : rows)
        ids.push_back(add(db, accounts::cheques::kind(), {{"tarikh", r.tarikh}, {"sarresid", r.sarresid}, {"code_noa", r.noa},
                                                {"code_vazeiat", r.vaz}, {"sharh", r.sharh},
                                                {"shomareh_sanad", r.sanad}, {"vajh", r.vajh},
                                                {"mablagh", Money::parse("1000.25").toVariant()}}));
    struct Case { const char* name; accounts::cheques::ChequeSearch s; std::vector<int> expected; };
    // Each case leaves out a row that a looser reading would let in. From 1403/01/10 alone must
    // not bring row 2 of 01/20, and "%" taken as a wildcard would match all three notes. Of the
    // due dates 03/01, 02/01 and 04/01, the range 02/15 to 04/01 takes rows 0 and 2, its upper end
    // included.
    const std::vector<Case> cases = {
        {"no conditions: all, by due date", {}, {1, 0, 2}},
        {"from only is equality", {.tarikhFrom = "1403/01/10"}, {1}},
        {"to only is equality, not a bound", {.tarikhTo = "1403/01/20"}, {2}},
        {"both dates: closed range", {.tarikhFrom = "1403/01/05", .tarikhTo = "1403/01/10"}, {1, 0}},
        {"due date range", {.sarresidFrom = "1403/02/15", .sarresidTo = "1403/04/01"}, {0, 2}},
        {"number", {.id = QString::number(ids[2])}, {2}},
        {"status 0 is any", {.codeVazeiat = 0, .codeNoa = 1}, {0, 2}},
        {"status and kind", {.codeVazeiat = 2, .codeNoa = 1}, {2}},
        {"percent sign is literal", {.sharh = "%"}, {1}},
        {"underscore is literal", {.sharh = "_"}, {2}},
        {"voucher fragment", {.shomarehSanad = "S-"}, {1, 0}},
        {"payee fragment, trimmed", {.vajh = "  Reza "}, {1, 2}},
        {"nothing matches", {.vajh = "Zahra"}, {}},
    };
    for (const Case& c : cases) {
        const auto found = accounts::registers::search(db, state, accounts::cheques::kind(), accounts::cheques::searchClause(c.s));
        std::vector<qint64> got, want;
        for (const Row& r : found.rows) got.push_back(r.integer("id"));
        for (int i : c.expected) want.push_back(ids[i]);
        // Comparing the vectors checks the order as well as the selection.
        EXPECT_EQ(got, want) << c.name;
        // The total covers the found rows only: two rows give 2000.5, and a search without matches
        // gives 0.
        EXPECT_EQ(found.total, Money::parse("1000.25").times(int64_t(want.size()))) << c.name;
    }
    // A number that does not parse is refused while the clause is built, before any query runs.
    EXPECT_THROW(accounts::cheques::searchClause({.id = "12a"}), InputError);
}

// The alarm after login (asked by the core through its hook) counts the cheques due that day.
TEST_P(RegistersTest, ChequesDueOnADayAreCountedForTheAlarm) {
    // All three share the entry date, so only the due date can separate them.
    for (const char* due : {"1403/02/10", "1403/02/10", "1403/02/11"})
        add(db, accounts::cheques::kind(), {{"tarikh", "1403/01/01"}, {"sarresid", due}});
    // The hook is called as the core calls it, with the day as its one argument. Its reply is a
    // QVariant, so the count has to be read out of it.
    const auto due = [&](const char* day) {
        return modules::callHook(modules::hooknames::ChequesDueOn, state, {QString::fromLatin1(day)}).toInt();
    };
    // The first two counts also prove that the hook is registered, because an empty QVariant would
    // read as 0 as well.
    EXPECT_EQ(due("1403/02/10"), 2);
    EXPECT_EQ(due("1403/02/11"), 1);
    EXPECT_EQ(due("1403/02/12"), 0);
    // The direct call must agree with the answer given through the hook.
    EXPECT_EQ(accounts::cheques::dueOn(db, state, "1403/02/10"), 2);
}

TEST_P(RegistersTest, DepositSearchChoicesSelectTheirRows) {
    grantAll();
    struct D { const char* tarikh; int bank; int user; int shift; const char* kart; const char* hesab; };
    // Rows 0 and 2 share a date, so between them only the id decides the order. Row 1 is dated
    // later and comes last although it was added second.
    const D rows[] = {{"1403/02/01", 1, 5, 1, "6037-11", "A-1"}, {"1403/02/03", 2, 6, 2, "5022-22", "A-2"},
                      {"1403/02/01", 2, 5, 2, "6037-33", "B-1"}};
    std::vector<qint64> ids;
    for (const D& r : rows)
        ids.push_back(add(db, accounts::deposits::kind(), {{"tarikh", r.tarikh}, {"code_bank", r.bank},
                                                 {"code_user_insert", r.user}, {"code_shift", r.shift},
                                                 {"shomareh_kart", r.kart}, {"shomareh_hesab", r.hesab},
                                                 {"mablagh", Money::whole(1).toVariant()}}));
    struct Case { const char* name; accounts::deposits::DepositSearch s; std::vector<int> expected; };
    // Bounds are brought to one form before comparing: Persian or Arabic-Indic digits, a missing
    // zero and missing slashes still name the same day. "1403/2/3" to "۱۴۰۳۰۲۰۳" is thus the
    // single day 1403/02/03 and finds row 1. Conditions narrow each other: user 5 has rows 0 and
    // 2, and shift 2 leaves row 2.
    const std::vector<Case> cases = {
        {"no conditions: by date then number", {}, {0, 2, 1}},
        {"to only is equality", {.tarikhTo = "1403/02/01"}, {0, 2}},
        {"Persian bounds find what Latin ones do", {.tarikhFrom = "۱۴۰۳/۰۲/۰۱", .tarikhTo = "۱۴۰۳/۰۲/۰۲"}, {0, 2}},
        {"Arabic-Indic bound", {.tarikhTo = "١٤٠٣/٠٢/٠٣"}, {1}},
        {"an unpadded bound is the same day", {.tarikhFrom = "1403/2/3", .tarikhTo = "۱۴۰۳۰۲۰۳"}, {1}},
        {"card fragment", {.shomarehKart = "6037"}, {0, 2}},
        {"account fragment", {.shomarehHesab = "A-"}, {0, 1}},
        {"bank", {.codeBank = 2}, {2, 1}},
        {"user and shift", {.codeUser = 5, .codeShift = 2}, {2}},
    };
    for (const Case& c : cases) {
        const auto found = accounts::registers::search(db, state, accounts::deposits::kind(), accounts::deposits::searchClause(c.s));
        std::vector<qint64> got, want;
        for (const Row& r : found.rows) got.push_back(r.integer("id"));
        for (int i : c.expected) want.push_back(ids[i]);
        EXPECT_EQ(got, want) << c.name;
    }
}

TEST_P(RegistersTest, AmountsKeepTheirDecimalsAndTotalsAreExact) {
    grantAll();
    // The amounts reach from one ten-thousandth to fifteen digits and include a negative one.
    // Together they make 100012345427.6234, where a lost last decimal would show.
    const Money amounts[] = {Money::parse("0.0001"), Money::parse("99999999999.9999"), Money::parse("-250.5"),
                             Money::parse("12345678.1234")};
    Money sum;
    for (const Money& m : amounts) {
        const qint64 id = add(db, accounts::deposits::kind(), {{"tarikh", "1403/02/10"}, {"mablagh", m.toVariant()}});
        // Each amount is read back on its own first, so a failure here points at storing and one
        // in the total at summing.
        EXPECT_EQ(Money::fromVariant(accounts::registers::byId(db, accounts::deposits::kind(), id).at(0).value("mablagh")), m);
        sum += m;
    }
    // The register held nothing before this test, so an unfiltered search must total exactly what
    // was added.
    EXPECT_EQ(accounts::registers::search(db, state, accounts::deposits::kind(), {}).total, sum);
    // An empty register totals 0, not a missing value.
    EXPECT_EQ(accounts::registers::search(db, state, accounts::cheques::kind(), {}).total, Money());
}

TEST_P(RegistersTest, OpeningListHoldsTheUsersRowsOfTheWorkingDate) {
    // Only this row fits both conditions. The second differs from it in the user alone and the
    // third in the date alone, so dropping either condition would list two rows.
    add(db, accounts::cheques::kind(), {{"tarikh", "1403/02/10"}, {"code_user_insert", 5}});
    add(db, accounts::cheques::kind(), {{"tarikh", "1403/02/10"}, {"code_user_insert", 6}});
    add(db, accounts::cheques::kind(), {{"tarikh", "1403/02/09"}, {"code_user_insert", 5}});
    EXPECT_EQ(accounts::registers::openingList(db, state, accounts::cheques::kind()).size(), 1u);
    // This reading takes no state and does not filter, which confirms that all three rows were
    // stored.
    EXPECT_EQ(accounts::registers::everyRow(db, accounts::cheques::kind()).size(), 3u);
    // Without the setting nothing is obliged. The call after setSetting sees the new value at
    // once, so no earlier answer is kept.
    EXPECT_FALSE(accounts::deposits::storingObliged(db));
    setSetting(db, "settingc", "elzam_sabte_detial_pos_paziresh", 1);
    EXPECT_TRUE(accounts::deposits::storingObliged(db));
}

}  // namespace

namespace {

// Two workstations on one cheque: the edit or delete of a row changed elsewhere since it was
// read is refused and the other workstation's values stay.
TEST_P(RegistersTest, ARowChangedElsewhereIsNeitherOverwrittenNorDeleted) {
    // With the right granted, the refused delete below can only come from the row's version and
    // not from a missing right.
    state.rights.insert("ab_del_cheque", 1);
    const qint64 id = add(db, accounts::cheques::kind(), {{"tarikh", "1403/01/01"}, {"sharh", "first"}});
    // This copy is read before the other workstation writes, and it carries the version that store
    // and remove compare with the table.
    RegisterRow mine = accounts::registers::fromRow(accounts::registers::byId(db, accounts::cheques::kind(), id).front(), accounts::cheques::kind());

    // A second connection to the same database plays the other workstation.
    auto other = openSecond();
    RegisterRow theirs = accounts::registers::fromRow(accounts::registers::byId(*other, accounts::cheques::kind(), id).front(), accounts::cheques::kind());
    theirs.insert("sharh", "theirs");
    // This store succeeds because its copy is current, and it moves the row's version on, which
    // makes the first copy stale.
    accounts::registers::store(*other, accounts::cheques::kind(), theirs);

    mine.insert("sharh", "mine");
    EXPECT_THROW(accounts::registers::store(db, accounts::cheques::kind(), mine), StaleRowError);
    // The version is passed explicitly here; the call that removes by id alone gives none to
    // compare.
    EXPECT_THROW(accounts::registers::remove(db, state, accounts::cheques::kind(), id, accounts::registers::versionOf(mine)), StaleRowError);
    // Both refusals must leave the row as the other connection wrote it.
    EXPECT_EQ(accounts::registers::byId(db, accounts::cheques::kind(), id).front().text("sharh"), "theirs");

    // Read again, the edit goes through.
    RegisterRow fresh = accounts::registers::fromRow(accounts::registers::byId(db, accounts::cheques::kind(), id).front(), accounts::cheques::kind());
    // The fresh copy has the current version, so the same change that was refused above is now
    // accepted.
    fresh.insert("sharh", "mine");
    accounts::registers::store(db, accounts::cheques::kind(), fresh);
    EXPECT_EQ(accounts::registers::byId(db, accounts::cheques::kind(), id).front().text("sharh"), "mine");
}

}  // namespace
