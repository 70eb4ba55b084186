#include "patients/PatientPicker.h"
#include "messaging/caller_id/CallerMatch.h"
#include "patients/PatientStore.h"
#include "patients/QuickSearch.h"
#include "core/text/TextChecks.h"
#include "core/text/Digits.h"
#include "patients/PatientColumns.h"
#include "patients/tests/PatientFixture.h"
#include "patients/registry_ui/TF_Bimaran.h"
#include "patients/quick_search_ui/TF_Fast_Search_Bimarn.h"
#include "core/display/GridLayoutFile.h"
#include "core/display/BoxColours.h"
#include "core/module/NamedHooks.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableView>
#include <QScreen>
#include <QTest>
#include "core/testing/SmallScreen.h"

using namespace clinic;
using namespace clinic::patients;

namespace {

class PatientPickerTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        put(1, {{"name", "Ali"}, {"famil", "Karimi"}, {"pedar", "Reza"}, {"code_bimeh", 4}, {"Active", 1}});
        put(2, {{"name", "Sara"}, {"famil", "Ahmadi"}, {"pedar", "Hasan"}, {"code_bimeh", 6}, {"Active", 0},
                {"sharh", "allergy"}, {"elat_morajeh", "checkup"}, {"bad_ghol", 1}, {"code_meli", "0012345678"},
                {"sh_bimeh", "1111222233334444"}});
        messages.clear();
        TF_Bimaran::setDialogHooks([this](const QString& t) { messages << t; }, [](const QString&) { return true; });
        TF_Fast_Search_Bimarn::setDialogHooks([this](const QString& t) { messages << t; },
                                              [this](const QString&) { return answer; });
    }
    void TearDown() override {
        TF_Bimaran::setDialogHooks({}, {});
        TF_Fast_Search_Bimarn::setDialogHooks({}, {});
        PatientTest::TearDown();
    }
    // Names that find nobody, then Enter: the registry starts adding a patient with them.
    static void startAdding(TF_Bimaran& w) {
        auto* famil = w.findChild<QLineEdit*>("E_famil");
        QTest::keyClicks(w.findChild<QLineEdit*>("E_name"), "Nima");
        QTest::keyClicks(famil, "Tehrani");
        QTest::keyClicks(w.findChild<QLineEdit*>("E_pedar"), "Ahmad");
        QTest::keyClick(famil, Qt::Key_Return);
    }
    QStringList messages;
    bool answer = true;
};
CLINIC_ON_ENGINES(PatientPickerTest);

TEST_P(PatientPickerTest, HandBackRules) {
    PickerSettings s;
    const PatientRecord sara = load(db, 2);
    state.Code_Bimeh_Entekhabi = 99;
    // Esc closes without choosing.
    state.Code_Bimar_Entekhabi = 5;
    PickerOutcome o = closePicker(db, state, s, true, &sara, PickerClose::Escape);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 0);
    EXPECT_TRUE(o.alert.isEmpty());
    EXPECT_EQ(state.Code_Bimeh_Entekhabi, 99);
    // Choosing (Enter, double click, the close box) hands back the row with its alerts.
    o = closePicker(db, state, s, true, &sara, PickerClose::CloseBox);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 2);
    EXPECT_EQ(state.Name_Bimar_Entekhabi, "Sara Ahmadi");
    EXPECT_EQ(state.Code_Bimeh_Entekhabi, 6);
    EXPECT_TRUE(o.alert.contains("allergy") && o.alert.contains("checkup"));
    EXPECT_FALSE(o.alert.contains(QString::fromUtf8("بد قول"))) << "the bad-promise alert needs its switch";
    s.alarm_bad_ghol = true;
    EXPECT_TRUE(closePicker(db, state, s, true, &sara, PickerClose::Choose).alert.contains(QString::fromUtf8("بد قول")));
    // An empty list hands back 0 and empties the name; a closed list keeps the name.
    closePicker(db, state, s, true, nullptr, PickerClose::Choose);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 0);
    EXPECT_TRUE(state.Name_Bimar_Entekhabi.isEmpty());
    state.Name_Bimar_Entekhabi = "kept";
    closePicker(db, state, s, false, &sara, PickerClose::Choose);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 0);
    EXPECT_EQ(state.Name_Bimar_Entekhabi, "kept");
}

TEST_P(PatientPickerTest, InactiveWarningsOnlyForARealPatient) {
    PickerSettings s;
    s.check_Active_Bimar_for_Paziresh = true;
    state.setOpen("Open_F_Paziresh", true);
    const PatientRecord sara = load(db, 2);
    PickerOutcome o = closePicker(db, state, s, true, &sara, PickerClose::Choose);
    ASSERT_EQ(o.warnings.size(), 1);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 2) << "the warning never stops the hand-back";
    EXPECT_TRUE(closePicker(db, state, s, false, nullptr, PickerClose::Choose).warnings.isEmpty());
    EXPECT_TRUE(closePicker(db, state, s, true, &sara, PickerClose::Escape).warnings.isEmpty());
    state.Taghir_Bimaran = true;
    EXPECT_TRUE(closePicker(db, state, s, true, nullptr, PickerClose::Choose).refreshLookup);
    EXPECT_FALSE(state.Taghir_Bimaran);
}

TEST_P(PatientPickerTest, RegistryWindowAsPicker) {
    {
        state.Code_Bimar_Entekhabi = 0;
        TF_Bimaran w(state);
        auto* grid = w.findChild<QTableView*>("DBG_Bimar");
        ASSERT_EQ(grid->model()->rowCount(), 2);
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_EQ(state.Code_Bimar_Entekhabi, 0) << "Esc hands back 0";
    }
    {
        state.Code_Bimar_Entekhabi = 0;
        TF_Bimaran w(state);
        auto* grid = w.findChild<QTableView*>("DBG_Bimar");
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(state.Code_Bimar_Entekhabi, 2) << "Enter picks the newest patient";
        EXPECT_FALSE(messages.isEmpty()) << "with its description and reason for the visit";
    }
    {
        // Typing a name, Enter, Enter picks the first match.
        state.Code_Bimar_Entekhabi = 0;
        TF_Bimaran w(state);
        auto* name = w.findChild<QLineEdit*>("E_name");
        QTest::keyClicks(name, "Al");
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClick(w.findChild<QTableView*>("DBG_Bimar"), Qt::Key_Return);
        EXPECT_EQ(state.Code_Bimar_Entekhabi, 1);
    }
    {
        // A search that finds nobody and Enter adds a patient with the typed names; save
        // with exit hands the new patient back.
        state.Code_Bimar_Entekhabi = 0;
        TF_Bimaran w(state);
        startAdding(w);
        ASSERT_EQ(w.rowState(), RowState::Adding);
        chooseInsurer(w);
        w.savePatient();
        EXPECT_EQ(state.Code_Bimar_Entekhabi, -1);
        EXPECT_EQ(load(db, -1).text("famil"), "Tehrani");
        EXPECT_EQ(load(db, -1).text("tarikh_etebar_daftar"), "1500/01/01");
    }
}

TEST_P(PatientPickerTest, ARefusedSaveBringsItsBoxIntoView) {
    // The mobile box lies below the visible part of the record page: after the refusal the
    // receptionist must see the box that took the focus.
    db.exec("UPDATE setting SET tel_bimar_onsave=1");
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    w.resize(900, 600);
    w.show();
    QTest::keyClicks(w.findChild<QLineEdit*>("E_name"), "Nima");
    QTest::keyClicks(w.findChild<QLineEdit*>("E_famil"), "Tehrani");
    w.addPatient();
    ASSERT_EQ(w.rowState(), RowState::Adding);
    QCoreApplication::processEvents();
    auto* mobile = w.findChild<QLineEdit*>("DBE_Mobil");
    ASSERT_TRUE(mobile);
    QScrollArea* page = nullptr;
    for (QWidget* p = mobile->parentWidget(); p && !page; p = p->parentWidget()) page = qobject_cast<QScrollArea*>(p);
    ASSERT_TRUE(page);
    auto inView = [&] {
        const QRect r(mobile->mapTo(page->viewport(), QPoint(0, 0)), mobile->size());
        return page->viewport()->rect().contains(r);
    };
    ASSERT_FALSE(inView()) << "the fixture must start with the box out of view";
    messages.clear();
    w.savePatient();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QString::fromUtf8("موبايل")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(inView());
    EXPECT_EQ(w.rowState(), RowState::Adding);
}

TEST_P(PatientPickerTest, AStaleSaveShowsTheRowAsAnotherWorkstationLeftIt) {
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    auto* grid = w.findChild<QTableView*>("DBG_Bimar");
    grid->setCurrentIndex(grid->model()->index(1, 0));   // Ali, code 1 (the newest is listed first)
    ASSERT_EQ(w.findChild<QLineEdit*>("DBE_famil")->text(), "Karimi");
    w.editPatient();
    ASSERT_EQ(w.rowState(), RowState::Editing);
    auto other = openSecond();
    other->exec("UPDATE bimaran SET pedar='Mahmoud', row_version=row_version+1 WHERE code_bimar=1");
    w.findChild<QLineEdit*>("DBE_famil")->setText("Karimian");
    messages.clear();
    w.savePatient();
    ASSERT_EQ(messages.size(), 1) << "the stale-row message";
    EXPECT_EQ(w.rowState(), RowState::Browsing);
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_pedar")->text(), "Mahmoud") << "the form shows the row as it is now";
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_famil")->text(), "Karimi");
    EXPECT_EQ(load(db, 1).text("famil"), "Karimi");
}

TEST_P(PatientPickerTest, RegistryGridTitlesAndNames) {
    ASSERT_TRUE(db.tableExists("bimeha"));
    ASSERT_TRUE(db.tableExists("nesbat"));
    db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, active) VALUES (?, ?, 0)", {4, QString::fromUtf8("تامين")});
    db.exec("INSERT INTO nesbat (code_nesbat, name_nesbat) VALUES (?, ?)", {3, QString::fromUtf8("همسر")});
    db.exec("UPDATE bimaran SET code_nesbat=3 WHERE code_bimar=1");
    state.Code_Bimar_Entekhabi = 1;
    TF_Bimaran w(state);
    const QAbstractItemModel* m = w.findChild<QTableView*>("DBG_Bimar")->model();
    ASSERT_EQ(m->rowCount(), 1);
    auto cell = [&](const QString& title) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == title) return m->index(0, c).data().toString();
        return QString("no column ") + title;
    };
    EXPECT_EQ(cell(QString::fromUtf8("نام بيمه")), QString::fromUtf8("تامين")) << "an inactive insurer is still named";
    EXPECT_EQ(cell(QString::fromUtf8("نام نسبت")), QString::fromUtf8("همسر"));
    const QRegularExpression columnName("^[A-Za-z0-9_]+$");
    for (int c = 0; c < m->columnCount(); ++c)
        EXPECT_FALSE(columnName.match(m->headerData(c, Qt::Horizontal).toString()).hasMatch())
            << "a bare column name as a title: " << m->headerData(c, Qt::Horizontal).toString().toStdString();
}

TEST_P(PatientPickerTest, QuickSearchFindsRegistersAndHandsBack) {
    // The card search and the insurance-number offer.
    QuickSearchInputs card{"", "1111222233334444", "00123456781111222233334444"};
    EXPECT_EQ(primedSearch(db, card).size(), 1u);
    EXPECT_TRUE(offersInsuranceUpdate(card, 1));
    EXPECT_FALSE(offersInsuranceUpdate({"", "12", "0012345678"}, 1)) << "a card shorter than 16 characters";
    EXPECT_TRUE(primedSearch(db, {"", "", "0012345678"}).empty()) << "the card alone does not search";
    EXPECT_EQ(updateInsuranceFromCard(db, {"", "", "00123456789999888877776666"}), 1);
    EXPECT_EQ(load(db, 2).text("sh_bimeh"), "0012345678999988") << "the card's first 16 characters";

    QuickBoxes b;
    b.name = "al"; b.famil = "kar"; b.pedar = "";
    EXPECT_FALSE(namesComplete(b));
    b.pedar = "re";
    EXPECT_EQ(searchByNames(db, b, {}).size(), 1u);
    EXPECT_TRUE(searchByNames(db, b, {"555", "", ""}).empty()) << "narrowed by the caller's personnel number";
    EXPECT_EQ(searchWhileTyping(db, b, {}).size(), 1u);

    // A likely duplicate: the same national code, or the same three names.
    QuickBoxes dup;
    dup.name = "ALI"; dup.famil = "karimi"; dup.pedar = "reza";
    EXPECT_EQ(likelyDuplicates(db, dup).size(), 1u);
    dup.pedar = "other";
    EXPECT_TRUE(likelyDuplicates(db, dup).empty());
    dup.code_meli = "0012345678";
    EXPECT_EQ(likelyDuplicates(db, dup).size(), 1u);

    // Registration: the largest code plus one, or the smallest minus one by the setting.
    QuickBoxes n;
    n.name = "New"; n.famil = "Patient"; n.pedar = "."; n.tavalod = "1370/01/01";
    // Every patient is registered under an insurer: none is refused, naming the box.
    EXPECT_EQ(addBimarKholase(db, state, n).refusal, insurerMissingMessage());
    n.code_bimeh = 1;
    QuickAddResult r = addBimarKholase(db, state, n);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(load(db, 3).integer("sen"), 32);
    EXPECT_EQ(load(db, 3).text("tel"), "0000000");
    setting("settingc", "code_manfi_sabte_sari_bimar", 1);
    n.tavalod = "1370/13/01";   // no such month
    r = addBimarKholase(db, state, n);
    EXPECT_EQ(r.code, -1);
    EXPECT_FALSE(r.ageMessage.isEmpty());
    state.rights.remove("ab_insert_bimar_kholase");
    EXPECT_FALSE(addBimarKholase(db, state, n).refusal.isEmpty());
}

TEST_P(PatientPickerTest, RegistryRefusesLettersInNumberBoxesAndBirthDatesOfNoDay) {
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    startAdding(w);
    ASSERT_EQ(w.rowState(), RowState::Adding);
    chooseInsurer(w);
    auto box = [&](const char* col) { return w.findChild<QLineEdit*>(QString("DBE_") + col); };
    // Each bad box in turn: the save stops with a message naming the box and writes nothing.
    struct Case { const char* col; const char* text; const char* caption; };
    const Case cases[] = {
        {"darsad_bimar", "abc", "درصد بيمار"}, {"sen", "3O", "سن"}, {"saghfe_bimeh", "12,34", "سقف بيمه"},
        {"tavalod", "1370/13/40", "تاريخ تولد"}, {"tavalod", "1371/12/30", "تاريخ تولد"},
    };
    for (const Case& c : cases) {
        for (const char* col : {"darsad_bimar", "sen", "saghfe_bimeh", "tavalod"}) box(col)->clear();
        box(c.col)->setText(QString::fromUtf8(c.text));
        messages.clear();
        w.savePatient();
        ASSERT_FALSE(messages.isEmpty()) << c.col << " " << c.text;
        EXPECT_TRUE(messages.last().contains(QString::fromUtf8(c.caption))) << c.col << " " << c.text;
        EXPECT_EQ(w.rowState(), RowState::Adding) << c.col;
        EXPECT_TRUE(load(db, -1).values().isEmpty()) << c.col;
    }
    for (const char* col : {"darsad_bimar", "sen", "saghfe_bimeh", "tavalod"}) box(col)->clear();
    box("darsad_bimar")->setText(QString::fromUtf8("۳۰"));
    box("tavalod")->setText("1370/12/30");   // Esfand 30 of a leap year
    w.savePatient();
    ASSERT_EQ(w.rowState(), RowState::Browsing);
    EXPECT_EQ(load(db, -1).integer("darsad_bimar"), 30);
    EXPECT_EQ(load(db, -1).text("tavalod"), "1370/12/30");
}

TEST_P(PatientPickerTest, QuickRegistrationBoxesHoldWhatTheColumnsHold) {
    TF_Fast_Search_Bimarn w(state, {});
    for (const auto& [boxName, col] : {std::pair{"E_Name", "name"}, std::pair{"E_Famil", "famil"},
                                       std::pair{"E_Code_Meli", "code_meli"}, std::pair{"E_Tavalod", "tavalod"},
                                       std::pair{"E_Sh_Bimeh", "sh_bimeh"}, std::pair{"E_barcode", "barcode"}})
        EXPECT_EQ(w.box(boxName)->maxLength(), column(col)->width) << boxName;
    // A name as long as its column, of letters whose lower case is longer in UTF-16 terms
    // elsewhere, registers and is found again by its folded key (PostgreSQL checks VARCHAR(50)).
    QuickBoxes b;
    b.name = QString(50, QChar(0x0130));
    b.famil = QString::fromUtf8("كريمي").repeated(10);
    b.pedar = ".";
    b.code_bimeh = 1;
    const QuickAddResult r = addBimarKholase(db, state, b);
    ASSERT_TRUE(r.refusal.isEmpty());
    const PatientRecord saved = load(db, r.code);
    EXPECT_EQ(saved.text("name"), b.name);
    EXPECT_EQ(text::charCount(saved.text("name_key")), 50);
    EXPECT_EQ(saved.text("famil_key"), QString::fromUtf8("کریمی").repeated(10));
}

// The registry (the picker of every desk) opens within the screen, its command buttons on it.
TEST_P(PatientPickerTest, RegistryKeepsToTheScreen) {
    const test::SmallScreen screen;
    TF_Bimaran w(state);
    EXPECT_LE(w.minimumSizeHint().height(), 768 - 48);
    EXPECT_LE(w.height(), std::max(w.screen()->availableGeometry().height() - 48, w.minimumSizeHint().height()));
}

// The birth date typed with its slashes or without, in Latin or Persian digits, is one date.
TEST_P(PatientPickerTest, QuickRegistrationBirthDateTypedWithOrWithoutSlashes) {
    TF_Fast_Search_Bimarn w(state, {});
    QLineEdit* birth = w.box("E_Tavalod");
    // Key by key as a keyboard types them, Persian digits too.
    const auto type = [](QWidget* w, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    };
    for (const char* typed : {"1365/04/12", "13650412", "۱۳۶۵/۰۴/۱۲", "۱۳۶۵۰۴۱۲"}) {
        birth->clear();
        type(birth, QString::fromUtf8(typed));
        EXPECT_EQ(toLatinDigits(birth->text()), "1365/04/12") << typed;
    }
    // A slash can still be rubbed out and typed again.
    QTest::keyClick(birth, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(birth, Qt::Key_Backspace);
    QTest::keyClicks(birth, "/12");
    EXPECT_EQ(toLatinDigits(birth->text()), "1365/04/12");
}

// A patient registered in short form is matched by his calls at once, whatever digits his
// mobile was typed in: the keys are written with the row, not left to a later rebuild.
TEST_P(PatientPickerTest, QuickRegistrationIsMatchedByItsCallsAtOnce) {
    QuickBoxes n;
    n.name = "Sara"; n.famil = "Nouri"; n.pedar = ".";
    n.mobil = QString::fromUtf8("۰۹۱۲۷۶۵۴۳۲۱");
    n.code_bimeh = 1;
    const QuickAddResult r = addBimarKholase(db, state, n);
    ASSERT_TRUE(r.refusal.isEmpty());
    EXPECT_EQ(messaging::callerid::matchCaller(db, "09127654321"), r.code);
}

// F8 anywhere in the quick search saves through the pop-up's N1, as the save button does.
TEST_P(PatientPickerTest, QuickSearchSavesWithF8) {
    TF_Fast_Search_Bimarn w(state, {});
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.box("E_Name")->setText("Kian");
    w.box("E_Famil")->setText("Rad");
    w.box("E_Pedar")->setText("Omid");
    chooseInsurer(w, "DBLCB_name_bimeh");
    w.box("E_Pedar")->setFocus();
    QTest::keyClick(w.box("E_Pedar"), Qt::Key_F8);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran WHERE name = 'Kian'").toInt(), 1);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 3);
}

TEST_P(PatientPickerTest, QuickSearchWindow) {
    {
        // Names that find nobody register the patient and close, handing the new code back.
        TF_Fast_Search_Bimarn w(state, {});
        w.box("E_Name")->setText("Kian");
        w.box("E_Famil")->setText("Rad");
        w.box("E_Pedar")->setText("Omid");
        // Not without an insurer: the refusal names the box, nothing is registered.
        messages.clear();
        w.findPatient();
        EXPECT_EQ(messages.value(0), insurerMissingMessage());
        EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran").toInt(), 2);
        chooseInsurer(w, "DBLCB_name_bimeh");
        w.findPatient();
        EXPECT_EQ(state.Code_Bimar_Entekhabi, 3);
        EXPECT_EQ(state.Name_Bimar_Entekhabi, "Kian Rad");
    }
    {
        // A likely duplicate asks first; No registers nothing and lists the duplicate.
        answer = false;
        TF_Fast_Search_Bimarn w(state, {});
        w.box("E_Name")->setText("Ali");
        w.box("E_Famil")->setText("Karimi");
        w.box("E_Pedar")->setText("Reza");
        w.registerPatient();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran").toInt(), 3);
        QTest::keyClick(w.findChild<QTableView*>("DBG_Bimaran"), Qt::Key_Escape);
        EXPECT_EQ(state.Code_Bimar_Entekhabi, 0) << "Esc hands back nothing";
    }
    {
        // The caller's inputs are passed in: no earlier caller's card lingers.
        state.Kart_Jostejo = "0012345678";
        state.Sh_Bimeh_Jostejo = "1111";
        TF_Fast_Search_Bimarn w(state, {});
        EXPECT_TRUE(w.box("E_Code_Meli")->text().isEmpty());
        w.reject();
        EXPECT_EQ(state.Code_Bimar_Entekhabi, 0) << "closing without any search hands back 0";
    }
}

// However many patients match, the quick search lists every one (a page at a time as the
// grid scrolls), never stopping silently; a title click sorts with the title bold; the boxes
// show where the caret is; closing after a registration tells the main window's status line.
TEST_P(PatientPickerTest, QuickSearchListsEveryMatchSortsByTitleAndTellsTheStatusLine) {
    const int many = 620;
    for (int i = 0; i < many; ++i)
        put(100 + i, {{"name", "Mina"}, {"famil", "Sadeghi"}, {"pedar", "Karim"}, {"sh_kargozini", "77"}});
    QStringList status;
    modules::setHook("SMS_Status", [&](AppState&, const QVariantList& a) {
        status << a.value(0).toString();
        return QVariant();
    });
    struct Unhook { ~Unhook() { modules::setHook("SMS_Status", {}); } } unhook;
    auto everyRow = [](TF_Fast_Search_Bimarn& w) {
        QAbstractItemModel* m = w.findChild<QTableView*>("DBG_Bimaran")->model();
        while (m->canFetchMore({})) m->fetchMore({});
        return m->rowCount();
    };
    {
        TF_Fast_Search_Bimarn w(state, {});
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.box("E_Name")->setText("Mina");
        w.box("E_Famil")->setText("Sadeghi");
        w.box("E_Pedar")->setText("Karim");
        w.findPatient();
        EXPECT_EQ(everyRow(w), many) << "by the names";

        auto* grid = w.findChild<QTableView*>("DBG_Bimaran");
        QHeaderView* header = grid->horizontalHeader();
        EXPECT_EQ(header->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_FALSE(header->isSortIndicatorShown()) << "the bold title marks the order, not an arrow";
        EXPECT_FALSE(header->highlightSections()) << "a current row must not make every title bold";
        auto titleBold = [&](int section) {
            return grid->model()->headerData(section, Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
        };
        auto clickTitle = [&](int section) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, 5));
        };
        clickTitle(0);
        EXPECT_TRUE(titleBold(0));
        EXPECT_EQ(grid->model()->index(0, 0).data().toLongLong(), 100);
        clickTitle(0);
        EXPECT_EQ(grid->model()->index(0, 0).data().toLongLong(), 100 + many - 1) << "again: descending";
        clickTitle(2);
        EXPECT_TRUE(titleBold(2));
        EXPECT_FALSE(titleBold(0)) << "the title sorted before is plain again";

        // White while typed in; left, sky blue, but a name holding text stays white.
        auto background = [](QLineEdit* e) { return e->styleSheet(); };
        w.box("E_Code_Meli")->setFocus();
        EXPECT_TRUE(background(w.box("E_Code_Meli")).contains("#ffffff"));
        w.box("E_Tavalod")->setFocus();
        EXPECT_TRUE(background(w.box("E_Code_Meli")).contains(display::SkyBlue.name()));
        w.box("E_Name")->setFocus();
        w.box("E_Tavalod")->setFocus();
        EXPECT_TRUE(background(w.box("E_Name")).contains("#ffffff")) << "a filled name stays white";
        w.box("E_Name")->clear();
        w.box("E_Name")->setFocus();
        w.box("E_Tavalod")->setFocus();
        EXPECT_TRUE(background(w.box("E_Name")).contains(display::SkyBlue.name()));
        w.reject();
    }
    {
        TF_Fast_Search_Bimarn w(state, {"77", "", ""});
        EXPECT_EQ(everyRow(w), many) << "by the card's personnel number";
        w.reject();
    }
    EXPECT_TRUE(status.isEmpty()) << "nothing changed: nothing to tell";
    {
        TF_Fast_Search_Bimarn w(state, {});
        w.box("E_Name")->setText("Kian");
        w.box("E_Famil")->setText("Rad");
        w.box("E_Pedar")->setText("Omid");
        chooseInsurer(w, "DBLCB_name_bimeh");
        w.findPatient();   // registers and closes
    }
    ASSERT_EQ(status.size(), 2) << status.join(" | ").toStdString();
    EXPECT_TRUE(status[0].startsWith(" bimaran open close  ...       "));
    EXPECT_TRUE(status[1].startsWith(" bimaran was updated  " + QString::number(many + 3) + " Record     "))
        << status[1].toStdString();
    EXPECT_FALSE(state.Taghir_Bimaran);
}

// Closing the quick search hands back the patient of the current row, wherever a title sort
// has put him, and nobody when no row is current: never the first row in his place.
TEST_P(PatientPickerTest, QuickSearchHandsBackTheCurrentRowsPatientOrNobody) {
    for (int i = 0; i < 3; ++i) put(100 + i, {{"name", "Mina"}, {"famil", "Sadeghi"}, {"pedar", "Karim"}});
    struct Case {
        const char* what;
        int row;          // the row made current after the search
        bool sortDown;    // then the code title clicked twice (descending)
        bool clear;       // then no row current
        qint64 handedBack;
    };
    const Case cases[] = {
        {"the row chosen", 1, false, false, 101},
        {"the row chosen, after a title sort moved it", 0, true, false, 100},
        {"no row current", 1, false, true, 0},
        {"no row current after a title sort", 2, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.Code_Bimar_Entekhabi = -1;
        TF_Fast_Search_Bimarn w(state, {});
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.box("E_Name")->setText("Mina");
        w.box("E_Famil")->setText("Sadeghi");
        w.box("E_Pedar")->setText("Karim");
        w.findPatient();
        auto* grid = w.findChild<QTableView*>("DBG_Bimaran");
        ASSERT_EQ(grid->model()->rowCount(), 3);
        grid->setCurrentIndex(grid->model()->index(c.row, 0));
        if (c.sortDown) {
            QHeaderView* header = grid->horizontalHeader();
            const QPoint title(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, 5);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
            ASSERT_EQ(grid->model()->index(0, 0).data().toLongLong(), 102);
        }
        if (c.clear) grid->selectionModel()->clear();
        w.accept();
        EXPECT_EQ(state.Code_Bimar_Entekhabi, c.handedBack);
    }
}

// The quick search's pop-up carries its commands with their keys; the grid's layout is saved
// by an administrator only and restored at the next opening; the insurance numbers follow the
// card's national code at once, and without a card nobody is touched.
TEST_P(PatientPickerTest, QuickSearchPopupCommands) {
    QTemporaryDir home;
    state.Program_Path = home.path() + "/";
    answer = false;   // the opening offer is declined
    const QuickSearchInputs card{"", "1111222233334444", "00123456785555666677778888"};
    TF_Fast_Search_Bimarn w(state, card);
    auto* menu = w.findChild<QMenu*>("PM_Fast_Bimar");
    ASSERT_NE(menu, nullptr);
    const struct { const char* name; const char* caption; QKeySequence key; } items[] = {
        {"N1", "ذخیره", QKeySequence(Qt::Key_F8)},
        {"N2", "مشخصات کامل  ", QKeySequence(Qt::ALT | Qt::Key_B)},
        {"N3", "جستجو", QKeySequence(Qt::ALT | Qt::Key_Return)},
        {"N4", "خروج", QKeySequence(Qt::Key_Escape)},
        {"N5", "ذخیره ترتیب نمایش فیلد ها", {}},
        {"N6", "بروز کردن شماره بیمه های دیگر دیگر این کد ملی", {}},
    };
    for (const auto& i : items) {
        QAction* a = menu->findChild<QAction*>(i.name);
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(i.caption)) << i.name;
        EXPECT_EQ(a->shortcut(), i.key) << i.name;
    }
    EXPECT_EQ(w.findChild<QLineEdit*>("E_Name")->contextMenuPolicy(), Qt::CustomContextMenu);

    const QString layout = display::gridLayoutPath(state.Program_Path, FastSearchGridLayout);
    auto* header = w.findChild<QTableView*>("DBG_Bimaran")->horizontalHeader();
    header->moveSection(0, 2);
    messages.clear();
    w.runPopupItem("N5");
    EXPECT_EQ(messages, QStringList{QString::fromUtf8(" عدم مجوز ")});
    EXPECT_FALSE(QFile::exists(layout));
    state.Program_admin = true;
    messages.clear();
    w.runPopupItem("N5");
    EXPECT_EQ(messages, QStringList{QString::fromUtf8(". ذخيره گرديد ")});
    {
        TF_Fast_Search_Bimarn again(state, {});
        EXPECT_EQ(again.findChild<QTableView*>("DBG_Bimaran")->horizontalHeader()->visualIndex(0), 2);
    }

    messages.clear();
    w.runPopupItem("N6");
    EXPECT_EQ(messages, QStringList{updatedMessage(1)});
    EXPECT_FALSE(state.Taghir_Bimaran) << "only a registration marks the shared list for closing";
    EXPECT_EQ(load(db, 2).text("sh_bimeh"), "0012345678555566");
    db.exec("UPDATE bimaran SET code_meli='', sh_bimeh='x1' WHERE code_bimar=1");
    {
        TF_Fast_Search_Bimarn noCard(state, {});
        messages.clear();
        noCard.runPopupItem("N6");
        EXPECT_EQ(messages, QStringList{updatedMessage(0)});
        EXPECT_EQ(load(db, 1).text("sh_bimeh"), "x1") << "patients without a national code are not touched";
    }

    state.Code_Bimar_Entekhabi = 7;
    w.runPopupItem("N4");
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 0);
}

}  // namespace

namespace {

// The card's insurance-number update at opening rereads the shared list itself and tells it once
// on the status line; it marks nothing for closing, which tells its pair only after a
// registration. The list found holds the caret, so the arrows walk it at once.
TEST_P(PatientPickerTest, QuickSearchCardUpdateTellsItsRereadOnceAndTheListFoundHasTheCaret) {
    QStringList status;
    modules::setHook("SMS_Status", [&](AppState&, const QVariantList& a) {
        status << a.value(0).toString();
        return QVariant();
    });
    struct Unhook { ~Unhook() { modules::setHook("SMS_Status", {}); } } unhook;
    answer = true;
    {
        TF_Fast_Search_Bimarn w(state, {"", "1111222233334444", "00123456785555666677778888"});
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(messages, QStringList{updatedMessage(1)});
        EXPECT_EQ(load(db, 2).text("sh_bimeh"), "0012345678555566");
        EXPECT_EQ(QApplication::focusWidget(), w.findChild<QTableView*>("DBG_Bimaran"));
        EXPECT_FALSE(state.Taghir_Bimaran) << "the update is no registration";
        w.reject();
    }
    ASSERT_EQ(status.size(), 1) << status.join(" | ").toStdString();
    EXPECT_TRUE(status[0].startsWith(" bimaran open close  ...       ")) << "the update's own reread";
    EXPECT_FALSE(state.Taghir_Bimaran);

    // A search that finds nobody leaves the caret in the name box.
    TF_Fast_Search_Bimarn none(state, {"999", "", ""});
    none.show();
    none.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&none));
    EXPECT_EQ(QApplication::focusWidget(), none.box("E_Name"));
}

// Enter in the name and father's-name boxes moves on to the next box, so what is typed next
// lands there (not in a caption that swallowed it); Tab goes the same road.
TEST_P(PatientPickerTest, QuickSearchEnterAndTabGoTheBoxesRoad) {
    TF_Fast_Search_Bimarn w(state, {});
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto typeInFocus = [](const char* t) { QTest::keyClicks(QApplication::focusWidget(), t); };
    w.box("E_Name")->setFocus();
    typeInFocus("Kian");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeInFocus("Rad");
    EXPECT_EQ(w.box("E_Famil")->text(), "Rad");
    w.box("E_Pedar")->setFocus();
    typeInFocus("Omid");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeInFocus("0012");
    EXPECT_EQ(w.box("E_Code_Meli")->text(), "0012");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "DBLCB_name_gens");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "DBLCB_name_bimeh");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.box("E_Tavalod"));
    w.box("E_Name")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.box("E_Famil"));
    w.box("E_Code_Meli")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "DBLCB_name_gens");
    w.reject();
}

}  // namespace
