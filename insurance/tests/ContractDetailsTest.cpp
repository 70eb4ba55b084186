#include "core/db/RowVersion.h"
#include "core/display/DateBox.h"
#include "core/settings_ui/InsurerDetailsHook.h"
#include "core/settings_ui/Prompts.h"
#include "core/testing/TestDatabase.h"
#include "insurance/contract_details/ContractDetails.h"
#include "insurance/contract_details_ui/TF_Bimeha_Detail.h"
#include "patients/prints/MemberLayouts.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QTest>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::contractdetails;

namespace {

class ContractDetailsTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        state.Program_Tarikh = "1402/05/09";
        state.rights.insert("ab_tanzimat", 1);
        saved = settingswindow::prompts();
        settingswindow::prompts() = {[this](QWidget*, const QString& q) {
                                         asked << q;
                                         return answer;
                                     },
                                     [this](QWidget*, const QString& t) { told << t; }};
    }
    void TearDown() override {
        settingswindow::prompts() = saved;
        test::DbTest::TearDown();
    }
    qint64 rowsOf(qint64 code) {
        return db.scalar("SELECT COUNT(*) FROM bimeha_detail WHERE code_bimeh = ?", {code}).toLongLong();
    }
    qint64 version(qint64 code) { return readContract(db, code)->value(rowversion::Column).toLongLong(); }
    settingswindow::Prompts saved;
    QStringList asked, told;
    bool answer = true;
};

// What the boxes hold comes back as typed: amounts without grouping, empty numbers as empty.
TEST_P(ContractDetailsTest, ValuesRoundTripAndASecondRowIsRefused) {
    ContractValues v = newContract(state);
    v.insert("darsad_khesarat", "70");
    v.insert("saghf_khesarat_ba_opg", "12500000.5");
    v.insert("nahve_pardakht", QStringLiteral("ماهانه"));
    ASSERT_EQ(insertContract(db, state, 5, v), QString());
    const auto back = readContract(db, 5);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value("shomareh_gharardad"), "0000");
    EXPECT_EQ(back->value("tarikh_shoro"), "1402/05/09");
    EXPECT_EQ(back->value("tarikh_payan"), "1402/05/09");
    EXPECT_EQ(back->value("darsad_khesarat"), "70");
    EXPECT_EQ(back->value("saghf_khesarat_ba_opg"), "12500000.5");
    EXPECT_EQ(back->value("saghf_morajein"), "");
    EXPECT_EQ(back->value("nahve_pardakht"), QStringLiteral("ماهانه"));
    EXPECT_TRUE(db.first("SELECT saghf_morajein FROM bimeha_detail WHERE code_bimeh = 5").value("saghf_morajein").isNull());
    // The patients desk's membership cards print the contract from this row.
    const patients::prints::Contract card = patients::prints::insurerContract(db, 5);
    EXPECT_EQ(QStringList({card.shomareh_gharardad, card.tarikh_shoro, card.tarikh_payan}),
              QStringList({"0000", "1402/05/09", "1402/05/09"}));

    EXPECT_EQ(insertContract(db, state, 5, v), alreadyAddedMessage());
    // Not even a second desk writing past the check gets a second row.
    EXPECT_THROW(db.execute("INSERT INTO bimeha_detail (code_bimeh) VALUES (?)", {5}), DbError);
    EXPECT_EQ(rowsOf(5), 1);
    EXPECT_FALSE(readContract(db, 6));
}

// Numbers typed in any digits are stored in Latin ones: the percentages, the amounts and the
// contract and tariff numbers; the payment description is kept as written.
TEST_P(ContractDetailsTest, NumbersTypedInAnyDigitsAreKeptInLatinOnes) {
    struct Typed { const char* digits; const char* percent; const char* amount; const char* number; };
    const Typed typed[] = {{"Latin", "70", "12500000", "C-505"},
                           {"Persian", "۷۰", "۱۲۵۰۰۰۰۰", "C-۵۰۵"},
                           {"Arabic-Indic", "٧٠", "١٢٥٠٠٠٠٠", "C-٥٠٥"}};
    qint64 insurer = 20;
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.digits);
        ContractValues v = newContract(state);
        v.insert("darsad_khesarat", QString::fromUtf8(t.percent));
        v.insert("saghf_morajein", QString::fromUtf8(t.amount));
        v.insert("shomareh_gharardad", QString::fromUtf8(t.number));
        v.insert("code_tarefeh", QString::fromUtf8(t.number));
        v.insert("nahve_pardakht", QString::fromUtf8("ماهانه ۲ بار"));
        ASSERT_EQ(insertContract(db, state, ++insurer, v), QString());
        const auto back = readContract(db, insurer);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->value("darsad_khesarat"), "70");
        EXPECT_EQ(back->value("saghf_morajein"), "12500000");
        EXPECT_EQ(back->value("shomareh_gharardad"), "C-505");
        EXPECT_EQ(back->value("code_tarefeh"), "C-505");
        EXPECT_EQ(back->value("nahve_pardakht"), QString::fromUtf8("ماهانه ۲ بار"));
    }
}

// The registry's membership cards print each patient's own insurer's contract from this desk,
// read once for the whole list; an insurer without contract details prints empty boxes.
TEST_P(ContractDetailsTest, CardsOfSeveralInsurersCarryEachOnesContract) {
    const struct {
        qint64 insurer;
        const char* number;
        const char* end;
    } held[] = {{5, "C-505", "1403/12/29"}, {6, "C-606", "1404/06/31"}};
    for (const auto& h : held) {
        ContractValues v = newContract(state);
        v.insert("shomareh_gharardad", h.number);
        v.insert("tarikh_payan", h.end);
        ASSERT_EQ(insertContract(db, state, h.insurer, v), QString());
    }
    const patients::prints::Contracts read = cardContracts(db, {6, 7, 5, 6});
    EXPECT_EQ(read.size(), 2);
    EXPECT_EQ(read.value(5).shomareh_gharardad, "C-505");
    EXPECT_EQ(read.value(6).tarikh_payan, "1404/06/31");
    EXPECT_FALSE(read.contains(7));

    DataTable listed({"code_bimeh", "name_bimeh", "name", "famil", "sh_kargozini"});
    listed.addRow({6, "Six", "Ali", "A", "61"});
    listed.addRow({7, "Seven", "Sara", "S", "71"});
    listed.addRow({5, "Five", "Reza", "R", "51"});
    const QString html = patients::prints::membershipCards(db, listed, patients::prints::CardKind::Seal, "Clinic").html;
    const qsizetype six = html.indexOf("C-606"), seven = html.indexOf("Sara"), five = html.indexOf("C-505");
    ASSERT_GE(six, 0);
    ASSERT_GE(five, 0);
    EXPECT_LT(six, seven);
    EXPECT_LT(seven, five);
    EXPECT_EQ(html.count("C-"), 2) << "the card of insurer 7 carries no contract";
}

// Values a column cannot hold and a user without the settings right change nothing.
TEST_P(ContractDetailsTest, RefusalsChangeNothing) {
    ASSERT_EQ(insertContract(db, state, 5, newContract(state)), QString());
    const struct {
        const char* column;
        QString value;
        QString inMessage;
    } bad[] = {
        {"darsad_khesarat", "7O", QStringLiteral("درصد خسارت:")},
        {"darsad_feranshiz_omomi", "150", QStringLiteral("درصد فرانشيز مراجعين - عمومي :")},   // more than the whole
        {"darsad_feranshiz_takhasosi", "-5", QStringLiteral("درصد فرانشيز مراجعين - تخصصي :")},
        {"saghf_morajein", "12,a", QStringLiteral("سقف مراحعين :")},
        {"code_tarefeh", QString(51, 'x'), QStringLiteral("كد تعرفه:")},
        {"tarikh_payan", "1404/12/30", QStringLiteral("1404/12/30")},   // 1404 is a common year
        {"tarikh_shoro", "1405/13/01", QStringLiteral("1405/13/01")},
    };
    for (const auto& c : bad) {
        ContractValues v = newContract(state);
        v.insert("shomareh_gharardad", "99");
        v.insert(c.column, c.value);
        EXPECT_TRUE(updateContract(db, state, 5, v, version(5)).contains(c.inMessage)) << c.column;
        EXPECT_TRUE(insertContract(db, state, 6, v).contains(c.inMessage)) << c.column;
    }
    state.rights.insert("ab_tanzimat", 0);
    ContractValues v = newContract(state);
    v.insert("shomareh_gharardad", "99");
    EXPECT_EQ(updateContract(db, state, 5, v, version(5)), noRightMessage());
    EXPECT_EQ(insertContract(db, state, 6, v), noRightMessage());
    EXPECT_EQ(deleteContract(db, state, 5, version(5)), noRightMessage());
    EXPECT_EQ(readContract(db, 5)->value("shomareh_gharardad"), "0000");
    EXPECT_EQ(rowsOf(6), 0);
}

// Two workstations on one insurer's details: an edit or a delete over the other's later save
// or delete is refused and the other's change stays.
TEST_P(ContractDetailsTest, ChangeOverAnotherWorkstationsChangeIsRefused) {
    auto second = openSecond();
    ContractValues theirs = newContract(state);
    theirs.insert("shomareh_gharardad", "theirs");
    const struct {
        const char* name;
        std::function<void(Database&, qint64)> other;
        std::function<QString(qint64)> mine;
    } cases[] = {
        {"edit over an edit", [&](Database& d, qint64 v) { updateContract(d, state, 5, theirs, v); },
         [&](qint64 v) { return updateContract(db, state, 5, newContract(state), v); }},
        {"delete over an edit", [&](Database& d, qint64 v) { updateContract(d, state, 5, theirs, v); },
         [&](qint64 v) { return deleteContract(db, state, 5, v); }},
        {"edit over a delete", [&](Database& d, qint64 v) { deleteContract(d, state, 5, v); },
         [&](qint64 v) { return updateContract(db, state, 5, newContract(state), v); }},
        {"delete over a delete", [&](Database& d, qint64 v) { deleteContract(d, state, 5, v); },
         [&](qint64 v) { return deleteContract(db, state, 5, v); }},
    };
    for (const auto& c : cases) {
        db.exec("DELETE FROM bimeha_detail");
        ASSERT_EQ(insertContract(db, state, 5, newContract(state)), QString());
        const qint64 read = version(5);
        c.other(*second, read);
        const auto after = readContract(db, 5);
        bool refused = false;
        try {
            refused = !c.mine(read).isEmpty();
        } catch (const StaleRowError&) {
            refused = true;
        }
        EXPECT_TRUE(refused) << c.name;
        EXPECT_EQ(readContract(db, 5), after) << c.name;
    }
}

// The window: add with its defaults and save; a second add is refused; an edit left open
// is saved or dropped by the answer at closing; delete without details does nothing.
TEST_P(ContractDetailsTest, WindowAddsEditsAndAsksAtClosing) {
    TF_Bimeha_Detail w(state, db, 5, QStringLiteral("تامين"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" جزئيات بيمه :    5   -   تامين"));
    auto* number = w.findChild<QLineEdit*>("DBE_shomareh_gharardad");
    const auto click = [&](const char* name) { w.findChild<QPushButton*>(name)->click(); };
    ASSERT_TRUE(number);
    EXPECT_TRUE(number->isReadOnly());

    click("BB_Del");   // nothing to delete
    EXPECT_TRUE(told.isEmpty());
    click("BB_Add");
    EXPECT_EQ(asked.last(), QStringLiteral("   آيا به بيمه مورد نظر جزئيات اضافه شود ؟  "));
    EXPECT_EQ(w.mode(), TF_Bimeha_Detail::Mode::Insert);
    EXPECT_EQ(number->text(), "0000");
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_tarikh_payan")->text(), "1402/05/09");
    number->setText("A-17");
    click("BB_Save");
    EXPECT_EQ(readContract(db, 5)->value("shomareh_gharardad"), "A-17");
    click("BB_Add");
    EXPECT_EQ(told, QStringList{alreadyAddedMessage()});

    for (const bool keep : {false, true}) {
        answer = true;
        click("BB_Edit");
        ASSERT_EQ(w.mode(), TF_Bimeha_Detail::Mode::Edit);
        number->setText(keep ? "kept" : "dropped");
        answer = keep;
        asked.clear();
        w.show();
        w.close();
        EXPECT_EQ(asked, QStringList{QStringLiteral("   آيا تغييرات ذخيره شود ؟  ")});
        EXPECT_EQ(readContract(db, 5)->value("shomareh_gharardad"), keep ? "kept" : "A-17");
    }

    answer = true;
    click("BB_Del");
    EXPECT_EQ(rowsOf(5), 0);
}

// The contract's dates are the one date box: 14051003 reads as the day once the box is left.
TEST_P(ContractDetailsTest, WindowDatesTypedAsDigitsReadAsTheDay) {
    TF_Bimeha_Detail w(state, db, 5, QStringLiteral("تامين"));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.findChild<QPushButton*>("BB_Add")->click();
    ASSERT_EQ(w.mode(), TF_Bimeha_Detail::Mode::Insert);
    auto* start = w.findChild<QLineEdit*>("DBE_tarikh_shoro");
    auto* number = w.findChild<QLineEdit*>("DBE_shomareh_gharardad");
    ASSERT_TRUE(start && number);
    start->clear();
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(start, "14051003");
    number->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(start->text(), "1405/10/03");
    w.findChild<QPushButton*>("BB_Save")->click();
    EXPECT_EQ(readContract(db, 5)->value("tarikh_shoro"), "1405/10/03");
}

// The settings window's "Detail" button reaches this window through its hook.
TEST_P(ContractDetailsTest, SettingsDetailButtonOpensTheWindow) {
    state.db = &db;
    QString opened;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = w->objectName() + "|" + w->windowTitle();
            w->close();
        }
    });
    settingswindow::openInsurerDetails(state, nullptr, 5, QStringLiteral("تامين"));
    EXPECT_EQ(opened, QStringLiteral("TF_Bimeha_Detail| جزئيات بيمه :    5   -   تامين"));
}

CLINIC_ON_ENGINES(ContractDetailsTest);

}  // namespace
