// Generated child keys: 8 characters of the time in milliseconds and 12 random ones, in an
// alphabet that sorts in byte order, so keys sort in the order they were made.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::cloud {

inline constexpr std::string_view PUSH_KEY_ALPHABET =
    "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

class PushKeyGenerator final {
  public:
    // Keys made in the same millisecond count their random part up by one, so they still sort
    // after each other.
    std::string Next(std::int64_t nowMillis);

  private:
    std::mutex mutex_;
    std::int64_t lastMillis_ = -1;
    std::array<std::uint8_t, 12> lastRandom_{};
};

// The time a generated key was made, none for a key of another form.
std::optional<std::int64_t> PushKeyMillis(std::string_view key);

}  // namespace vexlo::cloud
