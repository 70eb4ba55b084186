// The admission window's pop-ups against the menu tree the staff know: every item is there
// under its submenu, with its caption and key, in order; hidden items answer their keys; and
// an item guarded by a right refuses (or stays silent) for a user without it.
#include "AdmissionFixture.h"
#include "core/tests/RecordingReportHost.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/menu_tree/MenuTree.h"
#include "reception/menu_tree_ui/WindowKeys.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;
using reception::menutree::MenuEntry;
using reception::menutree::Refusal;

namespace {

class MenuTreeTest : public test::AdmissionTest {
protected:
    // A saved line of patient 100, listed and chosen in the window.
    void chooseASavedLine(TF_Paziresh& w) {
        DeskContext ctx = desk();
        reception::visit::VisitLine l = line(ctx);
        ASSERT_TRUE(saveLine(ctx, l, true).saved());
        w.reloadDayList();
        auto* grid = w.findChild<QTableView*>("DBG_morajeat");
        ASSERT_EQ(grid->model()->rowCount(), 1);
        grid->setCurrentIndex(grid->model()->index(0, 0));
    }
};
CLINIC_ON_ENGINES(MenuTreeTest);

QMenu* menuAt(QWidget& w, const MenuEntry& e) {
    QMenu* m = w.findChild<QMenu*>(e.menu);
    if (!m || e.path.isEmpty()) return m;
    for (const QString& caption : e.path.split('/')) {
        QMenu* next = nullptr;
        for (QAction* a : m->actions())
            if (a->menu() && a->text() == caption) next = a->menu();
        if (!next) return nullptr;
        m = next;
    }
    return m;
}

QAction* actionIn(QMenu* m, const QString& name) {
    if (!m) return nullptr;
    for (QAction* a : m->actions())
        if (a->objectName() == name) return a;
    return nullptr;
}

TEST_P(MenuTreeTest, EveryItemStandsWhereTheStaffExpectIt) {
    TF_Paziresh w(state);
    auto* sharh = w.findChild<QLineEdit*>("DBE_sharh_darman");
    QHash<QMenu*, int> lastIndex;
    QStringList wrong;
    for (const MenuEntry& e : reception::menutree::menuTree()) {
        QAction* a = nullptr;
        if (e.menu == "Tooth_Number") a = sharh->findChild<QAction*>(e.name);
        else if (e.hidden) {
            for (QAction* x : w.actions())
                if (x->objectName() == e.name) a = x;
        } else {
            QMenu* m = menuAt(w, e);
            a = actionIn(m, e.name);
            if (a) {
                // Items keep the tree's order within their menu.
                const int at = m->actions().indexOf(a);
                if (at < lastIndex.value(m, -1)) wrong << e.name + ": out of order";
                lastIndex[m] = at;
            }
        }
        if (!a) {
            wrong << e.name + ": missing under " + e.menu + "/" + e.path;
            continue;
        }
        if (a->text() != e.caption) wrong << e.name + ": caption [" + a->text() + "]";
        if (a->shortcut() != e.key) wrong << e.name + ": key " + a->shortcut().toString();
        if (!e.key.isEmpty() && e.menu == "PopupMenu_Paziresh" && !w.actions().contains(a))
            wrong << e.name + ": key not live in the window";
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
}

// The three receipt templates of the patient's marked lines keep the item names the staff's
// menus were built with.
TEST(MenuTreeNamesTest, MarkedLinesReceiptsCarryTheirItemNames) {
    QStringList names;
    for (const MenuEntry& e : reception::menutree::menuTree())
        if (e.path.contains(QStringLiteral("قبض  همه کارهای بیمار انتخابی/"))) names << e.path.section('/', -1) + ":" + e.name;
    EXPECT_EQ(names, (QStringList{"1:Show19", "1:Desgin11", "1:arget22", "2:Show20", "2:Desgin12", "2:arget23",
                                  "3:Show21", "3:Desgin13", "3:arget24"}));
}

// Without the rights every guarded item refuses with a message, or stays silent where the
// staff expect silence; none prints, previews, designs, opens a folder or a window.
TEST_P(MenuTreeTest, GuardedItemsRefuseWithoutTheirRight) {
    // A saved line listed and chosen, and its patient in the box: the items have what to act on.
    test::RecordingReportHost host;
    TF_Paziresh w(state);
    chooseASavedLine(w);
    w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
    state.rights.clear();
    state.Program_admin = false;
    QStringList told;
    w.tell = [&](const QString& t) { told << t; };
    w.ask = [](const QString&) { return true; };
    QStringList opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            opened << m->objectName() + " " + m->windowTitle();
            m->close();
        }
    });
    closer.start(20);
    QStringList wrong;
    for (const MenuEntry& e : reception::menutree::menuTree()) {
        if (e.right.isEmpty() || e.refusal == Refusal::None) continue;
        QAction* a = nullptr;
        for (QAction* x : w.findChildren<QAction*>(e.name)) a = x;
        if (!a) continue;   // the placement test names it
        host.messages.clear();
        told.clear();
        opened.clear();
        a->trigger();
        const QStringList said = host.messages + told;
        const bool acted = !host.previews.isEmpty() || !host.prints.isEmpty() || !host.designs.isEmpty() ||
                           !host.folders.isEmpty() || !host.pages.isEmpty() || !opened.isEmpty();
        if (acted) wrong << e.name + ": acted without " + e.right + " " + opened.join(',');
        if (e.refusal == Refusal::Silent && !said.isEmpty()) wrong << e.name + ": spoke " + said.join('|');
        if (e.refusal == Refusal::Message) {
            const bool refused = said.size() == 1 && (said[0].contains(QStringLiteral("مجوز")) ||
                                                      said[0].contains("permission", Qt::CaseInsensitive) ||
                                                      said[0].contains("permision", Qt::CaseInsensitive));
            if (!refused) wrong << e.name + ": said [" + said.join('|') + "]";
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
}

// A routine that wrote the current line leaves the list on it as now stored: the next
// routine on the same line is not turned away as changed elsewhere.
TEST_P(MenuTreeTest, ARoutineCanFollowAnotherOnTheSameLine) {
    test::RecordingReportHost host;
    TF_Paziresh w(state);
    chooseASavedLine(w);
    QAction* mark = w.findChild<QAction*>("N33");
    ASSERT_NE(mark, nullptr);
    mark->trigger();
    mark->trigger();
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE select_print = 0 OR select_print IS NULL"), 1);

    // Deleting the marked lines takes the deleted line out of the form too.
    state.Program_admin = true;
    w.ask = [](const QString&) { return true; };
    mark->trigger();
    w.findChild<QAction*>("N_Delete_Marke_Record")->trigger();
    // Only the payment line that keeps what the deleted line took is left.
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE r_bed<>0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 1);
    EXPECT_EQ(w.currentLine().code(), 0);
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_code_bimar")->text(), "");
}

// The top panel's "link" hands the current line's patient code to the imaging link.
TEST_P(MenuTreeTest, LinkButtonHandsThePatientToTheImagingLink) {
    TF_Paziresh w(state);
    QStringList told;
    w.tell = [&](const QString& t) { told << t; };
    chooseASavedLine(w);
    auto* link = w.findChild<QPushButton*>("BitBtn4");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), "link");
    link->click();
    EXPECT_EQ(told, QStringList{modules::windowNotAvailableText("Link_Program_Bimar")});
    QVariantList handed;
    modules::setHook("Link_Program_Bimar", [&](AppState&, const QVariantList& a) { handed = a; return QVariant(); });
    link->click();
    modules::setHook("Link_Program_Bimar", {});
    EXPECT_EQ(handed, QVariantList{QStringLiteral("100")});
}

// The receipt prints' Ctrl+A and Ctrl+Q act from the patient code box, a carrier of the
// pop-up, although a text box keeps those keys for itself elsewhere.
TEST_P(MenuTreeTest, MenuKeysActFromThePatientCodeBox) {
    TF_Paziresh w(state);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    int runs = 0;
    for (const char* name : {"Print2", "Print3"}) {
        QAction* a = w.findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name;
        QObject::connect(a, &QAction::triggered, [&] { ++runs; });
    }
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    code->setFocus();
    QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(code, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(runs, 2);
}

}  // namespace

namespace {

// Inside a desk its own keys win: over the same key of the main window around it (which
// would otherwise make Qt fire neither) and over a text box's editing key; a control with
// its own action for a key keeps it.
TEST(WindowKeysTest, TheDesksKeysWinInsideIt) {
    QWidget main;
    int mainRuns = 0, deskRuns = 0;
    auto* settings = new QAction(&main);
    settings->setShortcut(QKeySequence(Qt::ALT | Qt::Key_T));
    QObject::connect(settings, &QAction::triggered, [&] { ++mainRuns; });
    main.addAction(settings);
    auto* desk = new QWidget(&main);
    auto* box = new QLineEdit(desk);
    auto* own = new QLineEdit(desk);
    own->move(0, 30);
    for (Qt::KeyboardModifiers m : {Qt::AltModifier, Qt::ControlModifier}) {
        auto* a = new QAction(desk);
        a->setShortcut(QKeySequence(m == Qt::AltModifier ? (Qt::ALT | Qt::Key_T) : (Qt::CTRL | Qt::Key_A)));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(a, &QAction::triggered, [&] { ++deskRuns; });
        desk->addAction(a);
    }
    auto* mark = new QAction(own);   // the box deals with its own key (as the description box does)
    mark->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    mark->setShortcutContext(Qt::WidgetShortcut);
    own->addAction(mark);
    new reception::menutree::WindowKeys(desk);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    box->setText("abc");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_T, Qt::AltModifier);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(deskRuns, 2);
    EXPECT_EQ(mainRuns, 0);
    EXPECT_FALSE(box->hasSelectedText());
    own->setText("xyz");
    own->setFocus();
    QTest::keyClick(own, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(deskRuns, 2);
    EXPECT_TRUE(own->hasSelectedText());
}

}  // namespace
