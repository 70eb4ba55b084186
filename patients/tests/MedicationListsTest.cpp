#include "core/time/Clock.h"
#include "patients/medication/DrugSearch.h"
#include "patients/medication/MedicationLists.h"
#include "patients/tests/PatientFixture.h"

#include <algorithm>
#include <stdexcept>

using namespace clinic;
using namespace clinic::patients::medication;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class MedicationListsTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        state.Program_code_shobeh = 4;
        Clock::setNow(QDateTime(QDate(2023, 8, 1), QTime(9, 30)));
        put(1, {{"name", "Ali"}, {"famil", "Karimi"}});
        put(2, {{"name", "Sara"}, {"famil", "Ahmadi"}});
        // The goods table belongs to the warehouse; these tests need only what the drug
        // search and the item names read.
        schema::ensureTable(db, "kala", {"code_kala INTEGER NOT NULL PRIMARY KEY", "name_kala VARCHAR(50)",
                                         "active {FLAG} DEFAULT 1 NOT NULL", "masraf_daro {FLAG} DEFAULT 0 NOT NULL"});
        drug(5, "Amoxicillin 500");
        drug(7, "Cefixime");
        drug(12, u("آموکسی سیلین"));
        drug(50, "Vitamin C", 0, 1);   // no longer active
        drug(60, "Bandage 5", 1, 0);   // a good that is no drug
    }
    void TearDown() override {
        Clock::reset();
        PatientTest::TearDown();
    }
    void drug(qint64 code, const QString& name, int active = 1, int isDrug = 1) {
        db.exec("INSERT INTO kala (code_kala, name_kala, active, masraf_daro) VALUES (?, ?, ?, ?)",
                {code, name, active, isDrug});
    }
    int count(const QString& table, qint64 id_hdr) {
        return db.scalar("SELECT count(*) FROM " + table + " WHERE id_hdr = ?", {id_hdr}).toInt();
    }
    MedicationLists lists{db, state};
};
CLINIC_ON_ENGINES(MedicationListsTest);

TEST_P(MedicationListsTest, SearchTakesANumberAsTheCodeAndOtherTextAsAPartOfTheName) {
    DrugSearch search;
    search.open(db);
    const struct {
        const char* typed;
        std::vector<qint64> codes;
    } cases[] = {
        {"", {5, 7, 12}},                  // the filter is off: every active drug
        {"  ", {5, 7, 12}},
        {"5", {5}},                        // a code only, not the names holding a 5
        {" 12 ", {12}},
        {"۱۲", {12}},                      // Persian digits are a number too
        {"50", {}},                        // inactive
        {"60", {}},                        // no drug
        {"xicil", {5}},                    // anywhere in the name
        {"AMOX", {5}},                     // letter case ignored
        {"ف", {}},
        {"آموكسي", {12}},                  // Arabic kaf and yeh find the Persian forms
        {"سیلین", {12}},
        {"5 0", {}},                       // not a number: a name part, found nowhere
    };
    for (const auto& c : cases) {
        std::vector<qint64> got;
        for (const Drug& d : search.rows(drugFilter(u(c.typed)))) got.push_back(d.code_kala);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.codes) << c.typed;
    }
    EXPECT_EQ(drugFilter(" 12 ").kind, DrugFilter::Code);
    EXPECT_EQ(drugFilter("").kind, DrugFilter::Off);
    EXPECT_EQ(drugFilter("am").kind, DrugFilter::NamePart);
}

TEST_P(MedicationListsTest, ANewListCarriesTheWorkingDateAndTheCreatorsStampsAndListsByDate) {
    const qint64 a = lists.addList(1);
    state.Program_Tarikh = "1402/05/01";
    const qint64 b = lists.addList(1);
    const qint64 c = lists.addList(1);
    lists.addList(2);
    const Row r = db.first("SELECT * FROM masraf_daro_hdr WHERE id_hdr = ?", {a});
    EXPECT_EQ(r.text("tarikh").trimmed(), "1402/05/10");
    EXPECT_EQ(r.integer("code_user_insert"), 3);
    EXPECT_EQ(r.integer("code_shobeh"), 4);
    EXPECT_EQ(r.integer("code_shift"), 1);
    EXPECT_FALSE(r.value("insert_time").isNull());
    EXPECT_TRUE(r.value("code_user_edit").isNull());

    // Dates ascending, the newest list first within a date.
    std::vector<qint64> order;
    for (const MedicationList& l : lists.lists(1)) order.push_back(l.id_hdr);
    EXPECT_EQ(order, (std::vector<qint64>{c, b, a}));

    lists.saveList({a, 1, "1402/06/01"}, Clock::now());
    const Row e = db.first("SELECT * FROM masraf_daro_hdr WHERE id_hdr = ?", {a});
    EXPECT_EQ(e.text("tarikh").trimmed(), "1402/06/01");
    EXPECT_EQ(e.integer("code_user_edit"), 3);
    EXPECT_FALSE(e.value("edit_time").isNull());
}

TEST_P(MedicationListsTest, ANewItemHasDoseOneNoAmountsAndTheInsertStampsEditsStampTheEdit) {
    const qint64 list = lists.addList(1);
    const qint64 id = lists.addItem(list, 7);
    auto items = lists.items(list);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].code_kala, 7);
    EXPECT_EQ(items[0].name_kala, "Cefixime");
    EXPECT_DOUBLE_EQ(items[0].doze.toDouble(), 1.0);
    for (const QVariant& v : {items[0].sobeh, items[0].zohre, items[0].asr, items[0].shab}) EXPECT_TRUE(v.isNull());
    EXPECT_TRUE(items[0].sharh.isEmpty());
    Row r = db.first("SELECT * FROM masraf_daro_itm WHERE id_itm = ?", {id});
    EXPECT_EQ(r.integer("code_user_insert"), 3);
    EXPECT_FALSE(r.value("insert_time").isNull());
    EXPECT_TRUE(r.value("edit_time").isNull());

    state.Program_Code_User = 9;
    MedicationItem it = items[0];
    it.doze = 2.5;
    it.sobeh = 1;
    it.shab = 0.5;
    it.sharh = u("بعد از غذا");
    lists.saveItem(it);
    items = lists.items(list);
    EXPECT_DOUBLE_EQ(items[0].doze.toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(items[0].sobeh.toDouble(), 1.0);
    EXPECT_TRUE(items[0].zohre.isNull());
    EXPECT_DOUBLE_EQ(items[0].shab.toDouble(), 0.5);
    EXPECT_EQ(items[0].sharh, u("بعد از غذا"));
    r = db.first("SELECT * FROM masraf_daro_itm WHERE id_itm = ?", {id});
    EXPECT_EQ(r.integer("code_user_insert"), 3);
    EXPECT_EQ(r.integer("code_user_edit"), 9);
    EXPECT_FALSE(r.value("edit_time").isNull());
}

TEST_P(MedicationListsTest, AnItemNeedsAListAndADrug) {
    const qint64 list = lists.addList(1);
    EXPECT_THROW(lists.addItem(0, 7), std::invalid_argument);
    EXPECT_THROW(lists.addItem(list, 0), std::invalid_argument);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM masraf_daro_itm").toInt(), 0);
}

TEST_P(MedicationListsTest, ADrugNoLongerActiveKeepsItsItemsWithoutAName) {
    const qint64 list = lists.addList(1);
    lists.addItem(list, 5);
    lists.addItem(list, 7);
    db.exec("UPDATE kala SET active = 0 WHERE code_kala = 7");
    const auto items = lists.items(list);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].name_kala, "Amoxicillin 500");
    EXPECT_EQ(items[1].code_kala, 7);
    EXPECT_TRUE(items[1].name_kala.isEmpty());
}

TEST_P(MedicationListsTest, DeletingAListRemovesItsItemsAndItInOneTransaction) {
    const qint64 gone = lists.addList(1);
    const qint64 kept = lists.addList(1);
    for (qint64 k : {5, 7, 12}) lists.addItem(gone, k);
    lists.addItem(kept, 5);

    QList<int> depths;
    db.setStatementHook([&](const QString& sql, const QVariantList&) {
        if (sql.startsWith("DELETE")) depths << db.transactionDepth();
    });
    lists.deleteList(gone);
    db.setStatementHook({});
    EXPECT_EQ(depths, (QList<int>{1, 1}));
    EXPECT_EQ(count("masraf_daro_itm", gone), 0);
    EXPECT_EQ(count("masraf_daro_hdr", gone), 0);
    EXPECT_EQ(count("masraf_daro_itm", kept), 1);
    EXPECT_EQ(count("masraf_daro_hdr", kept), 1);
}

}  // namespace
