/*
 * Turns signed distance functions into anti-aliased pictures. The shape functions give a distance
 * in unit coordinates; the stroke-like ones are unsigned, so a half width has to be subtracted to
 * give them a body. The canvas samples a field at pixel centres, converts the distance to a
 * coverage and blends a colour by that amount. Layers land in call order, so a shadow goes down
 * before the shape that casts it, and a cut affects only what is already painted.
 */
#include "game/art/shape_canvas.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace vexlo::art {

namespace {

constexpr float TAU = glm::two_pi<float>();
// The edge ramp spans a little more than a pixel: smooth at small sizes without looking blurred.
constexpr float EDGE_PIXELS = 1.2f;

// fmod keeps the sign of its first argument, so a negative remainder moves up one turn: -90
// degrees becomes 270.
float WrapAngle(float a) {
    a = std::fmod(a, TAU);
    return a < 0.0f ? a + TAU : a;
}

}  // namespace

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float lengthSquared = glm::dot(ba, ba);
    // h is how far along a to b the nearest point lies, clamped so that points past an end measure
    // to that end. When a and b coincide it is 0, which avoids the division and leaves the
    // distance to a.
    const float h =
        lengthSquared > 0.0f ? glm::clamp(glm::dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

float Polyline(glm::vec2 p, const std::vector<glm::vec2>& points) {
    float d = 1e9f;
    // Writing the bound as i + 1 keeps an empty list from wrapping size() - 1 around. With fewer
    // than two points the result stays at 1e9, far outside.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        d = std::min(d, Segment(p, points[i], points[i + 1]));
    return d;
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points) {
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sign of the shoelace sum gives the winding. For (0,0), (1,0), (1,1), (0,1) it is
    // positive and the first edge's normal is (0,-1), out of the square; the opposite winding
    // needs the flip.
    const float outward = area > 0.0f ? 1.0f : -1.0f;
    float outside = -1e9f;
    float edge = 1e9f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[(i + 1) % points.size()];
        const glm::vec2 n = outward * glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
        outside = std::max(outside, glm::dot(p - a, n));
        edge = std::min(edge, Segment(p, a, b));
    }
    // Inside, the largest half-plane distance is minus the distance to the nearest side. Outside
    // it falls short near corners, so the distance to the edges is used instead.
    return outside > 0.0f ? edge : outside;
}

float Outline(glm::vec2 p, const std::vector<glm::vec2>& points) {
    if (points.size() < 3) return 1e9f;
    float d = glm::dot(p - points[0], p - points[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 e = points[j] - points[i];
        const glm::vec2 w = p - points[i];
        const glm::vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Counts edges crossed by a ray towards +x. One end is tested with >= and the other with
        // <, so a ray through a shared corner keeps the right parity and horizontal edges don't
        // count.
        const bool c1 = p.y >= points[i].y;
        const bool c2 = p.y < points[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float Circle(glm::vec2 p, glm::vec2 center, float radius) {
    return glm::length(p - center) - radius;
}

float RoundedRect(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius) {
    // Half sides (0.4, 0.2) with radius 0.3 use 0.2, giving a pill.
    radius = std::min({radius, half.x, half.y});
    const glm::vec2 q = glm::abs(p - center) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Ellipse(glm::vec2 p, glm::vec2 center, glm::vec2 radii) {
    const glm::vec2 d = p - center;
    const float k0 = glm::length(d / radii);
    const float k1 = glm::length(d / (radii * radii));
    // At the centre the quotient below would be 0 / 0.
    if (k1 <= 1e-9f) return -std::min(radii.x, radii.y);
    // For a circle of radius 0.2 and a point 0.3 away, k0 is 1.5, k1 is 7.5 and the result is 0.1.
    return k0 * (k0 - 1.0f) / k1;
}

float Arc(glm::vec2 p, glm::vec2 center, float radius, float a0, float a1) {
    const glm::vec2 d = p - center;
    const float angle = std::atan2(-d.y, d.x);
    // Wrapping lets an arc cross angle 0: from 350 to 20 degrees the span is 30, and a point at 10
    // degrees lies 20 in, so it is on the arc. A difference of exactly one turn wraps to 0.
    const float span = WrapAngle(a1 - a0);
    if (WrapAngle(angle - a0) <= span) return std::abs(glm::length(d) - radius);
    return std::min(glm::length(p - OnCircle(center, radius, a0)),
                    glm::length(p - OnCircle(center, radius, a1)));
}

float CurvedArrow(glm::vec2 p, glm::vec2 center, float radius, float a0, float a1, float halfWidth,
                  float headLength, float headHalfWidth) {
    const glm::vec2 base = OnCircle(center, radius, a1);
    const glm::vec2 along(-std::sin(a1), -std::cos(a1));  // the counter-clockwise tangent on screen
    const glm::vec2 across = glm::normalize(base - center);
    // The stroke's round cap at a1 stays inside the head, which is wider there.
    const float shaft = Arc(p, center, radius, a0, a1) - halfWidth;
    const float head = Polygon(p, {base + along * headLength, base - across * headHalfWidth,
                                   base + across * headHalfWidth});
    // Taking a quarter of halfWidth off the head's distance grows it slightly and rounds its
    // corners.
    return std::min(shaft, head - halfWidth * 0.25f);
}

glm::vec2 OnCircle(glm::vec2 center, float radius, float angle) {
    return center + radius * glm::vec2(std::cos(angle), -std::sin(angle));
}

glm::vec2 Rotated(glm::vec2 p, glm::vec2 center, float angle) {
    const glm::vec2 d = p - center;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Screen y points down, so a counter-clockwise turn on screen is clockwise in (x, y).
    return center + glm::vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
}

ShapeCanvas::ShapeCanvas(int size)
    : image_(size, size, {255, 255, 255, 0}), pixel_(1.0f / static_cast<float>(size)) {}

float ShapeCanvas::Coverage(const Field& field, int x, int y) const {
    const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel_,
                      (static_cast<float>(y) + 0.5f) * pixel_);
    // The outline itself gets 0.5, and full or zero coverage is reached 0.6 pixels either side of
    // it.
    return glm::clamp(0.5f - field(p) / (pixel_ * EDGE_PIXELS), 0.0f, 1.0f);
}

void ShapeCanvas::Blend(int x, int y, Rgba8 color, float coverage) {
    if (coverage <= 0.0f) return;
    const Rgba8 under = image_.At(x, y);
    const float sa = coverage * static_cast<float>(color.a) / 255.0f;
    const float da = static_cast<float>(under.a) / 255.0f;
    const float outA = sa + da * (1.0f - sa);
    // A transparent colour on a transparent pixel would divide by zero below.
    if (outA <= 0.0f) return;
    auto channel = [&](std::uint8_t s, std::uint8_t d) {
        const float value =
            (static_cast<float>(s) * sa + static_cast<float>(d) * da * (1.0f - sa)) / outA;
        return static_cast<std::uint8_t>(std::lround(glm::clamp(value, 0.0f, 255.0f)));
    };
    image_.Set(x, y,
               {channel(color.r, under.r), channel(color.g, under.g), channel(color.b, under.b),
                static_cast<std::uint8_t>(std::lround(outA * 255.0f))});
}

void ShapeCanvas::Fill(const Field& field, Rgba8 color) {
    for (int y = 0; y < size(); ++y) {
        for (int x = 0; x < size(); ++x) Blend(x, y, color, Coverage(field, x, y));
    }
}

void ShapeCanvas::Shadow(const Field& field, Rgba8 color, float softness, glm::vec2 offset) {
    for (int y = 0; y < size(); ++y) {
        for (int x = 0; x < size(); ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel_,
                              (static_cast<float>(y) + 0.5f) * pixel_);
            // Sampling at p - offset moves the shape by +offset. The ramp is at least a pixel
            // wide, so a softness of 0 still divides by something.
            const float t =
                glm::clamp(0.5f - field(p - offset) / std::max(softness, pixel_), 0.0f, 1.0f);
            Blend(x, y, color, t * t * (3.0f - 2.0f * t));
        }
    }
}

void ShapeCanvas::Cut(const Field& field) {
    for (int y = 0; y < size(); ++y) {
        for (int x = 0; x < size(); ++x) {
            const float coverage = Coverage(field, x, y);
            if (coverage <= 0.0f) continue;
            Rgba8 c = image_.At(x, y);
            // Only alpha shrinks and the colour stays: alpha 200 at half coverage becomes 100.
            c.a =
                static_cast<std::uint8_t>(std::lround(static_cast<float>(c.a) * (1.0f - coverage)));
            image_.Set(x, y, c);
        }
    }
}

void ShapeCanvas::FillWithin(const Field& clip, const Field& field, Rgba8 color) {
    for (int y = 0; y < size(); ++y) {
        // The smaller coverage is used rather than the product, so where both outlines coincide a
        // half-covered pixel stays at 0.5 instead of dropping to 0.25.
        for (int x = 0; x < size(); ++x)
            Blend(x, y, color, std::min(Coverage(clip, x, y), Coverage(field, x, y)));
    }
}

Image Paint(int size, const Field& field, Rgba8 ink) {
    ShapeCanvas canvas(size);
    canvas.Fill(field, ink);
    // Take moves the image out of the canvas, so the loops below rely on the size argument.
    Image image = canvas.Take();
    // Fully transparent pixels keep the ink colour so filtering at the edges never darkens them.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgba8 c = image.At(x, y);
            if (c.a == 0) image.Set(x, y, {ink.r, ink.g, ink.b, 0});
        }
    }
    return image;
}

}  // namespace vexlo::art
