// The patient table's one-value lookups and the new visit and sheet codes.
#include "core/log/Notice.h"
#include "core/testing/TestDatabase.h"
#include "records/lookup/RecordLookups.h"
#include "records/reports/VisitFilter.h"

using namespace clinic;

namespace {

// Two patients are enough here: 1 has every looked-up column filled, while 2 has a name and NULL
// in the rest. Notices are collected so that a test can tell a silent answer from a reported one.
class RecordLookupsTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        notice::setSink([this](const QString& t) { notices << t; });
        db.execute("INSERT INTO bimaran (code_bimar, name, famil, mobil, code_meli, Code_Gens) VALUES "
                   "(1, ?, ?, '09120000001', '0012345678', 2), (2, 'x', NULL, NULL, NULL, NULL)",
                   {QStringLiteral("علی"), QStringLiteral("رضایی")});
    }
    void TearDown() override {
        // The sink holds `this`, so it is taken off before the fixture goes; a later notice would
        // write into a dead object.
        notice::setSink({});
        DbTest::TearDown();
    }
    QStringList notices;
};

// These lookups answer an unknown patient with 0 or an empty string and raise no notice, unlike
// Name_Bimar_With_Code below.
TEST_P(RecordLookupsTest, OneValueLookups) {
    EXPECT_EQ(records::Mobile_Bimar_With_Code(db, 1), "09120000001");
    EXPECT_EQ(records::Code_Meli_Bimar_With_Code(db, 1), "0012345678");
    EXPECT_EQ(records::Code_Gens_Bimar_With_Code(db, 1), 2);
    EXPECT_EQ(records::Code_Gens_Bimar_With_Code(db, 404), 0);
    EXPECT_EQ(records::Mobile_Bimar_With_Code(db, 404), "");
    EXPECT_EQ(records::Name_Kamel_Bimar_With_Code(db, 1), QStringLiteral("علی رضایی"));
    EXPECT_EQ(records::Name_Kamel_Bimar_With_Code(db, 2), "");   // NULL famil: no full name
    EXPECT_TRUE(notices.isEmpty());
}

// The report filter's days, link code and personnel number typed in any digits find the lines
// stored in Latin ones.
TEST_P(RecordLookupsTest, ReportFilterBoundsInAnyDigitsFindTheLines) {
    db.execute("UPDATE bimaran SET sh_kargozini = '4711' WHERE code_bimar = 1");
    db.execute("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_ertebat) VALUES (5, 1, '1403/05/10', '34')");
    const std::tuple<const char*, const char*, const char*> typed[] = {
        {"1403/05/10", "34", "4711"}, {"۱۴۰۳/۰۵/۱۰", "۳۴", "۴۷۱۱"}, {"١٤٠٣/٠٥/١٠", "٣٤", "٤٧١١"}};
    for (const auto& [day, link, personnel] : typed) {
        ReportFilter f;
        f.fday = f.tday = QString::fromUtf8(day);
        f.code_ertebat = QString::fromUtf8(link);
        f.sh_kargozini = QString::fromUtf8(personnel);
        const Conditions w = records::reports::visitWhere(f);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM morajeat m WHERE 1=1" + w.andClause(), w.values()).toLongLong(), 1) << day;
    }
}

// A blank code is answered without a single statement, which the trace hook proves by counting. A
// code typed in Persian digits finds the same patient as a Latin one. Both 404 and the text "1 or
// 1=1" give an empty name and one notice each.
TEST_P(RecordLookupsTest, NameBimarWithCode) {
    int statements = 0;
    db.setTraceHook([&](const QString&) { ++statements; });
    EXPECT_EQ(records::Name_Bimar_With_Code(db, state, "   "), "");
    EXPECT_EQ(statements, 0);
    EXPECT_EQ(records::Name_Bimar_With_Code(db, state, "1"), QStringLiteral("علی رضایی"));
    EXPECT_EQ(records::Name_Bimar_With_Code(db, state, QStringLiteral("۱")), QStringLiteral("علی رضایی"));
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(records::Name_Bimar_With_Code(db, state, "404"), "");
    EXPECT_EQ(records::Name_Bimar_With_Code(db, state, "1 or 1=1"), "");
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0], "function Name_Bimar_With_Code  No Record  For code_biamr 404 in  table bimaran ");
    // The hook refers to the local counter, so it is removed before the counter goes out of scope.
    db.setTraceHook({});
}

TEST_P(RecordLookupsTest, NewCodesFromTheAllocator) {
    // Takes a code and stores it in one transaction, so the next call finds it used.
    auto take = [&](auto gen, const char* table, const char* column) {
        Transaction tx(db);
        const qint64 c = gen(db);
        db.execute(QString("INSERT INTO %1 (%2) VALUES (?)").arg(table, column), {c});
        tx.commit();
        return c;
    };
    // Max codes climb and Min codes fall independently: after 1, 2, -1 and -2 the next Max is
    // still 3. Sheets count apart from visit lines and start again at -1 and 1.
    EXPECT_EQ(take(records::New_Code_Morajeh_Max, "morajeat", "code_morajeh"), 1);
    EXPECT_EQ(take(records::New_Code_Morajeh_Max, "morajeat", "code_morajeh"), 2);
    EXPECT_EQ(take(records::New_Code_Morajeh_Min, "morajeat", "code_morajeh"), -1);
    EXPECT_EQ(take(records::New_Code_Morajeh_Min, "morajeat", "code_morajeh"), -2);
    EXPECT_EQ(take(records::New_Code_Morajeh_Max, "morajeat", "code_morajeh"), 3);
    EXPECT_EQ(take(records::New_Code_Noskheh_Min, "noskhehha", "code_noskheh"), -1);
    EXPECT_EQ(take(records::New_Code_Noskheh_Max, "noskhehha", "code_noskheh"), 1);
    EXPECT_THROW(records::New_Code_Noskheh_Max(db), DbError);   // only inside the saving transaction
}

CLINIC_ON_ENGINES(RecordLookupsTest);

}  // namespace
