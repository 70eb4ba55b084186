#include "core/testing/TestDatabase.h"
#include "core/desktop_db/DesktopDb.h"
#include "core/settings/SettingsReaders.h"
#include "core/display/GridLayoutFile.h"
#include "reception/catalogue_ui/ServiceTableModel.h"
#include "reception/catalogue_ui/TF_Tarif_Darman.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"
#include "core/prompts/Prompts.h"
#include "core/module/NamedHooks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

using namespace clinic;
using namespace clinic::reception;

namespace {

class CatalogueWindowsTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 1;
        state.Computer_Name = "desk";
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, active) VALUES (10, 'آزاد', 1), (5, 'B5', 1)");
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh, active) VALUES (1, 'D1', 1)");
        for (auto [code, insurer, name] : {std::tuple{1, 10, "ویزیت"}, {2, 10, "ترمیم"}, {3, 5, "ویزیت"}}) {
            reception::catalogue::ServiceRow s;
            s.code_darman = code;
            s.code_bimeh = insurer;
            s.code_bakhsh = 1;
            s.name_darman = QString::fromUtf8(name);
            s.r_azad = Money::whole(1000 * code);
            reception::catalogue::saveService(db, state, s, true);
        }
    }
};
CLINIC_ON_ENGINES(CatalogueWindowsTest);

TEST_P(CatalogueWindowsTest, TariffWindowOpensOnInsurerTenAndNarrowsByName) {
    reception::catalogue::TF_Tarif_Darman w(state);
    EXPECT_EQ(w.listModel()->rowCount(), 2);
    EXPECT_EQ(w.windowTitle(), reception::catalogue::msg::caption(2));
    w.findChild<QLineEdit*>("E_Name_Darman")->setText(QStringLiteral("ترمیم"));
    ASSERT_EQ(w.listModel()->rowCount(), 1);
    EXPECT_EQ(w.listModel()->rows().front().code_darman, 2);
}

// The workbook export takes the rows the list shows: its name, link code and bar-code
// filters too, as they stood when the list was read.
TEST_P(CatalogueWindowsTest, TheExportTakesTheRowsTheListShows) {
    db.exec("UPDATE darmanha SET barcode = '626001', code_ertebat = '77' WHERE code_darman = 1");
    reception::catalogue::TF_Tarif_Darman w(state);
    auto exported = [&] {
        const DataTable t = w.exportTable();
        QList<qint64> out;
        for (int r = 0; r < t.rowCount(); ++r) out << t.value(r, "code_darman").toLongLong();
        return out;
    };
    auto listed = [&] {
        QList<qint64> out;
        for (const auto& s : w.listModel()->rows()) out << s.code_darman;
        return out;
    };
    ASSERT_EQ(listed(), (QList<qint64>{1, 2}));
    EXPECT_EQ(exported(), listed()) << "opening list";
    w.findChild<QLineEdit*>("E_Name_Darman")->setText(QStringLiteral("ترمیم"));
    ASSERT_EQ(listed(), QList<qint64>{2});
    EXPECT_EQ(exported(), listed()) << "name";
    w.findChild<QLineEdit*>("E_Name_Darman")->clear();
    auto* barcode = w.findChild<QLineEdit*>("E_BarCode");
    barcode->setText("626001");
    QTest::keyClick(barcode, Qt::Key_Return);
    ASSERT_EQ(listed(), QList<qint64>{1});
    EXPECT_EQ(exported(), listed()) << "bar code";
    barcode->setText("999");   // typed, not listed yet
    EXPECT_EQ(exported(), listed()) << "the list shown, not the boxes";
}

// The export comes out in the order the grid shows, its title sort included.
TEST_P(CatalogueWindowsTest, TheExportFollowsTheGridsTitleSort) {
    reception::catalogue::TF_Tarif_Darman w(state);
    auto listed = [&] {
        QList<qint64> out;
        for (const auto& s : w.listModel()->rows()) out << s.code_darman;
        return out;
    };
    ASSERT_EQ(listed(), (QList<qint64>{1, 2}));
    const int byCode = int(w.listModel()->columnKeys().indexOf("code_darman"));
    ASSERT_GE(byCode, 0);
    auto* grid = w.findChild<QTableView*>("DBG_Q_darmanha");
    emit grid->horizontalHeader()->sectionClicked(byCode);   // as the title's clicks sort it
    if (listed() != QList<qint64>{2, 1}) emit grid->horizontalHeader()->sectionClicked(byCode);
    ASSERT_EQ(listed(), (QList<qint64>{2, 1}));
    const DataTable t = w.exportTable();
    QList<qint64> exported;
    for (int r = 0; r < t.rowCount(); ++r) exported << t.value(r, "code_darman").toLongLong();
    EXPECT_EQ(exported, listed());
}

// The list is walked from the keyboard wherever the focus is (Ctrl+Home, Ctrl+Down, Ctrl+Up,
// Ctrl+End), from the navigator and from the pop-up, whose items carry the commands' keys; a
// row being edited keeps the list where it is.
TEST_P(CatalogueWindowsTest, TariffListIsWalkedByKeysNavigatorAndPopup) {
    for (auto [code, name] : {std::pair{4, "جرمگیری"}, {5, "کشیدن"}}) {
        reception::catalogue::ServiceRow s;
        s.code_darman = code;
        s.code_bimeh = 10;
        s.code_bakhsh = 1;
        s.name_darman = QString::fromUtf8(name);
        reception::catalogue::saveService(db, state, s, true);
    }
    prompting::ScriptedPrompts prompts(true);
    reception::catalogue::TF_Tarif_Darman w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* grid = w.findChild<QTableView*>("DBG_Q_darmanha");
    auto* code = w.findChild<QLineEdit*>("DBE_code_darman");
    auto* name = w.findChild<QLineEdit*>("E_Name_Darman");
    ASSERT_EQ(w.listModel()->rowCount(), 4);
    ASSERT_EQ(QApplication::focusWidget(), name);
    struct Press { QWidget* at; Qt::Key key; const char* shown; int row; };
    for (const Press& p : {Press{name, Qt::Key_End, "5", 3}, Press{name, Qt::Key_Up, "4", 2},
                           Press{grid, Qt::Key_Home, "1", 0}, Press{name, Qt::Key_Down, "2", 1}}) {
        p.at->setFocus();
        QTest::keyClick(p.at, p.key, Qt::ControlModifier);
        EXPECT_EQ(code->text(), p.shown) << p.key;
        EXPECT_EQ(grid->currentIndex().row(), p.row) << p.key;
    }
    EXPECT_EQ(name->text(), "") << "the keys moved the list, not into the search box";

    auto* navigator = w.findChild<QWidget*>("DBN_darmanha");
    ASSERT_TRUE(navigator);
    for (const auto& [button, shown] : {std::pair{"nbLast", "5"}, {"nbPrior", "4"}, {"nbFirst", "1"}, {"nbNext", "2"}}) {
        navigator->findChild<QToolButton*>(button)->click();
        EXPECT_EQ(code->text(), shown) << button;
    }

    auto* popup = w.findChild<QMenu*>("PopupMenu_Darmanha");
    ASSERT_TRUE(popup);
    QStringList items;
    for (QAction* a : popup->actions())
        if (!a->isSeparator()) items << a->objectName() + ' ' + a->shortcut().toString();
    EXPECT_EQ(items, QStringList({"N_Add F5", "N_del F6", "N_Edit F7", "N_Save F8", "N_Cancel F9", "N_First Ctrl+Home",
                                  "N_Next Ctrl+Down", "N_Prior Ctrl+Up", "N_Last Ctrl+End", "N_Print_List Alt+P",
                                  "N2 Esc"}));
    w.findChild<QAction*>("N_Last")->trigger();
    EXPECT_EQ(code->text(), "5");

    // F7 edits the row (the key of N_Edit); while it is edited the list stays.
    QTest::keyClick(grid, Qt::Key_F7);
    ASSERT_FALSE(code->isReadOnly() && w.findChild<QLineEdit*>("DBE_r_azad")->isReadOnly()) << "editing";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    navigator->findChild<QToolButton*>("nbFirst")->click();
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(code->text(), "5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);   // N_Cancel
    EXPECT_TRUE(w.findChild<QLineEdit*>("DBE_r_azad")->isReadOnly());
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(code->text(), "1");
}

// The window's own writes read the same list again in the title order the user chose, on the
// service written, or after a delete on the one that took its place.
TEST_P(CatalogueWindowsTest, TariffWritesKeepTheTitleSortAndTheirRow) {
    for (auto [code, name] : {std::pair{4, "جرمگیری"}, {5, "کشیدن"}}) {
        reception::catalogue::ServiceRow s;
        s.code_darman = code;
        s.code_bimeh = 10;
        s.code_bakhsh = 1;
        s.name_darman = QString::fromUtf8(name);
        reception::catalogue::saveService(db, state, s, true);
    }
    prompting::ScriptedPrompts prompts(true);
    reception::catalogue::TF_Tarif_Darman w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* grid = w.findChild<QTableView*>("DBG_Q_darmanha");
    auto* code = w.findChild<QLineEdit*>("DBE_code_darman");
    auto listed = [&] {
        QList<qint64> out;
        for (const auto& s : w.listModel()->rows()) out << s.code_darman;
        return out;
    };
    const int codeColumn = int(w.listModel()->columnKeys().indexOf("code_darman"));
    ASSERT_GE(codeColumn, 0);
    emit grid->horizontalHeader()->sectionClicked(codeColumn);
    emit grid->horizontalHeader()->sectionClicked(codeColumn);
    ASSERT_EQ(listed(), (QList<qint64>{5, 4, 2, 1}));
    grid->setCurrentIndex(w.listModel()->index(1, 0));
    ASSERT_EQ(code->text(), "4");

    w.findChild<QAction*>("N_Edit")->trigger();
    w.findChild<QLineEdit*>("DBE_r_azad")->setText("7000");
    w.findChild<QAction*>("N_Save")->trigger();
    EXPECT_EQ(listed(), (QList<qint64>{5, 4, 2, 1})) << "saved: the title order stays";
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(code->text(), "4");

    w.findChild<QAction*>("N_del")->trigger();
    ASSERT_EQ(db.scalar("SELECT count(*) FROM darmanha WHERE code_darman = 4").toInt(), 0);
    EXPECT_EQ(listed(), (QList<qint64>{5, 2, 1})) << "deleted: the title order stays";
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(code->text(), "2") << "the service that took its place";
}

// The bulk price changes and the two updates from the desktop database write every listed
// row; each leaves the list on its first row as the grid shows it (the title sort kept), with
// that service in the boxes, whichever row the user was on.
TEST_P(CatalogueWindowsTest, BulkPriceChangesReturnTheListToItsFirstRow) {
    for (auto [code, link] : {std::pair{4, "L4"}, {5, "L5"}}) {
        reception::catalogue::ServiceRow s;
        s.code_darman = code;
        s.code_bimeh = 10;
        s.code_bakhsh = 1;
        s.name_darman = "S" + QString::number(code);
        s.code_ertebat = QString::fromLatin1(link);
        s.r_azad = Money::whole(1000);
        s.zarib_k = 2;
        reception::catalogue::saveService(db, state, s, true);
    }
    {
        const auto side = desktop_db::open(state, desktop_db::Mode::Write);
        ASSERT_TRUE(side);
        for (const char* table : {"tarefeh_jadid", "Zarib_K_jadid"}) {
            const QString value = QString::fromLatin1(table) == "tarefeh_jadid" ? "r_azad" : "zarib_k";
            desktop_db::ensureTable(*side, table, {"code_ertebat TEXT", value + " NUMERIC"});
            desktop_db::replaceRows(*side, table, {"code_ertebat", value}, {{"L4", 3}, {"L5", 4}, {"L9", 5}});
        }
    }
    db.exec("INSERT INTO list_code_ertebat (code_ertebat, name_darman, r_azad) VALUES ('L4', 'X', 2000)");
    prompting::ScriptedPrompts prompts(true);
    state.Program_admin = true;
    state.reception.Code_Bakhsh_Entekhabi = 1;   // the link list needs the department too
    reception::catalogue::TF_Tarif_Darman w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* grid = w.findChild<QTableView*>("DBG_Q_darmanha");
    auto* code = w.findChild<QLineEdit*>("DBE_code_darman");
    w.findChild<QLineEdit*>("E_K")->setText("1000");
    w.findChild<QLineEdit*>("E_Darsad_Afzayesh_Ghimat")->setText("10");
    w.findChild<QLineEdit*>("E_Round_Ghabel_Pardakht")->setText("1000");
    const int codeColumn = int(w.listModel()->columnKeys().indexOf("code_darman"));
    ASSERT_GE(codeColumn, 0);
    emit grid->horizontalHeader()->sectionClicked(codeColumn);
    emit grid->horizontalHeader()->sectionClicked(codeColumn);
    auto listed = [&] {
        QList<qint64> out;
        for (const auto& s : w.listModel()->rows()) out << s.code_darman;
        return out;
    };
    ASSERT_EQ(listed(), (QList<qint64>{5, 4, 2, 1}));
    for (const char* item : {"N1", "N_Update_Price_With_K", "N_Update_Ghimat_With_Darsad",
                             "N_Update_Bimar_and_Bimeh_with_r_azad", "N_Round_Ghabel_Pardakht",
                             "N_Update_From_Access_File", "N_Update_K_From_File_Access"}) {
        SCOPED_TRACE(item);
        grid->setCurrentIndex(w.listModel()->index(2, 0));
        ASSERT_EQ(code->text(), "2");
        const qint64 posted = db.scalar("SELECT MAX(row_version) FROM darmanha WHERE code_bimeh = 10").toLongLong();
        auto* a = w.findChild<QAction*>(item);
        ASSERT_TRUE(a);
        a->trigger();
        ASSERT_GT(db.scalar("SELECT MAX(row_version) FROM darmanha WHERE code_bimeh = 10").toLongLong(), posted)
            << "the change wrote the list";
        EXPECT_EQ(listed(), (QList<qint64>{5, 4, 2, 1})) << "the title sort stays";
        EXPECT_EQ(grid->currentIndex().row(), 0);
        EXPECT_EQ(code->text(), "5");
    }
}

TEST_P(CatalogueWindowsTest, DetailPageShowsTheCurrentRowBeforeTheWindowIsLaidOut) {
    // A right-to-left grid selects nothing through selectRow() before it has a width: the
    // boxes then stayed empty until the user clicked a row.
    for (const qint64 asked : {0, 2}) {
        SCOPED_TRACE(asked);
        state.Code_Darman_Entekhabi = asked;
        reception::catalogue::TF_Tarif_Darman w(state);
        const QString expected = asked ? QStringLiteral("ترمیم") : QStringLiteral("ویزیت");
        EXPECT_EQ(w.findChild<QLineEdit*>("DBE_code_darman")->text(), QString::number(asked ? asked : 1));
        EXPECT_EQ(w.findChild<QLineEdit*>("DBE_name_darman")->text(), expected);
    }
}

// The filter lists: Enter rebuilds the list and moves insurer to department to name, name to
// the list; a pick's hint names it with its code. F7/F8/F9 in the insurer conditions' box act on
// the condition. A post makes the closing tell the status line the services were read again.
TEST_P(CatalogueWindowsTest, TariffFiltersKeysConditionsAndClosingStatus) {
    QStringList status;
    modules::setHook(QStringLiteral("SMS_Status"), [&](AppState&, const QVariantList& a) {
        status << a.value(0).toString();
        return QVariant();
    });
    prompting::ScriptedPrompts prompts(true);
    state.Code_Bimeh_Entekhabi = 10;
    {
        reception::catalogue::TF_Tarif_Darman w(state);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* insurer = w.findChild<QComboBox*>("DBLCB_name_bimeh");
        auto* dept = w.findChild<QComboBox*>("DBLCB_name_bakhsh");
        auto* name = w.findChild<QLineEdit*>("E_Name_Darman");
        insurer->setFocus();
        QTest::keyClick(insurer, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), dept);
        QTest::keyClick(dept, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), name);
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w.findChild<QTableView*>("DBG_Q_darmanha"));
        dept->setCurrentIndex(dept->findData(1));
        emit dept->activated(dept->currentIndex());
        EXPECT_EQ(dept->toolTip(), QStringLiteral("D1 =  1"));

        // F7 in the conditions' box edits the condition, not the row; F9 leaves it.
        auto* sharh = w.findChild<QLineEdit*>("DBE_sharh");
        ASSERT_TRUE(sharh);
        sharh->setFocus();
        QTest::keyClick(sharh, Qt::Key_F7);
        EXPECT_FALSE(sharh->isReadOnly());
        EXPECT_TRUE(w.findChild<QLineEdit*>("DBE_r_azad")->isReadOnly()) << "the row is not edited";
        QTest::keyClick(sharh, Qt::Key_F9);
        EXPECT_TRUE(sharh->isReadOnly());

        w.reject();
        EXPECT_TRUE(status.isEmpty()) << "nothing posted: nothing to tell";
        w.findChild<QAction*>("N_Edit")->trigger();
        w.findChild<QAction*>("N_Save")->trigger();
        w.reject();
    }
    modules::setHook(QStringLiteral("SMS_Status"), nullptr);
    ASSERT_EQ(status.size(), 2);
    EXPECT_TRUE(status[0].startsWith(" darmanha open close  ...       "));
    const QString rows = QString::number(db.scalar("SELECT COUNT(*) FROM darmanha").toLongLong());
    EXPECT_TRUE(status[1].startsWith(" darmanha was updated  " + rows + " Record     ")) << status[1].toStdString();
}

// Every way the window writes the listed rows tells the main window's service list to be read
// again on closing, not only the single row's save; picking from a filter's list leaves the
// focus where it was.
TEST_P(CatalogueWindowsTest, EveryPostFromTheWindowRefreshesTheServiceListOnClosing) {
    QStringList status;
    modules::setHook(QStringLiteral("SMS_Status"), [&](AppState&, const QVariantList& a) {
        status << a.value(0).toString();
        return QVariant();
    });
    prompting::ScriptedPrompts prompts(true);
    state.Program_admin = true;
    state.Code_Bimeh_Entekhabi = 10;
    using Window = reception::catalogue::TF_Tarif_Darman;
    const struct {
        const char* route;
        std::function<void(Window&)> run;
    } routes[] = {
        {"Edit all 1", [](Window& w) { w.findChild<QPushButton*>("BB_Edit_All_Record_Sub_Code_1")->click(); }},
        {"department and category of all", [](Window& w) { w.findChild<QPushButton*>("BitBtn1")->click(); }},
        {"re-split of the shares",
         [](Window& w) { w.findChild<QAction*>("N_Update_Bimar_and_Bimeh_with_r_azad")->trigger(); }},
        {"copy and paste",
         [](Window& w) {
             auto* copy = w.findChild<QPushButton*>("BB_Copy_Past_Darmanha");
             copy->click();
             auto* insurer = w.findChild<QComboBox*>("DBLCB_name_bimeh");
             insurer->setCurrentIndex(insurer->findData(5));
             copy->click();
         }},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        status.clear();
        {
            Window w(state);
            w.show();
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            ASSERT_GT(w.listModel()->rowCount(), 0);
            r.run(w);
            w.reject();
        }
        ASSERT_EQ(status.size(), 2) << status.join('|').toStdString();
        EXPECT_TRUE(status[0].startsWith(" darmanha open close  ...       "));
        EXPECT_TRUE(status[1].startsWith(" darmanha was updated  "));
    }
    modules::setHook(QStringLiteral("SMS_Status"), nullptr);

    Window w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* grid = w.findChild<QTableView*>("DBG_Q_darmanha");
    for (const char* box : {"DBLCB_name_bimeh", "DBLCB_name_bakhsh", "DBLCB_Name_Tabagheh_Darman"}) {
        grid->setFocus();
        auto* c = w.findChild<QComboBox*>(box);
        emit c->activated(std::max(0, c->currentIndex()));
        EXPECT_EQ(QApplication::focusWidget(), grid) << box;
    }
}

TEST_P(CatalogueWindowsTest, CategoryPickedFromTheDropDownStaysPicked) {
    db.exec("INSERT INTO tabagheh_darman (Code_Tabagheh_Darman, Name_Tabagheh_Darman, Code_Bakhsh) VALUES (7, 'C7', 1)");
    reception::catalogue::TF_Tarif_Darman w(state);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* dept = w.findChild<QComboBox*>("DBLCB_name_bakhsh");
    auto* cat = w.findChild<QComboBox*>("DBLCB_Name_Tabagheh_Darman");
    ASSERT_TRUE(dept && cat);
    dept->setCurrentIndex(dept->findData(1));
    cat->setFocus();
    cat->showPopup();
    QAbstractItemView* view = cat->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const int item = cat->findData(7);
    ASSERT_GT(item, 0);
    const QRect r = view->visualRect(view->model()->index(item, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QTest::qWait(50);
    EXPECT_EQ(cat->currentData().toLongLong(), 7);
}

TEST_P(CatalogueWindowsTest, PickerClosedWithEscStillHandsBackTheRowUnderTheCursor) {
    state.Code_Bimeh_Entekhabi = 5;
    state.Select_Darman_Ba_Pezeshk = false;   // outside reception: no doctor panel
    reception::picker::TF_Select_Darman w(state);
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(state.Code_Darman_Entekhabi, 3);
    EXPECT_EQ(state.Code_Bimeh_Entekhabi, 5);
    EXPECT_EQ(state.reception.Code_Bakhsh_Entekhabi, 1);
    EXPECT_TRUE(w.closeMessages().isEmpty());
}

// In reception the picker opens on the current doctor (and assistant): a receptionist who takes
// only a service hands back that doctor, not the first of the list.
TEST_P(CatalogueWindowsTest, PickerOpensOnTheCurrentDoctorAndHandsHimBack) {
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active, radif) VALUES (7, 'A7', 1, 1), (8, 'B8', 1, 1)");
    state.Code_Bimeh_Entekhabi = 10;
    state.Select_Darman_Ba_Pezeshk = true;
    state.reception.Code_Pezeshk_Jari = 8;
    reception::picker::TF_Select_Darman w(state);
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(state.Code_Pezeshk_Entekhabi, 8);
    EXPECT_EQ(state.reception.Code_Pezeshk_Jari, 8);
}

// The picker's pop-up saves the service list's column order (an administrator's command) and
// the next opening shows the list in that order.
TEST_P(CatalogueWindowsTest, PickerRestoresTheColumnOrderItsPopupSaved) {
    QTemporaryDir home;
    state.Program_Path = home.path() + "/";
    state.Select_Darman_Ba_Pezeshk = false;
    QStringList told;
    {
        reception::picker::TF_Select_Darman w(state);
        w.tell = [&](const QString& t) { told << t; };
        auto* menu = w.findChild<QMenu*>("PopupMenu1");
        ASSERT_NE(menu, nullptr);
        QAction* save = menu->findChild<QAction*>("N_Save_List");
        QAction* exit = menu->findChild<QAction*>("N_Exit");
        ASSERT_TRUE(save && exit);
        EXPECT_EQ(save->text(), QStringLiteral("ذخيره ترتيب نمايش فيلدها  ليست"));
        EXPECT_EQ(exit->shortcut(), QKeySequence(Qt::Key_Escape));
        EXPECT_EQ(w.findChild<QTableView*>("DBG_Q_darmanha")->contextMenuPolicy(), Qt::CustomContextMenu);
        w.findChild<QTableView*>("DBG_Q_darmanha")->horizontalHeader()->moveSection(0, 3);
        save->trigger();
        EXPECT_EQ(told, QStringList{QStringLiteral(" عدم مجوز ")});
        EXPECT_FALSE(QFile::exists(display::gridLayoutPath(state.Program_Path, reception::picker::ServiceListLayout)));
        state.Program_admin = true;
        told.clear();
        save->trigger();
        EXPECT_EQ(told, QStringList{QStringLiteral(". ذخيره گرديد ")});
    }
    reception::picker::TF_Select_Darman again(state);
    EXPECT_EQ(again.findChild<QTableView*>("DBG_Q_darmanha")->horizontalHeader()->visualIndex(0), 3);
}

// Opened for browsing (outside reception) the picker hides its selection: the doctor panel
// and the basket of several services, since nothing chosen is taken back.
TEST_P(CatalogueWindowsTest, PickerForBrowsingHidesItsSelection) {
    setSetting(db, "setting", "show_multi_Select_darman", 1);
    for (const bool reception : {true, false}) {
        state.Select_Darman_Ba_Pezeshk = reception;
        reception::picker::TF_Select_Darman w(state);
        EXPECT_EQ(w.findChild<QWidget*>("Panel_Left")->isVisibleTo(&w), reception) << reception;
        // The basket itself shows whenever the setting is on: the pharmacy and the plan take
        // several services through it outside reception too.
        EXPECT_TRUE(w.findChild<QWidget*>("DBG_darmanha_select")->isVisibleTo(&w)) << reception;
    }
}

// Typing part of a department's name narrows the department list; the services and the
// categories follow the department now under the cursor, so the picker never hands back one
// department with another department's service.
TEST_P(CatalogueWindowsTest, DepartmentSearchBringsThatDepartmentsServices) {
    db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh, active) VALUES (2, 'جراحی', 1)");
    db.exec("INSERT INTO tabagheh_darman (Code_Tabagheh_Darman, Name_Tabagheh_Darman, Code_Bakhsh) VALUES (7, 'C7', 2), (8, 'C8', 1)");
    setSetting(db, "setting", "code_tabagheh_darman", 7);
    reception::catalogue::ServiceRow s;
    s.code_darman = 20;
    s.code_bimeh = 10;
    s.code_bakhsh = 2;
    s.code_tabagheh_darman = 7;
    s.name_darman = QStringLiteral("بخیه");
    reception::catalogue::saveService(db, state, s, true);
    state.Code_Bimeh_Entekhabi = 10;
    state.Select_Darman_Ba_Pezeshk = false;
    reception::picker::TF_Select_Darman w(state);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* search = w.findChild<QLineEdit*>("E_Name_Bakhsh");
    search->setFocus();
    search->setText(QStringLiteral("جراح"));   // typed: each change narrows the list
    QTest::keyClick(search, Qt::Key_Return);                                        // to the department list
    QTest::keyClick(w.findChild<QWidget*>("DBG_Q_bakhshha"), Qt::Key_Return);       // to the name box
    QTest::keyClick(w.findChild<QLineEdit*>("E_Name_Darman"), Qt::Key_Return);      // to the services
    auto* cat = w.findChild<QComboBox*>("DBLCB_Name_Tabagheh_Darman");
    EXPECT_EQ(cat->currentData().toLongLong(), 7);                                 // that department's category
    EXPECT_EQ(cat->findData(8), -1);
    QTest::keyClick(w.findChild<QWidget*>("DBG_Q_darmanha"), Qt::Key_Return);       // closes outside reception
    EXPECT_EQ(state.reception.Code_Bakhsh_Entekhabi, 2);
    EXPECT_EQ(state.Code_Darman_Entekhabi, 20);
}

// At opening the first department is already under the cursor: its categories are loaded and
// the configured category chosen all the same.
TEST_P(CatalogueWindowsTest, PickerOpensWithTheConfiguredCategory) {
    db.exec("INSERT INTO tabagheh_darman (Code_Tabagheh_Darman, Name_Tabagheh_Darman, Code_Bakhsh) VALUES (7, 'C7', 1)");
    db.exec("UPDATE darmanha SET code_tabagheh_darman = 7 WHERE code_darman = 2");
    setSetting(db, "setting", "code_tabagheh_darman", 7);
    state.Code_Bimeh_Entekhabi = 10;
    for (const qint64 dept : {0, 1}) {
        state.reception.Code_Bakhsh_Entekhabi = dept;
        reception::picker::TF_Select_Darman w(state);
        auto* cat = w.findChild<QComboBox*>("DBLCB_Name_Tabagheh_Darman");
        EXPECT_EQ(cat->currentData().toLongLong(), 7) << dept;
        EXPECT_EQ(w.findChild<QTableView*>("DBG_Q_darmanha")->model()->rowCount(), 1) << dept;
    }
}

// The insurer search narrows the insurer list by part of a name; a name that finds none empties
// the box and brings the whole list back. A pick shows its name and code as the box's hint.
TEST_P(CatalogueWindowsTest, InsurerNameSearchNarrowsTheList) {
    state.Select_Darman_Ba_Pezeshk = false;
    reception::picker::TF_Select_Darman w(state);
    w.tell = [](const QString&) {};
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* box = w.findChild<QComboBox*>("DBLCB_name_bimeh");
    auto* search = w.findChild<QLineEdit*>("E_Search_Code_Bimeh");
    search->setFocus();
    search->setText("B");
    w.findChild<QLineEdit*>("E_Name_Darman")->setFocus();
    box->hidePopup();
    EXPECT_EQ(box->count(), 2);   // the empty choice and B5
    EXPECT_EQ(box->currentData().toLongLong(), 5);
    search->setFocus();
    search->setText("zz");
    w.findChild<QLineEdit*>("E_Name_Darman")->setFocus();
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(box->count(), 3);
    box->setCurrentIndex(box->findData(5));
    box->setFocus();
    w.findChild<QLineEdit*>("E_Name_Darman")->setFocus();
    EXPECT_EQ(box->toolTip(), box->currentText() + " = " + QString::number(box->currentData().toLongLong()));
}

}  // namespace
