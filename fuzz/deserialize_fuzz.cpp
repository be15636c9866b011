// Arbitrary text as a level string: decoding must fail cleanly or give a description that
// survives a second round trip, and whose level area can be computed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/input/level_area.hpp"
#include "core/level/level_serializer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vexlo::LevelSerializer;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto description = LevelSerializer::Deserialize(text);
    if (description == nullptr) return 0;
    const auto again = LevelSerializer::Deserialize(LevelSerializer::GetLevelSerialization(*description));
    if (again == nullptr || !again->IsSameAs(*description) || again->b != description->b) std::abort();
    vexlo::LevelArea area;
    area.CalculateHullPointsCenterAndRadius(description->cu);
    return 0;
}
