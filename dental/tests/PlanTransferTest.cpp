// An approved plan line reaches admission once, as a new visit line with the plan's values;
// the visit line and the transfer mark are written together or not at all.
#include "PlanFixture.h"
#include "dental/plan/PlanMessages.h"
#include "dental/plan/PlanTransfer.h"
#include "reception/admission/AdmissionSession.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/visit/VisitStore.h"

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::plan;

namespace {

// Adds what a transfer needs beyond a stored line: an open admission desk, a line with its columns
// filled and a way to read a refusal as text.
class PlanTransferTest : public test::PlanTest {
protected:
    // The caller has to keep the returned pointer for as long as it transfers, since transferLine
    // refuses when no desk is open. The two callbacks answer no and drop messages, so no dialog
    // waits for a user.
    std::unique_ptr<reception::admission::TF_Paziresh> openDesk() {
        auto w = std::make_unique<reception::admission::TF_Paziresh>(state);
        w->ask = [](const QString&) { return false; };
        w->tell = [](const QString&) {};
        return w;
    }
    // An approved line with every value of its own.
    qint64 fullLine() {
        state.Program_Tarikh = "1404/01/01";   // the plan's date; the visit takes the working date
        PlanLine l = newLine(state, 100);
        const QVariantHash v{{"code_darman", 7}, {"code_pezeshk", 5}, {"code_dastyar", 4}, {"code_bimeh", 2},
                             {"code_bakhsh", 1}, {"code_yaraneh", 3}, {"code_mokammel", 6}, {"tedad_darman", 2},
                             {"meghdar", 60}, {"code_takhasos", 9}, {"sharh_darman", "|___ 16 21"}, {"UL", "21"},
                             {"UR", "16"}, {"LL", "3"}, {"LR", "4"}, {"darsad_bimar", 30}, {"done", 1}};
        for (auto it = v.cbegin(); it != v.cend(); ++it) l.set(it.key(), it.value());
        // The payable agrees with the shares: 2000 + 10 - 1400 - 40 - 100 - 20 = 450. The
        // patient's 600 is also 30 percent of 2000, matching darsad_bimar. Change one amount and
        // r_bed must follow, or the last check of the values test fails.
        const std::vector<std::pair<const char*, const char*>> amounts{
            {"r_azad", "2000"}, {"r_bimar", "600"}, {"r_bimeh", "1400"}, {"r_pezeshk", "800"}, {"r_mabeh", "10"},
            {"r_takhfif", "20"}, {"r_yaraneh", "40"}, {"r_mokammel", "100"}, {"r_bed", "450"}};
        for (auto [c, a] : amounts) l.setMoney(c, Money::parse(a));
        const qint64 code = insertLine(db, l);
        // Put back before the transfer runs, so a visit that copied the plan's date would show
        // 1404/01/01 and fail.
        state.Program_Tarikh = "1404/02/10";
        return code;
    }
    // Only AdmissionRefused is turned into text; another exception passes through and fails the
    // test. When f completes, the fixed "no refusal" comes back, so an unexpected success cannot
    // match a refusal message.
    template <class F>
    QString refusalOf(F&& f) {
        try {
            f();
        } catch (const reception::admission::AdmissionRefused& e) {
            return e.message();
        }
        return "no refusal";
    }
    // Reads the mark from the stored row, so it shows what was written and not what a line in
    // memory holds.
    bool transferred(qint64 code) { return loadLine(db, code).flag("transfer"); }
};
CLINIC_ON_ENGINES(PlanTransferTest);

TEST_P(PlanTransferTest, VisitLineTakesThePlanLinesValues) {
    auto desk = openDesk();
    const qint64 code = fullLine();
    const reception::visit::VisitLine l = transferLine(db, state, code);
    // The visit line is loaded again by its code, so the checks below compare stored values and
    // not those of the object transferLine returned.
    const auto v = reception::visit::load(db, l.code());
    ASSERT_TRUE(v);
    EXPECT_TRUE(transferred(code));
    struct Col { const char* visit; QVariant expected; };
    // Three sources meet here: the plan line's own values, the user, shobeh, shift and date of the
    // desk state, and zeros for columns that fullLine never sets.
    const std::vector<Col> map{
        {"code_bimar", 100},        {"code_bimeh", 2},          {"code_bakhsh", 1},       {"code_pezeshk", 5},
        {"code_dastyar", 4},        {"code_darman", 7},         {"code_yaraneh", 3},      {"code_mokammel", 6},
        {"tarikh", "1404/02/10"},   {"tedad_darman", 2},        {"sharh_darman", "|___ 16 21"},
        {"UL", "21"},               {"UR", "16"},               {"LL", "3"},              {"LR", "4"},
        {"code_user_insert", 3},    {"code_shobeh", 2},         {"code_shift", 1},        {"code_pay", 0},
        {"code_noskheh", 0},        {"code_labratvar", 0},      {"code_sabt_daem_darman", 0},
        {"code_moaref", 0},         {"Not_Finished", 0},        {"Kar_Bargashti", 0},     {"esterdad", 0},
    };
    // Both sides are compared as text, so the integer type a database driver returns does not
    // matter.
    for (const Col& c : map) EXPECT_EQ(v->value(c.visit).toString(), c.expected.toString()) << c.visit;
    const std::vector<std::pair<const char*, const char*>> amounts{
        {"r_azad", "2000"}, {"r_bimar", "600"}, {"r_bimeh", "1400"}, {"r_pezeshk", "800"}, {"r_mabeh", "10"},
        {"r_takhfif", "20"}, {"r_yaraneh", "40"}, {"r_mokammel", "100"}, {"r_bed", "450"}, {"r_bes", "0"}};
    // r_mandeh starts at 0 and then carries the patient's balance, as admission's save keeps it.
    for (auto [c, a] : amounts) EXPECT_EQ(v->money(c), Money::parse(a)) << c;
    // The payable the visit line carries is the one its shares give.
    EXPECT_EQ(v->money("r_azad") + v->money("r_mabeh") - v->money("r_bimeh") - v->money("r_yaraneh") -
                  v->money("r_mokammel") - v->money("r_takhfif"),
              v->money("r_bed"));
}

// One plan line goes through every stage: refused without a desk, refused by admission,
// transferred, then refused again. After each stage the mark or the number of visit lines is
// checked, which shows that a failed attempt leaves nothing behind and does not block a later one.
TEST_P(PlanTransferTest, RefusedAdmissionLeavesTheLineUntransferredAndASecondTransferIsRefused) {
    const qint64 code = fullLine();
    // No admission desk open: nothing written.
    EXPECT_EQ(refusalOf([&] { transferLine(db, state, code); }), reception::admission::session::noDeskMessage());
    EXPECT_FALSE(transferred(code));

    auto desk = openDesk();
    // Admission's own save refuses (the patient is inactive): no visit line, no mark.
    db.exec("UPDATE settingb SET check_Active_Bimar_for_Paziresh=1");
    db.exec("UPDATE bimaran SET Active=0 WHERE code_bimar=100");
    // The old desk is closed first; assigning straight away would construct the second one while
    // the first still existed.
    desk.reset();
    desk = openDesk();   // the desk reads its settings when it opens
    // Any refusal text is accepted, because the wording is admission's own and not one of the
    // plan's messages.
    EXPECT_NE(refusalOf([&] { transferLine(db, state, code); }), QString("no refusal"));
    EXPECT_FALSE(transferred(code));
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);

    // The desk stays open and the setting stays on, so the patient's state must be read at each
    // transfer for this one to succeed.
    db.exec("UPDATE bimaran SET Active=1 WHERE code_bimar=100");
    transferLine(db, state, code);
    EXPECT_TRUE(transferred(code));
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 1);
    EXPECT_EQ(refusalOf([&] { transferLine(db, state, code); }), texts::AlreadyTransferred);
    // Undoing and giving the approval again does not clear the mark.
    EXPECT_EQ(unapprove(db, state, code), QString());
    // approve and unapprove return an empty string on success. The line is approved again at this
    // point, so the refusal that follows can only come from the transfer mark.
    EXPECT_EQ(approve(db, state, code), QString());
    EXPECT_EQ(refusalOf([&] { transferLine(db, state, code); }), texts::AlreadyTransferred);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 1);
}

// Each case removes one more obstacle. The first has all four flags false but the mark, and still
// answers AlreadyTransferred, so the mark is tested before approval, approval before the insert
// right and that before the view right.
TEST_P(PlanTransferTest, RefusalsInTheirOrder) {
    const qint64 code = fullLine();
    PlanLine l = loadLine(db, code);
    struct Case { bool transfer, done, insert, view; QString message; };
    for (const Case& c : {Case{true, false, false, false, texts::AlreadyTransferred},
                          Case{false, false, false, false, texts::MustBeApproved},
                          Case{false, true, false, false, texts::NoAdmissionInsertRight},
                          Case{false, true, true, false, texts::NoAdmissionViewRight},
                          Case{false, true, true, true, QString()}}) {
        // The flags change only in this loaded copy. The stored line stays approved and without a
        // mark, and the last case leaves both rights granted for the transfer below.
        l.set("transfer", c.transfer ? 1 : 0);
        l.set("done", c.done ? 1 : 0);
        state.rights.insert("ab_insert_darman", c.insert ? 1 : 0);
        state.rights.insert("show_paziresh", c.view ? 1 : 0);
        EXPECT_EQ(transferRefusal(l, state), c.message);
    }
    // A line not yet approved never reaches admission.
    auto desk = openDesk();
    // transferLine is given only a code, so the approval has to be withdrawn in the table for it
    // to be noticed. The update needs no condition because the test stored a single line.
    db.exec("UPDATE tarhe_darman SET done=0");
    EXPECT_EQ(refusalOf([&] { transferLine(db, state, code); }), texts::MustBeApproved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);
}

}  // namespace
