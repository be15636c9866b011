// Loading the player-data file from the layer inside the cipher: compressed text, JSON, record.
// A record that decodes must write back to JSON that decodes to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/data/player_data_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vexlo::Result<vexlo::PlayerData> decoded = vexlo::PlayerDataFile::DecodeText(text);
    if (!decoded) return 0;
    const std::string json = vexlo::PlayerDataToJson(decoded.value());
    vexlo::Result<vexlo::PlayerData> again = vexlo::PlayerDataFromJson(json);
    if (!again || vexlo::PlayerDataToJson(again.value()) != json) std::abort();
    return 0;
}
