#include "game/art/instruction_images.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace vexlo::art {

namespace {

constexpr float PI = glm::pi<float>();

using Field = std::function<float(glm::vec2)>;  // signed distance in image units (0..1), negative inside

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

float Polyline(glm::vec2 p, const std::vector<glm::vec2>& points) {
    float d = 1e9f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) d = std::min(d, Segment(p, points[i], points[i + 1]));
    return d;
}

// Signed distance to a convex polygon, its corners in either winding.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points) {
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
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
    return outside > 0.0f ? edge : outside;
}

// Distance to an arc of a circle from angle a0 to a1 (radians, counter-clockwise on screen).
float Arc(glm::vec2 p, glm::vec2 center, float radius, float a0, float a1) {
    const glm::vec2 d = p - center;
    float angle = std::atan2(-d.y, d.x);
    auto wrap = [](float a) {
        while (a < 0.0f) a += 2.0f * PI;
        while (a >= 2.0f * PI) a -= 2.0f * PI;
        return a;
    };
    const float span = wrap(a1 - a0);
    if (wrap(angle - a0) <= span) return std::abs(glm::length(d) - radius);
    auto at = [&](float a) { return center + radius * glm::vec2(std::cos(a), -std::sin(a)); };
    return std::min(glm::length(p - at(a0)), glm::length(p - at(a1)));
}

// White where the field is inside, with a one-pixel soft edge; alpha carries the shape.
Image Paint(int size, const Field& field, Rgba8 ink = {255, 255, 255, 255}) {
    Image image(size, size, {ink.r, ink.g, ink.b, 0});
    const float pixel = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel);
            const float coverage = glm::clamp(0.5f - field(p) / (pixel * 1.2f), 0.0f, 1.0f);
            image.Set(x, y, {ink.r, ink.g, ink.b, static_cast<std::uint8_t>(std::lround(coverage * ink.a))});
        }
    }
    return image;
}

std::vector<glm::vec2> DigitStrokes(int digit) {
    switch (digit) {
    case 1: return {{0.38f, 0.3f}, {0.53f, 0.2f}, {0.53f, 0.8f}};
    case 2: return {{0.34f, 0.32f}, {0.41f, 0.22f}, {0.51f, 0.19f}, {0.61f, 0.22f}, {0.67f, 0.32f},
                    {0.64f, 0.44f}, {0.34f, 0.79f}, {0.68f, 0.79f}};
    case 3: return {{0.34f, 0.25f}, {0.5f, 0.19f}, {0.64f, 0.25f}, {0.65f, 0.37f}, {0.52f, 0.47f}, {0.44f, 0.47f},
                    {0.52f, 0.47f}, {0.66f, 0.56f}, {0.67f, 0.71f}, {0.52f, 0.81f}, {0.33f, 0.75f}};
    case 4: return {{0.6f, 0.8f}, {0.6f, 0.2f}, {0.31f, 0.62f}, {0.71f, 0.62f}};
    case 5: return {{0.66f, 0.2f}, {0.39f, 0.2f}, {0.36f, 0.47f}, {0.5f, 0.43f}, {0.63f, 0.48f}, {0.68f, 0.62f},
                    {0.63f, 0.76f}, {0.5f, 0.81f}, {0.34f, 0.76f}};
    case 6: return {{0.63f, 0.22f}, {0.5f, 0.19f}, {0.39f, 0.26f}, {0.33f, 0.45f}, {0.34f, 0.65f}, {0.42f, 0.78f},
                    {0.52f, 0.81f}, {0.63f, 0.75f}, {0.67f, 0.62f}, {0.62f, 0.5f}, {0.5f, 0.46f}, {0.38f, 0.51f},
                    {0.34f, 0.6f}};
    case 7: return {{0.33f, 0.2f}, {0.67f, 0.2f}, {0.45f, 0.8f}};
    default: return {};
    }
}

float DigitField(int digit, glm::vec2 p) {
    const float stroke = 0.065f;
    switch (digit) {
    case 0: {
        const glm::vec2 d = (p - glm::vec2(0.5f)) / glm::vec2(0.17f, 0.3f);
        return std::abs(glm::length(d) - 1.0f) * 0.17f - stroke;
    }
    case 8:
        return std::min(std::abs(glm::length(p - glm::vec2(0.5f, 0.335f)) - 0.135f),
                        std::abs(glm::length(p - glm::vec2(0.5f, 0.635f)) - 0.165f)) -
               stroke;
    case 9:
        return Polyline(glm::vec2(1.0f) - p, DigitStrokes(6)) - stroke;
    default:
        return Polyline(p, DigitStrokes(digit)) - stroke;
    }
}

float Hash(int x, int y, int seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Tiling value noise with `cells` cells across the picture.
float Noise(float u, float v, int cells, int seed) {
    const float x = u * static_cast<float>(cells);
    const float y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    auto corner = [&](int cx, int cy) { return Hash(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed); };
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    return glm::mix(glm::mix(corner(x0, y0), corner(x0 + 1, y0), sx), glm::mix(corner(x0, y0 + 1), corner(x0 + 1, y0 + 1), sx),
                    sy);
}

}  // namespace

Image ArrowImage(int size) {
    return Paint(size, [](glm::vec2 p) {
        const float shaft = Segment(p, {0.5f, 0.44f}, {0.5f, 0.8f}) - 0.085f;
        const float head = Polygon(p, {{0.5f, 0.16f}, {0.2f, 0.5f}, {0.8f, 0.5f}}) - 0.04f;
        return std::min(shaft, head);
    });
}

Image JumpImage(int size) {
    return Paint(size, [](glm::vec2 p) {
        const float stroke = 0.075f;
        const float upper = Polyline(p, {{0.24f, 0.44f}, {0.5f, 0.2f}, {0.76f, 0.44f}}) - stroke;
        const float lower = Polyline(p, {{0.24f, 0.74f}, {0.5f, 0.5f}, {0.76f, 0.74f}}) - stroke;
        return std::min(upper, lower);
    });
}

Image RewindImage(int size) {
    return Paint(size, [](glm::vec2 p) {
        const glm::vec2 c(0.5f, 0.52f);
        const float ring = Arc(p, c, 0.25f, 0.35f * PI, 1.95f * PI) - 0.07f;
        // The arrowhead at the arc's start, pointing along the counter-clockwise turn.
        const float a = 0.35f * PI;
        const glm::vec2 tip = c + 0.25f * glm::vec2(std::cos(a), -std::sin(a));
        const glm::vec2 along(-std::sin(a), -std::cos(a));
        const glm::vec2 across(std::cos(a), -std::sin(a));
        const float head = Polygon(p, {tip + along * 0.2f, tip - across * 0.17f, tip + across * 0.17f}) - 0.02f;
        return std::min(ring, head);
    });
}

Image TeleportImage(int size) {
    return Paint(size, [](glm::vec2 p) {
        const glm::vec2 d = p - glm::vec2(0.5f);
        const float r = glm::length(d);
        const float angle = std::atan2(d.y, d.x);
        // Three arms of a spiral, thinning toward the centre, inside a ring.
        const float arms = std::abs(std::sin(angle * 1.5f + r * 16.0f)) - 0.45f;
        const float spiral = (r < 0.36f && r > 0.05f) ? arms * 0.05f : 1.0f;
        const float ring = std::abs(r - 0.42f) - 0.045f;
        const float core = r - 0.07f;
        return std::min({spiral, ring, core});
    });
}

Image NumberPlateImage(int number, int size) {
    Image plate = Paint(size, [](glm::vec2 p) { return glm::length(p - glm::vec2(0.5f)) - 0.46f; }, {40, 48, 60, 200});
    if (number < 0 || number > 9) return plate;
    const Image digit = Paint(size, [number](glm::vec2 p) { return DigitField(number, p); });
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgba8 under = plate.At(x, y);
            const Rgba8 over = digit.At(x, y);
            const float a = over.a / 255.0f;
            auto blend = [a](std::uint8_t top, std::uint8_t bottom) {
                return static_cast<std::uint8_t>(std::lround(top * a + bottom * (1.0f - a)));
            };
            plate.Set(x, y, {blend(over.r, under.r), blend(over.g, under.g), blend(over.b, under.b),
                             static_cast<std::uint8_t>(std::max(under.a, over.a))});
        }
    }
    return plate;
}

Image StoneImage(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / size;
            const float v = static_cast<float>(y) / size;
            const float n = 0.5f * Noise(u, v, 6, 1) + 0.3f * Noise(u, v, 14, 2) + 0.2f * Noise(u, v, 40, 3);
            const float speck = Hash(x, y, 9) > 0.985f ? -0.08f : 0.0f;
            const float shade = glm::clamp(0.84f + (n - 0.5f) * 0.28f + speck, 0.0f, 1.0f);
            const auto c = static_cast<std::uint8_t>(std::lround(shade * 255.0f));
            image.Set(x, y, {c, c, static_cast<std::uint8_t>(std::min(255, c + 4)), 255});
        }
    }
    return image;
}

}  // namespace vexlo::art
