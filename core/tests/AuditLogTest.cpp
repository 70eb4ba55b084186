/*
 * Exercises the log of deletions and edits from its writer through its search to its viewer window
 * and purge. Add_Record_List_Del_Edit writes a row inside an open Transaction, so the row and the
 * change it describes are kept or undone together. searchAudit reads rows back through an
 * AuditFilter, and TF_List_Del_Edit lists what such a search finds. The purge works on the rows
 * the window found last, so a search has to come before it. The database tests share a fixture
 * that also fixes Clock; the menu test needs no database.
 */
#include "core/audit/AuditLog.h"
#include "core/audit/AuditPurge.h"
#include "core/audit_ui/TF_List_Del_Edit.h"
#include "core/db/Schema.h"
#include "core/errors/InputError.h"
#include "core/module/Registry.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace clinic;

namespace {

class AuditLogTest : public test::DbTest {
protected:
    void SetUp() override {
        // Must come first: the base opens and migrates the database that the next statements write
        // to.
        DbTest::SetUp();
        schema::ensureTable(db, "users", {"code_user INTEGER DEFAULT 0 NOT NULL", "name_user VARCHAR(100)"});
        schema::ensureTable(db, "kala_test", {"code_kala INTEGER NOT NULL", "name_kala VARCHAR(50)"});
        db.execute("INSERT INTO kala_test (code_kala, name_kala) VALUES (10, 'a'), (11, 'b')");
        // The same minute as the text deleteKala passes, so that post_time can be compared
        // exactly.
        Clock::setNow(QDateTime(QDate(2026, 4, 1), QTime(10, 30, 0)));
    }
    void TearDown() override {
        // Clock is shared by the whole test program; left fixed, it would give later tests this
        // date too.
        Clock::reset();
        DbTest::TearDown();
    }
    // A deletion as a window does it: the audit row and the delete in one transaction.
    void deleteKala(int code, bool fail) {
        Transaction tx(db);
        Add_Record_List_Del_Edit(db, "1405/01/12", 3, "2026/04/01 10:30", QStringLiteral("حذف كالا"), audit::Delete,
                                 QString("Code_Kala=[%1][Del]").arg(code), audit::Warehouse, code);
        db.execute("DELETE FROM kala_test WHERE code_kala = ?", {code});
        // Thrown after both writes and before the commit, so tx goes out of scope uncommitted and
        // has to take back the audit row as well as the delete.
        if (fail) throw DbError("the deletion failed");
        tx.commit();
    }
    int auditRows() { return db.scalar("SELECT count(*) FROM List_Del_Edit").toInt(); }
    // Writes a log row with no data change behind it. Its tozihat is "t:" plus the sharh, so
    // "kala" is stored as "t:kala", which a search on tozihat can tell from one on sharh.
    void add(const QString& tarikh, int amaliat, int system, const QString& sharh, qint64 user = 3) {
        Transaction tx(db);
        Add_Record_List_Del_Edit(db, tarikh, user, {}, sharh, amaliat, "t:" + sharh, system, 0);
        tx.commit();
    }
};

TEST_P(AuditLogTest, RowCommitsWithItsChange) {
    deleteKala(10, false);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM kala_test WHERE code_kala = 10").toInt(), 0);
    const Rows r = db.rows("SELECT * FROM List_Del_Edit");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].integer("code_user"), 3);
    EXPECT_EQ(r[0].text("tarikh"), "1405/01/12");
    // The stored numbers are written out instead of using the audit constants: renumbering a
    // constant would change the meaning of rows already stored, and fails here.
    EXPECT_EQ(r[0].integer("code_amaliat"), 1);
    EXPECT_EQ(r[0].integer("code_system"), 4);
    EXPECT_EQ(r[0].integer("id_delete"), 10);
    EXPECT_EQ(r[0].text("tozihat"), "Code_Kala=[10][Del]");
    const auto rows = searchAudit(db, {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].post_time, QDateTime(QDate(2026, 4, 1), QTime(10, 30, 0)));
}

TEST_P(AuditLogTest, FailedChangeLeavesNoAuditRow) {
    EXPECT_THROW(deleteKala(11, true), DbError);
    EXPECT_EQ(auditRows(), 0);
    // The item is still there, so the delete was undone too, not just the audit row.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM kala_test WHERE code_kala = 11").toInt(), 1);
}

TEST_P(AuditLogTest, RefusedOutsideATransaction) {
    // No Transaction is open here, and the writer throws instead of adding a row that could be
    // kept without its change.
    EXPECT_THROW(Add_Record_List_Del_Edit(db, "1405/01/12", 1, {}, "x", audit::Edit, "y", audit::Patients, 0), DbError);
    EXPECT_EQ(auditRows(), 0);
}

TEST_P(AuditLogTest, LongTextsAreCutToTheirColumns) {
    Transaction tx(db);
    // SQLite does not enforce a VARCHAR length and PostgreSQL rejects a longer text, so the cut
    // has to come before the insert. The Persian letter takes two bytes in UTF-8; 200 of the 300
    // staying shows that characters are counted, not bytes.
    Add_Record_List_Del_Edit(db, "1405/01/12", 1, {}, QString(300, QChar(0x0634)), audit::Edit, QString(400, 'z'),
                             audit::Patients, 0);
    tx.commit();
    const Row r = db.first("SELECT sharh, tozihat FROM List_Del_Edit");
    EXPECT_EQ(r.text("sharh").size(), 200);
    EXPECT_EQ(r.text("tozihat").size(), 250);
}

TEST_P(AuditLogTest, ViewerFilters) {
    db.execute("INSERT INTO users (code_user, name_user) VALUES (3, 'ali'), (4, 'reza')");
    add("1405/01/10", audit::Delete, audit::Reception, "visit 1");
    add("1405/01/11", audit::Edit, audit::Reception, "visit 2");
    add("1405/01/11", audit::Delete, audit::Patients, "patient 50%", 4);
    add("1405/01/12", audit::Edit, audit::Warehouse, "kala");

    struct Case { const char* name; AuditFilter f; QStringList sharh; };
    // Starts from a default filter and sets only what the case names; the "none" case shows that
    // the defaults hold nothing back.
    auto F = [](auto fn) { AuditFilter f; fn(f); return f; };
    // Expected texts stand in the order of insertion, and the comparison is ordered. A lone end
    // date means that day alone, spaces around it ignored: 1405/01/11 leaves out "visit 1" of
    // 1405/01/10. With both dates given, the range includes its two ends. The quote case must be
    // matched as plain text; as part of the SQL its OR would let rows through.
    const std::vector<Case> cases = {
        {"none", {}, {"visit 1", "visit 2", "patient 50%", "kala"}},
        {"delete", F([](AuditFilter& f) { f.code_amaliat = 1; }), {"visit 1", "patient 50%"}},
        {"reception", F([](AuditFilter& f) { f.code_system = 1; }), {"visit 1", "visit 2"}},
        {"prescriptions", F([](AuditFilter& f) { f.code_system = 7; }), {}},
        {"user", F([](AuditFilter& f) { f.code_user = 4; }), {"patient 50%"}},
        {"only to", F([](AuditFilter& f) { f.tarikhTo = " 1405/01/11 "; }), {"visit 2", "patient 50%"}},
        {"only from", F([](AuditFilter& f) { f.tarikhFrom = "1405/01/12"; }), {"kala"}},
        {"between", F([](AuditFilter& f) { f.tarikhFrom = "1405/01/10"; f.tarikhTo = "1405/01/11"; }),
         {"visit 1", "visit 2", "patient 50%"}},
        {"sharh", F([](AuditFilter& f) { f.sharh = "visit"; }), {"visit 1", "visit 2"}},
        {"tozihat", F([](AuditFilter& f) { f.tozihat = "t:kal"; }), {"kala"}},
        {"quote", F([](AuditFilter& f) { f.sharh = "x' OR '1'='1"; }), {}},
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const AuditRow& r : searchAudit(db, c.f)) got << r.sharh;
        EXPECT_EQ(got, c.sharh) << c.name;
    }
    // The log row was given only code 4; the name has to come from the users table.
    const auto rows = searchAudit(db, F([](AuditFilter& f) { f.code_user = 4; }));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name_user, "reza");
}

TEST_P(AuditLogTest, ViewerWindowSearchesAndNeverDeletes) {
    add("1405/01/10", audit::Delete, audit::Reception, "visit 1");
    add("1405/01/11", audit::Edit, audit::Patients, "patient");
    state.Program_Tarikh = "1405/01/11";
    TF_List_Del_Edit w(state, db);
    EXPECT_EQ(w.DBG_List->rowCount(), 0);   // empty until the first search
    // Sent straight to the box, so the window need not be shown or active. Gaining focus fills the
    // empty date with Program_Tarikh.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(w.E_Tarikh_From, &in);
    EXPECT_EQ(w.E_Tarikh_From->text(), "1405/01/11");
    // The start date alone, 1405/01/11, leaves out "visit 1" of the day before.
    w.Filter_List_Del_Edit();
    EXPECT_EQ(w.DBG_List->rowCount(), 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" ليست حذف و ويرايش تعداد موارد :  1"));
    w.Cancel_Search();
    // QButtonGroup gives -1 when no button is checked; with the date cleared as well, the next
    // search finds both rows.
    EXPECT_EQ(w.RG_Mavared->checkedId(), -1);
    EXPECT_TRUE(w.E_Tarikh_From->text().isEmpty());
    w.Filter_List_Del_Edit();
    EXPECT_EQ(w.DBG_List->rowCount(), 2);
    for (QAction* a : w.DBG_List->actions()) EXPECT_NE(a->text(), QStringLiteral("حذف ليست"));
    EXPECT_EQ(auditRows(), 2);
    EXPECT_FALSE(auditPrintHtml(w.shownRows()).isEmpty());
}

// A right click on the list pops up the print alone: the search, like the purge, is hidden from
// the pop-up and reached by its key, Alt+Enter.
TEST_P(AuditLogTest, ListPopupOffersSearchAndPrint) {
    add("1405/01/11", audit::Edit, audit::Patients, "patient");
    TF_List_Del_Edit w(state, db);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QStringList shown;
    // Queued before the click because the open menu holds up sendEvent until it closes: the timer
    // fires meanwhile, notes the visible entries and closes the menu. If no menu opens, shown
    // stays empty and the comparison below fails.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->isVisible()) shown << a->text();
        menu->close();
    });
    QWidget* view = w.DBG_List->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view, &click);
    EXPECT_EQ(shown, QStringList{QStringLiteral("چاپ ليست")});
    EXPECT_FALSE(shown.contains(QStringLiteral("جستجو")));

    // Alt+Enter runs the window's search, from the list as from a box.
    ASSERT_EQ(w.DBG_List->rowCount(), 0);
    QApplication::setActiveWindow(&w);   // back from the pop-up
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.DBG_List->setFocus();
    QTest::keyClick(w.DBG_List, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(w.DBG_List->rowCount(), 1);
    // A second row makes the count go from 1 to 2, so the next key press passes only if it really
    // searches again.
    add("1405/01/12", audit::Edit, audit::Patients, "patient 2");
    w.E_Sharh->setFocus();
    QTest::keyClick(w.E_Sharh, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(w.DBG_List->rowCount(), 2);
}

// The hidden "حذف ليست" (Alt+D) purges only the rows searched, for an administrator, after a
// warning and a Yes; the purge leaves one row saying who removed which dates and codes.
TEST_P(AuditLogTest, AdministratorPurgesTheSearchedListLeavingOneRowOfIt) {
    // The patient row is dated between the two reception rows, so a purge by date range instead of
    // by the rows found would wrongly take it.
    add("1405/01/10", audit::Delete, audit::Reception, "visit 1");
    add("1405/01/12", audit::Delete, audit::Reception, "visit 2");
    add("1405/01/11", audit::Edit, audit::Patients, "patient");
    const qint64 firstId = db.scalar("SELECT min(id) FROM List_Del_Edit").toLongLong();
    state.Program_Tarikh = "1405/02/01";
    state.Program_Code_User = 9;
    TF_List_Del_Edit w(state, db);
    QStringList told, asked;
    bool answer = false;
    // These stand in for the window's message boxes. The answer is captured by reference, so
    // setting it later changes what the same handler replies.
    w.tell = [&](const QString& t) { told << t; };
    w.ask = [&](const QString& q) { asked << q; return answer; };
    QAction* purge = w.findChild<QAction*>("N_Delete_List");
    ASSERT_NE(purge, nullptr);
    EXPECT_EQ(purge->shortcut(), QKeySequence(Qt::ALT | Qt::Key_D));

    purge->trigger();   // nothing searched yet: nothing to purge
    EXPECT_TRUE(told.isEmpty());
    w.RG_List->button(audit::Reception)->setChecked(true);
    w.Filter_List_Del_Edit();
    ASSERT_EQ(w.DBG_List->rowCount(), 2);

    purge->trigger();   // not an administrator
    EXPECT_EQ(told, QStringList{audit::PurgeRefused});
    EXPECT_TRUE(asked.isEmpty());
    // The purge function checks the right itself, so a caller that goes round the window is
    // refused as well.
    EXPECT_THROW(purgeAudit(db, state, w.shownRows()), InputError);
    EXPECT_EQ(auditRows(), 3);

    // Set after the window was built and still honoured: the right is read when the purge runs.
    state.Program_admin = true;
    told.clear();
    purge->trigger();   // answered No
    EXPECT_EQ(told, QStringList{audit::PurgeWarning});
    EXPECT_EQ(asked, QStringList{audit::PurgeQuestion});
    EXPECT_EQ(auditRows(), 3);

    answer = true;
    // The caption keeps the count of the last search even though the purge empties the list.
    const QString caption = w.windowTitle();
    purge->trigger();
    EXPECT_EQ(w.DBG_List->rowCount(), 0) << "the list stays empty until the next search";
    EXPECT_EQ(w.windowTitle(), caption);
    const Rows left = db.rows("SELECT code_user, tarikh, sharh, code_amaliat, tozihat FROM List_Del_Edit ORDER BY id");
    // Three rows less the two purged, plus the one that records the purge.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].text("sharh"), "patient");
    EXPECT_EQ(left[1].integer("code_user"), 9);
    EXPECT_EQ(left[1].text("tarikh"), "1405/02/01");
    EXPECT_EQ(left[1].text("sharh"), audit::PurgeSharh);
    EXPECT_EQ(left[1].integer("code_amaliat"), audit::Delete);
    // The summary gives the first and last date, the first and last id, and the number of rows.
    // The two reception rows were inserted one after the other, so their ids are firstId and
    // firstId + 1.
    EXPECT_EQ(left[1].text("tozihat"), QStringLiteral("تاريخ از [1405/01/10] تا [1405/01/12] كد از [%1] تا [%2] تعداد [2]")
                                           .arg(firstId).arg(firstId + 1));
}

TEST(AuditViewerMenu, EntryNeedsTheInspectionRight) {
    registerAuditViewer();
    // Without this flag a missing entry would pass unnoticed, since the checks inside the loop
    // would not run.
    bool found = false;
    for (const MenuEntry& e : modules::menuEntries())
        if (e.objectName == "N_List_Del_Edit") {
            found = true;
            EXPECT_EQ(e.right, "ab_bazresi_list_del_edit_paziresh");
            EXPECT_EQ(e.shortcut, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Space));
        }
    EXPECT_TRUE(found);
}

// GoogleTest joins tests and engines when the program starts, so this may stand after the tests as
// well as before them.
CLINIC_ON_ENGINES(AuditLogTest);

}  // namespace
