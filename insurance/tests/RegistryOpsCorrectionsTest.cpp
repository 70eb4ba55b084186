#include "insurance/registry_ops/SheetCorrections.h"
#include "core/text/NumberInput.h"
#include "RegistryOpsFixture.h"

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::registryops;

namespace {

using test::RegistryOpsTest;
using CorrectionsTest = RegistryOpsTest;

// Numbers follow the list's order (by insurance number descending: 102, 101, 103) from the
// start number + 1; the sheet outside the search keeps its number.
TEST_P(CorrectionsTest, NumberingFollowsTheListOrderFromTheStart) {
    for (const qint64 start : {0LL, 100LL}) {
        SCOPED_TRACE(start);
        EXPECT_EQ(numberSheets(db, filter, start), 3);
        EXPECT_EQ(sheetValue(102, "radif").toLongLong(), start + 1);
        EXPECT_EQ(sheetValue(101, "radif").toLongLong(), start + 2);
        EXPECT_EQ(sheetValue(103, "radif").toLongLong(), start + 3);
        EXPECT_EQ(sheetValue(104, "radif").toLongLong(), 9);
    }
}

TEST_P(CorrectionsTest, ZeroingAndTheInsuredFlagFixTouchListedSheetsOnly) {
    EXPECT_EQ(zeroRowNumbers(db, filter), 3);
    EXPECT_EQ(count("SELECT count(*) FROM noskhehha WHERE radif = 0"), 3);
    EXPECT_EQ(sheetValue(104, "radif").toLongLong(), 9);

    // A line of a listed sheet and the line outside both lose their flag where the engine lets
    // the column hold NULL (reception's table refuses it; older databases did not).
    bool nullable = true;
    try {
        db.execute("UPDATE morajeat SET not_bimeh = NULL WHERE code_morajeh IN (?, ?)", {2001, 2004});
    } catch (const std::exception&) {
        nullable = false;
    }
    db.execute("UPDATE morajeat SET not_bimeh = ? WHERE code_morajeh = ?", {1, 2003});
    EXPECT_EQ(fixNullInsuredFlags(db, filter), nullable ? 1 : 0);
    if (nullable) {
        EXPECT_EQ(lineValue(2001, "not_bimeh").toInt(), 0);
        EXPECT_TRUE(lineValue(2004, "not_bimeh").isNull());
    }
    EXPECT_EQ(lineValue(2003, "not_bimeh").toInt(), 1);
}

TEST_P(CorrectionsTest, ClaimCodesGoToEveryListedSheet) {
    for (const ClaimCodeCommand& c : claimCodeCommands()) {
        SCOPED_TRACE(c.column.toStdString());
        EXPECT_EQ(setClaimCode(db, filter, c, "21"), 3);
        for (qint64 code : {101, 102, 103}) EXPECT_EQ(sheetValue(code, c.column).toString(), "21");
        EXPECT_TRUE(sheetValue(104, c.column).isNull());
        // Typed in Persian digits: the same code, kept in Latin digits.
        EXPECT_EQ(setClaimCode(db, filter, c, QStringLiteral("۲۲")), 3);
        EXPECT_EQ(sheetValue(101, c.column).toString(), "22");
    }
    // Letters in the service kind's number column are refused and change nothing.
    for (const ClaimCodeCommand& c : claimCodeCommands())
        if (c.column == QLatin1String("code_noa_khadamat")) {
            EXPECT_THROW(setClaimCode(db, filter, c, "2a"), InputError);
            EXPECT_EQ(sheetValue(101, c.column).toString(), "22");
        }
    EXPECT_EQ(claimCodeQuestion(claimCodeCommands()[0], "21"),
              QStringLiteral("  آيا كد گروه پزشك در نسخ ذيل به   [21] تغيير يابد "));
}

TEST_P(CorrectionsTest, DescriptionsAreBuiltFromTheLinesInLineOrder) {
    db.execute("UPDATE noskhehha SET sharh = ?", {"old"});
    EXPECT_EQ(describeSheets(db, filter), 3);
    EXPECT_EQ(sheetValue(101, "sharh").toString(), "-Visit-Xraychest");
    EXPECT_EQ(sheetValue(102, "sharh").toString(), "-Visitx");
    EXPECT_EQ(sheetValue(103, "sharh").toString(), "");   // no lines
    EXPECT_EQ(sheetValue(104, "sharh").toString(), "old");
    // After a title sort of the line list the lines go in that order.
    EXPECT_EQ(describeSheets(db, filter, {QStringLiteral("name_darman"), true}), 3);
    EXPECT_EQ(sheetValue(101, "sharh").toString(), "-Xraychest-Visit");
}

TEST_P(CorrectionsTest, SpecialityComesFromTheDoctorsTableWhereTheDoctorIsThere) {
    EXPECT_EQ(fixSpecialities(db, filter), 2);
    EXPECT_EQ(sheetValue(101, "code_takhasos").toInt(), 31);
    EXPECT_EQ(sheetValue(102, "code_takhasos").toInt(), 44);
    EXPECT_EQ(sheetValue(103, "code_takhasos").toInt(), 5);    // doctor 99 unknown
    EXPECT_EQ(sheetValue(104, "code_takhasos").toInt(), 0);    // not listed
}

TEST_P(CorrectionsTest, WrongPercentageComparesSharesExactly) {
    // 101 is 1000/300/700, 102 1000/250/750, 103 has no amounts (0 = 0).
    const struct {
        qint64 percent;
        const char* wrong;
    } cases[] = {{30, "-102"}, {25, "-101"}, {10, "-102-101"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(wrongPercentageSheets(db, filter, c.percent), c.wrong);
    }
}

TEST_P(CorrectionsTest, LinesTakeTheSheetsDateOrDoctor) {
    const struct {
        LineFix fix;
        const char* column;
        QVariant of101, of102;
        QString untouchedColumn;
    } cases[] = {
        {LineFix::SheetDate, "tarikh_noskheh", "1402/05/10", "1402/05/20", "tarikh"},
        {LineFix::VisitDate, "tarikh", "1402/05/10", "1402/05/20", "code_pezeshk"},
        {LineFix::Doctor, "code_pezeshk", 12, 13, "tarikh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const QVariant before = lineValue(2001, c.untouchedColumn);
        const QVariant outside = lineValue(2004, c.column);   // sheet 104 is not listed
        EXPECT_EQ(fixLinesFromSheet(db, filter, c.fix), 3);
        EXPECT_EQ(lineValue(2001, c.column).toString(), c.of101.toString());
        EXPECT_EQ(lineValue(2002, c.column).toString(), c.of101.toString());
        EXPECT_EQ(lineValue(2003, c.column).toString(), c.of102.toString());
        EXPECT_EQ(lineValue(2004, c.column), outside);
        EXPECT_EQ(lineValue(2001, c.untouchedColumn), before);
    }
}

// The commands: rights, questions, the typed numbers.
TEST_P(CorrectionsTest, CommandsCheckRightsAndAskBeforeWriting) {
    Context c(*this);
    c.boxes.numberingStart = "100";
    c.boxes.claimCode = " 3 ";

    run("N_Radif_Automatic", c);   // no edit right
    run("N_Sabt_Code_Noa_Bimeh", c);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(host.messages, (QStringList{" عدم مجوز ", " عدم مجوز "}));
    EXPECT_EQ(sheetValue(102, "radif").toInt(), 9);

    state.rights["ab_edit_noskheh"] = 1;
    run("N_Radif_Automatic", c, false);   // No
    EXPECT_EQ(sheetValue(102, "radif").toInt(), 9);
    run("N_Radif_Automatic", c);
    EXPECT_EQ(asked.last(), QStringLiteral(" آيا شماره رديف اتوماتيك ايجاد شود ؟   از شماره :  100"));
    EXPECT_EQ(sheetValue(102, "radif").toInt(), 101);
    EXPECT_EQ(c.progress, (QStringList{" در حال ثبت ... ", ""}));
    run("N_Sabt_Code_Noa_Bimeh", c);
    EXPECT_EQ(asked.last(), QStringLiteral("  آيا كد نوع بيمه نسخه به      [3]    تغيير يابد "));
    EXPECT_EQ(sheetValue(101, "code_noa_bimeh").toString(), "3");

    // A start that is not a whole number changes nothing.
    c.boxes.numberingStart = "1a";
    host.messages.clear();
    run("N_Radif_Automatic", c);
    EXPECT_EQ(host.messages, (QStringList{text::notAWholeNumberText("1a")}));
    EXPECT_EQ(sheetValue(102, "radif").toInt(), 101);

    // Visit dates need the administrator: the notice, the question, then the refusal.
    host.messages.clear();
    run("N_Eslah_Tarikh_Paziresh", c);
    EXPECT_EQ(host.messages, (QStringList{".   توجه تاریخ نسخه جایگزین تاریخ  پذیرش میشود ", " عدم مجوز "}));
    EXPECT_EQ(lineValue(2001, "tarikh").toString(), "1402/04/01");
    state.Program_admin = true;
    run("N_Eslah_Tarikh_Paziresh", c);
    EXPECT_EQ(lineValue(2001, "tarikh").toString(), "1402/05/10");

    c.boxes.percentage = "30";
    host.messages.clear();
    run("N_Nosakh_Eshtebah_Darsad", c);
    EXPECT_EQ(host.messages, (QStringList{QStringLiteral(" شماره نسخ اشتباه : -102")}));
}

CLINIC_ON_ENGINES(CorrectionsTest);

}  // namespace
