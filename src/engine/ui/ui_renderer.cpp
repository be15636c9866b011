/*
 * Uploads a draw list's vertices and indices with the glyph atlas, then draws its commands in
 * order, choosing among four shader programs. Create compiles the programs and hands them to the
 * constructor, which sets up the vertex array, the buffers and the atlas texture once. Render
 * changes program only where the kind of quad changes, so later quads still paint over earlier
 * ones. All kinds share one vertex format, with the mode in params.x. The fragment shader puts out
 * colour already multiplied by alpha, and the blend function in Render depends on that.
 */
#include "engine/ui/ui_renderer.hpp"

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "engine/gfx/image.hpp"

namespace vexlo::ui {

namespace {

// Maps window positions, whose y grows downward, to clip space, whose y grows upward. In an 800 by
// 600 window (0, 0) becomes (-1, 1) and (400, 150) becomes (0, 0.5).
constexpr const char* UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aColor2;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aParams;
uniform vec2 uWindowSize;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec4 vColor2;
out vec4 vShape;
out vec4 vParams;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vColor2 = aColor2;
    vShape = aShape;
    vParams = aParams;
    gl_Position = vec4(aPosition.x / uWindowSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uWindowSize.y * 2.0, 0.0, 1.0);
}
)";

// Mode 0: a rounded rectangle (radius 0 for sharp corners) with an inner outline, optionally
// textured. Mode 1: its blurred shadow. Mode 2: a glyph from the distance-field atlas, with
// outline. Each mode (and untextured shapes) has a program of its own: a software rasteriser
// runs every branch of a shader for every pixel, so one shader for all would pay for all three.
constexpr const char* UI_FRAGMENT = R"(
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec4 vColor2;
in vec4 vShape;
in vec4 vParams;
uniform sampler2D uImage;
uniform sampler2D uAtlas;
uniform vec2 uAtlasSize;
layout(location = 0) out vec4 fragColor;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - radius;
}

void main() {
    vec4 color;
#if defined(MODE_TEXT)
    float field = texture(uAtlas, vUv / uAtlasSize).r;
    float edge = max(length(vec2(dFdx(field), dFdy(field))) * 0.75, 1e-4) + vParams.y;
    float outer = smoothstep(0.5 - vParams.z - edge, 0.5 - vParams.z + edge, field);
    if (vParams.z > 0.0) {
        float inner = smoothstep(0.5 - edge, 0.5 + edge, field);
        color = mix(vColor2, vColor, inner);
    } else {
        color = vColor;
    }
    color.a *= outer;
#elif defined(MODE_SHADOW)
    float d = RoundedBox(vLocal, vShape.xy, vShape.z);
    float blur = max(vParams.y, 1e-3);
    color = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(-blur, blur, d)));
#else
    float d = RoundedBox(vLocal, vShape.xy, vShape.z);
    float aa = max(length(vec2(dFdx(d), dFdy(d))), 1e-4) * 0.5;
#if defined(TEXTURED)
    vec4 fill = vColor * texture(uImage, vUv);
#else
    vec4 fill = vColor;
#endif
    if (vShape.w > 0.0) {
        float inner = 1.0 - smoothstep(-aa, aa, d + vShape.w);
        fill = mix(vColor2, fill, inner);
    }
    color = vec4(fill.rgb, fill.a * (1.0 - smoothstep(-aa, aa, d)));
#endif
    fragColor = vec4(color.rgb * color.a, color.a);
}
)";

// The program a quad is drawn with.
enum Program : std::size_t { SHAPE = 0, TEXTURED_SHAPE = 1, SHADOW = 2, TEXT = 3, PROGRAMS = 4 };

// The mode travels as a float, so 0.5 is added before the cast to round to the nearest whole
// number: 1.999 still gives 2. A texture makes a difference for shapes alone.
Program ProgramFor(const UiVertex& vertex, bool textured) {
    switch (static_cast<int>(vertex.params.x + 0.5f)) {
        case static_cast<int>(DrawMode::Shadow):
            return SHADOW;
        case static_cast<int>(DrawMode::Text):
            return TEXT;
        default:
            return textured ? TEXTURED_SHAPE : SHAPE;
    }
}

}  // namespace

Result<std::unique_ptr<UiRenderer>> UiRenderer::Create(GlApi api) {
    // Entry i is compiled into programs[i], so the order must be that of the Program enum, or
    // quads would be drawn with the wrong shader.
    constexpr const char* DEFINES[PROGRAMS] = {"", "#define TEXTURED\n", "#define MODE_SHADOW\n",
                                               "#define MODE_TEXT\n"};
    std::array<ShaderProgram, PROGRAMS> programs;
    for (std::size_t i = 0; i < PROGRAMS; ++i) {
        auto program = ShaderProgram::Create(api, UI_VERTEX, UI_FRAGMENT, DEFINES[i]);
        if (!program) return Error{"UI shader: " + program.error()};
        programs[i] = std::move(program).value();
    }
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<UiRenderer>(new UiRenderer(std::move(programs)));
}

UiRenderer::UiRenderer(std::array<ShaderProgram, 4> programs) : programs_(std::move(programs)) {
    // Render binds this single white pixel for commands that bring no texture of their own.
    white_ = Texture::FromImage(Image(1, 1, {255, 255, 255, 255}), TextureFilter::Point);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers its element buffer, so this binding must come while the array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    struct Attribute {
        GLuint location;
        GLint components;
        std::size_t offset;
    };
    // Locations and component counts must match the inputs declared in UI_VERTEX; a new UiVertex
    // field needs an entry here and an input there.
    const Attribute attributes[] = {
        {0, 2, offsetof(UiVertex, position)}, {1, 2, offsetof(UiVertex, uv)},
        {2, 2, offsetof(UiVertex, local)},    {3, 4, offsetof(UiVertex, color)},
        {4, 4, offsetof(UiVertex, color2)},   {5, 4, offsetof(UiVertex, shape)},
        {6, 4, offsetof(UiVertex, params)},
    };
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        // Records the buffer now bound to GL_ARRAY_BUFFER as the attribute's source, which is why
        // the vertex buffer is bound before the loop.
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(a.offset));
    }
    glBindVertexArray(0);
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // The texture has no mipmaps, and GL's default minifying filter would need them for the
    // texture to be complete. Storage is left to UploadAtlas, which knows the size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Deletes GL objects, so the context they were made in must still be current.
UiRenderer::~UiRenderer() {
    if (atlasTexture_ != 0) glDeleteTextures(1, &atlasTexture_);
    if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
}

void UiRenderer::UploadAtlas(const GlyphAtlas& atlas) {
    // The address is compared as well as the revision, because two atlases may have reached the
    // same revision number.
    if (&atlas == atlasShown_ && atlas.revision() == atlasRevision_) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows are packed at one byte a pixel. With GL's default alignment of 4, a width of 510 would
    // be read as rows of 512 bytes and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The stored size starts at 0 by 0, so the first atlas with pixels allocates the texture.
    // Later uploads of the same size overwrite it in place.
    if (atlas.width() != atlasWidth_ || atlas.height() != atlasHeight_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas.pixels().data());
        atlasWidth_ = atlas.width();
        atlasHeight_ = atlas.height();
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width(), atlas.height(), GL_RED,
                        GL_UNSIGNED_BYTE, atlas.pixels().data());
    }
    atlasShown_ = &atlas;
    atlasRevision_ = atlas.revision();
}

void UiRenderer::Render(const DrawList& list, const GlyphAtlas& atlas, glm::vec2 windowSize,
                        PixelSize drawable) {
    if (list.commands().empty() || drawable.width <= 0 || drawable.height <= 0) return;
    // Must come before the uniforms are set, since uAtlasSize is taken from the size recorded
    // here.
    UploadAtlas(atlas);

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t vertexBytes = list.vertices().size() * sizeof(UiVertex);
    if (vertexBytes > vertexCapacity_) {
        // Twice the need is reserved, so a slowly growing list does not reallocate each frame:
        // 10,000 bytes reserve 20,000, and lists up to that size reuse the buffer. The null
        // pointer allocates without filling; the data follows in glBufferSubData.
        vertexCapacity_ = vertexBytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes),
                    list.vertices().data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const std::size_t indexBytes = list.indices().size() * sizeof(std::uint32_t);
    if (indexBytes > indexCapacity_) {
        indexCapacity_ = indexBytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                    list.indices().data());

    glViewport(0, 0, drawable.width, drawable.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source factor is GL_ONE because the shader has already multiplied by alpha.
    // Half-transparent red arrives as (0.5, 0, 0, 0.5) and is added to half of what lies beneath.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniform values belong to a program, so each of the four gets its own copy.
    for (ShaderProgram& program : programs_) {
        program.Use();
        program.Set("uWindowSize", windowSize);
        program.Set("uAtlasSize",
                    glm::vec2(static_cast<float>(atlasWidth_), static_cast<float>(atlasHeight_)));
        program.Set("uImage", 0);
        program.Set("uAtlas", 1);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);

    const float toDrawableX = static_cast<float>(drawable.width) / windowSize.x;
    const float toDrawableY = static_cast<float>(drawable.height) / windowSize.y;
    // PROGRAMS names no real program, so the first run of quads is sure to call Use.
    std::size_t used = PROGRAMS;
    for (const DrawCommand& command : list.commands()) {
        (command.texture != nullptr ? *command.texture : white_).Bind(0);
        if (command.clip) {
            const Rect& c = *command.clip;
            glEnable(GL_SCISSOR_TEST);
            // Edges are rounded outward to keep partly covered pixels: at a scale of 1.5, a clip
            // from 5 to 11 becomes 7.5 to 16.5 and then 7 to 17.
            const auto x = static_cast<GLint>(std::floor(c.x * toDrawableX));
            const auto top = static_cast<GLint>(std::floor(c.y * toDrawableY));
            const auto right = static_cast<GLint>(std::ceil((c.x + c.width) * toDrawableX));
            const auto bottom = static_cast<GLint>(std::ceil((c.y + c.height) * toDrawableY));
            // GL measures the scissor box from the bottom of the framebuffer, so a clip whose
            // bottom lies 300 pixels down a drawable 900 high starts at y 600.
            glScissor(x, drawable.height - bottom, right - x, bottom - top);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Runs of quads drawn with the same program, in order; every quad has 4 vertices and 6
        // indices.
        const std::uint32_t firstQuad = command.firstIndex / 6;
        const std::uint32_t quads = command.indexCount / 6;
        const bool textured = command.texture != nullptr;
        std::uint32_t start = 0;
        // A command holding shape, shape, text, shape is drawn in three calls of 12, 6 and 6
        // indices. Gathering the shapes together would save a call but could change what covers
        // what.
        while (start < quads) {
            const Program program = ProgramFor(
                list.vertices()[4 * static_cast<std::size_t>(firstQuad + start)], textured);
            std::uint32_t end = start + 1;
            while (end < quads &&
                   ProgramFor(list.vertices()[4 * static_cast<std::size_t>(firstQuad + end)],
                              textured) == program) {
                ++end;
            }
            if (program != used) {
                programs_[program].Use();
                used = program;
            }
            // With an index buffer bound, the last argument is a byte offset into it: firstIndex
            // 12 and start 2 give index 24, at byte 96.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(6 * (end - start)), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(
                               static_cast<std::size_t>(command.firstIndex + 6 * start) *
                               sizeof(std::uint32_t)));
            start = end;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Unbound so that later buffer and attribute calls elsewhere do not alter this vertex array.
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace vexlo::ui
