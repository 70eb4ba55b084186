// The admission desk acts on the list it shows: after each of its own writes the list shown
// comes back on the written line (its neighbour when gone, none with the form empty), F6 and
// F7 act on that line or on nothing, and the routines behind the bulk commands, prints and
// scripts read exactly the rows the grid shows, in its order.
#include "AdmissionFixture.h"
#include "core/app_ui/MainForm.h"
#include "core/tests/RecordingReportHost.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/DeskPickers.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/admission_ui/VisitListModel.h"
#include "reception/patient_prints/PatientStatements.h"
#include "reception/search/FilterHandOver.h"
#include "reception/search/SearchConditions.h"
#include "core/time/Clock.h"
#include "reception/list_ops/ListWorkbooks.h"
#include "reception/printed_lists/ListBasics.h"
#include "reception/scripts/TariffScripts.h"
#include "reception/scripts/VisitUpdateScript.h"
#include "reception/visit/VisitListQuery.h"
#include "reception/visit/VisitStore.h"
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <functional>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

namespace {

constexpr qint64 A = -91, B = -92, C = -93, D = -94, E = -95;

class AdmissionShownListTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        saved = pickers();
        pickers().service = [](AppState& s, QWidget*) {
            s.Code_Darman_Entekhabi = 7;
            s.Code_Bimeh_Entekhabi = 2;
            s.reception.Code_Bakhsh_Entekhabi = 1;
            s.Code_Pezeshk_Entekhabi = 5;
        };
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, code_bimeh) VALUES (102,'Reza','Karimi',1,2)");
        set("setting", "show_list_on_open_paziresh", 1);
        set("setting", "print_ghabz_bimar", 1);
        state.rights.insert("ab_show_list_paziresh", 1);
        for (const char* r : {"ab_Not_Finished", "ab_esterdad_paziresh_all", "ab_print_tekrari_ghabz"})
            state.rights.insert(r, 1);
    }
    void TearDown() override {
        pickers() = saved;
        AdmissionTest::TearDown();
    }
    void stored(qint64 code, qint64 bimar, const char* tarikh, qint64 user) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_pezeshk, code_bimeh, code_bakhsh, code_darman,"
                " tedad_darman, tarikh, code_shift, code_user_insert, r_azad, r_bed, r_bes, row_version)"
                " VALUES (?,?,5,2,1,7,1,?,1,?,?,?,0,0)",
                {code, bimar, tarikh, user, Money::whole(1000).toVariant(), Money::whole(1000).toVariant()});
    }
    // A search of the fourth month (A, B, C), not the day's list (D); E is another user's.
    void lines() {
        db.exec("DELETE FROM morajeat");
        stored(A, 102, "1403/04/01", 3);
        stored(B, 100, "1403/04/02", 3);
        stored(C, 102, "1403/04/03", 3);
        stored(D, 100, "1403/05/10", 3);
        stored(E, 102, "1403/05/10", 9);
    }
    // The service picker fills the user's basket with one service (8) for doctor 5; the desk
    // (opened with the several-services switch on) then writes it as a line of the working date.
    void basketPicker() {
        pickers().service = [this](AppState& s, QWidget*) {
            db.exec("INSERT INTO darmanha_select (code_user_insert, computer_name, insert_time, code_bimeh, code_bakhsh,"
                    " code_darman, tedad) VALUES (?,?,?,2,2,8,1)",
                    {s.Program_Code_User, s.Computer_Name, Clock::now()});
            s.Code_Pezeshk_Entekhabi = 5;
        };
    }
    // The listed line `code` made current, as the user clicks it.
    static void choose(QTableView* grid, qint64 code) {
        auto& m = dynamic_cast<VisitListModel&>(*grid->model());
        m.readAll();
        ASSERT_GE(m.rowOfCode(code), 0) << code;
        grid->setCurrentIndex(m.index(m.rowOfCode(code), 0));
    }
    // This user's lines of the working date and shift: the sums after the desk's own writes.
    Money daySums() {
        return Money::fromVariant(db.scalar("SELECT SUM(r_bed) FROM morajeat WHERE tarikh=? AND code_shift=? AND"
                                            " code_user_insert=?",
                                            {state.Program_Tarikh, state.Program_Code_Shift, state.Program_Code_User}));
    }
    static QString sumShown(TF_Paziresh& w) { return w.findChild<QLabel*>("DBT_s_r_bed")->text(); }
    DeskPickers saved;
};
CLINIC_ON_ENGINES(AdmissionShownListTest);

QList<qint64> gridCodes(QTableView* grid) {
    auto& model = dynamic_cast<VisitListModel&>(*grid->model());
    model.readAll();
    QList<qint64> out;
    for (int r = 0; r < model.rowCount(); ++r) out << model.rowAt(r).integer("code_morajeh");
    return out;
}

TEST_P(AdmissionShownListTest, EveryActionLeavesTheListOnTheLineItShowsAndTheRoutinesOnItsRows) {
    MainForm main(state);   // its refresh reaches the desk
    test::RecordingReportHost host;
    struct Case {
        const char* what;
        std::function<void(TF_Paziresh&, QTableView*)> act;
        std::optional<qint64> current;   // the line current after, none for nullopt
        QList<qint64> listed;            // the grid's lines in its order (0: the line saved)
    };
    const auto editAndSave = [](TF_Paziresh& w, bool receipt) {
        w.ask = [receipt](const QString& q) { return q != msg::AskReceipt || receipt; };
        w.Edit_Morajeh();
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Edit);
        w.findChild<QLineEdit*>("DBE_sharh_darman")->setText("edited");
        w.Save_Morajeh();
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
    };
    const auto newLine = [](TF_Paziresh& w, const QString& tarikh) {
        w.ask = [](const QString& q) { return q != msg::AskReceipt; };
        w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
        w.Add_Morajeh();   // F5: the day's list, a new line
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
        if (!tarikh.isEmpty()) {
            ASSERT_TRUE(w.setTypingColumn("tarikh", tarikh));
        }
        w.Save_Morajeh();
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
    };
    const Case cases[] = {
        {"save a new line inside the list", [&](TF_Paziresh& w, QTableView*) { newLine(w, {}); }, 0, {D, 0}},
        {"save a new line outside the list",
         [&](TF_Paziresh& w, QTableView*) { newLine(w, QStringLiteral("1403/03/01")); }, std::nullopt, {D}},
        {"save an edit", [&](TF_Paziresh& w, QTableView*) { editAndSave(w, false); }, B, {A, B, C}},
        {"a receipt by its key", [](TF_Paziresh& w, QTableView*) { w.findChild<QAction*>("N118")->trigger(); }, B,
         {A, B, C}},
        {"a receipt after the save's question", [&](TF_Paziresh& w, QTableView*) { editAndSave(w, true); }, B,
         {A, B, C}},
        {"a flag double-clicked on another row",
         [](TF_Paziresh& w, QTableView* g) {
             auto& m = dynamic_cast<VisitListModel&>(*g->model());
             w.gridDoubleClicked(m.index(0, m.columnOf("select_print")));
         },
         A, {A, B, C}},
        {"the unfinished mark's key",
         [](TF_Paziresh& w, QTableView*) {
             QTest::keyClick(w.findChild<QWidget*>("DBCB_Not_Finished"), Qt::Key_Space);
         },
         B, {A, B, C}},
        {"a refund", [](TF_Paziresh& w, QTableView*) { w.Esterdad_Ghabz(); }, B, {A, B, C}},
        {"a delete: the next line", [](TF_Paziresh& w, QTableView*) { w.Del_Morajeh(); }, C, {A, C}},
        {"a basket for a new line",
         [this](TF_Paziresh& w, QTableView*) {
             const auto back = qScopeGuard([before = pickers()] { pickers() = before; });
             basketPicker();
             w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
             w.Add_Morajeh();   // F5: the day's list, then the picker and its basket
             ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
         },
         0, {D, 0}},
        {"a basket picked while a line is edited: the last basket line",
         [this](TF_Paziresh& w, QTableView* g) {
             Conditions day;
             day.add("m.tarikh=?", {QStringLiteral("1403/05/10")});
             w.deskView().showList(day, reception::visit::ListOrder::ByDate);
             choose(g, D);
             w.Edit_Morajeh();
             ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Edit);
             const auto back = qScopeGuard([before = pickers()] { pickers() = before; });
             basketPicker();
             state.Code_Bimar_Entekhabi = 100;
             w.findChild<QPushButton*>("BB_Select_Darman")->click();
             ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
         },
         0, {E, D, 0}},
        {"a list handed over",
         [](TF_Paziresh& w, QTableView*) {
             Conditions day;
             day.add("m.tarikh=?", {QStringLiteral("1403/05/10")});
             w.deskView().showList(day, reception::visit::ListOrder::ByDate);
         },
         std::nullopt, {E, D}},
        {"the patient's lines",
         [](TF_Paziresh& w, QTableView*) {
             w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
             w.Show_Morajeat_Bimar(true);
         },
         B, {B, D}},
        {"a title sort",
         [](TF_Paziresh& w, QTableView* g) {
             auto& m = dynamic_cast<VisitListModel&>(*g->model());
             emit g->horizontalHeader()->sectionClicked(m.columnOf("code_morajeh"));
             (void)w;
         },
         B, {C, B, A}},
        {"the main window's refresh", [&](TF_Paziresh&, QTableView*) { emit main.visitListRefreshRequested(); }, B,
         {A, B, C}},
        {"a stale refusal",
         [this](TF_Paziresh& w, QTableView*) {
             db.exec("UPDATE morajeat SET row_version=row_version+1 WHERE code_morajeh=?", {B});   // another desk
             w.Del_Morajeh();
         },
         B, {A, B, C}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines();
        set("setting", "show_multi_Select_darman", 1);   // an empty basket: one service, as typed
        TF_Paziresh w(state);
        QStringList said;
        w.ask = [](const QString& q) { return q != msg::AskReceipt; };
        w.tell = [](const QString&) {};
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* grid = w.findChild<QTableView*>("DBG_morajeat");
        Conditions search;
        search.add("m.tarikh BETWEEN ? AND ?", {QStringLiteral("1403/04/01"), QStringLiteral("1403/04/30")});
        w.deskView().showList(search, reception::visit::ListOrder::ByDate);
        ASSERT_EQ(gridCodes(grid), (QList<qint64>{A, B, C}));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);   // row 2, as the user moves there
        QTest::keyClick(grid, Qt::Key_Down);
        if (w.currentLine().code() != B) {
            grid->setCurrentIndex(grid->model()->index(1, 0));
        }
        ASSERT_EQ(w.currentLine().code(), B);

        c.act(w, grid);

        const qint64 written = db.scalar("SELECT MAX(code_morajeh) FROM morajeat").toLongLong();
        QList<qint64> listed = c.listed;
        for (qint64& k : listed)
            if (k == 0) k = written;
        const QList<qint64> shown = gridCodes(grid);
        EXPECT_EQ(shown, listed);
        std::optional<qint64> current = c.current;
        if (current == 0) current = written;
        EXPECT_EQ(w.shownList().key(), current);
        if (current) {
            ASSERT_TRUE(grid->currentIndex().isValid());
            EXPECT_EQ(shown.value(grid->currentIndex().row()), *current);
            EXPECT_TRUE(grid->selectionModel()->isRowSelected(grid->currentIndex().row(), {}));
            EXPECT_EQ(w.currentLine().code(), *current) << "the form shows the current line";
        } else {
            EXPECT_FALSE(grid->currentIndex().isValid());
            EXPECT_EQ(w.currentLine().code(), 0) << "no row, no line in the form";
        }

        // The routines of the bulk commands, prints, workbooks and scripts read the rows shown.
        const DeskView v = w.deskView();
        QList<qint64> routines;
        for (const Row& r : db.rows(reception::visit::listStatement(db, v.listFilter, v.orderBy(), {"code_morajeh"}),
                                    v.listFilter.values()))
            routines << r.integer("code_morajeh");
        EXPECT_EQ(routines, shown) << "what the bulk delete, paid-amount edit, marking, printed lists and script act on";

        // F6 asks about the current line (or says why it may not), and nothing without one;
        // F7 edits it (or says why not), or does nothing.
        w.ask = [&](const QString& q) {
            said << q;
            return false;
        };
        w.tell = [&](const QString& t) { said << t; };
        QTest::keyClick(grid, Qt::Key_F6);
        DeskContext ctx = desk();
        std::optional<reception::visit::VisitLine> line;
        if (current) line = reception::visit::load(db, *current);
        if (current) {
            ASSERT_TRUE(line.has_value());
            const QString refusal = canDelete(ctx, *line);
            EXPECT_EQ(said, QStringList{refusal.isEmpty() ? deleteQuestion(ctx, *line) : refusal});
        } else {
            EXPECT_TRUE(said.isEmpty());
        }
        said.clear();
        w.ask = [](const QString& q) { return q != msg::AskReceipt; };
        QTest::keyClick(grid, Qt::Key_F7);
        if (current && canEdit(ctx, *line).isEmpty()) {
            EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Edit);
            EXPECT_EQ(w.currentLine().code(), *current);
            w.Cancel_Morajeh();
        } else {
            EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
            EXPECT_EQ(said, current ? QStringList{canEdit(ctx, *line)} : QStringList{});
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_morajeh IN (?,?,?)", {A, B, C}),
                  QString(c.what).startsWith("a delete") ? 2 : 3)
            << "F6 answered no deletes nothing";
    }
}

// After the desk's own writes of lines, a save or a basket, the sums below the list are this
// user's lines of the working date and shift, whatever list the rows are; the desk's own
// reload keeps them.
TEST_P(AdmissionShownListTest, AfterASaveOrABasketTheSumsAreTheUsersDay) {
    MainForm main(state);   // its refresh reaches the desk
    struct Case {
        const char* what;
        bool basket;
    };
    for (const Case c : {Case{"a save", false}, Case{"a basket picked while a line is edited", true}}) {
        SCOPED_TRACE(c.what);
        lines();
        set("setting", "show_multi_Select_darman", 1);   // an empty basket: one service, as typed
        TF_Paziresh w(state);
        w.ask = [](const QString& q) { return q != msg::AskReceipt; };
        QStringList told;
        w.tell = [&](const QString& t) { told << t; };
        auto* grid = w.findChild<QTableView*>("DBG_morajeat");
        Conditions search;
        search.add("m.tarikh BETWEEN ? AND ?", {QStringLiteral("1403/04/01"), QStringLiteral("1403/04/30")});
        w.deskView().showList(search, reception::visit::ListOrder::ByDate);
        ASSERT_EQ(sumShown(w), Money::whole(3000).toDisplayText()) << "the search's sums";
        choose(grid, B);
        w.Edit_Morajeh();
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Edit);
        w.findChild<QLineEdit*>("DBE_sharh_darman")->setText("edited");
        if (c.basket) {
            const DeskPickers before = pickers();
            basketPicker();
            state.Code_Bimar_Entekhabi = 100;
            w.findChild<QPushButton*>("BB_Select_Darman")->click();
            pickers() = before;
        } else {
            w.Save_Morajeh();
        }
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Browse) << told.join('|').toStdString();
        EXPECT_EQ(gridCodes(grid), (QList<qint64>{A, B, C})) << "the rows stay the search's";
        EXPECT_EQ(reception::visit::load(db, B)->text("sharh_darman"), "edited");
        const Money day = daySums();
        EXPECT_EQ(day, Money::whole(1000) + (c.basket ? Money::whole(50000) : Money())) << "D, and the basket's line";
        EXPECT_EQ(sumShown(w), day.toDisplayText()) << "this user's day";
        emit main.visitListRefreshRequested();
        EXPECT_EQ(sumShown(w), day.toDisplayText()) << "the desk's own reload keeps them";
    }
}

// A list handed by a search, a statement or a print is a new list even when its conditions
// are those shown: run again after a save, it sums its own rows (not the day's the save left)
// and the title sort chosen over the list before is dropped.
TEST_P(AdmissionShownListTest, AListHandedAgainAfterASaveSumsItsOwnRows) {
    test::RecordingReportHost host;
    state.rights.insert("ab_report_darman", 1);
    const auto range = []() -> std::optional<Conditions> {
        Conditions c;
        c.add("m.tarikh BETWEEN ? AND ?", {QStringLiteral("1403/04/01"), QStringLiteral("1403/04/30")});
        return c;
    };
    const auto patientPrint = [range](patientprints::RangeForm form) {
        return [range, form](TF_Paziresh& w) {
            w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("102");   // the patient the desk works on
            admission::DeskView v = w.deskView();
            patientprints::printPatientRange(v, form, range);
        };
    };
    struct Case {
        const char* what;
        std::function<void(TF_Paziresh&)> hand;
        QList<qint64> listed;
    };
    const Case cases[] = {
        {"the management search",
         [this](TF_Paziresh& w) {
             w.askSearch = [this] {
                 reception::search::SearchCriteria c;
                 c.dates = {QStringLiteral("1403/04/01"), QStringLiteral("1403/04/30")};
                 reception::search::handOver(db, state, reception::search::buildFilter(c, {}));
                 return reception::search::TF_Search_Morajeat::Outcome::Searched;
             };
             w.managementSearch();
         },
         {A, B, C}},
        {"the patient's statement of a range", patientPrint(patientprints::RangeForm::Statement), {A, C}},
        {"the patient's A4 invoice", patientPrint(patientprints::RangeForm::InvoiceA4), {A, C}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines();
        TF_Paziresh w(state);
        w.ask = [](const QString& q) { return q != msg::AskReceipt; };
        QStringList told;
        w.tell = [&](const QString& t) { told << t; };
        auto* grid = w.findChild<QTableView*>("DBG_morajeat");
        auto& model = dynamic_cast<VisitListModel&>(*grid->model());
        const QString own = Money::whole(1000 * c.listed.size()).toDisplayText();
        c.hand(w);
        ASSERT_EQ(gridCodes(grid), c.listed);
        ASSERT_EQ(sumShown(w), own);
        emit grid->horizontalHeader()->sectionClicked(model.columnOf("code_morajeh"));
        ASSERT_FALSE(w.shownList().titleColumn().isEmpty());
        choose(grid, A);
        w.Edit_Morajeh();
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Edit);
        w.findChild<QLineEdit*>("DBE_sharh_darman")->setText("edited");
        w.Save_Morajeh();
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Browse) << told.join('|').toStdString();
        ASSERT_EQ(sumShown(w), daySums().toDisplayText()) << "after the save, the day's";
        ASSERT_NE(daySums().toDisplayText(), own);
        EXPECT_FALSE(w.shownList().titleColumn().isEmpty()) << "the desk's own reload keeps the title sort";

        c.hand(w);   // the same conditions again
        EXPECT_EQ(gridCodes(grid), c.listed);
        EXPECT_EQ(sumShown(w), own) << "the list's own sums";
        EXPECT_TRUE(w.shownList().titleColumn().isEmpty()) << "a new list, in its own order";
    }
}

}  // namespace

namespace {

// A title sort over a column with empty cells sorts in both directions, the empty cells as one
// group (first ascending, last descending), and the printed lists, workbooks and the update
// script list the lines where the grid shows them, on either engine.
TEST_P(AdmissionShownListTest, ATitleSortOverEmptyCellsListsPrintsAndScriptsAsTheGrid) {
    constexpr qint64 F = -96, G = -97;
    lines();
    stored(F, 100, "1403/04/04", 3);
    stored(G, 100, "1403/04/05", 3);
    // Descriptions: none, "b", blank, "a", none; insurer shares (never empty: NOT NULL) that
    // as text ("4e+05" from a double) would sort otherwise.
    const struct { qint64 code; QVariant sharh; QVariant bimeh; } cells[] = {
        {A, QVariant(), Money().toVariant()}, {B, "b", Money::whole(400000).toVariant()},
        {C, "", Money::whole(50000).toVariant()}, {F, "a", Money::whole(600000).toVariant()},
        {G, QVariant(), Money::whole(10).toVariant()},
    };
    for (const auto& c : cells)
        db.exec("UPDATE morajeat SET sharh_darman=?, r_bimeh=? WHERE code_morajeh=?", {c.sharh, c.bimeh, c.code});
    state.rights.insert("admin", 1);

    TF_Paziresh w(state);
    w.ask = [](const QString& q) { return q != msg::AskReceipt; };
    w.tell = [](const QString&) {};
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    auto& model = dynamic_cast<VisitListModel&>(*grid->model());
    Conditions search;
    search.add("m.tarikh BETWEEN ? AND ?", {QStringLiteral("1403/04/01"), QStringLiteral("1403/04/30")});
    w.deskView().showList(search, reception::visit::ListOrder::ByDate);
    ASSERT_EQ(gridCodes(grid), (QList<qint64>{A, B, C, F, G}));

    // Equal cells stand in the list's own order, whatever the sort before: the descriptions
    // of A and G are both empty, and the insurer sort before put G first.
    struct Click { const char* field; QList<qint64> ascending, descending; };
    const Click clicks[] = {
        {"r_bimeh", {A, G, C, B, F}, {F, B, C, G, A}},
        {"sharh_darman", {A, G, C, F, B}, {B, F, C, A, G}},
    };
    auto codes = [](const DataTable& t, const QString& field = QStringLiteral("code_morajeh")) {
        QList<qint64> out;
        for (int r = 0; r < t.rowCount(); ++r) out << t.value(r, field).toLongLong();
        return out;
    };
    for (const Click& c : clicks) {
        for (const bool descending : {false, true}) {
            SCOPED_TRACE(std::string(c.field) + (descending ? " descending" : " ascending"));
            emit grid->horizontalHeader()->sectionClicked(model.columnOf(c.field));
            ASSERT_EQ(model.sortedDescending(), descending);
            const QList<qint64> expected = descending ? c.descending : c.ascending;
            EXPECT_EQ(gridCodes(grid), expected) << "the grid";

            admission::DeskView v = w.deskView();
            EXPECT_EQ(codes(printedlists::windowRows(v)), expected) << "the printed lists";
            EXPECT_EQ(codes(listops::fullVisitTable(db, v.listFilter, v.orderBy())), expected) << "the full workbook";
            EXPECT_EQ(codes(listops::simpleVisitTable(db, v.listFilter, v.orderBy()), QStringLiteral("کد ثبت")), expected) << "the simple workbook";
            const auto script = scripts::visitUpdateScript(db, v.listFilter, v.orderBy(), state.Program_Code_User, {});
            ASSERT_TRUE(script.has_value());
            QList<qint64> scripted;
            static const QRegularExpression where(QStringLiteral("^WHERE code_morajeh=(-?\\d+)"));
            for (const QString& line : script->text.lines())
                if (const auto m = where.match(line); m.hasMatch()) scripted << m.captured(1).toLongLong();
            EXPECT_EQ(scripted, expected) << "the update script";
        }
    }
}

}  // namespace
