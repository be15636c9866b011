/*
 * Makes icon textures on first request, keeps them by icon and size, and puts them on image
 * widgets. SetIcon reads the wanted size from the image's rectangle, so AddIcon sets that first.
 */
#include "game/ui/ui_icons.hpp"

namespace vexlo {

const Texture& UiIcons::Get(art::IconId id, float pixels) {
    // The size is rounded up to one of three, so few textures are made: 50 gives 64, 100 gives
    // 128, and anything above 128 gives 256.
    const int size = pixels <= 64.0f ? 64 : pixels <= 128.0f ? 128 : 256;
    auto found = textures_.find({id, size});
    if (found == textures_.end()) {
        found = textures_
                    .emplace(std::make_pair(id, size),
                             Texture::FromImage(art::IconImage(id, size),
                                                TextureFilter::LinearMipmapped))
                    .first;
    }
    return found->second;
}

ui::Image& AddIcon(ui::Widget& parent, const std::string& name, UiIcons* icons, art::IconId id,
                   float size, glm::vec4 tint) {
    ui::Image& image = parent.Add<ui::Image>(name);
    image.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size));
    image.raycastTarget = false;
    image.preserveAspect = true;
    SetIcon(image, icons, id, tint);
    return image;
}

void SetIcon(ui::Image& image, UiIcons* icons, art::IconId id, glm::vec4 tint) {
    if (icons == nullptr) {
        image.texture = nullptr;
        image.color = tint;
        return;
    }
    // Icons are drawn for a screen about as big as the reference one.
    image.texture = &icons->Get(id, image.rect.sizeDelta.x);
    // Icons with colours of their own take only the tint's opacity.
    image.color = art::IconIsTinted(id) ? tint : glm::vec4(1.0f, 1.0f, 1.0f, tint.a);
}

}  // namespace vexlo
