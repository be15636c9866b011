// One bit per platform of a board, stored inline for boards of up to 128 platforms so that a run's
// state copies without allocating; larger boards spill into a vector.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexlo {

class CubeMarks final {
  public:
    static constexpr std::size_t INLINE_WORDS = 2;

    CubeMarks() = default;
    explicit CubeMarks(std::size_t size) {
        const std::size_t words = (size + 63) / 64;
        if (words > INLINE_WORDS) large_.resize(words - INLINE_WORDS);
    }
    CubeMarks(const CubeMarks&) = default;
    CubeMarks(CubeMarks&&) noexcept = default;
    CubeMarks& operator=(CubeMarks&&) noexcept = default;
    // A run's state is copied at every branch of a search: a small board's copy skips the
    // empty spill vector.
    CubeMarks& operator=(const CubeMarks& other) {
        small_ = other.small_;
        if (!large_.empty() || !other.large_.empty()) large_ = other.large_;
        return *this;
    }

    bool Test(std::size_t index) const { return (Word(index / 64) >> (index % 64)) & 1u; }
    void Set(std::size_t index) { Word(index / 64) |= std::uint64_t{1} << (index % 64); }

    // Every bit set in `other` is set here too.
    bool ContainsAll(const CubeMarks& other) const {
        for (std::size_t w = 0; w < other.WordCount(); ++w) {
            if ((other.Word(w) & ~Word(w)) != 0) return false;
        }
        return true;
    }

    // Bits 64 w to 64 w + 63; 0 past the end.
    std::uint64_t WordAt(std::size_t w) const { return Word(w); }

    std::size_t Count() const {
        std::size_t count = 0;
        for (std::size_t w = 0; w < WordCount(); ++w) count += std::popcount(Word(w));
        return count;
    }

    friend bool operator==(const CubeMarks&, const CubeMarks&) = default;

  private:
    std::size_t WordCount() const { return INLINE_WORDS + large_.size(); }
    std::uint64_t Word(std::size_t w) const {
        if (w < INLINE_WORDS) return small_[w];
        return w - INLINE_WORDS < large_.size() ? large_[w - INLINE_WORDS] : 0;
    }
    std::uint64_t& Word(std::size_t w) {
        return w < INLINE_WORDS ? small_[w] : large_[w - INLINE_WORDS];
    }

    std::array<std::uint64_t, INLINE_WORDS> small_{};
    std::vector<std::uint64_t> large_;
};

}  // namespace vexlo
