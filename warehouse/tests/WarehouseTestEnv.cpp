#include "core/CoreModule.h"
#include "warehouse/WarehouseModule.h"
#include <gtest/gtest.h>

namespace {
struct WarehouseEnv : ::testing::Environment {
    void SetUp() override {
        clinic::registerCoreModule();
        clinic::registerWarehouseModule();
    }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new WarehouseEnv);
}  // namespace
