// The generic shapes: watertight where they should be, wound outward, unit normals, expected sizes.
#include "engine/gfx/mesh_builders.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace vexlo {
namespace {

using Key = std::tuple<long, long, long>;

// Rounds a position to a grid of 0.0001 units, so that vertices which differ only by rounding
// error, or only in their normal, get the same key. Shapes with details finer than that grid would
// have separate corners joined.
Key Weld(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every directed edge must meet exactly one opposite edge once coincident vertices are joined:
// no holes, no edge shared by three faces, neighbours wound the same way.
std::string ClosureProblem(const MeshData& mesh) {
    // Numbers the distinct positions in order of first appearance. Builders repeat a position
    // where normals differ, as at the edges of a sharp box, so the raw indices can't show whether
    // two faces meet.
    std::map<Key, int> ids;
    auto id = [&](std::uint32_t index) {
        // emplace leaves an existing entry alone and returns it, so a position seen before keeps
        // its first number.
        return ids.emplace(Weld(mesh.vertices[index].position), static_cast<int>(ids.size())).first->second;
    };
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const int v[3] = {id(mesh.indices[t]), id(mesh.indices[t + 1]), id(mesh.indices[t + 2])};
        // Two corners at one position make a triangle without area, whose edges would confuse the
        // count below.
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) return "degenerate triangle " + std::to_string(t / 3);
        // Edges are counted with their direction: triangle 0, 1, 2 adds 0-1, 1-2 and 2-0. A
        // neighbour wound the same way runs along the shared edge in reverse and adds 1-0.
        for (int k = 0; k < 3; ++k) ++edges[{v[k], v[(k + 1) % 3]}];
    }
    for (const auto& [edge, count] : edges) {
        // A count of 2 means that two triangles run along the edge in the same direction, so
        // either one of them is flipped or more than two faces meet there.
        if (count != 1) return "edge used " + std::to_string(count) + " times in one direction";
        auto opposite = edges.find({edge.second, edge.first});
        if (opposite == edges.end() || opposite->second != 1) return "open edge";
    }
    return "";
}

// Returns the first problem with normals: not unit length, or a triangle wound against them.
std::string NormalProblem(const MeshData& mesh) {
    for (const Vertex& v : mesh.vertices) {
        // Checked before the winding, which relies on the sum of three unit normals.
        if (std::abs(glm::length(v.normal) - 1.0f) > 1e-4f) return "normal of length " + std::to_string(glm::length(v.normal));
    }
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[t]];
        const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
        // The cross product points to the side from which the corners run counter-clockwise, and
        // its length is twice the triangle's area.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle with almost no area has no dependable direction. ClosureProblem is the check
        // that rejects collapsed ones.
        if (glm::length(face) < 1e-9f) continue;
        // The sum of the corner normals stands for the smooth surface's direction, so on a curved
        // shape the flat face need only lie within 90 degrees of it.
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) return "triangle " + std::to_string(t / 3) + " wound inward";
    }
    return "";
}

// Size of the bounding box along each axis. The start values lie far outside the shapes tested
// here, and a mesh without vertices would give a large negative size.
glm::vec3 Extent(const MeshData& mesh) {
    glm::vec3 low(1e9f), high(-1e9f);
    for (const Vertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    return high - low;
}

// One shape with its expected counts and size. The vertex count is the raw one, before equal
// positions are joined, and closed is false for shapes with a rim, for which the closure check is
// skipped.
struct ShapeCase {
    std::string name;
    std::function<MeshData()> build;
    bool closed;
    std::size_t vertices;
    std::size_t triangles;
    glm::vec3 extent;
};

class MeshBuildersTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshBuildersTest, ShapeIsSoundAndSized) {
    const ShapeCase& shape = GetParam();
    const MeshData mesh = shape.build();
    EXPECT_EQ(mesh.vertices.size(), shape.vertices);
    EXPECT_EQ(mesh.triangleCount(), shape.triangles);
    // Fatal, because the helpers below use the indices without a range check.
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
    EXPECT_EQ(NormalProblem(mesh), "");
    if (shape.closed) {
        EXPECT_EQ(ClosureProblem(mesh), "");
    }
    const glm::vec3 extent = Extent(mesh);
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(extent[axis], shape.extent[axis], 1e-3f) << "axis " << axis;
}

// The counts are written as products to show the grid behind them. The sphere of 8 rings and 12
// segments has 9 * 13 = 117 vertices, as the seam column is stored twice. Its triangles number 2 *
// 12 * 7 = 168 and not 192, because the two rings at the poles have one triangle per segment
// instead of two.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBuildersTest,
    ::testing::Values(
        // 2 * (segments + 1) grid lines per axis, six faces.
        ShapeCase{"RoundedBox", [] { return BuildRoundedBox({1.0f, 0.6f, 0.8f}, 0.1f, 3); }, true, 6 * 8 * 8,
                  6 * 2 * 7 * 7, {1.0f, 0.6f, 0.8f}},
        ShapeCase{"SharpBox", [] { return BuildRoundedBox({2.0f, 1.0f, 1.0f}, 0.0f, 3); }, true, 6 * 4, 6 * 2,
                  {2.0f, 1.0f, 1.0f}},
        // A radius larger than half the smallest side is clamped: the box becomes a capsule-like slab.
        // The height's two rounds meet, leaving 5 grid lines instead of 6 along y.
        ShapeCase{"OverRoundedBox", [] { return BuildRoundedBox({1.0f, 0.2f, 1.0f}, 5.0f, 2); }, true,
                  2 * (5 * 6 + 6 * 6 + 6 * 5), 2 * 2 * (4 * 5 + 5 * 5 + 5 * 4), {1.0f, 0.2f, 1.0f}},
        ShapeCase{"Cylinder", [] { return BuildCylinder(0.5f, 0.5f, 2.0f, 12); }, true, 2 * 13 + 2 * 13, 2 * 12 + 2 * 12,
                  {1.0f, 2.0f, 1.0f}},
        ShapeCase{"Cone", [] { return BuildCylinder(1.0f, 0.0f, 1.0f, 16); }, true, 2 * 17 + 17, 16 + 16, {2.0f, 1.0f, 2.0f}},
        ShapeCase{"OpenTube", [] { return BuildCylinder(0.5f, 0.25f, 1.0f, 8, false); }, false, 2 * 9, 2 * 8,
                  {1.0f, 1.0f, 1.0f}},
        ShapeCase{"Sphere", [] { return BuildSphere(0.5f, 8, 12); }, true, 9 * 13, 2 * 12 * 7, {1.0f, 1.0f, 1.0f}},
        ShapeCase{"Ellipsoid", [] { return BuildEllipsoid({0.5f, 0.25f, 1.0f}, 10, 16); }, true, 11 * 17, 2 * 16 * 9,
                  {1.0f, 0.5f, 2.0f}},
        ShapeCase{"Torus", [] { return BuildTorus(1.0f, 0.25f, 16, 8); }, true, 17 * 9, 2 * 16 * 8, {2.5f, 0.5f, 2.5f}},
        ShapeCase{"Disc", [] { return BuildDisc(1.0f, 16); }, false, 2 * 17, 16, {2.0f, 0.0f, 2.0f}},
        ShapeCase{"Ring", [] { return BuildRing(0.5f, 1.0f, 16); }, false, 2 * 17, 32, {2.0f, 0.0f, 2.0f}},
        ShapeCase{"PlaneGrid", [] { return BuildPlaneGrid(4.0f, 2.0f, 8, 4); }, false, 9 * 5, 2 * 8 * 4,
                  {4.0f, 0.0f, 2.0f}}),
    [](const ::testing::TestParamInfo<ShapeCase>& shapeInfo) { return shapeInfo.param.name; });

TEST(MeshDataTest, MirroringTransformKeepsTrianglesFacingOut) {
    MeshData mesh = BuildSphere(1.0f, 6, 8);
    // Negates x, doubles y and moves the result by 3 along x. The determinant is -2, so the
    // corners' order must be reversed to keep the faces outward, and the uneven scale means that
    // normals can't just be multiplied by the matrix and kept. The height becomes 2 * 2 = 4.
    mesh.Transform(glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 2, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(3, 0, 0, 1)));
    EXPECT_EQ(NormalProblem(mesh), "");
    EXPECT_EQ(ClosureProblem(mesh), "");
    EXPECT_NEAR(Extent(mesh).y, 4.0f, 1e-4f);
}

TEST(MeshDataTest, AppendOffsetsIndices) {
    MeshData a = BuildDisc(1.0f, 4);
    const MeshData b = BuildDisc(1.0f, 4);
    const std::size_t before = a.vertices.size();
    a.Append(b);
    EXPECT_EQ(a.vertices.size(), 2 * before);
    // The first index after a's own belongs to b and must be shifted by the number of vertices a
    // had before.
    EXPECT_EQ(a.indices[b.indices.size()], b.indices[0] + before);
}

TEST(MeshDataTest, TrianglesWhollyBelowAHeightAreLeftOutWithTheVerticesOnlyTheyUsed) {
    // A strip of three triangles up a wall, their tops at -1, 0 and 1; vertex 2 is shared by all
    // three. A corner at the height itself keeps its triangle.
    MeshData wall;
    for (float y : {-2.0f, -2.0f, -1.0f, -1.0f, 0.0f, 1.0f}) {
        // x is the vertex's own number, which makes every position distinct, so comparing
        // positions identifies the vertices.
        wall.vertices.push_back({{static_cast<float>(wall.vertices.size()), y, 0.0f}});
    }
    wall.indices = {0, 1, 2, 2, 3, 4, 2, 4, 5};
    // Lists the corners in index order. Leaving out vertices renumbers the indices, so positions
    // are what can be compared before and after.
    auto positions = [](const MeshData& mesh) {
        std::vector<glm::vec3> corners;
        for (std::uint32_t i : mesh.indices) corners.push_back(mesh.vertices[i].position);
        return corners;
    };
    struct Case {
        float height;
        std::size_t triangles;
        std::size_t vertices;
    };
    // At -0.5 the first triangle goes, and with it vertices 0 and 1, while vertex 2 stays for the
    // other two. At 0.5 only 2, 4, 5 remains, and vertex 3 goes as well.
    for (const Case& c : {Case{-3.0f, 3, 6}, Case{-1.0f, 3, 6}, Case{-0.5f, 2, 4}, Case{0.0f, 2, 4}, Case{0.5f, 1, 3},
                          Case{2.0f, 0, 0}}) {
        const MeshData kept = WithoutTrianglesBelow(wall, c.height);
        EXPECT_EQ(kept.triangleCount(), c.triangles) << c.height;
        EXPECT_EQ(kept.vertices.size(), c.vertices) << c.height;
        // The triangles kept are the last ones of the wall, corner for corner.
        const std::vector<glm::vec3> all = positions(wall);
        // The triangles are listed by rising top, so those that survive are the tail of the list,
        // three corners apiece.
        const std::vector<glm::vec3> expected(all.end() - static_cast<std::ptrdiff_t>(3 * c.triangles), all.end());
        EXPECT_EQ(positions(kept), expected) << c.height;
    }
}

}  // namespace
}  // namespace vexlo
