/*
 * Works out where a blob shadow lies, how dark it is, and the soft-edged image it is drawn with.
 */
#include "engine/gfx/blob_shadow.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace vexlo {

glm::mat4 BlobShadowTransform(const glm::vec3& directionToLight, const glm::vec3& casterPoint, float surfaceY,
                              const glm::vec2& size) {
    const glm::vec3 toLight = glm::normalize(directionToLight);
    const float height = std::max(0.0f, casterPoint.y - surfaceY);
    // Walk from the caster away from the light down to the surface.
    const float steps = toLight.y > 1e-3f ? height / toLight.y : 0.0f;
    // With the light along (0.6, 0.8, 0) and a height of 2, the walk is 2.5 long and moves x by
    // -1.5. A light at or below the horizon leaves the blob straight under the caster.
    const glm::vec3 at(casterPoint.x - toLight.x * steps, surfaceY, casterPoint.z - toLight.z * steps);
    const float spread = 1.0f + 0.35f * height;
    return glm::scale(glm::translate(glm::mat4(1.0f), at), {size.x * spread, 1.0f, size.y * spread});
}

float BlobShadowOpacity(float height, float baseOpacity) {
    // At height 2 the opacity is a quarter of the base; below the surface it stays at the base.
    return baseOpacity / (1.0f + 1.5f * std::max(0.0f, height));
}

Image SoftShapeImage(int size, float roundness, float softness) {
    Image image(size, size, {255, 255, 255, 0});
    const float r = std::clamp(roundness, 0.0f, 0.5f);
    // At least one pixel wide, which also keeps the division by `soft` below from meeting zero.
    const float soft = std::max(softness, 1.0f / static_cast<float>(size));
    // Pulled in by half the fade, so the fade, centred on the outline, reaches zero right at the
    // image's border.
    const float half = 0.5f - soft * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / size - 0.5f, (static_cast<float>(y) + 0.5f) / size - 0.5f);
            // Signed distance to a rounded rectangle of half-size `half`.
            const glm::vec2 q = glm::abs(p) - glm::vec2(half - r);
            const float d = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
            const float t = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
            const float alpha = t * t * (3.0f - 2.0f * t);
            image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255.0f))});
        }
    }
    return image;
}

}  // namespace vexlo
