// The day's rota counts the patients given to each doctor: a line saved with a turn counts,
// its deletion takes it back, an edit moving it to another doctor moves the count; ten
// workstations saving at once lose no count.
#include "AdmissionFixture.h"
#include "reception/visit/VisitStore.h"
#include <thread>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

namespace {

class RotaCountTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        set("setting", "nobat_on_bakhsh", 1);   // every line gets a turn
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active, darsad, code_takhasos) VALUES (6,'Dr B',1,40,2)");
        for (qint64 doctor : {5, 6})
            db.exec("INSERT INTO Nobat_Pezeshkan (tarikh, code_shift, code_pezeshk, nobat, tedad) VALUES (?,?,?,?,0)",
                    {state.Program_Tarikh, state.Program_Code_Shift, doctor, doctor});
        // The same doctor on another shift keeps his own count.
        db.exec("INSERT INTO Nobat_Pezeshkan (tarikh, code_shift, code_pezeshk, nobat, tedad) VALUES (?,2,5,1,0)",
                {state.Program_Tarikh});
    }
    qint64 tedad(qint64 doctor, qint64 shift = 1) {
        return count("SELECT tedad FROM Nobat_Pezeshkan WHERE code_pezeshk=? AND code_shift=?", {doctor, shift});
    }
};
CLINIC_ON_ENGINES(RotaCountTest);

TEST_P(RotaCountTest, SavedLinesCountAndDeletedOnesAreTakenBack) {
    DeskContext ctx = desk();
    reception::visit::VisitLine a = line(ctx), b = line(ctx);
    ASSERT_TRUE(saveLine(ctx, a, true).saved());
    ASSERT_TRUE(saveLine(ctx, b, true).saved());
    ASSERT_GT(a.integer("code_nobat"), 0);
    EXPECT_EQ(tedad(5), 2);
    EXPECT_EQ(tedad(5, 2), 0);

    a.set("code_pezeshk", 6);   // the line goes to another doctor
    ASSERT_TRUE(saveLine(ctx, a, false).saved());
    EXPECT_EQ(tedad(5), 1);
    EXPECT_EQ(tedad(6), 1);
    a.set("tedad_darman", 3);   // an edit that moves nothing counts nothing
    ASSERT_TRUE(saveLine(ctx, a, false).saved());
    EXPECT_EQ(tedad(6), 1);

    ASSERT_TRUE(deleteLine(ctx, *reception::visit::load(db, a.code())).deleted);
    EXPECT_EQ(tedad(6), 0);
    ASSERT_TRUE(deleteLine(ctx, *reception::visit::load(db, b.code())).deleted);
    EXPECT_EQ(tedad(5), 0);
}

TEST_P(RotaCountTest, TenWorkstationsSavingAtOnceLoseNoCount) {
    constexpr int desks = 10, perDesk = 3;
    std::vector<std::string> errors(desks);
    std::vector<std::thread> threads;
    const ConnectionParams p = params;
    const AppState st = state;
    for (int d = 0; d < desks; ++d) {
        threads.emplace_back([&, d, p, st] {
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
                    if (!writeLine(ctx, l, true).saved()) throw std::runtime_error("not saved");
                }
            } catch (const std::exception& e) {
                errors[size_t(d)] = e.what();
            }
        });
    }
    for (auto& t : threads) t.join();
    for (const std::string& e : errors) EXPECT_EQ(e, "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), desks * perDesk);
    EXPECT_EQ(tedad(5), desks * perDesk);
}

}  // namespace
