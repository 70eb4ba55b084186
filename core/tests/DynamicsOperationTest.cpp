/*
 * Runs maintenance jobs by name and checks that each works in one transaction and answers with a
 * result, a message and a parameter. The fixture sets up one job that throws, one procedure that
 * refuses and one job that succeeds, and all of them insert into job_marks, so counting that table
 * tells whether the work was kept or rolled back. The later tests reach the same jobs through the
 * window, which takes the name from a Dynamics_Operation row and hands the answer's text to its
 * tell callback.
 */
#include "core/db/Schema.h"
#include "core/maintenance/DynamicsOperation.h"
#include "core/maintenance_ui/TDynamics_Operation_F.h"
#include "core/procedures/Procedures.h"
#include "core/testing/TestDatabase.h"

#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::maintenance;

namespace {

class DynamicsOperationTest : public test::DbTest {
protected:
    void SetUp() override {
        // The base goes first, since the lines below already use db.
        test::DbTest::SetUp();
        state.db = &db;
        schema::ensureTable(db, "job_marks", {"id INTEGER NOT NULL PRIMARY KEY"});
        // Writes, then fails in one of the two ways a job can.
        registerJob("test_job_throws", "done", [](Database& d, const AppState&) -> QString {
            d.exec("INSERT INTO job_marks (id) VALUES (1)");
            d.exec("INSERT INTO job_marks (id) VALUES (1)");   // duplicate key: the job fails here
            return {};
        });
        // A procedure refuses without an exception, by returning a row whose s_result is 0. Its
        // insert must be undone just like that of a job that throws.
        procedures::registerProcedure({"test_job_says_no", {}, {}, {}, [](Database& d, const AppState&, const procedures::Params&) {
                                           d.exec("INSERT INTO job_marks (id) VALUES (2)");
                                           procedures::Result r;
                                           r.rows.push_back({{"s_result", 0}, {"s_message", "period closed"}, {"s_param", ""}});
                                           return r;
                                       }});
        // The returned text becomes s_param, here "1" for the one inserted row, while the text
        // given at registration becomes s_message.
        registerJob("test_job_ok", "marked", [](Database& d, const AppState&) {
            return QString::number(d.execute("INSERT INTO job_marks (id) VALUES (3)"));
        });
    }
    int marks() { return db.scalar("SELECT COUNT(*) FROM job_marks").toInt(); }
};

TEST_P(DynamicsOperationTest, JobRunsInOneTransactionAndFailureAnswersZero) {
    const JobAnswer thrown = Run_Dynamics_Operation(db, state, "test_job_throws");
    EXPECT_EQ(thrown.s_result, "0");
    EXPECT_FALSE(thrown.s_message.isEmpty());
    EXPECT_EQ(thrown.s_param, "test_job_throws");
    EXPECT_EQ(marks(), 0);   // the first insert went with the failure

    const JobAnswer refused = Run_Dynamics_Operation(db, state, "test_job_says_no");
    EXPECT_EQ(refused.text(), "s_result=0\n\rs_message=period closed\n\rs_param=");
    EXPECT_EQ(marks(), 0);

    const JobAnswer ok = Run_Dynamics_Operation(db, state, "  test_job_ok ");   // blanks around: the trimmed name
    EXPECT_EQ(ok.text(), "s_result=1\n\rs_message=marked\n\rs_param=1");
    EXPECT_EQ(marks(), 1);
    // After two failures and a success no transaction may remain open, or later work would
    // silently join it.
    EXPECT_EQ(db.transactionDepth(), 0);

    // A name of blanks is empty once trimmed, and the answer says that nothing ran.
    EXPECT_FALSE(Run_Dynamics_Operation(db, state, "   ").ran);
}

TEST_P(DynamicsOperationTest, UnknownNameRunsOnlyAsAServerFunctionWithoutArguments) {
    // Only PostgreSQL has the server functions. There test_server_job_arg exists but takes an
    // argument, so it is answered as not found, just as on an engine that lacks it; the loop below
    // can therefore expect the same everywhere.
    if (db.engine() == Engine::Postgres) {
        db.exec("CREATE FUNCTION test_server_job() RETURNS TABLE (s_result INTEGER, s_message TEXT, s_param TEXT)"
                " AS $$ INSERT INTO job_marks (id) VALUES (9); SELECT 1, 'server', 'x'; $$ LANGUAGE sql");
        db.exec("CREATE FUNCTION test_server_job_arg(n INTEGER) RETURNS TABLE (s_result INTEGER, s_message TEXT, s_param TEXT)"
                " AS $$ SELECT 1, 'server', 'x'; $$ LANGUAGE sql");
        EXPECT_EQ(Run_Dynamics_Operation(db, state, "test_server_job").text(), "s_result=1\n\rs_message=server\n\rs_param=x");
        EXPECT_EQ(marks(), 1);
        EXPECT_EQ(Run_Dynamics_Operation(db, state, "test_server_job_arg").s_result, "0");
    }
    // The last name holds SQL. It must be treated as an unknown name and never become part of a
    // statement, which the surviving table shows.
    for (const char* name : {"no_such_job", "test_server_job_arg", "x; DROP TABLE job_marks"}) {
        const JobAnswer a = Run_Dynamics_Operation(db, state, name);
        EXPECT_EQ(a.s_result, "0") << name;
        EXPECT_EQ(a.s_message, procedures::notFoundText(name)) << name;
    }
    EXPECT_TRUE(db.tableExists("job_marks"));
}

TEST_P(DynamicsOperationTest, WindowListsActiveRowsSearchesAndRunsTheCurrent) {
    // Clears the rows a new database already has, so the counts below cover only the three
    // inserted here.
    db.exec("DELETE FROM Dynamics_Operation");
    db.exec("INSERT INTO Dynamics_Operation (operation_name, sp_name, active) VALUES ('mark ok', ' test_job_ok ', 1)");
    db.exec("INSERT INTO Dynamics_Operation (operation_name, sp_name, active) VALUES ('mark off', 'test_job_ok', 0)");
    db.exec("INSERT INTO Dynamics_Operation (operation_name, sp_name, active) VALUES ('no name', '', 1)");
    TDynamics_Operation_F w(state);
    QStringList told;
    w.tell = [&](const QString& t) { told << t; };
    // The inactive row is left out; the one with an empty sp_name is still listed.
    EXPECT_EQ(w.listed(), 2);
    w.setSearch("zzz");
    EXPECT_EQ(w.listed(), 0);
    // With nothing listed there is no current row, so run has to return without telling anything.
    w.run();
    w.setSearch("no name");
    w.selectRow(0);
    w.run();   // an empty sp_name does nothing
    EXPECT_TRUE(told.isEmpty());
    // The search text is trimmed: "mark ok" contains "ok" but not " ok " with a blank after it.
    // The row's sp_name has blanks around it as well and still finds its job.
    w.setSearch(" ok ");
    w.selectRow(0);
    w.run();
    EXPECT_EQ(told, QStringList{"s_result=1\n\rs_message=marked\n\rs_param=1"});
    w.setSearch("");
    EXPECT_EQ(w.listed(), 2);
}

TEST_P(DynamicsOperationTest, NewDatabaseListsTheShippedJobs) {
    QStringList names;
    for (const Row& r : activeOperations(db)) names << r.text("sp_name");
    // Compared as a whole list, so the order of the jobs counts as well as their names.
    EXPECT_EQ(names, (QStringList{jobs::RefreshPatientBalances, jobs::RebuildNameSearchKeys}));
}

CLINIC_ON_ENGINES(DynamicsOperationTest);

}  // namespace
