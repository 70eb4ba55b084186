// One day's figures read by every statement alike: what counts as a service (no payment or
// refund line of any desk) and what a sheet that keeps its money on itself owes (its typed
// addition and discount are the day's addition and discount too). The day holds a reception
// service, a cash-desk receipt, a laboratory order and a pharmacy sheet paid at their counters,
// and the refund of a pharmacy sheet of the day before.
#include "warehouse/tests/PharmacyFixture.h"
#include "accounts/summaries/WorkSummary.h"
#include "core/report_launcher/ReportOperations.h"
#include "lab/orders/LabOrders.h"
#include "records/reports/IncomeReports.h"
#include "reception/report_templates/Summaries.h"
#include "reception/statements/ClosingStatement.h"
#include "reception/summaries/DeskSummaries.h"
#include "reception/summaries/DoctorServices.h"
#include "reception/statements/PayKindStatements.h"
#include "reception/visit/VisitListQuery.h"
#include "warehouse/pharmacy/PharmacySheets.h"

namespace clinic::test {
namespace {

using namespace warehouse::pharmacy;
using accounts::summaries::orZero;

const QString kDay1 = "1403/02/10", kDay2 = "1403/02/11";

class DayFiguresAgree : public PharmacyTest {
protected:
    void SetUp() override {
        PharmacyTest::SetUp();
        state.db = &db;
        state.Program_admin = true;
        if (!reportlauncher::findOperation(101)) records::reports::registerIncomeOperations();
        db.exec("DELETE FROM bakhshha WHERE code_bakhsh IN (3, 4, 6, 9)");
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (3, 'Clinic'), (4, 'Desk'), (6, 'Lab'), (9, 'Pharmacy')");
        db.exec("UPDATE settinga SET code_darman_daryaft_sandogh = 900, code_bakhsh_sandogh = 4");
        db.exec("UPDATE setting SET code_bakhsh_azmayeshgah = 6");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (40, 'N', 'F')");
        // Two laboratory tests of insurer 2: free price, patient's and insurer's share.
        for (auto [code, radif, azad, bimar, bimeh] : {std::tuple<qint64, qint64, qint64, qint64, qint64>{601, 70, 8000, 2400, 5600},
                                                       {602, 71, 6000, 6000, 0}})
            db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, radif, code_ertebat, r_azad,"
                    " r_bimar, r_bimeh, r_mabeh, r_takhfif, r_yaraneh, r_mokammel, r_pezeshk) VALUES (?, 'T', 2, 6, ?, 'E',"
                    " ?, ?, ?, 0, 0, 0, 0, 0)",
                    {code, radif, W(azad).toVariant(), W(bimar).toVariant(), W(bimeh).toVariant()});
        // A drug the subsidy and the supplementary insurer pay part of.
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, radif, code_ertebat, barcode,"
                " code_daro, not_bimeh, r_azad, r_bimar, r_bimeh, r_takhfif, r_mabeh, r_yaraneh, r_mokammel, r_pezeshk)"
                " VALUES (104, 'Drug 104', 2, 9, 4, '50014', '6260000000014', 2, 0, ?, ?, ?, 0, 0, ?, ?, 0)",
                {W(20000).toVariant(), W(5000).toVariant(), W(15000).toVariant(), W(1000).toVariant(),
                 W(2000).toVariant()});
    }
    // A visit line of reception or the cash desk, as their desks write it.
    void visitLine(qint64 code, const QString& day, qint64 bakhsh, qint64 darman, qint64 tedad, qint64 bed, qint64 bes) {
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_bakhsh, code_darman, tedad_darman, code_pay,"
                " code_user_insert, code_shift, code_noskheh, code_bimeh, r_azad, r_bimar, r_bimeh, r_bed, r_bes)"
                " VALUES (?, ?, 40, ?, ?, ?, 1, 5, 1, 0, 0, ?, ?, 0, ?, ?)",
                {code, day, bakhsh, darman, tedad, W(bed).toVariant(), W(bed).toVariant(), W(bed).toVariant(),
                 W(bes).toVariant()});
    }
    // A pharmacy sheet of `count` units of `drug`, with an addition and a discount typed on the
    // sheet itself, paid in full at the counter; its payable.
    Money paidSheet(qint64 drug, qint64 count, qint64 addition = 0, qint64 discount = 0) {
        Sheet s = savedSheet(2, 40);
        add(s.code_noskheh, drug, count);
        s = *loadSheet(db, s.code_noskheh);
        EXPECT_TRUE(startEdit(state, s));
        s.r_mabeh = W(addition);
        s.r_takhfif = W(discount);
        rebalance(s);
        s.r_bes = s.r_bed;
        EXPECT_EQ(saveSheet(db, state, Mode::Editing, s), QString());
        return loadSheet(db, s.code_noskheh)->r_bed;
    }
    // A laboratory order of the given tests, paid at the counter as its lines go in, with a
    // discount typed on the order.
    void labOrder(std::initializer_list<qint64> radifs, qint64 discount = 0) {
        lab::orders::OrderHeader h = *lab::orders::newOrder(db, state);
        h.code_bimeh = 2;
        h.code_bimar = 40;
        ASSERT_TRUE(lab::orders::saveHeader(db, state, h).saved());
        for (qint64 radif : radifs) {
            lab::orders::OrderLine l;
            l.code_noskheh = h.code_noskheh;
            lab::orders::priceLine(db, *lab::orders::loadOrder(db, h.code_noskheh), l, radif);
            const lab::orders::LineSave s = lab::orders::saveLine(db, state, l);
            ASSERT_TRUE(s.saved()) << s.refusal.toStdString();
        }
        if (discount == 0) return;
        h = *lab::orders::loadOrder(db, h.code_noskheh);
        ASSERT_TRUE(lab::orders::startEdit(state, h));
        h.r_takhfif = W(discount);
        h.r_takhfif_dasti = true;
        lab::orders::computeBalance(h);
        ASSERT_TRUE(lab::orders::saveHeader(db, state, h).saved());
    }
    // Day 1: a sheet paid in full. Day 2: its refund, and the day's work.
    void twoDays(qint64 sheetAddition = 0, qint64 sheetDiscount = 0, qint64 labDiscount = 0) {
        Sheet first = savedSheet(2, 40);
        add(first.code_noskheh, 102, 2);
        first = *loadSheet(db, first.code_noskheh);
        ASSERT_TRUE(startEdit(state, first));
        first.r_bes = first.r_bed;
        ASSERT_EQ(saveSheet(db, state, Mode::Editing, first), QString());

        state.Program_Tarikh = kDay2;
        first = *loadSheet(db, first.code_noskheh);
        ASSERT_TRUE(startEdit(state, first));
        first.r_bes = first.r_bes - W(5400);   // one unit handed back: a refund line
        ASSERT_EQ(saveSheet(db, state, Mode::Editing, first), QString());
        visitLine(9001, kDay2, 3, 500, 2, 100000, 0);   // two services at reception
        visitLine(9002, kDay2, 4, 900, 1, 0, 100000);   // their payment at the cash desk
        labOrder({70, 71}, labDiscount);                // two tests and their payment line
        paidSheet(104, 3, sheetAddition, sheetDiscount);   // three units and their payment line
        // The day's money lines really are there: the cash desk's, the laboratory's, the
        // pharmacy's payment and the refund.
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat WHERE tarikh = ? AND r_bed = 0", {kDay2}).toLongLong(), 4);
    }
    accounts::summaries::WorkSummary summary(const QString& day) {
        return accounts::summaries::buildWorkSummary(db, state, accounts::summaries::Scope::workingDate(day));
    }
    DataTable launcher(const QString& day, int operation = 101, const QString& from = {}) {
        ReportFilter f;
        f.fday = from.isEmpty() ? day : from;
        f.tday = day;
        DataTable t = reportlauncher::Exec_Proc(db, state, operation, f);
        EXPECT_FALSE(reportlauncher::isFailureRow(t));
        return t;
    }
};

// 2 at reception, 2 tests, 3 units: 7 services in the day summary, the launcher, the closing
// statement and the per-day service counts; the insurer's lines are its tests and drug line.
TEST_P(DayFiguresAgree, EveryStatementCountsTheDaysServicesAlike) {
    twoDays();
    const qint64 services = 2 + 2 + 3;
    qint64 inSummary = 0;
    for (const auto& d : summary(kDay2).departments) inSummary += d.tedad;
    EXPECT_EQ(inSummary, services);
    const DataTable l = launcher(kDay2);
    qint64 inLauncher = 0;
    for (int r = 0; r < l.rowCount(); ++r) inLauncher += l.value(r, "tedad").toLongLong();
    EXPECT_EQ(inLauncher, services);

    const DataTable closing = reception::statements::closingStatement(db, {kDay2, kDay2});
    qint64 closingServices = -1, insurerLines = -1;
    bool insurers = false;
    for (int r = 0; r < closing.rowCount(); ++r) {
        const QString name = closing.value(r, "Name").toString();
        if (name == reception::statements::servicesRowName()) closingServices = closing.value(r, "Tedad").toLongLong();
        if (name == reception::statements::insurersHeading()) insurers = true;
        if (name == reception::statements::doctorsHeading()) insurers = false;
        if (insurers && closing.value(r, "Code").toLongLong() == 2) insurerLines = closing.value(r, "Tedad").toLongLong();
    }
    EXPECT_EQ(closingServices, services);
    EXPECT_EQ(insurerLines, 2 + 1);

    const DataTable perDay = reception::statements::dailyServiceCounts(db, kDay2, kDay2);
    qint64 counted = 0;
    Money paid;
    for (int r = 0; r < perDay.rowCount(); ++r) {
        counted += perDay.value(r, "tedad").toLongLong();
        paid += Money::fromVariant(perDay.value(r, "r_bes"));
    }
    EXPECT_EQ(counted, services);
    // The money lines keep their rows for what they carry: the day's takings all there.
    EXPECT_EQ(paid, orZero(summary(kDay2).visits.bes));
}

// The day summary prints its payable as free price less the insurer's, the subsidy's, the
// supplementary insurer's shares and the discount, plus the addition: with an addition and a
// discount typed on a pharmacy sheet and a discount typed on a laboratory order, those are in
// its discount and addition figures, and the launcher's payable and the visit search's
// footer are the same.
TEST_P(DayFiguresAgree, TheDaySummarysPayableFollowsItsOwnFormulaWithDiscountsTypedOnSheets) {
    twoDays(700, 4000, 900);
    const auto v = summary(kDay2).visits;
    EXPECT_EQ(orZero(v.yaraneh), W(3 * 1000));
    EXPECT_EQ(orZero(v.mokammel), W(3 * 2000));
    EXPECT_EQ(orZero(v.takhfif), W(4000 + 900));
    EXPECT_EQ(orZero(v.mabeh), W(700));
    EXPECT_EQ(orZero(v.bed),
              orZero(v.azad) - orZero(v.bimeh) - orZero(v.yaraneh) - orZero(v.mokammel) - orZero(v.takhfif) + orZero(v.mabeh));
    const DataTable l = launcher(kDay2);
    Money bed;
    for (int r = 0; r < l.rowCount(); ++r) bed += Money::fromVariant(l.value(r, "r_bed"));
    EXPECT_EQ(bed, orZero(v.bed));
    // The visit search's footer over the same day shows the same three figures.
    Conditions day;
    day.add("m.tarikh = ?", {kDay2});
    const Row footer = reception::visit::listSums(db, day);
    EXPECT_EQ(Money::fromVariant(footer.value("s_r_takhfif")), orZero(v.takhfif));
    EXPECT_EQ(Money::fromVariant(footer.value("s_r_mabeh")), orZero(v.mabeh));
    EXPECT_EQ(Money::fromVariant(footer.value("s_r_bed")), orZero(v.bed));
    // By hand: reception 100,000; the tests 2,400 + 6,000 less 900; the units 3 x (20,000 -
    // 15,000 - 1,000 - 2,000) + 700 - 4,000.
    EXPECT_EQ(bed, W(100000 + 8400 - 900 + 6000 + 700 - 4000));
}

// The printed summaries of a search (by service, link code, insurer, date, department, doctor,
// user, patient, service category, assistant, month, payment kind, a doctor's services) read
// the day as the day summary does: a sheet's typed addition and discount are in their
// addition, discount and payable, and their service counts skip the payment lines. Each adds
// up to the day summary's figures; the department summary agrees with it row by row, and
// those grouped as the launcher groups (doctor, insurer, date) agree with its rows.
TEST_P(DayFiguresAgree, TheSearchSummariesAgreeWithTheDaySummary) {
    twoDays(700, 4000, 900);
    const accounts::summaries::WorkSummary day = summary(kDay2);
    const auto& v = day.visits;
    Conditions onDay;
    onDay.add("m.tarikh = ?", {kDay2});
    const qint64 services = 2 + 2 + 3;
    struct Total {
        const char* field;
        Money expected;
    };
    const QList<Total> totals{{"azad", orZero(v.azad)}, {"bes", orZero(v.bes)}, {"bed", orZero(v.bed)},
                              {"mabeh", orZero(v.mabeh)}, {"takhfif", orZero(v.takhfif)}};
    // Every amount of those five the table carries, under s_ or s_r_, adds up to the day's.
    auto expectTotals = [&](const DataTable& t, const QString& what) {
        int checked = 0;
        for (const Total& e : totals)
            for (const QString& field : {"s_" + QString::fromLatin1(e.field), "s_r_" + QString::fromLatin1(e.field)}) {
                if (t.fieldIndex(field) < 0) continue;
                Money sum;
                for (int r = 0; r < t.rowCount(); ++r) sum += Money::fromVariant(t.value(r, field));
                EXPECT_EQ(sum, e.expected) << what.toStdString() << " " << field.toStdString();
                ++checked;
            }
        EXPECT_GT(checked, 0) << what.toStdString();
    };
    using reception::reporttemplates::Summary;
    for (Summary kind : {Summary::Darman, Summary::CodeErtebat, Summary::Bimeh, Summary::Tarikh, Summary::Bakhsh,
                         Summary::Pezeshk, Summary::User, Summary::Bimar, Summary::TabaghehDarman, Summary::Dastyar}) {
        const QString name = reception::reporttemplates::dataSetName(kind);
        const DataTable t = reception::reporttemplates::summary(db, onDay, kind);
        expectTotals(t, name);
        // The services performed, where the summary counts them.
        for (const char* field : {"tedad_darman", "tedad"}) {
            if (t.fieldIndex(field) < 0 || (QLatin1String(field) == "tedad" && kind != Summary::Tarikh)) continue;
            qint64 n = 0;
            for (int r = 0; r < t.rowCount(); ++r) n += t.value(r, field).toLongLong();
            EXPECT_EQ(n, services) << name.toStdString() << " " << field;
        }
    }
    for (const auto& desk : reception::summaries::deskSummaries())
        expectTotals(desk.rows(db, onDay), desk.name);
    expectTotals(reception::summaries::doctorServices(db, onDay).doctors, "doctor's services");

    // Department by department, as the day summary lists them.
    const DataTable departments = reception::reporttemplates::summary(db, onDay, Summary::Bakhsh);
    ASSERT_EQ(departments.rowCount(), int(day.departments.size()));
    for (const auto& d : day.departments) {
        int r = 0;
        while (r < departments.rowCount() && departments.value(r, "code_bakhsh").toLongLong() != d.code) ++r;
        ASSERT_LT(r, departments.rowCount()) << d.code;
        EXPECT_EQ(departments.value(r, "tedad_darman").toLongLong(), d.tedad) << d.code;
        for (auto [field, expected] : std::initializer_list<std::pair<const char*, Money>>{
                 {"s_azad", d.azad}, {"s_bimar", d.bimar}, {"s_bimeh", d.bimeh}, {"s_mabeh", d.mabeh},
                 {"s_takhfif", d.takhfif}, {"s_bed", d.bed}, {"s_bes", d.bes}})
            EXPECT_EQ(Money::fromVariant(departments.value(r, field)), expected) << d.code << " " << field;
    }

    // Over both days, the doctor's, the insurer's and the date's rows are the launcher's rows
    // (compared as sorted rows: the engines order missing codes differently).
    Conditions bothDays;
    bothDays.add("m.tarikh BETWEEN ? AND ?", {kDay1, kDay2});
    for (auto [kind, operation] : std::initializer_list<std::pair<Summary, int>>{
             {Summary::Pezeshk, 102}, {Summary::Bimeh, 103}, {Summary::Tarikh, 104}}) {
        const QString name = reception::reporttemplates::dataSetName(kind);
        const DataTable t = reception::reporttemplates::summary(db, bothDays, kind);
        const DataTable l = launcher(kDay2, operation, kDay1);
        QList<QList<qint64>> ours, theirs;
        for (int r = 0; r < t.rowCount(); ++r)
            ours << QList<qint64>{Money::fromVariant(t.value(r, "s_azad")).units(), Money::fromVariant(t.value(r, "s_bed")).units(),
                                  Money::fromVariant(t.value(r, "s_bes")).units()};
        for (int r = 0; r < l.rowCount(); ++r)
            theirs << QList<qint64>{Money::fromVariant(l.value(r, "r_azad")).units(), Money::fromVariant(l.value(r, "r_bed")).units(),
                                    Money::fromVariant(l.value(r, "r_bes")).units()};
        std::sort(ours.begin(), ours.end());
        std::sort(theirs.begin(), theirs.end());
        EXPECT_EQ(ours, theirs) << name.toStdString();
        EXPECT_GE(ours.size(), 2) << name.toStdString();
    }
}

CLINIC_ON_ENGINES(DayFiguresAgree);

}  // namespace
}  // namespace clinic::test
