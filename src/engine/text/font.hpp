// A font as widgets use it: faces tried in order for each character, so a text in one language
// can still show a character that only a fallback face has.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/typeface.hpp"

namespace vexlo {

struct ResolvedGlyph {
    std::uint16_t face = 0;  // index into the font's faces
    std::uint32_t glyph = 0;
};

class Font final {
  public:
    // The first face sets the line metrics and shows the missing-glyph box; `faces` is not empty.
    Font(std::string name, std::vector<std::shared_ptr<const Typeface>> faces);

    const std::string& name() const { return name_; }
    // The first face that has the character; the first face's missing-glyph box otherwise.
    ResolvedGlyph Resolve(char32_t codePoint) const;
    const Typeface& face(std::size_t index) const { return *faces_[index]; }
    std::size_t faceCount() const { return faces_.size(); }
    FaceLineMetrics lineMetrics() const { return faces_.front()->lineMetrics(); }

  private:
    std::string name_;
    std::vector<std::shared_ptr<const Typeface>> faces_;
};

}  // namespace vexlo
