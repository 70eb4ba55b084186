// The program's migration sets, as the program registers them: one registrar per step, and a
// database made by an older set reaches, after today's migrations, the schema a new database
// gets.
#include "app/AllModules.h"
#include "core/db/SchemaSteps.h"
#include "core/money/Money.h"
#include "core/testing/TestDatabase.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace clinic;

namespace {

using MigrationFn = void (*)(Database&);

// Every subsystem's steps as registered now.
std::vector<std::pair<QString, std::vector<Migration>>> todaysSets() {
    std::vector<std::pair<QString, std::vector<Migration>>> out;
    for (const QString& s : schema::registeredSubsystems()) out.emplace_back(s, schema::registeredSteps(s));
    return out;
}

// A step written once and registered by two subsystems runs (and is recorded) twice: on a
// new database the earlier one may find the other's table missing and record a step it did
// not apply. (A subsystem may run its own step again under a later number, after changing it.)
TEST(MigrationSets, EveryStepHasOneRegistrar) {
    registerAllModules();
    std::map<MigrationFn, std::pair<QString, int>> seen;
    QStringList twice;
    for (const auto& [subsystem, steps] : todaysSets())
        for (const Migration& m : steps) {
            const MigrationFn* fn = m.apply.target<MigrationFn>();
            if (!fn) continue;   // a lambda of its own
            const auto [it, added] = seen.emplace(*fn, std::make_pair(subsystem, m.number));
            if (!added && it->second.first != subsystem)
                twice << QStringLiteral("%1 %2 and %3 %4").arg(it->second.first).arg(it->second.second).arg(subsystem).arg(m.number);
        }
    EXPECT_TRUE(twice.isEmpty()) << twice.join("; ").toStdString();
}

// Tables with their columns (name, type, width, null rule, default), indexes and triggers,
// sorted: a column added by a later step stands at the end of its table, which a schema
// compared this way does not see.
QStringList schemaOf(Database& db, const QString& schemaName) {
    QStringList out;
    if (db.engine() == Engine::Sqlite) {
        for (const Row& t : db.rows("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'")) {
            const QString type = t.text("type"), name = t.text("name");
            if (type == "table") {
                for (const Row& c : db.rows("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?)", {name}))
                    out << QStringLiteral("column %1.%2 %3 %4 %5")
                               .arg(name.toLower(), c.text("name").toLower(), c.text("type").toUpper(),
                                    c.text("notnull"), c.text("dflt_value"));
                out << "table " + name.toLower();
            } else {
                out << type + " " + name.toLower() + " " + t.text("sql").simplified();
            }
        }
    } else {
        // Names of the test's own schema stand in the definitions; each side has its own.
        const auto local = [&](QString text) { return text.remove(schemaName + ".").remove("\"" + schemaName + "\"."); };
        for (const Row& c : db.rows("SELECT table_name, column_name, data_type, character_maximum_length, is_nullable,"
                                    " column_default FROM information_schema.columns WHERE table_schema=current_schema()"))
            out << QStringLiteral("column %1.%2 %3 %4 %5 %6")
                       .arg(c.text("table_name"), c.text("column_name"), c.text("data_type"),
                            c.text("character_maximum_length"), c.text("is_nullable"), local(c.text("column_default")));
        for (const Row& i : db.rows("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname=current_schema()"))
            out << "index " + i.text("indexname") + " " + local(i.text("indexdef"));
        for (const Row& t : db.rows("SELECT event_object_table, trigger_name, event_manipulation, action_statement"
                                    " FROM information_schema.triggers WHERE trigger_schema=current_schema()"))
            out << "trigger " + t.text("event_object_table") + " " + t.text("trigger_name") + " " +
                       t.text("event_manipulation") + " " + local(t.text("action_statement"));
    }
    out.sort();
    return out;
}

// What only one side has, each side listed on its own.
void expectSameSchema(const QStringList& expected, const QStringList& upgraded) {
    QStringList missing, extra;
    for (const QString& s : expected)
        if (!upgraded.contains(s)) missing << s;
    for (const QString& s : upgraded)
        if (!expected.contains(s)) extra << s;
    EXPECT_TRUE(missing.isEmpty()) << "only on a new database:\n  " << missing.join("\n  ").toStdString();
    EXPECT_TRUE(extra.isEmpty()) << "only on the upgraded one:\n  " << extra.join("\n  ").toStdString();
}

class MigrationUpgradeTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        registerAllModules();
        today = todaysSets();
    }
    void TearDown() override {
        restore();
        for (const ConnectionParams& p : made) test::dropFresh(p);
    }
    void restore() {
        for (const auto& [subsystem, steps] : today) schema::registerMigrations(subsystem, steps);
    }
    ConnectionParams fresh() {
        made.push_back(test::freshParams(GetParam(), dir.path()));
        return made.back();
    }
    std::vector<std::pair<QString, std::vector<Migration>>> today;
    std::vector<ConnectionParams> made;
    QTemporaryDir dir;
};
CLINIC_ON_ENGINES(MigrationUpgradeTest);

TEST_P(MigrationUpgradeTest, OlderSetUpgradesToTheSchemaOfANewDatabase) {
    Database now;
    const ConnectionParams nowParams = fresh();
    now.open(nowParams);
    schema::migrate(now);
    const QStringList expected = schemaOf(now, nowParams.schema);
    ASSERT_GT(expected.size(), 100);

    // Older sets: every subsystem with the first half of its steps, and every subsystem
    // without its newest step.
    struct Case { const char* name; std::function<size_t(size_t)> kept; };
    for (const Case& c : {Case{"the older half of each set", [](size_t n) { return n / 2; }},
                          Case{"each set without its newest step", [](size_t n) { return n ? n - 1 : 0; }}}) {
        SCOPED_TRACE(c.name);
        for (const auto& [subsystem, steps] : today)
            schema::registerMigrations(subsystem, std::vector<Migration>(steps.begin(), steps.begin() + c.kept(steps.size())));
        Database old;
        const ConnectionParams oldParams = fresh();
        old.open(oldParams);
        schema::migrate(old);
        restore();
        schema::migrate(old);

        expectSameSchema(expected, schemaOf(old, oldParams.schema));
        // Every step of today's sets is recorded once.
        size_t steps = 0;
        for (const auto& e : today) steps += e.second.size();
        EXPECT_EQ(old.scalar("SELECT count(*) FROM schema_migrations").toULongLong(),
                  now.scalar("SELECT count(*) FROM schema_migrations").toULongLong());
        EXPECT_EQ(now.scalar("SELECT count(*) FROM schema_migrations").toULongLong(), steps);
    }
}

}  // namespace

// The patient table, the prescription sheets and the visit lines were once made by the desks
// that first needed them, under those desks' step numbers; the shared records make them now.
// A database of that time has those desks' steps recorded and none of the records': opening
// it runs the records' steps over tables that already hold every column, and nothing is lost.
TEST_P(MigrationUpgradeTest, ADatabaseWhoseDesksMadeTheSharedTablesUpgradesWithItsRows) {
    Database now;
    const ConnectionParams nowParams = fresh();
    now.open(nowParams);
    schema::migrate(now);
    const QStringList expected = schemaOf(now, nowParams.schema);

    Database old;
    const ConnectionParams oldParams = fresh();
    old.open(oldParams);
    schema::migrate(old);
    // As the desks recorded it: their steps that made these tables, and no records' step. The
    // desks keep those numbers as steps that do nothing, so a database of that time and a new
    // one record the same numbers.
    old.exec("DELETE FROM schema_migrations WHERE subsystem = 'records'");
    const std::pair<const char*, std::vector<int>> formerSteps[] = {
        {"messaging", {20}},
        {"patients", {1, 2, 101, 102, 104, 105}},
        {"accounts", {96}},
        {"warehouse", {80, 81}},
        {"reception", {10, 102, 119, 121, 181, 240, 241, 242, 243, 252}},
        {"insurance", {1, 2, 5}},
        {"lab", {3, 5}},
    };
    for (const auto& [subsystem, numbers] : formerSteps)
        for (int n : numbers)
            EXPECT_EQ(old.scalar("SELECT count(*) FROM schema_migrations WHERE subsystem = ? AND number = ?",
                                 {QString::fromLatin1(subsystem), n}).toInt(), 1)
                << subsystem << " " << n << " is no longer a step of its desk";
    old.exec("INSERT INTO bimaran (code_bimar, name, famil, tavalod, Mobil) VALUES (7, 'Ali', 'Karimi', '1360/05/01', '0912')");
    old.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, tarikh, r_bed) VALUES (3, 7, '1403/01/02', 1200)");
    old.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_noskheh, tarikh, r_bed, r_bes) "
             "VALUES (5, 7, 3, '1403/01/02', 1200, 200)");
    const qint64 recorded = old.scalar("SELECT count(*) FROM schema_migrations").toLongLong();

    schema::migrate(old);

    expectSameSchema(expected, schemaOf(old, oldParams.schema));
    // The records' steps are recorded now; the desks' former numbers stay, run by no one.
    EXPECT_EQ(old.scalar("SELECT count(*) FROM schema_migrations").toLongLong(),
              recorded + qint64(schema::registeredSteps("records").size()));
    const Row patient = old.first("SELECT name, famil, tavalod, Mobil FROM bimaran WHERE code_bimar = 7");
    EXPECT_EQ(patient.text("famil"), "Karimi");
    EXPECT_EQ(patient.text("Mobil"), "0912");
    const Row sheet = old.first("SELECT code_bimar, r_bed FROM noskhehha WHERE code_noskheh = 3");
    EXPECT_EQ(sheet.integer("code_bimar"), 7);
    EXPECT_EQ(Money::fromVariant(sheet.value("r_bed")), Money::whole(1200));
    const Row line = old.first("SELECT code_noskheh, r_bed, r_bes FROM morajeat WHERE code_morajeh = 5");
    EXPECT_EQ(line.integer("code_noskheh"), 3);
    EXPECT_EQ(Money::fromVariant(line.value("r_bes")), Money::whole(200));
}
