/*
 * Runs several desks at once as threads of one process, each saving visit lines through its own
 * connection and context, to check that numbers handed out under contention stay distinct. Threads
 * report failures and results through slots of vectors owned by the test, and the checks start
 * only after every thread is joined. One test reads the numbers back from the table; the other
 * collects them in memory, because its lines are deleted as it goes.
 */
#include "AdmissionFixture.h"
#include <QSet>
#include <thread>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

namespace {

class ConcurrentNumbersTest : public test::AdmissionTest {};
CLINIC_ON_ENGINES(ConcurrentNumbersTest);

// Two workstations saving lines for the same department at the same moment never get one
// visit code, one turn or one running number.
TEST_P(ConcurrentNumbersTest, TwoWorkstationsNeverShareANumber) {
    set("setting", "nobat_on_bakhsh", 1);
    constexpr int perDesk = 15;
    std::vector<std::string> errors(2);
    std::vector<std::thread> desks;
    // Copied before any thread starts and captured by value, so no desk reads the fixture's own
    // members while another runs.
    const ConnectionParams p = params;
    const AppState st = state;
    for (int d = 0; d < 2; ++d) {
        desks.emplace_back([&, d, p, st] {
            try {
                // A connection belongs to the thread that opened it, as to a workstation.
                Database conn;
                conn.open(p);
                AppState s = st;
                // The copied state still carries the fixture's connection pointer; it must be
                // replaced before the context is built.
                s.db = &conn;
                s.Program_Code_User = 10 + d;
                DeskContext ctx(conn, s);
                for (int i = 0; i < perDesk; ++i) {
                    reception::visit::VisitLine l = newLine(ctx, 100, {});
                    l.set("code_pezeshk", 5);
                    l.set("code_darman", 7);
                    l.set("code_bimeh", 2);
                    l.set("code_bakhsh", 1);
                    services().tariffFill(ctx, l, true);
                    if (!writeLine(ctx, l, true).saved()) throw std::runtime_error("not saved");
                }
            } catch (const std::exception& e) {
                // An exception leaving a thread function would end the whole process, so its text
                // is kept in this desk's own slot, which needs no lock.
                errors[size_t(d)] = e.what();
            }
        });
    }
    for (auto& t : desks) t.join();
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 2 * perDesk);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT code_morajeh) FROM morajeat"), 2 * perDesk);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT code_nobat) FROM morajeat"), 2 * perDesk);
    // With 30 distinct turns, a highest of 30 also shows that positive turn numbers run from 1 to
    // 30 without a gap.
    EXPECT_EQ(count("SELECT MAX(code_nobat) FROM morajeat"), 2 * perDesk);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT radif_morajeh) FROM morajeat"), 2 * perDesk);
}

// Ten workstations saving and deleting unpaid lines at once: every receipt number handed out
// is handed out once, though the lines that had them are gone.
TEST_P(ConcurrentNumbersTest, TenWorkstationsNeverReuseADeletedReceiptNumber) {
    constexpr int desksCount = 10, perDesk = 4;
    std::vector<std::string> errors(desksCount);
    std::vector<std::vector<qint64>> given(desksCount);
    std::vector<std::thread> desks;
    const ConnectionParams p = params;
    const AppState st = state;
    for (int d = 0; d < desksCount; ++d) {
        desks.emplace_back([&, d, p, st] {
            try {
                Database conn;
                conn.open(p);
                AppState s = st;
                s.db = &conn;
                s.Program_Code_User = 10 + d;
                DeskContext ctx(conn, s);
                for (int i = 0; i < perDesk; ++i) {
                    reception::visit::VisitLine l = newLine(ctx, 100, {});
                    l.set("code_pezeshk", 5);
                    l.set("code_darman", 7);
                    l.set("code_bimeh", 2);
                    l.set("code_bakhsh", 1);
                    services().tariffFill(ctx, l, true);
                    // Zeroed after the tariff fill, so nothing filled in there can leave the line
                    // paid.
                    l.setMoney("r_bes", Money());
                    l.set("code_pay", 0);
                    if (!writeLine(ctx, l, true).saved()) throw std::runtime_error("not saved");
                    // Noted before the delete, after which the table no longer shows the number.
                    given[size_t(d)].push_back(l.code());
                    if (!deleteLine(ctx, l).deleted) throw std::runtime_error("not deleted");
                }
            } catch (const std::exception& e) {
                errors[size_t(d)] = e.what();
            }
        });
    }
    for (auto& t : desks) t.join();
    QSet<qint64> all;
    for (int d = 0; d < desksCount; ++d) {
        EXPECT_EQ(errors[size_t(d)], "");
        for (const qint64 c : given[size_t(d)]) all.insert(c);
    }
    // 10 desks with 4 lines each give 40 numbers; one handed out twice would leave 39. Numbering
    // from the highest stored line would fail here, since an emptied table would start again at
    // the same number.
    EXPECT_EQ(all.size(), desksCount * perDesk);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);
}

}  // namespace
