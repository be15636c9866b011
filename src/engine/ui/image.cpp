/*
 * Draws an optional shadow and then one filled shape over the same rectangle, which preserveAspect
 * first shrinks to the texture's proportions.
 */
#include "engine/ui/image.hpp"

#include "engine/gfx/texture.hpp"

namespace vexlo::ui {

void Image::Draw(DrawContext& context) const {
    glm::vec2 min = localMin();
    glm::vec2 max = localMax();
    if (preserveAspect && texture != nullptr && texture->height() > 0) {
        const float aspect =
            static_cast<float>(texture->width()) / static_cast<float>(texture->height());
        const glm::vec2 size = max - min;
        glm::vec2 fitted = size;
        // A 200 x 100 box with a square texture is too wide (2 > 1), so the width becomes 100 and
        // 50 units stay free on either side.
        if (size.x / size.y > aspect) {
            fitted.x = size.y * aspect;
        } else {
            fitted.y = size.x / aspect;
        }
        min += (size - fitted) * 0.5f;
        max = min + fitted;
    }
    if (shadow)
        context.list.AddShadow(worldMatrix(), min, max, cornerRadius, *shadow, context.alpha);
    const glm::vec4 tint = currentTint();
    ShapeStyle style;
    style.topColor = color * tint;
    style.bottomColor = bottomColor.value_or(color) * tint;
    style.cornerRadius = cornerRadius;
    style.outlineWidth = outlineWidth;
    // The tint's alpha is left out here, so a translucent tint fades the fill but not the outline.
    style.outlineColor = outlineColor * glm::vec4(glm::vec3(tint), 1.0f);
    style.texture = texture;
    style.uvRect = uvRect;
    context.list.AddShape(worldMatrix(), min, max, style, context.alpha);
}

}  // namespace vexlo::ui
