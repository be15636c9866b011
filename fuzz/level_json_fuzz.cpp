// Arbitrary text as a level description's JSON: the reader fails cleanly, or what it read writes
// back in the compact form and reads again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/level/level_serializer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vexlo::LevelSerializer;
    const auto read = LevelSerializer::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read) return 0;
    const std::string json = LevelSerializer::ToJson(read.value());
    const auto again = LevelSerializer::FromJson(json);
    if (!again || !again.value().IsSameAs(read.value()) || again.value().b != read.value().b ||
        LevelSerializer::ToJson(again.value()) != json) {
        std::abort();
    }
    return 0;
}
