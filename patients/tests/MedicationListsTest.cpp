/*
 * Checks the medication lists of a patient at two levels: the calls that store and read them, and
 * the window that drives those calls. The first fixture fakes the goods register with two hooks
 * that answer from its own maps, so a test sets up drugs there, calls the lists and then reads the
 * tables directly. The second fixture builds on it, puts scripted answers and a real window on
 * top, and works through named widgets. Shared state such as the user, the working date and the
 * chosen patient is changed mid-test, and must be set before the action that should use it.
 */
#include "core/db/CodeSlices.h"
#include "core/db/RowVersion.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/report/ReportTemplates.h"
#include "core/tests/RecordingReportHost.h"
#include "core/text/NumberInput.h"
#include "core/time/Clock.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/medication/DrugSearch.h"
#include "patients/medication/MedicationLists.h"
#include "patients/medication_ui/TF_masraf_daro.h"
#include "patients/tests/PatientFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::medication;

namespace {

// Reads the literal's bytes as UTF-8, so the Persian texts below match only while this source is
// saved in that encoding.
QString u(const char* s) { return QString::fromUtf8(s); }

// Holds the register's answers and a log of the questions put to it, so a test can check both what
// the lists return and how often they had to ask.
class MedicationListsTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        // The branch that new lists are expected to carry in code_shobeh.
        state.Program_code_shobeh = 4;
        // 1 August 2023 is 1402/05/10 in the Persian calendar, the date expected on lists made
        // before a test changes Program_Tarikh.
        Clock::setNow(QDateTime(QDate(2023, 8, 1), QTime(9, 30)));
        put(1, {{"name", "Ali"}, {"famil", "Karimi"}});
        put(2, {{"name", "Sara"}, {"famil", "Ahmadi"}});
        // The goods register is the warehouse's, which this test program does not link: it
        // stands in with the answers the warehouse gives, the active drugs and the names of
        // active goods, and records what it was asked.
        modules::setHook(modules::hooknames::ActiveDrugs, [this](AppState&, const QVariantList&) {
            // Counted so that a test can show that reading item names never fetches the whole drug
            // list.
            ++drugListsAsked;
            return QVariant::fromValue(activeDrugList);
        });
        modules::setHook(modules::hooknames::ActiveGoodsNames, [this](AppState&, const QVariantList& a) {
            // The question is logged before it is answered, and the loop then reads its codes back
            // from the log's last entry. A code with no active name is left out of the answer
            // instead of getting an empty name.
            namesAsked << codesFrom(a.value(0));
            QHash<qint64, QString> answer;
            for (const qint64 code : namesAsked.last())
                if (activeNames.contains(code)) answer.insert(code, activeNames.value(code));
            return QVariant::fromValue(answer);
        });
        drug(5, "Amoxicillin 500");
        drug(7, "Cefixime");
        drug(12, u("آموکسی سیلین"));
        drug(50, "Vitamin C", 0, 1);   // no longer active
        drug(60, "Bandage 5", 1, 0);   // a good that is no drug
    }
    // Both hooks capture this fixture, so they are replaced by empty ones before it goes away, and
    // the fixed clock is released so that it does not carry over into the next test.
    void TearDown() override {
        modules::setHook(modules::hooknames::ActiveDrugs, {});
        modules::setHook(modules::hooknames::ActiveGoodsNames, {});
        Clock::reset();
        PatientTest::TearDown();
    }
    // A good of the register: the warehouse lists it among the drugs when it is an active
    // drug, and names it while it is active.
    void drug(qint64 code, const QString& name, int active = 1, int isDrug = 1) {
        // The two stores differ on purpose: code 60 is active but no drug, so it has a name and is
        // not listed, while code 50 is inactive and is in neither.
        if (active && isDrug) activeDrugList.push_back({code, name});
        if (active) activeNames.insert(code, name);
    }
    // The good is no longer active.
    void retire(qint64 code) {
        // Both stores must lose the code, or the good would still be found by one question and not
        // by the other. A code that is in neither changes nothing.
        activeNames.remove(code);
        activeDrugList.erase(std::remove_if(activeDrugList.begin(), activeDrugList.end(),
                                            [code](const Drug& d) { return d.code_kala == code; }),
                             activeDrugList.end());
    }
    // The hook wraps a copy of this in its answer, so a later drug() or retire() shows only when
    // the register is asked again.
    Drugs activeDrugList;
    QHash<qint64, QString> activeNames;
    int drugListsAsked = 0;
    // One entry for each question, holding the codes it asked for; its size is therefore the
    // number of questions.
    QList<QList<qint64>> namesAsked;
    // A placeholder cannot stand for a table name, so the name is joined into the statement and
    // must come from a literal in the test; the id is bound. Both tables carry id_hdr, so one
    // query serves lists and items.
    int count(const QString& table, qint64 id_hdr) {
        return db.scalar("SELECT count(*) FROM " + table + " WHERE id_hdr = ?", {id_hdr}).toInt();
    }
    // Made with the fixture object, before SetUp runs. Later changes to state, such as another
    // user or working date, still show in the rows it writes.
    MedicationLists lists{db, state};
};
// TEST_P bodies run only for a suite that is instantiated, and a derived fixture counts as a suite
// of its own, so the window fixture needs this line as well.
CLINIC_ON_ENGINES(MedicationListsTest);

TEST_P(MedicationListsTest, SearchTakesANumberAsTheCodeAndOtherTextAsAPartOfTheName) {
    DrugSearch search;
    // The drugs must be registered before this call; the tests here add theirs first.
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
        // Sorted by code so that the table above can list codes in ascending order; the order of
        // the rows themselves is the next test's subject.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.codes) << c.typed;
    }
    // The rows alone do not show how a text was understood, so the kind is checked too: blanks
    // around 12 still leave a code, and empty text switches the filter off.
    EXPECT_EQ(drugFilter(" 12 ").kind, DrugFilter::Code);
    EXPECT_EQ(drugFilter("").kind, DrugFilter::Off);
    EXPECT_EQ(drugFilter("am").kind, DrugFilter::NamePart);
}

TEST_P(MedicationListsTest, DrugsAreListedInPersianOrder) {
    drug(30, u("لوزارتان"));
    drug(31, u("کتوتیفن"));
    drug(32, u("آسپرین"));
    DrugSearch search;
    search.open(db);
    std::vector<qint64> got;
    // All four Persian names contain this letter and the Latin ones do not, so the result is the
    // Persian drugs alone.
    for (const Drug& d : search.rows(drugFilter(u("ن")))) got.push_back(d.code_kala);
    // Kaf comes before lam in the Persian alphabet, but the Persian kaf has the higher code point.
    // Sorting by code point would give 32, 12, 30, 31, so this order fails unless the sort follows
    // the alphabet.
    EXPECT_EQ(got, (std::vector<qint64>{32, 12, 31, 30}));
}

TEST_P(MedicationListsTest, ANewListCarriesTheWorkingDateAndTheCreatorsStampsAndListsByDate) {
    const qint64 a = lists.addList(1);
    // An earlier date than the first list's, so that the order by date differs from the order of
    // creation.
    state.Program_Tarikh = "1402/05/01";
    const qint64 b = lists.addList(1);
    const qint64 c = lists.addList(1);
    // Another patient's list, which must not turn up in the order checked below.
    lists.addList(2);
    const Row r = db.first("SELECT * FROM masraf_daro_hdr WHERE id_hdr = ?", {a});
    // Trimmed, so that blanks padding the stored date do not matter.
    EXPECT_EQ(r.text("tarikh").trimmed(), "1402/05/10");
    EXPECT_EQ(r.integer("code_user_insert"), 3);
    EXPECT_EQ(r.integer("code_shobeh"), 4);
    EXPECT_EQ(r.integer("code_shift"), 1);
    EXPECT_FALSE(r.value("insert_time").isNull());
    EXPECT_TRUE(r.value("code_user_edit").isNull());

    // Dates ascending, the newest list first within a date.
    std::vector<qint64> order;
    for (const MedicationList& l : lists.lists(1)) order.push_back(l.id_hdr);
    // b and c share 1402/05/01 and the newer c leads; a, though made first, comes last with
    // 1402/05/10.
    EXPECT_EQ(order, (std::vector<qint64>{c, b, a}));

    // No row version is given here, and the save goes through; the test on refused writes passes
    // one.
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
    // Amounts nobody entered are null, not zero, so they can be told from an amount of 0.
    for (const QVariant& v : {items[0].sobeh, items[0].zohre, items[0].asr, items[0].shab}) EXPECT_TRUE(v.isNull());
    EXPECT_TRUE(items[0].sharh.isEmpty());
    Row r = db.first("SELECT * FROM masraf_daro_itm WHERE id_itm = ?", {id});
    EXPECT_EQ(r.integer("code_user_insert"), 3);
    EXPECT_FALSE(r.value("insert_time").isNull());
    EXPECT_TRUE(r.value("edit_time").isNull());

    // A different user from the creator, so that the insert stamp, still 3, and the edit stamp, 9,
    // cannot be mistaken for each other.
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
    // Only the amounts set on the copy change; noon was left null and is stored as null.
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
    // Zero stands for no list and for no drug. Either one throws, and the count below shows that
    // no row was written on the way.
    EXPECT_THROW(lists.addItem(0, 7), std::invalid_argument);
    EXPECT_THROW(lists.addItem(list, 0), std::invalid_argument);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM masraf_daro_itm").toInt(), 0);
}

TEST_P(MedicationListsTest, ADrugNoLongerActiveKeepsItsItemsWithoutAName) {
    const qint64 list = lists.addList(1);
    lists.addItem(list, 5);
    lists.addItem(list, 7);
    // Retired after the items were stored: the name is looked up when the items are read, so it
    // disappears while the code stays in the row.
    retire(7);
    const auto items = lists.items(list);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].name_kala, "Amoxicillin 500");
    EXPECT_EQ(items[1].code_kala, 7);
    EXPECT_TRUE(items[1].name_kala.isEmpty());
}

// The drugs' names of a list, and of every list of a print, come from one question to the
// goods register, whatever the number of items; a drug no longer active prints no name.
TEST_P(MedicationListsTest, ItemNamesComeFromOneQuestionToTheGoodsRegister) {
    const qint64 first = lists.addList(1);
    const qint64 second = lists.addList(1);
    // Code 5 appears twice, so the answer to a single question has to serve two items.
    for (const qint64 k : {5, 7, 5}) lists.addItem(first, k);
    for (const qint64 k : {12, 50}) lists.addItem(second, k);
    // If this leaked into the print, the printed rows would hold 7=Cefixime twice.
    lists.addItem(lists.addList(2), 7);   // another patient's
    // Cleared so that only the questions of the reads that follow are counted.
    namesAsked.clear();

    QStringList names;
    for (const MedicationItem& i : lists.items(first)) names << i.name_kala;
    EXPECT_EQ(names, (QStringList{"Amoxicillin 500", "Cefixime", "Amoxicillin 500"}));
    ASSERT_EQ(namesAsked.size(), 1);
    // Compared as sets, which leaves the order of the codes in the question open.
    EXPECT_EQ(QSet<qint64>(namesAsked[0].begin(), namesAsked[0].end()), (QSet<qint64>{5, 7}));

    namesAsked.clear();
    const report::ReportData data = lists.printData(1, second);
    ASSERT_EQ(namesAsked.size(), 1);
    // The print is asked for with the second list as the current one, yet the question covers the
    // codes of both lists of patient 1.
    EXPECT_EQ(QSet<qint64>(namesAsked[0].begin(), namesAsked[0].end()), (QSet<qint64>{5, 7, 12, 50}));
    QStringList printed;
    // The print data is nested: each list is a map that holds its own items as a list of maps
    // under the item table's name.
    for (const QVariant& h : data.values().value("masraf_daro_hdr").toList())
        for (const QVariant& i : h.toMap().value("masraf_daro_itm").toList())
            printed << i.toMap().value("code_kala").toString() + "=" + i.toMap().value("name_kala").toString();
    printed.sort();
    // Sorted as text, where the character 0 comes before the equals sign, so 50= stands ahead of
    // 5=.
    EXPECT_EQ(printed, (QStringList{"12=" + u("آموکسی سیلین"), "50=", "5=Amoxicillin 500", "5=Amoxicillin 500", "7=Cefixime"}));
    EXPECT_EQ(drugListsAsked, 0) << "the item names need no drug list";
}

TEST_P(MedicationListsTest, DeletingAListRemovesItsItemsAndItInOneTransaction) {
    const qint64 gone = lists.addList(1);
    const qint64 kept = lists.addList(1);
    for (qint64 k : {5, 7, 12}) lists.addItem(gone, k);
    lists.addItem(kept, 5);

    QList<int> depths;
    // The hook sees each statement as it runs. A depth of 0 would mean a delete outside a
    // transaction; the expected two ones are one delete for the items and one for the list.
    db.setStatementHook([&](const QString& sql, const QVariantList&) {
        if (sql.startsWith("DELETE")) depths << db.transactionDepth();
    });
    lists.deleteList(gone);
    // The hook refers to local variables of this test, so it has to be removed before they go out
    // of scope.
    db.setStatementHook({});
    EXPECT_EQ(depths, (QList<int>{1, 1}));
    EXPECT_EQ(count("masraf_daro_itm", gone), 0);
    EXPECT_EQ(count("masraf_daro_hdr", gone), 0);
    EXPECT_EQ(count("masraf_daro_itm", kept), 1);
    EXPECT_EQ(count("masraf_daro_hdr", kept), 1);
}

TEST_P(MedicationListsTest, AWriteOverARowAnotherWorkstationChangedOrDeletedIsRefused) {
    const qint64 id = lists.addList(1);
    lists.addItem(id, 5);
    // Both rows are read before the other connection writes, so they keep the versions that the
    // later saves must find outdated.
    const MedicationList list = lists.lists(1)[0];
    MedicationItem item = lists.items(id)[0];
    auto other = openSecond();
    MedicationLists there(*other, state);
    MedicationItem theirs = there.items(id)[0];
    theirs.sharh = "theirs";
    there.saveItem(theirs);
    // The version is still current here, so this save succeeds and makes the one held above stale.
    there.saveList({id, 1, "1402/08/08", list.version}, Clock::now());

    item.sharh = "mine";
    EXPECT_THROW(lists.saveItem(item), StaleRowError);
    EXPECT_THROW(lists.saveList({id, 1, "1402/09/09", list.version}, Clock::now()), StaleRowError);
    EXPECT_THROW(lists.deleteList(id, list.version), StaleRowError);
    EXPECT_EQ(lists.items(id)[0].sharh, "theirs");
    EXPECT_EQ(lists.lists(1)[0].tarikh, "1402/08/08");

    // Without a version the delete is not held back by the earlier changes. The items go with the
    // list, which is why the count below is 0 even though an item had been added.
    there.deleteList(id);
    // The list's row is gone, so adding to it is refused as stale and leaves no item without a
    // list.
    EXPECT_THROW(lists.addItem(id, 7), StaleRowError);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM masraf_daro_itm").toInt(), 0);
}

// The window on patient 1 ("Ali Karimi"), questions answered Yes and recorded.
class MedicationWindowTest : public MedicationListsTest {
protected:
    void TearDown() override {
        // The window goes first, while the database and the hooks it works with are still in
        // place. The picker is static and would otherwise stay set for the next test.
        w.reset();
        TF_masraf_daro::setPicker({});
        MedicationListsTest::TearDown();
    }
    // The window takes its patient from the state, so both fields are set before it is built; code
    // 0 means that none is chosen. A parent widget would delete the window as well, so with a
    // parent, w must be replaced or reset before that parent is destroyed.
    TF_masraf_daro& open(qint64 code = 1, QWidget* parent = nullptr) {
        state.Code_Bimar_Entekhabi = code;
        state.Name_Bimar_Entekhabi = code ? "Ali Karimi" : "";
        w = std::make_unique<TF_masraf_daro>(state, parent);
        return *w;
    }
    // Looks through the whole widget tree by object name. A missing widget is reported with its
    // name, but the caller still gets null.
    template <typename T> T* find(const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    // Qt ignores a programmatic click on a disabled button, so a command that seems to do nothing
    // may simply be disabled.
    void click(const char* button) { find<QPushButton>(button)->click(); }
    QTableWidget* items() { return find<QTableWidget>("DBGrid_Itm"); }
    QTableWidget* search() { return find<QTableWidget>("DBGrid_Search"); }
    QLineEdit* searchBox() { return find<QLineEdit>("E_S_D"); }
    // The maximum over an empty table is null, which turns into 0, so 0 means that no list exists.
    qint64 lastList() { return db.scalar("SELECT max(id_hdr) FROM masraf_daro_hdr").toLongLong(); }
    patients::clinical::ScriptedPrompts prompts{true};
    std::unique_ptr<TF_masraf_daro> w;
};
CLINIC_ON_ENGINES(MedicationWindowTest);

TEST_P(MedicationWindowTest, CommandsCaptionsHintsAndMenus) {
    open();
    EXPECT_EQ(w->objectName(), "F_masraf_daro");
    const struct {
        const char* name;
        const char* hint;
    } buttons[] = {
        {"BB_Add", "اضافه (F5)"}, {"BB_Del", "حذف (F6)"}, {"BB_Edit", "ويرايش (F7)"}, {"BB_Save", "ذخيره (F8)"},
        {"BB_Cancel", "لغو تغييرات (F9)"}, {"BB_Print_List_Kamel", "چاپ ليست كامل وقتها"},
    };
    for (const auto& b : buttons) EXPECT_EQ(find<QPushButton>(b.name)->toolTip(), u(b.hint)) << b.name;
    EXPECT_EQ(find<QPushButton>("BB_Select_Bimar")->text(), u("بيمار "));
    EXPECT_EQ(searchBox()->placeholderText(), "Search");
    EXPECT_TRUE(find<QLineEdit>("Edit_Code_Bimar"));

    QStringList titles;
    for (int c = 0; c < items()->columnCount(); ++c) titles << items()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titles, (QStringList{u("نام دارو"), u("دوز دارو"), u("صبح"), u("ظهر"), u("عصر"), u("شب"), u("شرح")}));
    auto* lists = find<QTableWidget>("DBGrid_Hdr");
    EXPECT_EQ(lists->horizontalHeaderItem(0)->text(), u("کد"));
    EXPECT_EQ(lists->horizontalHeaderItem(1)->text(), u("تاربخ"));

    auto* exit = find<QAction>("N1");
    EXPECT_EQ(exit->text(), u("خروج"));
    EXPECT_EQ(exit->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Escape));
    auto* print = find<QMenu>("N_Print");
    EXPECT_EQ(print->title(), u("چاپ"));
    for (int n = 1; n <= 4; ++n) {
        auto* sub = find<QMenu>(QString("N_Print_%1").arg(n).toUtf8().constData());
        EXPECT_EQ(sub->title(), QString::number(n));
        QStringList entries;
        for (QAction* a : sub->actions()) entries << a->text();
        EXPECT_EQ(entries, (QStringList{"Show", "Desgin"}));
    }

    // F5 to F9 reach the commands.
    w->show();
    // Shortcuts go to the active window, so it has to be shown, activated and hold the focus
    // before the key is sent.
    QApplication::setActiveWindow(w.get());
    searchBox()->setFocus();
    QTest::keyClick(searchBox(), Qt::Key_F5);
    // The add question being asked is the sign that the key reached its command.
    EXPECT_EQ(prompts.questions, QStringList{texts::askAdd()});
}

TEST_P(MedicationWindowTest, OpensOnTheHandedOverPatientOrAsksForOne) {
    QWidget main;
    main.resize(1200, 800);
    {
        open(0, &main);
        EXPECT_EQ(w->windowTitle(), texts::pickPatientCaption());
        EXPECT_EQ(w->height(), 700);
        EXPECT_EQ(w->currentList(), 0);
        click("BB_Add");
        EXPECT_EQ(prompts.messages, QStringList{texts::noPatient()});
        // Without a patient the command stops at the message: it does not ask, and nothing is
        // stored.
        EXPECT_TRUE(prompts.questions.isEmpty());
        EXPECT_EQ(db.scalar("SELECT count(*) FROM masraf_daro_hdr").toInt(), 0);
    }
    const qint64 older = lists.addList(1);
    lists.addItem(older, 7);
    // A later date puts the second list below the first, since lists run by ascending date.
    state.Program_Tarikh = "1402/06/01";
    const qint64 newer = lists.addList(1);
    lists.addList(2);
    open(1);
    // The caption holds the name, the code and the number of lists: 2, without patient 2's.
    EXPECT_EQ(w->windowTitle(), u("Ali Karimi 1  تعداد موارد 2"));
    EXPECT_EQ(find<QLabel>("L_Name_Bimar")->text(), "Ali Karimi");
    EXPECT_EQ(find<QLineEdit>("Edit_Code_Bimar")->text(), "1");
    // The first row is current on opening, which is the oldest list, and its items are already
    // loaded.
    EXPECT_EQ(w->currentList(), older);
    EXPECT_EQ(items()->rowCount(), 1);
    EXPECT_EQ(items()->item(0, 0)->text(), "Cefixime");
    find<QTableWidget>("DBGrid_Hdr")->setCurrentCell(1, 0);
    EXPECT_EQ(w->currentList(), newer);
    EXPECT_EQ(items()->rowCount(), 0);
}

TEST_P(MedicationWindowTest, AddDeleteEditSaveAndCancelAskFirst) {
    open();
    prompts.answer(false);
    click("BB_Add");
    EXPECT_EQ(w->currentList(), 0);
    prompts.answer(true);
    click("BB_Add");
    const qint64 id = lastList();
    // Guards against the 0 that lastList() gives when nothing was added.
    ASSERT_NE(id, 0);
    EXPECT_EQ(w->currentList(), id);
    EXPECT_EQ(w->windowTitle(), u("Ali Karimi 1  تعداد موارد 1"));

    // Save outside an edit does nothing; an edit cancelled keeps the stored date.
    auto* hdr = find<QTableWidget>("DBGrid_Hdr");
    click("BB_Save");
    click("BB_Edit");
    EXPECT_EQ(w->mode(), TF_masraf_daro::Mode::Editing);
    hdr->item(0, 1)->setText("1402/07/07");
    click("BB_Cancel");
    EXPECT_EQ(w->mode(), TF_masraf_daro::Mode::Browse);
    EXPECT_EQ(hdr->item(0, 1)->text(), "1402/05/10");

    state.Program_Code_User = 8;
    click("BB_Edit");
    // Month 13 and day 40 do not exist. The save is refused after its question, and the window
    // stays in the edit, so the corrected date can be saved without pressing Edit again.
    hdr->item(0, 1)->setText("1402/13/40");
    click("BB_Save");
    EXPECT_EQ(prompts.messages, QStringList{texts::badDate()});
    hdr->item(0, 1)->setText("1402/07/07");
    click("BB_Save");
    const Row r = db.first("SELECT * FROM masraf_daro_hdr WHERE id_hdr = ?", {id});
    EXPECT_EQ(r.text("tarikh").trimmed(), "1402/07/07");
    EXPECT_EQ(r.integer("code_user_edit"), 8);
    // The first add was declined, yet its question counts. The save outside an edit and the cancel
    // left no question, and the refused date had already been asked about, which makes two saves.
    EXPECT_EQ(prompts.questions, (QStringList{texts::askAdd(), texts::askAdd(), texts::askEdit(), texts::askEdit(),
                                              texts::askSave(), texts::askSave()}));

    // Added past the window, so that the delete has an item to take along.
    lists.addItem(id, 5);
    prompts.answer(false);
    click("BB_Del");
    EXPECT_EQ(count("masraf_daro_hdr", id), 1);
    prompts.answer(true);
    click("BB_Del");
    EXPECT_EQ(count("masraf_daro_hdr", id), 0);
    EXPECT_EQ(count("masraf_daro_itm", id), 0);
    EXPECT_EQ(w->currentList(), 0);
    EXPECT_EQ(w->windowTitle(), u("Ali Karimi 1  تعداد موارد 0"));
}

TEST_P(MedicationWindowTest, TheSearchGridFollowsTheTextAndPicksADrugIntoTheList) {
    open();
    click("BB_Add");
    const qint64 list = lastList();
    searchBox()->setText("cef");
    // isHidden() tells whether the grid itself was hidden. isVisible() would be false in any case
    // here, because the window has not been shown yet.
    ASSERT_FALSE(search()->isHidden());
    const QPoint box = searchBox()->mapTo(w.get(), QPoint(0, 0));
    // The grid is placed in the window's coordinates, its top 20 pixels below the top of the
    // search box.
    EXPECT_EQ(search()->geometry(), QRect(box.x(), box.y() + 20, 700, 400));
    EXPECT_EQ(search()->rowCount(), 1);
    searchBox()->setText("no such drug");
    EXPECT_FALSE(search()->isHidden());   // shown, empty
    EXPECT_EQ(search()->rowCount(), 0);
    searchBox()->setText(" ");
    EXPECT_TRUE(search()->isHidden());
    searchBox()->setText("no such drug");
    // A text that finds nothing leaves the grid's visibility alone: shown after cef, it stayed
    // open and empty, but after the blank had hidden it, it stays hidden.
    EXPECT_TRUE(search()->isHidden());    // left as it was

    searchBox()->setText("12");
    search()->setCurrentCell(0, 0);
    QTest::keyClick(search(), Qt::Key_Return);
    searchBox()->setText("Amox");
    // The signal is sent directly, so the double click needs neither a shown window nor a mouse
    // position.
    emit search()->cellDoubleClicked(0, 1);
    EXPECT_TRUE(searchBox()->text().isEmpty());
    EXPECT_TRUE(search()->isHidden());
    const auto stored = lists.items(list);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].code_kala, 12);
    EXPECT_EQ(stored[1].code_kala, 5);
    EXPECT_EQ(items()->rowCount(), 2);
    // A picked drug starts with dose 1, and its null amounts show as empty cells.
    EXPECT_EQ(items()->item(1, 1)->text(), "1");
    EXPECT_EQ(items()->item(1, 2)->text(), "");
    EXPECT_EQ(find<QLabel>("DBText_Name_Kala")->text(), "Amoxicillin 500");

    // Enter in the box goes into the grid; leaving the grid hides it; Enter there picks.
    w->show();
    QApplication::setActiveWindow(w.get());
    searchBox()->setFocus();
    searchBox()->setText("cef");
    QTest::keyClick(searchBox(), Qt::Key_Return);
    EXPECT_TRUE(search()->hasFocus());
    // Moving the focus elsewhere is what hides the grid, which happens only once the window is
    // really shown and active.
    items()->setFocus();
    EXPECT_TRUE(search()->isHidden());
    searchBox()->setText("cefi");
    // The first Enter only moves into the grid; the second one picks the drug, with no cell chosen
    // by the test.
    QTest::keyClick(searchBox(), Qt::Key_Return);
    QTest::keyClick(search(), Qt::Key_Return);
    EXPECT_EQ(lists.items(list).last().code_kala, 7);
    EXPECT_TRUE(searchBox()->hasFocus());
}

TEST_P(MedicationWindowTest, PickingADrugWithoutAListIsRefused) {
    open();
    searchBox()->setText("cef");
    search()->setCurrentCell(0, 0);
    QTest::keyClick(search(), Qt::Key_Return);
    // Searching works without a list; only the pick is refused, and the count shows that nothing
    // was stored.
    EXPECT_EQ(prompts.messages, QStringList{texts::noListForDrug()});
    EXPECT_EQ(db.scalar("SELECT count(*) FROM masraf_daro_itm").toInt(), 0);
}

TEST_P(MedicationWindowTest, ItemsEditedInPlaceAreStoredWhenTheRowIsLeft) {
    const qint64 list = lists.addList(1);
    lists.addItem(list, 5);
    lists.addItem(list, 7);
    open();
    state.Program_Code_User = 6;
    // Editing depends on the current row: changes gather in it and are written when another row
    // becomes current.
    items()->setCurrentCell(0, 1);
    items()->item(0, 1)->setText("2.5");
    items()->item(0, 2)->setText(u("۱"));
    items()->item(0, 5)->setText("x");      // not a number: the cell goes back, the column named
    items()->item(0, 6)->setText(u("ناشتا"));
    EXPECT_EQ(items()->item(0, 5)->text(), "");
    // The cell is restored at once, but the message comes later through the event loop, so the
    // test keeps events running for up to two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.messages.isEmpty(); }, 2000)) << "told once the cell is back";
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0], clinic::text::notANumberText(items()->horizontalHeaderItem(5)->text()));
    prompts.messages.clear();
    EXPECT_DOUBLE_EQ(lists.items(list)[0].doze.toDouble(), 1.0);   // not yet: the row is current
    // Leaving row 0 writes all its changes together: dose 2.5, the Persian digit as 1 and the
    // note, while the rejected cell stays null.
    items()->setCurrentCell(1, 1);
    const MedicationItem it = lists.items(list)[0];
    EXPECT_DOUBLE_EQ(it.doze.toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(it.sobeh.toDouble(), 1.0);
    EXPECT_TRUE(it.shab.isNull());
    EXPECT_EQ(it.sharh, u("ناشتا"));
    EXPECT_EQ(db.scalar("SELECT code_user_edit FROM masraf_daro_itm WHERE id_itm = ?", {it.id_itm}).toInt(), 6);
    EXPECT_EQ(find<QLabel>("DBText_Name_Kala")->text(), "Cefixime");

    // An item another workstation changed meanwhile is not overwritten.
    items()->setCurrentCell(1, 1);
    // Raising row_version as a regular save would is what makes the version held by the window
    // outdated.
    db.exec("UPDATE masraf_daro_itm SET sharh = 'theirs', row_version = row_version + 1 WHERE id_itm = ?",
            {lists.items(list)[1].id_itm});
    items()->item(1, 6)->setText("mine");
    items()->setCurrentCell(0, 1);
    EXPECT_EQ(prompts.messages, QStringList{rowversion::staleMessage()});
    EXPECT_EQ(lists.items(list)[1].sharh, "theirs");
    // After the refusal the row shows what is stored, so the user sees the other change and not
    // the rejected one.
    EXPECT_EQ(items()->item(1, 6)->text(), "theirs");

    // The last edit is kept when the window closes.
    items()->item(1, 4)->setText("3");
    // No change of row follows the last edit, so closing has to store it. That succeeds because
    // the refused row was read again and its version is current.
    w->close();
    EXPECT_DOUBLE_EQ(lists.items(list)[1].asr.toDouble(), 3.0);
}

TEST_P(MedicationWindowTest, ThePickerLoadsThePatientItHandsBack) {
    lists.addList(2);
    QList<qint64> askedWith, handedOver;
    qint64 answer = 2;
    // Stands in for the patient picker: it notes the code it was called with and the code then in
    // the state, and changes the state only when it chooses someone.
    TF_masraf_daro::setPicker([&](AppState& s, QWidget*, qint64 code) {
        askedWith << code;
        handedOver << s.Code_Bimar_Entekhabi;
        if (answer) {
            s.Code_Bimar_Entekhabi = answer;
            s.Name_Bimar_Entekhabi = answer == 2 ? "Sara Ahmadi" : "Ali Karimi";
        }
        return answer;
    });
    open();
    click("BB_Select_Bimar");
    EXPECT_EQ(w->patient(), 2);
    EXPECT_EQ(w->windowTitle(), u("Sara Ahmadi 2  تعداد موارد 1"));
    auto* code = find<QLineEdit>("Edit_Code_Bimar");
    answer = 1;
    code->setText("1");
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(w->patient(), 1);
    answer = 0;
    // The Persian digit is read as 2 and handed to the picker, whose answer of 0 means that nobody
    // was chosen.
    code->setText(u("۲"));
    QTest::keyClick(code, Qt::Key_Return);
    code->setText("abc");
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(w->patient(), 1);   // nothing chosen: the patient stays
    // The button asks with 0 and Enter with the typed number, while abc is no number and never
    // reaches the picker.
    EXPECT_EQ(askedWith, (QList<qint64>{0, 1, 2}));
    // The first entry is 0 although the window was opened on patient 1, so the asked code is put
    // into the state before the picker runs.
    EXPECT_EQ(handedOver, (QList<qint64>{0, 1, 2}));
}

}  // namespace

namespace {

TEST_P(MedicationWindowTest, PrintsRunTheChosenTemplateOrSayThereIsNothing) {
    test::RecordingReportHost host;
    open();
    find<QAction>("N_Show_1")->trigger();
    // The patient has no lists yet, so a message takes the place of the preview.
    EXPECT_EQ(host.messages, QStringList{texts::noRecords()});
    EXPECT_TRUE(host.previews.isEmpty());

    const qint64 first = lists.addList(1);
    lists.addItem(first, 5);
    state.Program_Tarikh = "1402/06/01";
    const qint64 second = lists.addList(1);
    MedicationItem it;
    // Only the id, the changed amounts and the note are filled in; the drug is not. Cefixime still
    // prints below, so saving an item leaves its drug as it was.
    it.id_itm = lists.addItem(second, 7);
    it.doze = 2;
    it.shab = 0.5;
    it.sharh = u("بعد از شام");
    lists.saveItem(it);
    lists.addItem(second, 50);   // inactive: printed without a name
    // The lists were added past the window, so it has to load the patient again before they can be
    // selected.
    w->loadPatient(1);
    // Row 1 is the list with the later date, which makes it the current one for templates 2 and 3.
    find<QTableWidget>("DBGrid_Hdr")->setCurrentCell(1, 0);

    // Templates 1 and 4 hold every list, 2 and 3 the current one; 1 and 2 the four times.
    const struct {
        int n;
        bool firstList, secondList, times;
    } cases[] = {{1, true, true, true}, {2, false, true, true}, {3, false, true, false}, {4, true, true, false}};
    for (const auto& c : cases) {
        // Emptied for each case, so that exactly one preview proves that this command produced it.
        host.previews.clear();
        find<QAction>(QString("N_Show_%1").arg(c.n).toUtf8().constData())->trigger();
        ASSERT_EQ(host.previews.size(), 1) << c.n;
        const QString html = host.previews[0].html;
        EXPECT_TRUE(host.previews[0].templatePath.endsWith(QString("FR_masraf_daro_%1_.html").arg(c.n)));
        EXPECT_TRUE(html.contains("Ali Karimi")) << c.n;
        EXPECT_EQ(html.contains("Amoxicillin 500"), c.firstList) << c.n;
        EXPECT_EQ(html.contains("Cefixime"), c.secondList) << c.n;
        // The note belongs to the second list, which every template prints, so it is expected in
        // all four cases.
        EXPECT_TRUE(html.contains(u("بعد از شام"))) << c.n;
        EXPECT_FALSE(html.contains("Vitamin C")) << c.n;
        // The angle brackets match 0.5 only as the whole text of an element, not as part of
        // another number.
        EXPECT_EQ(html.contains(">0.5<"), c.times) << c.n;
    }

    find<QPushButton>("BB_Print_List_Kamel")->click();
    EXPECT_TRUE(host.previews.last().templatePath.endsWith("FR_masraf_daro_1_.html"));
    find<QAction>("N_Design_3")->trigger();
    ASSERT_EQ(host.designs.size(), 1);
    EXPECT_TRUE(host.designs[0][0].endsWith("patients/medication/FR_masraf_daro_3_.html"));
    // Still just the message from the empty patient: none of the later prints or the design
    // command added one.
    EXPECT_EQ(host.messages, QStringList{texts::noRecords()});
}

}  // namespace
