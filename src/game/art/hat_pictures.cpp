/*
 * Renders one hat, or a tobble in a given pose, into an Image with a transparent background. Both
 * public functions build the model first and return a blank image when it has no geometry.
 * Otherwise they aim a camera with FrontCamera and pass a draw callback to RenderOffscreen, which
 * runs it between Begin and End on an oversized target, reads the pixels back and shrinks them
 * with Downsample. The hat's camera is also fitted to its projected vertices before drawing.
 */
#include "game/art/hat_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/gfx/mesh.hpp"
#include "engine/gfx/mesh_batch.hpp"
#include "engine/gfx/render_target.hpp"

namespace vexlo::art {

namespace {

// Pictures are drawn this many times larger and averaged down: the renderer has no multisampling.
constexpr int SUPERSAMPLE = 3;

// Averages `factor` x `factor` blocks, weighting colours by alpha so edges keep their colour.
Image Downsample(const Image& big, int factor) {
    Image small(big.width() / factor, big.height() / factor);
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const Rgba8 c = big.At(x * factor + dx, y * factor + dy);
                    const float alpha = static_cast<float>(c.a) / 255.0f;
                    r += static_cast<float>(c.r) * alpha;
                    g += static_cast<float>(c.g) * alpha;
                    b += static_cast<float>(c.b) * alpha;
                    a += alpha;
                }
            }
            const float n = static_cast<float>(factor * factor);
            // Dividing by the alpha sum undoes the weighting: with factor 3, three opaque pixels
            // of red 200 among six clear ones give 600 / 3 = 200, and alpha becomes 3 / 9 * 255 =
            // 85. A block with no alpha has no colour to recover, so it becomes transparent white
            // instead of dividing by zero.
            auto channel = [&](float sum) {
                return static_cast<std::uint8_t>(
                    a > 0.0f ? std::lround(std::clamp(sum / a, 0.0f, 255.0f)) : 255);
            };
            small.Set(x, y,
                      {channel(r), channel(g), channel(b),
                       static_cast<std::uint8_t>(std::lround(a / n * 255.0f))});
        }
    }
    return small;
}

// A camera in front of the model (+z) and a little above, framing a sphere of `radius` at `center`.
PerspectiveCamera FrontCamera(const glm::vec3& center, float radius, float aspect,
                              float elevation) {
    PerspectiveCamera camera;
    camera.verticalFovDegrees = 28.0f;
    camera.aspect = aspect;
    // In a picture narrower than it is tall the horizontal view is the tighter one, so the angle
    // shrinks with the aspect. Dividing the radius by its sine makes the view cone touch the
    // sphere: radius 1 at 14 degrees gives a distance of about 4.13.
    const float halfFov = glm::radians(camera.verticalFovDegrees * 0.5f) * std::min(1.0f, aspect);
    const float distance = radius / std::sin(halfFov);
    const glm::vec3 direction = glm::normalize(glm::vec3(0.0f, elevation, 1.0f));
    camera.position = center + direction * distance;
    camera.LookAt(center);
    camera.nearPlane = std::max(0.01f, distance - radius * 2.0f);
    camera.farPlane = distance + radius * 2.0f;
    return camera;
}

Result<Image> RenderOffscreen(Renderer& renderer, const ArtLibrary& art,
                              const PerspectiveCamera& camera, int width, int height,
                              const std::function<void()>& draw) {
    if (width <= 0 || height <= 0) return Error{"A picture needs a positive size"};
    auto target = RenderTarget::Create(width * SUPERSAMPLE, height * SUPERSAMPLE);
    if (!target) return Error{target.error()};
    SceneLighting lighting = art.Lighting();
    // Changes a local copy, so the library's lighting keeps its own clear colour. Alpha 0 is what
    // leaves the background transparent.
    lighting.clearColor = {0.0f, 0.0f, 0.0f, 0.0f};
    target.value().Bind();
    renderer.Begin(camera, lighting, 0.0f);
    draw();
    renderer.End();
    return Downsample(target.value().ReadPixels(), SUPERSAMPLE);
}

}  // namespace

Result<Image> RenderHatPicture(Renderer& renderer, const ArtLibrary& art, HatKind hat, int size) {
    const MeshData data = HatModel(hat);
    if (data.vertices.empty()) {
        // RenderOffscreen checks the size on the other path; here the Image is built directly, so
        // the check has to come first.
        if (size <= 0) return Error{"A picture needs a positive size"};
        return Image(size, size, {255, 255, 255, 0});
    }
    const Mesh mesh = Mesh::Create(data);
    const BoundingSphere bounds = ComputeBounds(data);
    PerspectiveCamera camera = FrontCamera(bounds.center, bounds.radius, 1.0f, 0.55f);
    // Flat and tall hats fill the sphere differently: frame what the camera actually sees.
    glm::vec2 low(1e9f), high(-1e9f);
    for (const Vertex& v : data.vertices) {
        const glm::vec3 p = camera.WorldToViewportPoint(v.position);
        low = glm::min(low, glm::vec2(p));
        high = glm::max(high, glm::vec2(p));
    }
    const float halfTan = std::tan(glm::radians(camera.verticalFovDegrees * 0.5f));
    const float distance = glm::length(bounds.center - camera.position);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), camera.forward()));
    const glm::vec3 up = glm::cross(camera.forward(), right);
    // Offset of the projected box's middle from the viewport's middle: a box from 0.3 to 0.9 gives
    // 0.6 - 0.5 = 0.1. Multiplying by 2 * halfTan * distance, the viewport's span at the hat's
    // centre, turns that fraction into world units.
    const glm::vec2 shift = (low + high) * 0.5f - glm::vec2(0.5f);
    camera.position += (right * shift.x + up * shift.y) * 2.0f * halfTan * distance;
    const float extent = std::max(high.x - low.x, high.y - low.y);
    // Size on the picture is inversely proportional to this tangent: an extent of 0.42 halves it,
    // which doubles the box to 0.84 of the side.
    camera.verticalFovDegrees = glm::degrees(2.0f * std::atan(halfTan * extent / 0.84f));
    return RenderOffscreen(renderer, art, camera, size, size,
                           [&] { renderer.Draw(mesh, art.FurMaterial(), glm::mat4(1.0f)); });
}

Result<Image> RenderTobblePortrait(Renderer& renderer, const ArtLibrary& art,
                                   const TobbleView& pose, int width, int height) {
    MeshBatch batch;
    art.AddTobbleModel(batch, pose);
    if (batch.empty()) {
        if (width <= 0 || height <= 0) return Error{"A picture needs a positive size"};
        return Image(width, height, {255, 255, 255, 0});
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    // Frames the tobble and a tall hat the same way whatever it wears, so portraits line up.
    const float size = 1.2f * pose.scale;
    // With scale 1 the size is 1.2, so the sphere's centre sits 0.456 above the position and its
    // radius is 0.528.
    const glm::vec3 center = pose.position + glm::vec3(0.0f, 0.38f * size, 0.0f);
    const PerspectiveCamera camera = FrontCamera(center, 0.44f * size, aspect, 0.35f);
    return RenderOffscreen(renderer, art, camera, width, height, [&] {
        renderer.Draw(batch.Upload(), art.FurMaterial(), glm::mat4(1.0f));
    });
}

}  // namespace vexlo::art
