/*
 * Runs the service catalogue functions against a test database: adding, finding, filtering,
 * copying, bulk editing and deleting services, and the service names that two other desks read. A
 * row usually starts in newServiceRow, which proposes a code, and goes through saveService, which
 * may change that code in the caller's own struct; later steps therefore take codes from the saved
 * struct. The fixture fixes the user and the clock, so stamps can be compared exactly.
 */
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"
#include "patients/checkup/CheckupDesk.h"
#include "patients/image_bank/ImageBank.h"
#include "reception/catalogue/Catalogue.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::catalogue;

namespace {

class CatalogueTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 7;
        // With the time standing still, post_time can be compared with Clock::now() for equality.
        // TearDown resets the clock so the fixed time does not carry over into later tests.
        Clock::setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    }
    void TearDown() override {
        Clock::reset();
        DbTest::TearDown();
    }
    // Returns the row after the save, so its code_darman is the one really stored. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value. r_bimeh is set to
    // 70 percent of r_azad.
    ServiceRow add(qint64 insurer, qint64 dept, const QString& name, const char* azad, const QString& ertebat = "0") {
        ServiceRow s = newServiceRow(db, state, insurer, dept, 1);
        s.name_darman = name;
        s.r_azad = Money::parse(azad);
        s.r_bimeh = Money::parse(azad).percent(70);
        s.code_ertebat = ertebat;
        EXPECT_TRUE(saveService(db, state, s, true).saved);
        return s;
    }
    // Writes just the visit's own code and the service code, which is enough for deleteService to
    // count the service as used.
    void visitFor(qint64 code_darman, qint64 code_morajeh) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_darman) VALUES (?,?)", {code_morajeh, code_darman});
    }
};
CLINIC_ON_ENGINES(CatalogueTest);

TEST_P(CatalogueTest, NewRowTakesDefaultsAndItsOwnCodeAsLinkAndBarCode) {
    ServiceRow s = newServiceRow(db, state, 10, 2, 3);
    EXPECT_EQ(s.code_darman, 1);
    EXPECT_EQ(s.code_daro, 1);
    EXPECT_EQ(s.code_noa_khedmat, 22);
    EXPECT_TRUE(s.active);
    s.name_darman = QStringLiteral("ویزیت");
    s.r_azad = Money::whole(12345);
    s.r_bimeh = Money::whole(8641);
    s.r_mabeh = Money::whole(100);
    s.r_yaraneh = Money::whole(40);
    ASSERT_TRUE(saveService(db, state, s, true).saved);

    const auto back = findService(db, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->code_ertebat, "1");
    EXPECT_EQ(back->barcode, "1");
    // The test never assigns r_bed; it is derived from the four amounts: 12345 + 100 - 8641 - 40 =
    // 3764.
    EXPECT_EQ(back->r_bed, Money::whole(12345 + 100 - 8641 - 40));
    EXPECT_EQ(back->code_user, 7);
    EXPECT_EQ(back->post_time, Clock::now());

    ServiceRow t = newServiceRow(db, state, 10, 2, 3);
    EXPECT_EQ(t.code_darman, 2);
    t.code_ertebat = "123";
    // A bar code of blanks counts as none, so the row falls back to its own code, 2, while the
    // link code typed above is kept.
    t.barcode = " ";
    ASSERT_TRUE(saveService(db, state, t, true).saved);
    EXPECT_EQ(findService(db, 2)->code_ertebat, "123");
    EXPECT_EQ(findService(db, 2)->barcode, "2");
}

TEST_P(CatalogueTest, ProposedCodeTakenMeanwhileMovesOnTypedCodeIsRefused) {
    ServiceRow a = newServiceRow(db, state, 10, 1, 1);
    // newServiceRow reserves nothing: until one of the rows is saved, both carry the same code.
    ServiceRow b = newServiceRow(db, state, 10, 1, 1);   // the same proposal on a second workstation
    ASSERT_EQ(a.code_darman, b.code_darman);
    ASSERT_TRUE(saveService(db, state, a, true).saved);
    ASSERT_TRUE(saveService(db, state, b, true).saved);
    // The save wrote the next free code back into b; a caller that kept the earlier proposal would
    // point at a's row.
    EXPECT_EQ(b.code_darman, a.code_darman + 1);

    ServiceRow c = newServiceRow(db, state, 10, 1, 1);
    c.code_darman = a.code_darman;
    // With codeWasProposed false a clash is not resolved by moving on: the save is refused with a
    // message, since the user chose that number.
    const SaveOutcome o = saveService(db, state, c, true, /*codeWasProposed=*/false);
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(o.message, msg::CodeTaken);
}

TEST_P(CatalogueTest, CopiesOfOneServiceAreIndependent) {
    ServiceRow a = add(10, 1, QStringLiteral("ترمیم"), "5000", "901");
    ServiceRow b = add(20, 1, QStringLiteral("ترمیم"), "6000", "901");
    EXPECT_NE(a.code_darman, b.code_darman);
    a.r_azad = Money::whole(9000);
    // The last argument is false for a row that already exists. The update goes by code_darman, so
    // the other row with link code 901 keeps its price of 6000.
    ASSERT_TRUE(saveService(db, state, a, false).saved);
    EXPECT_EQ(findService(db, b.code_darman)->r_azad, Money::whole(6000));
    EXPECT_EQ(findService(db, a.code_darman)->r_azad, Money::whole(9000));
}

// The desks below name services through the catalogue: one read for a set of codes, and the
// image bank's visit choices carry the name of each visit's service.
TEST_P(CatalogueTest, ServiceNamesAnswerTheDesksBelow) {
    const ServiceRow a = add(10, 1, QStringLiteral("ترمیم"), "100");
    const ServiceRow b = add(20, 1, "Scaling", "100");
    // The request holds one code twice and one without a service, 999. The answer has a single
    // entry per service found and none for 999, so callers must expect missing keys.
    const QHash<qint64, QString> names = serviceNames(db, {b.code_darman, 999, a.code_darman, b.code_darman});
    EXPECT_EQ(names, (QHash<qint64, QString>{{a.code_darman, QStringLiteral("ترمیم")}, {b.code_darman, "Scaling"}}));
    EXPECT_TRUE(serviceNames(db, {}).isEmpty());

    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_darman, tarikh) VALUES (?, 5, ?, '1402/05/01'),"
            " (?, 5, ?, '1402/05/02'), (?, 5, 999, '1402/05/03')",
            {71, a.code_darman, 72, b.code_darman, 73});
    patients::imagebank::ImageBank bank(db, state);
    QStringList shown;
    for (const patients::imagebank::VisitChoice& v : bank.visitsOf(5)) shown << QString::number(v.code_morajeh) + " " + v.name_darman;
    // Visit 73 points at the absent service 999 and still appears, with an empty name, so the
    // lookup must not drop visits. The latest visit comes first here, whereas visitRows below
    // gives them in ascending order.
    EXPECT_EQ(shown, (QStringList{"73 ", "72 Scaling", QStringLiteral("71 ترمیم")}));

    // The checkup desk's rows of the patient likewise.
    db.exec("UPDATE morajeat SET code_noa_khedmat=? WHERE code_bimar=5", {patients::checkup::VisitKind});
    shown.clear();
    for (const patients::checkup::VisitRow& v : patients::checkup::visitRows(db, 5))
        shown << QString::number(v.code_morajeh) + " " + v.name_darman;
    EXPECT_EQ(shown, (QStringList{QStringLiteral("71 ترمیم"), "72 Scaling", "73 "}));
}

TEST_P(CatalogueTest, DeleteRefusedWhileAVisitUsesTheService) {
    ServiceRow a = add(10, 1, "A", "100");
    ServiceRow b = add(10, 1, "B", "100");
    ServiceRow c = add(10, 1, "C", "100");
    visitFor(b.code_darman, 1);
    EXPECT_EQ(deleteService(db, b.code_darman), DeleteResult::HasVisits);
    EXPECT_TRUE(findService(db, b.code_darman));
    // The service in use sits in the middle of the list to show that a refusal does not stop the
    // rest: A and C go, and the codes that were kept are returned.
    const auto kept = deleteServices(db, {a.code_darman, b.code_darman, c.code_darman});
    EXPECT_EQ(kept, std::vector<qint64>{b.code_darman});
    EXPECT_FALSE(findService(db, a.code_darman));
    EXPECT_FALSE(findService(db, c.code_darman));
    EXPECT_EQ(deleteService(db, 999), DeleteResult::Missing);
}

TEST_P(CatalogueTest, FilterNarrowsByBoundTexts) {
    add(10, 1, QStringLiteral("ویزیت متخصص"), "100", "11");
    add(10, 2, QStringLiteral("ويزيت عمومی"), "100", "12");   // Arabic yeh, as some rows were typed
    add(20, 1, QStringLiteral("ویزیت"), "100", "13");
    add(10, 1, "O'Brien", "100", "21");
    CatalogueFilter f;
    // Four rows are stored but an untouched filter finds three: it starts on insurer 10, which
    // leaves out the row of insurer 20.
    EXPECT_EQ(listServices(db, f).size(), 3u);
    f.name = QStringLiteral("ویزیت");
    EXPECT_EQ(listServices(db, f).size(), 2u);   // yeh forms compare alike
    f.code_bakhsh = 2;
    // The name from the step before still applies, so the conditions add up: two names match, and
    // one of those is in department 2.
    EXPECT_EQ(listServices(db, f).size(), 1u);
    f = {};
    f.code_ertebat = "1";
    EXPECT_EQ(listServices(db, f).size(), 2u);   // the beginning of the link code
    f = {};
    f.name = "O'B";                               // a quote is a character, not a fault
    EXPECT_EQ(listServices(db, f).size(), 1u);
    f = {};
    f.radif = "x";
    // Text that is not a number gives an empty list; it is neither ignored nor raised as an error.
    EXPECT_EQ(listServices(db, f).size(), 0u);
}

// Link and bar codes typed in any digits are kept in Latin ones, and the filter typed in any
// digits finds them.
TEST_P(CatalogueTest, CodesTypedInAnyDigitsAreKeptAndFoundInLatinOnes) {
    // The same two numbers in Latin, Persian and Arabic digits. Each spelling is saved once and
    // then searched for in all three.
    const std::pair<const char*, const char*> typed[] = {{"345", "6789"}, {"۳۴۵", "۶۷۸۹"}, {"٣٤٥", "٦٧٨٩"}};
    for (const auto& [ertebat, barcode] : typed) {
        SCOPED_TRACE(ertebat);
        // Clearing the table leaves one service per pass, so a list size of 1 proves that the
        // filter found this row.
        db.exec("DELETE FROM darmanha");
        ServiceRow s = newServiceRow(db, state, 10, 1, 1);
        s.code_ertebat = QString::fromUtf8(ertebat);
        s.barcode = QString::fromUtf8(barcode);
        s.code_kol = QString::fromUtf8(barcode);
        ASSERT_TRUE(saveService(db, state, s, true).saved);
        const auto back = findService(db, s.code_darman);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->code_ertebat, "345");
        EXPECT_EQ(back->barcode, "6789");
        EXPECT_EQ(back->code_kol, "6789");
        for (const auto& [e, b] : typed) {
            CatalogueFilter f;
            f.code_ertebat = QString::fromUtf8(e);
            EXPECT_EQ(listServices(db, f).size(), 1u) << e;
            f = {};
            f.barcode = QString::fromUtf8(b);
            EXPECT_EQ(listServices(db, f).size(), 1u) << b;
        }
    }
}

TEST_P(CatalogueTest, CopyAndPastKeepsLinkCodesGivesNewCodesAndStamps) {
    std::vector<ServiceRow> listed;
    // Link codes run from 500 to 509, with the first five rows in department 1 and the others in
    // 2. The copy therefore spans both departments, which shows that a paste with department 0
    // keeps each row's own.
    for (int i = 0; i < 10; ++i)
        listed.push_back(add(10, i < 5 ? 1 : 2, QStringLiteral("s%1").arg(i), "100", QString::number(500 + i)));
    // Copy from the third listed row to the last: eight rows.
    const std::vector<ServiceRow> fromCursor(listed.begin() + 2, listed.end());
    EXPECT_EQ(copyToClipboard(db, state, fromCursor), 8);
    // Another user's copy does not replace this one.
    AppState other = state;
    other.Program_Code_User = 8;
    copyToClipboard(db, other, {listed[0]});
    // The clipboard is counted per user: user 8 copied one row, and user 7 still has eight.
    EXPECT_EQ(clipboardCount(db, state), 8);

    state.Program_Code_User = 7;
    // Moving the clock on a day tells the stamp of the paste from that of the original rows.
    Clock::setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    EXPECT_EQ(pasteClipboard(db, state, 30, 0, 0), 8);
    CatalogueFilter f;
    f.code_bimeh = 30;
    const auto pasted = listServices(db, f);
    ASSERT_EQ(pasted.size(), 8u);
    // Comparing by index relies on the pasted rows being listed in the order they were copied.
    for (size_t i = 0; i < pasted.size(); ++i) {
        EXPECT_GT(pasted[i].code_darman, listed.back().code_darman);
        EXPECT_EQ(pasted[i].code_ertebat, fromCursor[i].code_ertebat);
        EXPECT_EQ(pasted[i].barcode, fromCursor[i].barcode);
        EXPECT_EQ(pasted[i].code_bakhsh, fromCursor[i].code_bakhsh);   // department 0: kept
        EXPECT_EQ(pasted[i].post_time, Clock::now());
    }
    // Pasting does not empty the clipboard, so the same eight rows go in again. A department and
    // category other than 0 replace the copied ones.
    EXPECT_EQ(pasteClipboard(db, state, 40, 9, 4), 8);
    f.code_bimeh = 40;
    for (const ServiceRow& s : listServices(db, f)) {
        EXPECT_EQ(s.code_bakhsh, 9);
        EXPECT_EQ(s.code_tabagheh_darman, 4);
    }
    EXPECT_EQ(pasteClipboard(db, state, 0, 0, 0), 0);   // no insurer chosen: nothing happens
}

TEST_P(CatalogueTest, BulkEditsNeedTheAdministrator) {
    ServiceRow a = add(10, 1, "A", "100");
    ServiceRow b = add(10, 1, "B", "100");
    // The 2 picks the field sub_code_2 and 55 is its new value. Without the administrator flag the
    // call returns a message and leaves the rows unchanged.
    EXPECT_EQ(setSubCodeOfAll(db, state, {a.code_darman, b.code_darman}, 2, 55).message, msg::NoRightShort);
    EXPECT_EQ(findService(db, a.code_darman)->sub_code_2, 0);
    state.Program_admin = true;
    EXPECT_TRUE(setSubCodeOfAll(db, state, {a.code_darman, b.code_darman}, 2, 55).saved);
    EXPECT_EQ(findService(db, b.code_darman)->sub_code_2, 55);
    EXPECT_TRUE(setDepartmentAndCategoryOfAll(db, state, {a.code_darman}, 6, 7).saved);
    EXPECT_EQ(findService(db, a.code_darman)->code_bakhsh, 6);
}

TEST_P(CatalogueTest, ConditionRowIsCreatedFromTheServiceThenEdited) {
    ServiceRow a = add(10, 3, "A", "100", "77");
    EXPECT_FALSE(findCondition(db, a.code_darman));
    // Builds the condition in memory, taking the link code and department from the service;
    // nothing is stored until saveCondition.
    Condition c = newCondition(a);
    c.saghfe_r = Money::whole(50000);
    saveCondition(db, state, c);
    auto back = findCondition(db, a.code_darman);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->code_ertebat, "77");
    EXPECT_EQ(back->code_bakhsh, 3);
    EXPECT_EQ(back->saghfe_r, Money::whole(50000));
    back->tekrar = 2;
    saveCondition(db, state, *back);
    EXPECT_EQ(findCondition(db, a.code_darman)->tekrar, 2);
    // The second save updated the existing row; a second insert would make this count 2.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM darmanha_sharayet_bimeh").toInt(), 1);
}

TEST_P(CatalogueTest, TwoWorkstationsAddingAtOnceNeverShareACode) {
    // A second connection to the same database stands for the other workstation. Its copy of the
    // state must point at that connection too.
    auto second = openSecond();
    AppState s2 = state;
    s2.db = second.get();
    ServiceRow a = newServiceRow(db, state, 10, 1, 1);
    // Both codes are proposed before either row is saved, so the second save meets a code already
    // taken and has to move on.
    ServiceRow b = newServiceRow(*second, s2, 10, 1, 1);
    ASSERT_TRUE(saveService(db, state, a, true).saved);
    ASSERT_TRUE(saveService(*second, s2, b, true).saved);
    EXPECT_NE(a.code_darman, b.code_darman);
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT code_darman) FROM darmanha").toInt(), 2);
}

}  // namespace
