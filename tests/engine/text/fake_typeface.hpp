// A typeface with round-number metrics, so layout tests can state exact positions: every
// character is half an em wide, Chinese and Japanese characters a full em, and "AV" kerns by
// -0.1 em. Ascender 0.8, descender -0.2, line height 1.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/text/font.hpp"
#include "engine/text/line_breaking.hpp"

namespace vexlo::testing {

class FakeTypeface final : public Typeface {
  public:
    // `covers` limits the characters the face has (empty: all but U+FFFF).
    explicit FakeTypeface(std::string name, std::u32string covers = {})
        : name_(std::move(name)), covers_(std::move(covers)) {}

    const std::string& name() const override { return name_; }
    std::uint32_t GlyphIndex(char32_t c) const override {
        if (c == 0xFFFF) return 0;
        if (!covers_.empty() && covers_.find(c) == std::u32string::npos) return 0;
        return static_cast<std::uint32_t>(c);
    }
    float Advance(std::uint32_t glyph) const override {
        return IsCjk(static_cast<char32_t>(glyph)) ? 1.0f : 0.5f;
    }
    float Kerning(std::uint32_t left, std::uint32_t right) const override {
        return left == 'A' && right == 'V' ? -0.1f : 0.0f;
    }
    FaceLineMetrics lineMetrics() const override { return {0.8f, -0.2f, 1.0f}; }
    GlyphBitmap RenderSdf(std::uint32_t glyph) const override {
        if (glyph == ' ') return {};
        ++renders;
        GlyphBitmap bitmap;
        bitmap.width = 10 + static_cast<int>(glyph % 7);
        bitmap.height = 20;
        bitmap.left = -2;
        bitmap.top = 30;
        bitmap.pixels.assign(static_cast<std::size_t>(bitmap.width * bitmap.height),
                             static_cast<std::uint8_t>(glyph));
        return bitmap;
    }

    mutable int renders = 0;

  private:
    std::string name_;
    std::u32string covers_;
};

// A font of one fake face covering everything.
inline Font FakeFont() {
    return Font("fake", {std::make_shared<FakeTypeface>("fake")});
}

}  // namespace vexlo::testing
