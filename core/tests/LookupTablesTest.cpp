#include "core/SourceDir.h"
#include "core/db/Schema.h"
#include "core/lookup_tables/FixedCodes.h"
#include "core/lookup_tables/LookupDuplicates.h"
#include "core/lookup_tables/LookupReferences.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/testing/TestDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace clinic;
using namespace clinic::lookups;

namespace {

class LookupTablesTest : public clinic::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The visit and warehouse lines these tests make belong to desks above core, which
        // list the lookup codes their tables hold when they register: here the tests list them.
        addReferences({{"pezeshkan", "morajeat", "code_pezeshk"},
                       {"bakhshha", "morajeat", "code_bakhsh"},
                       {"bimeha", "morajeat", "code_bimeh"},
                       {"noa_anbar", "anbar_itm", "Code_Noa_Anbar"},
                       {"anbar", "anbar_itm", "Code_Anbar"}});
    }
    // A visit table as reception keeps it, reduced to the codes it holds.
    void visitsTable() {
        schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER", "code_bakhsh INTEGER DEFAULT 0",
                                             "code_pezeshk INTEGER DEFAULT 0", "code_bimeh INTEGER DEFAULT 0"});
    }
    QVariant add(const QString& table, const QVariantMap& values) { return insertRow(db, lookupTable(table), values); }
    bool exists(const QString& table, const QVariant& key) {
        return findRow(db, lookupTable(table), key).has(lookupTable(table).keyColumn);
    }
};
CLINIC_ON_ENGINES(LookupTablesTest);

TEST_P(LookupTablesTest, EveryLookupTableExistsWithItsGridColumns) {
    for (const LookupTableDef& def : lookupCatalogue()) {
        ASSERT_TRUE(db.tableExists(def.table)) << def.table.toStdString();
        const QStringList have = db.columns(def.table);
        for (const LookupColumn& c : def.columns)
            EXPECT_TRUE(have.contains(c.name.toLower())) << (def.table + "." + c.name).toStdString();
    }
    // The payment kinds every desk relies on.
    EXPECT_EQ(db.scalar("SELECT Name_Pay FROM pay WHERE Code_Pay = 4").toString(), QStringLiteral("برگشتي"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM pay").toInt(), 4);
}

// A new database offers a cheque kind and status to choose (admission's cheque takes kind 1
// and status 1), and a second store is added and kept like any other list row.
TEST_P(LookupTablesTest, ANewDatabaseHasChequeKindsAndStatusesAndStoresAreAddedInTheSettings) {
    auto codes = [&](const QString& table, const QString& code) {
        QStringList out;
        for (const Row& r : listRows(db, lookupTable(table))) out << r.text(code);
        return out.join(',');
    };
    EXPECT_EQ(codes("noa_cheque", "code_noa"), "1,2");
    EXPECT_EQ(codes("vazeiat_cheque", "code_vazeiat"), "1,2,3");
    EXPECT_EQ(findRow(db, lookupTable("noa_cheque"), 1).text("name_noa"), QStringLiteral("دريافتي"));

    const LookupTableDef& stores = lookupTable("anbar");
    EXPECT_EQ(add("anbar", {{"code_anber", 1}, {"Name_Anbar", QStringLiteral("انبار مرکزی")}}).toLongLong(), 1);
    const QVariant pharmacy = add("anbar", {{"Name_Anbar", QStringLiteral("داروخانه")}});
    EXPECT_EQ(pharmacy.toLongLong(), 2);
    EXPECT_EQ(findRow(db, stores, pharmacy).integer("active"), 1);
    EXPECT_EQ(codes("anbar", "code_anber"), "1,2");
    // A store its documents name stays.
    schema::ensureTable(db, "anbar_itm", {"ID_Anbar_Itm {ID}", "Code_Anbar INTEGER"});
    db.exec("INSERT INTO anbar_itm (Code_Anbar) VALUES (?)", {pharmacy});
    EXPECT_EQ(deleteRow(db, stores, pharmacy), DeleteOutcome::InUse);
}

TEST_P(LookupTablesTest, CodesComeFromTheAllocatorAndTypedCodesAreKept) {
    EXPECT_EQ(add("bakhshha", {{"name_bakhsh", "عمومي"}}).toLongLong(), 1);
    EXPECT_EQ(add("bakhshha", {{"name_bakhsh", "دندانپزشكي"}, {"code_bakhsh", ""}}).toLongLong(), 2);
    // A doctor is keyed by the medical council number typed for him.
    EXPECT_EQ(add("pezeshkan", {{"code_pezeshk", "1234"}, {"name_pezeshk", "x"}}).toLongLong(), 1234);
    EXPECT_EQ(add("pezeshkan", {{"name_pezeshk", "y"}}).toLongLong(), 1235);
    // Another workstation's next code follows on, never repeats.
    auto second = openSecond();
    EXPECT_EQ(insertRow(*second, lookupTable("bakhshha"), {{"name_bakhsh", "z"}}).toLongLong(), 3);
    EXPECT_EQ(add("bakhshha", {{"name_bakhsh", "w"}}).toLongLong(), 4);
    // Defaults of a new row: a doctor and an insurer start active, a doctor with radif 1.
    const Row doctor = findRow(db, lookupTable("pezeshkan"), 1235);
    EXPECT_TRUE(doctor.flag("active"));
    EXPECT_EQ(doctor.integer("radif"), 1);
    EXPECT_TRUE(findRow(db, lookupTable("bimeha"), add("bimeha", {{"name_bimeh", "b"}})).flag("Active"));
    // Tables keyed by a row id get one; the identity is no code to type.
    const QVariant pos = add("pos_bank", {{"code_pos", 2}, {"name_pos", "t"}});
    EXPECT_TRUE(exists("pos_bank", pos));
    // A typed code that is taken is refused by the key.
    EXPECT_THROW(add("bakhshha", {{"code_bakhsh", 1}, {"name_bakhsh", "dup"}}), LookupDuplicate);
}

TEST_P(LookupTablesTest, TakenCodesAndLettersAreRefusedWithAMessage) {
    const LookupTableDef& dept = lookupTable("bakhshha");
    add("bakhshha", {{"code_bakhsh", 1}, {"name_bakhsh", "a"}});
    add("bakhshha", {{"code_bakhsh", 2}, {"name_bakhsh", "b"}});
    add("pezeshkan", {{"code_pezeshk", 7}, {"name_pezeshk", "d"}});
    add("pezeshkan_darsad_bakhsh", {{"code_pezeshk", 7}, {"code_bakhsh", 1}, {"darsad", 30}});
    const QVariant other = add("pezeshkan_darsad_bakhsh", {{"code_pezeshk", 7}, {"code_bakhsh", 2}, {"darsad", 10}});
    struct Case { const char* what; std::function<void()> write; QString message; };
    const std::vector<Case> cases = {
        {"new row with a taken code", [&] { add("bakhshha", {{"code_bakhsh", QString::fromUtf8("۲")}, {"name_bakhsh", "x"}}); },
         duplicateCodeMessage(dept, 2)},
        {"code changed to a taken one", [&] { updateRow(db, dept, 1, {{"code_bakhsh", 2}}); }, duplicateCodeMessage(dept, 2)},
        {"a doctor's department twice", [&] { add("pezeshkan_darsad_bakhsh", {{"code_pezeshk", 7}, {"code_bakhsh", 1}}); },
         duplicateRowMessage(lookupTable("pezeshkan_darsad_bakhsh"))},
        {"a detail row moved onto another's department",
         [&] { updateRow(db, lookupTable("pezeshkan_darsad_bakhsh"), other, {{"code_bakhsh", 1}}); },
         duplicateRowMessage(lookupTable("pezeshkan_darsad_bakhsh"))},
        {"letters in a code", [&] { add("bakhshha", {{"code_bakhsh", "abc"}, {"name_bakhsh", "y"}}); }, {}},
        {"letters in a percentage", [&] { updateRow(db, lookupTable("pezeshkan_darsad_bakhsh"), other, {{"darsad", "ten"}}); }, {}},
        {"letters in a column without a caption",
         [&] { add("tabagheh_darman", {{"Code_Bakhsh", "abc"}, {"Name_Tabagheh_Darman", "c"}}); }, {}},
    };
    for (const Case& c : cases) {
        try {
            c.write();
            ADD_FAILURE() << c.what << ": written";
        } catch (const InputError& e) {
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.message(), c.message) << c.what;
            } else {
                EXPECT_FALSE(e.message().isEmpty()) << c.what;
                // The user reads the column's Persian caption, never its name.
                EXPECT_FALSE(e.message().contains(QRegularExpression("[A-Za-z]"))) << c.what << ": " << e.message().toStdString();
            }
        }
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bakhshha").toInt(), 2);
    EXPECT_EQ(findRow(db, dept, 1).text("name_bakhsh"), "a");
    EXPECT_EQ(findRow(db, lookupTable("pezeshkan_darsad_bakhsh"), other).integer("darsad"), 10);
    EXPECT_TRUE(duplicateCodeMessage(dept, 2).contains(QString::fromUtf8("وجود دارد")));
    // Its own code kept on an edit is no duplicate.
    updateRow(db, dept, 2, {{"code_bakhsh", 2}, {"name_bakhsh", "b2"}});
    EXPECT_EQ(findRow(db, dept, 2).text("name_bakhsh"), "b2");
}

TEST_P(LookupTablesTest, CellsLeftEmptyInANewRowTakeTheTableDefaults) {
    // A new grid row hands empty cells over as NULL; NOT NULL columns then keep their defaults.
    const QVariant none(QMetaType(QMetaType::QString));
    const QVariant shift = add("shiftha", {{"code_shift", none}, {"name_shift", "x"}, {"From_Time", QVariant(QString())},
                                           {"To_Time", QString("")}});
    const Row r = findRow(db, lookupTable("shiftha"), shift);
    EXPECT_EQ(r.text("From_Time"), "00:00");
    EXPECT_EQ(r.text("To_Time"), "23:59");
    // Hours are kept as "HH:MM" (a single-digit hour is padded); anything else is refused unwritten.
    const LookupTableDef& shifts = lookupTable("shiftha");
    updateRow(db, shifts, shift, {{"From_Time", QStringLiteral("۸:05")}});
    EXPECT_EQ(findRow(db, shifts, shift).text("From_Time"), "08:05");
    for (const char* bad : {"24:00", "abc", "8.30", "12:60"}) {
        EXPECT_THROW(updateRow(db, shifts, shift, {{"To_Time", bad}}), LookupBadValue) << bad;
        EXPECT_THROW(add("shiftha", {{"name_shift", "y"}, {"To_Time", bad}}), LookupBadValue) << bad;
    }
    EXPECT_EQ(findRow(db, shifts, shift).text("To_Time"), "23:59");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM shiftha WHERE name_shift = ?", {"y"}).toInt(), 0);
    const QVariant dept = add("bakhshha", {{"name_bakhsh", none}});
    EXPECT_EQ(findRow(db, lookupTable("bakhshha"), dept).text("name_bakhsh"), "");
    // A flag left empty keeps its default: a store or terminal added in the grid is active,
    // so the transfers offer the store and the desks find the terminal.
    const QVariant store = add("anbar", {{"Name_Anbar", "pharmacy"}, {"active", none}});
    EXPECT_EQ(findRow(db, lookupTable("anbar"), store).integer("active"), 1);
    const QVariant terminal = add("pos_bank", {{"code_pos", 2}, {"active", QString("")}, {"ComputerName", none}});
    EXPECT_EQ(findRow(db, lookupTable("pos_bank"), terminal).integer("active"), 1);
    const QVariant off = add("pos_bank", {{"code_pos", 3}, {"active", 0}});
    EXPECT_EQ(findRow(db, lookupTable("pos_bank"), off).integer("active"), 0);
}

// A doctor's mobile number typed in any digits is kept in Latin ones, on adding and editing;
// the name is kept as written.
TEST_P(LookupTablesTest, PhoneNumbersTypedInAnyDigitsAreKeptInLatinOnes) {
    const LookupTableDef& doctors = lookupTable("pezeshkan");
    for (const char* typed : {"09121234567", "۰۹۱۲۱۲۳۴۵۶۷", "٠٩١٢١٢٣٤٥٦٧"}) {
        const QVariant code = add("pezeshkan", {{"name_pezeshk", QString::fromUtf8("دکتر ۲")}, {"mobil", QString::fromUtf8(typed)}});
        EXPECT_EQ(findRow(db, doctors, code).text("mobil"), "09121234567") << typed;
        EXPECT_EQ(findRow(db, doctors, code).text("name_pezeshk"), QString::fromUtf8("دکتر ۲"));
        updateRow(db, doctors, code, {{"mobil", QString::fromUtf8(typed) + QString::fromUtf8("۰")}});
        EXPECT_EQ(findRow(db, doctors, code).text("mobil"), "091212345670") << typed;
    }
}

TEST_P(LookupTablesTest, UsedRowsCannotBeDeletedUnusedOnesCan) {
    visitsTable();
    add("bakhshha", {{"code_bakhsh", 1}, {"name_bakhsh", "a"}});
    add("bakhshha", {{"code_bakhsh", 2}, {"name_bakhsh", "b"}});
    add("bakhshha", {{"code_bakhsh", 3}, {"name_bakhsh", "c"}});
    add("pezeshkan", {{"code_pezeshk", 7}, {"name_pezeshk", "d"}});
    db.exec("INSERT INTO morajeat (code_morajeh, code_bakhsh, code_pezeshk) VALUES (1, 1, 0)");
    // Department 2 is used only by a doctor's percentage row: a table other than the visits.
    add("pezeshkan_darsad_bakhsh", {{"code_pezeshk", 7}, {"code_bakhsh", 2}, {"darsad", 30}});

    const LookupTableDef& dept = lookupTable("bakhshha");
    EXPECT_EQ(referenceCount(db, dept, 1), 1);
    EXPECT_EQ(deleteRow(db, dept, 1), DeleteOutcome::InUse);
    EXPECT_EQ(deleteRow(db, dept, 2), DeleteOutcome::InUse);
    EXPECT_TRUE(exists("bakhshha", 1));
    EXPECT_TRUE(exists("bakhshha", 2));
    EXPECT_EQ(deleteRow(db, dept, 3), DeleteOutcome::Deleted);
    EXPECT_FALSE(exists("bakhshha", 3));
    EXPECT_EQ(deleteRow(db, dept, 3), DeleteOutcome::Missing);

    // A used code cannot be changed either; its other columns can.
    EXPECT_THROW(updateRow(db, dept, 1, {{"code_bakhsh", 9}}), LookupInUse);
    updateRow(db, dept, 1, {{"name_bakhsh", "renamed"}, {"active", "+"}});
    EXPECT_EQ(findRow(db, dept, 1).text("name_bakhsh"), "renamed");

    // A doctor without visits goes, and his percentages per department go with him.
    EXPECT_EQ(deleteRow(db, lookupTable("pezeshkan"), 7), DeleteOutcome::Deleted);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM pezeshkan_darsad_bakhsh").toInt(), 0);
    EXPECT_EQ(deleteRow(db, dept, 2), DeleteOutcome::Deleted);
}

TEST_P(LookupTablesTest, ReferencesNameRealLookupsAndTablesNotYetCreatedAreSkipped) {
    for (const LookupReference& r : lookupReferences())
        EXPECT_NO_THROW(lookupTable(r.lookup)) << r.lookup.toStdString();
    // No visit table in this database: a warehouse kind with no documents is deleted.
    const QVariant kind = add("noa_anbar", {{"Name_Noa_Anbar", "k"}});
    schema::ensureTable(db, "anbar_itm", {"ID_Anbar_Itm {ID}", "Code_Noa_Anbar INTEGER"});
    db.exec("INSERT INTO anbar_itm (Code_Noa_Anbar) VALUES (?)", {kind});
    EXPECT_EQ(deleteRow(db, lookupTable("noa_anbar"), kind), DeleteOutcome::InUse);
    db.exec("DELETE FROM anbar_itm");
    EXPECT_EQ(deleteRow(db, lookupTable("noa_anbar"), kind), DeleteOutcome::Deleted);
}

TEST_P(LookupTablesTest, FlagsFlipAndSearchesBindTheirValues) {
    add("pezeshkan", {{"code_pezeshk", 112}, {"name_pezeshk", QStringLiteral("ali رضايي")}});
    add("pezeshkan", {{"code_pezeshk", 212}, {"name_pezeshk", "bALi"}});
    add("pezeshkan", {{"code_pezeshk", 300}, {"name_pezeshk", "ali"}});
    add("pezeshkan", {{"code_pezeshk", 412}, {"name_pezeshk", "hassan"}});
    auto codes = [](const Rows& rows) {
        QStringList out;
        for (const Row& r : rows) out << r.text(r.has("code_pezeshk") ? "code_pezeshk" : r.has("code_dastyar") ? "code_dastyar" : "code_bimeh");
        return out.join(',');
    };
    EXPECT_EQ(codes(searchDoctors(db, "ali", "12")), "112,212");   // ordered by name
    EXPECT_EQ(codes(searchDoctors(db, "", "")), "300,112,212,412");
    // Persian yeh and kaf typed in either form find the stored name.
    EXPECT_EQ(codes(searchDoctors(db, QStringLiteral("رضایی"), "")), "112");

    add("dastyaran", {{"code_dastyar", 12}, {"name_dastyar", "zz"}});
    add("dastyaran", {{"code_dastyar", 5}, {"name_dastyar", "ab12"}});
    add("dastyaran", {{"code_dastyar", 6}, {"name_dastyar", "abc"}});
    EXPECT_EQ(codes(searchAssistants(db, "12")), "5,12");
    EXPECT_EQ(codes(searchAssistants(db, "ab")), "5,6");

    add("bimeha", {{"code_bimeh", 1}, {"name_bimeh", "a'b"}});
    add("bimeha", {{"code_bimeh", 2}, {"name_bimeh", "cd"}});
    EXPECT_EQ(codes(searchInsurers(db, "'")), "1");
    EXPECT_EQ(codes(searchInsurers(db, "x' OR '1'='1")), "");

    const LookupTableDef& ins = lookupTable("bimeha");
    EXPECT_FALSE(flipFlag(db, ins, 2, "Active"));
    EXPECT_TRUE(flipFlag(db, ins, 2, "Active"));
    EXPECT_THROW(flipFlag(db, ins, 2, "name_bimeh"), DbError);
}

}  // namespace

namespace {

// Insurers 1 and 10 and the "none" supplementary insurer and subsidy are there, named, on a
// new database; a centre's own row at one of those codes keeps its name; none of them goes.
TEST_P(LookupTablesTest, FixedCodesAreWrittenOnceAndNeverDeleted) {
    db.exec("INSERT INTO yaraneha (code_yaraneh, name_yaraneh) VALUES (1, 'own')");
    ensureFixedCodes(db);
    ensureFixedCodes(db);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimeha WHERE code_bimeh IN (1, 10)").toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT name_mokammel FROM mokammelha WHERE code_mokammel = 1").toString(), "ندارد");
    EXPECT_EQ(db.scalar("SELECT name_yaraneh FROM yaraneha WHERE code_yaraneh = 1").toString(), "own");
    for (const FixedCode& f : fixedCodes()) {
        SCOPED_TRACE((f.table + " " + QString::number(f.code)).toStdString());
        EXPECT_EQ(deleteRow(db, lookupTable(f.table), f.code), DeleteOutcome::InUse);
        EXPECT_TRUE(exists(f.table, f.code));
    }
    // A new supplementary insurer takes the next code, never "none".
    EXPECT_EQ(add("mokammelha", {{"name_mokammel", "real"}}).toLongLong(), 2);
}

}  // namespace

// The table owners check (scripts/check_table_owners.cmake) cannot follow the catalogue loop that
// makes these tables; it reads the list written beside it. The list keeps up with the catalogue.
TEST(LookupTablesListTest, TheOwnersCheckListBesideTheLoopNamesEveryCatalogueTable) {
    QFile f(QStringLiteral(CLINIC_SOURCE_DIR "/core/schema/LookupTables.cpp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QSet<QString> listed;
    static const QRegularExpression line(QStringLiteral("^\\s*//\\s*creates tables:(.*)$"), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
        for (const QString& name : it.next().captured(1).split(' ', Qt::SkipEmptyParts)) listed.insert(name);
    QSet<QString> made;
    for (const LookupTableDef& def : lookupCatalogue())
        if (!def.createdElsewhere) made.insert(def.table);
    EXPECT_EQ(listed, made);
}
