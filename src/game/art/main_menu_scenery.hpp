// The main menu's 3D scenery: the three screens side by side on the water (Main in the middle,
// Play to its right, Create to its left), each seen by the menu camera from its own position.
// It holds the islands, rocks, reeds, lilies, the decorative platforms and teleporters, the
// wooden signs that act as the menu's buttons, the three screen titles, and the stages where
// the background level plays on the Play and Create screens.
//
// Per frame: Renderer::Begin(camera, ...); ArtLibrary::Begin(); the background level's platforms
// and tobble through the ArtLibrary; scenery.Submit(renderer); art.Submit(renderer,
// MainMenuScenery::FocusOf(camera position)); Renderer::End(). The static scenery goes out in a
// handful of draw calls, built from the pieces the frame's camera sees; the signs and titles are
// rebuilt only when their scale, picture or visibility changes.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <optional>

#include "core/level/level_description.hpp"
#include "core/ui/menu/main_menu_screen.hpp"
#include "core/ui/menu/main_menu_view.hpp"
#include "engine/gfx/camera.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/mesh.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/gfx/texture.hpp"
#include "game/art/art_library.hpp"
#include "game/art/scenery_models.hpp"
#include "game/art/text_picture.hpp"

namespace vexlo::art {

// A box turned in space, for picking: a point is inside when its offset from `center`, measured
// along each axis, is within the half size on that axis.
struct PickBox {
    glm::vec3 center{0.0f};
    std::array<glm::vec3, 3> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0),
                                  glm::vec3(0, 0, 1)};  // unit, orthogonal
    glm::vec3 halfSize{0.0f};

    // The distance along the ray to where it enters the box, none when it misses.
    std::optional<float> Hit(const Ray& ray) const;
    // The eight corners, to project them.
    std::array<glm::vec3, 8> Corners() const;
};

// The eight signs, in the order of the menu's fields.
inline constexpr std::array<MenuSign, 8> MENU_SIGNS = {
    MenuSign::Play,
    MenuSign::StandardPuzzles,
    MenuSign::FeaturedPuzzles,
    MenuSign::BackFromPlay,
    MenuSign::Create,
    MenuSign::MyPuzzles,
    MenuSign::ImportedPuzzles,
    MenuSign::BackFromCreate,
};

// The dark brown a face picture is drawn in when it is white text.
inline const glm::vec4 SIGN_INK{0.33f, 0.2f, 0.1f, 1.0f};

class MainMenuScenery final {
  public:
    static std::unique_ptr<MainMenuScenery> Create(const ArtLibrary& art);

    // The menu's camera: the level camera's fixed viewing direction and field of view (60 degrees
    // up and down in portrait, kept as wide for narrower windows), at `position`.
    static PerspectiveCamera Camera(const glm::vec3& position, float aspect);
    static glm::vec3 CameraForward();
    static glm::vec3 CameraPosition(MainMenuScreen screen);
    // Where a camera at `cameraPosition` looks on the level plane: centre the water there.
    static glm::vec3 FocusOf(const glm::vec3& cameraPosition);

    // The screen a sign stands on (Main for the gear and the appearance button, which are not
    // signs).
    static MainMenuScreen ScreenOf(MenuSign sign);

    // Where a sign stands: the foot of its post, the point its pop and pulse scale about.
    glm::vec3 SignPosition(MenuSign sign) const;
    // The middle of its board, at full scale.
    glm::vec3 SignBoardCenter(MenuSign sign) const;
    // The box around its board and posts at its present scale.
    PickBox SignPickBounds(MenuSign sign) const;
    // The nearest sign the ray meets, among those shown (scale above 0).
    std::optional<MenuSign> PickSign(const Ray& ray) const;
    // The corner of the board where a badge ("NEW!") goes: its upper right, a little in front.
    glm::vec3 SignBadgePosition(MenuSign sign) const;
    void SetSignScale(MenuSign sign, float scale);
    float SignScale(MenuSign sign) const;

    // The size a face picture is best drawn at; its aspect is the face's.
    glm::ivec2 SignFacePixelSize(MenuSign sign) const;
    // Where the face picture lies in the faces' texture (u0, v0, u1, v1).
    glm::vec4 SignFaceUvRect(MenuSign sign) const;
    // The picture on the sign's face, stretched to the face: its colours times `ink` (white text
    // comes out burnt into the wood). An empty picture clears the face. The two ways back start
    // with a bold arrow toward Main; every other face starts empty.
    void SetSignFace(MenuSign sign, const Image& picture, const glm::vec4& ink = SIGN_INK);
    const Texture& signFaceTexture() const { return faceTexture_; }

    // How sign texts and titles are best painted (PaintText) to match the scenery: sign texts in
    // white for the ink to tint, titles with an outline and a shadow, the game's name warmer.
    static TextPaint SignTextPaint();
    static TextPaint TitlePaint(MainMenuScreen screen);

    // The screen's title floats facing the camera near the top of its view.
    glm::vec3 TitlePosition(MainMenuScreen screen) const;
    // Width and height of the title's plate at scale 1, in world units.
    glm::vec2 TitleSize(MainMenuScreen screen) const;
    glm::ivec2 TitlePixelSize() const;
    // The title's picture in its own colours, fitted into the plate keeping its aspect.
    void SetTitle(MainMenuScreen screen, const Image& picture);
    void SetTitleScale(MainMenuScreen screen, float scale);

    // The background level's start platform on the Play and Create screens (none on Main): the
    // level's cell (0, 0, 0) sits here, its tobble resting on it.
    static std::optional<glm::vec3> StageOrigin(MainMenuScreen screen);
    // A level that runs for ever by itself on that stage: a loop of turns from the start.
    static LevelDescription StageLevel(MainMenuScreen screen);

    // The pair numbers on the scenery's teleporters, for colour-blind mode.
    void SetTeleporterNumbersVisible(bool visible);
    bool teleporterNumbersVisible() const { return teleporterNumbers_; }

    // Draws for the frame begun on `renderer`, culled by its camera.
    void Submit(Renderer& renderer);

  private:
    struct PlacedSign {
        MenuSign sign = MenuSign::Play;
        MainMenuScreen screen = MainMenuScreen::Main;
        SignShape shape;
        glm::vec3 foot{0.0f};
        glm::mat4 frame{1.0f};  // the sign's own frame in the world at scale 1
        float scale = 1.0f;
        bool shown = false;  // in the last frame's view
        glm::vec4 ink{1.0f};
        glm::vec4 faceTrim{0.0f};  // the part of the face its picture covers
        MeshData model, face;
    };
    struct Title {
        glm::vec3 center{0.0f};
        glm::vec2 size{0.0f};
        float scale = 1.0f;
        glm::vec4 trim{0.0f};
    };

    // The static scenery's layers, each drawn in one call from the pieces in view.
    enum Layer { STONE, PLAIN, LEAVES, FOAM, SHADOWS, LAYER_COUNT };
    struct Piece {
        int layer = STONE;
        MeshData mesh;  // in world space
        BoundingSphere bounds;
    };

    explicit MainMenuScenery(const ArtLibrary& art) : art_(art) {}
    void AddPiece(int layer, MeshData mesh);
    // Rebuilds the layers when the set of pieces in view has changed.
    void CullPieces(const PerspectiveCamera& camera);
    void Build();
    void BuildDecor();
    void RebuildImages();
    void RebuildSigns();
    void RebuildTitles();
    const PlacedSign* Find(MenuSign sign) const;
    PlacedSign* Find(MenuSign sign);

    const ArtLibrary& art_;
    std::array<PlacedSign, 8> signs_;
    std::array<Title, 3> titles_;
    std::vector<Piece> pieces_;
    std::vector<char> pieceShown_;
    std::array<Mesh, LAYER_COUNT> layers_;
    std::array<MeshData, LAYER_COUNT> layerData_;
    bool layersBuilt_ = false;
    Mesh images_, signMesh_, faceMesh_, titleMesh_;
    struct Teleporter {
        glm::vec3 position;
        int number;
    };
    std::vector<Teleporter> teleporters_;
    Image faceAtlas_, titleAtlas_;
    Texture faceTexture_, titleTexture_;
    bool teleporterNumbers_ = false;
    bool imagesDirty_ = true, signsDirty_ = true, facesDirty_ = true, titlesDirty_ = true,
         titleAtlasDirty_ = true;
};

}  // namespace vexlo::art
