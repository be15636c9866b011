// The game's models, images and materials on the GPU, and how each board piece is drawn.
// Create one per GL context after the window exists.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <vector>

#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh.hpp"
#include "engine/gfx/mesh_batch.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/gfx/texture.hpp"
#include "game/art/hat_models.hpp"
#include "game/art/models.hpp"
#include "game/art/ribbon.hpp"
#include "game/art/tobble_motion.hpp"

namespace vexlo::art {

enum class PlatformLook { Plain, Start, End, SteppedOn };
enum class TopImage { None, Arrow, Jump, Rewind, Teleport };

// One platform as the board view sees it at this moment.
struct PlatformView {
    glm::vec3 position{0.0f};  // the cell, y = 0
    PlatformLook look = PlatformLook::Plain;
    bool wooden = false;
    float modelOffsetY = 0.0f;  // sinking moves the models down (to -2), waves briefly
    float foamScale = 1.0f;
    float appearScale = 1.0f;  // the appearance spin: scale 0 to 1 while turning 180 to 0 degrees
    float appearTurnDegrees = 0.0f;  // clockwise seen from above
    TopImage image = TopImage::None;
    // Clockwise seen from above, like headings: the arrow points +z at 0 and +x at 90.
    float imageTurnDegrees = 0.0f;
    float imageScale = 1.0f;
    glm::vec3 imageOffset{0.0f};  // the image holder's shake, in cells
    glm::vec4 imageColor{1.0f};
    int teleportNumber = 0;  // 1..9 shows the number plate, 0 none

    friend bool operator==(const PlatformView&, const PlatformView&) = default;
};

// The tobble's pose; hops, shrinking, falls and saltos are all poses over time.
struct TobbleView {
    glm::vec3 position{0.0f};  // its feet
    float headingDegrees = 0.0f;  // clockwise seen from above, 0 facing +z
    float scale = 1.0f;
    float squash = 1.0f;  // height stretch (< 1 squashed), width keeps the volume
    float pitchDegrees = 0.0f;  // turn about its side axis through the body (salto)
    float rollDegrees = 0.0f;
    float earFlopDegrees = 0.0f;  // ears further out and down (negative: up and in)
    float eyeOpen = 1.0f;         // 1 open, 0 shut
    glm::vec4 bodyColor{0.98f, 0.72f, 0.42f, 1.0f};
    HatKind hat = HatKind::None;
};

// Puts a motion pose on a view whose position is the tobble's ground position.
TobbleView Posed(TobbleView view, const TobblePose& pose);

// Blended layers on the water ride this far above it, so the swell never hides them: the water's
// grid and a layer's own edges follow the swell only piecewise, a few centimetres apart at worst.
inline constexpr float SURFACE_LIFT = 0.045f;

glm::vec4 PlatformLookColor(PlatformLook look);

// Collects a frame's board pieces into a few batches and draws them in a handful of calls.
// Per frame: Begin(); Add...(); Submit(renderer).
class ArtLibrary final {
public:
    static std::unique_ptr<ArtLibrary> Create();

    // Flat water and foam, no shadows.
    void SetBatterySaving(bool on);
    bool batterySaving() const { return batterySaving_; }
    SceneLighting Lighting() const;

    void Begin();
    void AddPlatform(const PlatformView& platform);
    void AddLily(const glm::vec3& position, bool large, float turnDegrees);
    // `groundY` is the height of whatever is under the tobble (a platform top, or the water).
    void AddTobble(const TobbleView& tobble, float groundY);
    // The splash of a fall at the water line under `position`, `sinceSplash` seconds in.
    void AddSplash(const glm::vec3& position, float sinceSplash);
    // A ring spreading on the water around a platform at `position`, `sinceStart` seconds in.
    void AddRipple(const glm::vec3& position, float sinceStart);
    // The swipe trail over the board (points on the level plane, a little above the tops).
    void AddTrail(const std::vector<TrailPoint>& points, float width, float maxAge, const glm::vec4& color);
    // Draws the water around `focus` and everything added since Begin.
    void Submit(Renderer& renderer, const glm::vec3& focus);

    // The tobble's body transform for a pose (its feet at the origin before the pose).
    static glm::mat4 TobbleTransform(const TobbleView& tobble);
    // Adds the tobble's parts (no shadow) to `batch`: for pictures and other scenes.
    void AddTobbleModel(MeshBatch& batch, const TobbleView& tobble) const;

    // What other scenery in the same water draws with (the main menu's), so that it looks the
    // same and follows the battery-saving setting.
    Material StoneMaterial() const;
    Material LeafMaterial() const;
    Material FurMaterial() const;
    Material FoamMaterial() const;
    Material WaterShadowMaterial() const;  // square blobs
    Material RoundShadowMaterial() const;  // round blobs, on the water
    Material ImageMaterial() const;        // the top images' atlas
    static glm::vec4 ImageRect(TopImage image);
    static glm::vec4 NumberPlateRect(int number);
    const MeshData& blobQuad() const { return blob_; }

private:
    ArtLibrary() = default;
    Material WithSwell(Material material) const;
    // The platforms' own models, shadows and images; the foam is added with every frame.
    void AddPlatformModels(const PlatformView& platform);
    void BuildPlatformBatches();

    // The platforms' models without what lies too deep below the water to show while they stand
    // at rest.
    MeshData stoneBodyAtRest_, woodenAtRest_, foamFade_;
    MeshData stoneBody_, cap_, wooden_, foam_, ripple_, lilyLarge_, lilySmall_, topQuad_, plateQuad_, fur_, face_;
    MeshData earFur_, earInner_, eye_, closedEye_, droplet_, splashRing_, splashFoam_, blob_;
    std::array<MeshData, static_cast<int>(HatKind::Count)> hats_;
    Mesh water_;
    Texture atlas_, stone_, squareBlob_, roundBlob_, trailEdge_;
    MeshBatch platforms_, foams_, images_, lilies_, tobbles_, waterShadows_, groundShadows_, splashRings_,
        splashDrops_, trails_;
    // Most frames show the same board as the one before: the platforms' batches are kept and only
    // rebuilt when a platform's view (the foam's breathing aside) differs from the one they show.
    MeshBatch platformShadows_;
    std::vector<PlatformView> platformViews_;
    std::vector<PlatformView> builtPlatformViews_;
    bool platformBatchesBuilt_ = false;
    bool builtBatterySaving_ = false;
    bool batterySaving_ = false;
};

}  // namespace vexlo::art
