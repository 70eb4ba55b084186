#include "core/testing/TestDatabase.h"
#include "patients/medication/DrugSearch.h"
#include "patients/medication/MedicationLists.h"
#include "warehouse/goods/GoodsForDesksBelow.h"

#include <gtest/gtest.h>

using namespace clinic;

namespace {

// The goods register answers the registry's medication lists: the drugs are the active goods
// marked as drugs, and an item's name is its good's while the good is active.
class GoodsForDesksBelowTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        const struct {
            qint64 code;
            const char* name;
            int active, drug;
        } goods[] = {
            {5, "Cefixime", 1, 1}, {7, "Amoxicillin", 1, 1}, {9, "Bandage", 1, 0},
            {11, "Vitamin C", 0, 1}, {13, "Old gauze", 0, 0},
        };
        for (const auto& g : goods)
            db.exec("INSERT INTO kala (code_kala, name_kala, active, masraf_daro) VALUES (?, ?, ?, ?)",
                    {g.code, g.name, g.active, g.drug});
    }
};
CLINIC_ON_ENGINES(GoodsForDesksBelowTest);

TEST_P(GoodsForDesksBelowTest, DrugsAndNamesAreOfActiveGoodsOnly) {
    QStringList drugs;
    for (const patients::medication::Drug& d : warehouse::activeDrugs(db))
        drugs << QString::number(d.code_kala) + " " + d.name_kala;
    EXPECT_EQ(drugs, (QStringList{"7 Amoxicillin", "5 Cefixime"}));

    EXPECT_EQ(warehouse::activeGoodsNames(db, {13, 9, 5, 11, 5, 99}),
              (QHash<qint64, QString>{{5, "Cefixime"}, {9, "Bandage"}}));
    EXPECT_TRUE(warehouse::activeGoodsNames(db, {}).isEmpty());
}

// The registry's side, through the hooks this desk registers, on the caller's connection.
TEST_P(GoodsForDesksBelowTest, TheMedicationListsReadTheRegisterThroughTheHooks) {
    patients::medication::DrugSearch search;
    search.open(db);
    QList<qint64> found;
    for (const patients::medication::Drug& d : search.rows(patients::medication::drugFilter("i"))) found << d.code_kala;
    EXPECT_EQ(found, (QList<qint64>{7, 5}));

    patients::medication::MedicationLists lists(db, state);
    const qint64 list = lists.addList(1);
    for (const qint64 k : {9, 11, 7}) lists.addItem(list, k);
    QStringList names;
    for (const patients::medication::MedicationItem& i : lists.items(list)) names << i.name_kala;
    EXPECT_EQ(names, (QStringList{"Bandage", "", "Amoxicillin"}));
}

}  // namespace
