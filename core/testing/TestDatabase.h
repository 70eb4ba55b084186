#pragma once
// Test support: every database test runs on SQLite, and on PostgreSQL too when
// CLINIC_TEST_PG holds a libpq-style "host=... port=... dbname=... user=... password=..."
// (each test then works in a schema of its own, dropped afterwards).
#include "core/db/Database.h"
#include "core/state/AppState.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace clinic::test {

std::vector<Engine> engines();
std::string engineName(const ::testing::TestParamInfo<Engine>& info);

// A temporary program folder (CLINIC_HOME) and a fresh, migrated database.
class DbTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    // Another connection to the same database, as a second workstation would have.
    std::unique_ptr<Database> openSecond();
    // PostgreSQL: another workstation that holds `table` until the returned connection goes;
    // work that reads it waits meanwhile, so a test can act during the wait. (SQLite readers
    // never wait for a writer.)
    std::unique_ptr<Database> holdTable(const QString& table);
    ConnectionParams params;
    Database db;
    AppState state;
    std::unique_ptr<QTemporaryDir> home;
};

// Parameters for a fresh database on the engine; registers nothing and migrates nothing.
ConnectionParams freshParams(Engine e, const QString& folder);
void dropFresh(const ConnectionParams& p);

}  // namespace clinic::test

#define CLINIC_ON_ENGINES(Fixture) \
    INSTANTIATE_TEST_SUITE_P(Engines, Fixture, ::testing::ValuesIn(::clinic::test::engines()), \
                             ::clinic::test::engineName)
