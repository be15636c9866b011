/*
 * Describes each picture as a function of a point in the unit square (x right, y down) whose value
 * is negative inside the shape, and turns such functions into pixels. Shapes are joined by taking
 * the smaller of their values and thickened by subtracting a half width. The arrow, jump, rewind
 * and teleport images hand one shape to Paint, the number plate layers two fills on one canvas,
 * and the stone tone is computed pixel by pixel from noise.
 */
#include "game/art/instruction_images.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/noise.hpp"

namespace vexlo::art {

namespace {

constexpr float PI = glm::pi<float>();

// The points form one unbroken pen line, so a stroke may run back over itself, as the middle bar
// of 3 does. 0, 8 and 9 have no entry because DigitField builds them another way.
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
        // Dividing by the half axes turns the ellipse into a unit circle, and the factor 0.17
        // restores the scale at the sides. At the top and bottom the stroke comes out thicker,
        // about 0.115 to each side of the line instead of 0.065.
        const glm::vec2 d = (p - glm::vec2(0.5f)) / glm::vec2(0.17f, 0.3f);
        return std::abs(glm::length(d) - 1.0f) * 0.17f - stroke;
    }
    case 8:
        // Two circles that touch at y = 0.47: the upper spans 0.2 to 0.47, the lower 0.47 to 0.8.
        return std::min(std::abs(glm::length(p - glm::vec2(0.5f, 0.335f)) - 0.135f),
                        std::abs(glm::length(p - glm::vec2(0.5f, 0.635f)) - 0.165f)) -
               stroke;
    case 9:
        // A 9 is the 6 turned by half a turn, so the point is mirrored in both axes before it is
        // measured.
        return Polyline(glm::vec2(1.0f) - p, DigitStrokes(6)) - stroke;
    default:
        return Polyline(p, DigitStrokes(digit)) - stroke;
    }
}

}  // namespace

Field ArrowShape() {
    return [](glm::vec2 p) {
        // The shaft begins at 0.44, inside the head whose base lies at 0.5, so the union has no
        // gap.
        const float shaft = Segment(p, {0.5f, 0.44f}, {0.5f, 0.8f}) - 0.085f;
        const float head = Polygon(p, {{0.5f, 0.16f}, {0.2f, 0.5f}, {0.8f, 0.5f}}) - 0.04f;
        return std::min(shaft, head);
    };
}

Field JumpShape() {
    return [](glm::vec2 p) {
        const float stroke = 0.075f;
        const float upper = Polyline(p, {{0.24f, 0.44f}, {0.5f, 0.2f}, {0.76f, 0.44f}}) - stroke;
        const float lower = Polyline(p, {{0.24f, 0.74f}, {0.5f, 0.5f}, {0.76f, 0.74f}}) - stroke;
        return std::min(upper, lower);
    };
}

Field RewindShape() {
    // Turning back: counter-clockwise, open at the upper left, the head at the top pointing left.
    return [](glm::vec2 p) { return CurvedArrow(p, {0.5f, 0.52f}, 0.26f, 1.1f * PI, 2.58f * PI, 0.065f, 0.24f, 0.15f); };
}

Field TeleportShape() {
    return [](glm::vec2 p) {
        const glm::vec2 d = p - glm::vec2(0.5f);
        const float r = glm::length(d);
        // The jump of atan2 at the left does not show: 1.5 times the angle changes by 3 pi there,
        // which flips the sine's sign, and abs removes that.
        const float angle = std::atan2(d.y, d.x);
        // Three arms of a spiral, thinning toward the centre, inside a ring.
        const float arms = std::abs(std::sin(angle * 1.5f + r * 16.0f)) - 0.45f;
        // The value 1 means far outside, which cuts the arms off beyond 0.36, just short of the
        // ring's inner edge at 0.375. The core of radius 0.07 hides the inner cut at 0.05.
        const float spiral = (r < 0.36f && r > 0.05f) ? arms * 0.05f : 1.0f;
        const float ring = std::abs(r - 0.42f) - 0.045f;
        const float core = r - 0.07f;
        return std::min({spiral, ring, core});
    };
}

Field DigitShape(int digit) {
    return [digit](glm::vec2 p) { return DigitField(digit, p); };
}

Image ArrowImage(int size) { return Paint(size, ArrowShape()); }
Image JumpImage(int size) { return Paint(size, JumpShape()); }
Image RewindImage(int size) { return Paint(size, RewindShape()); }
Image TeleportImage(int size) { return Paint(size, TeleportShape()); }

Image NumberPlateImage(int number, int size) {
    ShapeCanvas plate(size);
    plate.Fill([](glm::vec2 p) { return Circle(p, glm::vec2(0.5f), 0.46f); }, {40, 48, 60, 200});
    // Filled after the disc so that the digit lies on top of it.
    if (number >= 0 && number <= 9) plate.Fill(DigitShape(number), {255, 255, 255, 255});
    return plate.Take();
}

Image StoneImage(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / size;
            const float v = static_cast<float>(y) / size;
            const float n = 0.5f * Noise(u, v, 6, 1) + 0.3f * Noise(u, v, 14, 2) + 0.2f * Noise(u, v, 40, 3);
            const float speck = Hash(x, y, 9) > 0.985f ? -0.08f : 0.0f;
            // The noise weights add up to 1, so n = 0.5 without a speck gives 0.84, which is
            // stored as 214, with blue at 218.
            const float shade = glm::clamp(0.84f + (n - 0.5f) * 0.28f + speck, 0.0f, 1.0f);
            const auto c = static_cast<std::uint8_t>(std::lround(shade * 255.0f));
            image.Set(x, y, {c, c, static_cast<std::uint8_t>(std::min(255, c + 4)), 255});
        }
    }
    return image;
}

}  // namespace vexlo::art
