#include "game/app/campaign.hpp"

#include "core/level/level_hash.hpp"

namespace vexlo {

namespace {

// The first campaign level, until the shipped list is part of the build.
constexpr std::string_view LEVEL_1 =
    "WQIAAEJaaDkxQVkmU1k9t4JRAAEWn4BQBn/wEAYACj82X/owAMwDREaAAAAHqDQMNDJkDIxBiZNDTAkSm1U02gEMnomM1DUeU"
    "zZxafgaE2LUk3INQwQfIE+QDHnFwqUZGAs3VhMfEB5DWjGOF5xSFk02020MAYAXc7sMxUOrIDpCCGmRMzIGDl6IhDaB6FaIL"
    "2kNoUtB2arYQlemjT722TZStZIZbNDXtSSROyMBgGXqBGbq6s9NLF+WfntmWAv5oRDEoezbl1UAHAOn3xuVOcaQzoH+LuSKc"
    "KEge28Eog==";

}  // namespace

const std::vector<LevelInfo>& Campaign() {
    static const std::vector<LevelInfo> campaign = {
        {LevelHashCode(LEVEL_1), 0, std::string(LEVEL_1)},
    };
    return campaign;
}

}  // namespace vexlo
