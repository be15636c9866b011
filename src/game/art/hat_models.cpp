/*
 * Builds the mesh of each hat from a few primitives (domes, cylinders, tori, spheres, ellipsoids),
 * coloured per part or per vertex, and maps hat kinds to their text ids and back. Each builder
 * starts from an empty mesh, moves its parts into place around the hat slot and appends them, so
 * one hat ends up as a single mesh. HATS is the one table behind the id lookups and the hat order,
 * while HatModel picks the builder with its own switch. HatModelById chains the two: id to kind,
 * then kind to mesh. Nothing here keeps state between calls.
 */
#include "game/art/hat_models.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>

#include "game/art/model_helpers.hpp"

namespace vexlo::art {

namespace {

constexpr float TAU = glm::two_pi<float>();

struct HatEntry {
    HatKind kind;
    std::string_view id;
};

// The order here is the order AllHats returns. A kind must appear once, since both lookups stop at
// the first match. An entry too many does not compile, but one too few leaves a zeroed entry at
// the end, kind None with an empty id, and HatKindById would then return None for "" instead of
// nullopt.
constexpr HatEntry HATS[HAT_COUNT] = {
    {HatKind::Cap, "cap"},       {HatKind::Crown, "crown"},
    {HatKind::Flower, "flower"}, {HatKind::TopHat, "top_hat"},
    {HatKind::Beanie, "beanie"}, {HatKind::Bow, "bow"},
    {HatKind::Leaf, "leaf"},     {HatKind::Propeller, "propeller"},
    {HatKind::Party, "party"},   {HatKind::Wizard, "wizard"},
    {HatKind::Beret, "beret"},   {HatKind::Headband, "headband"},
};

MeshData Cap() {
    MeshData hat;
    const glm::vec4 red = Rgb(232, 84, 84);
    hat.Append(Placed(HalfDome({0.15f, 0.1f, 0.15f}, 10, 20), At({0, -0.035f, 0}), red));
    // The visor: a flattened disc reaching forward, tipped down a little.
    MeshData visor = BuildCylinder(0.15f, 0.15f, 0.016f, 24);
    // The scale stands rightmost, so it acts first: the disc becomes an ellipse 0.1275 to each
    // side and 0.105 front to back, and only then is it tipped and moved forward. Its front edge
    // lands near z = 0.22, clear of the dome's 0.15.
    visor.Transform(Turned(At({0, -0.03f, 0.12f}), 8.0f, {1, 0, 0}) *
                    At({0, 0, 0}, {0.85f, 1.0f, 0.7f}));
    visor.SetColor(Rgb(196, 60, 66));
    hat.Append(visor);
    hat.Append(Placed(BuildSphere(0.024f, 6, 8), At({0, 0.065f, 0}), Rgb(255, 255, 255)));
    // A white badge on the front of the dome.
    MeshData badge = BuildEllipsoid({0.045f, 0.035f, 0.012f}, 5, 10);
    // Leaning back 35 degrees turns the badge's flat face up to follow the curve of the dome.
    badge.Transform(Turned(At({0, 0.02f, 0.128f}), -35.0f, {1, 0, 0}));
    badge.SetColor(Rgb(255, 244, 230));
    hat.Append(badge);
    return hat;
}

MeshData Crown() {
    MeshData hat;
    const glm::vec4 gold = Rgb(250, 204, 72);
    hat.Append(Placed(BuildCylinder(0.105f, 0.118f, 0.07f, 24, false), At({0, 0.01f, 0}), gold));
    // The inside of the band, seen over the far rim.
    hat.Append(Placed(BuildCylinder(0.1f, 0.113f, 0.07f, 24, false),
                      Turned(At({0, 0.01f, 0}), 180, {1, 0, 0}), Rgb(214, 160, 52)));
    hat.Append(Placed(BuildTorus(0.106f, 0.012f, 28, 6), At({0, -0.024f, 0}), Rgb(236, 180, 58)));
    for (int i = 0; i < 5; ++i) {
        // The quarter turn puts the first point at the front: i = 0 gives cos 0 and sin 1, so it
        // stands at +z, and the others follow 72 degrees apart. The band ends at y = 0.045 and the
        // points start at 0.0425, so no gap shows between them.
        const float a = TAU * static_cast<float>(i) / 5.0f + glm::half_pi<float>();
        const glm::vec3 at(std::cos(a) * 0.114f, 0.08f, std::sin(a) * 0.114f);
        hat.Append(Placed(BuildCylinder(0.032f, 0.0f, 0.075f, 8), At(at), gold));
        hat.Append(Placed(BuildSphere(0.017f, 6, 8), At(at + glm::vec3(0, 0.043f, 0)),
                          Rgb(255, 232, 140)));
    }
    const glm::vec4 gems[3] = {Rgb(230, 60, 90), Rgb(70, 150, 240), Rgb(80, 200, 120)};
    for (int i = 0; i < 3; ++i) {
        // Angles run from +x toward +z, so the blue middle gem sits at the very front, with the
        // red one 0.7 radians (40 degrees) toward +x and the green one as far toward -x.
        const float a = glm::half_pi<float>() + (static_cast<float>(i) - 1.0f) * 0.7f;
        hat.Append(Placed(BuildSphere(0.02f, 6, 8),
                          At({std::cos(a) * 0.118f, 0.01f, std::sin(a) * 0.118f}), gems[i]));
    }
    return hat;
}

MeshData Flower() {
    MeshData hat;
    // A big blossom tucked in beside one ear, leaning out.
    const glm::mat4 base =
        Turned(At({0.07f, -0.005f, 0.07f}), -20.0f, {0, 0, 1}) * At({0, 0, 0}, glm::vec3(1.45f));
    for (int i = 0; i < 5; ++i) {
        MeshData petal = BuildEllipsoid({0.06f, 0.022f, 0.035f}, 6, 10);
        // Each petal is lifted 15 degrees at its outer end and pushed out by 0.05 before the turn
        // about y, so the five form an open cup 72 degrees apart. `base` comes last and enlarges,
        // leans and places the whole blossom.
        petal.Transform(base *
                        Turned(Turned(At({0, 0, 0}), 72.0f * static_cast<float>(i), {0, 1, 0}) *
                                   At({0.05f, 0, 0}),
                               15.0f, {0, 0, 1}));
        petal.SetColor(i % 2 == 0 ? Rgb(255, 150, 190) : Rgb(255, 170, 204));
        hat.Append(petal);
    }
    hat.Append(Placed(BuildSphere(0.03f, 6, 10), base * At({0, 0.015f, 0}), Rgb(255, 214, 90)));
    for (float side : {-1.0f, 1.0f}) {
        MeshData leaf = BuildEllipsoid({0.05f, 0.012f, 0.022f}, 6, 8);
        leaf.Transform(
            base * Turned(At({-0.06f, -0.012f, side * 0.045f}), 150.0f + side * 35.0f, {0, 1, 0}) *
            At({-0.02f, 0, 0}));
        leaf.SetColor(Rgb(110, 186, 90));
        hat.Append(leaf);
    }
    return hat;
}

MeshData TopHat() {
    MeshData hat;
    const glm::vec4 felt = Rgb(58, 56, 72);
    // Worn at a slight angle.
    const glm::mat4 tilt = Turned(At({0.01f, 0, 0}), -8.0f, {0, 0, 1});
    hat.Append(Placed(BuildCylinder(0.16f, 0.16f, 0.018f, 28), tilt * At({0, -0.012f, 0}), felt));
    hat.Append(Placed(BuildCylinder(0.1f, 0.112f, 0.2f, 28), tilt * At({0, 0.095f, 0}), felt));
    // The body is 0.1003 to 0.1027 wide in radius over this height, so the ribbon stays just
    // outside it all the way up and the two surfaces don't fight for depth.
    hat.Append(Placed(BuildCylinder(0.103f, 0.106f, 0.04f, 28), tilt * At({0, 0.02f, 0}),
                      Rgb(214, 80, 96)));
    return hat;
}

MeshData Beanie() {
    MeshData hat;
    MeshData dome = HalfDome({0.19f, 0.15f, 0.19f}, 12, 24);
    dome.Transform(At({0, -0.07f, 0}));
    // Knitted stripes around the dome.
    for (Vertex& v : dome.vertices) {
        // Adding 0.07 undoes the shift above, so bands of 0.035 are counted up from the rim: y =
        // -0.03 gives 0.04 / 0.035, band 1, light; y = 0.01 gives band 2, dark. A vertex that
        // rounds to just below the rim gets band -1, whose remainder is -1 and not 1, so it stays
        // dark like band 0.
        const bool stripe = static_cast<int>(std::floor((v.position.y + 0.07f) / 0.035f)) % 2 == 1;
        v.color = stripe ? Rgb(130, 196, 240) : Rgb(86, 160, 222);
    }
    hat.Append(dome);
    hat.Append(Placed(BuildTorus(0.18f, 0.035f, 28, 10), At({0, -0.05f, 0}), Rgb(250, 250, 250)));
    hat.Append(Placed(BuildSphere(0.05f, 8, 12), At({0, 0.1f, 0}), Rgb(250, 250, 250)));
    return hat;
}

MeshData Bow() {
    MeshData hat;
    const glm::vec4 ribbon = Rgb(255, 112, 156);
    // In front of one ear, tilted, like a clip in the fur.
    const glm::mat4 base = Turned(At({-0.08f, 0.0f, 0.1f}), 18.0f, {0, 0, 1});
    for (float side : {-1.0f, 1.0f}) {
        MeshData lobe = BuildEllipsoid({0.07f, 0.045f, 0.03f}, 6, 12);
        // The offset and the angle both change sign with `side`, which keeps the two halves mirror
        // images: the lobes rise outward and the tails below splay outward.
        lobe.Transform(base * Turned(At({side * 0.062f, 0.012f, 0}), side * 18.0f, {0, 0, 1}));
        lobe.SetColor(ribbon);
        hat.Append(lobe);
        MeshData tail = BuildEllipsoid({0.018f, 0.045f, 0.016f}, 5, 8);
        tail.Transform(base * Turned(At({side * 0.025f, -0.04f, 0.005f}), side * 28.0f, {0, 0, 1}));
        tail.SetColor(Rgb(236, 88, 136));
        hat.Append(tail);
    }
    hat.Append(Placed(BuildSphere(0.028f, 6, 10), base * At({0, 0.01f, 0.01f}), Rgb(236, 88, 136)));
    return hat;
}

MeshData Leaf() {
    MeshData hat;
    const glm::vec4 stem = Rgb(96, 156, 64);
    // A sprout: a bent stem and two leaves.
    const glm::vec3 joints[4] = {
        {0, -0.03f, 0}, {0.005f, 0.03f, 0}, {0.02f, 0.08f, 0}, {0.045f, 0.12f, 0}};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 a = joints[i];
        const glm::vec3 b = joints[i + 1];
        const glm::vec3 d = b - a;
        // Turning the y axis by t about z gives (-sin t, cos t), hence the negated x. The last
        // segment, d = (0.025, 0.04), gets about -32 degrees and so leans toward +x.
        const float lean = glm::degrees(std::atan2(-d.x, d.y));
        // The extra 0.004 makes neighbouring segments overlap slightly, which closes the gap at
        // the bends.
        hat.Append(Placed(BuildCylinder(0.013f, 0.011f, glm::length(d) + 0.004f, 8),
                          Turned(At((a + b) * 0.5f), lean, {0, 0, 1}), stem));
    }
    const glm::vec3 top = joints[3];
    for (float side : {-1.0f, 1.0f}) {
        MeshData leaf = BuildEllipsoid({0.075f, 0.011f, 0.034f}, 6, 12);
        // Lighter along the middle.
        for (Vertex& v : leaf.vertices) {
            // 1 on the leaf's midline, falling to 0 at its edge, where |z| reaches the half width
            // 0.034; z = 0.017 gives an even mix of the two greens. The 0.034 must match the
            // ellipsoid's z radius.
            const float middle = 1.0f - std::min(1.0f, std::abs(v.position.z) / 0.034f);
            v.color = glm::mix(Rgb(92, 170, 70), Rgb(150, 212, 100), middle);
        }
        // Shifting before turning makes the leaf pivot about the stem's top. The shift is 0.005
        // less than the half length, so its inner end stays joined to the stem.
        leaf.Transform(Turned(At(top), side * 28.0f, {0, 0, 1}) * At({side * 0.07f, 0, 0}));
        hat.Append(leaf);
    }
    return hat;
}

MeshData Propeller() {
    MeshData hat;
    MeshData dome = HalfDome({0.14f, 0.1f, 0.14f}, 10, 24);
    dome.Transform(At({0, -0.03f, 0}));
    const glm::vec4 panels[4] = {Rgb(236, 76, 76), Rgb(255, 206, 72), Rgb(76, 140, 232),
                                 Rgb(96, 196, 104)};
    for (Vertex& v : dome.vertices) {
        // The eighth turn centres the panels on the axes instead of starting them there: +x gives
        // 45 degrees, panel 0, red; +z gives 135, panel 1, yellow, so the front is one colour.
        float a = std::atan2(v.position.z, v.position.x) + glm::quarter_pi<float>();
        if (a < 0.0f) a += TAU;
        // A tiny negative angle plus TAU can round to TAU itself, which would give index 4; the
        // remainder brings it back to panel 0.
        v.color = panels[static_cast<int>(a / glm::half_pi<float>()) % 4];
    }
    hat.Append(dome);
    hat.Append(Placed(BuildTorus(0.135f, 0.014f, 28, 6), At({0, -0.028f, 0}), Rgb(250, 250, 250)));
    hat.Append(
        Placed(BuildCylinder(0.011f, 0.011f, 0.07f, 8), At({0, 0.095f, 0}), Rgb(120, 120, 130)));
    hat.Append(Placed(BuildSphere(0.022f, 6, 10), At({0, 0.135f, 0}), Rgb(255, 206, 72)));
    for (float side : {-1.0f, 1.0f}) {
        MeshData blade = BuildEllipsoid({0.11f, 0.008f, 0.028f}, 4, 12);
        // The blades are pitched in opposite senses, as on a real propeller. Their inner ends meet
        // inside the knob, which sits at the same height.
        blade.Transform(Turned(At({side * 0.105f, 0.135f, 0}), side * 10.0f, {1, 0, 0}));
        blade.SetColor(side > 0 ? Rgb(236, 76, 76) : Rgb(76, 140, 232));
        hat.Append(blade);
    }
    return hat;
}

MeshData Party() {
    MeshData hat;
    hat.Append(Placed(BuildCylinder(0.11f, 0.0f, 0.26f, 24), At({0, 0.1f, 0}), Rgb(160, 110, 230)));
    for (int i = 0; i < 3; ++i) {
        const float y = 0.07f * static_cast<float>(i);
        // The rings narrow with the cone's slope, from a radius of about 0.101 for the lowest to
        // 0.042 for the highest. The 0.11 and 0.26 repeat the cone's base radius and height and
        // have to change with them.
        const float r = 0.11f * (1.0f - (y + 0.03f) / 0.26f) + 0.004f;
        hat.Append(Placed(BuildTorus(r, 0.012f, 20, 6), At({0, y + 0.03f, 0}), Rgb(255, 214, 90)));
    }
    hat.Append(Placed(BuildSphere(0.04f, 8, 10), At({0, 0.24f, 0}), Rgb(255, 120, 150)));
    return hat;
}

MeshData Wizard() {
    MeshData hat;
    const glm::vec4 cloth = Rgb(72, 84, 190);
    hat.Append(Placed(BuildCylinder(0.17f, 0.17f, 0.014f, 28), At({0, -0.012f, 0}), cloth));
    hat.Append(Placed(BuildCylinder(0.11f, 0.065f, 0.18f, 24, false), At({0, 0.085f, 0}), cloth));
    // The tip droops to one side.
    const glm::mat4 tip = Turned(At({0, 0.172f, 0}), -28.0f, {0, 0, 1});
    hat.Append(
        Placed(BuildCylinder(0.066f, 0.0f, 0.15f, 20, false), tip * At({0, 0.07f, 0}), cloth));
    hat.Append(Placed(BuildSphere(0.02f, 6, 8), tip * At({0, 0.148f, 0}), Rgb(255, 220, 90)));
    hat.Append(Placed(BuildTorus(0.108f, 0.014f, 28, 6), At({0, 0.008f, 0}), Rgb(255, 204, 72)));
    // Little stars on the cone.
    const glm::vec3 stars[4] = {{0.04f, 0.07f, 0.085f},
                                {-0.06f, 0.12f, 0.055f},
                                {0.07f, 0.14f, 0.02f},
                                {-0.02f, 0.04f, 0.1f}};
    for (const glm::vec3& s : stars) {
        hat.Append(Placed(BuildSphere(0.013f, 4, 6), At(s), Rgb(255, 226, 110)));
    }
    return hat;
}

MeshData Beret() {
    MeshData hat;
    const glm::mat4 tilt = Turned(At({0.03f, -0.01f, 0}), -14.0f, {0, 0, 1});
    hat.Append(Placed(HalfDome({0.17f, 0.07f, 0.16f}, 8, 24), tilt * At({0, -0.01f, 0}),
                      Rgb(196, 52, 70)));
    // Squeezed in z because the dome is shallower than it is wide (0.16 against 0.17).
    hat.Append(Placed(BuildTorus(0.135f, 0.018f, 28, 6),
                      tilt * At({0, -0.008f, 0}, {1.0f, 1.0f, 0.95f}), Rgb(160, 38, 56)));
    hat.Append(Placed(BuildCylinder(0.012f, 0.006f, 0.03f, 8), tilt * At({0, 0.07f, 0}),
                      Rgb(160, 38, 56)));
    return hat;
}

MeshData Headband() {
    MeshData hat;
    // Three stripes round the forehead, higher at the front so they clear the eyes.
    const glm::mat4 band = Turned(At({0, -0.085f, -0.022f}), -10.0f, {1, 0, 0});
    const float ys[3] = {-0.022f, 0.0f, 0.022f};
    const glm::vec4 colors[3] = {Rgb(236, 74, 86), Rgb(255, 255, 255), Rgb(236, 74, 86)};
    for (int i = 0; i < 3; ++i) {
        // The rings shrink as they go up, 0.212, 0.2 and 0.188, to follow the narrowing head. They
        // are 0.022 apart but 0.028 thick, so they overlap and no fur shows between the stripes.
        const float r = 0.212f - 0.012f * static_cast<float>(i);
        hat.Append(Placed(BuildTorus(r, 0.014f, 36, 6),
                          band * At({0, ys[i], 0}, {1.0f, 1.0f, 0.97f}), colors[i]));
    }
    // The knot's two tails at the back.
    const float back = -0.215f;
    for (float side : {-1.0f, 1.0f}) {
        MeshData tail = BuildEllipsoid({0.02f, 0.055f, 0.012f}, 5, 8);
        tail.Transform(band * Turned(At({side * 0.03f, -0.05f, back}), side * 25.0f, {0, 0, 1}));
        tail.SetColor(Rgb(236, 74, 86));
        hat.Append(tail);
    }
    hat.Append(Placed(BuildSphere(0.022f, 5, 8), band * At({0, 0.0f, back}), Rgb(214, 60, 72)));
    return hat;
}

}  // namespace

std::array<HatKind, HAT_COUNT> AllHats() {
    std::array<HatKind, HAT_COUNT> hats{};
    for (int i = 0; i < HAT_COUNT; ++i) hats[static_cast<std::size_t>(i)] = HATS[i].kind;
    return hats;
}

// The view points at a string literal, so it stays valid for the whole run. Count is not in the
// table and gives "" like None; PartyHat is the same value as Party and gives "party".
std::string_view HatId(HatKind kind) {
    for (const HatEntry& entry : HATS) {
        if (entry.kind == kind) return entry.id;
    }
    return "";
}

// The match is exact, including case: "top_hat" is found, "Top_Hat" is not.
std::optional<HatKind> HatKindById(std::string_view id) {
    for (const HatEntry& entry : HATS) {
        if (entry.id == id) return entry.kind;
    }
    return std::nullopt;
}

// Builds the mesh anew on every call, so keep the result rather than asking each frame. A new hat
// needs an enumerator before Count, an entry in HATS and a case here; without the case it falls
// through to the empty mesh.
MeshData HatModel(HatKind kind) {
    switch (kind) {
        case HatKind::Cap:
            return Cap();
        case HatKind::Crown:
            return Crown();
        case HatKind::Flower:
            return Flower();
        case HatKind::TopHat:
            return TopHat();
        case HatKind::Beanie:
            return Beanie();
        case HatKind::Bow:
            return Bow();
        case HatKind::Leaf:
            return Leaf();
        case HatKind::Propeller:
            return Propeller();
        case HatKind::Party:
            return Party();
        case HatKind::Wizard:
            return Wizard();
        case HatKind::Beret:
            return Beret();
        case HatKind::Headband:
            return Headband();
        case HatKind::None:
        case HatKind::Count:
            break;
    }
    return {};
}

// An unknown id gives nullopt rather than an empty mesh, so the caller can tell it from a hat.
std::optional<MeshData> HatModelById(std::string_view id) {
    const std::optional<HatKind> kind = HatKindById(id);
    if (!kind) return std::nullopt;
    return HatModel(*kind);
}

}  // namespace vexlo::art
