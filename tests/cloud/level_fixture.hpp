// A real level string (campaign level 1 from the fixtures) for tests that need one.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "core/level/level_serializer.hpp"

namespace vexlo::cloud::testing {

inline std::string Level1String() {
    std::ifstream in(std::string(VEXLO_TEST_DATA_DIR) + "/level1.json");
    std::stringstream json;
    json << in.rdbuf();
    auto level = LevelSerializer::FromJson(json.str());
    return level ? LevelSerializer::GetLevelSerialization(level.value()) : std::string();
}

}  // namespace vexlo::cloud::testing
