// How a surface looks to the renderer. Plain data: copy it, tweak it, hand it to Renderer::Draw.
#pragma once

#include <glm/glm.hpp>

namespace vexlo {

class Texture;

// A gentle swell moved through the vertex shader in world space: every material with the same
// wave rides the same water surface (the water itself, foam rings, floating leaves).
struct SurfaceWave {
    float amplitude = 0.0f;  // world units; 0 turns the wave off
    float wavelength = 3.0f;
    float speed = 0.6f;  // world units per second
};

struct Material {
    glm::vec4 baseColor{1.0f};    // multiplied with the vertex colour and the texture
    const Texture* texture = nullptr;  // not owned; must outlive the frame it is drawn in
    glm::vec2 uvScroll{0.0f};     // texture offset per second
    bool unlit = false;
    bool doubleSided = false;
    // Drawn after opaque surfaces, back to front, without depth writes. Also implied by alpha < 1.
    bool transparent = false;
    // Blended surfaces draw in increasing order, then back to front (decals over foam, say).
    int renderOrder = 0;
    float specular = 0.0f;  // strength of the light's highlight
    float shininess = 24.0f;
    SurfaceWave wave;

    bool blends() const { return transparent || baseColor.a < 1.0f; }
    // A material whose alpha is 0 is skipped entirely.
    bool invisible() const { return baseColor.a <= 0.0f; }
};

}  // namespace vexlo
