// The behaviour every store owes the server, as one test suite run against each store: a store's
// test file instantiates StoreContractTest with a factory of its own.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "cloud/store/store.hpp"

namespace vexlo::cloud::testing {

struct StoreFactory {
    std::string name;
    // Opens the store kept in `folder` (an empty temporary folder per test); opening the same
    // folder again must reach the same data.
    std::function<Result<std::unique_ptr<Store>>(const std::filesystem::path& folder)> open;
};

inline void PrintTo(const StoreFactory& factory, std::ostream* out) { *out << factory.name; }

class StoreContractTest : public ::testing::TestWithParam<StoreFactory> {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Opens (again) the store of this test; fails the test when it cannot.
    Store& Reopen();

    std::filesystem::path folder_;
    std::unique_ptr<Store> store_;
};

std::string FactoryName(const ::testing::TestParamInfo<StoreFactory>& info);

}  // namespace vexlo::cloud::testing
