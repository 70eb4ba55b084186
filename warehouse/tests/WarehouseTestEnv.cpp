#include "accounts/AccountsModule.h"
#include "core/CoreModule.h"
#include "warehouse/WarehouseModule.h"
#include <gtest/gtest.h>

namespace {
// The warehouse posts to the parties' ledger, so the accounts' tables come along.
struct WarehouseEnv : ::testing::Environment {
    void SetUp() override {
        clinic::registerCoreModule();
        clinic::registerAccountsModule();
        clinic::registerWarehouseModule();
    }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new WarehouseEnv);
}  // namespace
