/*
 * Builds and reads 20-character keys in base 64. The generator holds the time and random digits of
 * its last key under one mutex, since each call builds on the one before. The reader turns the
 * first eight characters back into milliseconds.
 */
#include "cloud/tree/push_key.hpp"

#include "cloud/auth/random_text.hpp"

namespace vexlo::cloud {

std::string PushKeyGenerator::Next(std::int64_t nowMillis) {
    std::lock_guard lock(mutex_);
    if (nowMillis <= lastMillis_) {
        nowMillis = lastMillis_;
        // Counts up from the right end with a carry: digits ending in 5, 63 come to end in 6, 0.
        int i = static_cast<int>(lastRandom_.size()) - 1;
        for (; i >= 0 && lastRandom_[static_cast<std::size_t>(i)] == 63; --i) {
            lastRandom_[static_cast<std::size_t>(i)] = 0;
        }
        if (i >= 0) ++lastRandom_[static_cast<std::size_t>(i)];
    } else {
        const std::string bytes = RandomBytes(lastRandom_.size());
        for (std::size_t i = 0; i < lastRandom_.size(); ++i) {
            lastRandom_[i] = static_cast<std::uint8_t>(static_cast<unsigned char>(bytes[i]) & 63);
        }
        lastMillis_ = nowMillis;
    }
    std::string key(20, '-');
    std::int64_t time = nowMillis;
    // The remainder gives the lowest digit first, so the text is filled from right to left: 65
    // becomes "------00".
    for (int i = 7; i >= 0; --i) {
        key[static_cast<std::size_t>(i)] = PUSH_KEY_ALPHABET[static_cast<std::size_t>(time % 64)];
        time /= 64;
    }
    for (std::size_t i = 0; i < lastRandom_.size(); ++i)
        key[8 + i] = PUSH_KEY_ALPHABET[lastRandom_[i]];
    return key;
}

std::optional<std::int64_t> PushKeyMillis(std::string_view key) {
    if (key.size() != 20) return std::nullopt;
    std::int64_t millis = 0;
    for (std::size_t i = 0; i < 20; ++i) {
        const std::size_t digit = PUSH_KEY_ALPHABET.find(key[i]);
        if (digit == std::string_view::npos) return std::nullopt;
        // The last twelve characters are only checked against the alphabet.
        if (i < 8) millis = millis * 64 + static_cast<std::int64_t>(digit);
    }
    return millis;
}

}  // namespace vexlo::cloud
