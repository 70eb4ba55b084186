// The per-patient sheet window on admission's current line: a sheet created from the entry
// strip with the line's and the patient's values, the line linked and released only through
// admission's session, the refusals with their messages, and the insurance-number dialog.
#include "core/module/NamedHooks.h"
#include "core/procedures/Procedures.h"
#include "insurance/deletes/SheetDeletes.h"
#include "insurance/sheets/PatientSheets.h"
#include "insurance/sheets_ui/TF_sh_bimeh_bimar.h"
#include "insurance/sheets_ui/TForm_Noskhehha.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/AdmissionSession.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/tests/AdmissionFixture.h"
#include "reception/visit/VisitStore.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::sheets;

namespace {

class SheetWindowTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        state.Program_Tarikh_Shift = state.Program_Tarikh;
        state.Program_Code_Shift = 1;
        for (const char* r : {"ab_show_list_paziresh", "ab_insert_noskheh", "ab_del_noskheh"}) state.rights.insert(r, 1);
        set("settingb", "check_Active_Bimar_for_Paziresh", 1);
        db.exec("UPDATE bimaran SET sh_bimeh='99887766', tavalod='1380/01/01', tarikh_etebar_daftar='1403/12/29',"
                " code_gens=1 WHERE code_bimar=100");
        desk = std::make_unique<reception::admission::TF_Paziresh>(state);
        desk->ask = [](const QString&) { return false; };
        desk->tell = [](const QString&) {};
        line = reception::admission::session::appendLine({{"code_bimar", 100}, {"code_pezeshk", 5}, {"code_darman", 7}, {"code_bimeh", 2},
                                     {"code_bakhsh", 1}, {"code_gens", 1}});
    }
    // The window on admission's current line, answering its questions from `answers` (Yes
    // when empty) and recording what it asks and tells.
    std::unique_ptr<TForm_Noskhehha> window() {
        auto w = std::make_unique<TForm_Noskhehha>(db, state, *reception::admission::session::currentLine());
        w->ask = [this](const QString& q) {
            asked << q;
            return answers.isEmpty() ? true : answers.takeFirst();
        };
        w->tell = [this](const QString& t) { told << t; };
        w->askNumber = [] { return QString("55555"); };
        return w;
    }
    static QLineEdit* box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    static void enter(QWidget* target) { QTest::keyClick(target, Qt::Key_Return); }
    static void focusIn(QWidget* target) {
        QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(target, &e);
    }
    void fill(QWidget& w, const QString& page, const QString& date, const QString& validity,
              const QString& diagnosis = {}, const QString& serial = {}) {
        box(w, "E_Shomare_Safeh")->setText(page);
        box(w, "E_Tarikh_Noskheh")->setText(date);
        enter(box(w, "E_Tarikh_Noskheh"));   // copies the date into the service dates
        box(w, "E_Tarikh_Etebar")->setText(validity);
        box(w, "E_Code_Tashkhis")->setText(diagnosis);
        box(w, "E_Serialn")->setText(serial);
    }
    qint64 sheets() { return count("SELECT COUNT(*) FROM noskhehha"); }
    reception::visit::VisitLine stored() { return *reception::visit::load(db, line.code()); }

    std::unique_ptr<reception::admission::TF_Paziresh> desk;
    reception::visit::VisitLine line;
    QList<bool> answers;
    QStringList asked, told;
};
CLINIC_ON_ENGINES(SheetWindowTest);

TEST_P(SheetWindowTest, WindowAndQuickTotalsAreRegistered) {
    EXPECT_TRUE(modules::hasHook("TForm_Noskhehha"));
    EXPECT_TRUE(procedures::isRegistered(QuickTotalsOperation));
    auto w = window();
    EXPECT_EQ(w->windowTitle(), msg::WindowCaption);
    EXPECT_TRUE(w->isModal());
}

// The strip's dates, Enter through the boxes, the new sheet with the line's and the patient's
// values; then Enter in the grid links the line through admission and stores the validity on
// the patient.
TEST_P(SheetWindowTest, SheetIsCreatedFromTheStripAndLinkedThroughAdmission) {
    auto w = window();
    focusIn(box(*w, "E_Tarikh_Noskheh"));
    EXPECT_EQ(box(*w, "E_Tarikh_Noskheh")->text(), "1403/05/10");   // the working date
    box(*w, "E_Tarikh_Noskheh")->setText("1403/05/08");
    enter(box(*w, "E_Tarikh_Noskheh"));
    EXPECT_EQ(box(*w, "E_Tarikh_Aval")->text(), "1403/05/08");
    EXPECT_EQ(box(*w, "E_Tarikh_Akhar")->text(), "1403/05/08");
    focusIn(box(*w, "E_Tarikh_Etebar"));
    EXPECT_EQ(box(*w, "E_Tarikh_Etebar")->text(), "1403/12/29");   // the patient's booklet
    box(*w, "E_Shomare_Safeh")->setText("12");
    box(*w, "E_Serialn")->setText(" S-1 ");
    box(*w, "E_Tarikh_Etebar")->setText("1404/01/15");
    enter(box(*w, "E_Serialn"));
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    ASSERT_EQ(sheets(), 1);
    const Row s = db.first("SELECT * FROM noskhehha");
    const std::vector<std::pair<const char*, QString>> expected = {
        {"code_bimar", "100"}, {"code_pezeshk", "5"}, {"code_bimeh", "2"}, {"code_bakhsh", "1"},
        {"tarikh", line.text("tarikh")}, {"code_noa_khadamat", "22"}, {"code_gens", "1"},
        {"shomare_safeh_noskheh", "12"}, {"tarikh_noskheh", "1403/05/08"}, {"tarikh_etebar_daftar", "1404/01/15"},
        {"RD_Tarikh_Aval", "1403/05/08"}, {"LD_Tarikh_Akhar", "1403/05/08"}, {"serialn", "S-1"},
        {"sh_bimeh", "99887766"}, {"sen", "23"}, {"code_goroh_pezeshk", "1"}, {"code_user_insert", "3"},
        {"code_shobeh", "1"}};
    for (const auto& [column, value] : expected) EXPECT_EQ(s.text(column), value) << column;
    EXPECT_TRUE(s.value("DD_Code_Tashkhis").isNull());
    EXPECT_EQ(stored().integer("code_noskheh"), 0);   // not linked yet
    ASSERT_EQ(w->currentRow(), 0);

    enter(w->findChild<QTableView*>("DBGrid1"));
    EXPECT_EQ(asked, QStringList{msg::askLink("12", "1403/05/08", "1404/01/15")});
    EXPECT_EQ(stored().integer("code_noskheh"), s.integer("code_noskheh"));
    EXPECT_EQ(reception::admission::session::currentLine()->integer("code_noskheh"), s.integer("code_noskheh"));
    EXPECT_EQ(db.scalar("SELECT tarikh_etebar_daftar FROM bimaran WHERE code_bimar=100").toString(), "1404/01/15");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(desk->context().tag, reception::admission::TagPerson);
}

// Each refusal shows its message and adds nothing; the duplicate question adds only on Yes,
// with the line's shift.
TEST_P(SheetWindowTest, CreateRefusalsAndTheDuplicateQuestion) {
    struct Case {
        const char* name;
        QString page, date, validity;
        bool right;
        QString message;
    };
    const std::vector<Case> cases = {
        {"no page", "", "1403/05/08", "1403/06/01", true, msg::Incomplete},
        {"page 0", "0", "1403/05/08", "1403/06/01", true, msg::Incomplete},
        {"short date", "3", "1403/5/8", "1403/06/01", true, msg::Incomplete},
        {"no such day", "3", "1403/05/08", "1403/07/31", true, msg::Incomplete},
        {"no right", "3", "1403/05/08", "1403/06/01", false, msg::NoRight},
        {"validity first", "3", "1403/05/08", "1403/05/07", true, msg::ValidityBeforeSheetDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        state.rights.insert("ab_insert_noskheh", c.right ? 1 : 0);
        auto w = window();
        fill(*w, c.page, c.date, c.validity);
        enter(box(*w, "E_Tarikh_Etebar"));
        EXPECT_EQ(told, QStringList{c.message});
        EXPECT_EQ(sheets(), 0);
    }
    state.rights.insert("ab_insert_noskheh", 1);
    state.Program_Code_Shift = 4;
    auto w = window();
    fill(*w, "3", "1403/05/08", "1403/06/01", "1234");
    enter(box(*w, "E_Code_Tashkhis"));
    ASSERT_EQ(sheets(), 1);
    EXPECT_EQ(db.scalar("SELECT code_shift FROM noskhehha").toLongLong(), 4);   // the login's shift
    EXPECT_EQ(db.scalar("SELECT DD_Code_Tashkhis FROM noskhehha").toString(), "1234");
    EXPECT_TRUE(asked.isEmpty());
    answers = {false};
    enter(box(*w, "E_Code_Tashkhis"));
    EXPECT_EQ(asked, QStringList{msg::AskDuplicate});
    EXPECT_EQ(sheets(), 1);
    answers = {true};
    enter(box(*w, "E_Code_Tashkhis"));
    ASSERT_EQ(sheets(), 2);
    EXPECT_EQ(db.scalar("SELECT code_shift FROM noskhehha ORDER BY code_noskheh DESC LIMIT 1").toLongLong(),
              line.integer("code_shift"));   // answered Yes: the line's shift
    EXPECT_EQ(w->sheets().size(), 2u);
}

// The delete releases admission's line when it points to the sheet, leaves it alone when it
// does not, and refuses while other lines still point to the sheet.
TEST_P(SheetWindowTest, DeleteReleasesOnlyAdmissionsLine) {
    const auto newSheet = [&](const char* page) {
        return createSheet(db, state,
                           {{"code_bimar", 100}, {"shomare_safeh_noskheh", page}, {"tarikh_noskheh", "1403/05/08"},
                            {"tarikh_etebar_daftar", "1403/06/01"}},
                           {});
    };
    const qint64 linked = newSheet("1");
    const qint64 other = newSheet("2");
    reception::admission::session::editCurrent([&](reception::visit::VisitLine& l) {
        l.set("code_noskheh", linked);
        l.setMoney("r_bimeh", Money::parse("7000"));
        l.setMoney("r_bimar", Money::parse("5345.6"));
        l.set("tedad_darman", 2);
        l.set("sharh_darman", "first");
    });
    const reception::visit::VisitLine before = stored();

    // The sheet the line does not point to goes; the line stays as it was.
    {
        auto w = window();
        w->setCurrentRow(1);
        w->findChild<QPushButton*>("BB_Delete")->click();
        EXPECT_EQ(asked, QStringList{msg::askDelete("2", "1403/05/08", "1403/06/01")});
        EXPECT_EQ(count("SELECT COUNT(*) FROM noskhehha WHERE code_noskheh=?", {other}), 0);
        EXPECT_EQ(stored().rowVersion(), before.rowVersion());
    }
    // Another line on the sheet: refused, nothing changes.
    const qint64 otherLine = line.code() + 1000;
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_noskheh, not_bimeh, tarikh) VALUES (?,100,?,0,?)",
            {otherLine, linked, line.text("tarikh")});
    told.clear();
    {
        auto w = window();
        w->setCurrentRow(0);
        w->findChild<QPushButton*>("BB_Delete")->click();
        EXPECT_EQ(told, QStringList{insurance::sheetdeletes::sheetHasLinesText()});
        EXPECT_EQ(count("SELECT COUNT(*) FROM noskhehha WHERE code_noskheh=?", {linked}), 1);
        EXPECT_EQ(stored().integer("code_noskheh"), linked);
    }
    // Only admission's line points to it: released, then the sheet goes.
    db.exec("UPDATE morajeat SET code_noskheh=0 WHERE code_morajeh=?", {otherLine});
    told.clear();
    {
        auto w = window();
        w->setCurrentRow(0);
        answers = {false};
        w->findChild<QPushButton*>("BB_Delete")->click();   // answered No: nothing
        EXPECT_EQ(count("SELECT COUNT(*) FROM noskhehha WHERE code_noskheh=?", {linked}), 1);
        w->findChild<QPushButton*>("BB_Delete")->click();
        EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM noskhehha WHERE code_noskheh=?", {linked}), 0);
        EXPECT_TRUE(w->sheets().empty());
    }
    const reception::visit::VisitLine after = stored();
    EXPECT_EQ(after.integer("code_noskheh"), 0);
    EXPECT_EQ(after.money("r_bimeh"), Money());
    EXPECT_EQ(after.money("r_azad"), Money::whole(before.money("r_bimar").toWhole()));
    EXPECT_EQ(after.integer("tedad_darman"), 0);
    EXPECT_EQ(after.text("sharh_darman"), "first" + msg::DeletedSheetNote);
    EXPECT_EQ(desk->context().tag, reception::admission::TagPerson);
    // Without the delete right nothing is asked.
    const qint64 last = newSheet("3");
    state.rights.remove("ab_del_noskheh");
    asked.clear();
    auto w = window();
    w->setCurrentRow(0);
    w->findChild<QPushButton*>("BB_Delete")->click();
    EXPECT_EQ(told, QStringList{msg::NoRight});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM noskhehha WHERE code_noskheh=?", {last}), 1);
}

// The window opens on the line's own sheet (else the last one); a double-click links only
// sheets of positive codes, Enter any code.
TEST_P(SheetWindowTest, OpeningPositionAndTheDoubleClick) {
    set("settinga", "auto_code_noskheh", 0);
    const auto newSheet = [&](const char* date) {
        return createSheet(db, state, {{"code_bimar", 100}, {"shomare_safeh_noskheh", 1}, {"tarikh_noskheh", date}}, {});
    };
    const qint64 early = newSheet("1403/01/01");
    newSheet("1403/03/01");
    const qint64 middle = newSheet("1403/02/01");
    ASSERT_LT(middle, 0);
    EXPECT_EQ(window()->currentRow(), 2);   // by date: the last sheet
    reception::admission::session::editCurrent([&](reception::visit::VisitLine& l) { l.set("code_noskheh", early); });
    auto w = window();
    EXPECT_EQ(w->currentRow(), 0);
    w->setCurrentRow(1);
    w->linkCurrent(true);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(stored().integer("code_noskheh"), early);
    w->linkCurrent(false);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(stored().integer("code_noskheh"), middle);
    // The validity box was never filled: the patient keeps his date.
    EXPECT_EQ(db.scalar("SELECT tarikh_etebar_daftar FROM bimaran WHERE code_bimar=100").toString(), "1403/12/29");
}

// A save admission refuses stops the command with admission's message: the line keeps its
// sheet, the patient his validity, the window stays open.
TEST_P(SheetWindowTest, RefusedSaveStopsTheWindow) {
    const qint64 code = createSheet(db, state,
                                    {{"code_bimar", 100}, {"shomare_safeh_noskheh", 4}, {"tarikh_noskheh", "1403/05/08"},
                                     {"tarikh_etebar_daftar", "1403/06/01"}},
                                    {});
    auto w = window();
    db.exec("UPDATE bimaran SET Active=0 WHERE code_bimar=100");
    box(*w, "E_Tarikh_Etebar")->setText("1404/02/02");
    w->linkCurrent(false);
    EXPECT_EQ(told.last(), reception::admission::msg::InactivePatientSave);
    EXPECT_EQ(stored().integer("code_noskheh"), 0);
    EXPECT_EQ(db.scalar("SELECT tarikh_etebar_daftar FROM bimaran WHERE code_bimar=100").toString(), "1403/12/29");
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM noskhehha WHERE code_noskheh=?", {code}), 1);
}

// Enter in a filled box hands the trimmed number back; a blank box keeps the dialog and,
// when left, says so.
TEST_P(SheetWindowTest, InsuranceNumberDialog) {
    TF_sh_bimeh_bimar d;
    QStringList said;
    d.tell = [&](const QString& t) { said << t; };
    EXPECT_EQ(d.windowTitle(), msg::InsuranceNumberCaption);
    d.show();
    enter(d.box());
    EXPECT_TRUE(d.isVisible());
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(d.box(), &out);
    EXPECT_EQ(said, QStringList{msg::BlankInsuranceNumber});
    d.box()->setText("  4455  ");
    enter(d.box());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.number(), "4455");
}

}  // namespace
