// Anti-aliased 2D drawing from signed distance fields, for the game's generated pictures (platform
// images, interface icons, tile marks). Shapes are written in unit coordinates: (0, 0) is the top
// left of the picture, (1, 1) the bottom right, whatever its pixel size, so one drawing stays crisp
// at any size. A field is negative inside its shape and measures distance in those units.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <vector>

#include "engine/gfx/image.hpp"

namespace vexlo::art {

using Field = std::function<float(glm::vec2)>;

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b);
float Polyline(glm::vec2 p, const std::vector<glm::vec2>& points);
// A convex polygon, its corners in either winding.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
// Any simple polygon (convex or not), by the even-odd rule.
float Outline(glm::vec2 p, const std::vector<glm::vec2>& points);
float Circle(glm::vec2 p, glm::vec2 center, float radius);
// An axis-aligned rectangle of half size `half` whose corners are rounded by `radius`.
float RoundedRect(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius);
// An ellipse (approximate distance, exact on the outline).
float Ellipse(glm::vec2 p, glm::vec2 center, glm::vec2 radii);
// Distance to an arc from angle a0 to a1 (radians, counter-clockwise on screen, 0 pointing right).
float Arc(glm::vec2 p, glm::vec2 center, float radius, float a0, float a1);
// An arrow bent along a circle, travelling counter-clockwise from a0 to a1 (radians, as Arc), its
// stroke `halfWidth` thick and its head at a1 pointing on along the turn.
float CurvedArrow(glm::vec2 p, glm::vec2 center, float radius, float a0, float a1, float halfWidth,
                  float headLength, float headHalfWidth);
// The point at `angle` (counter-clockwise on screen) on a circle.
glm::vec2 OnCircle(glm::vec2 center, float radius, float angle);
// `p` turned by `angle` (counter-clockwise on screen) about `center`: evaluate a field at
// Rotated(p, c, -a) to draw it turned by a.
glm::vec2 Rotated(glm::vec2 p, glm::vec2 center, float angle);

// A square RGBA picture drawn in layers. Colours are straight (not premultiplied) alpha.
class ShapeCanvas final {
  public:
    explicit ShapeCanvas(int size);

    // Paints `color` where the field is inside, over what is there.
    void Fill(const Field& field, Rgba8 color);
    // Paints a soft drop shadow of the shape: `color` fading over `softness` (unit coordinates),
    // shifted by `offset`.
    void Shadow(const Field& field, Rgba8 color, float softness, glm::vec2 offset);
    // Makes the inside of the field transparent again (holes, gaps between parts).
    void Cut(const Field& field);
    // Paints inside `clip` only: `color` where `field` is inside as well (shading part of a shape).
    void FillWithin(const Field& clip, const Field& field, Rgba8 color);

    int size() const { return image_.width(); }
    const Image& image() const { return image_; }
    Image Take() { return std::move(image_); }

  private:
    // Coverage of the pixel at (x, y) by the field's inside, 0..1.
    float Coverage(const Field& field, int x, int y) const;
    void Blend(int x, int y, Rgba8 color, float coverage);

    Image image_;
    float pixel_;
};

// One layer in `ink` on a transparent picture.
Image Paint(int size, const Field& field, Rgba8 ink = {255, 255, 255, 255});

}  // namespace vexlo::art
