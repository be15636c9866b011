#include "game/art/art_library.hpp"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/gfx/blob_shadow.hpp"
#include "engine/gfx/mesh_builders.hpp"
#include "game/art/instruction_images.hpp"

namespace vexlo::art {

namespace {

constexpr int ATLAS_CELL = 128;
constexpr int ATLAS_COLUMNS = 4;
// Atlas cells: the four top images, then the number plates 0..9.
constexpr int PLATE_CELL = 4;
constexpr float SURFACE_LIFT = 0.015f;  // blended layers ride just above the water

glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

const glm::vec4 WATER_COLOR = Rgb(84, 164, 182);
const glm::vec4 STONE_COLOR = Rgb(196, 198, 204);
const SurfaceWave SWELL{0.035f, 3.2f, 0.45f};

glm::vec4 LookColor(PlatformLook look) {
    switch (look) {
    case PlatformLook::Plain: return Rgb(214, 208, 196);
    case PlatformLook::Start: return Rgb(120, 176, 236);
    case PlatformLook::End: return Rgb(238, 104, 96);
    case PlatformLook::SteppedOn: return Rgb(138, 208, 128);
    }
    return glm::vec4(1.0f);
}

glm::vec4 AtlasRect(int cell) {
    const float step = 1.0f / ATLAS_COLUMNS;
    const float u = static_cast<float>(cell % ATLAS_COLUMNS) * step;
    const float v = static_cast<float>(cell / ATLAS_COLUMNS) * step;
    return {u, v, u + step, v + step};
}

Image BuildAtlas() {
    Image atlas(ATLAS_CELL * ATLAS_COLUMNS, ATLAS_CELL * ATLAS_COLUMNS, {255, 255, 255, 0});
    auto place = [&](const Image& image, int cell) {
        const int x0 = (cell % ATLAS_COLUMNS) * ATLAS_CELL;
        const int y0 = (cell / ATLAS_COLUMNS) * ATLAS_CELL;
        for (int y = 0; y < ATLAS_CELL; ++y) {
            for (int x = 0; x < ATLAS_CELL; ++x) atlas.Set(x0 + x, y0 + y, image.At(x, y));
        }
    };
    place(ArrowImage(ATLAS_CELL), 0);
    place(JumpImage(ATLAS_CELL), 1);
    place(RewindImage(ATLAS_CELL), 2);
    place(TeleportImage(ATLAS_CELL), 3);
    for (int n = 0; n < 10; ++n) place(NumberPlateImage(n, ATLAS_CELL), PLATE_CELL + n);
    return atlas;
}

glm::mat4 Translate(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

Material Blended(int order) {
    Material m;
    m.transparent = true;
    m.unlit = true;
    m.renderOrder = order;
    return m;
}

}  // namespace

std::unique_ptr<ArtLibrary> ArtLibrary::Create() {
    std::unique_ptr<ArtLibrary> art(new ArtLibrary());
    art->stoneBody_ = StonePlatformBody();
    art->cap_ = PlatformCap();
    art->wooden_ = WoodenPlatform();
    art->foam_ = FoamRing();
    art->lilyLarge_ = LilyPad(true);
    art->lilySmall_ = LilyPad(false);
    art->topQuad_ = TopImageQuad(0.6f);
    art->plateQuad_ = TopImageQuad(0.3f);
    art->fur_ = TobbleFur();
    art->face_ = TobbleFace();
    art->droplet_ = Droplet();
    // Subdivided so a blob on the water bends with the swell like the water does.
    art->blob_ = BuildPlaneGrid(1.0f, 1.0f, 4, 4);
    for (int kind = 0; kind < static_cast<int>(HatKind::Count); ++kind) {
        art->hats_[static_cast<std::size_t>(kind)] = HatModel(static_cast<HatKind>(kind));
    }
    art->water_ = Mesh::Create(WaterSurface(60.0f, WATER_COLOR));
    art->atlas_ = Texture::FromImage(BuildAtlas(), TextureFilter::LinearMipmapped);
    art->stone_ = Texture::FromImage(StoneImage(128), TextureFilter::Linear, TextureWrap::Repeat);
    art->squareBlob_ = Texture::FromImage(SoftShapeImage(64, 0.22f, 0.3f), TextureFilter::Linear);
    art->roundBlob_ = Texture::FromImage(SoftShapeImage(64, 0.5f, 0.45f), TextureFilter::Linear);
    return art;
}

void ArtLibrary::SetBatterySaving(bool on) { batterySaving_ = on; }

SceneLighting ArtLibrary::Lighting() const {
    SceneLighting lighting;
    lighting.directionToLight = {-0.55f, 1.0f, 0.2f};
    lighting.lightColor = {0.6f, 0.58f, 0.54f};
    lighting.skyAmbient = {0.46f, 0.5f, 0.56f};
    lighting.groundAmbient = {0.34f, 0.36f, 0.4f};
    lighting.clearColor = batterySaving_ ? WATER_COLOR : WATER_COLOR * 0.8f;
    return lighting;
}

void ArtLibrary::Begin() {
    for (MeshBatch* batch : {&platforms_, &foams_, &images_, &lilies_, &tobbles_, &waterShadows_, &groundShadows_,
                             &splashRings_, &splashDrops_}) {
        batch->Clear();
    }
}

void ArtLibrary::AddPlatform(const PlatformView& platform) {
    if (platform.appearScale <= 0.0f) return;
    glm::mat4 base = Translate(platform.position);
    base = glm::rotate(base, glm::radians(platform.appearTurnDegrees), {0, 1, 0});
    base = glm::scale(base, glm::vec3(platform.appearScale));
    const glm::mat4 model = glm::translate(base, {0.0f, platform.modelOffsetY, 0.0f});

    if (platform.wooden) {
        platforms_.Add(wooden_, model);
    } else {
        platforms_.Add(stoneBody_, model, STONE_COLOR);
        platforms_.Add(cap_, model, LookColor(platform.look));
    }
    const float waterY = WATER_LEVEL + SURFACE_LIFT;
    if (platform.foamScale > 0.0f) {
        foams_.Add(foam_, glm::scale(Translate({platform.position.x, waterY, platform.position.z}),
                                     glm::vec3(platform.foamScale * platform.appearScale)));
    }
    // A platform that has sunk below the water line throws no shadow on it.
    const float top = platform.position.y + platform.modelOffsetY * platform.appearScale;
    if (!batterySaving_ && top > WATER_LEVEL) {
        const glm::vec3 corner = platform.position + glm::vec3(0.0f, top - platform.position.y, 0.0f);
        waterShadows_.Add(blob_, BlobShadowTransform(Lighting().directionToLight, corner, waterY,
                                                     glm::vec2(0.98f * platform.appearScale)),
                          {1, 1, 1, BlobShadowOpacity(0.0f, 0.42f)});
    }

    const float imageY = (platform.wooden ? 0.0f : 0.03f) + 0.004f;
    if (platform.image != TopImage::None && platform.imageScale > 0.0f) {
        glm::mat4 at = glm::translate(model, {0.0f, imageY, 0.0f});
        at = glm::rotate(at, glm::radians(platform.imageTurnDegrees), {0, 1, 0});
        images_.Add(topQuad_, glm::scale(at, glm::vec3(platform.imageScale)), platform.imageColor,
                    AtlasRect(static_cast<int>(platform.image) - 1));
    }
    if (platform.teleportNumber > 0 && platform.teleportNumber <= 9) {
        images_.Add(plateQuad_, glm::translate(model, {0.26f, imageY + 0.002f, -0.26f}), platform.imageColor,
                    AtlasRect(PLATE_CELL + platform.teleportNumber));
    }
}

void ArtLibrary::AddLily(const glm::vec3& position, bool large, float turnDegrees) {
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
    m = glm::translate(m, middle);
    m = glm::rotate(m, glm::radians(tobble.pitchDegrees), {1, 0, 0});
    m = glm::rotate(m, glm::radians(tobble.rollDegrees), {0, 0, 1});
    m = glm::translate(m, -middle);
    const float width = 1.0f / std::sqrt(std::max(0.05f, tobble.squash));
    return glm::scale(m, {width, tobble.squash, width});
}

void ArtLibrary::AddTobble(const TobbleView& tobble, float groundY) {
    if (tobble.scale <= 0.0f) return;
    const glm::mat4 model = TobbleTransform(tobble);
    tobbles_.Add(fur_, model, tobble.bodyColor);
    tobbles_.Add(face_, model);
    if (tobble.hat != HatKind::None) tobbles_.Add(hats_[static_cast<std::size_t>(tobble.hat)], model * TobbleHatSlot());
    const float height = tobble.position.y - groundY;
    if (!batterySaving_ && height > -0.2f) {
        const bool onWater = groundY <= WATER_LEVEL + 0.05f;
        const float surface = groundY + (onWater ? SURFACE_LIFT : 0.003f);
        const glm::vec3 middle = glm::vec3(model * glm::vec4(0.0f, 0.2f, 0.0f, 1.0f));
        (onWater ? waterShadows_ : groundShadows_)
            .Add(blob_, BlobShadowTransform(Lighting().directionToLight, middle, surface, glm::vec2(0.55f * tobble.scale)),
                 {1, 1, 1, BlobShadowOpacity(std::max(0.0f, height), 0.5f)}, {0, 0, 1, 1});
    }
}

void ArtLibrary::AddSplash(const glm::vec3& position, float progress) {
    if (progress <= 0.0f || progress >= 1.0f) return;
    const glm::vec3 water(position.x, WATER_LEVEL + SURFACE_LIFT, position.z);
    splashRings_.Add(foam_, glm::scale(Translate(water), glm::vec3(0.4f + progress * 0.9f)), {1, 1, 1, 1.0f - progress});
    for (int i = 0; i < 10; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / 10.0f + 0.4f * static_cast<float>(i % 3);
        const float speed = 0.5f + 0.15f * static_cast<float>(i % 4);
        const float rise = 1.6f + 0.3f * static_cast<float>(i % 3);
        const float t = progress * 0.9f;
        const glm::vec3 offset(std::cos(angle) * speed * t, rise * t - 2.6f * t * t, std::sin(angle) * speed * t);
        if (offset.y < -0.05f) continue;
        splashDrops_.Add(droplet_, glm::scale(Translate(water + offset), glm::vec3(1.0f - 0.5f * progress)),
                         {0.9f, 0.97f, 1.0f, 1.0f - progress * progress});
    }
}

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
    if (!platforms_.empty()) {
        Material stone;
        stone.texture = &stone_;
        stone.specular = 0.1f;
        renderer.Draw(platforms_.Upload(), stone, identity);
    }
    if (!lilies_.empty()) {
        Material leaf;
        leaf.doubleSided = true;
        leaf.specular = 0.12f;
        if (!batterySaving_) leaf.wave = SWELL;
        renderer.Draw(lilies_.Upload(), leaf, identity);
    }
    if (!tobbles_.empty()) {
        Material fur;
        fur.specular = 0.15f;
        renderer.Draw(tobbles_.Upload(), fur, identity);
    }
    if (!foams_.empty()) {
        Material foam = Blended(0);
        if (!batterySaving_) foam.wave = SWELL;
        renderer.Draw(foams_.Upload(), foam, identity);
    }
    const glm::vec4 shade = Rgb(20, 48, 70, 1.0f);
    if (!waterShadows_.empty()) {
        Material blob = Blended(1);
        blob.baseColor = shade;
        blob.texture = &squareBlob_;
        blob.wave = SWELL;
        renderer.Draw(waterShadows_.Upload(), blob, identity);
    }
    if (!groundShadows_.empty()) {
        Material blob = Blended(1);
        blob.baseColor = shade;
        blob.texture = &roundBlob_;
        renderer.Draw(groundShadows_.Upload(), blob, identity);
    }
    if (!images_.empty()) {
        Material sprite = Blended(2);
        sprite.texture = &atlas_;
        renderer.Draw(images_.Upload(), sprite, identity);
    }
    if (!splashRings_.empty()) renderer.Draw(splashRings_.Upload(), Blended(3), identity);
    if (!splashDrops_.empty()) {
        Material drop = Blended(3);
        drop.unlit = false;
        drop.specular = 0.5f;
        renderer.Draw(splashDrops_.Upload(), drop, identity);
    }
}

}  // namespace vexlo::art
