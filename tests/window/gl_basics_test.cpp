// The GL wrappers on a real context: shaders of one body for either GL flavour, meshes, textures,
// offscreen targets and their readback.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/gfx/mesh.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/shader.hpp"
#include "engine/gfx/texture.hpp"
#include "tests/window/gl_test_window.hpp"

namespace vexlo {
namespace {

// Positions are already in clip space, so no matrix is involved. The source has no #version line;
// ShaderProgram::Create receives the context's API next to it.
constexpr const char* FLAT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() { vUv = aUv; vColor = aColor; gl_Position = vec4(aPosition, 1.0); }
)";

// The value 1 samples the texture; any other value shows the vertex colour.
constexpr const char* FLAT_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uTextured;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = uTextured == 1 ? texture(uTexture, vUv) : vColor; }
)";

// A quad covering x in [x0, x1] of clip space, full height.
MeshData Quad(float x0, float x1, glm::vec4 color) {
    MeshData data;
    // Corners run counter-clockwise from the bottom left, with v 0 at the bottom.
    data.vertices = {{{x0, -1, 0}, {0, 0, 1}, {0, 0}, color},
                     {{x1, -1, 0}, {0, 0, 1}, {1, 0}, color},
                     {{x1, 1, 0}, {0, 0, 1}, {1, 1}, color},
                     {{x0, 1, 0}, {0, 0, 1}, {0, 1}, color}};
    // Two triangles share the diagonal from corner 0 to corner 2 and keep the same winding.
    data.indices = {0, 1, 2, 0, 2, 3};
    return data;
}

// The window belongs to SharedTestWindow and outlives each test, so the fixture keeps a plain
// pointer. A failed ASSERT in SetUp keeps the test body from running without a context.
class GlBasicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = testing::SharedTestWindow();
        ASSERT_NE(window, nullptr);
    }
    Window* window = nullptr;
};

TEST_F(GlBasicsTest, ShaderBodyCompilesForTheContextAndReportsErrors) {
    auto program = ShaderProgram::Create(window->api(), FLAT_VERTEX, FLAT_FRAGMENT);
    ASSERT_TRUE(program.ok()) << program.error();
    EXPECT_NE(program.value().id(), 0u);

    // The vertex stage is the valid one from above, so the error has to name the fragment stage.
    auto broken = ShaderProgram::Create(window->api(), FLAT_VERTEX, "void main() { nonsense; }");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("Fragment shader"), std::string::npos) << broken.error();
}

TEST_F(GlBasicsTest, OffscreenTargetReadsBackTopRowFirst) {
    auto target = RenderTarget::Create(8, 4);
    ASSERT_TRUE(target.ok()) << target.error();
    auto program = ShaderProgram::Create(window->api(), FLAT_VERTEX, FLAT_FRAGMENT);
    ASSERT_TRUE(program.ok()) << program.error();

    // Clears and draws go to whichever target is bound, so this comes first.
    target.value().Bind();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    program.value().Use();
    program.value().Set("uTextured", 0);
    // The left half red.
    Mesh quad = Mesh::Create(Quad(-1, 0, {1, 0, 0, 1}));
    quad.Draw();
    // A texture with a green top row and white below, stretched over the right half.
    Image picture(1, 2, {255, 255, 255, 255});
    // Row 0 is the top of the picture. Point filtering keeps the green and white rows from mixing
    // when two rows are stretched over four.
    picture.Set(0, 0, {0, 255, 0, 255});
    Texture texture = Texture::FromImage(picture, TextureFilter::Point);
    texture.Bind(0);
    // The sampler takes the texture unit's number, the same 0 that was passed to Bind.
    program.value().Set("uTexture", 0);
    program.value().Set("uTextured", 1);
    // Image rows run from the top and GL's v from the bottom, so flip v to keep the picture upright.
    MeshData right = Quad(0, 1, {1, 1, 1, 1});
    for (Vertex& v : right.vertices) v.uv.y = 1.0f - v.uv.y;
    Mesh rightMesh = Mesh::Create(right);
    rightMesh.Draw();

    const Image image = target.value().ReadPixels();
    ASSERT_EQ(image.width(), 8);
    ASSERT_EQ(image.height(), 4);
    // Clip x from -1 to 0 fills columns 0 to 3 and 0 to 1 fills columns 4 to 7, so columns 1 and 6
    // lie well inside their halves. Rows 0 and 3 tell top from bottom.
    EXPECT_EQ(image.At(1, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(image.At(1, 3), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(image.At(6, 0), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(image.At(6, 3), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlBasicsTest, DynamicMeshGrowsOnUpdate) {
    // Four columns over clip space make each 0.5 wide: the red quad covers column 0 and the green
    // one column 3, with the clear colour between them.
    auto target = RenderTarget::Create(4, 1, false);
    ASSERT_TRUE(target.ok()) << target.error();
    auto program = ShaderProgram::Create(window->api(), FLAT_VERTEX, FLAT_FRAGMENT);
    ASSERT_TRUE(program.ok()) << program.error();
    target.value().Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    program.value().Use();
    program.value().Set("uTextured", 0);

    Mesh mesh = Mesh::Create(Quad(-1, -0.5f, {1, 0, 0, 1}), MeshUsage::Dynamic);
    MeshData two = Quad(-1, -0.5f, {1, 0, 0, 1});
    // The appended quad's indices must be shifted by the 4 vertices already there; unshifted, they
    // would draw the red quad twice and leave column 3 black.
    two.Append(Quad(0.5f, 1, {0, 1, 0, 1}));
    mesh.Update(two);
    // Created with 6 indices, the mesh must now hold 12, more than its first upload needed.
    EXPECT_EQ(mesh.indexCount(), 12u);
    mesh.Draw();

    const Image image = target.value().ReadPixels();
    EXPECT_EQ(image.At(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(image.At(1, 0), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(image.At(3, 0), (Rgba8{0, 255, 0, 255}));
}

}  // namespace
}  // namespace vexlo
