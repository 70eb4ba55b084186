// The new fiscal year and the group discount credit over real visit lines, on both engines.
#include "AdmissionFixture.h"
#include "accounts/balance/PatientBalance.h"
#include "core/tests/RecordingReportHost.h"
#include "patients/fiscal_year_ui/FiscalYearCommands.h"
#include "patients/fiscal_year/NewFiscalYear.h"
#include "patients/registry_ui/RegistryMenu.h"

namespace clinic::test {

namespace {

// Fixture for the new fiscal year and the group credit: an admin desk, patients 102 to 104 beside
// those of the base fixture, and helpers that write visit lines and build a registry view.
// Messages and questions land in the one list told, so a test counts both together.
class FiscalYearTest : public AdmissionTest {
protected:
    qint64 next = 1;
    QStringList told;
    // Reply of view() to every question. The lambda reads it when asked, so a change made after
    // the view is built still takes effect.
    bool answer = true;

    void SetUp() override {
        AdmissionTest::SetUp();
        state.Program_admin = true;
        // The runs are made under user 3: the opening rows must carry this code, and the refusal
        // of a second run must contain this name.
        db.exec("INSERT INTO users (code_user, name_user) VALUES (3, 'reception')");
        for (qint64 c : {102, 103, 104})
            db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active) VALUES (?, 'P', 'Q', 1)", {c});
        db.exec("UPDATE bimaran SET tozihat = 'old note' WHERE code_bimar = 100");
    }
    // Writes one line of service 7 with a count of 1. bed raises the patient's balance and bes
    // lowers it, so 1000 and 3500 leave patient 101 at -2500. Amounts are parsed from text to keep
    // all four decimals.
    void line(const char* tarikh, qint64 bimar, const char* bed, const char* bes, const char* takhfif = "0") {
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_darman, tedad_darman, r_bed, r_bes,"
                " r_takhfif) VALUES (?,?,?,7,1,?,?,?)",
                {next++, tarikh, bimar, Money::parse(bed).toVariant(), Money::parse(bes).toVariant(),
                 Money::parse(takhfif).toVariant()});
    }
    patients::RegistryView view() {
        patients::RegistryView v{db, state};
        v.inform = [this](const QString& t) { told << t; };
        v.ask = [this](const QString& t) { told << t; return answer; };
        v.listedCodes = [] { return std::vector<qint64>{}; };
        return v;
    }
    // The advanced-search tab's boxes holding these inputs.
    static std::function<QString(const QString&)> typed(const patients::GroupCreditInput& in) {
        const QHash<QString, QString> boxes{{"E_Tarikh_From", in.tarikhFrom}, {"E_Tarikh_To", in.tarikhTo},
                                            {"E_Pardakhti_From", in.pardakhtiFrom}, {"E_Pardakhti_To", in.pardakhtiTo},
                                            {"E_DarSad_Etebar_Takhfif_Bimar", in.percent}};
        // Captures the map by value, because the returned function is called after boxes has gone
        // out of scope. A box missing from the map reads as an empty string.
        return [boxes](const QString& name) { return boxes.value(name); };
    }
    Money balance(qint64 code) { return accounts::mandehBimar(db, code); }
    Money money(const QString& sql, const QVariantList& p) { return Money::fromVariant(db.scalar(sql, p)); }
};

// Balances of every kind, working-date lines beside closed ones, a walk-in line and a
// patient whose only line is of the working date.
TEST_P(FiscalYearTest, EveryBalanceStaysAndClosedLinesBecomeOneOpeningRow) {
    line("1402/11/01", 100, "3000", "0");
    line("1403/02/03", 100, "1000", "0");
    line("1403/05/10", 100, "500", "200");           // working date: stays
    line("1402/01/01", 101, "1000", "0");
    line("1403/01/01", 101, "0", "3500");
    line("1403/03/03", 102, "700", "700");
    line("1403/04/04", 103, "1234.5678", "0");
    line("1403/04/05", 103, "0.0001", "0");
    line("1403/05/10", 104, "300", "0");             // only the working date
    line("1403/04/01", 0, "50", "20");               // walk-in
    const std::vector<qint64> codes{0, 100, 101, 102, 103, 104};
    std::map<qint64, Money> before;
    for (qint64 c : codes) before[c] = balance(c);

    const patients::FiscalYearOutcome out = patients::makeNewFiscalYear(db, state);
    ASSERT_TRUE(out.refusal.isEmpty()) << out.refusal.toStdString();
    // Dated before 1403/05/10 are two lines each of 100, 101 and 103 and one each of 102 and the
    // walk-in code 0, which makes 8. Those five codes get one row each, even 102 with its balance
    // of 0; patient 104 has nothing to close and gets none.
    EXPECT_EQ(out.deleted, 8);
    EXPECT_EQ(out.written, 5);
    for (qint64 c : codes) EXPECT_EQ(balance(c), before[c]) << c;
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE tarikh = ?", {"1403/05/10"}), 2);

    struct Expect { qint64 code; const char* azad; const char* bed; const char* bes; const char* tarikh; const char* sharh; };
    // A balance above 0 goes to r_bed and r_azad, one below 0 to r_bes without its sign: 1000 -
    // 3500 gives a bes of 2500, while the description keeps [-2500]. The row takes the date of the
    // latest closed line, so 103 gets 1403/04/05 and not 1403/04/04. 1234.5678 + 0.0001 has to
    // come out as 1234.5679, without rounding.
    const Expect table[] = {
        {100, "4000", "4000", "0", "1403/02/03", "[4000]مانده از[1403/05/10]به قبل"},
        {101, "0", "0", "2500", "1403/01/01", "[-2500]مانده از[1403/05/10]به قبل"},
        {102, "0", "0", "0", "1403/03/03", "[0]مانده از[1403/05/10]به قبل"},
        {103, "1234.5679", "1234.5679", "0", "1403/04/05", "[1234.5679]مانده از[1403/05/10]به قبل"},
        {0, "30", "30", "0", "1403/04/01", "[30]مانده از[1403/05/10]به قبل"},
    };
    for (const Expect& e : table) {
        const Row r = db.first("SELECT * FROM morajeat WHERE code_bimar = ? AND tarikh <> ?", {e.code, "1403/05/10"});
        ASSERT_FALSE(r.isEmpty()) << e.code;
        EXPECT_EQ(Money::fromVariant(r.value("r_azad")), Money::parse(e.azad)) << e.code;
        EXPECT_EQ(Money::fromVariant(r.value("r_bed")), Money::parse(e.bed)) << e.code;
        EXPECT_EQ(Money::fromVariant(r.value("r_bes")), Money::parse(e.bes)) << e.code;
        EXPECT_EQ(r.text("tarikh"), e.tarikh) << e.code;
        // The month comes from the row's own date, not from the working date: mid(5, 2) of
        // 1403/02/03 is 02, so 2 is expected.
        EXPECT_EQ(r.integer("code_mah"), QString::fromLatin1(e.tarikh).mid(5, 2).toInt()) << e.code;
        EXPECT_EQ(r.text("sharh_darman"), QString::fromUtf8(e.sharh)) << e.code;
        EXPECT_EQ(r.integer("code_sabt_daem_darman"), 1);
        EXPECT_EQ(r.integer("code_user_insert"), 3);
    }
    EXPECT_EQ(db.scalar("SELECT tozihat FROM morajeat WHERE code_bimar = 100 AND tarikh = '1403/02/03'").toString(),
              "old note");
    // Codes of the opening rows follow on from the allocator and never collide.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT code_morajeh) FROM morajeat"), 7);
}

// The refusal has to rest on what the first run recorded. Date and user are both changed before
// the second attempt, so a text quoting the current ones would fail, and the refused run must
// leave the number of rows as it was.
TEST_P(FiscalYearTest, SecondRunInTheSameYearIsRefusedNamingDateAndUser) {
    line("1403/01/01", 100, "1000", "0");
    ASSERT_TRUE(patients::makeNewFiscalYear(db, state).refusal.isEmpty());
    const qint64 rows = count("SELECT COUNT(*) FROM morajeat");

    state.Program_Tarikh = "1403/12/29";
    state.Program_Code_User = 8;
    const patients::FiscalYearOutcome again = patients::makeNewFiscalYear(db, state);
    EXPECT_TRUE(again.refusal.contains("1403/05/10")) << again.refusal.toStdString();
    EXPECT_TRUE(again.refusal.contains("reception")) << again.refusal.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), rows);
    // The command refuses before its warnings.
    auto v = view();
    patients::Eijad_Sal_Mali_Jadid(v);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], again.refusal);

    state.Program_Tarikh = "1404/01/05";   // the next year may have its own
    EXPECT_TRUE(patients::makeNewFiscalYear(db, state).refusal.isEmpty());
    // By now the first run's opening row is itself a closed line and goes into the new one, so the
    // 1000 must be carried on, neither lost nor doubled.
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT r_bed FROM morajeat WHERE code_bimar = 100")), Money::whole(1000));
}

// Without the admin flag the command shows one text, the denial. With it the user gets five,
// questions included, and answering no must still leave the old line in place and the transaction
// log empty.
TEST_P(FiscalYearTest, CommandWithoutAdminOrAnsweredNoChangesNothing) {
    line("1403/01/01", 100, "1000", "0");
    for (bool admin : {false, true}) {
        told.clear();
        state.Program_admin = admin;
        answer = false;
        auto v = view();
        patients::Eijad_Sal_Mali_Jadid(v);
        EXPECT_EQ(told.first(), admin ? told.first() : QStringLiteral(" عدم مجوز "));
        EXPECT_EQ(told.size(), admin ? 5 : 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE tarikh = '1403/01/01'"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM transaction_log"), 0);
    }
}

// Percentage 10 of a paid total of 123455 (made of fractions) is a credit of 12345.5 exactly.
TEST_P(FiscalYearTest, GroupCreditIsExactAndStaysInsideItsBounds) {
    set("settinga", "code_darman_takhfif_etebari", 8);
    set("settinga", "code_bimeh_takhfif_etebari", 2);
    // The two payments of patient 100 add up to exactly 123455. Neither reaches the lower bound of
    // 100000 alone, so the band has to be applied to the patient's total and not to single lines.
    line("1403/03/01", 100, "0", "61727.4999");
    line("1403/03/02", 100, "0", "61727.5001");
    line("1403/03/02", 101, "0", "50000");          // below the band
    line("1403/01/01", 102, "0", "200000");         // outside the dates
    line("1403/03/05", 103, "0", "150000.5");       // upper bound itself
    patients::GroupCreditInput in{"1403/02/01", "1403/04/31", "100000", "150000.5", "10"};
    const patients::GroupCreditRange range = patients::checkGroupCredit(in);
    ASSERT_TRUE(range.ok);
    const auto rows = patients::groupCreditRows(db, range);
    // Patient 100's two lines make one row, and 103 is in with exactly 150000.5, so the upper
    // bound is inclusive. 101 paid only 50000, and 102 paid before 1403/02/01.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].code_bimar, 103);
    EXPECT_EQ(rows[1].code_bimar, 100);
    EXPECT_EQ(rows[1].s_r_bes, Money::whole(123455));
    const Money before = balance(100);

    state.rights.insert("eijad_etebar_takhfif_bimaran", 1);
    // The host is not passed to the command. It has to exist before showGroupCredit runs for the
    // preview to be recorded in it.
    test::RecordingReportHost host;
    answer = true;
    int asked = 0;
    auto v = view();
    v.boxText = typed(in);
    v.ask = [&](const QString& t) { told << t; return ++asked == 1; };   // credit yes, messages no
    patients::showGroupCredit(v);
    EXPECT_TRUE(told.contains(QStringLiteral("  عملیات تخفیف برای  2  مورد انجام شد  ")));
    // The preview showed the same rows that were credited.
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews[0].html.contains("123,455")) << host.previews[0].html.toStdString();
    EXPECT_TRUE(host.previews[0].html.contains("150,000.5"));
    const Row r = db.first("SELECT * FROM morajeat WHERE code_bimar = 100 AND r_takhfif <> 0");
    EXPECT_EQ(Money::fromVariant(r.value("r_takhfif")), Money::parse("12345.5"));
    // The credit is entered as a negative charge. r_takhfif holds the same amount but must not
    // lower the balance a second time: the balance check below allows for 12345.5 once.
    EXPECT_EQ(Money::fromVariant(r.value("r_bed")), Money::parse("-12345.5"));
    EXPECT_EQ(r.integer("code_darman"), 8);
    EXPECT_EQ(r.integer("code_bimeh"), 2);
    EXPECT_EQ(r.text("sharh_darman"), QStringLiteral(" تخفيف اعتباري گروهي  1403/05/10"));
    EXPECT_EQ(balance(100), before - Money::parse("12345.5"));
    // 10 percent of 150000.5, again without rounding.
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT r_takhfif FROM morajeat WHERE code_bimar = 103 AND r_takhfif <> 0")),
              Money::parse("15000.05"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE r_takhfif <> 0"), 2);
}

// Inputs that do not all hold bring the advanced-search tab forward with the focus in the
// paid-total box; nothing is previewed or written.
TEST_P(FiscalYearTest, IncompleteGroupCreditGoesBackToItsInputs) {
    // This payment lies within the dates and the band of the first case, so only the percentage of
    // 0 keeps a credit from being written there.
    line("1403/03/01", 100, "0", "5000");
    state.rights.insert("eijad_etebar_takhfif_bimaran", 1);
    test::RecordingReportHost host;
    const patients::GroupCreditInput cases[] = {
        {"1403/01/01", "1403/04/01", "1", "9000", "0"},
        {"1403/01/01", "", "1", "9000", "10"},
        {"1403/01/01", "1403/04/01", "", "", "10"},
    };
    for (const auto& in : cases) {
        QStringList focused;
        auto v = view();
        v.boxText = typed(in);
        v.focusBox = [&](const QString& box) { focused << box; };
        patients::showGroupCredit(v);
        // The focus goes to the paid-total box whichever input is at fault, also for a percentage
        // of 0 or a missing end date, and exactly once per run.
        EXPECT_EQ(focused, QStringList{"E_Pardakhti_From"}) << in.percent.toStdString();
    }
    EXPECT_TRUE(host.previews.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE r_takhfif <> 0"), 0);
}

// The boxes deliver free text, and text that merely starts with a number is refused as a whole: "9
// or 1=1" is not read as 9. A blank percentage gets the same message as 0, and 1403/13/01 fails
// because there is no month 13.
TEST_P(FiscalYearTest, GroupCreditInputsAreCheckedAsNumbers) {
    struct Case { patients::GroupCreditInput in; bool ok; const char* message; };
    const Case cases[] = {
        {{"1403/01/01", "1403/02/01", "1", "9", "10"}, true, nullptr},
        {{"1403/01/01", "1403/02/01", "1", "9", "0"}, false, " درصد تخفیف بابد بزرگتر از 0 باشد  "},
        {{"1403/01/01", "1403/02/01", "1", "9", " "}, false, " درصد تخفیف بابد بزرگتر از 0 باشد  "},
        {{"1403/01/01", "1403/02/01", "1", "9", "1) OR (1=1"}, false, " درصد تخفیف باید عدد صحیح بزرگتر از 0 باشد  "},
        {{"", "", "1", "9", "10"}, false, " محدوده تاریخ باید مشخص شود   "},
        {{"1403/01/01", "1403/02/01", "", "", "10"}, false, "  محدوده سرجمع پرداختی باید مشخص شود "},
        {{"1403/01/01", "", "1", "9", "10"}, false, nullptr},   // one box empty: nothing runs, no message
        {{"1403/01/01", "1403/02/01", "1", "9 or 1=1", "10"}, false, " محدوده سرجمع پرداختی باید عدد باشد  "},
        {{"1403/13/01", "1403/02/01", "1", "9", "10"}, false, " تاریخ باید به صورت yyyy/mm/dd وارد شود  "},
    };
    for (const Case& c : cases) {
        const patients::GroupCreditRange r = patients::checkGroupCredit(c.in);
        EXPECT_EQ(r.ok, c.ok) << c.in.percent.toStdString() << " " << c.in.pardakhtiTo.toStdString();
        // The expected message may stand among others; a case without one demands an empty list,
        // whether it passes or fails.
        if (c.message) EXPECT_TRUE(r.messages.contains(QString::fromUtf8(c.message))) << c.message;
        else EXPECT_TRUE(r.messages.isEmpty());
    }
}

}  // namespace

// Googletest runs a TEST_P only for the parameters its suite is instantiated with. The position
// after the tests makes no difference.
CLINIC_ON_ENGINES(FiscalYearTest);

}  // namespace clinic::test
