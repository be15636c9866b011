/*
 * Collects a frame's surfaces and issues their GL calls in one sorted pass. Draw only records: it
 * stores the mesh pointer, a copy of the material and matrix, a view depth and the feature bits
 * that pick a shader. End splits the queue into opaque and blended lists, orders each, and sends
 * the entries through RenderItem, which sets the uniforms from the item and from the camera,
 * lighting and time kept by Begin.
 */
#include "engine/gfx/renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/gfx/standard_shaders.hpp"
#include "engine/gfx/texture.hpp"

namespace vexlo {

namespace {

// Bits that combine into an index into programs_: a lit, textured surface without waves is 1 + 2 =
// 3. Three bits fill the array's 8 slots, so a fourth feature needs a larger array.
enum Feature : unsigned { LIT = 1, TEXTURED = 2, WAVES = 4 };

std::string Defines(unsigned features) {
    std::string defines;
    if (features & LIT) defines += "#define LIT 1\n";
    if (features & TEXTURED) defines += "#define TEXTURED 1\n";
    if (features & WAVES) defines += "#define WAVES 1\n";
    return defines;
}

unsigned FeaturesOf(const Material& material) {
    unsigned features = 0;
    if (!material.unlit) features |= LIT;
    if (material.texture != nullptr) features |= TEXTURED;
    if (material.wave.amplitude > 0.0f) features |= WAVES;
    return features;
}

}  // namespace

Result<std::unique_ptr<Renderer>> Renderer::Create(GlApi api) {
    std::unique_ptr<Renderer> renderer(new Renderer(api));
    auto prepared = renderer->Prepare();
    if (!prepared) return Error{prepared.error()};
    return renderer;
}

// The loop counter doubles as the feature mask, so slot 5 holds LIT with WAVES. The first failure
// ends the loop and makes Create fail.
Result<Done> Renderer::Prepare() {
    // Every variant is compiled up front so a broken shader shows at start, not mid-game.
    for (unsigned features = 0; features < programs_.size(); ++features) {
        auto program = ShaderProgram::Create(api_, StandardShaders::SURFACE_VERTEX, StandardShaders::SURFACE_FRAGMENT,
                                             Defines(features));
        if (!program) return Error{program.error()};
        programs_[features] = std::make_unique<ShaderProgram>(std::move(program).value());
    }
    return Done{};
}

void Renderer::Begin(const PerspectiveCamera& camera, const SceneLighting& lighting, float timeSeconds) {
    camera_ = camera;
    lighting_ = lighting;
    // The shader takes dot products with this vector as cosines, so it needs unit length; the
    // caller's vector must not be zero.
    lighting_.directionToLight = glm::normalize(lighting.directionToLight);
    time_ = timeSeconds;
    // Drops whatever an earlier frame queued without reaching End.
    items_.clear();
}

void Renderer::Draw(const Mesh& mesh, const Material& material, const glm::mat4& model) {
    if (material.invisible() || !mesh.valid() || mesh.indexCount() == 0) return;
    const glm::vec3 center = glm::vec3(model * glm::vec4(mesh.bounds().center, 1.0f));
    // Depth is the distance of the bounds' centre along the view direction: with the camera at the
    // origin facing (0, 0, 1), a centre at (3, 0, 5) gets 5. Objects behind the camera get a
    // negative depth and are still queued.
    items_.push_back({&mesh, material, model, glm::dot(center - camera_.position, camera_.forward()), FeaturesOf(material)});
}

void Renderer::RenderItem(const Item& item) {
    ShaderProgram& program = *programs_[item.features];
    const Material& m = item.material;
    program.Use();
    program.Set("uModel", item.model);
    // The inverse transpose keeps normals perpendicular under uneven scaling, where the model
    // matrix itself would tilt them. The model must be invertible.
    program.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
    program.Set("uViewProjection", camera_.ViewProjectionMatrix());
    program.Set("uBaseColor", m.baseColor);
    program.Set("uUvOffset", m.uvScroll * time_);
    if (item.features & LIT) {
        program.Set("uLightDirection", lighting_.directionToLight);
        program.Set("uLightColor", lighting_.lightColor);
        program.Set("uSkyAmbient", lighting_.skyAmbient);
        program.Set("uGroundAmbient", lighting_.groundAmbient);
        program.Set("uCameraPosition", camera_.position);
        program.Set("uSpecular", m.specular);
        program.Set("uShininess", m.shininess);
    }
    if (item.features & WAVES) {
        program.Set("uTime", time_);
        // The shader divides by the wavelength, hence the lower bound of 0.01.
        program.Set("uWave", glm::vec3(m.wave.amplitude, glm::max(0.01f, m.wave.wavelength), m.wave.speed));
    }
    if (m.texture != nullptr) {
        program.Set("uTexture", 0);
        m.texture->Bind(0);
    }
    // Set for each item, since the previous one may have left culling either way.
    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    item.mesh->Draw();
    ++stats_.drawCalls;
}

void Renderer::End() {
    stats_ = {};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear honours the depth mask, so writing must be on before the clear below.
    glDepthMask(GL_TRUE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise seen from outside; the left-handed view mirrors that on screen.
    glFrontFace(GL_CW);
    if (lighting_.clear) {
        glClearColor(lighting_.clearColor.r, lighting_.clearColor.g, lighting_.clearColor.b, lighting_.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Both lists point into items_, which must not grow or shrink until the last item is rendered.
    opaque_.clear();
    blended_.clear();
    for (const Item& item : items_) (item.material.blends() ? blended_ : opaque_).push_back(&item);
    // Opaque: grouped by shader (state changes are dear on software GL), near to far within a group.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item* a, const Item* b) {
        return a->features != b->features ? a->features < b->features : a->depth < b->depth;
    });
    // Render order outranks distance: (order 0, depth 5), (order 0, depth 9) and (order 1, depth
    // 2) are drawn as 9, 5, 2. Ties keep the order of the Draw calls.
    std::stable_sort(blended_.begin(), blended_.end(), [](const Item* a, const Item* b) {
        if (a->material.renderOrder != b->material.renderOrder) return a->material.renderOrder < b->material.renderOrder;
        return a->depth > b->depth;
    });

    glDisable(GL_BLEND);
    for (const Item* item : opaque_) RenderItem(*item);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it accumulates as coverage: 0.5 over an opaque pixel gives
    // 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones but write no depth, so they cannot hide
    // each other.
    glDepthMask(GL_FALSE);
    for (const Item* item : blended_) RenderItem(*item);

    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    items_.clear();
}

}  // namespace vexlo
