/*
 * Builds the game's meshes and textures once in Create and draws frames from them. A frame calls
 * Begin, then the Add methods, which sort pieces into batches by material, then Submit, which
 * draws the batches in a fixed order. Platforms take a longer way: AddPlatform only records a
 * view, and their batches are rebuilt inside Submit when the recorded list or the battery-saving
 * flag has changed since the last build. That flag is read both while adding and in Submit, so it
 * has to be set before a frame's first Add call.
 */
#include "game/art/art_library.hpp"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/gfx/blob_shadow.hpp"
#include "engine/gfx/mesh_builders.hpp"
#include "game/art/instruction_images.hpp"
#include "game/art/model_helpers.hpp"

namespace vexlo::art {

namespace {

// In pixels. Four columns of 128 make a square atlas of 512 with 16 cells; the four images and ten
// plates fill 14 of them.
constexpr int ATLAS_CELL = 128;
constexpr int ATLAS_COLUMNS = 4;
// Atlas cells: the four top images, then the number plates 0..9.
constexpr int PLATE_CELL = 4;
const glm::vec4 WATER_COLOR = Rgb(84, 164, 182);
const glm::vec4 STONE_COLOR = Rgb(196, 198, 204);
// Shared by the water and by what floats on it. With a different wave, foam and shadows would dip
// under the surface or hover over it.
constexpr SurfaceWave SWELL{0.035f, 3.2f, 0.45f};
// A platform's picker lifts it by less than this; any higher and its models are drawn whole.
constexpr float REST_LIFT = 0.1f;
// Below this height of a platform's models (at rest, and lifted by at most REST_LIFT) the drawn
// water always covers them.
constexpr float HIDDEN_BELOW = WATER_LEVEL - SWELL.amplitude - REST_LIFT;

// Cells run row by row from the texture's origin. Number plate 3 is cell 7, in column 3 of row 1,
// which gives {0.75, 0.25, 1, 0.5}.
glm::vec4 AtlasRect(int cell) {
    const float step = 1.0f / ATLAS_COLUMNS;
    const float u = static_cast<float>(cell % ATLAS_COLUMNS) * step;
    const float v = static_cast<float>(cell / ATLAS_COLUMNS) * step;
    return {u, v, u + step, v + step};
}

Image BuildAtlas() {
    Image atlas(ATLAS_CELL * ATLAS_COLUMNS, ATLAS_CELL * ATLAS_COLUMNS, {255, 255, 255, 0});
    // Uses the same row and column arithmetic as AtlasRect, and the two must stay in step. The
    // image has to be ATLAS_CELL pixels wide and high.
    auto place = [&](const Image& image, int cell) {
        const int x0 = (cell % ATLAS_COLUMNS) * ATLAS_CELL;
        const int y0 = (cell / ATLAS_COLUMNS) * ATLAS_CELL;
        for (int y = 0; y < ATLAS_CELL; ++y) {
            for (int x = 0; x < ATLAS_CELL; ++x) atlas.Set(x0 + x, y0 + y, image.At(x, y));
        }
    };
    // ImageRect takes a TopImage's value minus one as the cell, so these four numbers must follow
    // the order of that enum.
    place(ArrowImage(ATLAS_CELL), 0);
    place(JumpImage(ATLAS_CELL), 1);
    place(RewindImage(ATLAS_CELL), 2);
    place(TeleportImage(ATLAS_CELL), 3);
    for (int n = 0; n < 10; ++n) place(NumberPlateImage(n, ATLAS_CELL), PLATE_CELL + n);
    return atlas;
}

glm::mat4 Translate(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

// The orders in use are 0 for foam, 1 for shadows, 2 for images and trails and 3 for splashes, so
// a splash lies over all the others.
Material Blended(int order) {
    Material m;
    m.transparent = true;
    m.unlit = true;
    m.renderOrder = order;
    return m;
}

// Opaque across the middle, fading to nothing at both long edges.
Image TrailEdgeImage() {
    Image image(4, 32);
    for (int y = 0; y < 32; ++y) {
        // The half samples the middle of a pixel row. Row 0 gets an alpha of 23, and rows 6 to 25
        // are fully opaque.
        const float v = (static_cast<float>(y) + 0.5f) / 32.0f;
        const float edge = glm::clamp((1.0f - std::abs(2.0f * v - 1.0f)) / 0.35f, 0.0f, 1.0f);
        for (int x = 0; x < 4; ++x) image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(edge * 255.0f))});
    }
    return image;
}

}  // namespace

glm::vec4 PlatformLookColor(PlatformLook look) {
    switch (look) {
    case PlatformLook::Plain: return Rgb(214, 208, 196);
    case PlatformLook::Start: return Rgb(120, 176, 236);
    case PlatformLook::End: return Rgb(238, 104, 96);
    case PlatformLook::SteppedOn: return Rgb(138, 208, 128);
    }
    return glm::vec4(1.0f);
}

// Offsets and angles add up and scales multiply, so a neutral pose changes nothing. The eyes take
// the smaller opening: a pose can close them further but not open them wider than the view asks.
// `view` is a copy, so the caller's stays as it was.
TobbleView Posed(TobbleView view, const TobblePose& pose) {
    view.position.y += pose.lift;
    view.squash *= pose.squash;
    view.scale *= pose.scale;
    view.pitchDegrees += pose.pitchDegrees;
    view.rollDegrees += pose.rollDegrees;
    view.headingDegrees += pose.turnDegrees;
    view.earFlopDegrees += pose.earFlopDegrees;
    view.eyeOpen = std::min(view.eyeOpen, pose.eyeOpen);
    return view;
}

std::unique_ptr<ArtLibrary> ArtLibrary::Create() {
    std::unique_ptr<ArtLibrary> art(new ArtLibrary());
    art->stoneBody_ = StonePlatformBody();
    art->cap_ = PlatformCap();
    art->wooden_ = WoodenPlatform();
    // Whole and trimmed bodies are both kept, because AddPlatformModels chooses between them for
    // each platform.
    art->stoneBodyAtRest_ = WithoutTrianglesBelow(art->stoneBody_, HIDDEN_BELOW);
    art->woodenAtRest_ = WithoutTrianglesBelow(art->wooden_, HIDDEN_BELOW);
    art->foam_ = FoamRing();
    art->foamFade_ = FoamFade();
    art->lilyLarge_ = LilyPad(true);
    art->lilySmall_ = LilyPad(false);
    art->topQuad_ = TopImageQuad(0.6f);
    art->plateQuad_ = TopImageQuad(0.3f);
    // Made with zero alpha throughout, after which the loop brightens every second vertex. This
    // relies on SquircleRing storing inner and outer vertices alternately, inner first.
    art->ripple_ = SquircleRing(0.5f, 0.58f, 3.0f, 32, {1, 1, 1, 0.0f}, {1, 1, 1, 0.0f});
    // A thin bright crest fading to both sides.
    for (std::size_t i = 0; i < art->ripple_.vertices.size(); ++i) art->ripple_.vertices[i].color.a = i % 2 == 0 ? 0.9f : 0.0f;
    // Appended after the loop, which would otherwise overwrite its alphas too. It rises to 0.9 at
    // 0.5, where the first ring begins with 0.9, so the crest shows no step.
    art->ripple_.Append(SquircleRing(0.44f, 0.5f, 3.0f, 32, {1, 1, 1, 0.0f}, {1, 1, 1, 0.9f}));
    art->fur_ = TobbleFur();
    art->face_ = TobbleFace();
    art->earFur_ = TobbleEarFur();
    art->earInner_ = TobbleEarInner();
    art->eye_ = TobbleEye();
    art->closedEye_ = TobbleClosedEye();
    art->droplet_ = Droplet();
    // Same method as the ripple with the bright edge on the outside: alpha climbs to 0.95 at 0.5,
    // and the ring appended below fades from there to nothing at 0.6.
    art->splashRing_ = SquircleRing(0.34f, 0.5f, 2.0f, 32, {1, 1, 1, 0.0f}, {1, 1, 1, 0.0f});
    for (std::size_t i = 0; i < art->splashRing_.vertices.size(); ++i) art->splashRing_.vertices[i].color.a = i % 2 == 0 ? 0.0f : 0.95f;
    art->splashRing_.Append(SquircleRing(0.5f, 0.6f, 2.0f, 32, {1, 1, 1, 0.95f}, {1, 1, 1, 0.0f}));
    art->splashFoam_ = SquircleRing(0.0f, 0.32f, 2.0f, 24, {1, 1, 1, 0.7f}, {1, 1, 1, 0.0f});
    // Subdivided so a blob on the water bends with the swell like the water does.
    art->blob_ = BuildPlaneGrid(1.0f, 1.0f, 4, 4);
    // Hats are stored by enumerator value, which AddTobbleModel uses as the index, so `hats_` must
    // have room for HatKind::Count entries.
    for (int kind = 0; kind < static_cast<int>(HatKind::Count); ++kind) {
        art->hats_[static_cast<std::size_t>(kind)] = HatModel(static_cast<HatKind>(kind));
    }
    // The water gets a Mesh of its own because Submit draws it directly; the models above stay
    // vertex data that the Add methods copy into batches.
    art->water_ = Mesh::Create(WaterSurface(60.0f, WATER_COLOR));
    art->atlas_ = Texture::FromImage(BuildAtlas(), TextureFilter::LinearMipmapped);
    art->stone_ = Texture::FromImage(StoneImage(128), TextureFilter::Linear, TextureWrap::Repeat);
    art->squareBlob_ = Texture::FromImage(SoftShapeImage(64, 0.22f, 0.3f), TextureFilter::Linear);
    art->roundBlob_ = Texture::FromImage(SoftShapeImage(64, 0.5f, 0.45f), TextureFilter::Linear);
    art->trailEdge_ = Texture::FromImage(TrailEdgeImage(), TextureFilter::Linear);
    return art;
}

void ArtLibrary::SetBatterySaving(bool on) { batterySaving_ = on; }

// AddPlatformModels and AddTobble take the light's direction from here as well, so changing it
// moves the blob shadows along with the shading.
SceneLighting ArtLibrary::Lighting() const {
    SceneLighting lighting;
    lighting.directionToLight = {-0.55f, 1.0f, 0.2f};
    lighting.lightColor = {0.6f, 0.58f, 0.54f};
    lighting.skyAmbient = {0.46f, 0.5f, 0.56f};
    lighting.groundAmbient = {0.34f, 0.36f, 0.4f};
    lighting.clearColor = batterySaving_ ? WATER_COLOR : WATER_COLOR * 0.8f;
    return lighting;
}

// Leaves out the batches of platforms, their shadows and their images, which are kept from frame
// to frame; BuildPlatformBatches clears them when they are out of date. Without this call the
// previous frame's pieces would be drawn again.
void ArtLibrary::Begin() {
    for (MeshBatch* batch : {&foams_, &lilies_, &tobbles_, &waterShadows_, &groundShadows_, &splashRings_,
                             &splashDrops_, &trails_}) {
        batch->Clear();
    }
    platformViews_.clear();
}

void ArtLibrary::AddPlatform(const PlatformView& platform) {
    if (platform.appearScale <= 0.0f) return;
    const float waterY = WATER_LEVEL + SURFACE_LIFT;
    // The foam's inner band lies inside a standing stone column, which hides it; a column that
    // appears, pulses, sinks or rises does not always.
    const bool bandHidden =
        !platform.wooden && platform.appearScale >= 1.0f && std::abs(platform.modelOffsetY) <= REST_LIFT;
    if (platform.foamScale > 0.0f) {
        // Foam goes into a batch that is refilled for each frame, so it can be animated without
        // touching the kept platform batches.
        foams_.Add(bandHidden ? foamFade_ : foam_, glm::scale(Translate({platform.position.x, waterY, platform.position.z}),
                                     glm::vec3(platform.foamScale * platform.appearScale)));
    }
    PlatformView models = platform;
    // The foam has been dealt with above. Left in the recorded view, a changing foam scale would
    // make the list differ from the last one and force a rebuild on each such frame.
    models.foamScale = 0.0f;
    platformViews_.push_back(models);
}

void ArtLibrary::BuildPlatformBatches() {
    // Compares whole lists, order included, so the same platforms added in another order cause a
    // rebuild. The flag is compared separately because the views do not carry it, though it
    // decides on models and shadows.
    if (platformBatchesBuilt_ && builtBatterySaving_ == batterySaving_ && platformViews_ == builtPlatformViews_) return;
    for (MeshBatch* batch : {&platforms_, &platformShadows_, &images_}) batch->Clear();
    for (const PlatformView& platform : platformViews_) AddPlatformModels(platform);
    for (MeshBatch* batch : {&platforms_, &platformShadows_, &images_}) {
        // This upload is what Submit's drawKept relies on; an empty batch is skipped in both
        // places.
        if (!batch->empty()) batch->Upload();
    }
    builtPlatformViews_ = platformViews_;
    builtBatterySaving_ = batterySaving_;
    platformBatchesBuilt_ = true;
}

void ArtLibrary::AddPlatformModels(const PlatformView& platform) {
    // The factor added last acts first: a model is shifted by modelOffsetY, then scaled, turned
    // and moved into place. The shift is therefore scaled too, which is why `top` below multiplies
    // it by appearScale.
    glm::mat4 base = Translate(platform.position);
    base = glm::rotate(base, glm::radians(platform.appearTurnDegrees), {0, 1, 0});
    base = glm::scale(base, glm::vec3(platform.appearScale));
    const glm::mat4 model = glm::translate(base, {0.0f, platform.modelOffsetY, 0.0f});

    // The deep part of a column costs the software rasteriser many small triangles that the
    // water then paints over; appearing, pulsing or lifted high it can show, and without the
    // water (battery saving) it always does.
    const bool atRest = !batterySaving_ && platform.appearScale >= 1.0f && platform.modelOffsetY <= REST_LIFT;
    if (platform.wooden) {
        // A sinking platform, with a negative modelOffsetY, still counts as at rest here, since
        // going down only hides more of it. AddPlatform's test for the foam band has to use the
        // absolute value instead.
        platforms_.Add(atRest ? woodenAtRest_ : wooden_, model);
    } else {
        platforms_.Add(atRest ? stoneBodyAtRest_ : stoneBody_, model, STONE_COLOR);
        platforms_.Add(cap_, model, PlatformLookColor(platform.look));
    }
    const float waterY = WATER_LEVEL + SURFACE_LIFT;
    // A platform that has sunk below the water line throws no shadow on it.
    const float top = platform.position.y + platform.modelOffsetY * platform.appearScale;
    if (!batterySaving_ && top > WATER_LEVEL) {
        // The shadow is cast from the height of the top, so this is the platform's position with
        // its y replaced by `top`.
        const glm::vec3 corner = platform.position + glm::vec3(0.0f, top - platform.position.y, 0.0f);
        platformShadows_.Add(blob_, BlobShadowTransform(Lighting().directionToLight, corner, waterY,
                                                        glm::vec2(0.98f * platform.appearScale)),
                             {1, 1, 1, BlobShadowOpacity(0.0f, 0.42f)});
    }

    // On stone the image clears the cap by lying 0.03 higher than on wood. The extra 0.004 keeps
    // it from sharing a plane with the surface, which would flicker.
    const float imageY = (platform.wooden ? 0.0f : 0.03f) + 0.004f;
    if (platform.image != TopImage::None && platform.imageScale > 0.0f) {
        // Built on `model`, so the image sinks, turns and grows with its platform. imageScale
        // comes last and so leaves imageOffset unscaled.
        glm::mat4 at = glm::translate(model, glm::vec3(0.0f, imageY, 0.0f) + platform.imageOffset);
        at = glm::rotate(at, glm::radians(platform.imageTurnDegrees), {0, 1, 0});
        images_.Add(topQuad_, glm::scale(at, glm::vec3(platform.imageScale)), platform.imageColor,
                    ImageRect(platform.image));
    }
    // Zero or less means no plate, and a number above 9 has none in the atlas.
    if (platform.teleportNumber > 0 && platform.teleportNumber <= 9) {
        // Another 0.002 higher than the top image, so that the plate lies over it where the two
        // overlap.
        images_.Add(plateQuad_, glm::translate(model, {0.26f, imageY + 0.002f, -0.26f}), platform.imageColor,
                    NumberPlateRect(platform.teleportNumber));
    }
}

void ArtLibrary::AddLily(const glm::vec3& position, bool large, float turnDegrees) {
    // The given y is ignored: a lily lies at the water level and moves only with the swell that
    // LeafMaterial adds.
    const glm::mat4 model =
        glm::rotate(Translate({position.x, WATER_LEVEL, position.z}), glm::radians(turnDegrees), {0, 1, 0});
    lilies_.Add(large ? lilyLarge_ : lilySmall_, model);
}

glm::mat4 ArtLibrary::TobbleTransform(const TobbleView& tobble) {
    glm::mat4 m = Translate(tobble.position);
    constexpr float TOBBLE_SIZE = 1.2f;
    // A turn of +90 degrees about y takes +z to +x: clockwise seen from above in the game's view.
    m = glm::rotate(m, glm::radians(tobble.headingDegrees), {0, 1, 0});
    m = glm::scale(m, glm::vec3(tobble.scale * TOBBLE_SIZE));
    // Saltos and tumbles turn about the middle of the body, not the feet.
    const glm::vec3 middle(0.0f, 0.25f, 0.0f);
    // Reading backwards, the body's middle moves to the origin, roll and pitch turn it, and it
    // moves back. The 0.25 is in model units, before scaling: 0.3 at a scale of 1.
    m = glm::translate(m, middle);
    m = glm::rotate(m, glm::radians(tobble.pitchDegrees), {1, 0, 0});
    m = glm::rotate(m, glm::radians(tobble.rollDegrees), {0, 0, 1});
    m = glm::translate(m, -middle);
    // Keeps the volume, since width * width * squash is 1: a squash of 0.64 widens the body to
    // 1.25. The floor of 0.05 avoids a division by zero and limits the width to about 4.5.
    const float width = 1.0f / std::sqrt(std::max(0.05f, tobble.squash));
    // Acts before the turns, so the squash follows the body's own axes and presses it towards the
    // origin between its feet.
    return glm::scale(m, {width, tobble.squash, width});
}

// The target batch is a parameter, so the model can be put into a batch other than `tobbles_`. No
// shadow is added here; AddTobble does that.
void ArtLibrary::AddTobbleModel(MeshBatch& batch, const TobbleView& tobble) const {
    if (tobble.scale <= 0.0f) return;
    const glm::mat4 model = TobbleTransform(tobble);
    batch.Add(fur_, model, tobble.bodyColor);
    batch.Add(face_, model);
    for (float side : {-1.0f, 1.0f}) {
        // The helper's transform is relative to the body. Multiplying by `model` on the left makes
        // ears, eyes and hat turn and squash with it.
        const glm::mat4 ear = model * TobbleEarTransform(side, tobble.earFlopDegrees);
        batch.Add(earFur_, ear, tobble.bodyColor);
        batch.Add(earInner_, ear);
        // A nearly shut eye reads better as a lid line than as a squeezed sliver.
        if (tobble.eyeOpen > 0.2f) {
            batch.Add(eye_, model * TobbleEyeTransform(side, tobble.eyeOpen));
        } else {
            // Passes an opening of 1 so that the lid line is not itself flattened by the nearly
            // shut eye.
            batch.Add(closedEye_, model * TobbleEyeTransform(side, 1.0f));
        }
    }
    if (tobble.hat != HatKind::None) batch.Add(hats_[static_cast<std::size_t>(tobble.hat)], model * TobbleHatSlot());
}

void ArtLibrary::AddTobble(const TobbleView& tobble, float groundY) {
    // Tested here as well, because AddTobbleModel's own return would not stop the shadow from
    // being added.
    if (tobble.scale <= 0.0f) return;
    AddTobbleModel(tobbles_, tobble);
    const glm::mat4 model = TobbleTransform(tobble);
    const float height = tobble.position.y - groundY;
    // A tobble up to 0.2 below the ground keeps its shadow, so a small dip does not make it blink
    // out; one that has dropped further has none.
    if (!batterySaving_ && height > -0.2f) {
        // Ground within 0.05 above the water level counts as water. Its shadow goes into the batch
        // that bends with the swell, others into one that Submit draws still.
        const bool onWater = groundY <= WATER_LEVEL + 0.05f;
        const float surface = groundY + (onWater ? SURFACE_LIFT : 0.003f);
        // Taken through the whole transform, so during a salto the shadow follows the body instead
        // of the feet.
        const glm::vec3 middle = glm::vec3(model * glm::vec4(0.0f, 0.2f, 0.0f, 1.0f));
        (onWater ? waterShadows_ : groundShadows_)
            .Add(blob_, BlobShadowTransform(Lighting().directionToLight, middle, surface, glm::vec2(0.55f * tobble.scale)),
                 {1, 1, 1, BlobShadowOpacity(std::max(0.0f, height), 0.5f)}, {0, 0, 1, 1});
    }
}

void ArtLibrary::AddSplash(const glm::vec3& position, float sinceSplash) {
    const SplashState splash = SplashAt(sinceSplash);
    // Ring and drops can end at different times, so only a splash with neither left is dropped.
    if (splash.ringAlpha <= 0.0f && splash.drops.empty()) return;
    const glm::vec3 water(position.x, WATER_LEVEL + SURFACE_LIFT, position.z);
    // The foam patch added next grows more slowly than this ring, to 0.9 when the ring is at 1,
    // and fades sooner because its alpha is squared: 0.5 becomes 0.25.
    splashRings_.Add(splashRing_, glm::scale(Translate(water), glm::vec3(splash.ringScale)), {1, 1, 1, splash.ringAlpha});
    // A white patch of churned water inside the ring while it is young.
    splashRings_.Add(splashFoam_, glm::scale(Translate(water), glm::vec3(0.5f + 0.4f * splash.ringScale)),
                     {1, 1, 1, splash.ringAlpha * splash.ringAlpha});
    for (const SplashParticle& drop : splash.drops) {
        splashDrops_.Add(droplet_, glm::scale(Translate(water + drop.offset), glm::vec3(drop.size)),
                         {0.9f, 0.97f, 1.0f, drop.alpha});
    }
}

void ArtLibrary::AddRipple(const glm::vec3& position, float sinceStart) {
    const RippleState ripple = RippleAt(sinceStart);
    if (ripple.alpha <= 0.0f) return;
    const glm::vec3 water(position.x, WATER_LEVEL + SURFACE_LIFT, position.z);
    // Ripples share the foam batch and so its swell and blending. At a ripple scale of 1 the
    // crest, modelled at 0.5, lies 0.7 from the centre.
    foams_.Add(ripple_, glm::scale(Translate(water), glm::vec3(ripple.scale * 1.4f, 1.0f, ripple.scale * 1.4f)),
               {1, 1, 1, ripple.alpha});
}

void ArtLibrary::AddTrail(const std::vector<TrailPoint>& points, float width, float maxAge, const glm::vec4& color) {
    // The identity matrix means that the ribbon is built straight from the points, which must
    // already be in world space.
    trails_.Add(BuildRibbon(points, width, maxAge, color), glm::mat4(1.0f));
}

// Battery saving replaces the water with a flat clear colour, so pieces that kept the swell would
// bob on a still surface.
Material ArtLibrary::WithSwell(Material material) const {
    if (!batterySaving_) material.wave = SWELL;
    return material;
}

// The material points at a texture owned by this library, as the shadow and image materials do, so
// the library must outlive their use.
Material ArtLibrary::StoneMaterial() const {
    Material stone;
    // Battery saving draws the stone in its plain colour, without the speckled texture.
    if (!batterySaving_) stone.texture = &stone_;
    stone.specular = 0.1f;
    return stone;
}

Material ArtLibrary::LeafMaterial() const {
    Material leaf;
    leaf.doubleSided = true;
    leaf.specular = 0.12f;
    return WithSwell(leaf);
}

Material ArtLibrary::FurMaterial() const {
    Material fur;
    fur.specular = 0.15f;
    return fur;
}

Material ArtLibrary::FoamMaterial() const { return WithSwell(Blended(0)); }

Material ArtLibrary::WaterShadowMaterial() const {
    // The dark tint is set here, while the opacity of each single shadow comes from the alpha its
    // Add call passes.
    Material blob = Blended(1);
    blob.baseColor = Rgb(20, 48, 70, 1.0f);
    blob.texture = &squareBlob_;
    return WithSwell(blob);
}

Material ArtLibrary::RoundShadowMaterial() const {
    Material blob = WaterShadowMaterial();
    blob.texture = &roundBlob_;
    return blob;
}

Material ArtLibrary::ImageMaterial() const {
    Material sprite = Blended(2);
    sprite.texture = &atlas_;
    return sprite;
}

// A value of 0 would give -1 and is raised to the first cell, so a caller has to skip
// TopImage::None itself, as AddPlatformModels does.
glm::vec4 ArtLibrary::ImageRect(TopImage image) { return AtlasRect(std::max(0, static_cast<int>(image) - 1)); }

// Numbers out of range end at the nearest plate: 12 shows 9.
glm::vec4 ArtLibrary::NumberPlateRect(int number) { return AtlasRect(PLATE_CELL + std::clamp(number, 0, 9)); }

// `focus` moves only the water, in steps of 4: an x of 5.9 places it at 4 and one of 6.1 at 8.
// Solid pieces are drawn before the blended ones, which need them in the depth buffer to be hidden
// behind them.
void ArtLibrary::Submit(Renderer& renderer, const glm::vec3& focus) {
    // In battery saving the clear colour is the water: one flat surface, no pass over every pixel.
    if (!batterySaving_) {
        // The water follows the view in whole texture tiles so its pattern never slides with the camera.
        const glm::vec3 at(std::round(focus.x / 4.0f) * 4.0f, WATER_LEVEL, std::round(focus.z / 4.0f) * 4.0f);
        Material water;
        water.specular = 0.3f;
        water.shininess = 40.0f;
        water.wave = SWELL;
        renderer.Draw(water_, water, Translate(at));
    }
    const glm::mat4 identity(1.0f);
    // Uploads on each call, as these batches are refilled for each frame.
    auto draw = [&](MeshBatch& batch, const Material& material) {
        if (!batch.empty()) renderer.Draw(batch.Upload(), material, identity);
    };
    // Has to run after the frame's last AddPlatform and before the first drawKept, which reads
    // what it uploaded.
    BuildPlatformBatches();
    // Takes a const batch and draws what is already uploaded, so unchanged platforms cost no new
    // upload.
    auto drawKept = [&](const MeshBatch& batch, const Material& material) {
        if (!batch.empty()) renderer.Draw(batch.uploaded(), material, identity);
    };
    drawKept(platforms_, StoneMaterial());
    draw(lilies_, LeafMaterial());
    draw(tobbles_, FurMaterial());
    draw(foams_, FoamMaterial());
    // The platforms' shadows and the tobble's are one colour, so the order they blend in does not show.
    drawKept(platformShadows_, WaterShadowMaterial());
    draw(waterShadows_, WaterShadowMaterial());
    // Keeps the tint and order of the water shadows but clears the wave, since shadows on solid
    // ground must not move with the swell.
    Material groundBlob = WaterShadowMaterial();
    groundBlob.texture = &roundBlob_;
    groundBlob.wave = {};
    draw(groundShadows_, groundBlob);
    drawKept(images_, ImageMaterial());
    Material trail = Blended(2);
    trail.texture = &trailEdge_;
    // The ribbon can be seen from either side, depending on the way the trail runs.
    trail.doubleSided = true;
    draw(trails_, trail);
    draw(splashRings_, Blended(3));
    Material drop = Blended(3);
    // Undoes Blended's unlit flag so that the light and the highlight set below shape the drops.
    drop.unlit = false;
    drop.specular = 0.5f;
    draw(splashDrops_, drop);
}

}  // namespace vexlo::art
