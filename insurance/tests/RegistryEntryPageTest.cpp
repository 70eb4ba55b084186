#include "insurance/tests/RegistryEntryFixture.h"
#include "core/display/DateBox.h"
#include "insurance/registry_entry_ui/RegistryEntryPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::entry;
using Move = insurance::registry::RegistryContext::Move;

namespace {

// The registry window as far as the tab sees it.
struct StubContext : insurance::registry::RegistryContext {
    StubContext(Database& d, AppState& s) : m_db(d), m_state(s) {}
    Database& db() override { return m_db; }
    AppState& state() override { return m_state; }
    QWidget* window() override { return nullptr; }
    insurance::claims::SheetFilter lastSearch() const override { return {}; }
    insurance::claims::SheetFilter summaryFilter() override { return {}; }
    void runSearch() override {}
    qint64 currentSheet() const override { return 0; }
    insurance::sheetdeletes::ShownSheet shownSheet() const override { return {}; }
    insurance::registry::RegistryInputs inputs() const override { return {}; }
    void setProgress(const QString&) override {}
    void reload() override { ++reloads; }
    void move(Move how) override { moves.push_back(how); }
    Database& m_db;
    AppState& m_state;
    int reloads = 0;
    std::vector<Move> moves;
};

class RegistryEntryPageTest : public test::RegistryEntryFixture {
protected:
    void SetUp() override {
        RegistryEntryFixture::SetUp();
        saved = entryPickers();
        entryPickers().service = [](AppState& s, QWidget*) {
            s.Code_Darman_Entekhabi = 70;
            s.service.Code_Ertebat_Entekhabi = "97010";
            s.service.Name_Darman_Entekhabi = QStringLiteral("ويزيت");
            s.Code_Pezeshk_Entekhabi = 12;
            s.Code_Takhasos_Entekhabi = 31;
            s.Name_Pezeshk_Entekhabi = QStringLiteral("دكتر رضايي");
        };
        entryPickers().patient = [this](AppState& s, QWidget*) { s.Code_Bimar_Entekhabi = patientPicked; };
        entryPickers().quickSearch = [this](AppState& s, QWidget*) {
            ++quickSearches;
            s.Code_Bimar_Entekhabi = patientPicked;
        };
        setEntryPrompts({[this](const QString& t) { told << t; }, [this](const QString& t) {
                             asked << t;
                             return answer;
                         }});
        ctx = std::make_unique<StubContext>(db, state);
        page = std::make_unique<RegistryEntryPage>(*ctx);
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    }
    void TearDown() override {
        page.reset();
        entryPickers() = saved;
        setEntryPrompts({});
        RegistryEntryFixture::TearDown();
    }
    QLineEdit* box(const char* name) { return page->box(name); }
    void type(const char* name, const QString& t) {
        box(name)->setFocus(Qt::TabFocusReason);
        box(name)->selectAll();
        QTest::keyClicks(box(name), t);
    }
    void enter(const char* name) { QTest::keyClick(box(name), Qt::Key_Return); }
    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    EntryPickers saved;
    std::unique_ptr<StubContext> ctx;
    std::unique_ptr<RegistryEntryPage> page;
    qint64 patientPicked = 0;
    int quickSearches = 0;
    QStringList told, asked;
    bool answer = true;
};

// The clerk's road: service, insurance number with Enter, page, sheet date (the working
// date at first, the last sheet's date afterwards), validity date with Enter adds.
TEST_P(RegistryEntryPageTest, EntersTwoBookletsByTheKeyboard) {
    page->findChild<QPushButton*>("Btn_Select_Darman")->click();
    EXPECT_EQ(box("E_Code_Darman")->text(), "70");
    EXPECT_EQ(box("E_Code_Ertebat")->text(), "97010");
    EXPECT_EQ(box("E_Name_Pezeshk")->text(), QStringLiteral("دكتر رضايي"));
    EXPECT_EQ(focused(), "E_Selected_Sh_Bimeh");

    type("E_Selected_Sh_Bimeh", "K-88");
    enter("E_Selected_Sh_Bimeh");
    EXPECT_EQ(box("E_Code_Bimar")->text(), "21");
    EXPECT_EQ(box("E_Selected_Sh_Bimeh")->text(), "1234567890123456");
    EXPECT_EQ(box("E_Name_Bimar")->text(), QStringLiteral("علي احمدي"));
    EXPECT_EQ(box("ME_Tarikh_Etebar")->text(), "1402/01/01");
    EXPECT_EQ(focused(), "E_Shomare_Safeh");

    QTest::keyClicks(box("E_Shomare_Safeh"), "3");
    enter("E_Shomare_Safeh");
    EXPECT_EQ(focused(), "ME_Tarikh_Noskheh");
    EXPECT_EQ(box("ME_Tarikh_Noskheh")->text(), "1402/06/01");
    box("ME_Tarikh_Noskheh")->setText("1402/05/20");
    enter("ME_Tarikh_Noskheh");
    EXPECT_EQ(focused(), "ME_Tarikh_Etebar");
    EXPECT_EQ(box("ME_Tarikh_Etebar")->text(), "1402/01/01");   // the patient's: long enough to stay
    box("ME_Tarikh_Etebar")->setText("1402/09/30");
    enter("ME_Tarikh_Etebar");

    EXPECT_EQ(asked, QStringList{text::confirmAdd()});
    EXPECT_TRUE(told.isEmpty()) << told.join("|").toStdString();
    EXPECT_EQ(ctx->reloads, 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM noskhehha WHERE code_bimar=? AND tarikh_noskheh=? AND code_bimeh=?",
                        {21, "1402/05/20", 5}).toInt(), 1);
    EXPECT_EQ(validityOf(21), "1402/09/30");
    EXPECT_EQ(page->lastSheetDate(), "1402/05/20");
    for (const char* cleared : {"E_Shomare_Safeh", "E_Code_Bimar", "E_Name_Bimar"}) EXPECT_EQ(box(cleared)->text(), "") << cleared;
    EXPECT_LT(box("ME_Tarikh_Noskheh")->text().trimmed().size(), 8);
    EXPECT_EQ(focused(), "E_Selected_Sh_Bimeh");
    EXPECT_EQ(box("E_Code_Darman")->text(), "70");   // the service stays for the batch

    // The next booklet: the sheet date starts as the previous one, the empty validity too.
    type("E_Selected_Sh_Bimeh", "0098765432");
    enter("E_Selected_Sh_Bimeh");
    EXPECT_EQ(box("E_Code_Bimar")->text(), "22");
    QTest::keyClicks(box("E_Shomare_Safeh"), "4");
    enter("E_Shomare_Safeh");
    EXPECT_EQ(box("ME_Tarikh_Noskheh")->text(), "1402/05/20");
    enter("ME_Tarikh_Noskheh");
    EXPECT_EQ(box("ME_Tarikh_Etebar")->text(), "1402/05/20");
    enter("ME_Tarikh_Etebar");
    EXPECT_EQ(ctx->reloads, 2);
    EXPECT_EQ(validityOf(22), "1402/05/20");
}

// Entering the validity box fills the last sheet's date only into a text too short to be a
// date (blanks around it not counted); a full-length text stays as typed, even one that names
// no day or a part of one, for the clerk to mend.
TEST_P(RegistryEntryPageTest, ValidityTakesTheLastSheetDateOnlyWhenShorterThanADate) {
    auto savedTell = display::DateBox::tellHook();
    QStringList refused;
    display::DateBox::tellHook() = [&](QWidget*, const QString& m) { refused << m; };
    struct Restore {
        std::function<void(QWidget*, const QString&)> hook;
        ~Restore() { display::DateBox::tellHook() = hook; }
    } restore{savedTell};
    const struct { const char* typed; const char* shown; } cases[] = {
        {"", "1402/06/01"},
        {"1402/05", "1402/06/01"},
        {"  1402/5 ", "1402/06/01"},
        {"۱۴۰۲/۰۵", "1402/06/01"},
        {"1402/5/1", "1402/5/1"},
        {"1402/05/", "1402/05/"},
        {"1402/13/40", "1402/13/40"},
        {"1402/09/30", "1402/09/30"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        box("E_Shomare_Safeh")->setFocus(Qt::TabFocusReason);
        box("ME_Tarikh_Etebar")->setText(typed);
        enter("E_Shomare_Safeh");
        enter("ME_Tarikh_Noskheh");
        ASSERT_EQ(focused(), "ME_Tarikh_Etebar") << c.typed;
        EXPECT_EQ(box("ME_Tarikh_Etebar")->text(), QString::fromUtf8(c.shown)) << c.typed;
        box("ME_Tarikh_Etebar")->setText("1402/09/30");   // leaves without a refusal
    }
    EXPECT_TRUE(refused.isEmpty()) << refused.join("|").toStdString();
}

// A repeat is refused with both messages and the caret back in the sheet date; unticked, the
// same booklet goes in. A "No" to the question adds nothing.
TEST_P(RegistryEntryPageTest, RepeatRefusedUntilUntickedAndNoAddsNothing) {
    db.execute("INSERT INTO noskhehha (code_noskheh, tarikh_noskheh, sh_bimeh, code_pezeshk) VALUES (?, ?, ?, ?)",
               {41, "1402/06/01", "1234567890123456", 12});
    page->findChild<QPushButton*>("Btn_Select_Darman")->click();
    patientPicked = 21;
    page->findChild<QPushButton*>("Btn_Bimar")->click();
    EXPECT_EQ(box("E_Code_Bimar")->text(), "21");
    EXPECT_EQ(focused(), "E_Shomare_Safeh");
    QTest::keyClicks(box("E_Shomare_Safeh"), "1");
    enter("E_Shomare_Safeh");
    enter("ME_Tarikh_Noskheh");
    box("ME_Tarikh_Etebar")->setText("1402/12/29");
    enter("ME_Tarikh_Etebar");
    EXPECT_EQ(told, (QStringList{text::repeated(), text::untickToRepeat()}));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(focused(), "ME_Tarikh_Noskheh");

    told.clear();
    page->findChild<QCheckBox*>("ChB_Adam_Tekrar")->setChecked(false);
    answer = false;
    page->addSheet();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(ctx->reloads, 0);
    answer = true;
    page->addSheet();
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(ctx->reloads, 1);
    EXPECT_EQ(count("noskhehha"), 4);
}

// Without the right nothing is asked or added.
TEST_P(RegistryEntryPageTest, NoRightIsToldAndNothingAdded) {
    state.rights.insert("ab_insert_noskheh", 0);
    page->findChild<QPushButton*>("Btn_Select_Darman")->click();
    patientPicked = 21;
    page->pickPatient();
    box("E_Shomare_Safeh")->setText("1");
    box("ME_Tarikh_Noskheh")->setText("1402/06/01");
    page->addSheet();
    EXPECT_EQ(told, QStringList{text::noRight()});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(count("noskhehha"), 2);
}

// Lookup by the typed number: a card's sixteen characters find the patient without Enter;
// Enter on a text that names no one (or two) opens the quick search, whose choice is taken.
TEST_P(RegistryEntryPageTest, InsuranceNumberLookup) {
    type("E_Selected_Sh_Bimeh", "1234567890123456");
    EXPECT_EQ(box("E_Code_Bimar")->text(), "21");
    EXPECT_EQ(quickSearches, 0);

    for (const char* t : {"5550", "77777"}) {
        box("E_Code_Bimar")->clear();
        type("E_Selected_Sh_Bimeh", t);
        patientPicked = 0;
        enter("E_Selected_Sh_Bimeh");
        EXPECT_EQ(box("E_Code_Bimar")->text(), "") << t;
        EXPECT_EQ(focused(), "E_Selected_Sh_Bimeh") << t;
    }
    EXPECT_EQ(quickSearches, 2);
    EXPECT_EQ(state.Sh_Bimeh_Jostejo, "77777");
    EXPECT_EQ(state.Kart_Jostejo, "77777");

    patientPicked = 23;
    enter("E_Selected_Sh_Bimeh");
    EXPECT_EQ(box("E_Code_Bimar")->text(), "23");
    EXPECT_EQ(box("E_Selected_Sh_Bimeh")->text(), "55502");
    EXPECT_EQ(focused(), "E_Shomare_Safeh");
}

// The tab shows the list's current sheet and moves the list.
TEST_P(RegistryEntryPageTest, ShowsTheCurrentSheetAndMovesTheList) {
    db.execute("UPDATE noskhehha SET code_bimar=?, code_bimeh=?, code_bakhsh=?, sen=?, shomare_safeh_noskheh=?, "
               "tarikh_etebar_daftar=? WHERE code_noskheh=?",
               {21, 5, 7, 34, 2, "1402/08/01", 40});
    page->sheetChanged(40);
    const std::vector<std::pair<const char*, QString>> shown = {
        {"DBE_code_noskheh", "40"}, {"DBE_name_bimeh", QStringLiteral("تامين")},
        {"DBE_name_bakhsh", QStringLiteral("دندان")}, {"DBE_sh_bimeh", "x"},
        {"DBE_name_bimar", QStringLiteral("علي")}, {"DBE_famil_bimar", QStringLiteral("احمدي")},
        {"DBE_sen", "34"}, {"DBE_shomare_safeh_noskheh", "2"}, {"DBE_tarikh_noskheh", "1402/05/01"},
        {"DBE_tarikh_etebar_daftar", "1402/08/01"}, {"DBE_name_pezeshk", QStringLiteral("دكتر رضايي")},
    };
    for (const auto& [name, want] : shown) EXPECT_EQ(box(name)->text(), want) << name;
    page->sheetChanged(0);
    EXPECT_EQ(box("DBE_code_noskheh")->text(), "");

    for (const char* b : {"Btn_Last", "Btn_First", "Btn_Next", "Btn_Prior"}) page->findChild<QPushButton*>(b)->click();
    EXPECT_EQ(ctx->moves, (std::vector<Move>{Move::Last, Move::First, Move::Next, Move::Previous}));
}

CLINIC_ON_ENGINES(RegistryEntryPageTest);

}  // namespace
