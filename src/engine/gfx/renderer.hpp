// The 3D renderer: one directional light with sky/ground ambient, lit per vertex; opaque
// surfaces first (grouped by shader, near to far), then blended ones by render order, back to front.
// Usage per frame: Begin(camera, lighting, time); Draw(...) for each object; End() renders
// into the bound framebuffer and viewport. Meshes and textures must live until End().
// Shadows are soft blobs (blob_shadow.hpp) drawn as ordinary blended surfaces.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <vector>

#include "core/util/result.hpp"
#include "engine/gfx/camera.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh.hpp"
#include "engine/gfx/shader.hpp"
#include "engine/platform/gl_api.hpp"

namespace vexlo {

struct SceneLighting {
    glm::vec3 directionToLight{-0.35f, 0.85f, -0.4f};  // normalised by the renderer
    glm::vec3 lightColor{0.62f, 0.6f, 0.56f};
    glm::vec3 skyAmbient{0.55f, 0.6f, 0.66f};
    glm::vec3 groundAmbient{0.36f, 0.38f, 0.42f};
    glm::vec4 clearColor{0.2f, 0.5f, 0.6f, 1.0f};
    bool clear = true;
};

struct RenderStats {
    int drawCalls = 0;
};

class Renderer final {
public:
    static Result<std::unique_ptr<Renderer>> Create(GlApi api);

    void Begin(const PerspectiveCamera& camera, const SceneLighting& lighting, float timeSeconds);
    void Draw(const Mesh& mesh, const Material& material, const glm::mat4& model);
    // Leaves depth testing and face culling off and alpha blending on, ready for 2D drawing.
    void End();

    const SceneLighting& lighting() const { return lighting_; }
    const RenderStats& lastStats() const { return stats_; }
    // The camera of the frame begun last, for culling what it cannot see.
    const PerspectiveCamera& camera() const { return camera_; }

private:
    struct Item {
        const Mesh* mesh;
        Material material;
        glm::mat4 model;
        float depth;
        unsigned features;
    };

    explicit Renderer(GlApi api) : api_(api) {}
    Result<Done> Prepare();
    void RenderItem(const Item& item);

    GlApi api_;
    std::array<std::unique_ptr<ShaderProgram>, 8> programs_;
    PerspectiveCamera camera_;
    SceneLighting lighting_;
    float time_ = 0.0f;
    std::vector<Item> items_;
    std::vector<const Item*> opaque_;
    std::vector<const Item*> blended_;
    RenderStats stats_;
};

}  // namespace vexlo
