// Loading the player-data file from the layer inside the cipher (compressed text, JSON, record),
// and reading a record's JSON as `vexlo-cli save write` takes it. A record that decodes must write
// back to JSON that decodes to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/data/player_data_file.hpp"

namespace {

void CheckRoundTrip(const vexlo::Result<vexlo::PlayerData>& decoded) {
    if (!decoded) return;
    const std::string json = vexlo::PlayerDataToJson(decoded.value());
    vexlo::Result<vexlo::PlayerData> again = vexlo::PlayerDataFromJson(json);
    if (!again || vexlo::PlayerDataToJson(again.value()) != json) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(vexlo::PlayerDataFile::DecodeText(text));
    CheckRoundTrip(vexlo::PlayerDataFromJson(text));
    return 0;
}
