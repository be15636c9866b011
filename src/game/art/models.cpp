/*
 * Builds the game's vertex-coloured meshes from code: platforms, foam, lily pads, water and the
 * tobble figure. Most functions take shapes from the primitive builders, move and colour them,
 * append them to one mesh and return it by value, so the functions can be called in any order. The
 * platforms keep their top near y = 0 and hang below it. The tobble comes in separate parts: fur
 * and face share the figure's frame, while ears and eyes are modelled about their own origins and
 * need the matching transform function to put them on the body.
 */
#include "game/art/models.hpp"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/gfx/mesh_builders.hpp"
#include "game/art/model_helpers.hpp"

namespace vexlo::art {

namespace {

constexpr float TAU = glm::two_pi<float>();

}  // namespace

// Makes a flat ring at y = 0 between two rounded squares, blending from the inner to the outer
// colour. The half sizes are measured along the axes; an exponent of 2 gives circles, and larger
// ones push the corners out. `segments` must be positive because it is a divisor, and the exponent
// must not be zero.
MeshData SquircleRing(float innerHalf, float outerHalf, float exponent, int segments, glm::vec4 inner, glm::vec4 outer) {
    MeshData mesh;
    // Runs one step past the last segment, so the seam has two vertex pairs at the same place, one
    // with u = 0 and one with u = 1. Sharing them would squeeze the whole texture backwards into
    // the last segment.
    for (int i = 0; i <= segments; ++i) {
        const float a = TAU * static_cast<float>(i) / segments;
        const float c = std::cos(a);
        // The absolute values below matter, since a negative base with a fractional exponent gives
        // NaN. At 45 degrees with exponent 3.2, k is about 1.14, so a half size of 0.64 reaches
        // about 0.73 along the diagonal.
        const float s = std::sin(a);
        // Superellipse radius: |x/r|^n + |z/r|^n = 1.
        const float k = std::pow(std::pow(std::abs(c), exponent) + std::pow(std::abs(s), exponent), -1.0f / exponent);
        const glm::vec3 dir(c * k, 0.0f, s * k);
        const float u = static_cast<float>(i) / segments;
        mesh.vertices.push_back({dir * innerHalf, {0, 1, 0}, {u, 0}, inner});
        mesh.vertices.push_back({dir * outerHalf, {0, 1, 0}, {u, 1}, outer});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        const std::uint32_t a = i * 2;
        // Each step owns an inner vertex at an even index and an outer one right after it. This
        // order makes both triangles wind counter-clockwise seen from above, matching the upward
        // normals.
        mesh.indices.insert(mesh.indices.end(), {a, a + 3, a + 1, a, a + 2, a + 3});
    }
    return mesh;
}


MeshData StonePlatformBody() {
    // Only the part above the water is ever seen: the column stops just below the swell.
    MeshData body = BuildRoundedBox({0.9f, 0.62f, 0.9f}, 0.13f, 2);
    // Lowering the box by half its height puts its top at y = 0 and its bottom at -0.62.
    body.Transform(At({0.0f, -0.31f, 0.0f}));
    // Darker toward the water line: wet stone.
    for (Vertex& v : body.vertices) {
        // The tint starts at y = -0.18 and is complete by about -0.51; at -0.35 it is about half
        // way.
        const float wet = glm::clamp((-v.position.y - 0.18f) * 3.0f, 0.0f, 1.0f);
        v.color = glm::vec4(glm::mix(glm::vec3(1.0f), glm::vec3(0.72f, 0.76f, 0.8f), wet), 1.0f);
    }
    return body;
}

MeshData PlatformCap() {
    MeshData cap = BuildRoundedBox({0.74f, 0.06f, 0.74f}, 0.03f, 1);
    // The cap stays centred on y = 0, so its lower half sinks into the stone body and only 0.03
    // stands above it.
    cap.Transform(At({0.0f, 0.0f, 0.0f}));
    return cap;
}

MeshData WoodenPlatform() {
    MeshData mesh;
    const glm::vec4 post = Rgb(120, 82, 52);
    mesh.Append(Placed(BuildRoundedBox({0.72f, 0.5f, 0.72f}, 0.08f, 1), At({0.0f, -0.36f, 0.0f}), post));
    // Two beams under the deck, then four planks of slightly different woods.
    for (float x : {-0.3f, 0.3f}) {
        mesh.Append(Placed(BuildRoundedBox({0.1f, 0.09f, 0.92f}, 0.03f, 1), At({x, -0.1f, 0.0f}), Rgb(104, 70, 44)));
    }
    const glm::vec4 planks[4] = {Rgb(196, 142, 88), Rgb(182, 128, 78), Rgb(204, 152, 96), Rgb(188, 136, 84)};
    for (int i = 0; i < 4; ++i) {
        // The plank centres run from -0.335 to 0.334. With a spacing of 0.223 and a width of 0.2,
        // gaps of 0.023 remain between the planks.
        const float z = -0.335f + 0.223f * static_cast<float>(i);
        const float tilt = (i % 2 == 0 ? 1.0f : -1.0f) * 1.2f;
        mesh.Append(Placed(BuildRoundedBox({0.9f, 0.07f, 0.2f}, 0.03f, 1),
                           Turned(At({0.0f, -0.035f, z}), tilt, {0, 0, 1}), planks[i]));
    }
    // Nail heads.
    for (int i = 0; i < 4; ++i) {
        const float z = -0.335f + 0.223f * static_cast<float>(i);
        for (float x : {-0.3f, 0.3f}) {
            // The flattened heads rise 0.0072 above y = 0, while the tilt lifts a plank's raised
            // side there by about 0.0063. A steeper tilt would bury those heads unless they were
            // raised too.
            mesh.Append(Placed(BuildSphere(0.018f, 3, 4), At({x, 0.0f, z}, {1.0f, 0.4f, 1.0f}), Rgb(90, 84, 80)));
        }
    }
    return mesh;
}

// The opaque edge at 0.42 lies inside the stone body's half width of 0.45, so the fade begins
// hidden under the stone.
MeshData FoamFade() { return SquircleRing(0.42f, 0.64f, 3.2f, 32, {1, 1, 1, 0.85f}, {1, 1, 1, 0.0f}); }

MeshData FoamRing() {
    MeshData mesh = FoamFade();
    // The added band must keep the fade's exponent, segment count, 0.42 edge and 0.85 alpha, or a
    // gap or a visible step appears where they meet.
    mesh.Append(SquircleRing(0.38f, 0.42f, 3.2f, 32, {1, 1, 1, 0.85f}, {1, 1, 1, 0.85f}));
    return mesh;
}

MeshData LilyPad(bool large) {
    const float radius = large ? 0.42f : 0.28f;
    const int segments = 36;
    const float notch = 0.32f;  // radians of the wedge cut out of the leaf
    MeshData leaf;
    const glm::vec4 middle = Rgb(132, 190, 96);
    const glm::vec4 rim = Rgb(84, 150, 72);
    const float thickness = 0.03f;
    leaf.vertices.push_back({{0, thickness, 0}, {0, 1, 0}, {0.5f, 0.5f}, middle});
    for (int i = 0; i <= segments; ++i) {
        // The sweep starts and ends half a notch away from angle 0, so the cut is centred on +x.
        const float a = notch * 0.5f + (TAU - notch) * static_cast<float>(i) / segments;
        const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
        // A gentle wobble keeps the edge from looking machined.
        const float r = radius * (1.0f + 0.03f * std::sin(a * 5.0f));
        leaf.vertices.push_back({dir * r + glm::vec3(0, thickness, 0), {0, 1, 0}, {0, 0}, rim});
    }
    for (std::uint32_t i = 1; i <= static_cast<std::uint32_t>(segments); ++i) leaf.indices.insert(leaf.indices.end(), {0, i + 1, i});
    // The leaf's edge, down to the water.
    const auto base = static_cast<std::uint32_t>(leaf.vertices.size());
    for (int i = 0; i <= segments; ++i) {
        const Vertex& top = leaf.vertices[static_cast<std::size_t>(i + 1)];
        const glm::vec3 out = glm::normalize(glm::vec3(top.position.x, 0, top.position.z));
        leaf.vertices.push_back({top.position, out, {0, 0}, rim * glm::vec4(0.8f, 0.8f, 0.8f, 1)});
        leaf.vertices.push_back({{top.position.x, 0, top.position.z}, out, {0, 1}, rim * glm::vec4(0.7f, 0.7f, 0.7f, 1)});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        const std::uint32_t a = base + i * 2;
        leaf.indices.insert(leaf.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    // Veins: thin lighter strips from the centre.
    for (int i = 0; i < 7; ++i) {
        // Each vein takes the middle of one of seven equal sectors, which keeps them all clear of
        // the cut.
        const float a = notch * 0.5f + (TAU - notch) * (static_cast<float>(i) + 0.5f) / 7.0f;
        // A flat strip: seen from above a box would only add vertices.
        MeshData vein = BuildPlaneGrid(radius * 0.8f, 0.018f, 1, 1);
        // The strip is first pushed outward, covering about 0.02 to 0.82 of the radius, then
        // turned. The angle is negated because a positive turn about y carries +x toward -z, while
        // the rim runs toward +z. The 0.003 lift keeps it from flickering against the leaf.
        vein.Transform(Turned(At({0, thickness + 0.003f, 0}), -glm::degrees(a), {0, 1, 0}) *
                       At({radius * 0.42f, 0, 0}));
        vein.SetColor(Rgb(156, 206, 116));
        leaf.Append(vein);
    }
    if (large) {
        // The flower sits on the side away from the notch.
        const glm::vec3 centre(-radius * 0.3f, thickness, -radius * 0.25f);
        for (int i = 0; i < 6; ++i) {
            MeshData petal = BuildEllipsoid({0.07f, 0.03f, 0.035f}, 6, 8);
            petal.Transform(Turned(At(centre + glm::vec3(0, 0.03f, 0)), 60.0f * i, {0, 1, 0}) *
                            Turned(At({0.055f, 0.0f, 0.0f}), 25.0f, {0, 0, 1}));
            petal.SetColor(Rgb(250, 190, 214));
            leaf.Append(petal);
        }
        leaf.Append(Placed(BuildSphere(0.035f, 6, 8), At(centre + glm::vec3(0, 0.05f, 0)), Rgb(255, 222, 110)));
    }
    return leaf;
}

MeshData WaterSurface(float size, const glm::vec4& color) {
    MeshData water = BuildPlaneGrid(size, size, 56, 56);
    // Broad, faint patches of lighter and deeper water, repeating every 4 units like the view's steps.
    for (Vertex& v : water.vertices) {
        const glm::vec2 p(v.position.x, v.position.z);
        const float k = TAU / 4.0f;
        // The patch value stays within 0.5 either way, so brightness varies by at most 3 percent.
        // Both axes repeat every 4 units, so shifting the mesh by a multiple of 4 leaves the
        // pattern unchanged.
        const float patch = 0.5f * std::sin(k * p.x + 1.3f * std::sin(k * p.y)) * std::sin(k * p.y + 0.7f);
        v.color = glm::vec4(glm::vec3(color) * (1.0f + 0.06f * patch), color.a);
    }
    return water;
}

MeshData TopImageQuad(float size) {
    MeshData quad = BuildPlaneGrid(size, size, 1, 1);
    // The grid's v grows toward +z; images have their top row at v = 0, so flip to put the top at +z.
    for (Vertex& v : quad.vertices) v.uv.y = 1.0f - v.uv.y;
    return quad;
}

namespace {

constexpr glm::vec3 EYE_CENTER(0.085f, 0.31f, 0.19f);  // the right eye; the left one mirrors it

}  // namespace

// The origin is on the ground between the feet, and the figure faces +z.
MeshData TobbleFur() {
    MeshData fur;
    const glm::vec4 white(1.0f);
    fur.Append(Placed(BuildEllipsoid({0.25f, 0.23f, 0.24f}, 12, 18), At({0, 0.25f, 0}), white));
    for (float side : {-1.0f, 1.0f}) {
        fur.Append(Placed(BuildEllipsoid({0.07f, 0.045f, 0.1f}, 6, 8), At({side * 0.12f, 0.04f, 0.05f}), white));
        // Little arms.
        MeshData arm = BuildEllipsoid({0.04f, 0.07f, 0.045f}, 5, 6);
        arm.Transform(Turned(At({side * 0.235f, 0.2f, 0.04f}), side * 25.0f, {0, 0, 1}));
        arm.SetColor(white);
        fur.Append(arm);
    }
    fur.Append(Placed(BuildSphere(0.06f, 5, 6), At({0, 0.16f, -0.24f}), white));
    return fur;
}

MeshData TobbleFace() {
    MeshData face;
    for (float side : {-1.0f, 1.0f}) {
        face.Append(Placed(BuildEllipsoid({0.04f, 0.025f, 0.015f}, 4, 6), At({side * 0.15f, 0.24f, 0.195f}),
                           Rgb(255, 160, 170)));
    }
    // The centre lies almost exactly on the surface of the cream patch below, so about half of
    // this shape shows.
    face.Append(Placed(BuildEllipsoid({0.03f, 0.02f, 0.02f}, 4, 6), At({0, 0.255f, 0.235f}), Rgb(70, 48, 52)));
    face.Append(Placed(BuildEllipsoid({0.16f, 0.13f, 0.08f}, 6, 10), At({0, 0.18f, 0.17f}), Rgb(255, 244, 226)));
    return face;
}

MeshData TobbleEarFur() { return Placed(BuildEllipsoid({0.075f, 0.09f, 0.045f}, 6, 8), At({0, 0.055f, 0}), glm::vec4(1.0f)); }

MeshData TobbleEarInner() {
    return Placed(BuildEllipsoid({0.045f, 0.06f, 0.02f}, 4, 6), At({0, 0.055f, 0.025f}), Rgb(255, 178, 186));
}

MeshData TobbleEye() {
    MeshData eye;
    const glm::vec4 white = Rgb(252, 252, 250);
    eye.Append(Placed(BuildEllipsoid({0.052f, 0.062f, 0.04f}, 6, 8), At({0, 0, 0}), white));
    eye.Append(Placed(BuildEllipsoid({0.034f, 0.042f, 0.02f}, 5, 8), At({0, -0.004f, 0.03f}), Rgb(38, 36, 48)));
    // The glint sits toward the light on both eyes.
    eye.Append(Placed(BuildSphere(0.012f, 3, 4), At({-0.012f, 0.018f, 0.048f}), white));
    return eye;
}

MeshData TobbleClosedEye() {
    MeshData line;
    // A short lid line bowed downward, in four pieces.
    for (int i = 0; i < 4; ++i) {
        // t takes -0.75, -0.25, 0.25 and 0.75, which puts the inner pieces at y = -0.013 and the
        // outer ones at -0.006.
        const float t = -0.75f + 0.5f * static_cast<float>(i);
        const glm::vec3 at(0.042f * t, -0.014f * (1.0f - t * t), 0.036f);
        const float slope = glm::degrees(std::atan(0.028f * t / 0.042f));
        MeshData piece = BuildEllipsoid({0.016f, 0.007f, 0.01f}, 3, 6);
        piece.Transform(Turned(At(at), -slope, {0, 0, 1}));
        piece.SetColor(Rgb(60, 44, 50));
        line.Append(piece);
    }
    return line;
}

// The ear turns about its origin near its base. The sign of `side` makes both ears lean outward,
// 22 degrees at rest and further as the flop grows; a flop of 68 lays them level.
glm::mat4 TobbleEarTransform(float side, float flopDegrees) {
    return Turned(At({side * 0.12f, 0.4f, -0.02f}), -side * (22.0f + flopDegrees), {0, 0, 1});
}

// Only the position is mirrored, not the mesh, so the glint stays on the same side in both eyes.
// The lower clamp keeps a shut eye from collapsing to zero height, which would leave the matrix
// without an inverse.
glm::mat4 TobbleEyeTransform(float side, float openness) {
    return At(EYE_CENTER * glm::vec3(side, 1.0f, 1.0f), {1.0f, glm::clamp(openness, 0.05f, 1.0f), 1.0f});
}

// The slot is 0.02 below the top of the body at 0.48, so whatever is placed here sinks slightly
// into the fur.
glm::mat4 TobbleHatSlot() { return At({0.0f, 0.46f, 0.0f}); }

MeshData Droplet() { return BuildSphere(0.065f, 5, 8); }

}  // namespace vexlo::art
