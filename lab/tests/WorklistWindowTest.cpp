#include "core/module/Registry.h"
#include "core/tests/PdfText.h"
#include "core/tests/RecordingReportHost.h"
#include "lab/tests/WorklistFixture.h"
#include "lab/prompts_ui/Prompts.h"
#include "lab/worklists_ui/TF_List_kar_azmayeshgah.h"
#include "lab/worklists/WorklistLayouts.h"
#include "core/testing/TypedKeys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::worklists;

namespace {

// The words a page shows, without pdftotext's direction marks and presentation forms.
QString words(const report::Rendered& r) {
    QString t = test::pageText(r, {"-layout"}).normalized(QString::NormalizationForm_KC);
    t.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    return t;
}

class WorklistWindowTest : public test::WorklistFixture {
protected:
    void SetUp() override {
        WorklistFixture::SetUp();
        state.Program_Tarikh = "1403/05/01";
        state.Computer_Name = "desk-1";
        lab::prompts::setPromptHook({[this](const QString& t) { told << t; }, [this](const QString& t) { asked << t; return answer; }});
    }
    void TearDown() override {
        lab::prompts::setPromptHook({});
        WorklistFixture::TearDown();
    }
    QLineEdit* box(QWidget& w, const char* name) {
        auto* e = w.findChild<QLineEdit*>(name);
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    static void enter(QLineEdit* e) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(e, &in);
    }
    test::RecordingReportHost host;
    QStringList told, asked;
    bool answer = true;
};
CLINIC_ON_ENGINES(WorklistWindowTest);

TEST_P(WorklistWindowTest, EveryListHasItsButtonAndTheMenuOpensTheWindow) {
    const WindowFactory create = modules::window("TF_List_kar_azmayeshgah");
    ASSERT_TRUE(bool(create));
    std::unique_ptr<QWidget> opened(create(state, nullptr));
    auto* w = qobject_cast<TF_List_kar_azmayeshgah*>(opened.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("ليست كار آزمايشگاه"));
    for (const Worklist& list : allWorklists()) {
        QPushButton* b = w->button(list.button);
        ASSERT_NE(b, nullptr) << list.button.toStdString();
        EXPECT_EQ(b->objectName(), "B_" + QString(list.button).replace(' ', '_'));
    }
}

// The working date fills an empty date box when entered (the "from" box from the start);
// the last code box always takes the largest order code.
TEST_P(WorklistWindowTest, BoxesFillFromTheWorkingDateAndTheLargestCode) {
    TF_List_kar_azmayeshgah w(state);
    EXPECT_EQ(box(w, "E_Tarikh_From")->text(), "1403/05/01");
    QLineEdit* to = box(w, "E_Tarikh_To");
    enter(to);
    EXPECT_EQ(to->text(), "1403/05/01");
    to->setText("1403/05/09");
    enter(to);
    EXPECT_EQ(to->text(), "1403/05/09");
    QLineEdit* last = box(w, "E_Code_Noskheh_To");
    last->setText("3");
    enter(last);
    EXPECT_EQ(last->text(), "106");
}

// No builds nothing; Yes builds this workstation's list and previews its layout with the
// dates that were set, the patients, the marks and the turn range where the layout has one.
TEST_P(WorklistWindowTest, ButtonAsksThenPreviewsTheBuiltList) {
    TF_List_kar_azmayeshgah w(state);
    box(w, "E_Tarikh_From")->setText("1403/05/01");
    box(w, "E_Tarikh_To")->setText("1403/05/03");
    answer = false;
    w.button("Ferritin")->click();
    EXPECT_EQ(asked, QStringList{"  Ferritin   "});
    EXPECT_TRUE(host.previews.isEmpty());

    answer = true;
    w.button("Ferritin")->click();
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_EQ(worklistRows(db, sessionKey(state)).rowCount(), 2);
    const QString page = words(host.previews.back());
    for (const char* word : {"Ferritin", "تاريخ از", "1403/05/01", "تا", "1403/05/03", "Ali Ahmadi", "Reza Nouri", "Ferri",
                             "101", "103", "*"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(word))) << word << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains("Sara")) << page.toStdString();
    EXPECT_FALSE(page.contains("To:")) << page.toStdString();

    // A list with a turn range: one build whose rows share a turn shows it twice.
    box(w, "E_Tarikh_From")->setText("1403/05/03");
    box(w, "E_Tarikh_To")->clear();
    w.button("Hematology 2")->click();
    const QString hem = words(host.previews.back());
    EXPECT_TRUE(hem.contains("8 To: 8")) << hem.toStdString();
    EXPECT_TRUE(hem.contains("Hematology Work List")) << hem.toStdString();
    EXPECT_FALSE(hem.contains("1403/05/01")) << hem.toStdString();
}

TEST_P(WorklistWindowTest, TextListPrintsNamesAgesAndTheListName) {
    TF_List_kar_azmayeshgah w(state);
    box(w, "E_Tarikh_From")->clear();
    w.button("Hematology 1")->click();
    EXPECT_EQ(w.listName(), "Hematology");
    EXPECT_EQ(w.turns().first, "5");
    EXPECT_EQ(w.turns().last, "8");
    ASSERT_EQ(host.previews.size(), 1);
    const QString page = words(host.previews.back());
    // Right-to-left lines come back reversed: ".\\" reads "\\.".
    for (const char* word : {"Hematology", "5 To: 8", "ساله", "Ali Ahmadi", "\\. CBC PT", "\\. CBC"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(word))) << word << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(QString::fromUtf8("تاريخ از"))) << page.toStdString();
}

// The boxes take what a Persian keyboard types: the order codes in Persian or Arabic-Indic
// digits as they are typed, the dates short or in any digits. The list holds the orders of
// the days and codes they name, and its heading prints the days as the rows keep them.
TEST_P(WorklistWindowTest, BoxesTakePersianDigitsAndTheHeadingPrintsTheDaysInLatinOnes) {
    TF_List_kar_azmayeshgah w(state);
    QLineEdit* from = box(w, "E_Code_Noskheh_From");
    QLineEdit* to = box(w, "E_Code_Noskheh_To");
    for (const auto& [e, typed, held] : {std::tuple{from, "۱۰۱", "101"}, {to, "١٠٣", "103"}}) {
        e->clear();
        test::typeCharacters(e, QString::fromUtf8(typed));
        EXPECT_EQ(e->text(), held) << typed;
    }
    test::typeCharacters(from, QStringLiteral("a"));
    EXPECT_EQ(from->text(), "101") << "letters are still refused";
    box(w, "E_Tarikh_From")->setText(QStringLiteral("۱۴۰۳/۰۵/۰۱"));
    box(w, "E_Tarikh_To")->setText("1403/5/3");
    w.button("Ferritin")->click();
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_EQ(worklistRows(db, sessionKey(state)).rowCount(), 2);   // 101 and 103; 107 is past the codes
    const QString page = words(host.previews.back());
    for (const char* word : {"1403/05/01", "1403/05/03", "101", "103"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(word))) << word << "\n" << page.toStdString();
    for (const char* word : {"۱۴۰۳", "1403/5/3"})
        EXPECT_FALSE(page.contains(QString::fromUtf8(word))) << word << "\n" << page.toStdString();
}

}  // namespace
