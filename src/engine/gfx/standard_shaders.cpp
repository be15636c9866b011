/*
 * Holds the GLSL text of one surface shader whose variants are chosen by preprocessor defines. The
 * vertex stage does the transforming, waving and lighting and hands a finished colour to the
 * fragment stage, which at most multiplies it by a texture. Neither body has a version line, so
 * each needs a prefix before it compiles.
 */
#include "engine/gfx/standard_shaders.hpp"

namespace vexlo::StandardShaders {

// WaveAt works on world x and z, so neighbouring meshes with equal wave settings meet without a
// gap. Its weights 0.55, 0.3 and 0.15 add up to 1, which keeps the height within the amplitude;
// the slope is the derivative of that height, so a changed sine needs its cosine term changed too.
// The wavelength must not be 0. In the lighting, a surface edge-on to the light still gets 0.3 /
// 1.3, about 0.23, and diffuse reaches 0 at a dot product of -0.3. Ambient is pure sky at n.y = 1,
// pure ground at -1.
const std::string_view SURFACE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uUvOffset;
uniform vec4 uBaseColor;
uniform vec3 uLightDirection; // toward the light
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform float uSpecular;
uniform float uShininess;

out vec2 vUv;
out vec4 vColor;

#ifdef WAVES
// The swell shared by every waving material: three travelling sines and their slope.
uniform vec3 uWave; // amplitude, wavelength, speed
uniform float uTime;
vec3 WaveAt(vec2 p) {
    float k = 6.2831853 / uWave.y;
    vec2 d1 = vec2(0.8, 0.6);
    vec2 d2 = vec2(-0.45, 0.9);
    vec2 d3 = vec2(0.95, -0.3);
    float p1 = k * dot(d1, p) - uTime * uWave.z * k;
    float p2 = 1.7 * k * dot(d2, p) - uTime * uWave.z * k * 1.3;
    float p3 = 2.9 * k * dot(d3, p) - uTime * uWave.z * k * 1.9;
    float h = uWave.x * (0.55 * sin(p1) + 0.3 * sin(p2) + 0.15 * sin(p3));
    vec2 slope = uWave.x * k * (0.55 * cos(p1) * d1 + 0.3 * 1.7 * cos(p2) * d2 + 0.15 * 2.9 * cos(p3) * d3);
    return vec3(h, slope);
}
#endif

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
#ifdef WAVES
    vec3 wave = WaveAt(world.xz);
    world.y += wave.x;
    // Flat, upward surfaces take the swell's slope; the sides of floating things keep theirs.
    n = normalize(n + vec3(-wave.y, 0.0, -wave.z) * max(n.y, 0.0));
#endif
    vec4 albedo = uBaseColor * aColor;
#ifdef LIT
    // Lit per vertex: software rasterisers run the fragment stage millions of times a frame.
    // Wrapped diffuse keeps the turned-away sides soft rather than dark.
    float diffuse = clamp((dot(n, uLightDirection) + 0.3) / 1.3, 0.0, 1.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    vec3 halfway = normalize(uLightDirection + toEye);
    float highlight = uSpecular * pow(max(dot(n, halfway), 0.0), uShininess);
    vColor = vec4(albedo.rgb * (ambient + uLightColor * diffuse) + uLightColor * highlight, albedo.a);
#else
    vColor = albedo;
#endif
    vUv = aUv + uUvOffset;
    gl_Position = uViewProjection * world;
}
)";

// The inputs must match the vertex stage's outputs in name and type, or linking fails. Highlights
// are already part of vColor, so a texture tints them too.
const std::string_view SURFACE_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vColor;
#endif
}
)";


}  // namespace vexlo::StandardShaders
