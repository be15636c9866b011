#include "game/art/models.hpp"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/gfx/mesh_builders.hpp"

namespace vexlo::art {

namespace {

constexpr float TAU = glm::two_pi<float>();

glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

glm::mat4 Turned(glm::mat4 m, float degrees, glm::vec3 axis) { return glm::rotate(m, glm::radians(degrees), axis); }

glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// A closed contour ring in the x-z plane between two rounded squares, alpha from inner to outer.
MeshData SquircleRing(float innerHalf, float outerHalf, float exponent, int segments, glm::vec4 inner, glm::vec4 outer) {
    MeshData mesh;
    for (int i = 0; i <= segments; ++i) {
        const float a = TAU * static_cast<float>(i) / segments;
        const float c = std::cos(a);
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
        mesh.indices.insert(mesh.indices.end(), {a, a + 3, a + 1, a, a + 2, a + 3});
    }
    return mesh;
}

}  // namespace

std::string_view HatName(HatKind kind) {
    switch (kind) {
    case HatKind::None: return "none";
    case HatKind::Cap: return "cap";
    case HatKind::Crown: return "crown";
    case HatKind::Flower: return "flower";
    case HatKind::TopHat: return "top hat";
    case HatKind::Beanie: return "beanie";
    case HatKind::PartyHat: return "party hat";
    case HatKind::Count: break;
    }
    return "";
}

MeshData StonePlatformBody() {
    // Only the part above the water is ever seen: the column stops just below the swell.
    MeshData body = BuildRoundedBox({0.9f, 0.62f, 0.9f}, 0.13f, 2);
    body.Transform(At({0.0f, -0.31f, 0.0f}));
    // Darker toward the water line: wet stone.
    for (Vertex& v : body.vertices) {
        const float wet = glm::clamp((-v.position.y - 0.18f) * 3.0f, 0.0f, 1.0f);
        v.color = glm::vec4(glm::mix(glm::vec3(1.0f), glm::vec3(0.72f, 0.76f, 0.8f), wet), 1.0f);
    }
    return body;
}

MeshData PlatformCap() {
    MeshData cap = BuildRoundedBox({0.74f, 0.06f, 0.74f}, 0.03f, 1);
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
        const float z = -0.335f + 0.223f * static_cast<float>(i);
        const float tilt = (i % 2 == 0 ? 1.0f : -1.0f) * 1.2f;
        mesh.Append(Placed(BuildRoundedBox({0.9f, 0.07f, 0.2f}, 0.03f, 1),
                           Turned(At({0.0f, -0.035f, z}), tilt, {0, 0, 1}), planks[i]));
    }
    // Nail heads.
    for (int i = 0; i < 4; ++i) {
        const float z = -0.335f + 0.223f * static_cast<float>(i);
        for (float x : {-0.3f, 0.3f}) {
            mesh.Append(Placed(BuildSphere(0.018f, 3, 4), At({x, 0.0f, z}, {1.0f, 0.4f, 1.0f}), Rgb(90, 84, 80)));
        }
    }
    return mesh;
}

MeshData FoamRing() {
    MeshData mesh = SquircleRing(0.42f, 0.64f, 3.2f, 32, {1, 1, 1, 0.85f}, {1, 1, 1, 0.0f});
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
        const float a = notch * 0.5f + (TAU - notch) * (static_cast<float>(i) + 0.5f) / 7.0f;
        MeshData vein = BuildRoundedBox({radius * 0.8f, 0.006f, 0.018f}, 0.003f, 1);
        vein.Transform(Turned(At({0, thickness + 0.002f, 0}), -glm::degrees(a), {0, 1, 0}) *
                       At({radius * 0.42f, 0, 0}));
        vein.SetColor(Rgb(156, 206, 116));
        leaf.Append(vein);
    }
    if (large) {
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

MeshData TobbleFur() {
    MeshData fur;
    const glm::vec4 white(1.0f);
    fur.Append(Placed(BuildEllipsoid({0.25f, 0.23f, 0.24f}, 12, 18), At({0, 0.25f, 0}), white));
    // Round ears, slightly apart and tilted out.
    for (float side : {-1.0f, 1.0f}) {
        MeshData ear = BuildEllipsoid({0.075f, 0.09f, 0.045f}, 6, 8);
        ear.Transform(Turned(At({side * 0.14f, 0.45f, -0.02f}), -side * 22.0f, {0, 0, 1}));
        ear.SetColor(white);
        fur.Append(ear);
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
    const glm::vec4 eyeWhite = Rgb(252, 252, 250);
    const glm::vec4 pupil = Rgb(38, 36, 48);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 eye(side * 0.085f, 0.31f, 0.19f);
        face.Append(Placed(BuildEllipsoid({0.052f, 0.062f, 0.04f}, 6, 8), At(eye), eyeWhite));
        face.Append(Placed(BuildEllipsoid({0.034f, 0.042f, 0.02f}, 5, 8), At(eye + glm::vec3(0, -0.004f, 0.03f)), pupil));
        face.Append(Placed(BuildSphere(0.012f, 3, 4), At(eye + glm::vec3(side * -0.012f, 0.018f, 0.048f)), eyeWhite));
        // Inner ears and cheeks in a soft pink.
        MeshData inner = BuildEllipsoid({0.045f, 0.06f, 0.02f}, 4, 6);
        inner.Transform(Turned(At({side * 0.145f, 0.45f, 0.005f}), -side * 22.0f, {0, 0, 1}));
        inner.SetColor(Rgb(255, 178, 186));
        face.Append(inner);
        face.Append(Placed(BuildEllipsoid({0.04f, 0.025f, 0.015f}, 4, 6), At({side * 0.15f, 0.24f, 0.195f}),
                           Rgb(255, 160, 170, 1.0f)));
    }
    face.Append(Placed(BuildEllipsoid({0.03f, 0.02f, 0.02f}, 4, 6), At({0, 0.255f, 0.235f}), Rgb(70, 48, 52)));
    face.Append(Placed(BuildEllipsoid({0.16f, 0.13f, 0.08f}, 6, 10), At({0, 0.18f, 0.17f}), Rgb(255, 244, 226)));
    return face;
}

glm::mat4 TobbleHatSlot() { return At({0.0f, 0.46f, 0.0f}); }

MeshData HatModel(HatKind kind) {
    MeshData hat;
    switch (kind) {
    case HatKind::None:
    case HatKind::Count:
        break;
    case HatKind::Cap: {
        const glm::vec4 cap = Rgb(232, 84, 84);
        MeshData dome = BuildEllipsoid({0.17f, 0.11f, 0.17f}, 10, 18);
        for (Vertex& v : dome.vertices) v.position.y = std::max(v.position.y, 0.0f);
        hat.Append(Placed(dome, At({0, -0.04f, 0}), cap));
        hat.Append(Placed(BuildCylinder(0.16f, 0.16f, 0.02f, 20), At({0, -0.035f, 0.13f}, {0.9f, 1.0f, 0.75f}), cap));
        hat.Append(Placed(BuildSphere(0.025f, 6, 8), At({0, 0.07f, 0}), Rgb(255, 255, 255)));
        break;
    }
    case HatKind::Crown: {
        const glm::vec4 gold = Rgb(250, 204, 72);
        hat.Append(Placed(BuildCylinder(0.13f, 0.14f, 0.08f, 24, false), At({0, 0.0f, 0}), gold));
        hat.Append(Placed(BuildCylinder(0.125f, 0.135f, 0.08f, 24, false), Turned(At({0, 0.0f, 0}), 180, {1, 0, 0}), gold));
        for (int i = 0; i < 5; ++i) {
            const float a = TAU * static_cast<float>(i) / 5.0f + 0.3f;
            const glm::vec3 at(std::cos(a) * 0.125f, 0.075f, std::sin(a) * 0.125f);
            hat.Append(Placed(BuildCylinder(0.035f, 0.0f, 0.08f, 8), At(at), gold));
            hat.Append(Placed(BuildSphere(0.018f, 6, 8), At(at + glm::vec3(0, 0.045f, 0)), gold));
        }
        hat.Append(Placed(BuildSphere(0.026f, 6, 8), At({0, 0.0f, 0.14f}), Rgb(230, 60, 90)));
        break;
    }
    case HatKind::Flower: {
        const glm::vec3 centre(0.07f, 0.0f, 0.05f);
        for (int i = 0; i < 5; ++i) {
            MeshData petal = BuildEllipsoid({0.06f, 0.022f, 0.035f}, 6, 10);
            petal.Transform(Turned(Turned(At(centre), 72.0f * i, {0, 1, 0}) * At({0.05f, 0, 0}), 15.0f, {0, 0, 1}));
            petal.SetColor(Rgb(255, 150, 190));
            hat.Append(petal);
        }
        hat.Append(Placed(BuildSphere(0.03f, 6, 10), At(centre + glm::vec3(0, 0.015f, 0)), Rgb(255, 214, 90)));
        MeshData leaf = BuildEllipsoid({0.05f, 0.012f, 0.022f}, 6, 8);
        leaf.Transform(Turned(At(centre + glm::vec3(-0.07f, -0.01f, -0.03f)), 30.0f, {0, 1, 0}));
        leaf.SetColor(Rgb(110, 186, 90));
        hat.Append(leaf);
        break;
    }
    case HatKind::TopHat: {
        const glm::vec4 felt = Rgb(58, 56, 72);
        hat.Append(Placed(BuildCylinder(0.2f, 0.2f, 0.02f, 28), At({0, -0.02f, 0}), felt));
        hat.Append(Placed(BuildCylinder(0.12f, 0.13f, 0.22f, 28), At({0, 0.1f, 0}), felt));
        hat.Append(Placed(BuildCylinder(0.127f, 0.132f, 0.04f, 28), At({0, 0.02f, 0}), Rgb(214, 80, 96)));
        break;
    }
    case HatKind::Beanie: {
        const glm::vec4 wool = Rgb(96, 170, 226);
        MeshData dome = BuildEllipsoid({0.18f, 0.16f, 0.18f}, 12, 20);
        for (Vertex& v : dome.vertices) v.position.y = std::max(v.position.y, 0.0f);
        hat.Append(Placed(dome, At({0, -0.06f, 0}), wool));
        hat.Append(Placed(BuildTorus(0.17f, 0.035f, 28, 10), At({0, -0.045f, 0}), Rgb(250, 250, 250)));
        hat.Append(Placed(BuildSphere(0.05f, 8, 12), At({0, 0.12f, 0}), Rgb(250, 250, 250)));
        break;
    }
    case HatKind::PartyHat: {
        hat.Append(Placed(BuildCylinder(0.11f, 0.0f, 0.26f, 24), At({0, 0.1f, 0}), Rgb(160, 110, 230)));
        for (int i = 0; i < 3; ++i) {
            const float y = 0.0f + 0.07f * i;
            const float r = 0.11f * (1.0f - (y + 0.03f) / 0.26f) + 0.004f;
            hat.Append(Placed(BuildTorus(r, 0.012f, 20, 6), At({0, y + 0.03f, 0}), Rgb(255, 214, 90)));
        }
        hat.Append(Placed(BuildSphere(0.04f, 8, 10), At({0, 0.24f, 0}), Rgb(255, 120, 150)));
        break;
    }
    }
    return hat;
}

MeshData Droplet() { return BuildSphere(0.05f, 6, 8); }

}  // namespace vexlo::art
