/*
 * Builds the scenery from primitives and hand-made rings, placing parts with matrices and
 * appending them into one mesh per model. Variation comes from hashing the seed with an item index
 * and a salt, so a model can be rebuilt identically. The island and its foam both take their
 * outline from ShoreRadius, and the sign and its face quad both go through BoardFrame, which keeps
 * these pairs aligned. Where a mesh is deformed, normals are rebuilt afterwards, and colouring
 * that depends on them comes last.
 */
#include "game/art/scenery_models.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "game/art/model_helpers.hpp"
#include "game/art/noise.hpp"

namespace vexlo::art {

namespace {

constexpr float TAU = glm::two_pi<float>();

// The same three inputs give the same value, so different properties of one item need different
// salts or they would vary in step.
float Random(int seed, int index, int salt) {
    return Hash(seed, index, salt);
}
float Between(float a, float b, float t) {
    return a + (b - a) * t;
}

// Smooth normals from the triangles, shared by vertices at the same place so seams stay soft.
void SmoothNormals(MeshData& mesh) {
    // Positions are rounded to 1/10000 of a unit to form the key, so 0.12341 and 0.12339 both land
    // on 1234 and share one sum even when they are separate vertices.
    std::map<std::tuple<int, int, int>, glm::vec3> sums;
    auto key = [](const glm::vec3& p) {
        return std::make_tuple(static_cast<int>(std::lround(p.x * 1e4f)),
                               static_cast<int>(std::lround(p.y * 1e4f)),
                               static_cast<int>(std::lround(p.z * 1e4f)));
    };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
        // Left unnormalised on purpose: the length is twice the triangle's area, so large faces
        // weigh more and collapsed ones add nothing.
        const glm::vec3 n = glm::cross(b - a, c - a);
        for (std::size_t k = 0; k < 3; ++k)
            sums[key(mesh.vertices[mesh.indices[i + k]].position)] += n;
    }
    for (Vertex& v : mesh.vertices) {
        const glm::vec3 n = sums[key(v.position)];
        const float length = glm::length(n);
        // A vertex used by no triangle, or whose face normals cancel, has no direction to
        // normalise and falls back to up.
        v.normal = length > 1e-9f ? n / length : glm::vec3(0, 1, 0);
    }
}

// A triangle wound counter-clockwise around `outward`.
void AddFacing(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c,
               const glm::vec3& outward) {
    // The cross product gives the side the order a, b, c faces; if that is away from `outward`,
    // swapping b and c turns it round. Callers can therefore pass corners in either order.
    const glm::vec3 n = glm::cross(mesh.vertices[b].position - mesh.vertices[a].position,
                                   mesh.vertices[c].position - mesh.vertices[a].position);
    if (glm::dot(n, outward) >= 0.0f) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    } else {
        mesh.indices.insert(mesh.indices.end(), {a, c, b});
    }
}

// A convex outline in the x-y plane made into a slab `depth` thick along z.
MeshData ExtrudeConvex(const std::vector<glm::vec2>& outline, float depth, const glm::vec4& color) {
    MeshData mesh;
    const float h = depth * 0.5f;
    glm::vec2 center(0.0f);
    for (const glm::vec2& p : outline) center += p;
    // The outline must not be empty, as the centre is the mean of its points. The centre is also
    // the hub of both triangle fans, which is why the outline has to be convex.
    center /= static_cast<float>(outline.size());
    // Front and back get their own vertices, separate from the rim's, so the slab's edges stay
    // sharp instead of sharing normals.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 normal(0, 0, side);
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({{center, side * h}, normal, {0.5f, 0.5f}, color});
        for (const glm::vec2& p : outline)
            mesh.vertices.push_back({{p, side * h}, normal, {p.x, p.y}, color});
        const auto n = static_cast<std::uint32_t>(outline.size());
        for (std::uint32_t i = 0; i < n; ++i)
            AddFacing(mesh, first, first + 1 + i, first + 1 + (i + 1) % n, normal);
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i];
        const glm::vec2 b = outline[(i + 1) % outline.size()];
        const glm::vec2 edge = b - a;
        // Perpendicular to the edge within the plane; neighbouring outline points must differ,
        // since an edge of no length has no normal.
        glm::vec3 normal = glm::normalize(glm::vec3(edge.y, -edge.x, 0.0f));
        // The perpendicular may point inward, depending on which way the outline winds. Checking
        // it against the direction from the centre to the edge's middle lets mirrored outlines
        // work too.
        if (glm::dot(glm::vec2(normal), (a + b) * 0.5f - center) < 0.0f) normal = -normal;
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        const glm::vec4 shade(glm::vec3(color) * 0.86f, color.a);
        mesh.vertices.push_back({{a, -h}, normal, {0, 0}, shade});
        mesh.vertices.push_back({{b, -h}, normal, {1, 0}, shade});
        mesh.vertices.push_back({{b, h}, normal, {1, 1}, shade});
        mesh.vertices.push_back({{a, h}, normal, {0, 1}, shade});
        AddFacing(mesh, first, first + 1, first + 2, normal);
        AddFacing(mesh, first, first + 2, first + 3, normal);
    }
    return mesh;
}

// A round stick from `a` to `b`.
MeshData Stick(glm::vec3 a, glm::vec3 b, float radius, const glm::vec4& color, int segments = 8) {
    // The two ends must differ, because the direction below is divided by this length.
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    MeshData stick = BuildCylinder(radius, radius * 0.92f, length, segments);
    // Turn the cylinder's y axis onto the stick's direction.
    const glm::vec3 dn = d / length;
    const glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), dn);
    glm::mat4 m = At((a + b) * 0.5f);
    // For a vertical stick the cross product vanishes and gives no axis to turn about. Pointing up
    // needs no turn; pointing down takes a half turn about x instead.
    if (glm::length(axis) > 1e-5f) {
        // Rounding can push dn.y slightly past 1, where acos would return NaN, hence the clamp.
        m = glm::rotate(m, std::acos(glm::clamp(dn.y, -1.0f, 1.0f)), glm::normalize(axis));
    } else if (dn.y < 0.0f) {
        m = glm::rotate(m, glm::pi<float>(), {1, 0, 0});
    }
    stick.Transform(m);
    stick.SetColor(color);
    return stick;
}

const glm::vec4 GRASS = Rgb(124, 188, 96);
const glm::vec4 GRASS_DARK = Rgb(98, 164, 80);
const glm::vec4 SAND = Rgb(238, 222, 170);
const glm::vec4 WET_SAND = Rgb(196, 182, 140);
const glm::vec4 WOOD_POST = Rgb(120, 82, 52);
const glm::vec4 WOOD_BOARD = Rgb(226, 182, 122);
const glm::vec4 WOOD_TRIM = Rgb(150, 102, 62);

}  // namespace

float IslandShape::ShoreRadius(float angle) const {
    const float s = static_cast<float>(seed);
    // Whole multiples of the angle make the outline close on itself after a full turn. The two
    // waves together change the radius by at most 15% either way.
    const float wobble =
        1.0f + 0.1f * std::sin(3.0f * angle + s * 1.7f) + 0.05f * std::sin(5.0f * angle + s * 2.9f);
    const float c = std::cos(angle);
    const float z = std::sin(angle);
    // The polar form of an ellipse, scaled by the wobble. With radii 2 and 1.5 and no wobble,
    // angle 0 gives 3 / 1.5 = 2 and a quarter turn gives 3 / 2 = 1.5.
    return wobble * radii.x * radii.y /
           std::sqrt(radii.y * radii.y * c * c + radii.x * radii.x * z * z);
}

bool IslandShape::OnGrass(glm::vec2 offset, float margin) const {
    // The offset's y is the island's z, matching the angle that ShoreRadius expects.
    const float angle = std::atan2(offset.y, offset.x);
    // The 0.8 falls between the dark grass ring at 0.78 and the sand ring at 0.86 in Island, so it
    // has to move with them. With a shore at 2 and a margin of 0.2, points up to 1.4 from the
    // centre pass.
    return glm::length(offset) <= ShoreRadius(angle) * 0.8f - margin;
}

MeshData Island(const IslandShape& shape, float waterDepth) {
    // A ring's t is its share of the shore radius, and y its height relative to the island's
    // origin. The rings run from the centre outward, the order the triangles below rely on.
    struct Ring {
        float t, y;
        glm::vec4 color;
    };
    // The beach drops steeply at the water line so the swell meets it along a narrow band.
    const Ring rings[] = {{0.0f, 0.07f, GRASS},
                          {0.4f, 0.055f, GRASS},
                          {0.62f, 0.03f, GRASS},
                          {0.78f, 0.0f, GRASS_DARK},
                          {0.86f, -0.03f, SAND},
                          {0.95f, -waterDepth * 0.7f, SAND},
                          {1.0f, -waterDepth - 0.03f, WET_SAND},
                          {1.04f, -waterDepth - 0.18f, WET_SAND * 0.85f},
                          {1.14f, -waterDepth - 0.45f, WET_SAND * 0.7f}};
    constexpr int SEGMENTS = 48;
    MeshData mesh;
    for (const Ring& ring : rings) {
        for (int i = 0; i <= SEGMENTS; ++i) {
            // The last column wraps to angle 0 exactly, so it repeats the first column's positions
            // and SmoothNormals merges the seam.
            const float angle = TAU * static_cast<float>(i % SEGMENTS) / SEGMENTS;
            const float r = shape.ShoreRadius(angle) * ring.t;
            const glm::vec3 p(std::cos(angle) * r, ring.y, std::sin(angle) * r);
            // Patches of lighter and darker grass, sand speckled a little.
            const float n = Noise(p.x * 0.25f + 0.5f, p.z * 0.25f + 0.5f, 4, shape.seed) - 0.5f;
            // The noise is centred on zero, so brightness stays between 0.94 and 1.06 of the
            // ring's colour.
            glm::vec4 color = ring.color * glm::vec4(glm::vec3(1.0f + 0.12f * n), 1.0f);
            // The outer rings scale WET_SAND as a whole, alpha included, so opacity is restored
            // here.
            color.a = 1.0f;
            // The upward normal is only a placeholder until SmoothNormals replaces it.
            mesh.vertices.push_back({p, {0, 1, 0}, {p.x * 0.5f, p.z * 0.5f}, color});
        }
    }
    const auto columns = static_cast<std::uint32_t>(SEGMENTS + 1);
    for (std::uint32_t r = 0; r + 1 < std::size(rings); ++r) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(SEGMENTS); ++i) {
            // Corners a and b lie on the inner ring, d and c on the outer one. With 49 columns,
            // ring 1 and segment 0 give a = 49, b = 50, c = 99 and d = 98.
            const std::uint32_t a = r * columns + i;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = b + columns;
            const std::uint32_t d = a + columns;
            // Ring 0 has radius 0, so its points coincide and this triangle would have no area;
            // the centre needs only the other one.
            if (r != 0) mesh.indices.insert(mesh.indices.end(), {a, b, c});
            mesh.indices.insert(mesh.indices.end(), {a, c, d});
        }
    }
    SmoothNormals(mesh);
    return mesh;
}

MeshData IslandFoam(const IslandShape& shape, float waterDepth) {
    constexpr int SEGMENTS = 48;
    MeshData mesh;
    for (int i = 0; i <= SEGMENTS; ++i) {
        const float angle = TAU * static_cast<float>(i % SEGMENTS) / SEGMENTS;
        const float r = shape.ShoreRadius(angle);
        const glm::vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
        const float y = -waterDepth;
        // The inner edge tucks slightly into the beach so no gap shows. At a depth of 0.3, the
        // sand crosses the water line at about 0.9875 of the shore radius, just outside this
        // 0.985.
        mesh.vertices.push_back(
            {dir * (r * 0.985f) + glm::vec3(0, y, 0), {0, 1, 0}, {0, 0}, {1, 1, 1, 0.85f}});
        // The outer edge lies a fixed 0.32 beyond the shore whatever the island's size, and its
        // zero alpha makes the foam fade out.
        mesh.vertices.push_back(
            {dir * (r * 1.0f + 0.32f) + glm::vec3(0, y, 0), {0, 1, 0}, {0, 1}, {1, 1, 1, 0.0f}});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(SEGMENTS); ++i) {
        const std::uint32_t a = i * 2;
        AddFacing(mesh, a, a + 1, a + 3, {0, 1, 0});
        AddFacing(mesh, a, a + 3, a + 2, {0, 1, 0});
    }
    return mesh;
}

MeshData Rock(float size, int seed) {
    MeshData rock = BuildSphere(0.5f, 7, 12);
    const float s = static_cast<float>(seed);
    for (Vertex& v : rock.vertices) {
        // The bump depends on direction alone, so sphere vertices sharing a place move together
        // and the surface doesn't crack. It ranges from 0.76 to 1.24.
        const glm::vec3 d = glm::normalize(v.position);
        const float bump = 1.0f +
                           0.16f * std::sin(3.1f * d.x + s) * std::sin(2.3f * d.z + 1.3f * s) +
                           0.08f * std::sin(5.7f * d.y + 2.1f * s);
        v.position = d * 0.5f * bump;
        // Cuts the underside flat so that the rock has a base to rest on.
        v.position.y = std::max(v.position.y, -0.15f);
    }
    rock.Transform(
        At({0, 0.08f * size, 0}, {size, size * (0.55f + 0.2f * Random(seed, 0, 3)), size * 0.85f}));
    // Bumps, the flat base and uneven scaling all change the slopes, and the moss below reads
    // normal.y, so this must come after the shaping and before the colouring.
    SmoothNormals(rock);
    const glm::vec4 stone = Rgb(150, 152, 160);
    const glm::vec4 moss = Rgb(118, 160, 92);
    for (Vertex& v : rock.vertices) {
        // Moss starts where the normal's y passes 0.55 and covers fully from 0.85; at 0.7 the mix
        // is half stone, half moss.
        const float top = glm::smoothstep(0.55f, 0.85f, v.normal.y);
        v.color = glm::mix(
            stone * (0.92f + 0.1f * Noise(v.position.x + 0.5f, v.position.z + 0.5f, 3, seed)), moss,
            top);
        // Scaling the stone colour also scaled its alpha.
        v.color.a = 1.0f;
    }
    return rock;
}

MeshData Reeds(float size, int seed) {
    MeshData reeds;
    // Gives 7 to 10 blades for seeds of zero or more.
    const int blades = 7 + seed % 4;
    for (int i = 0; i < blades; ++i) {
        const float angle = TAU * Random(seed, i, 1);
        // The square root spreads the feet evenly over the disc's area; a plain random radius
        // would crowd them around the middle.
        const float r = 0.5f * size * std::sqrt(Random(seed, i, 2));
        const glm::vec3 foot(std::cos(angle) * r, -0.1f, std::sin(angle) * r);
        const float height = size * Between(0.8f, 1.5f, Random(seed, i, 3));
        const float lean = Between(-14.0f, 14.0f, Random(seed, i, 4));
        MeshData blade = BuildCylinder(0.028f * size, 0.004f, height, 4, false);
        // Read from the right: the lift by half the height puts the blade's base on the pivot, so
        // it leans and turns about its foot rather than its middle.
        blade.Transform(Turned(Turned(At(foot), Between(0, 360, Random(seed, i, 5)), {0, 1, 0}),
                               lean, {0, 0, 1}) *
                        At({0, height * 0.5f, 0}));
        blade.SetColor(glm::mix(Rgb(92, 150, 66), Rgb(150, 196, 90), Random(seed, i, 6)));
        reeds.Append(blade);
    }
    for (int i = 0; i < 2 + seed % 2; ++i) {
        const float angle = TAU * Random(seed, i, 7);
        const glm::vec3 foot(std::cos(angle) * 0.2f * size, -0.1f, std::sin(angle) * 0.2f * size);
        const float height = size * Between(1.2f, 1.6f, Random(seed, i, 8));
        const glm::vec3 top =
            foot + glm::vec3(Between(-0.1f, 0.1f, Random(seed, i, 9)) * size, height, 0.0f);
        reeds.Append(Stick(foot, top, 0.012f * size, Rgb(110, 150, 70), 5));
        // At 86% of the stalk, the head leaves the tip showing: the shortest stalk, 1.2 * size,
        // has 0.168 * size above this point, more than the ellipsoid's 0.11 * size.
        reeds.Append(Placed(BuildEllipsoid({0.04f * size, 0.11f * size, 0.04f * size}, 5, 8),
                            At(glm::mix(foot, top, 0.86f)), Rgb(126, 80, 46)));
    }
    return reeds;
}

MeshData Bush(float size, int seed) {
    MeshData bush;
    const int balls = 3 + seed % 3;
    for (int i = 0; i < balls; ++i) {
        const float angle =
            TAU * static_cast<float>(i) / static_cast<float>(balls) + Random(seed, i, 1);
        // The first ball is the large one in the middle; the rest stand around it, with up to one
        // radian of random turn added to their even spacing.
        const float r = i == 0 ? 0.0f : 0.28f * size;
        const float radius = size * (i == 0 ? 0.42f : Between(0.26f, 0.34f, Random(seed, i, 2)));
        // With its centre at 0.7 of the radius, a ball sinks 30% of its radius into the ground and
        // looks rooted rather than balanced on it.
        const glm::vec3 at(std::cos(angle) * r, radius * 0.7f, std::sin(angle) * r);
        MeshData ball = BuildSphere(radius, 6, 10);
        ball.Transform(At(at));
        for (Vertex& v : ball.vertices) {
            // Lighter where the leaves face the sky.
            v.color = glm::mix(Rgb(76, 142, 70), Rgb(136, 196, 96),
                               glm::clamp(v.normal.y * 0.6f + 0.4f, 0.0f, 1.0f));
        }
        bush.Append(ball);
    }
    for (int i = 0; i < 4; ++i) {
        const float angle = TAU * Random(seed, i, 3);
        const glm::vec3 at(std::cos(angle) * 0.3f * size,
                           size * Between(0.35f, 0.65f, Random(seed, i, 4)),
                           std::sin(angle) * 0.3f * size);
        // Pushes the small pink ball outward and up by 0.12 * size. The horizontal 0.3 and
        // vertical 0.4 normalise to 0.6 and 0.8, so it moves 0.072 * size out and 0.096 * size up.
        const glm::vec3 out = glm::normalize(glm::vec3(at.x, 0.4f * size, at.z)) * 0.12f * size;
        bush.Append(Placed(BuildSphere(0.045f * size, 3, 5), At(at + out), Rgb(255, 128, 150)));
    }
    return bush;
}

MeshData Flowers(float size, int seed) {
    MeshData flowers;
    const glm::vec4 colors[3] = {Rgb(255, 250, 240), Rgb(255, 214, 90), Rgb(250, 150, 190)};
    for (int i = 0; i < 5; ++i) {
        const float angle = TAU * Random(seed, i, 1);
        const float r = 0.5f * size * std::sqrt(Random(seed, i, 2));
        const glm::vec3 foot(std::cos(angle) * r, 0.0f, std::sin(angle) * r);
        const glm::vec3 top =
            foot + glm::vec3(0, size * Between(0.18f, 0.3f, Random(seed, i, 3)), 0);
        // `size` sets the patch's spread and the stem height only; stem thickness and petals have
        // fixed measures, so a larger patch doesn't get larger blossoms.
        flowers.Append(Stick(foot, top, 0.008f, Rgb(96, 150, 64), 4));
        // Steps through the colours in turn: seed 4 gives 1, 2, 0, 1, 2. The seed must not be
        // negative, or the index would be too.
        const glm::vec4 petal = colors[(seed + i) % 3];
        for (int k = 0; k < 5; ++k) {
            const float a = TAU * static_cast<float>(k) / 5.0f;
            flowers.Append(Placed(BuildSphere(0.022f, 3, 5),
                                  At(top + glm::vec3(std::cos(a), 0, std::sin(a)) * 0.026f),
                                  petal));
        }
        // Raised by 0.008, the centre reaches 0.026 above the stem's end and so shows over the
        // petals, which reach 0.022.
        flowers.Append(Placed(BuildSphere(0.018f, 3, 5), At(top + glm::vec3(0, 0.008f, 0)),
                              Rgb(255, 200, 70)));
    }
    return flowers;
}

glm::mat4 SignShape::BoardFrame() const {
    // The half-height lift applies first, so the board leans about its lower edge and that edge
    // stays at boardBottom. With the default sizes and 35 degrees, the centre ends up about 1.08
    // high and 0.23 back.
    return Turned(At({0, boardBottom, 0}), leanDegrees, {1, 0, 0}) * At({0, height * 0.5f, 0});
}

glm::vec4 SignShape::FaceRect() const {
    const float w = width * 0.5f;
    const float h = height * 0.5f;
    // The insets keep the picture off the trim: a 2 by 0.8 banner gets x from -0.87 to 0.87 and y
    // from -0.3 to 0.3.
    if (style == SignStyle::Banner) return {-w + 0.13f, -h + 0.1f, w - 0.13f, h - 0.1f};
    // The length of the arrow's tapering end, which must stay equal to `point` in SignModel. For a
    // 2 by 0.8 board pointing to +x it is 0.36, so the face runs from -0.9 to 0.64.
    const float point = h * 0.9f;
    if (pointing > 0) return {-w + 0.1f, -h + 0.08f, w - point, h - 0.08f};
    return {-w + point, -h + 0.08f, w - 0.1f, h - 0.08f};
}

MeshData SignModel(const SignShape& shape) {
    MeshData sign;
    const glm::mat4 board = shape.BoardFrame();
    const float w = shape.width * 0.5f;
    const float h = shape.height * 0.5f;
    const float thickness = 0.09f;
    std::vector<float> postXs;
    if (shape.style == SignStyle::Banner) {
        // Three planks in slightly different woods, and a darker frame proud of them.
        const glm::vec4 planks[3] = {WOOD_BOARD, Rgb(232, 190, 130), Rgb(220, 176, 118)};
        for (int i = 0; i < 3; ++i) {
            // The middle of plank i, counted from the bottom: for a height of 0.8 these are about
            // -0.27, 0 and 0.27. The planks are made 0.012 lower than their share, which leaves a
            // visible gap.
            const float y = -h + shape.height * (static_cast<float>(i) + 0.5f) / 3.0f;
            sign.Append(Placed(
                BuildRoundedBox({shape.width - 0.06f, shape.height / 3.0f - 0.012f, thickness},
                                0.02f, 1),
                board * At({0, y, 0}), planks[i]));
        }
        const float t = 0.07f;
        sign.Append(Placed(BuildRoundedBox({shape.width + 0.04f, t, thickness + 0.03f}, 0.025f, 1),
                           board * At({0, h - t * 0.3f, 0}), WOOD_TRIM));
        sign.Append(Placed(BuildRoundedBox({shape.width + 0.04f, t, thickness + 0.03f}, 0.025f, 1),
                           board * At({0, -h + t * 0.3f, 0}), WOOD_TRIM));
        for (float side : {-1.0f, 1.0f}) {
            sign.Append(
                Placed(BuildRoundedBox({t, shape.height + 0.02f, thickness + 0.03f}, 0.025f, 1),
                       board * At({side * (w - t * 0.1f), 0, 0}), WOOD_TRIM));
        }
        postXs = {-w + 0.28f, w - 0.28f};
    } else {
        const float dir = shape.pointing < 0 ? -1.0f : 1.0f;
        const float point = h * 0.9f;
        // `grow` widens the outline for the trim. The tip moves 1.4 times as far because a corner
        // of about 96 degrees has to travel roughly 1.35 times the border's width to keep that
        // width along its slanted edges.
        auto outline = [&](float grow) {
            std::vector<glm::vec2> points = {{-w - grow, -h - grow},
                                             {w - point, -h - grow},
                                             {w + grow * 1.4f, 0.0f},
                                             {w - point, h + grow},
                                             {-w - grow, h + grow}};
            // Mirroring reverses the winding, which ExtrudeConvex accepts.
            for (glm::vec2& p : points) p.x *= dir;
            return points;
        };
        MeshData front = ExtrudeConvex(outline(0.0f), thickness, WOOD_BOARD);
        front.Transform(board);
        sign.Append(front);
        MeshData trim = ExtrudeConvex(outline(0.045f), thickness * 0.6f, WOOD_TRIM);
        // Shifted back, the trim spans z from 0.003 to 0.057 while the board spans -0.045 to
        // 0.045, so from the front it shows only as a border around the board.
        trim.Transform(board * At({0, 0, 0.03f}));
        sign.Append(trim);
        // Seams between the planks.
        for (float y : {-h / 3.0f, h / 3.0f}) {
            const float length = shape.width - point * (1.0f - std::abs(y) / h) - 0.04f;
            sign.Append(Placed(BuildRoundedBox({length, 0.014f, 0.01f}, 0.004f, 1),
                               board * At({-dir * (point * 0.5f - 0.02f), y, -thickness * 0.5f}),
                               Rgb(200, 154, 100)));
        }
        // The single post stands off centre, on the side away from the tip.
        postXs = {-dir * w * 0.3f};
    }
    for (float x : postXs) {
        // Upright to the board's lower edge, then along its back with the lean.
        const glm::vec3 foot(x, -shape.postDepth, 0.05f);
        const glm::vec3 knee(x, shape.boardBottom, 0.05f);
        // Taken through the board's frame so the post follows the lean; the w of 1 makes the
        // translation count. It ends 0.12 above the upper edge, and its axis lies 0.05 behind the
        // back, less than the post's radius, so post and board touch.
        const glm::vec3 top =
            glm::vec3(board * glm::vec4(x, h + 0.12f, thickness * 0.5f + 0.05f, 1.0f));
        sign.Append(Stick(foot, knee, 0.065f, WOOD_POST));
        sign.Append(Stick(knee, top, 0.06f, WOOD_POST));
        // Slightly thicker than the sticks, the ball fills the notch where the two meet at an
        // angle.
        sign.Append(Placed(BuildSphere(0.068f, 5, 8), At(knee), WOOD_POST));
        sign.Append(Placed(BuildSphere(0.062f, 5, 8), At(top), WOOD_POST));
        // Nails on the frame, above and below the face.
        const float front = -thickness * 0.5f - (shape.style == SignStyle::Banner ? 0.03f : 0.004f);
        for (float y : {-h + 0.03f, h - 0.03f}) {
            sign.Append(Placed(BuildSphere(0.02f, 3, 6), board * At({x, y, front}, {1, 1, 0.5f}),
                               Rgb(84, 78, 74)));
        }
    }
    return sign;
}

MeshData SignFaceQuad(const SignShape& shape) {
    const glm::vec4 r = shape.FaceRect();
    // Places the picture at -0.05, just ahead of the planks' front at -0.045, so the two surfaces
    // don't flicker through each other.
    const float z = -0.046f - 0.004f;
    MeshData quad;
    const glm::vec3 n(0, 0, -1);
    // The rectangle holds x0, y0, x1, y1, so r.w is the upper edge and v grows downward from it.
    quad.vertices = {{{r.x, r.w, z}, n, {0, 0}, glm::vec4(1.0f)},
                     {{r.z, r.w, z}, n, {1, 0}, glm::vec4(1.0f)},
                     {{r.z, r.y, z}, n, {1, 1}, glm::vec4(1.0f)},
                     {{r.x, r.y, z}, n, {0, 1}, glm::vec4(1.0f)}};
    AddFacing(quad, 0, 1, 2, n);
    AddFacing(quad, 0, 2, 3, n);
    // Done last, because the facing checks above compare against a normal that holds only in the
    // board's own frame.
    quad.Transform(shape.BoardFrame());
    return quad;
}

}  // namespace vexlo::art
