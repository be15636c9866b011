/*
 * Lays out the main menu's world of signs, titles, islands and platforms, and draws it for a
 * camera that moves but never turns. Build casts rays from a portrait camera to turn viewport
 * points into world positions, then bakes the decoration into world-space pieces. The setters
 * change a scale, a picture or a flag and mark what depends on it as dirty. Submit settles that in
 * order: it tests which signs are in view, rebuilds the dirty meshes, uploads the changed atlases,
 * gathers the visible pieces into one mesh per layer and draws. Sign and title pictures live in
 * two atlases kept in memory, where a sign's index or a screen's index picks the cell.
 */
#include "game/art/main_menu_scenery.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/gfx/blob_shadow.hpp"
#include "game/art/model_helpers.hpp"
#include "game/art/noise.hpp"
#include "game/art/shape_canvas.hpp"

namespace vexlo::art {

namespace {

// The layout is worked out for this width to height ratio and the vertical field of view below,
// whatever shape the window has.
constexpr float PORTRAIT = 9.0f / 16.0f;
constexpr float REFERENCE_FOV = 60.0f;
constexpr float ISLAND_TOP = -0.1f;  // grass a little below the platform tops
constexpr float TITLE_HEIGHT = 1.6f;
// Cells of 512 by 256 fill the 1024 atlas as two columns of four rows, one for each of the eight
// signs. The padding keeps filtering from picking up a neighbour's pixels.
constexpr int FACE_CELL_W = 512, FACE_CELL_H = 256, FACE_PAD = 8;
constexpr int ATLAS = 1024;
// Three title rows of 336 take 1008 of the 1024 pixels. Each picture uses 320 of its row, which
// leaves 16 empty rows before the next one.
constexpr int TITLE_CELL_H = 336, TITLE_H = 320;

const glm::vec4 STONE_TINT = Rgb(196, 198, 204);
const glm::vec4 TELEPORT_COLOR = Rgb(255, 206, 80);

glm::vec3 ToGlm(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// The screen's right and up on the level plane: the camera never turns, so neither do these.
glm::vec3 ScreenRight() {
    // The order of the cross product matters: up times forward gives the right-hand side here, and
    // swapping the two would mirror the layout. The result needs normalising because the forward
    // direction is far from level.
    return glm::normalize(glm::cross(glm::vec3(0, 1, 0), MainMenuScenery::CameraForward()));
}
glm::vec3 ScreenUp() {
    // Forward without its height. It has x and z parts that are not zero, so the normalisation has
    // something to work on.
    const glm::vec3 f = MainMenuScenery::CameraForward();
    return glm::normalize(glm::vec3(f.x, 0.0f, f.z));
}
// Both inputs are unit vectors at right angles, so the product already has length 1.
glm::vec3 CameraUp() {
    return glm::cross(MainMenuScenery::CameraForward(), ScreenRight());
}
// The turn about y that takes +x to the screen's right.
float ScreenYaw() {
    const glm::vec3 r = ScreenRight();
    // A turn by angle t about y takes +x to (cos t, 0, -sin t), hence the minus before z. With the
    // present camera direction this is about -16.7 degrees.
    return std::atan2(-r.z, r.x);
}

int ScreenIndex(MainMenuScreen screen) {
    // The result indexes the title array and picks the title's atlas row, so a value outside the
    // enum is pulled to the nearest valid slot instead of reaching past the end.
    return std::clamp(static_cast<int>(screen), 0, 2);
}

// The point at height `y` that a portrait view of `screen` shows at viewport point (vx, vy).
glm::vec3 Ground(MainMenuScreen screen, float vx, float vy, float y = 0.0f) {
    const PerspectiveCamera camera =
        MainMenuScenery::Camera(MainMenuScenery::CameraPosition(screen), PORTRAIT);
    // A ray that misses the plane gives the world's origin. The camera is built with the portrait
    // ratio on purpose, so positions do not depend on the window.
    const Ray ray = camera.ViewportPointToRay({vx, vy});
    return ray.IntersectPlane({0, 1, 0}, {0, y, 0}).value_or(glm::vec3(0.0f));
}

// The piece is taken by value, so a caller can keep its mesh as a template and place it again
// elsewhere.
void Put(MeshData& into, MeshData piece, const glm::mat4& transform) {
    piece.Transform(transform);
    into.Append(piece);
}

void PutTinted(MeshData& into, MeshData piece, const glm::mat4& transform, const glm::vec4& tint) {
    piece.Transform(transform);
    // The tint multiplies the vertex colours, so pieces of different colours can share one mesh
    // and one material.
    for (Vertex& v : piece.vertices) v.color *= tint;
    into.Append(piece);
}

glm::mat4 TurnedAt(const glm::vec3& position, float radians, float scale = 1.0f) {
    // Read from the right: the piece is scaled, then turned about its own origin, then moved into
    // place.
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), position), radians, {0, 1, 0}),
                      glm::vec3(scale));
}

// A quad facing the camera at `center`, `size` wide and high, uvs over `rect`.
MeshData Billboard(const glm::vec3& center, glm::vec2 size, const glm::vec4& rect,
                   const glm::vec4& color) {
    const glm::vec3 right = ScreenRight() * size.x * 0.5f;
    const glm::vec3 up = CameraUp() * size.y * 0.5f;
    const glm::vec3 toward = -MainMenuScenery::CameraForward();
    MeshData quad;
    // The corners run top left, top right, bottom right, bottom left. TrimmedQuad relies on this
    // order.
    quad.vertices = {{center - right + up, toward, {rect.x, rect.y}, color},
                     {center + right + up, toward, {rect.z, rect.y}, color},
                     {center + right - up, toward, {rect.z, rect.w}, color},
                     {center - right - up, toward, {rect.x, rect.w}, color}};
    // The winding is chosen by testing which way the first triangle faces, so the quad has its
    // front toward the camera whatever the handedness of the axes.
    const glm::vec3 n = glm::cross(quad.vertices[1].position - quad.vertices[0].position,
                                   quad.vertices[2].position - quad.vertices[0].position);
    quad.indices = glm::dot(n, toward) > 0.0f ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}
                                              : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2};
    return quad;
}

// Draws `picture` stretched over the rectangle of `atlas`, clearing what was there. Returns the
// part of the rectangle that shows anything (x0, y0, x1, y1 as shares of it), all 0 when nothing
// does: drawing only that part spares the blending of empty pixels.
glm::vec4 PutPicture(Image& atlas, const Image& picture, glm::ivec2 origin, glm::ivec2 size,
                     bool keepAspect) {
    // The whole rectangle is cleared first, so a smaller or an empty picture leaves nothing of the
    // previous one behind. White under zero alpha keeps filtered edges from darkening.
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) atlas.Set(origin.x + x, origin.y + y, {255, 255, 255, 0});
    }
    if (picture.empty()) return glm::vec4(0.0f);
    glm::vec2 scale(static_cast<float>(picture.width()) / static_cast<float>(size.x),
                    static_cast<float>(picture.height()) / static_cast<float>(size.y));
    glm::ivec2 drawn = size;
    if (keepAspect) {
        // The larger ratio makes the whole picture fit. A 2048 by 320 picture in a 1024 by 320
        // rectangle has ratios 2 and 1, so it is drawn at 1024 by 160 with an offset of 80 rows.
        const float s = std::max(scale.x, scale.y);
        scale = glm::vec2(s);
        drawn = glm::ivec2(glm::vec2(picture.width(), picture.height()) / s);
    }
    const glm::ivec2 offset = (size - drawn) / 2;
    // Starts inside out, so the first visible pixel sets both ends. If none is found, high stays
    // below low and the function reports an empty part.
    glm::ivec2 low = size, high(0);
    for (int y = 0; y < drawn.y; ++y) {
        for (int x = 0; x < drawn.x; ++x) {
            // Bilinear, weighting colours by alpha so the edges of text keep their colour.
            const float sx = std::clamp((static_cast<float>(x) + 0.5f) * scale.x - 0.5f, 0.0f,
                                        static_cast<float>(picture.width() - 1));
            // Pixel centres are mapped to pixel centres: at scale 2, row 0 samples at 0.5, halfway
            // between source rows 0 and 1. The clamp keeps the sample inside the picture at its
            // borders.
            const float sy = std::clamp((static_cast<float>(y) + 0.5f) * scale.y - 0.5f, 0.0f,
                                        static_cast<float>(picture.height() - 1));
            const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
            // In the last column or row the second tap falls back on the first one, so no pixel
            // past the edge is read.
            const int x1 = std::min(x0 + 1, picture.width() - 1),
                      y1 = std::min(y0 + 1, picture.height() - 1);
            const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
            glm::vec4 sum(0.0f);
            float weight = 0.0f;
            const std::pair<glm::ivec2, float> taps[4] = {{{x0, y0}, (1 - fx) * (1 - fy)},
                                                          {{x1, y0}, fx * (1 - fy)},
                                                          {{x0, y1}, (1 - fx) * fy},
                                                          {{x1, y1}, fx * fy}};
            for (const auto& [at, w] : taps) {
                const Rgba8 c = picture.At(at.x, at.y);
                // Each tap counts by its alpha as well as its distance. Opaque white and
                // transparent black at half each give a sum of 127.5 over a weight of 0.5, so the
                // colour stays 255 and the alpha becomes 128.
                const float a = static_cast<float>(c.a) / 255.0f * w;
                sum += glm::vec4(c.r, c.g, c.b, 255.0f) * a;
                weight += a;
            }
            // With no visible tap there is nothing to divide by, so the pixel takes the same white
            // as the cleared background.
            const glm::vec3 rgb = weight > 0.0f ? glm::vec3(sum) / weight : glm::vec3(255.0f);
            const auto alpha =
                static_cast<std::uint8_t>(std::lround(std::clamp(weight, 0.0f, 1.0f) * 255.0f));
            atlas.Set(origin.x + offset.x + x, origin.y + offset.y + y,
                      {static_cast<std::uint8_t>(std::lround(rgb.r)),
                       static_cast<std::uint8_t>(std::lround(rgb.g)),
                       static_cast<std::uint8_t>(std::lround(rgb.b)), alpha});
            if (alpha > 0) {
                low = glm::min(low, offset + glm::ivec2(x, y));
                // The upper end is one past the pixel, so high minus low is the size of the
                // visible part.
                high = glm::max(high, offset + glm::ivec2(x + 1, y + 1));
            }
        }
    }
    if (high.x <= low.x || high.y <= low.y) return glm::vec4(0.0f);
    // A pixel of margin keeps the filtered edge.
    low = glm::max(low - 1, glm::ivec2(0));
    // Capped at the rectangle so that the margin does not reach into the atlas cells around it.
    high = glm::min(high + 1, size);
    return glm::vec4(glm::vec2(low) / glm::vec2(size), glm::vec2(high) / glm::vec2(size));
}

// The part `trim` (shares, as PutPicture gives) of a quad given by its corners top left, top
// right, bottom right, bottom left, with its uvs.
MeshData TrimmedQuad(const MeshData& quad, const glm::vec4& trim) {
    // Copying the quad keeps its indices, normals and colours. The corners are then replaced in
    // the same order, so the winding stays right.
    MeshData part = quad;
    // Interpolates along the top and bottom edges by u, then between them by v, for position and
    // uv alike. Trimming therefore crops the picture instead of squeezing it.
    auto at = [&](float u, float v) {
        const auto& q = quad.vertices;
        const glm::vec3 top = glm::mix(q[0].position, q[1].position, u);
        const glm::vec3 bottom = glm::mix(q[3].position, q[2].position, u);
        const glm::vec2 uvTop = glm::mix(q[0].uv, q[1].uv, u);
        const glm::vec2 uvBottom = glm::mix(q[3].uv, q[2].uv, u);
        return std::make_pair(glm::mix(top, bottom, v), glm::mix(uvTop, uvBottom, v));
    };
    const glm::vec2 corners[4] = {
        {trim.x, trim.y}, {trim.z, trim.y}, {trim.z, trim.w}, {trim.x, trim.w}};
    for (int i = 0; i < 4; ++i) {
        const auto [position, uv] = at(corners[i].x, corners[i].y);
        part.vertices[static_cast<std::size_t>(i)].position = position;
        part.vertices[static_cast<std::size_t>(i)].uv = uv;
    }
    return part;
}

// The way back has no words: a bold arrow toward Main, burnt into the board like the texts.
Image BackArrowFace(glm::ivec2 size, bool pointsLeft) {
    const Image arrow = Paint(size.y, [pointsLeft](glm::vec2 p) {
        // The shape is drawn pointing left. Mirroring the sample point, not the pixels, gives the
        // arrow that points right.
        if (!pointsLeft) p.x = 1.0f - p.x;
        const float shaft = Segment(p, {0.2f, 0.5f}, {0.86f, 0.5f}) - 0.1f;
        const float head = Polyline(p, {{0.5f, 0.16f}, {0.16f, 0.5f}, {0.5f, 0.84f}}) - 0.1f;
        return std::min(shaft, head);
    });
    Image face(size.x, size.y, {255, 255, 255, 0});
    // The arrow is a square as high as the face, centred across it, so the face has to be at least
    // as wide as it is high for the arrow to fit.
    const int left = (size.x - size.y) / 2;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.y; ++x) face.Set(left + x, y, arrow.At(x, y));
    }
    return face;
}

// The fixed layout data of one sign, which Build turns into a placed sign. The viewport point is
// resolved with the camera of the sign's own screen, since each screen has its own camera
// position.
struct SignDesign {
    MenuSign sign;
    MainMenuScreen screen;
    glm::vec2 viewport;  // where the board's middle shows in a portrait view
    SignStyle style;
    float width, height;
    // -1 for a board that points left, 1 for right, 0 for the banners.
    int pointing;
    // The height at which the sign's foot stands.
    float groundY;
};

// Laid out for a portrait view; a landscape view sees the same heights and more at the sides, so
// what fits in portrait fits there too. Each screen's way back points toward Main.
const SignDesign SIGN_DESIGNS[8] = {
    {MenuSign::Play,
     MainMenuScreen::Main,
     {0.67f, 0.59f},
     SignStyle::Arrow,
     1.9f,
     0.72f,
     1,
     ISLAND_TOP},
    {MenuSign::StandardPuzzles,
     MainMenuScreen::Play,
     {0.28f, 0.72f},
     SignStyle::Banner,
     2.1f,
     0.95f,
     0,
     ISLAND_TOP},
    {MenuSign::FeaturedPuzzles,
     MainMenuScreen::Play,
     {0.72f, 0.69f},
     SignStyle::Banner,
     2.1f,
     0.95f,
     0,
     ISLAND_TOP},
    {MenuSign::BackFromPlay,
     MainMenuScreen::Play,
     {0.2f, 0.43f},
     SignStyle::Arrow,
     1.35f,
     0.6f,
     -1,
     ISLAND_TOP},
    {MenuSign::Create,
     MainMenuScreen::Main,
     {0.33f, 0.47f},
     SignStyle::Arrow,
     1.9f,
     0.72f,
     -1,
     ISLAND_TOP},
    {MenuSign::MyPuzzles,
     MainMenuScreen::Create,
     {0.28f, 0.72f},
     SignStyle::Banner,
     2.1f,
     0.95f,
     0,
     ISLAND_TOP},
    {MenuSign::ImportedPuzzles,
     MainMenuScreen::Create,
     {0.72f, 0.74f},
     SignStyle::Banner,
     2.1f,
     0.95f,
     0,
     ISLAND_TOP},
    {MenuSign::BackFromCreate,
     MainMenuScreen::Create,
     {0.8f, 0.41f},
     SignStyle::Arrow,
     1.35f,
     0.6f,
     1,
     ISLAND_TOP},
};

// This index is used for SIGN_DESIGNS, for signs_ and for the atlas cell alike, so MENU_SIGNS and
// SIGN_DESIGNS must list the signs in the same order. An unknown sign gives -1, which callers test
// before indexing.
int SignIndex(MenuSign sign) {
    for (int i = 0; i < 8; ++i) {
        if (MENU_SIGNS[static_cast<std::size_t>(i)] == sign) return i;
    }
    return -1;
}

}  // namespace

// Cuts the ray down to the stretch that lies between each pair of opposite faces; what is left
// after three axes is inside the box. The result counts in lengths of the ray's direction, and is
// 0 when the ray starts inside. The axes must be unit vectors at right angles.
std::optional<float> PickBox::Hit(const Ray& ray) const {
    // Slabs along each axis of the box.
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    const glm::vec3 offset = center - ray.origin;
    for (int i = 0; i < 3; ++i) {
        // e is how far the box's centre lies along this axis, f how fast the ray moves along it.
        const float e = glm::dot(axes[static_cast<std::size_t>(i)], offset);
        const float f = glm::dot(axes[static_cast<std::size_t>(i)], ray.direction);
        const float h = halfSize[i];
        if (std::abs(f) > 1e-7f) {
            // The crossings of the two faces. With e = 5, f = 1 and h = 1 they come out as 6 and
            // 4, so the swap puts the nearer one first.
            float t1 = (e + h) / f;
            float t2 = (e - h) / f;
            if (t1 > t2) std::swap(t1, t2);
            enter = std::max(enter, t1);
            leave = std::min(leave, t2);
            // Either the stretches of two axes do not overlap, or the box lies wholly behind the
            // ray's start.
            if (enter > leave || leave < 0.0f) return std::nullopt;
        } else if (std::abs(e) > h) {
            // The ray runs level with these two faces and starts outside them, so it cannot enter.
            // Handling this apart also avoids dividing by a value near zero.
            return std::nullopt;
        }
    }
    return std::max(enter, 0.0f);
}

std::array<glm::vec3, 8> PickBox::Corners() const {
    std::array<glm::vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        glm::vec3 p = center;
        for (int k = 0; k < 3; ++k) {
            // Bit k of the corner's number picks the side along axis k: corner 5, binary 101, is
            // positive on axes 0 and 2 and negative on axis 1.
            const float s = (i >> k) & 1 ? 1.0f : -1.0f;
            p += axes[static_cast<std::size_t>(k)] * halfSize[k] * s;
        }
        corners[static_cast<std::size_t>(i)] = p;
    }
    return corners;
}

PerspectiveCamera MainMenuScenery::Camera(const glm::vec3& position, float aspect) {
    PerspectiveCamera camera;
    camera.position = position;
    camera.SetForward(CameraForward());
    // A ratio of zero or less falls back to portrait. This comes first because the field of view
    // is computed from the ratio stored here.
    camera.aspect = aspect > 0.0f ? aspect : PORTRAIT;
    camera.verticalFovDegrees = WidenedVerticalFov(REFERENCE_FOV, PORTRAIT, camera.aspect);
    camera.nearPlane = 0.3f;
    camera.farPlane = 120.0f;
    return camera;
}

// The layout rests on this being constant: sign positions, title sizes and the islands' turn are
// computed from it once in Build and are not updated later.
glm::vec3 MainMenuScenery::CameraForward() {
    // The level camera's direction: from its first level's start position to the level's centre.
    return glm::normalize(glm::vec3(0.67f - 1.81f, -6.5f, 1.33f + 2.48f));
}

glm::vec3 MainMenuScenery::CameraPosition(MainMenuScreen screen) {
    return ToGlm(CameraPositionOf(screen));
}

// The point of the level plane at the middle of the view. If the ray misses the plane, the point
// straight below the camera stands in.
glm::vec3 MainMenuScenery::FocusOf(const glm::vec3& cameraPosition) {
    const Ray ray{cameraPosition, CameraForward()};
    return ray.IntersectPlane({0, 1, 0}).value_or(
        glm::vec3(cameraPosition.x, 0.0f, cameraPosition.z));
}

// An index found among the signs is looked up in the designs; an unknown sign counts as belonging
// to Main.
MainMenuScreen MainMenuScenery::ScreenOf(MenuSign sign) {
    const int index = SignIndex(sign);
    return index < 0 ? MainMenuScreen::Main : SIGN_DESIGNS[index].screen;
}

// Main has no stage and gives no value, which StageLevel also uses as its test for returning an
// empty level.
std::optional<glm::vec3> MainMenuScenery::StageOrigin(MainMenuScreen screen) {
    switch (screen) {
        case MainMenuScreen::Play:
            return glm::vec3(9.95f, 0.0f, 2.57f);
        case MainMenuScreen::Create:
            return glm::vec3(-9.08f, 0.0f, -2.3f);
        case MainMenuScreen::Main:
            break;
    }
    return std::nullopt;
}

LevelDescription MainMenuScenery::StageLevel(MainMenuScreen screen) {
    LevelDescription level;
    if (!StageOrigin(screen)) return level;
    // A ring of three by three round an empty middle, passing over the start: on Play it lies to
    // the right of the start, on Create to the left, clear of the sign that leads back to Main.
    const int side = screen == MainMenuScreen::Play ? 1 : -1;
    // Outward leads away from the start along x, inward back to it. Swapping them with the sign of
    // x mirrors the ring without a second list of cubes.
    const CubeInstruction outward = side > 0 ? CubeInstruction::Right : CubeInstruction::Left;
    const CubeInstruction inward = side > 0 ? CubeInstruction::Left : CubeInstruction::Right;
    auto cube = [](int x, int z, CubeInstruction instruction) {
        SimpleCubeDescriptor c;
        c.p = {x, 0, z};
        c.i = ToInt(instruction);
        return c;
    };
    level.t = "main menu";
    level.a = "vexlo";
    // Seven cubes make up the ring together with the start's cell (0, 0), which lies between the
    // last cube, at z = -1 and heading Up, and the first turn at z = 1. The cubes without an
    // instruction are the middles of the sides.
    level.cu = {cube(0, 1, outward),
                cube(side, 1, CubeInstruction::None),
                cube(2 * side, 1, CubeInstruction::Down),
                cube(2 * side, 0, CubeInstruction::None),
                cube(2 * side, -1, inward),
                cube(side, -1, CubeInstruction::None),
                cube(0, -1, CubeInstruction::Up)};
    // The lowest x and z, then the highest x and z of the cells used: {0, -1, 2, 1} on Play and
    // {-2, -1, 0, 1} on Create.
    level.b = {std::min(0, 2 * side), -1, std::max(0, 2 * side), 1};
    level.s = side > 0 ? IntVector3{260, 0, 160} : IntVector3{-100, 0, -210};
    level.l = {side * 100, 0, 0};
    return level;
}

std::unique_ptr<MainMenuScenery> MainMenuScenery::Create(const ArtLibrary& art) {
    std::unique_ptr<MainMenuScenery> scenery(new MainMenuScenery(art));
    // Built before it is handed out, so the getters find the signs and titles already placed.
    scenery->Build();
    return scenery;
}

// The order of the steps matters. The signs are placed first, the atlases must exist before the
// back arrows are drawn into them, the textures are made from the atlases after that, and the
// decoration comes last because it is arranged around the signs' feet.
void MainMenuScenery::Build() {
    const float yaw = ScreenYaw();
    for (int i = 0; i < 8; ++i) {
        const SignDesign& design = SIGN_DESIGNS[i];
        PlacedSign& placed = signs_[static_cast<std::size_t>(i)];
        placed.sign = design.sign;
        placed.screen = design.screen;
        placed.shape.style = design.style;
        placed.shape.width = design.width;
        placed.shape.height = design.height;
        placed.shape.pointing = design.pointing;
        placed.shape.postDepth = 0.3f;
        placed.ink = SIGN_INK;
        // Put the foot so that the board's middle shows at the designed viewport point.
        const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), yaw, {0, 1, 0});
        // The offset from the sign's foot to the middle of its board, after the turn toward the
        // screen.
        const glm::vec3 boardMiddle =
            glm::vec3(turn * placed.shape.BoardFrame() * glm::vec4(0, 0, 0, 1));
        // The ray is met at the height the board's middle will have, not at the ground. Taking the
        // offset away again then leaves the foot exactly at groundY, with the board on the
        // designed viewport point.
        const glm::vec3 seen = Ground(design.screen, design.viewport.x, design.viewport.y,
                                      design.groundY + boardMiddle.y);
        placed.foot = seen - glm::vec3(boardMiddle.x, boardMiddle.y, boardMiddle.z);
        // Holds the position and the turn but no scale, so the scale can change without placing
        // the sign again.
        placed.frame = glm::translate(glm::mat4(1.0f), placed.foot) * turn;
        placed.model = SignModel(placed.shape);
        placed.face = SignFaceQuad(placed.shape);
    }
    for (MainMenuScreen screen :
         {MainMenuScreen::Main, MainMenuScreen::Play, MainMenuScreen::Create}) {
        Title& title = titles_[static_cast<std::size_t>(ScreenIndex(screen))];
        title.center = Ground(screen, 0.5f, 0.865f, TITLE_HEIGHT);
        // Depth is measured along the viewing direction, not as the straight distance, because the
        // width of the visible area grows with this depth.
        const float depth = glm::dot(title.center - CameraPosition(screen), CameraForward());
        const float visibleWidth =
            2.0f * depth * std::tan(glm::radians(REFERENCE_FOV * 0.5f)) * PORTRAIT;
        // The title's cell spans 76% of the portrait width at that depth. The height follows the
        // cell's 1024 by 320 pixels, so a width of 3.2 gives a height of 1.
        title.size.x = visibleWidth * 0.76f;
        title.size.y = title.size.x * static_cast<float>(TITLE_H) / static_cast<float>(ATLAS);
    }
    faceAtlas_ = Image(ATLAS, ATLAS, {255, 255, 255, 0});
    titleAtlas_ = Image(ATLAS, ATLAS, {255, 255, 255, 0});
    // These two faces are fixed pictures, so they are drawn here. The arrow on Play points left
    // and the one on Create right, matching the pointing values in the designs.
    for (MenuSign back : {MenuSign::BackFromPlay, MenuSign::BackFromCreate}) {
        SetSignFace(back, BackArrowFace(SignFacePixelSize(back), back == MenuSign::BackFromPlay));
    }
    faceTexture_ = Texture::FromImage(faceAtlas_, TextureFilter::LinearMipmapped);
    titleTexture_ = Texture::FromImage(titleAtlas_, TextureFilter::LinearMipmapped);
    BuildDecor();
}

// Gives a pointer into signs_, or null for a sign that is not in the list; the public methods turn
// null into a neutral result or do nothing.
MainMenuScenery::PlacedSign* MainMenuScenery::Find(MenuSign sign) {
    const int index = SignIndex(sign);
    return index < 0 ? nullptr : &signs_[static_cast<std::size_t>(index)];
}

const MainMenuScenery::PlacedSign* MainMenuScenery::Find(MenuSign sign) const {
    const int index = SignIndex(sign);
    return index < 0 ? nullptr : &signs_[static_cast<std::size_t>(index)];
}

glm::vec3 MainMenuScenery::SignPosition(MenuSign sign) const {
    const PlacedSign* placed = Find(sign);
    return placed != nullptr ? placed->foot : glm::vec3(0.0f);
}

// Uses the frame without the scale, so the point stays put while the sign grows or shrinks, unlike
// the badge's position.
glm::vec3 MainMenuScenery::SignBoardCenter(MenuSign sign) const {
    const PlacedSign* placed = Find(sign);
    if (placed == nullptr) return glm::vec3(0.0f);
    return glm::vec3(placed->frame * placed->shape.BoardFrame() * glm::vec4(0, 0, 0, 1));
}

// Measures the model in the sign's own axes, then scales and turns the result. The box therefore
// stays tight around the turned sign. PickSign uses it for hits and Submit for the visibility
// test.
PickBox MainMenuScenery::SignPickBounds(MenuSign sign) const {
    PickBox box;
    const PlacedSign* placed = Find(sign);
    if (placed == nullptr) return box;
    glm::vec3 low(1e9f), high(-1e9f);
    for (const Vertex& v : placed->model.vertices) {
        // Only what shows above the water counts.
        if (v.position.y < -0.05f) continue;
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    // A negative scale counts as zero, so the half sizes do not become negative.
    const float s = std::max(0.0f, placed->scale);
    const glm::mat3 turn(placed->frame);
    // The columns of the rotation are the sign's own axes in world space.
    box.axes = {turn[0], turn[1], turn[2]};
    // The middle is scaled about the foot, the same way RebuildSigns scales the model, so the box
    // follows what is drawn.
    box.center = placed->foot + turn * ((low + high) * 0.5f * s);
    box.halfSize = (high - low) * 0.5f * s;
    return box;
}

std::optional<MenuSign> MainMenuScenery::PickSign(const Ray& ray) const {
    std::optional<MenuSign> best;
    float nearest = std::numeric_limits<float>::infinity();
    for (const PlacedSign& placed : signs_) {
        // A sign scaled away is skipped, since its box has shrunk to a point at the foot but could
        // still be tested.
        if (placed.scale <= 0.0f) continue;
        const auto hit = SignPickBounds(placed.sign).Hit(ray);
        // Strictly nearer, so on equal distances the sign earlier in the list wins, for example
        // when the ray starts inside two boxes.
        if (hit && *hit < nearest) {
            nearest = *hit;
            best = placed.sign;
        }
    }
    return best;
}

glm::vec3 MainMenuScenery::SignBadgePosition(MenuSign sign) const {
    const PlacedSign* placed = Find(sign);
    if (placed == nullptr) return glm::vec3(0.0f);
    // Near the corner of the board on its +x and +y sides, 0.1 in from the side and 0.05 below the
    // top.
    const glm::vec4 corner(placed->shape.width * 0.5f - 0.1f, placed->shape.height * 0.5f - 0.05f,
                           -0.12f, 1.0f);
    const glm::vec3 local(placed->shape.BoardFrame() * corner);
    // The offset shrinks with the sign, so the badge slides to the foot as the sign disappears.
    return placed->foot + glm::mat3(placed->frame) * (local * std::max(0.0f, placed->scale));
}

void MainMenuScenery::SetSignScale(MenuSign sign, float scale) {
    PlacedSign* placed = Find(sign);
    // Setting the same scale again costs nothing, so a caller may do it every frame without
    // causing a rebuild.
    if (placed == nullptr || placed->scale == scale) return;
    placed->scale = scale;
    signsDirty_ = true;
}

float MainMenuScenery::SignScale(MenuSign sign) const {
    const PlacedSign* placed = Find(sign);
    return placed != nullptr ? placed->scale : 0.0f;
}

glm::ivec2 MainMenuScenery::SignFacePixelSize(MenuSign sign) const {
    const PlacedSign* placed = Find(sign);
    if (placed == nullptr) return {0, 0};
    const glm::vec4 r = placed->shape.FaceRect();
    const int width = FACE_CELL_W - 2 * FACE_PAD;
    // The width is fixed at 512 - 2 * 8 = 496 pixels and the height follows the shape of the face:
    // one that is 0.4 as high as wide gets 198 rows. The limit of 240 keeps a taller face inside
    // its cell.
    const int height = std::min(
        FACE_CELL_H - 2 * FACE_PAD,
        static_cast<int>(std::lround(static_cast<float>(width) * (r.w - r.y) / (r.z - r.x))));
    return {width, height};
}

glm::vec4 MainMenuScenery::SignFaceUvRect(MenuSign sign) const {
    const int index = SignIndex(sign);
    if (index < 0) return glm::vec4(0.0f);
    const glm::ivec2 size = SignFacePixelSize(sign);
    // Two cells to a row: index 5 falls in column 1, row 2, so its picture starts at (520, 520)
    // with the padding included.
    const glm::vec2 origin((index % 2) * FACE_CELL_W + FACE_PAD,
                           (index / 2) * FACE_CELL_H + FACE_PAD);
    return glm::vec4(origin, origin + glm::vec2(size)) / static_cast<float>(ATLAS);
}

void MainMenuScenery::SetSignFace(MenuSign sign, const Image& picture, const glm::vec4& ink) {
    PlacedSign* placed = Find(sign);
    if (placed == nullptr) return;
    // Turns the uv shares back into atlas pixels; the rounding below removes the small error of
    // the division.
    const glm::vec4 rect = SignFaceUvRect(sign) * static_cast<float>(ATLAS);
    // The picture is stretched to the face without keeping its aspect, so it should be made at
    // SignFacePixelSize. An empty picture gives an empty trim, and RebuildSigns then leaves the
    // face out.
    placed->faceTrim = PutPicture(faceAtlas_, picture, {std::lround(rect.x), std::lround(rect.y)},
                                  SignFacePixelSize(sign), false);
    placed->ink = ink;
    // Two flags because two things change: the atlas pixels need an upload, and the trim and ink
    // are baked into the face quads.
    facesDirty_ = true;
    signsDirty_ = true;
}

TextPaint MainMenuScenery::SignTextPaint() {
    TextPaint paint;
    paint.fontSize = 128.0f;
    paint.minFontSize = 40.0f;
    paint.margin = 0.04f;
    return paint;
}

TextPaint MainMenuScenery::TitlePaint(MainMenuScreen screen) {
    TextPaint paint;
    paint.fontSize = screen == MainMenuScreen::Main ? 250.0f : 190.0f;
    paint.minFontSize = 60.0f;
    paint.outline = 11.0f;
    paint.shadowOffset = {0.0f, 12.0f};
    paint.shadowColor = {20, 50, 70, 110};
    if (screen == MainMenuScreen::Main) {
        paint.fill = {255, 222, 104, 255};
        paint.outlineColor = {126, 72, 34, 255};
    } else {
        paint.fill = {255, 255, 255, 255};
        paint.outlineColor = {34, 96, 118, 255};
    }
    return paint;
}

glm::vec3 MainMenuScenery::TitlePosition(MainMenuScreen screen) const {
    return titles_[static_cast<std::size_t>(ScreenIndex(screen))].center;
}

// The size at scale 1; RebuildTitles applies the scale about the title's centre.
glm::vec2 MainMenuScenery::TitleSize(MainMenuScreen screen) const {
    return titles_[static_cast<std::size_t>(ScreenIndex(screen))].size;
}

glm::ivec2 MainMenuScenery::TitlePixelSize() const {
    return {ATLAS, TITLE_H};
}

void MainMenuScenery::SetTitle(MainMenuScreen screen, const Image& picture) {
    // Keeps the picture's aspect, unlike the sign faces, so a picture of another shape is centred
    // in its cell. The row is chosen by the screen's index, which RebuildTitles uses as well.
    titles_[static_cast<std::size_t>(ScreenIndex(screen))].trim = PutPicture(
        titleAtlas_, picture, {0, ScreenIndex(screen) * TITLE_CELL_H}, TitlePixelSize(), true);
    titleAtlasDirty_ = true;
    titlesDirty_ = true;
}

void MainMenuScenery::SetTitleScale(MainMenuScreen screen, float scale) {
    Title& title = titles_[static_cast<std::size_t>(ScreenIndex(screen))];
    if (title.scale == scale) return;
    title.scale = scale;
    // Only the quads depend on the scale, so the title atlas is not uploaded again.
    titlesDirty_ = true;
}

void MainMenuScenery::SetTeleporterNumbersVisible(bool visible) {
    if (teleporterNumbers_ == visible) return;
    teleporterNumbers_ = visible;
    imagesDirty_ = true;
}

void MainMenuScenery::RebuildImages() {
    MeshData data;
    // Both quads are made once and copied for each teleporter, because the copies get their own
    // uvs.
    const MeshData swirl = TopImageQuad(0.6f);
    const MeshData plate = TopImageQuad(0.3f);
    for (const Teleporter& t : teleporters_) {
        // Lifted slightly so that the image does not fight with the platform's surface for the
        // same depth.
        const glm::vec3 top = t.position + glm::vec3(0.0f, 0.034f, 0.0f);
        MeshData image = swirl;
        // The quad's uvs run over its own picture; the loop below maps them into that picture's
        // rectangle in the shared texture.
        const glm::vec4 rect = ArtLibrary::ImageRect(TopImage::Teleport);
        for (Vertex& v : image.vertices)
            v.uv = glm::vec2(rect.x, rect.y) + v.uv * glm::vec2(rect.z - rect.x, rect.w - rect.y);
        PutTinted(data, image, TurnedAt(top, 0.0f), TELEPORT_COLOR);
        if (teleporterNumbers_) {
            MeshData number = plate;
            const glm::vec4 r = ArtLibrary::NumberPlateRect(t.number);
            for (Vertex& v : number.vertices)
                v.uv = glm::vec2(r.x, r.y) + v.uv * glm::vec2(r.z - r.x, r.w - r.y);
            // Shifted to a corner of the platform and raised another 0.002, so the plate lies just
            // above the swirl where the two overlap.
            PutTinted(data, number, TurnedAt(top + glm::vec3(0.26f, 0.002f, -0.26f), 0.0f),
                      TELEPORT_COLOR);
        }
    }
    images_ = Mesh::Create(data);
    imagesDirty_ = false;
}

// Merges the visible signs into one mesh of boards and one of faces, so they need two draws
// however many are shown.
void MainMenuScenery::RebuildSigns() {
    MeshData boards, faces;
    for (const PlacedSign& placed : signs_) {
        // The shown flag comes from Submit's visibility test, which is why that test has to run
        // before this.
        if (placed.scale <= 0.0f || !placed.shown) continue;
        // The scale is applied before the turn and the move, so a sign grows out of its foot.
        const glm::mat4 transform = glm::scale(placed.frame, glm::vec3(placed.scale));
        Put(boards, placed.model, transform);
        // A trim without width means the face has no visible pixel.
        if (placed.faceTrim.z <= placed.faceTrim.x) continue;
        // Trimmed while the uvs still span the face itself, because the trim is given in shares of
        // it; the move into the atlas rectangle follows.
        MeshData face = TrimmedQuad(placed.face, placed.faceTrim);
        const glm::vec4 rect = SignFaceUvRect(placed.sign);
        for (Vertex& v : face.vertices)
            v.uv = glm::vec2(rect.x, rect.y) + v.uv * glm::vec2(rect.z - rect.x, rect.w - rect.y);
        // The ink is multiplied into the vertex colours, so recolouring a face needs no new
        // picture, and white pixels take the ink's exact colour.
        PutTinted(faces, face, transform, placed.ink);
    }
    signMesh_ = Mesh::Create(boards);
    faceMesh_ = Mesh::Create(faces);
    signsDirty_ = false;
}

void MainMenuScenery::RebuildTitles() {
    MeshData data;
    for (int i = 0; i < 3; ++i) {
        const Title& title = titles_[static_cast<std::size_t>(i)];
        if (title.scale <= 0.0f || title.trim.z <= title.trim.x) continue;
        // Only the 320 used rows of the cell are covered. For index 1 that is rows 336 to 656, or
        // v from about 0.328 to 0.641.
        const float v0 = static_cast<float>(i * TITLE_CELL_H) / ATLAS;
        const float v1 = static_cast<float>(i * TITLE_CELL_H + TITLE_H) / ATLAS;
        const MeshData plate = Billboard(title.center, title.size * title.scale,
                                         {0.0f, v0, 1.0f, v1}, glm::vec4(1.0f));
        // The quad already carries atlas uvs here, and trimming interpolates them along with the
        // positions.
        data.Append(TrimmedQuad(plate, title.trim));
    }
    titleMesh_ = Mesh::Create(data);
    titlesDirty_ = false;
}

void MainMenuScenery::Submit(Renderer& renderer) {
    for (PlacedSign& placed : signs_) {
        // A sphere around the pick box stands for the sign. A sign coming into view or leaving it
        // marks the sign meshes as dirty, so this loop must come before the rebuilds.
        const PickBox box = SignPickBounds(placed.sign);
        const bool shown = renderer.camera().SeesSphere(box.center, glm::length(box.halfSize));
        if (shown != placed.shown) signsDirty_ = true;
        placed.shown = shown;
    }
    if (imagesDirty_) RebuildImages();
    if (signsDirty_) RebuildSigns();
    if (titlesDirty_) RebuildTitles();
    // The upload waits until here, so several faces set between two frames cost one upload.
    if (facesDirty_) {
        faceTexture_.Update(faceAtlas_);
        facesDirty_ = false;
    }
    if (titleAtlasDirty_) {
        titleTexture_.Update(titleAtlas_);
        titleAtlasDirty_ = false;
    }
    // The vertices were moved to world space when the meshes were built, so no draw needs a
    // transform of its own.
    const glm::mat4 identity(1.0f);
    // Has to run before the layers are drawn, since it fills their meshes for the current camera.
    CullPieces(renderer.camera());
    renderer.Draw(layers_[STONE], art_.StoneMaterial(), identity);
    renderer.Draw(layers_[PLAIN], art_.FurMaterial(), identity);
    renderer.Draw(signMesh_, art_.FurMaterial(), identity);
    renderer.Draw(layers_[LEAVES], art_.LeafMaterial(), identity);
    renderer.Draw(layers_[FOAM], art_.FoamMaterial(), identity);
    if (!art_.batterySaving())
        renderer.Draw(layers_[SHADOWS], art_.WaterShadowMaterial(), identity);
    renderer.Draw(images_, art_.ImageMaterial(), identity);
    Material face;
    face.transparent = true;
    face.texture = &faceTexture_;
    face.renderOrder = 2;
    renderer.Draw(faceMesh_, face, identity);
    Material title;
    title.transparent = true;
    // Without lighting the title keeps the colours of its picture.
    title.unlit = true;
    title.texture = &titleTexture_;
    title.renderOrder = 4;
    renderer.Draw(titleMesh_, title, identity);
}

void MainMenuScenery::AddPiece(int layer, MeshData mesh) {
    // An empty mesh has no bounds to test against the view, so it is not kept.
    if (mesh.vertices.empty()) return;
    Piece piece;
    piece.layer = layer;
    // Computed before the mesh is moved away in the next step.
    piece.bounds = ComputeBounds(mesh);
    piece.mesh = std::move(mesh);
    pieces_.push_back(std::move(piece));
}

void MainMenuScenery::CullPieces(const PerspectiveCamera& camera) {
    // On the first call the flags are empty while there are pieces, so the sizes differ and the
    // layers get built.
    bool changed = pieceShown_.size() != pieces_.size();
    pieceShown_.resize(pieces_.size(), 0);
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const char shown =
            camera.SeesSphere(pieces_[i].bounds.center, pieces_[i].bounds.radius) ? 1 : 0;
        if (shown != pieceShown_[i]) changed = true;
        pieceShown_[i] = shown;
    }
    // A still camera normally ends here. The second condition makes sure the meshes are created
    // once even if no piece is in view.
    if (!changed && layersBuilt_) return;
    // The buffers are kept between rebuilds: during a camera glide the set changes often.
    for (MeshData& data : layerData_) {
        // Clearing a vector keeps its memory, so the refill needs few or no allocations.
        data.vertices.clear();
        data.indices.clear();
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieceShown_[i])
            layerData_[static_cast<std::size_t>(pieces_[i].layer)].Append(pieces_[i].mesh);
    }
    for (std::size_t layer = 0; layer < LAYER_COUNT; ++layer) {
        Mesh& mesh = layers_[layer];
        // The first pass creates the mesh as dynamic; later passes replace its contents.
        if (mesh.valid()) {
            mesh.Update(layerData_[layer]);
        } else {
            mesh = Mesh::Create(layerData_[layer], MeshUsage::Dynamic);
        }
    }
    layersBuilt_ = true;
}

void MainMenuScenery::BuildDecor() {
    // Stone and wood take the speckled texture; grass, sand and leaves need none, which saves the
    // lookups over the islands' wide areas. Every piece is kept apart so that only those in view
    // go to the renderer: a software rasteriser pays for every vertex it is given.
    auto put = [this](int layer, MeshData piece, const glm::mat4& transform,
                      const glm::vec4& tint = glm::vec4(1.0f)) {
        piece.Transform(transform);
        // White would change nothing, so the pass over the vertices is spared.
        if (tint != glm::vec4(1.0f)) {
            for (Vertex& v : piece.vertices) v.color *= tint;
        }
        AddPiece(layer, std::move(piece));
    };
    // Read once, so the shadows keep the light direction that holds when the scenery is built.
    const glm::vec3 toLight = art_.Lighting().directionToLight;
    // Foam and shadows lie a little above the water so that they do not fight with it for the same
    // depth.
    const float waterY = WATER_LEVEL + SURFACE_LIFT;
    const float yaw = ScreenYaw();
    const glm::vec3 right = ScreenRight();
    const glm::vec3 up = ScreenUp();
    // Templates, made once and copied by put for each place where they are used.
    const MeshData stoneBody = StonePlatformBody();
    const MeshData cap = PlatformCap();
    const MeshData wooden = WoodenPlatform();
    const MeshData platformFoam = FoamRing();
    const MeshData blob = art_.blobQuad();

    auto shadow = [&](const glm::vec3& at, glm::vec2 size, float opacity) {
        // The opacity travels in the alpha of the tint, so shadows of different strength share one
        // layer.
        put(SHADOWS, blob, BlobShadowTransform(toLight, at, waterY, size), {1, 1, 1, opacity});
    };
    auto roundFoam = [&](const glm::vec3& at, float radius) {
        // The ring starts inside the object's radius, at 0.85 of it, so that no gap shows at the
        // waterline, and fades to nothing at 1.4 times the radius.
        put(FOAM,
            SquircleRing(radius * 0.85f, radius * 1.4f, 2.0f, 24, {1, 1, 1, 0.7f}, {1, 1, 1, 0.0f}),
            TurnedAt({at.x, waterY, at.z}, 0.0f));
    };
    auto platform = [&](const glm::vec3& cell, PlatformLook look, bool isWooden) {
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), cell);
        // The wooden platform is a single mesh and ignores the look; a stone one is a tinted body
        // with a cap in the look's colour.
        if (isWooden) {
            put(STONE, wooden, at);
        } else {
            put(STONE, stoneBody, at, STONE_TINT);
            put(STONE, cap, at, PlatformLookColor(look));
        }
        put(FOAM, platformFoam, TurnedAt({cell.x, waterY, cell.z}, 0.0f));
        shadow(cell, glm::vec2(0.98f), 0.42f);
    };
    auto rock = [&](const glm::vec3& at, float size, int seed, bool inWater) {
        // The seed shapes the rock and also turns it, so rocks with different seeds differ in
        // both.
        put(STONE, Rock(size, seed), TurnedAt(at, static_cast<float>(seed) * 1.3f));
        if (inWater) {
            roundFoam(at, size * 0.5f);
            shadow(at + glm::vec3(0, size * 0.25f, 0), glm::vec2(size * 0.8f), 0.3f);
        }
    };
    auto reeds = [&](const glm::vec3& at, float size, int seed, bool inWater) {
        put(PLAIN, Reeds(size, seed), TurnedAt(at, static_cast<float>(seed)));
        if (inWater) roundFoam(at, size * 0.35f);
    };
    auto lily = [&](const glm::vec3& at, bool large, float turn) {
        // The height of the given point is replaced by the water level, so callers can pass a
        // ground point at height 0.
        put(LEAVES, LilyPad(large), TurnedAt({at.x, WATER_LEVEL, at.z}, turn));
    };
    auto island = [&](const glm::vec3& center, const IslandShape& shape) {
        // Turned to the screen's axes, which is what lets onIsland place things by screen right
        // and screen up. The height given in the centre is ignored.
        const glm::mat4 at = TurnedAt({center.x, ISLAND_TOP, center.z}, yaw);
        put(PLAIN, Island(shape, ISLAND_TOP - WATER_LEVEL), at);
        put(FOAM, IslandFoam(shape, ISLAND_TOP - WATER_LEVEL),
            glm::translate(at, {0, SURFACE_LIFT, 0}));
    };
    // A point on an island: (u, v) in its own axes (u along the screen's right).
    auto onIsland = [&](const glm::vec3& center, float u, float v, float y = ISLAND_TOP) {
        // Both directions are level, so the offsets leave y as it is. Rocks at an island's rim
        // pass the water level for y because they stand in the water.
        return glm::vec3(center.x, y, center.z) + right * u + up * v;
    };

    const glm::vec3 play = SignPosition(MenuSign::Play);
    const glm::vec3 create = SignPosition(MenuSign::Create);

    // Main: an island holding both signs, teleporters on either side below it, lilies around.
    {
        // Midway between the two signs' feet and a little up the screen, so both stand on the same
        // island.
        const glm::vec3 c = (play + create) * 0.5f + up * 0.25f;
        const IslandShape shape{{3.3f, 1.8f}, 3};
        island(c, shape);
        put(PLAIN, Bush(0.9f, 1), TurnedAt(onIsland(c, -1.3f, 0.9f), 0.3f));
        put(PLAIN, Bush(0.7f, 2), TurnedAt(onIsland(c, 1.9f, 0.75f), 1.1f));
        put(PLAIN, Flowers(0.8f, 3), TurnedAt(onIsland(c, -0.2f, -0.75f), 0.0f));
        put(PLAIN, Flowers(0.6f, 4), TurnedAt(onIsland(c, 1.3f, -0.55f), 0.0f));
        reeds(onIsland(c, -2.7f, -0.2f), 0.8f, 5, false);
        reeds(onIsland(c, 2.75f, 0.1f), 0.7f, 6, false);
        rock(onIsland(c, 0.4f, 1.35f, WATER_LEVEL), 0.55f, 7, true);
        rock(onIsland(c, -2.95f, 0.55f, WATER_LEVEL), 0.45f, 8, true);
        rock(onIsland(c, 3.2f, -0.7f, WATER_LEVEL), 0.35f, 17, true);

        const glm::vec3 t1 = Ground(MainMenuScreen::Main, 0.3f, 0.22f);
        const glm::vec3 t2 = Ground(MainMenuScreen::Main, 0.78f, 0.3f);
        platform(t1, PlatformLook::Plain, false);
        // Neighbouring platforms are one unit apart along the world's axes, not the screen's.
        platform(t1 + glm::vec3(-1, 0, 0), PlatformLook::Plain, false);
        platform(t1 + glm::vec3(-1, 0, -1), PlatformLook::Plain, true);
        platform(t2, PlatformLook::Plain, false);
        // Both ends carry the number 1, which marks them as a pair. RebuildImages reads these
        // positions to lay the swirls and number plates on the two platforms.
        teleporters_ = {{t1, 1}, {t2, 1}};
        lily(Ground(MainMenuScreen::Main, 0.57f, 0.22f), true, 0.4f);
        lily(Ground(MainMenuScreen::Main, 0.5f, 0.13f), false, 2.0f);
        lily(Ground(MainMenuScreen::Main, 0.8f, 0.1f), false, 3.0f);
        lily(Ground(MainMenuScreen::Main, 0.16f, 0.74f), false, 1.0f);
        lily(Ground(MainMenuScreen::Main, 0.84f, 0.77f), true, 2.6f);
        lily(Ground(MainMenuScreen::Main, 0.62f, 0.79f), false, 4.0f);
        rock(Ground(MainMenuScreen::Main, 0.3f, 0.79f, WATER_LEVEL), 0.4f, 14, true);
        reeds(Ground(MainMenuScreen::Main, 0.1f, 0.35f, WATER_LEVEL), 0.7f, 9, true);
        rock(Ground(MainMenuScreen::Main, 0.92f, 0.45f, WATER_LEVEL), 0.5f, 10, true);
        // Wider views see past the portrait's sides.
        reeds(Ground(MainMenuScreen::Main, -0.25f, 0.55f, WATER_LEVEL), 0.9f, 11, true);
        rock(Ground(MainMenuScreen::Main, -0.4f, 0.3f, WATER_LEVEL), 0.7f, 12, true);
        lily(Ground(MainMenuScreen::Main, -0.15f, 0.2f), true, 1.7f);
        rock(Ground(MainMenuScreen::Main, 1.3f, 0.6f, WATER_LEVEL), 0.6f, 13, true);
        lily(Ground(MainMenuScreen::Main, 1.2f, 0.25f), false, 0.3f);
    }

    // Play and Create: a shore under the two list signs at the top, a rocky islet under the way
    // back, the stage below in open water.
    for (MainMenuScreen screen : {MainMenuScreen::Play, MainMenuScreen::Create}) {
        const bool isPlay = screen == MainMenuScreen::Play;
        // Mirrors the decoration: the same offsets are used on both screens with the sign of u
        // swapped.
        const float side = isPlay ? 1.0f : -1.0f;
        const glm::vec3 a = SignPosition(isPlay ? MenuSign::StandardPuzzles : MenuSign::MyPuzzles);
        const glm::vec3 b =
            SignPosition(isPlay ? MenuSign::FeaturedPuzzles : MenuSign::ImportedPuzzles);
        const glm::vec3 back =
            SignPosition(isPlay ? MenuSign::BackFromPlay : MenuSign::BackFromCreate);
        const glm::vec3 shore = (a + b) * 0.5f + up * 0.6f;
        // The offsets added below reach 16, so the seeds run from 20 to 36 on Play and from 40 to
        // 56 on Create. The two ranges do not meet, nor do they reach Main's seeds, which end at
        // 17.
        const int seed = isPlay ? 20 : 40;
        island(shore, IslandShape{{4.2f, 1.35f}, seed});
        put(PLAIN, Bush(0.8f, seed + 1), TurnedAt(onIsland(shore, -0.1f, 0.7f), 0.5f));
        put(PLAIN, Bush(0.65f, seed + 2), TurnedAt(onIsland(shore, side * 3.0f, 0.5f), 0.2f));
        put(PLAIN, Flowers(0.7f, seed + 3), TurnedAt(onIsland(shore, -side * 2.9f, 0.2f), 0.0f));
        reeds(onIsland(shore, side * -3.7f, 0.3f), 0.75f, seed + 4, false);
        rock(onIsland(shore, 0.2f, -1.15f, WATER_LEVEL), 0.4f, seed + 5, true);

        island(back + up * 0.1f, IslandShape{{1.05f, 0.7f}, seed + 6});
        reeds(onIsland(back, -side * 0.75f, 0.25f), 0.6f, seed + 7, false);
        rock(onIsland(back, side * 0.7f, -0.45f, WATER_LEVEL), 0.4f, seed + 8, true);

        // Around the stage, which lies low and to the right on Play, higher and to the left on
        // Create.
        auto vx = [isPlay](float x) { return isPlay ? x : 1.0f - x; };
        lily(Ground(screen, vx(0.12f), isPlay ? 0.17f : 0.22f), true, 1.1f);
        lily(Ground(screen, vx(0.3f), isPlay ? 0.1f : 0.14f), false, 2.2f);
        if (isPlay) lily(Ground(screen, 0.6f, 0.53f), false, 0.5f);
        reeds(Ground(screen, vx(0.93f), isPlay ? 0.5f : 0.2f, WATER_LEVEL), 0.7f, seed + 9, true);
        rock(Ground(screen, vx(0.07f), isPlay ? 0.3f : 0.08f, WATER_LEVEL), 0.45f, seed + 10, true);
        rock(Ground(screen, vx(0.62f), 0.06f, WATER_LEVEL), 0.35f, seed + 13, true);
        // The far side, for wider views.
        rock(Ground(screen, vx(1.35f), 0.45f, WATER_LEVEL), 0.8f, seed + 11, true);
        reeds(Ground(screen, vx(1.2f), 0.72f, WATER_LEVEL), 0.9f, seed + 12, true);
        lily(Ground(screen, vx(1.25f), 0.2f), true, 0.9f);
        // Outside the portrait view, whose x runs from 0 to 1: this is 1.5 on Play and -0.5 on
        // Create.
        const glm::vec3 far = Ground(screen, vx(1.5f), 0.3f);
        platform(far, PlatformLook::Plain, !isPlay);
        // The second platform lies one cell further out along x, away from the stage; on Create
        // its neighbour is the wooden one.
        platform(far + glm::vec3(side, 0, 0), PlatformLook::Plain, false);
        const glm::vec3 islet = Ground(screen, vx(1.55f), 0.68f);
        island(islet, IslandShape{{1.2f, 0.8f}, seed + 14});
        put(PLAIN, Bush(0.7f, seed + 15), TurnedAt(onIsland(islet, 0.2f, 0.1f), 0.4f));
        reeds(onIsland(islet, -0.8f, -0.1f), 0.6f, seed + 16, false);
    }
}

}  // namespace vexlo::art
