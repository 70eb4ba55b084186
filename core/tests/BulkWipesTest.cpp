#include "core/auth/UserColumns.h"
#include "core/audit/AuditLog.h"
#include "core/auth/FirstAdministrator.h"
#include "core/settings_ui/Prompts.h"
#include "core/settings_ui/WipesTab.h"
#include "core/testing/TestDatabase.h"
#include "core/wipes/BulkWipes.h"

#include <QCheckBox>
#include <QPushButton>
#include <QThread>
#include <thread>

using namespace clinic;

namespace {

class BulkWipesTest : public clinic::test::DbTest {
protected:
    void SetUp() override {
        clinic::test::DbTest::SetUp();
        state.db = &db;
        state.Program_Tarikh = "1405/01/15";
        state.Program_Code_User = 7;
    }
    // A table of another desk that is not built here: one row in it.
    void seed(const QString& table, int code_fac = 0) {
        if (!db.tableExists(table)) db.exec("CREATE TABLE " + table + " (id INTEGER, code_fac INTEGER)");
        db.exec("INSERT INTO " + table + " (id, code_fac) VALUES (?, ?)", {1, code_fac});
    }
    qint64 count(const QString& table) {
        return db.tableExists(table) ? db.scalar("SELECT count(*) FROM " + table).toLongLong() : 0;
    }
    qint64 auditRows() { return count("list_del_edit"); }
    const wipes::Wipe& wipe(const QString& name) {
        const wipes::Wipe* w = wipes::find(name);
        if (!w) throw std::runtime_error(name.toStdString());
        return *w;
    }
};
CLINIC_ON_ENGINES(BulkWipesTest);

// Each guarded wipe is refused while a table it guards holds a row, deleting nothing and
// recording nothing; once the guarding rows are gone it runs and empties its own tables.
TEST_P(BulkWipesTest, GuardsRefuseUntilTheTablesTheyWatchAreEmpty) {
    const QString visitsFirst = QStringLiteral(" . ابتدا اطلاعات مراجعات بيمار بايد بطور كامل حذف شود ");
    const struct {
        const char* wipe;
        const char* guardTable;
        int code_fac;          // hesab rows with code_fac > 0 are warehouse documents
        const char* ownTable;  // a table the wipe empties, seeded with a row
        QString message;
    } cases[] = {
        {"BB_Del_Moshtari", "hesab", 0, "moshtari", QStringLiteral(" حذف كامل اطلاعات از انبار و حسابداري صورت نگرفته است ")},
        {"BB_Del_Moshtari", "anbar_itm", 0, "moshtari", QStringLiteral(" حذف كامل اطلاعات از انبار و حسابداري صورت نگرفته است ")},
        {"BB_Del_Anbar", "hesab", 3, "anbar_hdr", QStringLiteral("  ابتدا بايد اسناد حسابداري حذف شود ")},
        {"BB_Del_Bimaran", "morajeat", 0, "bimaran", visitsFirst},
        {"BB_Del_Pezeshkan", "morajeat", 0, "pezeshkan", visitsFirst},
        {"BB_Del_Darmanha", "morajeat", 0, "darmanha", visitsFirst},
        {"BB_Del_Users", "anbar_itm", 0, "users",
         QStringLiteral(" حذف كامل اطلاعات از انبار - حسابداري و مراجعات صورت نگرفته است ")},
        {"BB_Del_Users", "morajeat", 0, "users",
         QStringLiteral(" حذف كامل اطلاعات از انبار - حسابداري و مراجعات صورت نگرفته است ")},
        {"BB_Del_Kala", "anbar_itm", 0, "kala", QStringLiteral(" . ابتدا تراكنشهاي انبار را حذف نماييد  ")},
    };
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (5, 'doctor', 1)");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wipe) + " / " + c.guardTable);
        // A table of this program keeps its own columns: it is checked, not seeded.
        if (QString(c.ownTable) == "users") auth::ensureFirstAdministrator(db);
        else if (!db.tableExists(c.ownTable)) seed(c.ownTable);
        seed(c.guardTable, c.code_fac);
        const qint64 own = count(c.ownTable), audit = auditRows();

        wipes::Outcome refused = wipes::run(db, state, wipe(c.wipe));
        EXPECT_TRUE(refused.refused);
        EXPECT_EQ(refused.messages, QStringList{c.message});
        EXPECT_EQ(count(c.ownTable), own);
        EXPECT_EQ(auditRows(), audit);

        db.exec(QStringLiteral("DELETE FROM ") + c.guardTable);
        wipes::Outcome done = wipes::run(db, state, wipe(c.wipe));
        EXPECT_FALSE(done.refused);
        EXPECT_EQ(count(c.ownTable), QString(c.ownTable) == "users" ? 1 : 0);
        EXPECT_EQ(auditRows(), audit + 1);
    }
}

// The warehouse wipe looks only at account rows of warehouse documents; tables that were
// never created count as empty and are skipped.
TEST_P(BulkWipesTest, WarehouseWipeIgnoresOtherAccountRowsAndMissingTables) {
    seed("hesab", 0);
    seed("anbar_itm");
    ASSERT_FALSE(db.tableExists("anbar_hdr"));
    const wipes::Outcome done = wipes::run(db, state, wipe("BB_Del_Anbar"));
    EXPECT_FALSE(done.refused);
    EXPECT_EQ(done.messages, QStringList{QStringLiteral(". كليه تراكنشهاي انبار حذف شد  ")});
    EXPECT_EQ(count("anbar_itm"), 0);
    EXPECT_EQ(count("hesab"), 1);

    // Guard tables missing altogether: the patients wipe runs.
    ASSERT_FALSE(db.tableExists("morajeat"));
    seed("bimaran");
    EXPECT_FALSE(wipes::run(db, state, wipe("BB_Del_Bimaran")).refused);
    EXPECT_EQ(count("bimaran"), 0);
}

// Another workstation's visit still being saved when the patients wipe starts: the wipe waits
// for it and then refuses, instead of counting no visit and deleting the patients under it.
TEST_P(BulkWipesTest, GuardWaitsForAVisitBeingSavedElsewhere) {
    seed("bimaran");
    seed("morajeat");
    db.exec("DELETE FROM morajeat");
    auto other = openSecond();
    other->begin();
    other->exec("INSERT INTO morajeat (id, code_fac) VALUES (?, ?)", {9, 0});

    wipes::Outcome outcome;
    std::string failure;
    std::thread wiping([&] {
        try {
            Database mine;   // a connection belongs to the thread that opened it
            mine.open(params);
            outcome = wipes::run(mine, state, wipe("BB_Del_Bimaran"));
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    QThread::msleep(400);
    other->commit();
    wiping.join();
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(count("bimaran"), 1);
}

// The visits wipe says so after the visits and again after the prescription sheets; its audit
// row names the wipe and what it emptied.
TEST_P(BulkWipesTest, VisitsWipeShowsBothMessagesAndLeavesAnAuditRow) {
    seed("morajeat");
    seed("morajeat");
    seed("noskhehha");
    const wipes::Outcome done = wipes::run(db, state, wipe("BB_Del_Morajeat"));
    EXPECT_EQ(done.messages, (QStringList{QStringLiteral(". كليه اطلاعات مراجعات بيمار حذف شد  "),
                                          QStringLiteral(". كليه نسخ ها حذف شد ")}));
    const Row audit = db.first("SELECT code_user, tarikh, sharh, code_amaliat, tozihat, code_system FROM list_del_edit");
    EXPECT_EQ(audit.integer("code_user"), 7);
    EXPECT_EQ(audit.text("tarikh"), "1405/01/15");
    EXPECT_EQ(audit.text("sharh"), QStringLiteral("حذف كليه مراجعات بيماران"));
    EXPECT_EQ(audit.integer("code_amaliat"), audit::Delete);
    EXPECT_EQ(audit.text("tozihat"), "morajeat: 2, noskhehha: 1");
    EXPECT_EQ(audit.integer("code_system"), audit::Reception);
}

// After the users wipe exactly one user exists: administrator "1" without a password, who
// sets one at the first login.
TEST_P(BulkWipesTest, UsersWipeLeavesAdministratorOneWithoutPassword) {
    auth::ensureFirstAdministrator(db);
    db.exec("UPDATE users SET password = 'hash'");
    db.exec("INSERT INTO users (code_user, name_user, password, active) VALUES (2, 'clerk', 'x', 1)");
    const wipes::Outcome done = wipes::run(db, state, wipe("BB_Del_Users"));
    EXPECT_TRUE(done.newAdministrator);
    EXPECT_EQ(done.messages, (QStringList{QStringLiteral(".  اطلاعات كليه كاربران حذف شد "),
                                          wipes::newAdministratorText()}));
    const Rows users = db.rows("SELECT code_user, name_user, admin, active, password FROM users");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users.front().integer("code_user"), 1);
    EXPECT_EQ(users.front().text("name_user"), "1");
    EXPECT_TRUE(users.front().flag("admin"));
    EXPECT_TRUE(users.front().flag("active"));
    EXPECT_TRUE(users.front().text("password").isEmpty());
    EXPECT_TRUE(auth::awaitingFirstPassword(db));
    // The administrator flag only: the rights are set in the users window that opens next.
    const Row row = db.first("SELECT * FROM users");
    for (const QString& c : users::editorFlagColumns()) {
        if (c.compare("admin", Qt::CaseInsensitive) == 0 || c.compare("active", Qt::CaseInsensitive) == 0) continue;
        EXPECT_FALSE(row.flag(c)) << c.toStdString();
    }
}

// The settings-and-logs wipe clears the centre's names and accounts (an already empty row
// still counts as changed), empties both logs except its own audit row, and shrinks the
// database outside the transaction.
TEST_P(BulkWipesTest, SettingsAndLogsWipeLeavesOnlyItsOwnAuditRow) {
    for (const char* already : {"named", ""}) {
        SCOPED_TRACE(already);
        db.exec("UPDATE setting SET onvan = ?, address = ?, Email_ID_Sender = ?",
                {QString(already), QString(already), QString(already)});
        db.exec("INSERT INTO syslog (code_user, tarikh, computer_name, insert_time) VALUES (1, '1405/01/01', '', ?)",
                {QDateTime(QDate(2026, 3, 21), QTime(8, 0))});
        {
            Transaction tx(db);
            Add_Record_List_Del_Edit(db, "1405/01/01", 1, "08:00", "old", audit::Edit, "old", audit::Reception, 0);
            tx.commit();
        }
        const wipes::Outcome done = wipes::run(db, state, wipe("BB_Del_Setting_Log"));
        EXPECT_EQ(done.messages, (QStringList{QStringLiteral(". تنظيمات مربوطه حذف گرديد "),
                                              QStringLiteral(" . كليه لوگها حذف گرديد ")}));
        EXPECT_EQ(db.scalar("SELECT onvan FROM setting").toString(), "");
        EXPECT_EQ(db.scalar("SELECT Email_ID_Sender FROM setting").toString(), "");
        EXPECT_EQ(count("syslog"), 0);
        EXPECT_EQ(auditRows(), 1);
        EXPECT_EQ(db.scalar("SELECT sharh FROM list_del_edit").toString(), QStringLiteral("حذف تنظيمات پيامك و آدرس"));
        EXPECT_EQ(db.transactionDepth(), 0);
    }
}

// The tab's frame: both questions answered Yes and all four boxes ticked, or nothing happens
// and nothing is shown; the marker is yellow while the messages are read and red after.
TEST_P(BulkWipesTest, TabRunsAWipeOnlyWithBothAnswersAndAllFourBoxes) {
    using namespace clinic::settingswindow;
    const struct {
        bool first, second;
        int ticked;
        bool runs;
    } cases[] = {{true, true, 4, true}, {true, true, 3, false}, {false, true, 4, false}, {true, false, 4, false}};
    const Prompts saved = prompts();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << c.second << c.ticked);
        seed("cheque");
        QStringList told;
        QList<QColor> markers;
        int asked = 0;
        WipesTab tab(state, db);
        prompts() = {[&](QWidget*, const QString&) { return asked++ == 0 ? c.first : c.second; },
                     [&](QWidget*, const QString& t) {
                         told << t;
                         markers << tab.markerColor();
                     }};
        QCheckBox* boxes[] = {tab.CB_OK1, tab.CB_Ok2, tab.CB_Ok3, tab.CB_Ok4};
        for (int i = 0; i < c.ticked; ++i) boxes[i]->setChecked(true);
        tab.button("BB_Del_Cheque")->click();
        EXPECT_EQ(count("cheque") == 0, c.runs);
        EXPECT_EQ(told, c.runs ? QStringList{QStringLiteral(". کلیه اطلاعات چکها حذف شد  ")} : QStringList{});
        if (c.runs) {
            EXPECT_EQ(markers, QList<QColor>{QColor(Qt::yellow)});
        }
        EXPECT_EQ(tab.markerColor(), QColor(Qt::red));
        db.exec("DELETE FROM cheque");
    }
    prompts() = saved;
}

// After the users wipe the tab opens the users window for the new administrator's rights.
TEST_P(BulkWipesTest, TabOpensTheUsersWindowAfterTheUsersWipe) {
    using namespace clinic::settingswindow;
    const Prompts saved = prompts();
    QStringList told;
    prompts() = {[](QWidget*, const QString&) { return true; }, [&](QWidget*, const QString& t) { told << t; }};
    auth::ensureFirstAdministrator(db);
    WipesTab tab(state, db);
    int opened = 0;
    tab.openUsersWindow = [&](QWidget*) {
        ++opened;
        EXPECT_EQ(told.size(), 2);   // after both messages
    };
    for (QCheckBox* b : {tab.CB_OK1, tab.CB_Ok2, tab.CB_Ok3, tab.CB_Ok4}) b->setChecked(true);
    tab.button("BB_Del_Users")->click();
    EXPECT_EQ(opened, 1);
    prompts() = saved;
}

}  // namespace
