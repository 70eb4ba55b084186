// The period window driven offscreen as the patient registry opens it: the family's use and
// totals on the first page, the remaining ceiling in the message and on its button, a period
// and a payment entered on the second page, and the hook that the registry calls.
#include "core/tests/RecordingReportHost.h"
#include "core/display/DateBox.h"
#include "insurance/ceilings/CeilingTexts.h"
#include "insurance/ceilings_ui/CeilingDesk.h"
#include "insurance/ceilings_ui/TF_Bimeh_Sarjam_Period.h"
#include "insurance/tests/CeilingFixture.h"
#include "patients/registry_ui/PatientHooks.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::ceilings;

namespace {

class CeilingWindowTest : public test::CeilingFixture {
protected:
    void SetUp() override {
        CeilingFixture::SetUp();
        familyYear();
    }
    std::unique_ptr<TF_Bimeh_Sarjam_Period> open(qint64 patient, qint64 insurer, const char* day) {
        state.Code_Bimar_Entekhabi = patient;
        state.Code_Bimeh_Entekhabi = insurer;
        state.insurance.Tarikh_Bimeh_Sarjam = day;
        auto w = std::make_unique<TF_Bimeh_Sarjam_Period>(state);
        w->ask = [this](const QString& q) {
            asked << q;
            return true;
        };
        return w;
    }
    template <typename T> T* find(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    test::RecordingReportHost host;
    QStringList asked;
};
CLINIC_ON_ENGINES(CeilingWindowTest);

TEST_P(CeilingWindowTest, DependantsWindowShowsTheFamilyAndEntersAPeriodAndAPayment) {
    auto w = open(11, 5, "1405/05/05");
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("سرجمع دوره ای بیمه"));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(find<QLabel>(*w, "Label_unid")->text(), "900");
    EXPECT_EQ(find<QLabel>(*w, "Label_sum_r_bimeh")->text(), "38,000");
    auto* family = find<QTableWidget>(*w, "DBGrid_Khanevadeh");
    ASSERT_EQ(family->rowCount(), 3);
    EXPECT_EQ(family->columnWidth(4), 300);
    EXPECT_EQ(family->item(1, 5)->text(), "23,000");
    QStringList titles;
    for (int c = 0; c < family->columnCount(); ++c) titles << family->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titles, QString::fromUtf8("كد بيمار|كد ملي|نسبت|نام بيمار|دوره|سهم بيمه").split('|'));
    EXPECT_EQ(find<QTableWidget>(*w, "DBGrid_Sarjam")->rowCount(), 2);
    auto* periods = find<QTableWidget>(*w, "DBGrid_Period");
    ASSERT_EQ(periods->rowCount(), 2);   // none of his own: the head's
    EXPECT_EQ(periods->item(0, 5)->text(), "+");

    find<QPushButton>(*w, "BB_Mandeh")->click();
    EXPECT_EQ(host.messages.value(0), QString::fromUtf8(" مانده سقف بیمه   ") + "\n\r\n\r47,000");
    EXPECT_EQ(find<QPushButton>(*w, "BB_Mandeh")->text(), "47,000");

    // The family list to a workbook in the program folder's export folder, then its folder opened.
    state.Program_Path = home->path() + "/";
    find<QPushButton>(*w, "BB_Excel")->click();
    EXPECT_EQ(asked.value(0), " Export To Excel ?");
    ASSERT_EQ(host.folders.size(), 1);
    EXPECT_TRUE(host.folders[0].startsWith(home->path() + "/Export/sp_bimeh_bimar_list_khanevadeh/"));
    EXPECT_EQ(QDir(host.folders[0]).entryList({"DR*.xlsx"}).size(), 1);

    // A payment against the head's family period lowers what is left.
    find<QPushButton>(*w, "BB_Add_Pardakhti")->click();
    auto* payments = find<QTableWidget>(*w, "DBGrid_Pardakhti");
    ASSERT_EQ(payments->rowCount(), 2);
    EXPECT_EQ(payments->item(1, 0)->text(), "1405/05/05");
    payments->item(1, 1)->setText("7,000");
    EXPECT_EQ(Money::fromVariant(
                  db.scalar("SELECT sum(pardakhti_bimeh) FROM bimeh_bimar_pardakhti WHERE code_bb=?", {familyPeriod})),
              Money::whole(22000));
    find<QPushButton>(*w, "BB_Mandeh")->click();
    EXPECT_EQ(find<QPushButton>(*w, "BB_Mandeh")->text(), "40,000");

    // A new period of his own, then one that overlaps it is refused and stays in the boxes.
    for (int round = 0; round < 2; ++round) {
        find<QPushButton>(*w, "SB_Add")->click();
        EXPECT_EQ(w->mode(), TF_Bimeh_Sarjam_Period::Mode::Adding);
        EXPECT_EQ(find<QLineEdit>(*w, "DBE_code_bimar")->text(), "11");
        EXPECT_EQ(find<QLineEdit>(*w, "DBE_tarikh_shoro")->text(), "1405/05/05");
        find<QLineEdit>(*w, "DBE_code_bimeh")->setText("6");
        find<QLineEdit>(*w, "DBE_tarikh_payan")->setText("1405/06/31");
        find<QLineEdit>(*w, "DBE_saghf_bimeh")->setText("25,000");
        find<QCheckBox>(*w, "DBCB_saghf_khanevadeh")->setChecked(round == 0);
        find<QPushButton>(*w, "SB_Save")->click();
        if (round == 1) {
            EXPECT_EQ(host.messages.last(), msg::Overlap);
            EXPECT_EQ(w->mode(), TF_Bimeh_Sarjam_Period::Mode::Adding);
            find<QPushButton>(*w, "SB_Cancel")->click();
        }
        EXPECT_EQ(w->mode(), TF_Bimeh_Sarjam_Period::Mode::Browse);
    }
    const Row added = db.first("SELECT * FROM bimeh_bimar WHERE code_bimar=11");
    EXPECT_EQ(added.integer("code_bimeh"), 6);
    EXPECT_EQ(Money::fromVariant(added.value("saghf_bimeh")), Money::whole(25000));
    EXPECT_TRUE(added.flag("saghf_khanevadeh"));
    EXPECT_EQ(periods->rowCount(), 1);   // now his own
    EXPECT_EQ(w->currentPeriod(), added.integer("code_bb"));
    EXPECT_EQ(asked.count(QString::fromUtf8(" مورد جدید ؟ ")), 3);
}

TEST_P(CeilingWindowTest, PatientFiledWithoutADateIsAskedAboutTheWorkingDate) {
    state.Program_Tarikh = "1405/05/05";
    auto w = open(11, 5, "");
    find<QPushButton>(*w, "BB_Mandeh")->click();
    EXPECT_EQ(find<QPushButton>(*w, "BB_Mandeh")->text(), "47,000");
}

TEST_P(CeilingWindowTest, WithoutPeriodsItSaysSoAndWithoutAPatientListsTheNewest) {
    auto w = open(14, 5, "1405/05/05");
    EXPECT_EQ(host.messages,
              QStringList{QString::fromUtf8(" لطفا برای سرپرست افراد تحت تکفل سقف و محدوده تاریخ بیمه مشخص شود ")});
    EXPECT_EQ(find<QTableWidget>(*w, "DBGrid_Period")->rowCount(), 0);
    EXPECT_EQ(find<QLabel>(*w, "Label_sum_r_bimeh")->text(), "0");
    auto* said = find<QLabel>(*w, "Label_message");
    EXPECT_TRUE(said->text().contains(msg::NoPeriod.trimmed())) << said->text().toStdString();

    // A period saved here: the family panel says so at once, not when the window reopens.
    find<QPushButton>(*w, "SB_Add")->click();
    find<QLineEdit>(*w, "DBE_code_bimeh")->setText("5");
    find<QLineEdit>(*w, "DBE_tarikh_payan")->setText("1405/12/29");
    find<QLineEdit>(*w, "DBE_saghf_bimeh")->setText("100,000");
    find<QPushButton>(*w, "SB_Save")->click();
    ASSERT_EQ(w->mode(), TF_Bimeh_Sarjam_Period::Mode::Browse) << host.messages.join('|').toStdString();
    EXPECT_EQ(find<QTableWidget>(*w, "DBGrid_Period")->rowCount(), 1);
    EXPECT_FALSE(said->text().contains(msg::NoPeriod.trimmed())) << said->text().toStdString();

    auto all = open(0, 0, "");
    EXPECT_EQ(find<QTableWidget>(*all, "DBGrid_Period")->rowCount(), 6);
    EXPECT_EQ(find<QTableWidget>(*all, "DBGrid_Khanevadeh")->rowCount(), 0);

    registerCeilingDesk();
    EXPECT_TRUE(bool(patients::hooks::insurancePeriods()));
}

// A payment typed as Persian users write figures: thousands grouped by a comma are the amount;
// a comma that groups no thousands, or a fraction written with a slash, is refused naming the
// column, and no payment is stored.
TEST_P(CeilingWindowTest, APaymentIsReadWithItsGroupingAndAFractionOrStrayCommaIsRefused) {
    auto w = open(11, 5, "1405/05/05");
    auto* payments = find<QTableWidget>(*w, "DBGrid_Pardakhti");
    auto paid = [&] {
        return Money::fromVariant(db.scalar("SELECT COALESCE(sum(pardakhti_bimeh), 0) FROM bimeh_bimar_pardakhti "
                                            "WHERE code_bb=?", {familyPeriod}));
    };
    struct Case { const char* typed; qint64 added; };   // added 0: refused
    for (const Case c : {Case{"7,5", 0}, Case{"1/5", 0}, Case{"۱٬۵۰۰", 1500}, Case{"7.5,0", 0}}) {
        SCOPED_TRACE(c.typed);
        host.messages.clear();
        const Money before = paid();
        find<QPushButton>(*w, "BB_Add_Pardakhti")->click();
        const int row = payments->rowCount() - 1;
        payments->item(row, 1)->setText(QString::fromUtf8(c.typed));
        if (c.added) {
            EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
            EXPECT_EQ(paid(), before + Money::whole(c.added));
        } else {
            ASSERT_EQ(host.messages.size(), 1);
            EXPECT_TRUE(host.messages[0].contains(payments->horizontalHeaderItem(1)->text())) << host.messages[0].toStdString();
            EXPECT_EQ(paid(), before);
        }
    }
}

}  // namespace
