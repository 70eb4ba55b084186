/*
 * Checks how the search boxes become SQL conditions with bound values. The plain tests hand
 * SearchCriteria and SearchLimits to buildFilter and compare the clause text, the values, the
 * report parameters or the refusal, without a database. The engine test runs the same kind of
 * filter through the list statement and compares the visit codes found. Placeholders are
 * positional, so clause and values must keep one order throughout.
 */
#include "AdmissionFixture.h"
#include "reception/search/SearchConditions.h"
#include "reception/search/SearchMessages.h"
#include "core/errors/InputError.h"
#include <functional>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::search;

namespace {

// Bound values as comparable text: amounts by the money type, moments to the second.
QStringList shown(const QVariantList& values) {
    QStringList out;
    for (const QVariant& v : values) {
        // The M prefix shows that the value was bound as Money and not as text: "1,000" typed in
        // an amount box has to come out as M1000, and a plain string "1000" would fail the
        // comparison.
        if (v.metaType() == QMetaType::fromType<Money>()) out << "M" + v.value<Money>().toPlainText();
        else if (v.typeId() == QMetaType::QDateTime) out << v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
        else out << v.toString();
    }
    return out;
}

// Limits that restrict nothing: doctor, user, departments and toDate keep their defaults until a
// case sets them. The code 99 matters only to the case that leaves that service out of the list.
SearchLimits plainLimits() {
    SearchLimits l;
    l.workingDate = "1403/05/10";
    l.codeDarmanDaryaftSandogh = 99;
    return l;
}

// Both ends hold the working day, so the filter still gives BETWEEN with the same date bound
// twice, not a single equality.
SearchCriteria opened() {
    SearchCriteria c;
    c.dates = {"1403/05/10", "1403/05/10"};
    return c;
}

// One row of the table: set changes the fresh criteria and limits, where is the whole expected
// clause with its leading " AND ", and values lists the bound values in placeholder order.
struct Case {
    const char* name;
    std::function<void(SearchCriteria&, SearchLimits&)> set;
    QString where;
    QStringList values;
};

// Each criterion against the condition and the values it produces; a window just opened
// searches the working day.
TEST(SearchConditions, CriteriaGiveTheirConditionsAndBoundValues) {
    const QString day = " AND m.tarikh BETWEEN ? AND ?";
    const QStringList dayValues = {"1403/05/10", "1403/05/10"};
    // Patterns to keep when adding a row: a range with one filled box becomes an equality, and a
    // list of one becomes "=" where a longer one becomes IN. Minutes are half-open, so 08:30 gives
    // >= 08:30:00 and < 08:31:00, which takes in its last second. Restrictions intersect with the
    // choice: departments {1,2} under {1,3} leave 1, while 2 under {1,3} leaves nothing and yields
    // 1=0, because dropping the condition would list every department.
    const Case cases[] = {
        {"opened", [](auto&, auto&) {}, day, dayValues},
        {"only the to box: that day, not an upper bound",
         [](auto& c, auto&) { c.dates = {"", "1403/05/08"}; }, " AND m.tarikh=?", {"1403/05/08"}},
        {"prescription date", [](auto& c, auto&) { c.byPrescriptionDate = true; },
         " AND m.tarikh_noskheh BETWEEN ? AND ?", dayValues},
        {"nothing at all", [](auto& c, auto&) { c.dates = {}; }, "", {}},
        {"departments ticked replace the single one",
         [](auto& c, auto&) { c.code_bakhsh = 2; c.bakhshList = {1, 3}; }, day + " AND m.code_bakhsh IN (?,?)",
         dayValues + QStringList{"1", "3"}},
        {"shift codes typed", [](auto& c, auto&) { c.code_shift = 1; c.multiShift = " 2, 3 "; },
         day + " AND m.code_shift IN (?,?)", dayValues + QStringList{"2", "3"}},
        {"the shift example it offers", [](auto& c, auto&) { c.multiShift = msg::MultiShiftExample; },
         day + " AND m.code_shift IN (?,?)", dayValues + QStringList{"2", "3"}},
        {"a description with wildcards is matched as typed",
         [](auto& c, auto&) { c.sharh_darman = " 50%_off' "; }, day + " AND m.sharh_darman LIKE ? ESCAPE '\\'",
         dayValues + QStringList{"%50\\%\\_off'%"}},
        {"visit codes, number ranges", [](auto& c, auto&) { c.visitCodes = {"10", "۲۰"}; c.orzhans = {"", "3"}; },
         day + " AND m.code_morajeh BETWEEN ? AND ? AND m.masraf_machine_orzhans=?",
         dayValues + QStringList{"10", "20", "3"}},
        {"amounts are exact", [](auto& c, auto&) { c.r_bed = {"1,000", "2000.5"}; c.r_bimeh = {"0.0001", ""}; },
         day + " AND m.r_bed BETWEEN ? AND ? AND m.r_bimeh=?",
         dayValues + QStringList{"M1000", "M2000.5", "M0.0001"}},
        {"one creation time is that minute",
         [](auto& c, auto&) { c.dates = {}; c.insertTime = {"", "1403/05/10 08:30"}; },
         " AND m.insert_time>=? AND m.insert_time<?", {"2024-07-31 08:30:00", "2024-07-31 08:31:00"}},
        {"edit times to the end of the last minute",
         [](auto& c, auto&) { c.dates = {}; c.editTime = {"1403/05/09 23:00", "1403/05/10 08:30"}; },
         " AND m.edit_time>=? AND m.edit_time<?", {"2024-07-30 23:00:00", "2024-07-31 08:31:00"}},
        {"switches and ticks",
         [](auto& c, auto&) {
             // Of these four switches the first alone binds a value, the 99 from plainLimits; the
             // others compare with constants in the clause, hence a single value after the two
             // dates.
             c.adamNamayeshSandoghDarKarkerd = true;
             c.hideRefunds = true;
             c.karBad = true;
             c.bimehSettled = true;
         },
         day + " AND m.code_darman <> ? AND (m.esterdad=0 OR m.esterdad IS NULL) AND m.Kar_Bad <> 0"
               " AND m.r_bimeh_tas <> 0",
         dayValues + QStringList{"99"}},
        {"link codes ticked replace the typed one",
         [](auto& c, auto&) { c.code_ertebat = "x"; c.ertebatList = {"A1", "B2"}; },
         day + " AND m.code_ertebat IN (?,?)", dayValues + QStringList{"A1", "B2"}},
        {"numbers kept as text are searched in Latin digits however typed",
         [](auto& c, auto&) { c.code_sharh_darman = "۱۲"; c.code_ertebat = "٣٤"; c.sh_kargozini = " ۴۷۱۱ "; },
         day + " AND m.code_sharh_darman LIKE ? ESCAPE '\\' AND m.code_ertebat LIKE ? ESCAPE '\\'"
               " AND m.sh_kargozini=?",
         dayValues + QStringList{"12", "34", "4711"}},
        {"insurers ticked, driver", [](auto& c, auto&) { c.bimehList = {4}; c.code_ranandeh = 8; },
         day + " AND m.code_bimeh=? AND m.code_ranandeh=?", dayValues + QStringList{"4", "8"}},
        {"a doctor-restricted user sees only his doctor, whatever is ticked",
         [](auto& c, auto& l) { c.pezeshkList = {5, 6}; l.doctor = 6; }, day + " AND m.code_pezeshk=?",
         dayValues + QStringList{"6"}},
        {"a user-restricted user sees only his lines", [](auto& c, auto& l) { c.code_user = 2; l.user = 3; },
         day + " AND m.code_user_insert=?", dayValues + QStringList{"3"}},
        {"restricted departments cut the ticked ones", [](auto& c, auto& l) { c.bakhshList = {1, 2}; l.departments = {1, 3}; },
         day + " AND m.code_bakhsh=?", dayValues + QStringList{"1"}},
        {"restricted departments bound an open choice", [](auto&, auto& l) { l.departments = {1, 3}; },
         day + " AND m.code_bakhsh IN (?,?)", dayValues + QStringList{"1", "3"}},
        {"a department outside the restriction finds nothing",
         [](auto& c, auto& l) { c.code_bakhsh = 2; l.departments = {1, 3}; }, day + " AND 1=0", dayValues},
        {"a date-restricted user keeps yesterday, not last week",
         [](auto& c, auto& l) { c.dates = {"1403/05/09", "1403/05/01"}; l.toDate = true; },
         " AND m.tarikh BETWEEN ? AND ?", {"1403/05/09", "1403/05/10"}},
        {"a date-restricted user cannot empty the dates",
         [](auto& c, auto& l) { c.dates = {}; l.toDate = true; }, day, dayValues},
    };
    for (const Case& k : cases) {
        // Criteria and limits are rebuilt for each case, so one case's changes cannot leak into
        // the next.
        SearchCriteria c = opened();
        SearchLimits l = plainLimits();
        k.set(c, l);
        const reception::search::ReportFilter f = buildFilter(c, l);
        EXPECT_EQ(f.conditions.andClause(), k.where) << k.name;
        EXPECT_EQ(shown(f.conditions.values()), k.values) << k.name;
        // Guards the pairing on its own: typed text is bound, not pasted into the clause, so each
        // question mark there must have exactly one value.
        EXPECT_EQ(f.conditions.andClause().count('?'), f.conditions.values().size()) << k.name;
    }
}

// A box that is not what it asks for is refused with a message naming it; nothing is built.
TEST(SearchConditions, BadBoxesAreRefusedNamingTheBox) {
    // Each pair spoils one box and names the caption the message must carry. The caption is that
    // of the exact box: "12a" in the upper visit code is reported as CodeTo, and a date without
    // its leading zeros, 1403/5/1, is refused as DateFrom.
    const std::pair<std::function<void(SearchCriteria&)>, QString> cases[] = {
        {[](auto& c) { c.code_shobeh = "1 or 1=1"; }, cap::Shobeh},
        {[](auto& c) { c.visitCodes.to = "12a"; }, cap::CodeTo},
        {[](auto& c) { c.r_bes = {"abc", ""}; }, cap::RBes},
        {[](auto& c) { c.dates.from = "1403/5/1"; }, cap::DateFrom},
        {[](auto& c) { c.multiShift = " and code_shift=2; delete from morajeat"; }, cap::MultiShift},
        {[](auto& c) { c.multiShift = "2,x"; }, cap::MultiShift},
        {[](auto& c) { c.insertTime.from = "yesterday"; }, cap::InsertTime},
        {[](auto& c) { c.paidPercent = "half"; }, cap::Darsad},
    };
    for (const auto& [set, caption] : cases) {
        SearchCriteria c = opened();
        set(c);
        try {
            buildFilter(c, plainLimits());
            // Reached only when buildFilter did not throw. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted: " << caption.toStdString();
        } catch (const InputError& e) {
            // Looks for the caption inside the message, so the wording around it may change
            // freely.
            EXPECT_TRUE(e.message().contains(caption)) << e.message().toStdString();
        }
    }
}

TEST(SearchConditions, ReportParametersFollowTheChoices) {
    SearchCriteria c = opened();
    c.code_pezeshk = 5;
    c.code_moaref = 4;
    // Display names are keyed by column name and end up in the titles beside the code, as in "[Dr
    // A ][5]".
    c.names = {{"code_pezeshk", "Dr A"}, {"code_moaref", "Ref"}};
    c.serviceCount = {"2", ""};
    c.byPatient = true;
    const ReportParams p = buildFilter(c, plainLimits()).params;
    EXPECT_EQ(p.Tarikh_Az_Gozaresh, "1403/05/10");
    EXPECT_EQ(p.Onvan_Pezeshk_Gozaresh, "[Dr A ][5]");
    EXPECT_EQ(p.Onvan_Moaref_Gozaresh, "[Ref ][4]");
    // Nothing was chosen for these two: the assistant code stays 0 and the percentage below comes
    // out as 100, not 0.
    EXPECT_EQ(p.Code_Dastyar_Gozaresh, 0);
    EXPECT_EQ(p.Tedad_Az_Gozaresh, 2);
    EXPECT_EQ(p.Darsad_R_Bes_Gozaresh, 100);
    // byPatient adds no condition; it shows in the order the filter asks of the list.
    EXPECT_EQ(buildFilter(c, plainLimits()).listOrder(), reception::visit::ListOrder::ByPatient);
}

// The conditions find the same lines on both engines: fractional amounts, typed wildcards,
// moments and shift lists.
class SearchOnEngines : public test::AdmissionTest {
protected:
    // Every line gets the same date and patient, so the day condition of opened() matches them all
    // and a difference in the result comes from the criterion under test. The amount goes through
    // Money so that its fraction is stored exactly as parsed.
    void add(qint64 code, const char* bed, const char* sharh, const char* time, qint64 shift) {
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, r_bed, sharh_darman, insert_time, code_shift)"
                " VALUES (?,?,?,?,?,?,?)",
                {code, "1403/05/10", 100, Money::parse(bed).toVariant(), QString::fromLatin1(sharh),
                 QDateTime::fromString(QString::fromLatin1(time), "yyyy-MM-dd HH:mm:ss"), shift});
    }
    QList<qint64> found(const SearchCriteria& c) {
        // Limits come from the session state here, not from plainLimits. Statement and values must
        // be taken from the same filter, since the values fill the statement's placeholders by
        // position.
        const reception::search::ReportFilter f = buildFilter(c, SearchLimits::of(db, state));
        QList<qint64> out;
        for (const Row& r : db.rows(reception::visit::listStatement(db, f.conditions, reception::visit::orderText(f.listOrder()), {"code_morajeh"}),
                                    f.conditions.values()))
            out << r.integer("code_morajeh");
        // The codes stay in the statement's order and QList compares element by element, so the
        // expectations below check the order of the lines too.
        return out;
    }
};
CLINIC_ON_ENGINES(SearchOnEngines);

TEST_P(SearchOnEngines, ConditionsFindTheSameLinesOnBothEngines) {
    // The lines sit right at the edges: 1000.4999 is just under 1000.5, 08:30:59 is the last
    // second of its minute and 08:31:00 the first of the next, and "500 off" differs from "50%
    // off" only where the percent sign stands.
    add(1, "1000.5", "50% off", "2024-07-31 08:30:59", 1);
    add(2, "1000.4999", "500 off", "2024-07-31 08:31:00", 2);
    add(3, "2000", "x", "2024-07-31 09:00:00", 3);
    SearchCriteria c = opened();
    c.r_bed = {"1000.5", "2000"};
    // Both ends of the range count: 1000.5 and 2000 are found, and 1000.4999 would slip in if
    // amounts were rounded.
    EXPECT_EQ(found(c), (QList<qint64>{1, 3}));
    c = opened();
    // The typed percent sign is escaped, so a zero followed by a real "%" is required. As a
    // wildcard it would also match the zeros of "500 off".
    c.sharh_darman = "0%";
    EXPECT_EQ(found(c), (QList<qint64>{1}));
    c = opened();
    c.insertTime.from = "1403/05/10 08:30";
    EXPECT_EQ(found(c), (QList<qint64>{1}));
    c = opened();
    c.multiShift = "2,3";
    EXPECT_EQ(found(c), (QList<qint64>{2, 3}));
}

}  // namespace
