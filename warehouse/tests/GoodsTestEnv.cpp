#include "core/CoreModule.h"
#include "warehouse/WarehouseModule.h"
#include <gtest/gtest.h>

namespace {
struct GoodsEnv : ::testing::Environment {
    void SetUp() override {
        // Registering twice (another suite's environment) changes nothing.
        clinic::registerCoreModule();
        clinic::registerWarehouseModule();
    }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new GoodsEnv);
}  // namespace
