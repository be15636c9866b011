// The art's interface icons as textures, made on first use at a few sizes and kept while their
// owner (a scene) lives. Needs the window's GL context.
#pragma once

#include <map>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/gfx/texture.hpp"
#include "engine/ui/image.hpp"
#include "game/art/icon_images.hpp"

namespace vexlo {

class UiIcons final {
  public:
    // The icon drawn at about `pixels` pixels (rounded up to 64, 128 or 256).
    const Texture& Get(art::IconId id, float pixels);

  private:
    std::map<std::pair<art::IconId, int>, Texture> textures_;
};

// An icon filling a square of side `size` centred in `parent`. Tinted icons take `tint`, the
// others keep their own colours. Without icons (no window) the image is a plain square.
ui::Image& AddIcon(ui::Widget& parent, const std::string& name, UiIcons* icons, art::IconId id,
                   float size, glm::vec4 tint = glm::vec4(1.0f));
// Puts another icon on an image made by AddIcon.
void SetIcon(ui::Image& image, UiIcons* icons, art::IconId id, glm::vec4 tint = glm::vec4(1.0f));

}  // namespace vexlo
