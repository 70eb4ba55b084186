#include "core/lookup_tables/LookupStore.h"
#include "core/settings_ui/LookupGridPanel.h"
#include "core/settings_ui/Prompts.h"
#include "core/state/AppState.h"
#include "patients/checkup_ui/TF_VisitCodeList.h"
#include "patients/checkup_ui/TF_checkup.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/tests/CheckupDeskFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::checkup;

namespace {

class VisitReasonsTest : public test::CheckupDeskTest {
protected:
    void SetUp() override {
        CheckupDeskTest::SetUp();
        saved = settingswindow::prompts();
        settingswindow::prompts().ask = [](QWidget*, const QString&) { return true; };
        settingswindow::prompts().tell = [this](QWidget*, const QString& t) { messages << t; };
    }
    void TearDown() override {
        settingswindow::prompts() = saved;
        resetCheckupDeskHooks();
        CheckupDeskTest::TearDown();
    }
    // Selects the row of the code and presses the key on the grid.
    static void press(TF_VisitCodeList& w, int row, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTableWidget* g = w.panel()->grid();
        g->setCurrentCell(row, 0);
        QTest::keyClick(g, key, mods);
    }
    QString name(const char* table, qint64 code) {
        const QString t = QString::fromLatin1(table);
        return db.scalar("SELECT name_" + t + " FROM " + t + " WHERE code_" + t + "=?", {code}).toString();
    }
    settingswindow::Prompts saved;
    QStringList messages;
};
CLINIC_ON_ENGINES(VisitReasonsTest);

TEST_P(VisitReasonsTest, OnlyAnAdministratorEditsWithEnter) {
    for (const VisitCodeList* list : {&visitReasons(), &visitOutcomes()}) {
        SCOPED_TRACE(list->table);
        for (bool admin : {false, true}) {
            state.Program_admin = admin;
            TF_VisitCodeList w(state, *list);
            EXPECT_EQ(w.windowTitle(), list->caption);
            QTableWidget* g = w.panel()->grid();
            EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "کد");
            EXPECT_EQ(g->horizontalHeaderItem(1)->text(), list->nameCaption);
            press(w, 0, Qt::Key_Return);
            EXPECT_EQ(w.panel()->isEditing(), admin);
            g->item(0, 1)->setText(admin ? "by admin" : "by user");
            press(w, 0, Qt::Key_Return);
            EXPECT_FALSE(w.panel()->isEditing());
        }
        EXPECT_EQ(name(list->table, list == &visitReasons() ? 1 : 5), "by admin");
    }
}

TEST_P(VisitReasonsTest, AReasonAVisitUsesIsNotDeleted) {
    state.Program_admin = true;
    const qint64 visit = admit(1, Today, "08:00");
    db.exec("UPDATE morajeat SET code_hadese=1 WHERE code_morajeh=?", {visit});
    TF_VisitCodeList w(state, visitReasons());
    press(w, 0, Qt::Key_Delete, Qt::ControlModifier);   // 1 "Fall": used
    EXPECT_EQ(messages, QStringList{lookups::kRefusedInUse});
    EXPECT_EQ(name("hadese", 1), "Fall");
    press(w, 1, Qt::Key_Delete, Qt::ControlModifier);   // 2 "Burn": unused
    EXPECT_EQ(db.scalar("SELECT count(*) FROM hadese WHERE code_hadese=2").toInt(), 0);

    state.Program_admin = false;
    TF_VisitCodeList user(state, visitReasons());
    press(user, 0, Qt::Key_Delete, Qt::ControlModifier);
    db.exec("UPDATE morajeat SET code_hadese=NULL");
    press(user, 0, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(name("hadese", 1), "Fall") << "other users do not delete";
}

TEST_P(VisitReasonsTest, TheDeskShowsANameChangedInTheList) {
    patients::clinical::ScriptedPrompts prompts;
    admit(1, Today, "08:00");
    db.exec("UPDATE morajeat SET code_hadese=1");
    QStringList listsOpened;
    checkupDeskHooks().openList = [&](AppState&, QWidget*, const QString& cls) {
        listsOpened << cls;
        if (cls == "TF_hadese") db.exec("UPDATE hadese SET name_hadese='Fall from height' WHERE code_hadese=1");
        else db.exec("INSERT INTO natije_morajeh (code_natije_morajeh, name_natije_morajeh) VALUES (6, 'Sprain')");
    };
    TF_checkup desk(state);
    desk.findChild<QPushButton*>("BB_Hadese")->click();
    desk.findChild<QPushButton*>("BB_natigeh_morajeh")->click();
    EXPECT_EQ(listsOpened, (QStringList{"TF_hadese", "TF_natije_morajeh"}));
    EXPECT_EQ(desk.findChild<QComboBox*>("DBLCB_name_hadese")->currentText(), "Fall from height");
    EXPECT_EQ(desk.findChild<QTableWidget*>("DBG_Morajeat")->item(0, 1)->text(), "Fall from height");
    EXPECT_GE(desk.findChild<QComboBox*>("DBLCB_name_natije_morajeh")->findText("Sprain"), 0);
}

}  // namespace
