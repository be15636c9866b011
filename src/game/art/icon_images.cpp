/*
 * Paints the game's icons in code, as shapes on a unit square whose y axis runs down. Small
 * functions build a Field, which maps a point to a signed distance that is negative inside the
 * shape, and combine, turn or scale fields into new ones. The drawing functions paint those fields
 * on a ShapeCanvas from back to front, and Draw picks the one for an IconId. DrawIcon runs this on
 * a fresh canvas, while IconImage keeps the results in a cache behind a mutex. Names and the
 * tinted flag come from a table indexed by IconId.
 */
#include "game/art/icon_images.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "game/art/instruction_images.hpp"
#include "game/art/shape_canvas.hpp"

namespace vexlo::art {

namespace {

constexpr float PI = glm::pi<float>();
// Middle of the unit square, and the default pivot for Turn and Scaled.
constexpr glm::vec2 C(0.5f, 0.5f);
// One stroke weight for every outlined icon keeps the set consistent.
constexpr float STROKE = 0.085f;
// Fields measure distance from a stroke's centre line, so they need half the weight: 0.0425 to
// either side.
constexpr float HALF = STROKE * 0.5f;

// Icons flagged as tinted are painted in white at varying alpha, because white takes on a
// multiplied tint unchanged.
constexpr Rgba8 WHITE{255, 255, 255, 255};
constexpr Rgba8 OUTLINE{58, 62, 84, 255};

// One row of the icon table. `tinted` is true for the icons painted in white, and false for those
// that bring their own colours.
struct IconInfo {
    IconId id;
    std::string_view name;
    bool tinted;
};

// Info looks rows up by position, so they must stand in the order of the IconId values; a swapped
// pair would exchange names and flags. A missing row would still compile and leave an empty name
// at the end, while a surplus row would not compile.
constexpr IconInfo ICONS[ICON_COUNT] = {
    {IconId::Settings, "settings", true},
    {IconId::Back, "back", true},
    {IconId::Play, "play", true},
    {IconId::Retry, "retry", true},
    {IconId::Step, "step", true},
    {IconId::Fast, "fast", true},
    {IconId::Next, "next", true},
    {IconId::Share, "share", true},
    {IconId::Hint, "hint", true},
    {IconId::Clear, "clear", true},
    {IconId::Filter, "filter", true},
    {IconId::Sort, "sort", true},
    {IconId::Lock, "lock", true},
    {IconId::Cleared, "cleared", false},
    {IconId::Attempted, "attempted", false},
    {IconId::Trash, "trash", true},
    {IconId::Add, "add", true},
    {IconId::Scan, "scan", true},
    {IconId::Star, "star", false},
    {IconId::Trophy, "trophy", false},
    {IconId::Info, "info", true},
    {IconId::SoundOn, "sound_on", true},
    {IconId::SoundOff, "sound_off", true},
    {IconId::Battery, "battery", true},
    {IconId::Eye, "eye", true},
    {IconId::Globe, "globe", true},
    {IconId::Close, "close", true},
    {IconId::Accept, "accept", true},
    {IconId::Edit, "edit", true},
    {IconId::ToolStone, "tool_stone", false},
    {IconId::ToolWooden, "tool_wooden", false},
    {IconId::ToolTeleporter, "tool_teleporter", false},
    {IconId::ToolEnd, "tool_end", false},
    {IconId::ToolDelete, "tool_delete", false},
    {IconId::PickUp, "pick_up", true},
    {IconId::PickDown, "pick_down", true},
    {IconId::PickRight, "pick_right", true},
    {IconId::PickLeft, "pick_left", true},
    {IconId::PickJump, "pick_jump", true},
    {IconId::PickRewind, "pick_rewind", true},
    {IconId::PickRemove, "pick_remove", true},
    {IconId::PointingHand, "pointing_hand", false},
    {IconId::FingerDot, "finger_dot", true},
    {IconId::SpeechBubble, "speech_bubble", true},
    {IconId::BubbleDot, "bubble_dot", true},
    {IconId::Card, "card", true},
    {IconId::MarkPlatform, "mark_platform", false},
    {IconId::MarkWooden, "mark_wooden", false},
    {IconId::MarkStart, "mark_start", false},
    {IconId::MarkEnd, "mark_end", false},
    {IconId::MarkTeleporter, "mark_teleporter", true},
    {IconId::MarkLilySmall, "mark_lily_small", false},
    {IconId::MarkLilyLarge, "mark_lily_large", false},
};

// Clamping keeps the index inside the table: an id below the range reads the first row, and one
// above it reads the last.
const IconInfo& Info(IconId id) {
    const int index = std::clamp(static_cast<int>(id), 0, ICON_COUNT - 1);
    return ICONS[index];
}

// Scales the colour and keeps the alpha: k = 0.8 turns a channel of 100 into 80. A k above 1
// saturates at 255 instead of wrapping. std::lround returns long and std::clamp needs one common
// type, hence the L suffixes.
Rgba8 Shade(Rgba8 c, float k) {
    auto f = [k](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v * k), 0L, 255L));
    };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// Replaces the alpha rather than scaling it. The cast wraps outside 0 to 255, so `a` must stay
// within that range.
Rgba8 Alpha(Rgba8 c, int a) {
    return {c.r, c.g, c.b, static_cast<std::uint8_t>(a)};
}

// Field helpers: strokes with round caps and the set's weight.
Field Stroke(std::vector<glm::vec2> points, float half = HALF) {
    // The points move into the closure, which lets the field outlive this call. Subtracting `half`
    // from the distance to the line is what gives it width and round ends.
    return [points = std::move(points), half](glm::vec2 p) { return Polyline(p, points) - half; };
}

// The absolute value makes both sides of the circle count alike, giving a band centred on the
// radius: radius 0.35 with half 0.04 covers 0.31 to 0.39.
Field Ring(glm::vec2 center, float radius, float half = HALF) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - half; };
}

// Angles are in radians and run counter-clockwise on screen from the right, so 0 to PI is the
// upper half of a circle.
Field ArcStroke(glm::vec2 center, float radius, float a0, float a1, float half = HALF) {
    return [=](glm::vec2 p) { return Arc(p, center, radius, a0, a1) - half; };
}

Field Disc(glm::vec2 center, float radius) {
    return [=](glm::vec2 p) { return Circle(p, center, radius); };
}

Field Box(glm::vec2 center, glm::vec2 half, float radius) {
    return [=](glm::vec2 p) { return RoundedRect(p, center, half, radius); };
}

// The nearest shape wins, so a point is inside as soon as one field is negative. An empty list
// yields 1e9 everywhere, which is outside.
Field Union(std::vector<Field> fields) {
    return [fields = std::move(fields)](glm::vec2 p) {
        float d = 1e9f;
        for (const Field& f : fields) d = std::min(d, f(p));
        return d;
    };
}

// Negating b swaps its inside and outside; the larger distance is then negative just where the
// point lies in a and not in b.
Field Minus(Field a, Field b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

// Lowering the distance moves the edge outward by `by`. A negative value shrinks the shape, which
// Lily uses to leave a rim.
Field Grown(Field field, float by) {
    return [field = std::move(field), by](glm::vec2 p) { return field(p) - by; };
}

// The field turned by `angle` (counter-clockwise on screen) about `center`.
Field Turn(Field field, float angle, glm::vec2 center = C) {
    // Turning the shape one way equals turning the sampled point the other way, hence the minus
    // sign.
    return [field = std::move(field), angle, center](glm::vec2 p) {
        return field(Rotated(p, center, -angle));
    };
}

// The field drawn at `scale` of its size around `center`, moved to `to`.
Field Scaled(Field field, float scale, glm::vec2 to = C, glm::vec2 center = C) {
    // The point is mapped back into the unscaled shape, and the result is multiplied by `scale` so
    // that it remains a distance on the canvas; without that, a later Grown would add the wrong
    // width. At scale 0.36 moved to (0.5, 0.45), the point (0.68, 0.45) samples (1.0, 0.5), so the
    // unit square's right edge lands at 0.68. `scale` must not be zero.
    return [field = std::move(field), scale, to, center](glm::vec2 p) {
        return field((p - to) / scale + center) * scale;
    };
}

// Flips left and right about x = 0.5: a tip at 0.24 moves to 0.76. Distances are unaffected.
Field Mirrored(Field field) {
    return [field = std::move(field)](glm::vec2 p) { return field({1.0f - p.x, p.y}); };
}

// Rounding pushes the edge out by `radius` beyond the given points, so a corner meant to end at a
// certain place has to be set further in.
Field RoundedPolygon(std::vector<glm::vec2> points, float radius) {
    return
        [points = std::move(points), radius](glm::vec2 p) { return Outline(p, points) - radius; };
}

// Ten points, 36 degrees apart and starting at the top, alternate between the two radii; even ones
// are the tips.
Field StarShape(glm::vec2 center, float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = PI * 0.5f + PI * static_cast<float>(i) / 5.0f;
        points.push_back(OnCircle(center, i % 2 == 0 ? outer : inner, a));
    }
    return RoundedPolygon(points, 0.0f);
}

// Draws a coloured shape with a darker outline: the set's look for coloured icons.
void Outlined(ShapeCanvas& canvas, const Field& shape, Rgba8 fill, Rgba8 edge,
              float width = 0.035f) {
    // The larger edge shape must come first. The fill then covers its middle and leaves a band of
    // `width` visible.
    canvas.Fill(Grown(shape, width), edge);
    canvas.Fill(shape, fill);
}

// --- the white icons ---

void Gear(ShapeCanvas& c) {
    // A tooth is made at the top and turned in steps of 45 degrees. It spans y 0.10 to 0.26 while
    // the body begins at 0.23, so the overlap closes the joint.
    std::vector<Field> parts = {Disc(C, 0.27f)};
    for (int i = 0; i < 8; ++i) {
        parts.push_back(
            Turn(Box({0.5f, 0.18f}, {0.065f, 0.08f}, 0.03f), PI * 0.25f * static_cast<float>(i)));
    }
    c.Fill(Minus(Union(parts), Disc(C, 0.11f)), WHITE);
}

// Returned as a field instead of being painted, so that Draw can use it for Back and mirror it for
// Next.
Field ArrowLeft() {
    return Union({Stroke({{0.24f, 0.5f}, {0.76f, 0.5f}}),
                  Stroke({{0.47f, 0.27f}, {0.24f, 0.5f}, {0.47f, 0.73f}})});
}

void PlayTriangle(ShapeCanvas& c) {
    // Centred by weight rather than by its box: the corners' mean x is (0.37 + 0.37 + 0.75) / 3,
    // about 0.497.
    c.Fill(RoundedPolygon({{0.37f, 0.27f}, {0.37f, 0.73f}, {0.75f, 0.5f}}, 0.06f), WHITE);
}

void StepTriangle(ShapeCanvas& c) {
    c.Fill(RoundedPolygon({{0.3f, 0.27f}, {0.3f, 0.73f}, {0.64f, 0.5f}}, 0.06f), WHITE);
    c.Fill(
        [](glm::vec2 p) {
            return RoundedRect(p, {0.71f, 0.5f}, {0.045f, 0.22f}, 0.03f);
        },
        WHITE);
}

void FastTriangles(ShapeCanvas& c) {
    // With the rounding, the first tip reaches 0.57 and the second triangle starts at 0.45, so the
    // two merge into one silhouette.
    c.Fill(RoundedPolygon({{0.24f, 0.3f}, {0.24f, 0.7f}, {0.52f, 0.5f}}, 0.05f), WHITE);
    c.Fill(RoundedPolygon({{0.5f, 0.3f}, {0.5f, 0.7f}, {0.78f, 0.5f}}, 0.05f), WHITE);
}

void CircularArrow(ShapeCanvas& c) {
    // Going round again: clockwise, the mirror of a counter-clockwise turn.
    c.Fill(Mirrored([](glm::vec2 p) {
               return CurvedArrow(p, C, 0.27f, 0.32f * PI, 1.88f * PI, HALF, 0.2f, 0.1f);
           }),
           WHITE);
}

void ShareNodes(ShapeCanvas& c) {
    const glm::vec2 a(0.68f, 0.27f), b(0.3f, 0.5f), d(0.68f, 0.73f);
    c.Fill(Union({Stroke({a, b, d}, 0.035f), Disc(a, 0.11f), Disc(b, 0.11f), Disc(d, 0.11f)}),
           WHITE);
}

void LightBulb(ShapeCanvas& c) {
    const Field glass = Union(
        {Disc({0.5f, 0.4f}, 0.23f),
         RoundedPolygon({{0.36f, 0.5f}, {0.64f, 0.5f}, {0.6f, 0.66f}, {0.4f, 0.66f}}, 0.02f)});
    c.Fill(glass, WHITE);
    // A highlight cut into the glass gives it shape.
    c.Cut(ArcStroke({0.5f, 0.4f}, 0.14f, 0.6f * PI, 0.95f * PI, 0.028f));
    // Painted after the cut, these two bars of the base are separated from the glass and from each
    // other by narrow gaps: the glass ends at 0.68, the first bar spans 0.703 to 0.767 and the
    // second starts at 0.778.
    c.Fill(Box({0.5f, 0.735f}, {0.11f, 0.032f}, 0.03f), WHITE);
    c.Fill(Box({0.5f, 0.81f}, {0.08f, 0.032f}, 0.03f), WHITE);
}

void Eraser(ShapeCanvas& c) {
    // Body and gap turn by the same angle about the same point, which keeps the gap square to the
    // body. Its half height of 0.2 exceeds the body's 0.14, so it cuts right through.
    const float angle = 0.22f * PI;
    const glm::vec2 at(0.53f, 0.46f);
    c.Fill(Turn(Box(at, {0.3f, 0.14f}, 0.06f), angle, at), WHITE);
    // The gap between the rubber tip and its sleeve.
    c.Cut(Turn(Box(at - glm::vec2(0.06f, 0.0f), {0.018f, 0.2f}, 0.0f), angle, at));
    c.Fill(Stroke({{0.3f, 0.82f}, {0.8f, 0.82f}}, 0.035f), WHITE);
}

void Funnel(ShapeCanvas& c) {
    c.Fill(RoundedPolygon({{0.2f, 0.24f},
                           {0.8f, 0.24f},
                           {0.57f, 0.52f},
                           {0.57f, 0.76f},
                           {0.43f, 0.68f},
                           {0.43f, 0.52f}},
                          0.04f),
           WHITE);
}

void SortBars(ShapeCanvas& c) {
    c.Fill(Union({Stroke({{0.22f, 0.3f}, {0.78f, 0.3f}}, 0.05f),
                  Stroke({{0.22f, 0.5f}, {0.62f, 0.5f}}, 0.05f),
                  Stroke({{0.22f, 0.7f}, {0.46f, 0.7f}}, 0.05f)}),
           WHITE);
}

void Padlock(ShapeCanvas& c) {
    // The shackle's legs run down to 0.5 although the body starts at 0.45, so no seam shows
    // between them. The keyhole is cut last because a later fill would cover it.
    c.Fill(
        Union({ArcStroke({0.5f, 0.38f}, 0.15f, 0.0f, PI), Stroke({{0.35f, 0.38f}, {0.35f, 0.5f}}),
               Stroke({{0.65f, 0.38f}, {0.65f, 0.5f}})}),
        WHITE);
    c.Fill(Box({0.5f, 0.64f}, {0.25f, 0.19f}, 0.06f), WHITE);
    c.Cut(Union({Disc({0.5f, 0.6f}, 0.05f), Box({0.5f, 0.68f}, {0.022f, 0.07f}, 0.02f)}));
}

void TrashCan(ShapeCanvas& c) {
    c.Fill(Union({Stroke({{0.22f, 0.28f}, {0.78f, 0.28f}}, 0.04f),
                  Box({0.5f, 0.21f}, {0.09f, 0.05f}, 0.03f)}),
           WHITE);
    // The rounded top edge lies at 0.34 and the lid ends at 0.32, which leaves a thin gap between
    // can and lid.
    c.Fill(RoundedPolygon({{0.29f, 0.37f}, {0.71f, 0.37f}, {0.67f, 0.8f}, {0.33f, 0.8f}}, 0.03f),
           WHITE);
    for (float x : {0.42f, 0.58f}) c.Cut(Stroke({{x, 0.47f}, {x, 0.7f}}, 0.022f));
}

void Plus(ShapeCanvas& c) {
    c.Fill(Union({Stroke({{0.5f, 0.23f}, {0.5f, 0.77f}}, 0.055f),
                  Stroke({{0.23f, 0.5f}, {0.77f, 0.5f}}, 0.055f)}),
           WHITE);
}

void ScanFrame(ShapeCanvas& c) {
    // Corner brackets run from `a` to `b` with arms of length `l`. Changing one of these values
    // keeps the four corners symmetrical.
    const float a = 0.18f, b = 0.82f, l = 0.17f;
    c.Fill(
        Union({Stroke({{a, a + l}, {a, a}, {a + l, a}}), Stroke({{b - l, a}, {b, a}, {b, a + l}}),
               Stroke({{a, b - l}, {a, b}, {a + l, b}}), Stroke({{b - l, b}, {b, b}, {b, b - l}})}),
        WHITE);
    // Little code blocks inside and the scanning line across them.
    for (glm::vec2 at :
         {glm::vec2(0.38f, 0.38f), glm::vec2(0.62f, 0.38f), glm::vec2(0.38f, 0.62f)}) {
        c.Fill(Minus(Box(at, {0.075f, 0.075f}, 0.02f), Box(at, {0.035f, 0.035f}, 0.005f)), WHITE);
    }
    c.Fill(Box({0.62f, 0.62f}, {0.04f, 0.04f}, 0.01f), WHITE);
    // Painted last and slightly translucent, so the line crosses the blocks without hiding them
    // completely.
    c.Fill(Stroke({{0.12f, 0.5f}, {0.88f, 0.5f}}, 0.022f), Alpha(WHITE, 200));
}

void InfoGlyph(ShapeCanvas& c) {
    c.Fill(Ring(C, 0.35f, 0.04f), WHITE);
    c.Fill(Disc({0.5f, 0.33f}, 0.05f), WHITE);
    c.Fill(Box({0.5f, 0.59f}, {0.042f, 0.14f}, 0.04f), WHITE);
}

Field Speaker() {
    return RoundedPolygon(
        {{0.16f, 0.4f}, {0.3f, 0.4f}, {0.48f, 0.24f}, {0.48f, 0.76f}, {0.3f, 0.6f}, {0.16f, 0.6f}},
        0.03f);
}

void SoundOnGlyph(ShapeCanvas& c) {
    c.Fill(Speaker(), WHITE);
    // Both waves share a centre on the speaker's mouth at x = 0.48 and open about 50 degrees up
    // and down, so they stay parallel.
    c.Fill(ArcStroke({0.48f, 0.5f}, 0.14f, -0.28f * PI, 0.28f * PI, 0.035f), WHITE);
    c.Fill(ArcStroke({0.48f, 0.5f}, 0.27f, -0.28f * PI, 0.28f * PI, 0.035f), WHITE);
}

void SoundOffGlyph(ShapeCanvas& c) {
    // The same Speaker field as in SoundOnGlyph keeps the symbol in place when one icon replaces
    // the other.
    c.Fill(Speaker(), WHITE);
    c.Fill(Union({Stroke({{0.6f, 0.39f}, {0.82f, 0.61f}}, 0.04f),
                  Stroke({{0.82f, 0.39f}, {0.6f, 0.61f}}, 0.04f)}),
           WHITE);
}

void BatteryGlyph(ShapeCanvas& c) {
    // Subtracting the smaller box leaves a shell with walls 0.06 thick.
    c.Fill(Minus(Box({0.47f, 0.5f}, {0.32f, 0.19f}, 0.06f),
                 Box({0.47f, 0.5f}, {0.26f, 0.13f}, 0.025f)),
           WHITE);
    c.Fill(Box({0.83f, 0.5f}, {0.04f, 0.07f}, 0.02f), WHITE);
    // A charge bar with a lightning bolt cut through it.
    c.Fill(Box({0.47f, 0.5f}, {0.2f, 0.075f}, 0.02f), WHITE);
    // Cutting the bolt 0.02 larger than it is painted next leaves a clear rim around it, which
    // separates white from white. The two point lists must stay identical or the rim becomes
    // uneven, and the cut has to follow the charge bar.
    c.Cut(Grown(
        [](glm::vec2 p) {
            return Outline(p, {{0.5f, 0.36f},
                               {0.4f, 0.52f},
                               {0.48f, 0.52f},
                               {0.44f, 0.64f},
                               {0.55f, 0.47f},
                               {0.47f, 0.47f}});
        },
        0.02f));
    c.Fill(
        [](glm::vec2 p) {
            return Outline(p, {{0.5f, 0.36f},
                               {0.4f, 0.52f},
                               {0.48f, 0.52f},
                               {0.44f, 0.64f},
                               {0.55f, 0.47f},
                               {0.47f, 0.47f}});
        },
        WHITE);
}

void EyeGlyph(ShapeCanvas& c) {
    // The almond where two large circles overlap.
    const Field almond = [](glm::vec2 p) {
        // The larger of two distances is the overlap. With centres 0.27 above and below the middle
        // and radius 0.42, the lids reach y 0.35 and 0.65, and the corners lie at about x 0.18 and
        // 0.82.
        return std::max(Circle(p, {0.5f, 0.77f}, 0.42f), Circle(p, {0.5f, 0.23f}, 0.42f));
    };
    // The absolute value turns the filled almond into an outline 0.08 wide, centred on its edge.
    c.Fill([almond](glm::vec2 p) { return std::abs(almond(p)) - 0.04f; }, WHITE);
    c.Fill(Disc(C, 0.13f), WHITE);
    c.Cut(Disc({0.46f, 0.46f}, 0.04f));
}

void GlobeGlyph(ShapeCanvas& c) {
    // Clips at the middle of the ring's band, which covers 0.30 to 0.38. The lines drawn from 0.1
    // to 0.9 therefore end beneath the ring instead of sticking out.
    const Field clip = Disc(C, 0.34f);
    c.Fill(Ring(C, 0.34f, 0.04f), WHITE);
    c.FillWithin(
        clip,
        [](glm::vec2 p) {
            return std::abs(Ellipse(p, C, {0.14f, 0.34f})) - 0.03f;
        },
        WHITE);
    c.FillWithin(clip, Stroke({{0.1f, 0.5f}, {0.9f, 0.5f}}, 0.03f), WHITE);
    c.FillWithin(clip, Stroke({{0.1f, 0.33f}, {0.9f, 0.33f}}, 0.025f), WHITE);
    c.FillWithin(clip, Stroke({{0.1f, 0.67f}, {0.9f, 0.67f}}, 0.025f), WHITE);
}

void CloseCross(ShapeCanvas& c) {
    c.Fill(Union({Stroke({{0.27f, 0.27f}, {0.73f, 0.73f}}, 0.055f),
                  Stroke({{0.73f, 0.27f}, {0.27f, 0.73f}}, 0.055f)}),
           WHITE);
}

void CheckMark(ShapeCanvas& c) {
    c.Fill(Stroke({{0.24f, 0.52f}, {0.42f, 0.7f}, {0.77f, 0.33f}}, 0.055f), WHITE);
}

// A pencil lying from the lower left (its tip) to the upper right.
Field PencilBody() {
    // Built lying flat with the tip to the left, then turned 45 degrees, so the parts can be
    // placed along a horizontal axis.
    const float angle = 0.25f * PI;
    return Turn(Union({Box({0.55f, 0.5f}, {0.25f, 0.1f}, 0.04f),
                       RoundedPolygon({{0.31f, 0.4f}, {0.31f, 0.6f}, {0.14f, 0.5f}}, 0.015f)}),
                angle);
}

void Pencil(ShapeCanvas& c) {
    // Must equal the angle in PencilBody, since the cuts below are also placed on the flat pencil
    // and turned with it.
    const float angle = 0.25f * PI;
    c.Fill(PencilBody(), WHITE);
    // Gaps mark off the eraser end and the sharpened wood.
    c.Cut(Turn(Box({0.66f, 0.5f}, {0.017f, 0.14f}, 0.0f), angle));
    c.Cut(Turn(Box({0.32f, 0.5f}, {0.017f, 0.14f}, 0.0f), angle));
}

void NoEntry(ShapeCanvas& c) {
    // The bar's ends lie about 0.283 from the centre, inside the ring's band of 0.24 to 0.34, so
    // they join it.
    c.Fill(Union({Ring(C, 0.29f, 0.05f), Stroke({{0.3f, 0.3f}, {0.7f, 0.7f}}, 0.05f)}), WHITE);
}

void SpeechBody(ShapeCanvas& c) {
    c.Fill(Box({0.5f, 0.5f}, {0.42f, 0.32f}, 0.2f), WHITE);
}

void CardShape(ShapeCanvas& c) {
    c.Fill(Box(C, {0.44f, 0.44f}, 0.12f), WHITE);
}

void FingerDotShape(ShapeCanvas& c) {
    // White with no offset, the shadow acts as an even glow around the dot.
    c.Shadow(Disc(C, 0.3f), Alpha(WHITE, 110), 0.16f, {0.0f, 0.0f});
    c.Fill(Disc(C, 0.25f), Alpha(WHITE, 235));
}

// --- the coloured icons ---

const Rgba8 STONE_TOP{222, 216, 204, 255};
const Rgba8 STONE_SIDE{168, 166, 170, 255};
const Rgba8 WOOD{204, 150, 94, 255};
const Rgba8 WOOD_DARK{134, 90, 56, 255};
const Rgba8 START_BLUE{120, 176, 236, 255};
const Rgba8 END_RED{238, 104, 96, 255};
const Rgba8 GOLD{255, 202, 64, 255};
const Rgba8 GOLD_DARK{222, 146, 36, 255};
const Rgba8 LEAF{120, 186, 88, 255};
const Rgba8 LEAF_DARK{78, 146, 66, 255};

void Badge(ShapeCanvas& c, Rgba8 color) {
    c.Shadow(Disc({0.5f, 0.52f}, 0.38f), Alpha(OUTLINE, 90), 0.06f, {0.0f, 0.02f});
    // The darker disc is painted first and shows as a rim 0.05 wide around the face.
    c.Fill(Disc(C, 0.4f), Shade(color, 0.8f));
    c.Fill(Disc(C, 0.35f), color);
}

void ClearedBadge(ShapeCanvas& c) {
    Badge(c, {96, 196, 110, 255});
    c.Fill(Stroke({{0.33f, 0.52f}, {0.45f, 0.64f}, {0.68f, 0.38f}}, 0.045f), WHITE);
}

void AttemptedBadge(ShapeCanvas& c) {
    Badge(c, {255, 168, 72, 255});
    c.Fill(Ring(C, 0.17f, 0.035f), WHITE);
    // The box spans x 0.3 to 0.5 and the disc clips it, which fills the left half of the ring.
    c.FillWithin(Disc(C, 0.17f), Box({0.4f, 0.5f}, {0.1f, 0.2f}, 0.0f), WHITE);
}

void GoldStar(ShapeCanvas& c) {
    // Shadow, outline and highlight use this one field, so their edges coincide. The highlight
    // covers points where x + y is below 0.95: the star's centre gives 1.03 and stays in the base
    // gold.
    const Field star = Grown(StarShape({0.5f, 0.53f}, 0.36f, 0.16f), 0.02f);
    c.Shadow(star, Alpha(OUTLINE, 80), 0.05f, {0.0f, 0.025f});
    Outlined(c, star, GOLD, GOLD_DARK);
    // The lit upper left half.
    c.FillWithin(star, [](glm::vec2 p) { return (p.x + p.y) - 0.95f; }, {255, 226, 120, 255});
}

void GoldTrophy(ShapeCanvas& c) {
    // The bowl keeps just the part of the ellipse below y = 0.42, and the tapered upper part
    // reaches past that line, so the two join without a seam.
    const Field cup =
        Union({RoundedPolygon({{0.3f, 0.2f}, {0.7f, 0.2f}, {0.66f, 0.44f}, {0.34f, 0.44f}}, 0.01f),
               [](glm::vec2 p) {
                   return std::max(Ellipse(p, {0.5f, 0.42f}, {0.17f, 0.16f}), 0.42f - p.y);
               }});
    const Field handles = Union({ArcStroke({0.29f, 0.34f}, 0.09f, 0.5f * PI, 1.5f * PI, 0.028f),
                                 ArcStroke({0.71f, 0.34f}, 0.09f, -0.5f * PI, 0.5f * PI, 0.028f)});
    const Field stem = Box({0.5f, 0.64f}, {0.045f, 0.07f}, 0.01f);
    const Field base = Box({0.5f, 0.77f}, {0.16f, 0.055f}, 0.03f);
    // Merging the parts before painting makes the dark edge follow the outer silhouette instead of
    // crossing the joints. The fields are copied, so cup and base remain usable for the clipped
    // highlights below.
    const Field whole = Union({cup, handles, stem, base});
    c.Shadow(whole, Alpha(OUTLINE, 80), 0.05f, {0.0f, 0.025f});
    c.Fill(Grown(whole, 0.03f), GOLD_DARK);
    c.Fill(whole, GOLD);
    c.FillWithin(cup, Box({0.41f, 0.35f}, {0.035f, 0.12f}, 0.03f), {255, 236, 150, 255});
    c.FillWithin(base, Box({0.5f, 0.8f}, {0.2f, 0.03f}, 0.0f), Shade(GOLD, 0.9f));
}

// A slab seen a little from above: a top face over a darker front, moved by `shift`.
void Slab(ShapeCanvas& c, Rgba8 top, Rgba8 side, glm::vec2 shift = {0.0f, 0.0f}) {
    c.Shadow(Box(glm::vec2(0.5f, 0.6f) + shift, {0.36f, 0.24f}, 0.1f), Alpha(OUTLINE, 90), 0.06f,
             {0.0f, 0.03f});
    // Painted back to front: the top face ends at y 0.615 and covers the upper part of the side,
    // which stays visible down to 0.785 as the front.
    c.Fill(Box(glm::vec2(0.5f, 0.58f) + shift, {0.38f, 0.24f}, 0.1f), OUTLINE);
    c.Fill(Box(glm::vec2(0.5f, 0.58f) + shift, {0.345f, 0.205f}, 0.08f), side);
    c.Fill(Box(glm::vec2(0.5f, 0.45f) + shift, {0.345f, 0.165f}, 0.08f), top);
}

void StoneTool(ShapeCanvas& c, Rgba8 top) {
    Slab(c, top, STONE_SIDE);
}

void WoodTool(ShapeCanvas& c) {
    Slab(c, WOOD, WOOD_DARK);
    // Repeats the top face that Slab paints without a shift, and must follow it if that changes,
    // since it clips the board lines. The lines at 0.395 and 0.505 divide the face from 0.285 to
    // 0.615 into three boards of 0.11, with the nails at their middles.
    const Field top = Box({0.5f, 0.45f}, {0.345f, 0.165f}, 0.08f);
    for (float y : {0.395f, 0.505f})
        c.FillWithin(top, Stroke({{0.1f, y}, {0.9f, y}}, 0.012f), WOOD_DARK);
    for (float x : {0.28f, 0.72f}) {
        for (float y : {0.34f, 0.45f, 0.56f}) c.Fill(Disc({x, y}, 0.016f), Shade(WOOD_DARK, 0.8f));
    }
}

void TeleporterTool(ShapeCanvas& c) {
    StoneTool(c, STONE_TOP);
    // Moved to (0.5, 0.45), the centre of the slab's top face, so that the symbol lies on the top
    // and not on the front.
    c.Fill(Scaled(TeleportShape(), 0.36f, {0.5f, 0.45f}), {255, 200, 70, 255});
}

void DeleteTool(ShapeCanvas& c) {
    // The slab sits up and to the left so that slab and badge together stay centred.
    Slab(c, STONE_TOP, STONE_SIDE, {-0.06f, -0.04f});
    const glm::vec2 at(0.7f, 0.68f);
    // Painted over the slab's corner; the white edge keeps the red disc distinct from the stone.
    Outlined(c, Disc(at, 0.17f), END_RED, WHITE, 0.03f);
    c.Fill(
        Union({Stroke({at - glm::vec2(0.065f), at + glm::vec2(0.065f)}, 0.03f),
               Stroke({at + glm::vec2(0.065f, -0.065f), at + glm::vec2(-0.065f, 0.065f)}, 0.03f)}),
        WHITE);
}

void Hand(ShapeCanvas& c) {
    // The index finger up from a fist, three folded fingers beside it and the thumb at the side.
    const Field hand = Union(
        {Stroke({{0.43f, 0.15f}, {0.43f, 0.6f}}, 0.075f), Box({0.55f, 0.7f}, {0.2f, 0.16f}, 0.12f),
         Disc({0.565f, 0.56f}, 0.068f), Disc({0.67f, 0.585f}, 0.062f),
         Disc({0.755f, 0.625f}, 0.052f), Stroke({{0.39f, 0.72f}, {0.29f, 0.6f}}, 0.058f)});
    // Outlining the merged hand draws one line around the whole silhouette. That leaves no line
    // between the fingers, so the creases are added afterwards.
    c.Shadow(hand, Alpha(OUTLINE, 90), 0.05f, {0.02f, 0.03f});
    Outlined(c, hand, WHITE, OUTLINE, 0.035f);
    // Shades the right side of a slanted line: it crosses x 0.68 at y 0.85 and x 0.59 at y 0.55.
    c.FillWithin(hand, [](glm::vec2 p) { return 0.68f - p.x + (p.y - 0.85f) * 0.3f; },
                 {226, 230, 240, 255});
    // Creases between the folded fingers.
    c.Fill(Stroke({{0.617f, 0.585f}, {0.62f, 0.63f}}, 0.01f), OUTLINE);
    c.Fill(Stroke({{0.715f, 0.615f}, {0.715f, 0.655f}}, 0.01f), OUTLINE);
}

void PlatformMark(ShapeCanvas& c, Rgba8 top) {
    // The darker box extends 0.06 beyond the face and remains as its rim.
    c.Fill(Box(C, {0.42f, 0.42f}, 0.13f), Shade(top, 0.78f));
    c.Fill(Box(C, {0.36f, 0.36f}, 0.09f), top);
}

void WoodenMark(ShapeCanvas& c) {
    PlatformMark(c, WOOD);
    // Matches the face in PlatformMark, so the board lines stop at the rim. The nails sit 0.06
    // above and below each line.
    const Field inside = Box(C, {0.36f, 0.36f}, 0.09f);
    for (float y : {0.38f, 0.5f, 0.62f})
        c.FillWithin(inside, Stroke({{0.1f, y}, {0.9f, y}}, 0.014f), WOOD_DARK);
    for (float x : {0.25f, 0.75f}) {
        for (float y : {0.32f, 0.44f, 0.56f, 0.68f})
            c.Fill(Disc({x, y}, 0.018f), Shade(WOOD_DARK, 0.85f));
    }
}

void Lily(ShapeCanvas& c, bool large) {
    const float r = 0.4f;
    // The wedge cut toward the upper right.
    const glm::vec2 w0 = OnCircle(C, 0.7f, 0.25f * PI - 0.2f);
    const glm::vec2 w1 = OnCircle(C, 0.7f, 0.25f * PI + 0.2f);
    const Field leaf = [r, w0, w1](glm::vec2 p) {
        return std::max(Circle(p, C, r), -Polygon(p, {C + glm::vec2(-0.02f, 0.02f), w0, w1}));
    };
    c.Fill(leaf, LEAF_DARK);
    // Shrinking the whole leaf, wedge included, leaves the dark rim along the cut as well as
    // around the edge.
    c.Fill(Grown(leaf, -0.04f), LEAF);
    for (int i = 0; i < 6; ++i) {
        // Six veins have five gaps between them, hence the division by 5. They start 0.5 radians
        // after the wedge's middle and end 0.5 before it, so they stay clear of the cut, which is
        // 0.2 to either side.
        const float a = 0.25f * PI + 0.5f + static_cast<float>(i) * (2.0f * PI - 1.0f) / 5.0f;
        c.FillWithin(Grown(leaf, -0.05f), Stroke({C, OnCircle(C, r, a)}, 0.01f),
                     {150, 206, 112, 255});
    }
    if (large) {
        const glm::vec2 at(0.42f, 0.56f);
        for (int i = 0; i < 6; ++i) {
            const glm::vec2 petal = OnCircle(at, 0.075f, static_cast<float>(i) * PI / 3.0f);
            c.Fill(Disc(petal, 0.065f), {250, 176, 206, 255});
        }
        // Painted after the petals to cover their inner ends, which reach to 0.01 from the
        // flower's centre.
        c.Fill(Disc(at, 0.055f), {255, 222, 110, 255});
    }
}

// Paints one icon on the given canvas. There is no default label, so a compiler can warn when a
// new IconId lacks a case; Count is listed for that reason and paints nothing.
void Draw(IconId id, ShapeCanvas& c) {
    switch (id) {
        case IconId::Settings:
            Gear(c);
            break;
        case IconId::Back:
            c.Fill(ArrowLeft(), WHITE);
            break;
        case IconId::Play:
            PlayTriangle(c);
            break;
        case IconId::Retry:
            CircularArrow(c);
            break;
        case IconId::Step:
            StepTriangle(c);
            break;
        case IconId::Fast:
            FastTriangles(c);
            break;
        case IconId::Next:
            c.Fill(Mirrored(ArrowLeft()), WHITE);
            break;
        case IconId::Share:
            ShareNodes(c);
            break;
        case IconId::Hint:
            LightBulb(c);
            break;
        case IconId::Clear:
            Eraser(c);
            break;
        case IconId::Filter:
            Funnel(c);
            break;
        case IconId::Sort:
            SortBars(c);
            break;
        case IconId::Lock:
            Padlock(c);
            break;
        case IconId::Cleared:
            ClearedBadge(c);
            break;
        case IconId::Attempted:
            AttemptedBadge(c);
            break;
        case IconId::Trash:
            TrashCan(c);
            break;
        case IconId::Add:
            Plus(c);
            break;
        case IconId::Scan:
            ScanFrame(c);
            break;
        case IconId::Star:
            GoldStar(c);
            break;
        case IconId::Trophy:
            GoldTrophy(c);
            break;
        case IconId::Info:
            InfoGlyph(c);
            break;
        case IconId::SoundOn:
            SoundOnGlyph(c);
            break;
        case IconId::SoundOff:
            SoundOffGlyph(c);
            break;
        case IconId::Battery:
            BatteryGlyph(c);
            break;
        case IconId::Eye:
            EyeGlyph(c);
            break;
        case IconId::Globe:
            GlobeGlyph(c);
            break;
        case IconId::Close:
            CloseCross(c);
            break;
        case IconId::Accept:
            CheckMark(c);
            break;
        case IconId::Edit:
            Pencil(c);
            break;
        case IconId::ToolStone:
            StoneTool(c, STONE_TOP);
            break;
        case IconId::ToolWooden:
            WoodTool(c);
            break;
        case IconId::ToolTeleporter:
            TeleporterTool(c);
            break;
        case IconId::ToolEnd:
            StoneTool(c, END_RED);
            break;
        case IconId::ToolDelete:
            DeleteTool(c);
            break;
        case IconId::PickUp:
            c.Fill(Scaled(ArrowShape(), 0.95f), WHITE);
            break;
        case IconId::PickDown:
            // ArrowShape points up as it is, so the other directions are turns of it: PI for down,
            // and a negative, clockwise quarter turn for right.
            c.Fill(Turn(Scaled(ArrowShape(), 0.95f), PI), WHITE);
            break;
        case IconId::PickRight:
            c.Fill(Turn(Scaled(ArrowShape(), 0.95f), -0.5f * PI), WHITE);
            break;
        case IconId::PickLeft:
            c.Fill(Turn(Scaled(ArrowShape(), 0.95f), 0.5f * PI), WHITE);
            break;
        case IconId::PickJump:
            // The target point below the centre shifts the shape down by 0.03; the rewind shape is
            // moved up by 0.02 in the same way.
            c.Fill(Scaled(JumpShape(), 0.95f, {0.5f, 0.53f}), WHITE);
            break;
        case IconId::PickRewind:
            c.Fill(Scaled(RewindShape(), 1.05f, {0.5f, 0.48f}), WHITE);
            break;
        case IconId::PickRemove:
            NoEntry(c);
            break;
        case IconId::PointingHand:
            Hand(c);
            break;
        case IconId::FingerDot:
            FingerDotShape(c);
            break;
        case IconId::SpeechBubble:
            SpeechBody(c);
            break;
        case IconId::BubbleDot:
            c.Fill(Disc(C, 0.38f), WHITE);
            break;
        case IconId::Card:
            CardShape(c);
            break;
        case IconId::MarkPlatform:
            PlatformMark(c, STONE_TOP);
            break;
        case IconId::MarkWooden:
            WoodenMark(c);
            break;
        case IconId::MarkStart:
            PlatformMark(c, START_BLUE);
            break;
        case IconId::MarkEnd:
            PlatformMark(c, END_RED);
            break;
        case IconId::MarkTeleporter:
            c.Fill(TeleportShape(), WHITE);
            break;
        case IconId::MarkLilySmall:
            Lily(c, false);
            break;
        case IconId::MarkLilyLarge:
            Lily(c, true);
            break;
        case IconId::Count:
            break;
    }
}

}  // namespace

// The view refers to a string literal in the table, so it stays valid for the whole run.
std::string_view IconName(IconId id) {
    return Info(id).name;
}

bool IconIsTinted(IconId id) {
    return Info(id).tinted;
}

// Draws anew on every call. Sizes outside 8 to 1024 are brought into that range, so the picture
// can differ in size from the request.
Image DrawIcon(IconId id, int size) {
    ShapeCanvas canvas(std::clamp(size, 8, 1024));
    Draw(id, canvas);
    return canvas.Take();
}

// Returns a reference into the cache. std::map does not move its entries on insertion and nothing
// here erases them, so the reference stays valid after the lock is released. It also means that a
// picture stays in memory for each distinct icon and size requested.
const Image& IconImage(IconId id, int size) {
    static std::mutex mutex;
    static std::map<std::pair<int, int>, Image> cache;
    // Clamped before the key is made, so that requests for 1024 and 2000 share one entry.
    size = std::clamp(size, 8, 1024);
    const std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(static_cast<int>(id), size);
    auto found = cache.find(key);
    // Drawing happens under the lock: threads asking for the same new icon get one drawing between
    // them, but other callers wait until it is done.
    if (found == cache.end()) found = cache.emplace(key, DrawIcon(id, size)).first;
    return found->second;
}

}  // namespace vexlo::art
