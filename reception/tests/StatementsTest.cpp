/*
 * Checks the desk's statements against one prepared month of visits, first as data tables and then
 * through the numbered template groups that show, print or export them. shares() lays the month
 * down and adds the percentages, insurer parts and registration dates that the expected amounts
 * rest on. Tests of groups change a copy of the last search and publish it, because the groups
 * take their period, shift and user from there. Messages and opened folders are read from the host
 * object and cleared between runs. Amounts are compared as Money to four decimals.
 */
#include "ReportMonthFixture.h"
#include "core/tests/PdfText.h"
#include "reception/report_templates/TemplateCommands.h"
#include "reception/statements/ClosingStatement.h"
#include "reception/statements/PatientBalances.h"
#include "reception/statements/PayKindStatements.h"
#include "core/report/ReportTemplates.h"
#include "core/db/Schema.h"
#include "core/xlsx/XlsxReader.h"
#include "reception/report_templates/Summaries.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::statements;

namespace {

// The month of the shared fixture with the doctors' percentages stored on their lines,
// insurers' parts on two lines and one patient registered inside the month.
class StatementsTest : public test::ReportMonthTest {
public:
    // month() has to come first, because the updates work on rows that already stand. Tests that
    // need neither percentages nor insurer parts call month() alone.
    void shares() {
        month();
        db.exec("UPDATE morajeat SET darsad_pezeshk=20 WHERE code_pezeshk=5");
        db.exec("UPDATE morajeat SET darsad_pezeshk=30 WHERE code_pezeshk=6");
        db.exec("UPDATE morajeat SET r_bimeh=? WHERE code_morajeh IN (10, 11)", {Money::parse("10.0005").toVariant()});
        // Patient 100 is registered inside the month and patient 101 on the day before it begins,
        // so the whole month counts one patient. Both carry shift 1 and user 3, which is why the
        // periods for user 8 and for shift 3 expect none.
        db.exec("UPDATE bimaran SET tarikh=?, code_shift=1, code_user_insert=3 WHERE code_bimar=100", {"1403/05/10"});
        db.exec("UPDATE bimaran SET tarikh=?, code_shift=1, code_user_insert=3 WHERE code_bimar=101", {"1403/04/30"});
    }
    // Expected amounts are given as text and parsed, so no floating-point literal can disturb the
    // fourth decimal of a figure like 179999999999.9998.
    static Money m(const char* text) { return Money::parse(text); }
};
CLINIC_ON_ENGINES(StatementsTest);

// The closing statement read back by its sections.
struct Closing {
    Money cash, clinic, insurers, doctors;
    // Stays at -1 when the row is missing, which a real count of 0 could not be told from.
    qint64 patients = -1, services = -1;
    std::map<qint64, std::pair<qint64, Money>> insurerRows, doctorRows;   // code: lines, amount
    QStringList names;
};

// Walks the rows once and remembers which heading it passed last, since insurer and doctor rows
// are known by their position and not by their name. The rows with fixed names are tested before
// the section, because the patient, service and clinic rows come after the doctors' heading and
// would otherwise be read as doctors.
Closing readClosing(const DataTable& t) {
    Closing c;
    enum { Head, Insurers, Doctors } part = Head;
    for (int r = 0; r < t.rowCount(); ++r) {
        const QString name = t.value(r, "Name").toString();
        const qint64 code = t.value(r, "Code").toLongLong(), count = t.value(r, "Tedad").toLongLong();
        // Cash and insurers' parts are read from the Bedehkari column, the doctors' and the
        // clinic's shares from bestankari, so an amount in the wrong column shows up as a wrong
        // total.
        const Money in = Money::fromVariant(t.value(r, "Bedehkari")), out = Money::fromVariant(t.value(r, "bestankari"));
        c.names << name;
        if (name == insurersHeading()) part = Insurers;
        else if (name == doctorsHeading()) part = Doctors;
        else if (name == QLatin1String("0")) c.cash = in;
        else if (name == patientsRowName()) c.patients = count;
        else if (name == servicesRowName()) c.services = count;
        else if (name == clinicShareRowName()) c.clinic = out;
        else if (part == Insurers) {
            // A code met twice would keep its last row here, while the sum below would take both.
            c.insurerRows[code] = {count, in};
            c.insurers += in;
        } else if (part == Doctors) {
            c.doctorRows[code] = {count, out};
            c.doctors += out;
        }
    }
    return c;
}

// Each period's statement: exact totals, the same on both engines, and rows that balance.
TEST_P(StatementsTest, ClosingStatementBalancesToTheLastTenThousandth) {
    shares();
    struct Case {
        // The dates are followed by shift and user, where 0 means no limit: {from, to, 0, 8} is
        // user 8 in all shifts, {from, to, 3, 0} is shift 3 for all users.
        Period period;
        const char* cash;
        qint64 insurerLines;
        const char* insurer;     // insurer 2
        const char* doctorA;     // doctor 5, 20 %; "" when the doctor has no row
        const char* doctorB;     // doctor 6, 30 %
        qint64 patients, services;
        const char* clinic;
    };
    // The month's cash is 899999999999.9991 + 0.0001 + 1234.5678 - 200 = 900000001034.567. Doctor
    // 5 gets 20 % of 899999999999.9991, which is 179999999999.99982 and is kept as .9998. The
    // percentage also covers the insurer's part: in shift 3 doctor 6 gets 30 % of 0.0001 +
    // 10.0005, which is 3.00018 and is kept as 3.0002. The clinic keeps cash plus insurers less
    // doctors, there 0.0001 + 10.0005 - 3.0002 = 7.0004. The last period has no visits and still
    // yields a statement of zeros.
    const Case cases[] = {
        {{"1403/05/01", "1403/05/31"}, "900000001034.567", 12, "20.001", "179999999999.9998", "316.3707", 1, 12,
         "720000000738.1975"},
        {{"1403/05/01", "1403/05/31", 0, 8}, "1034.5679", 3, "20.001", "", "316.3707", 0, 3, "738.1982"},
        {{"1403/05/01", "1403/05/31", 3, 0}, "0.0001", 1, "10.0005", "", "3.0002", 0, 1, "7.0004"},
        {{"1403/05/01", "1403/05/31", 1, 3}, "899999999999.9991", 0, "", "179999999999.9998", "", 1, 9,
         "719999999999.9993"},
        {{"1402/01/01", "1402/01/02"}, "0", 0, "", "", "", 0, 0, "0"},
    };
    for (const Case& c : cases) {
        const std::string at = (c.period.from + " " + QString::number(c.period.shift) + "/" +
                                QString::number(c.period.user)).toStdString();
        const Closing s = readClosing(closingStatement(db, c.period));
        // Guards the two slices below, three names from the top and three from the end, which need
        // at least six rows to stay apart.
        ASSERT_GE(s.names.size(), 6) << at;
        EXPECT_EQ(s.names.mid(0, 3), (QStringList{cashHeading(), "0", insurersHeading()})) << at;
        EXPECT_EQ(s.names.mid(s.names.size() - 3),
                  (QStringList{patientsRowName(), servicesRowName(), clinicShareRowName()})) << at;
        EXPECT_TRUE(s.names.contains(doctorsHeading())) << at;
        EXPECT_EQ(s.cash, m(c.cash)) << at;
        // An empty expected amount means that the insurer must have no row at all, which is
        // stricter than a row with 0.
        EXPECT_EQ(s.insurerRows.count(2), *c.insurer ? 1u : 0u) << at;
        if (*c.insurer) {
            EXPECT_EQ(s.insurerRows.at(2).first, c.insurerLines) << at;
            EXPECT_EQ(s.insurerRows.at(2).second, m(c.insurer)) << at;
        }
        for (const auto& [code, share] : {std::pair{5, c.doctorA}, std::pair{6, c.doctorB}}) {
            // Stops the test on a mismatch, because at() below throws for a code that is not in
            // the map.
            ASSERT_EQ(s.doctorRows.count(code), *share ? 1u : 0u) << at << " doctor " << code;
            if (*share) {
                EXPECT_EQ(s.doctorRows.at(code).second, m(share)) << at << " doctor " << code;
            }
        }
        EXPECT_EQ(s.patients, c.patients) << at;
        EXPECT_EQ(s.services, c.services) << at;
        EXPECT_EQ(s.clinic, m(c.clinic)) << at;
        // Worked out from the rows just read and not from the expected constants, so it shows that
        // the rounded shares still add up: for user 8, 1034.5679 + 20.001 - 316.3707 = 738.1982.
        EXPECT_EQ(s.clinic, s.cash + s.insurers - s.doctors) << at;
    }
    const Closing month = readClosing(closingStatement(db, {"1403/05/01", "1403/05/31"}));
    EXPECT_EQ(month.doctorRows.at(6).first, 3) << "the refund is one of the doctor's lines";
}

// Every statement's amounts over the month, to the last ten-thousandth on both engines.
TEST_P(StatementsTest, StatementsSumEachGroupExactly) {
    shares();
    const Period monthAll{"1403/05/01", "1403/05/31"};
    struct Case {
        const char* statement;
        // Built while the array is being filled, before the loop starts, so the tables show the
        // data as shares() left it, without the cash-box costs inserted further down.
        DataTable table;
        const char* key;
        QVariant code;
        const char* field;
        const char* amount;
    };
    // The same few payments are followed through differently cut statements. On 1403/05/02 the
    // cash of 899999999999.9991 and the cheque of 0.0001 give the day's r_bes of
    // 899999999999.9992; on 1403/05/03 the 1234.5678 by card less the refund of 200 gives
    // 1034.5678. The insurer's part is kept out of r_bes and stands in r_bimeh, or on the day's
    // slip in the row with code_pay 11.
    const Case cases[] = {
        {"doctors", doctorsByPayKind(db, monthAll), "code_pezeshk", 5, "naghd1", "899999999999.9991"},
        {"doctors", doctorsByPayKind(db, monthAll), "code_pezeshk", 6, "cheque2", "0.0001"},
        {"doctors", doctorsByPayKind(db, monthAll), "code_pezeshk", 6, "pos3", "1234.5678"},
        {"doctors", doctorsByPayKind(db, monthAll), "code_pezeshk", 6, "bargashti4", "-200"},
        {"doctors", doctorsByPayKind(db, monthAll), "code_pezeshk", 6, "naghd1", "0"},
        {"doctors", doctorsByPayKind(db, monthAll), "code_pezeshk", 6, "bimeh", "20.001"},
        {"doctors of user 8", doctorsByPayKind(db, {"1403/05/01", "1403/05/31", 1, 8}), "code_pezeshk", 6, "pos3",
         "1234.5678"},
        {"dates", datesByPayKind(db, "1403/05/01", "1403/05/31"), "tarikh", "1403/05/02", "naghda", "899999999999.9991"},
        {"dates", datesByPayKind(db, "1403/05/01", "1403/05/31"), "tarikh", "1403/05/02", "CHECK_fee", "0.0001"},
        {"dates", datesByPayKind(db, "1403/05/01", "1403/05/31"), "tarikh", "1403/05/03", "pos", "1234.5678"},
        {"dates", datesByPayKind(db, "1403/05/01", "1403/05/31"), "tarikh", "1403/05/03", "barg", "-200"},
        {"day 2", dayPayKinds(db, "1403/05/02"), "code_pay", 1, "shift1", "899999999999.9991"},
        {"day 2", dayPayKinds(db, "1403/05/02"), "code_pay", 2, "shift3", "0.0001"},
        {"day 2", dayPayKinds(db, "1403/05/02"), "code_pay", 11, "roze", "10.0005"},
        {"day 2", dayPayKinds(db, "1403/05/02"), "code_pay", 11, "shift3", "10.0005"},
        {"day 3", dayPayKinds(db, "1403/05/03"), "code_pay", 4, "roze", "-200"},
        {"per day", dailyServiceCounts(db, "1403/05/01", "1403/05/31"), "Tarikh", "1403/05/02", "r_bes",
         "899999999999.9992"},
        {"per day", dailyServiceCounts(db, "1403/05/01", "1403/05/31"), "Tarikh", "1403/05/03", "r_bes", "1034.5678"},
        {"per day", dailyServiceCounts(db, "1403/05/01", "1403/05/31"), "Tarikh", "1403/05/03", "r_bimeh", "10.0005"},
    };
    for (const Case& c : cases) {
        const int r = rowOf(c.table, c.key, c.code);
        // Stops here when the group is missing, since the negative row number must not be used to
        // read the table.
        ASSERT_GE(r, 0) << c.statement << " " << c.code.toString().toStdString();
        EXPECT_EQ(money(c.table, r, c.field), m(c.amount)) << c.statement << " " << c.field;
    }
    // The day's slip leaves a shift that took nothing blank, and the cash-box row of a day
    // without costs stands with its amounts blank.
    const struct { const char* day; qint64 kind; const char* field; } blank[] = {
        {"1403/05/02", 2, "shift1"}, {"1403/05/03", 12, "roze"}, {"1403/05/03", 12, "shift2"},
    };
    for (const auto& b : blank) {
        const DataTable t = dayPayKinds(db, b.day);
        const int r = rowOf(t, "code_pay", b.kind);
        ASSERT_GE(r, 0) << b.day << " " << b.kind;
        EXPECT_TRUE(t.value(r, b.field).isNull()) << b.day << " " << b.kind << " " << b.field << " "
                                                  << t.value(r, b.field).toString().toStdString();
    }
    const DataTable doctors = doctorsByPayKind(db, monthAll);
    EXPECT_EQ(doctors.value(rowOf(doctors, "code_pezeshk", 6), "name_pezeshk").toString(), "Dr B");
    // The expected 20 differs from the 30 that shares() stored in darsad_pezeshk for this doctor,
    // so the two percentages must not be taken for one another.
    EXPECT_EQ(doctors.value(rowOf(doctors, "code_pezeshk", 6), "darsad_naghd").toLongLong(), 20);
    const DataTable day = dayPayKinds(db, "1403/05/02");
    QList<qint64> kinds;
    for (int r = 0; r < day.rowCount(); ++r) kinds << day.value(r, "code_pay").toLongLong();
    // Fixes the order as well as the choice of rows: the pay kinds used that day, then the
    // insurers' row (11) and the cash-box costs (12). The two name checks below rely on these
    // positions.
    EXPECT_EQ(kinds, (QList<qint64>{1, 2, 11, 12}));
    EXPECT_EQ(day.value(2, "name_pay").toString(), QString::fromUtf8("بیمه"));
    EXPECT_EQ(day.value(3, "name_pay").toString(), QString::fromUtf8("هزینه صندوق"));
    // The cash box's costs of the day are taken off, each in its shift.
    schema::ensureTable(db, "hesab_sandogh", {"id {ID}", "tarikh VARCHAR(10)", "code_shift INTEGER", "bed {MONEY}"});
    // The costs are stored as positive amounts and come out negative: 150.5 in shift 2 and 0.0003
    // in shift 4 make -150.5003 for the day.
    for (const auto& [shift, bed] : {std::pair{2, "150.5"}, std::pair{4, "0.0003"}})
        db.exec("INSERT INTO hesab_sandogh (tarikh, code_shift, bed) VALUES (?,?,?)",
                {"1403/05/02", shift, Money::parse(bed).toVariant()});
    const DataTable costs = dayPayKinds(db, "1403/05/02");
    const int cost = rowOf(costs, "code_pay", 12);
    EXPECT_EQ(money(costs, cost, "roze"), m("-150.5003"));
    EXPECT_EQ(money(costs, cost, "shift2"), m("-150.5"));
    EXPECT_EQ(money(costs, cost, "shift4"), m("-0.0003"));
    // A shift without costs stays blank even when other shifts of the same day have some.
    EXPECT_TRUE(costs.value(cost, "shift1").isNull());
    const DataTable perDay = dailyServiceCounts(db, "1403/05/01", "1403/05/31");
    ASSERT_EQ(perDay.rowCount(), 2);
    EXPECT_EQ(perDay.value(0, "tedad").toLongLong(), 10);
    EXPECT_EQ(perDay.value(0, "darman").toString(), perDay.value(1, "darman").toString());
    EXPECT_EQ(perDay.value(0, "bimeh").toString(), "Tamin");
}

// A patient's balances: the whole balance, the part before the period (0 when the first
// line falls inside it) and what the period added; debtors first.
TEST_P(StatementsTest, PatientBalancesSplitEarlierAndPeriodParts) {
    shares();
    visit("1403/04/20", 1, 5, 101, "50");   // a debt from before the month
    // With nothing paid on that visit the whole 50 stays owed, as a balance is r_bed less r_bes.
    db.exec("UPDATE morajeat SET r_bes=0 WHERE tarikh=?", {"1403/04/20"});
    // The visit is worth 1234.5678, so paying 1000 leaves 234.5678 for patient 101.
    db.exec("UPDATE morajeat SET r_bes=1000 WHERE code_morajeh=11");   // 234.5678 left unpaid
    db.exec("UPDATE morajeat SET r_bes=1000 WHERE code_morajeh=13");   // 223 paid ahead, after the month
    const DataTable t = patientBalances(db, {"1403/05/01", "1403/05/31"});
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "code_bimar").toLongLong(), 101) << "the debtor first";
    EXPECT_EQ(t.value(1, "name_bimar").toString(), "Ali Rezaei");
    struct Case { int row; const char* field; const char* amount; };
    // For patient 101 the period's 400000001034.5674 less 400000000799.9996 is 234.5678, and the
    // earlier 50 brings the whole balance to 284.5678. For the other patient the whole balance is
    // -223 with nothing earlier, so 223 stands as the period's credit although the visit that
    // caused it lies after the month. The debit and credit columns hold positive amounts or 0, and
    // the sign appears in mandeh_kol.
    const Case cases[] = {
        {0, "s_r_bed", "400000001034.5674"}, {0, "s_r_bes", "400000000799.9996"}, {0, "mandeh_kol", "284.5678"},
        {0, "mandeh_ghabl", "50"}, {0, "bedehkar_roz", "234.5678"}, {0, "bestankar_roz", "0"},
        {0, "s_bedehkar", "284.5678"}, {0, "s_bestankar", "0"},
        {1, "mandeh_kol", "-223"}, {1, "mandeh_ghabl", "0"}, {1, "bedehkar_roz", "0"}, {1, "bestankar_roz", "223"},
        {1, "s_bedehkar", "0"}, {1, "s_bestankar", "223"},
    };
    for (const Case& c : cases) {
        // Money read from a blank cell could pass for 0, so the cells that expect 0 are first
        // checked to hold a value.
        EXPECT_FALSE(t.value(c.row, c.field).isNull()) << c.row << " " << c.field;
        EXPECT_EQ(money(t, c.row, c.field), m(c.amount)) << c.row << " " << c.field;
    }
    const DataTable shift3 = patientBalances(db, {"1403/05/01", "1403/05/31", 3, 0});
    // The shift decides which patients are listed, so the debtor, who has no line in shift 3,
    // drops out.
    ASSERT_EQ(shift3.rowCount(), 1);
    EXPECT_EQ(money(shift3, 0, "s_r_bes"), m("0.0001")) << "the period's part follows the shift";
    EXPECT_EQ(money(shift3, 0, "mandeh_kol"), m("-223")) << "the balance covers all the patient's lines";
}

// The groups read the last search's period, shift and user, and the per-day ones stop on
// an empty period with their message.
TEST_P(StatementsTest, GroupsReadTheSearchsPeriodAndStopWhenEmpty) {
    shares();
    // A copy is changed and then published, because the groups read the published search and would
    // not see a change made to the copy alone.
    auto f = *reception::search::lastSearch(state);
    f.params.Code_User_Gozaresh = 8;
    reception::search::publish(state, f);
    QString refusal;
    const reception::reporttemplates::TemplateGroup& closing = *reception::reporttemplates::groupByNumber(27);
    const auto data = reception::reporttemplates::groupData(db, state, {}, closing, &refusal);
    EXPECT_TRUE(refusal.isEmpty());
    const QVariantList rows = data.values().value("DB_Q_Sanad_Ekhtetemieh").toList();
    ASSERT_GE(rows.size(), 2);
    // Row 0 is the cash heading and row 1 the cash itself. The template receives the amount as
    // text with thousands separators, so the comparison is with "1,034.5679" and not with a
    // number.
    EXPECT_EQ(rows[1].toMap().value("Bedehkari").toString(), "1,034.5679") << "user 8's cash only";

    // Both ends are set to one day without visits, which makes the period empty for the groups run
    // below.
    f.params.Tarikh_Az_Gozaresh = f.params.Tarikh_Ta_Gozaresh = "1402/01/01";
    reception::search::publish(state, f);
    // Groups 24 and 25 are refused with the no-record message, while the other four are shown
    // without a word even though there is nothing to report. The messages are compared as a whole
    // list, so they are cleared before each run.
    for (int group : {24, 25, 26, 27, 28, 15}) {
        host.messages.clear();
        const auto r = reception::reporttemplates::runGroup(db, state, {}, group, reception::reporttemplates::Action::Show);
        const bool stops = group == 24 || group == 25;
        EXPECT_EQ(r, stops ? reception::reporttemplates::Result::Refused : reception::reporttemplates::Result::Shown) << group;
        EXPECT_EQ(host.messages, stops ? QStringList{reception::reporttemplates::noRecordMessage()} : QStringList()) << group;
    }
}

// The summaries by date, service and link code: the date's count is the services given, a
// link code is named from its list, and each asks for patience before it is built.
TEST_P(StatementsTest, DateServiceAndLinkCodeSummariesAsTheDeskShowsThem) {
    month();
    // Three services on one line, next to the refund's single one, make 4 for 1403/05/03, where
    // counting lines would give 2.
    db.exec("UPDATE morajeat SET tedad_darman=3, code_ertebat='K1' WHERE code_morajeh=11");
    db.exec("INSERT INTO list_code_ertebat (code_ertebat, name_darman) VALUES ('K1','Link One')");
    const auto f = reception::search::lastSearch(state)->conditions;
    const DataTable dates = reception::reporttemplates::summary(db, f, reception::reporttemplates::Summary::Tarikh);
    EXPECT_EQ(dates.value(rowOf(dates, "tarikh", "1403/05/03"), "tedad").toLongLong(), 4) << "services, not lines";
    const DataTable links = reception::reporttemplates::summary(db, f, reception::reporttemplates::Summary::CodeErtebat);
    EXPECT_EQ(links.value(rowOf(links, "code_ertebat", "K1"), "name_darman").toString(), "Link One");

    struct Case { int group; const char* opening; };
    // The messages are compared character by character, with their doubled spaces and their mix of
    // Persian and Arabic forms of the same letters, so they have to be copied and not typed anew.
    const Case cases[] = {{10, ".  لطفا جهت گزارش سرجمع به تفکیک تاریخ صبر نمایید  "},
                          {11, ".  لطفا\" جهت گزارش سرجمع و آمار كاركرد به تفكيك درمان لطفا\" كمي صبر نمائيد "},
                          {12, ". لطفا جهت گزارش سرجمع به تفکیک کد ارتباط صبر نمایید  \n\r باید مقدار کد ارتباط و نام را داشته باشد list_code_ertebat جدول  "}};
    for (const Case& c : cases) {
        host.messages.clear();
        EXPECT_EQ(reception::reporttemplates::runGroup(db, state, {}, c.group, reception::reporttemplates::Action::Show),
                  reception::reporttemplates::Result::Shown) << c.group;
        EXPECT_EQ(host.messages, QStringList{QString::fromUtf8(c.opening)}) << c.group;
    }
}

// After the summary by date a workbook is offered; yes writes the preview's rows and opens
// its folder, no writes nothing.
TEST_P(StatementsTest, DateSummaryOffersItsWorkbook) {
    month();
    QStringList asked;
    // The refusal runs first. The folder list is cleared at the start of each pass, so after the
    // loop it holds what the accepted run opened.
    for (const bool yes : {false, true}) {
        host.folders.clear();
        // The last argument answers the yes/no question in place of a user and records its text,
        // which shows that the question is put once in each run.
        const auto r = reception::reporttemplates::runGroup(db, state, {}, 10, reception::reporttemplates::Action::Show,
                                                  [&](const QString& q) { asked << q; return yes; });
        EXPECT_EQ(r, reception::reporttemplates::Result::Shown);
        EXPECT_EQ(host.folders.isEmpty(), !yes);
    }
    EXPECT_EQ(asked, QStringList(2, QString::fromUtf8(" خروجی اگسل تهیه شود  ")));
    ASSERT_EQ(host.folders.size(), 1);
    EXPECT_TRUE(host.folders[0].contains("Export/Morajeat_Manual/")) << host.folders[0].toStdString();
    EXPECT_TRUE(host.messages.contains(QString::fromUtf8("  جهت تهیه فایل اگسل لطفا منتظر بمانید  ")));
    const QStringList files = QDir(host.folders[0]).entryList({"_Sarjame_Tarikh_Morajeat_*.xlsx"});
    ASSERT_EQ(files.size(), 1);
    const xlsx::SheetRows rows = xlsx::readSheet(QDir(host.folders[0]).filePath(files[0]));
    const DataTable shown = reception::reporttemplates::summary(db, reception::search::lastSearch(state)->conditions,
                                                      reception::reporttemplates::Summary::Tarikh);
    // The sheet has one row more than the table, for its headings, so rows[1] is the first day.
    ASSERT_EQ(int(rows.size()), shown.rowCount() + 1);
    EXPECT_EQ(rows[1][0], "1403/05/02");
    // The amount has sixteen digits, more than the fifteen a spreadsheet number keeps, so it is
    // looked for as exact text in the row.
    EXPECT_TRUE(rows[1].contains("899999999999.9992")) << rows[1].join('|').toStdString();
}

// Every template sees the search's referrer and assistant rows.
TEST_P(StatementsTest, TemplatesReadTheSearchsReferrerAndAssistant) {
    // The table is created here when the database does not have it yet, so that the insert below
    // can run.
    if (!db.tableExists("moaref"))
        schema::ensureTable(db, "moaref", {"code_moaref INTEGER NOT NULL", "name_moref VARCHAR(50)"});
    db.exec("INSERT INTO moaref (code_moaref, name_moref) VALUES (9,'Ref Nine')");
    month();
    auto f = *reception::search::lastSearch(state);
    f.params.Code_Moaref_Gozaresh = 9;
    reception::search::publish(state, f);
    // The last argument is where a refusal text would go; null is passed because this test does
    // not look at it.
    const auto data = reception::reporttemplates::groupData(db, state, {}, *reception::reporttemplates::groupByNumber(13), nullptr);
    const QVariantList referrer = data.values().value("DB_1_Moaref").toList();
    ASSERT_EQ(referrer.size(), 1);
    EXPECT_EQ(referrer[0].toMap().value("name_moref").toString(), "Ref Nine");
    // The assistant is not set in this test, so the row comes from the search that month()
    // prepared.
    const QVariantList assistant = data.values().value("DB_1_dastyar").toList();
    ASSERT_EQ(assistant.size(), 1);
    EXPECT_EQ(assistant[0].toMap().value("name_dastyar").toString(), "Asst");
    // A code of 0 means that none was chosen, and the template must then get an empty list, not a
    // row with blank fields.
    f.params.Code_Moaref_Gozaresh = f.params.Code_Dastyar_Gozaresh = 0;
    reception::search::publish(state, f);
    const auto none = reception::reporttemplates::groupData(db, state, {}, *reception::reporttemplates::groupByNumber(13), nullptr);
    EXPECT_TRUE(none.values().value("DB_1_Moaref").toList().isEmpty());
    EXPECT_TRUE(none.values().value("DB_1_dastyar").toList().isEmpty());
}

// pdftotext gives Persian words in their joined letter forms and, depending on the
// version, in drawing order: the letters are compared in both directions.
bool pdfHas(QString text, QString word) {
    auto letters = [](const QString& s) {
        QString out;
        // Compatibility normalization (KC) turns the joined letter forms back into plain letters.
        // Spaces are dropped on both sides too, so a heading with two spaces is found however the
        // PDF spaces it.
        for (const QChar ch : s.normalized(QString::NormalizationForm_KC))
            if (!ch.isSpace() && ch.category() != QChar::Other_Format) out += ch;   // no direction marks
        return out;
    };
    text = letters(text);
    word = letters(word);
    // Reversed only after the letters have been normalized, so both directions are compared in the
    // same form. Amounts go through this as well: 316.3707 is also accepted as 7073.613.
    QString reversed(word);
    std::reverse(reversed.begin(), reversed.end());
    return text.contains(word) || text.contains(reversed);
}

// The closing statement's template prints its headings and amounts.
TEST_P(StatementsTest, ClosingStatementPdfCarriesItsHeadingsAndAmounts) {
    shares();
    auto every = *reception::search::lastSearch(state);
    // With user 8 left in the search the cash would be 1,034.5679, and the month's totals looked
    // for below would not be printed.
    every.params.Code_User_Gozaresh = 0;   // all users of the month
    reception::search::publish(state, every);
    QTemporaryDir out;
    const reception::reporttemplates::TemplateGroup& g = *reception::reporttemplates::groupByNumber(27);
    const QString pdf = out.filePath("closing.pdf");
    // Stops the test when no PDF was written, since the file is read next.
    ASSERT_EQ(report::writeReportPdf(report::templatePath(g.relative),
                                     reception::reporttemplates::groupData(db, state, {}, g, nullptr), pdf),
              report::Outcome::PdfWritten);
    const QString text = test::pdfFileText(pdf);
    // Placed after the writing check, so a machine without pdftotext still tests that the PDF is
    // produced and skips just the reading of its text.
    if (text.isEmpty()) GTEST_SKIP() << "no pdftotext";
    // The amounts are those of the whole month in the closing statement test, now with separators
    // and without trailing zeros: 900000001034.5670 prints as 900,000,001,034.567. The headings
    // are mixed with an insurer and a doctor, so that both sections are seen to carry rows.
    for (const QString& w : {QString::fromUtf8("سند اختتامیه"), QStringLiteral("کل  صندوق"), QStringLiteral("کارکرد  بيمه ها"),
                             QStringLiteral("کارکرد پزشکان"), QStringLiteral("سهم کلینیک"), QStringLiteral("Tamin"),
                             QStringLiteral("Dr B"), QStringLiteral("900,000,001,034.567"),
                             QStringLiteral("720,000,000,738.1975"), QStringLiteral("316.3707")})
        EXPECT_TRUE(pdfHas(text, w)) << w.toStdString() << "\n" << text.toStdString();
}

}  // namespace
