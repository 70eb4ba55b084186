/*
 * Runs the patient search against a database holding a few fixed patients and compares the codes
 * it returns. The usual case fills a SearchCriteria, turns it into a PatientFilter with
 * buildFilter, reads a page with searchPage and checks the codes in order, so a wrong sort fails
 * as surely as a wrong match. The expected lists rest on the exact dates, balances and spellings
 * stored in SetUp, and a changed row there can break tests far below. Other cases cover the typing
 * searches, the opening lists, the counts and the refilling of the folded name keys.
 */
#include "core/maintenance/DynamicsOperation.h"
#include "patients/PatientSearch.h"
#include "patients/QuickSearch.h"
#include <QElapsedTimer>
#include "patients/PatientsSchema.h"
#include "patients/tests/PatientFixture.h"

using namespace clinic;
using namespace clinic::patients;

namespace {

// Four patients that single criteria can tell apart. By tarikh, newest first, their codes run -1,
// 2, 1, 3, which is why a list naming the first two reads {2, 1} and not {1, 2}.
class PatientSearchTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        const QString ali = QString::fromUtf8("علي");          // Arabic yeh
        // Patients 1 and 2 hold the same numbers in different columns: 0012345678 is the code_meli
        // of one and the unid of the other, and 02188776655 is the tel of one and the Tel2 of the
        // other. A search from one box has to read both columns to find both.
        put(1, {{"name", ali}, {"famil", QString::fromUtf8("كريمي")}, {"pedar", QString::fromUtf8("حسن")},
                {"tarikh", "1402/01/05"}, {"last_tarikh", "1402/01/10"}, {"code_meli", "0012345678"},
                {"Mobil", "09121234567"}, {"tel", "02188776655"}, {"sen", 20}, {"bedehi", 500},
                {"tavalod", "1382/03/15"}, {"code_nesbat", 2}, {"sh_kargozini", "77"}, {"code_bimeh", 5}});
        put(2, {{"name", QString::fromUtf8("علیرضا")}, {"famil", QString::fromUtf8("احمدی")},
                {"pedar", QString::fromUtf8("محمد")}, {"tarikh", "1402/02/01"}, {"last_tarikh", "1402/02/01"},
                {"unid", "0012345678"}, {"Mobil", "09351112233"}, {"Tel2", "02188776655"}, {"sen", 30},
                {"bedehi", -200}, {"tavalod", "1372/03/20"}, {"code_nesbat", 1}, {"sh_kargozini", "77"},
                {"bedehkar", 1}, {"code_gens", 2}});
        // Holds the characters that SQL or LIKE gives a meaning, namely a quote, a percent sign
        // and an underscore, and a surname with a zero-width non-joiner in it.
        put(3, {{"name", "O'Neil"}, {"famil", QString::fromUtf8("می\u200cخواه")}, {"pedar", "50%"},
                {"tarikh", "1401/12/01"}, {"sen", 31}, {"bedehi", 0}, {"sh_bimeh", "AB_12"}, {"foreigners", 1}});
        // No bedehi is given here, yet the balance range -200 to 0 in EachCriterion expects this
        // patient, so an unset balance has to count as zero.
        put(-1, {{"name", QString::fromUtf8("کاوه")}, {"famil", QString::fromUtf8("يزدي")}, {"tarikh", "1402/03/01"},
                 {"not_finished", 1}, {"barcode", "BC-900"}, {"code_pezeshk", 7}});
    }
    // Keeps the page's order in the result. The limit of 100 is far above the number of rows these
    // tests insert, so no match is lost to paging.
    QList<qint64> find(const SearchCriteria& c) {
        QList<qint64> out;
        for (const Row& r : searchPage(db, buildFilter(db, c), 100)) out << r.integer("code_bimar");
        return out;
    }
    // Starts from fresh criteria at each call, so a box filled for one expectation cannot narrow
    // the next one.
    template <typename F>
    QList<qint64> with(F f) {
        SearchCriteria c;
        f(c);
        return find(c);
    }
};
CLINIC_ON_ENGINES(PatientSearchTest);

using L = QList<qint64>;

TEST_P(PatientSearchTest, NamesFoldYehKafAndZwnj) {
    // Persian yeh finds the Arabic spelling and the other way round.
    EXPECT_EQ(with([](auto& c) { c.name = QString::fromUtf8("علی"); }), (L{2, 1}));
    EXPECT_EQ(with([](auto& c) { c.name = QString::fromUtf8("علی"); c.nameStarts = true; }), (L{2, 1}));
    // Typed with an Arabic yeh while the stored name has the Persian one. The text begins at the
    // second letter of patient 2's name, so searching inside names finds it and the starts-with
    // search below does not.
    EXPECT_EQ(with([](auto& c) { c.name = QString::fromUtf8("ليرضا"); }), (L{2}));
    EXPECT_EQ(with([](auto& c) { c.name = QString::fromUtf8("ليرضا"); c.nameStarts = true; }), (L{}));
    EXPECT_EQ(with([](auto& c) { c.famil = QString::fromUtf8("کریمی"); }), (L{1}));
    EXPECT_EQ(with([](auto& c) { c.famil = QString::fromUtf8("كري"); c.familStarts = true; }), (L{1}));
    EXPECT_EQ(with([](auto& c) { c.famil = QString::fromUtf8("یزد"); }), (L{-1}));
    EXPECT_EQ(with([](auto& c) { c.famil = QString::fromUtf8("میخواه"); }), (L{3})) << "the ZWNJ is ignored";
    EXPECT_EQ(with([](auto& c) { c.pedar = QString::fromUtf8("مد"); }), (L{2}));
}

TEST_P(PatientSearchTest, OddInputIsBound) {
    EXPECT_EQ(with([](auto& c) { c.name = "O'N"; }), (L{3}));
    // Latin letters match without regard to case, also when the name has to start with the text.
    EXPECT_EQ(with([](auto& c) { c.name = "o'neil"; c.nameStarts = true; }), (L{3}));
    EXPECT_EQ(with([](auto& c) { c.name = "'"; }), (L{3}));
    EXPECT_EQ(with([](auto& c) { c.pedar = "0%"; }), (L{3})) << "a percent sign is a character, not a wildcard";
    // Read as a wildcard, this would also bring patients 1 and 2, who have a father's name stored.
    EXPECT_EQ(with([](auto& c) { c.pedar = "%"; }), (L{3}));
    EXPECT_EQ(with([](auto& c) { c.sh_bimeh = "B_1"; }), (L{3}));
    // As a LIKE pattern B%1 would match the stored AB_12. The empty result shows that the
    // characters are compared as they stand.
    EXPECT_EQ(with([](auto& c) { c.sh_bimeh = "B%1"; }), (L{}));
    EXPECT_EQ(with([](auto& c) { c.famil = "x' OR '1'='1"; }), (L{}));
    EXPECT_EQ(with([](auto& c) { c.code_bimar = "1 OR 1=1"; }), (L{})) << "a code that is no number finds nobody";
    // An age that cannot be read as a number must match nobody; dropping the condition instead
    // would list everybody.
    EXPECT_EQ(with([](auto& c) { c.senFrom = "abc"; }), (L{}));
}

// A search text longer than its box is cut where the box cuts it, whoever hands it over:
// a pasted page of text searches as its first fifty characters, at once, on both engines.
TEST_P(PatientSearchTest, SearchTextIsCutToItsBoxAtTheSearchItself) {
    // The stored names are exactly fifty letters long, and the searched page is those fifty
    // followed by 200000 of another letter. Patient 4 can be found only if the tail is cut off
    // before the comparison.
    const QString fifty(50, QChar(0x0628));
    put(4, {{"name", fifty}, {"famil", fifty}, {"pedar", fifty}, {"tarikh", "1402/04/01"}, {"sh_bimeh", "12345678901234567890"}});
    const QString page = fifty + QString(200000, QChar(0x067E));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(with([&](auto& c) { c.name = page; }), (L{4}));
    EXPECT_EQ(with([&](auto& c) { c.famil = page; c.familStarts = true; }), (L{4}));
    // Two long boxes at once. The insurance number stored has twenty digits, so its box must drop
    // what follows them, whereas the father's name keeps fifty characters.
    EXPECT_EQ(with([&](auto& c) { c.pedar = page; c.sh_bimeh = "12345678901234567890" + page; }), (L{4}));
    auto codes = [](const Rows& rows) {
        L out;
        for (const Row& r : rows) out << r.integer("code_bimar");
        return out;
    };
    // The quick-entry searches take their own input types and do not go through buildFilter here,
    // so the cut is checked again at each of these entry points.
    QuickBoxes b;
    b.name = b.famil = b.pedar = page;
    EXPECT_EQ(codes(searchByNames(db, b, {})), (L{4}));
    EXPECT_EQ(codes(searchWhileTyping(db, b, {})), (L{4}));
    QuickSearchInputs card;
    card.sh_bimeh = "12345678901234567890" + page;
    // Only membership is checked, so this search may return other patients beside number 4.
    EXPECT_TRUE(codes(primedSearch(db, card)).contains(4));
    // The length of the cut goes with the column named in the first argument.
    EXPECT_EQ(sql::searchText("name_key", page), fifty);
    // One limit of ten seconds, in milliseconds, for the searches since the clock was started. It
    // is there to catch work that grows with the pasted length, not to measure speed.
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST_P(PatientSearchTest, EachCriterion) {
    EXPECT_EQ(with([](auto& c) { c.code_bimar = QString::fromUtf8("۲"); }), (L{2})) << "Persian digits";
    EXPECT_EQ(with([](auto& c) { c.code_bimar = "-1"; }), (L{-1}));
    EXPECT_EQ(with([](auto& c) { c.code_meli = "0012345678"; }), (L{2, 1})) << "the patient's or the head's code";
    EXPECT_EQ(with([](auto& c) { c.code_meli = "234"; }), (L{2, 1}));
    EXPECT_EQ(with([](auto& c) { c.tel = "8877"; }), (L{2, 1})) << "home or work telephone";
    EXPECT_EQ(with([](auto& c) { c.mobil = "0935"; }), (L{2}));
    // Two digits from the middle are enough to search by; patient 1's mobile does not contain
    // them.
    EXPECT_EQ(with([](auto& c) { c.mobil = "35"; }), (L{2}));
    EXPECT_EQ(with([](auto& c) { c.barcode = "900"; }), (L{-1}));
    EXPECT_EQ(with([](auto& c) { c.sh_kargozini = "77"; }), (L{2, 1})) << "ordered by relation: the main insured first";
    // With onLastVisit the date is compared with last_tarikh instead of tarikh. By tarikh nobody
    // has this day, as patient 1's file dates from 1402/01/05.
    EXPECT_EQ(with([](auto& c) { c.tarikhTo = "1402/01/10"; c.onLastVisit = true; }), (L{1}));
    EXPECT_EQ(with([](auto& c) { c.tarikhFrom = "1402/01/01"; c.tarikhTo = "1402/02/30"; }), (L{2, 1}));
    // One end alone means that single day and not an open range: patients 2 and -1 have later
    // dates and are not found.
    EXPECT_EQ(with([](auto& c) { c.tarikhFrom = "1402/01/05"; }), (L{1}));
    // Birthdays are compared by month and day without the year, so 1382/03/15 and 1372/03/20 both
    // fall in the range. The next line gives one end alone, which again means just that day.
    EXPECT_EQ(with([](auto& c) { c.tavalodFrom = "03/15"; c.tavalodTo = "03/31"; }), (L{2, 1}));
    EXPECT_EQ(with([](auto& c) { c.tavalodTo = "03/20"; }), (L{2}));
    EXPECT_EQ(with([](auto& c) { c.senFrom = "20"; c.senTo = "30"; }), (L{2, 1})) << "both ends included";
    // Both ends count: patient 2 owes -200, patient 3 owes 0, and patient -1 has no stored
    // balance.
    EXPECT_EQ(with([](auto& c) { c.bedehiFrom = "-200"; c.bedehiTo = "0"; }), (L{-1, 2, 3}));
    EXPECT_EQ(with([](auto& c) { c.bedehiFrom = "500"; }), (L{1}));
    EXPECT_EQ(with([](auto& c) { c.code_pezeshk = 7; }), (L{-1}));
    EXPECT_EQ(with([](auto& c) { c.code_gens = 2; }), (L{2}));
    EXPECT_EQ(with([](auto& c) { c.code_bimeh = 5; }), (L{1}));
    EXPECT_EQ(with([](auto& c) { c.code_nesbat = 1; }), (L{2}));
    EXPECT_EQ(with([](auto& c) { c.bedehkar = true; }), (L{2}));
    EXPECT_EQ(with([](auto& c) { c.foreigners = true; }), (L{3}));
    EXPECT_EQ(with([](auto& c) { c.notFinished = true; }), (L{-1}));
    EXPECT_EQ(with([](auto&) {}), (L{-1, 2, 1, 3})) << "no criterion: everybody, newest file date first";
    // Four patients match and the cap is 2, so the count stops at 3. A result above the cap means
    // "more than the cap" and is not the true total.
    EXPECT_EQ(countMatches(db, buildFilter(db, {}), 2), 3) << "counting stops past the cap";
}

// A box holding a whole national code, mobile or insurance number asks the column's index for
// it; a part of a number, or a whole one that nobody holds as such, is searched inside the
// numbers as before.
TEST_P(PatientSearchTest, AWholeNumberIsLookedUpWhole) {
    // These near matches contain a whole number typed below inside a longer text. Patient 5's
    // code_meli begins with 0012345678 but has an eleventh digit, so a search inside the numbers
    // would wrongly add 5 to the first case.
    put(5, {{"tarikh", "1402/05/01"}, {"code_meli", "00123456789"}, {"Mobil", "+98 09121234567"},
            {"sh_bimeh", "X-87654321"}});
    put(6, {{"tarikh", "1402/06/01"}, {"sh_bimeh", "12345678"}});
    const struct {
        void (*fill)(SearchCriteria&);
        L found;
        bool whole;   // answered by the index alone
        const char* what;
    } cases[] = {
        {[](auto& c) { c.code_meli = "0012345678"; }, {2, 1}, true, "the patient's or the head's code, not a longer one"},
        {[](auto& c) { c.code_meli = QString::fromUtf8(" ۰۰۱۲۳۴۵۶۷۸ "); }, {2, 1}, true, "Persian digits, spaces"},
        {[](auto& c) { c.code_meli = "012345678"; }, {5, 2, 1}, false, "nine digits are a part"},
        {[](auto& c) { c.code_meli = "0099999999"; }, {}, false, "nobody's"},
        {[](auto& c) { c.mobil = "09121234567"; }, {1}, true, "a mobile number, not one written inside another text"},
        {[](auto& c) { c.mobil = "9121234567"; }, {5, 1}, false, "without its 0: a part"},
        {[](auto& c) { c.sh_bimeh = "12345678"; }, {6}, true, "an insurance number"},
        {[](auto& c) { c.sh_bimeh = "87654321"; }, {5}, false, "held only inside another text"},
        {[](auto& c) { c.sh_bimeh = "2345678"; }, {6}, false, "seven digits are a part"},
    };
    // The trace hook gathers the SQL sent from building the filter to counting, so a case can
    // prove how its answer was found as well as what it was.
    for (const auto& k : cases) {
        SearchCriteria c;
        k.fill(c);
        QStringList sent;
        db.setTraceHook([&](const QString& sql) { sent << sql; });
        const PatientFilter f = buildFilter(db, c);
        L found;
        for (const Row& r : searchPage(db, f, 100)) found << r.integer("code_bimar");
        const qint64 n = countMatches(db, f, CountCap);
        // The hook holds a reference to sent, which ends with this round of the loop, so it has to
        // be taken off before then.
        db.setTraceHook({});
        EXPECT_EQ(found, k.found) << k.what;
        EXPECT_EQ(n, k.found.size()) << k.what;
        const QString all = sent.join('\n');
        // Marks of a search inside the numbers: the full-text table, the position functions and
        // LIKE. A look-up of the whole number must send none of them.
        const bool substring = all.contains("bimaran_fts") || all.contains("instr(") || all.contains("strpos(") ||
                               all.contains(" LIKE ");
        EXPECT_EQ(substring, !k.whole) << k.what << "\n" << all.toStdString();
        // The whole number: one look-up on the index, then the page and its count.
        if (k.whole) {
            EXPECT_EQ(sent.size(), 3) << k.what << "\n" << all.toStdString();
        }
    }
}

TEST_P(PatientSearchTest, ListsAndLiveSearch) {
    // Patient 3 has the oldest date of the four, so its place at the front shows that this list is
    // ordered by code and not by date.
    EXPECT_EQ(openingList(db, 0).front().integer("code_bimar"), 3) << "the newest hundred, highest code first";
    EXPECT_EQ(openingList(db, 2).size(), 1u);
    // An unknown list number gives an empty list, not a failure.
    EXPECT_TRUE(openingList(db, 42).empty());
    QList<qint64> debtors;
    for (const auto& r : searchPage(db, debtorsFilter(), 10)) debtors << r.integer("code_bimar");
    // The debtors are chosen by balance: patient 1 owes 500. Patient 2 has the bedehkar flag set
    // but a balance of -200, and stays out.
    EXPECT_EQ(debtors, (L{1}));
    // Spaces around the text do not count towards the length needed, so this is one letter and too
    // short.
    EXPECT_FALSE(liveSearchRuns(LiveBox::Famil, " a "));
    EXPECT_TRUE(liveSearchRuns(LiveBox::Famil, "ab"));
    EXPECT_FALSE(liveSearchRuns(LiveBox::CodeMeli, "001234567"));
    EXPECT_TRUE(liveSearchRuns(LiveBox::CodeMeli, "0012345678"));
    EXPECT_FALSE(liveSearchRuns(LiveBox::Mobil, "091"));
    EXPECT_TRUE(liveSearchRuns(LiveBox::Mobil, "0912"));
    // An emptied father's name box still searches, with no least length.
    EXPECT_TRUE(liveSearchRuns(LiveBox::Pedar, ""));
}

// Each order a window can hand on reads the patients in its own sequence, through the
// page and through the codes of the whole list alike. Four patients whose every order is a
// different sequence, so an order read as another one shows.
TEST_P(PatientSearchTest, EachOrderReadsItsOwnSequence) {
    struct Patient { qint64 code; const char* tarikh; int nesbat; const char* mobil; int bedehi; const char* famil, *meli; };
    // Patients 10 and 11 share the national code 2, so only their surnames, Aa and Cc, can put 10
    // first in the order by code and surname.
    for (const Patient& p : {Patient{10, "1402/02/01", 2, "0914", 20, "Aa", "2"}, Patient{11, "1402/03/01", 4, "0911", 10, "Cc", "2"},
                             Patient{12, "1402/01/01", 1, "0913", 40, "Bb", "3"}, Patient{13, "1402/04/01", 3, "0912", 30, "Dd", "1"}})
        put(p.code, {{"tarikh", p.tarikh}, {"code_nesbat", p.nesbat}, {"Mobil", p.mobil}, {"bedehi", p.bedehi},
                     {"famil", p.famil}, {"code_meli", p.meli}});
    struct Case { PatientOrder order; const char* name; L codes; };
    // Worked from the balances 20, 10, 40, 30 of patients 10 to 13: largest debt first reads 12,
    // 13, 10, 11, and largest credit first is the exact reverse.
    const Case cases[] = {
        {PatientOrder::LastVisit, "latest visit first", {13, 11, 10, 12}},
        {PatientOrder::Relation, "relation", {12, 10, 13, 11}},
        {PatientOrder::Code, "code", {10, 11, 12, 13}},
        {PatientOrder::Mobile, "mobile", {11, 13, 12, 10}},
        {PatientOrder::LargestDebt, "largest debt first", {12, 13, 10, 11}},
        {PatientOrder::LargestCredit, "largest credit first", {11, 10, 13, 12}},
        {PatientOrder::NationalCodeThenSurname, "national code, then surname", {13, 10, 11, 12}},
        {PatientOrder::Surname, "surname", {10, 12, 11, 13}},
    };
    for (const Case& k : cases) {
        PatientFilter f;
        // Leaves out the patients of SetUp, whose codes are all below 10. The filter is made by
        // hand so that the order is the only thing that changes between cases.
        f.where.add("code_bimar >= ?", {10});
        f.order = k.order;
        L page;
        for (const Row& r : searchPage(db, f, 100)) page << r.integer("code_bimar");
        EXPECT_EQ(page, k.codes) << k.name;
        const std::vector<qint64> all = matchingCodes(db, f);
        EXPECT_EQ(L(all.begin(), all.end()), k.codes) << k.name;
    }
    EXPECT_TRUE(orderClause(db.engine(), PatientOrder::None).isEmpty());
}

TEST_P(PatientSearchTest, KeysOfRowsWrittenElsewhereAreFilled) {
    // Written by plain SQL, so the row has no folded keys yet and a search by name could not rely
    // on them.
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, pedar) VALUES (70, ?, ?, ?)",
            {QString::fromUtf8("يوسف"), QString::fromUtf8("كاظمي"), "X"});
    // Counts the rows it filled: only patient 70, since the rows stored through the fixture need
    // nothing.
    EXPECT_EQ(refreshSearchKeys(db), 1);
    EXPECT_EQ(with([](auto& c) { c.famil = QString::fromUtf8("کاظمی"); }), (L{70}));
}

TEST_P(PatientSearchTest, MaintenanceJobRebuildsStaleKeys) {
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, pedar) VALUES (70, ?, ?, ?)",
            {QString::fromUtf8("يوسف"), QString::fromUtf8("كاظمي"), "X"});
    // Fills the key from the first surname, so that after the update below the row has an outdated
    // key and not a missing one.
    refreshSearchKeys(db);
    // A name changed by a tool that left the keys as they were.
    db.exec("UPDATE bimaran SET famil=? WHERE code_bimar=70", {QString::fromUtf8("رضايي")});
    const maintenance::JobAnswer a = maintenance::Run_Dynamics_Operation(db, state, maintenance::jobs::RebuildNameSearchKeys);
    EXPECT_EQ(a.s_result, "1") << a.s_message.toStdString();
    EXPECT_EQ(with([](auto& c) { c.famil = QString::fromUtf8("رضایی"); }), (L{70}));
    // The old surname must stop matching too, which shows that the key was replaced.
    EXPECT_TRUE(with([](auto& c) { c.famil = QString::fromUtf8("کاظمی"); }).isEmpty());
}

}  // namespace
