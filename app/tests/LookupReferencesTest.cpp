// A lookup row stays while any desk's table holds its code. The desks list the tables that hold
// lookup codes when they register, so these checks run with every desk registered, as the
// program starts them.
#include "app/AllModules.h"
#include "core/lookup_tables/LookupCatalogue.h"
#include "core/lookup_tables/LookupReferences.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/testing/TestDatabase.h"

using namespace clinic;
using namespace clinic::lookups;

namespace {

class LookupReferencesTest : public test::DbTest {
protected:
    void SetUp() override {
        registerAllModules();
        DbTest::SetUp();
    }
};
CLINIC_ON_ENGINES(LookupReferencesTest);

// A misspelt line in a desk's list would quietly let a used row go. (A column may be missing:
// a table made before the column existed is read without it.)
TEST_P(LookupReferencesTest, EveryListedTableIsATableOfANewDatabaseHoldingALookupsCode) {
    for (const LookupReference& r : lookupReferences()) {
        const std::string line = (r.lookup + " " + r.table + "." + r.column).toStdString();
        EXPECT_NO_THROW(lookupTable(r.lookup)) << line;
        EXPECT_TRUE(db.tableExists(r.table)) << line;
    }
}

TEST_P(LookupReferencesTest, ARowADeskHoldsIsNotDeletedUntilTheDeskLetsItGo) {
    struct Case {
        const char* lookup;
        QVariantMap row;       // the lookup row
        const char* holder;    // a row of a desk's table holding its code (bound to it)
        const char* release;
    };
    const Case cases[] = {
        {"pezeshkan", {{"code_pezeshk", 7}, {"name_pezeshk", "doctor"}},
         "INSERT INTO morajeat (code_morajeh, code_pezeshk) VALUES (1, ?)", "DELETE FROM morajeat"},
        {"bakhshha", {{"code_bakhsh", 8}, {"name_bakhsh", "department"}},
         "INSERT INTO vaght_dehi (code_bakhsh) VALUES (?)", "DELETE FROM vaght_dehi"},
        {"bimeha", {{"code_bimeh", 9}, {"name_bimeh", "insurer"}},
         "INSERT INTO sorat_hesabe_bimarestan (code_bimeh) VALUES (?)", "DELETE FROM sorat_hesabe_bimarestan"},
        {"noa_anbar", {{"Name_Noa_Anbar", "kind"}},
         "INSERT INTO anbar_itm (ID_Anbar_Hdr, radif, Code_Kala, Code_Noa_Anbar) VALUES (1, 1, 1, ?)", "DELETE FROM anbar_itm"},
        {"shiftha", {{"code_shift", 11}, {"name_shift", "shift"}},
         "INSERT INTO hesab_sandogh (code_shift) VALUES (?)", "DELETE FROM hesab_sandogh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        const LookupTableDef& def = lookupTable(c.lookup);
        QVariant key;
        ASSERT_NO_THROW(key = insertRow(db, def, c.row));
        ASSERT_NO_THROW(db.exec(c.holder, {key}));
        EXPECT_EQ(deleteRow(db, def, key), DeleteOutcome::InUse);
        EXPECT_TRUE(findRow(db, def, key).has(def.keyColumn));
        db.exec(c.release);
        EXPECT_EQ(deleteRow(db, def, key), DeleteOutcome::Deleted);
    }
}

// The insurer's contract details are the insurance desk's rows; they go with the insurer.
TEST_P(LookupReferencesTest, AnInsurersDetailsGoWithIt) {
    const QVariant key = insertRow(db, lookupTable("bimeha"), {{"code_bimeh", 12}, {"name_bimeh", "insurer"}});
    db.exec("INSERT INTO bimeha_detail (code_bimeh) VALUES (12)");
    EXPECT_EQ(deleteRow(db, lookupTable("bimeha"), key), DeleteOutcome::Deleted);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimeha_detail").toInt(), 0);
}

}  // namespace
