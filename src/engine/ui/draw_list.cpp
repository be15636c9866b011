/*
 * Turns rectangles, shadows and glyphs given in a widget's local space into window-pixel quads for
 * one shader. Each Add method drops what cannot be seen, packs its mode and sizes into the vertex
 * fields, transforms four corners and hands them to AddQuad. AddQuad appends to the shared vertex
 * and index arrays and extends the last command while texture and clip stay the same, so quads
 * keep the order of the calls. The clip is read at that moment, so PushClip has to come before the
 * quads it bounds.
 */
#include "engine/ui/draw_list.hpp"

#include <algorithm>
#include <cmath>

namespace vexlo::ui {

namespace {

// Extra room around a shape for its anti-aliased edge, in window pixels.
constexpr float EDGE_PIXELS = 1.5f;

glm::vec2 Transform(const glm::mat4& world, glm::vec2 p) {
    const glm::vec4 q = world * glm::vec4(p, 0.0f, 1.0f);
    return {q.x, q.y};
}

// Local units that make `pixels` window pixels on the widget's more squashed axis, capped so a
// card seen edge-on does not blow up its quad.
float LocalUnitsFor(const glm::mat4& world, float pixels) {
    // The first two columns hold the window-space x and y of one local unit, so their lengths are
    // pixels per unit whatever the turn on the screen. A turn about the vertical axis shortens sx.
    const float sx = glm::length(glm::vec2(world[0][0], world[0][1]));
    const float sy = glm::length(glm::vec2(world[1][0], world[1][1]));
    const float longest = std::max(sx, sy);
    if (longest <= 0.0f) return 0.0f;
    // With axis scales 2 and 0.01 the divisor is 0.1, not 0.01, so 1.5 pixels become 15 units
    // instead of 150.
    return pixels / std::max(std::min(sx, sy), longest * 0.05f);
}

glm::vec4 WithAlpha(glm::vec4 c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

}  // namespace

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
}

void DrawList::PushClip(const Rect& windowRect) {
    // `current` may point into clips_, so the new rectangle has to be computed before push_back
    // can reallocate the vector. Disjoint rectangles give a zero-sized clip, which makes AddQuad
    // drop everything until the pop.
    const std::optional<Rect>& current = clip();
    clips_.push_back(current ? current->Intersect(windowRect) : windowRect);
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList::AddQuad(const UiVertex (&corners)[4], const Texture* texture) {
    const std::optional<Rect>& currentClip = clip();
    if (currentClip && currentClip->empty()) return;
    // Only the last command is compared: textures A, B, A make three commands, because joining the
    // two A runs would change what overlaps what.
    if (commands_.empty() || commands_.back().texture != texture ||
        commands_.back().clip != currentClip) {
        commands_.push_back({texture, currentClip, static_cast<std::uint32_t>(indices_.size()), 0});
    }
    // Taken before the insert, so it is the index of the quad's first corner. The second quad has
    // base 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    commands_.back().indexCount += 6;
}

void DrawList::AddShape(const glm::mat4& world, glm::vec2 min, glm::vec2 max,
                        const ShapeStyle& style, float alpha) {
    const glm::vec2 half = (max - min) * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f || alpha <= 0.0f) return;
    // A clear shape (a full-screen tap catcher, say) would still cost the software rasteriser a
    // pass over every pixel it covers.
    const bool outlined = style.outlineWidth > 0.0f && style.outlineColor.a > 0.0f;
    if (style.topColor.a <= 0.0f && style.bottomColor.a <= 0.0f && !outlined) return;
    const glm::vec2 centre = (min + max) * 0.5f;
    const float radius = std::clamp(style.cornerRadius, 0.0f, std::min(half.x, half.y));
    const float pad = std::min(LocalUnitsFor(world, EDGE_PIXELS), std::max(half.x, half.y));
    const glm::vec2 lo = min - glm::vec2(pad);
    const glm::vec2 hi = max + glm::vec2(pad);
    // Measured over the unpadded rectangle, so the padding does not shrink the picture. For a
    // width of 100, a pad of 2 and u from 0 to 1, the left corners get u = -0.02.
    const glm::vec2 uvScale{(style.uvRect.z - style.uvRect.x) / (max.x - min.x),
                            (style.uvRect.w - style.uvRect.y) / (max.y - min.y)};
    const glm::vec4 shape{half, radius, std::min(style.outlineWidth, std::min(half.x, half.y))};
    const glm::vec4 params{static_cast<float>(DrawMode::Shape), 0.0f, 0.0f, 0.0f};
    const glm::vec4 outline = WithAlpha(style.outlineColor, alpha);
    auto vertex = [&](glm::vec2 p, const glm::vec4& colour) {
        // v runs from the top of the image down, local y from the bottom up.
        const glm::vec2 uv{style.uvRect.x + (p.x - min.x) * uvScale.x,
                           style.uvRect.y + (max.y - p.y) * uvScale.y};
        return UiVertex{
            Transform(world, p), uv, p - centre, WithAlpha(colour, alpha), outline, shape, params};
    };
    const UiVertex corners[4] = {vertex(lo, style.bottomColor),
                                 vertex({hi.x, lo.y}, style.bottomColor),
                                 vertex(hi, style.topColor), vertex({lo.x, hi.y}, style.topColor)};
    AddQuad(corners, style.texture);
}

void DrawList::AddShadow(const glm::mat4& world, glm::vec2 min, glm::vec2 max, float cornerRadius,
                         const ShadowStyle& style, float alpha) {
    if (alpha <= 0.0f || style.color.a <= 0.0f) return;
    min += style.offset - glm::vec2(style.spread);
    max += style.offset + glm::vec2(style.spread);
    const glm::vec2 half = (max - min) * 0.5f;
    // Tested after the spread is applied, since a negative spread can shrink the shadow to
    // nothing.
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    const glm::vec2 centre = (min + max) * 0.5f;
    const float blur = std::max(style.blur, LocalUnitsFor(world, 1.0f));
    const float radius = std::clamp(cornerRadius + style.spread, 0.0f, std::min(half.x, half.y));
    // The quad grows by the whole blur distance so that the fade has room outside the shape, while
    // `shape` keeps the size without blur.
    const glm::vec2 lo = min - glm::vec2(blur);
    const glm::vec2 hi = max + glm::vec2(blur);
    const glm::vec4 shape{half, radius, 0.0f};
    const glm::vec4 params{static_cast<float>(DrawMode::Shadow), blur, 0.0f, 0.0f};
    const glm::vec4 colour = WithAlpha(style.color, alpha);
    auto vertex = [&](glm::vec2 p) {
        return UiVertex{Transform(world, p), {0, 0}, p - centre, colour, {}, shape, params};
    };
    const UiVertex corners[4] = {vertex(lo), vertex({hi.x, lo.y}), vertex(hi),
                                 vertex({lo.x, hi.y})};
    AddQuad(corners, nullptr);
}

void DrawList::AddGlyph(const glm::mat4& world, glm::vec2 min, glm::vec2 max, glm::vec2 atlasMin,
                        glm::vec2 atlasMax, const GlyphStyle& style, float alpha) {
    if (alpha <= 0.0f) return;
    const glm::vec4 colour = WithAlpha(style.color, alpha);
    const glm::vec4 outline = WithAlpha(style.outlineColor, alpha);
    const glm::vec4 params{static_cast<float>(DrawMode::Text), style.softness, style.outline, 0.0f};
    auto vertex = [&](glm::vec2 p, glm::vec2 uv) {
        return UiVertex{Transform(world, p), uv, {}, colour, outline, {}, params};
    };
    // Atlas rows count from the top but local y runs upwards, so the bottom corners take
    // atlasMax.y.
    const UiVertex corners[4] = {
        vertex(min, {atlasMin.x, atlasMax.y}), vertex({max.x, min.y}, atlasMax),
        vertex(max, {atlasMax.x, atlasMin.y}), vertex({min.x, max.y}, atlasMin)};
    // Glyphs share the white image so that text and plain shapes stay in one command.
    AddQuad(corners, nullptr);
}

}  // namespace vexlo::ui
