#include "insurance/hospital_bill/SideRows.h"
#include "insurance/hospital_bill_ui/SideGrid.h"
#include "insurance/hospital_bill_ui/TF_sorat_hesabe_bimarestan.h"
#include "insurance/tests/HospitalBillFixture.h"
#include "patients/clinical_ui/Prompts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <memory>
#include <QPushButton>
#include <QTableWidget>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::hospital;

namespace {

class HospitalBillWindowTest : public test::HospitalBillFixture {
protected:
    void SetUp() override {
        HospitalBillFixture::SetUp();
        state.db = &db;
    }
    static void type(TF_sorat_hesabe_bimarestan& w, const QString& column, const QString& text) {
        auto* e = qobject_cast<QLineEdit*>(w.field(column));
        ASSERT_NE(e, nullptr) << column.toStdString();
        e->setText(text);
    }
};

// Add, type, take the bill column's total into the grand total, save: the list shows the new
// bill; a para-clinical line of a wrong kind of service is told when its page is left, and
// written all the same.
TEST_P(HospitalBillWindowTest, AddTotalSaveAndSidePages) {
    patients::clinical::ScriptedPrompts prompts(true);
    TF_sorat_hesabe_bimarestan w(state);
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" صورت حساب بيمارستان 100 پرونده آخر "));
    EXPECT_TRUE(state.isOpen("Open_F_sorat_hesabe_bimarestan"));
    w.addBill();
    ASSERT_EQ(w.mode(), TF_sorat_hesabe_bimarestan::Mode::Insert);
    type(w, "code_meli", "0012345678");
    type(w, "famil", "Rahimi");
    type(w, "F_1_5", "1000");
    type(w, "F_13_5", "250");
    // The sum stands on the button while its question is up (the question takes the focus).
    auto* totalButton = w.findChild<QPushButton*>("B_Sarjam_Sorat_Hesab");
    ASSERT_NE(totalButton, nullptr);
    QString onTheButton;
    prompting::prompts().ask = [&](QWidget*, const QString& q) {
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(totalButton, &away);
        onTheButton = totalButton->text();
        prompts.questions << q;
        return true;
    };
    w.billTotalIntoGrandTotal();
    EXPECT_EQ(onTheButton, "1,250");   // grouped as amounts are shown
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.field("F_35_5"))->text(), "1250");
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(totalButton, &left);
    EXPECT_EQ(totalButton->text(), QStringLiteral(" سرجمع صورتحساب ")) << "leaving the button brings its caption back";

    // Money is whole amounts: a fraction is refused at save, the bill stays in insert.
    type(w, "F_13_5", "345678.6");
    w.saveBill();
    EXPECT_TRUE(prompts.messages.contains(QStringLiteral(" مبلغ نادرست است : 345678.6")))
        << prompts.messages.join('|').toStdString();
    ASSERT_EQ(w.mode(), TF_sorat_hesabe_bimarestan::Mode::Insert);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sorat_hesabe_bimarestan").toInt(), 0);
    type(w, "F_13_5", "250");
    w.saveBill();
    ASSERT_EQ(w.mode(), TF_sorat_hesabe_bimarestan::Mode::Browse);
    ASSERT_EQ(w.listed().size(), 1u);
    const qint64 id = w.current().id();
    EXPECT_EQ(stored(id).text("famil"), "Rahimi");
    EXPECT_EQ(Money::fromVariant(stored(id).value("F_35_5")), Money::whole(1250));

    // Editing a saved bill with empty number and amount boxes stores them as NULL.
    w.editBill();
    ASSERT_EQ(w.mode(), TF_sorat_hesabe_bimarestan::Mode::Edit);
    type(w, "r_pezeshk_2_1", "1,500");
    type(w, "code_pezeshk_2_2", "");
    type(w, "F_1_6", "");
    type(w, "pedar", "Ali");
    w.saveBill();
    EXPECT_EQ(w.mode(), TF_sorat_hesabe_bimarestan::Mode::Browse);
    EXPECT_EQ(Money::fromVariant(stored(id).value("r_pezeshk_2_1")), Money::whole(1500));
    EXPECT_EQ(stored(id).text("pedar"), "Ali");
    EXPECT_TRUE(stored(id).value("takhfif").isNull());

    SideGrid* par = w.sideGrid("sorat_PAR_HEAD");
    par->addLine();
    // The new line is open for typing at once.
    EXPECT_NE(par->grid()->viewport()->findChild<QLineEdit*>(), nullptr) << "no editor on the new line";
    EXPECT_EQ(par->grid()->currentRow(), 0);
    par->grid()->item(0, 2)->setText("ABC");
    w.postSidePage(6);
    EXPECT_TRUE(prompts.messages.contains(serviceKindMessage()));
    EXPECT_EQ(db.scalar("SELECT PC FROM sorat_PAR_HEAD WHERE id = ?", {id}).toString(), "ABC") << "told, and written";
    par->grid()->item(0, 2)->setText("AB");
    w.postSidePage(6);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sorat_PAR_HEAD WHERE id = ?", {id}).toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT PC FROM sorat_PAR_HEAD WHERE id = ?", {id}).toString(), "AB");

    // A line typed on a side page is posted when another bill is shown.
    SideGrid* global = w.sideGrid("sorat_GLOBAL");
    global->addLine();
    global->grid()->item(0, 1)->setText("G-7");
    w.selectRow(0);
    EXPECT_EQ(db.scalar("SELECT GB FROM sorat_GLOBAL WHERE id = ?", {id}).toString(), "G-7");

    state.rights["ab_del_sorat_hesabe_bi"] = 0;
    w.deleteBill();
    EXPECT_TRUE(prompts.messages.contains(noRightMessage()));
    state.rights["ab_del_sorat_hesabe_bi"] = 1;
    w.deleteBill();
    EXPECT_TRUE(w.listed().empty());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sorat_PAR_HEAD").toInt(), 0);
}

// Each doctor's code is named beside its box from the doctor list (active doctors only when the
// setting says so), and a doctor added in the picker is named too; the claim form header's sex
// is chosen by name and stored as its code.
TEST_P(HospitalBillWindowTest, DoctorsAreNamedAndTheFormHeaderChoosesByName) {
    patients::clinical::ScriptedPrompts prompts(true);
    db.execute("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (?, ?, ?)", {7, "Dr Sadeghi", 1});
    db.execute("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (?, ?, ?)", {8, "Dr Gone", 0});
    db.execute("UPDATE setting SET show_only_Active_Pezeshk = ?", {1});
    const qint64 id = bill({{"famil", "Karimi"}, {"code_pezeshk_0_0", "7"}, {"code_pezeshk_2_1", 8},
                            {"code_pezeshk_3_1", 7}});
    TF_sorat_hesabe_bimarestan w(state);
    w.selectRow(0);
    auto name = [&](const char* column) {
        auto* l = w.findChild<QLabel*>(QStringLiteral("L_Name_") + column);
        return l ? l->text() : QStringLiteral("<no label>");
    };
    EXPECT_EQ(name("code_pezeshk_0_0"), "Dr Sadeghi");
    EXPECT_EQ(name("code_pezeshk_3_1"), "Dr Sadeghi");
    EXPECT_EQ(name("code_pezeshk_2_1"), "") << "an inactive doctor is not in the list while only active ones are shown";
    w.editBill();
    type(w, "code_pezeshk_2_2", "7");
    EXPECT_EQ(name("code_pezeshk_2_2"), "Dr Sadeghi") << "a typed code is named at once";

    SideGrid* form = w.sideGrid("sorat_Form_ADS");
    ASSERT_NE(form, nullptr);
    form->addLine();
    const int sex = 3;   // BA, BB, BE, BL
    QTableWidget* g = form->grid();
    QAbstractItemDelegate* chooser = g->itemDelegateForColumn(sex);
    ASSERT_NE(chooser, nullptr) << "sex is chosen from a list";
    QStyleOptionViewItem option;
    const QModelIndex cell = g->model()->index(0, sex);
    std::unique_ptr<QWidget> editor(chooser->createEditor(g->viewport(), option, cell));
    auto* box = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(box, nullptr);
    const int female = box->findText(QStringLiteral("زن"));
    ASSERT_GE(female, 0);
    box->setCurrentIndex(female);
    chooser->setModelData(box, g->model(), cell);
    EXPECT_EQ(g->item(0, sex)->text(), QStringLiteral("زن"));
    w.postSidePage(5);
    EXPECT_EQ(db.scalar("SELECT BL FROM sorat_Form_ADS WHERE id = ?", {id}).toInt(), 2);
    form->load(id);
    EXPECT_EQ(g->item(0, sex)->text(), QStringLiteral("زن")) << "a stored code reads back as its name";
}

TEST_P(HospitalBillWindowTest, SearchesReopenTheList) {
    db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (?, ?)", {6, "Insurer6"});
    bill({{"famil", "A_1"}, {"code_meli", "111"}, {"tarikh_paziresh", "1403/01/01"}});
    bill({{"famil", "AB1"}, {"code_meli", "222"}, {"tarikh_paziresh", "1403/01/02"}, {"code_bimeh", 6}});
    patients::clinical::ScriptedPrompts prompts(true);
    TF_sorat_hesabe_bimarestan w(state);
    EXPECT_EQ(w.listed().size(), 2u);
    w.quickSearch(QuickField::NationalCode, "222");
    ASSERT_EQ(w.listed().size(), 1u);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("صورتحساب بيمارستان تعداد موارد :1"));
    // The bill's insurer box and the search page's insurer list show the insurers by name.
    EXPECT_EQ(qobject_cast<QComboBox*>(w.field("code_bimeh"))->currentText(), "Insurer6");
    QComboBox* insurer = w.findChild<QComboBox*>("DBL_code_bimeh");
    ASSERT_GE(insurer->findData(6), 1);
    EXPECT_EQ(qobject_cast<QComboBox*>(w.field("code_mah"))->count(), 13);
    w.findChild<QLineEdit*>("E_Famil")->setText("A_");
    w.runCriteriaSearch();
    ASSERT_EQ(w.listed().size(), 1u);
    EXPECT_EQ(w.listed()[0].text("famil"), "A_1");
    w.lastHundred();
    EXPECT_EQ(w.listed().size(), 2u);
    w.setPrintableAll(false);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sorat_hesabe_bimarestan WHERE printable = 0").toInt(), 2);
}

// The three quick searches clear on entry and get their placeholder back on exit, the last
// two with the blanks around them that they carry from then on.
TEST_P(HospitalBillWindowTest, QuickSearchBoxesGetTheirPlaceholdersBack) {
    patients::clinical::ScriptedPrompts prompts(true);
    TF_sorat_hesabe_bimarestan w(state);
    const struct { const char* box; QString first, back; } cases[] = {
        {"E_Code_Meli_Search", QStringLiteral("جستجوي كد ملي ؟"), QStringLiteral("جستجوي كد ملي ؟")},
        {"E_Parvandeh_Search", QStringLiteral("شماره پرونده ؟"), QStringLiteral(" شماره پرونده ؟ ")},
        {"E_Morefi_Search", QStringLiteral(" معرفينامه ؟"), QStringLiteral(" معرفينامه ؟ ")},
    };
    for (const auto& c : cases) {
        auto* e = w.findChild<QLineEdit*>(c.box);
        ASSERT_NE(e, nullptr) << c.box;
        EXPECT_EQ(e->text(), c.first) << c.box;
        QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
        QCoreApplication::sendEvent(e, &in);
        EXPECT_TRUE(e->text().isEmpty()) << c.box;
        QCoreApplication::sendEvent(e, &out);
        EXPECT_EQ(e->text(), c.back) << c.box;
    }
}

CLINIC_ON_ENGINES(HospitalBillWindowTest);

}  // namespace
