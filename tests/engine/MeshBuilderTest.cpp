/*
 * Checks generated meshes by measuring them: triangle counts, bounds, normals and the way the
 * triangles face. Facing comes from the cross product of two edges, so the order of a triangle's
 * corners matters throughout. Solids must face away from the origin, flat shapes a stated
 * direction, and terrain upwards. Joining, mirroring and malformed indices are covered as well.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/terrain/TerrainData.h"

namespace {

using engine::Mesh;
using engine::MeshBuilder;
using engine::Vec3;

// The index is a place in the index list, not a vertex number, so i, i + 1 and i + 2 are the
// corners of one triangle when i is a multiple of three.
Vec3 Corner(const Mesh& mesh, size_t index) {
    return mesh.Vertices()[mesh.Indices()[index]].position;
}

// Every triangle of a solid round the origin faces away from it, and every vertex normal
// agrees with the way its triangles face.
void ExpectFacesOut(const std::string& name, const Mesh& mesh) {
    // A failed ASSERT leaves this helper but not the test that called it, so the caller's later
    // checks still run.
    ASSERT_GT(mesh.TriangleCount(), 0) << name;
    for (size_t i = 0; i < mesh.Indices().size(); i += 3) {
        const Vec3 a = Corner(mesh, i);
        const Vec3 b = Corner(mesh, i + 1);
        const Vec3 c = Corner(mesh, i + 2);
        // The length of this vector is twice the triangle's area, so a near-zero length means a
        // collapsed triangle, with no direction to test.
        const Vec3 facing = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(facing), 1e-8f) << name << " triangle " << i / 3 << " is empty";
        // The triangle's centre serves as the outward direction. That works for convex solids
        // surrounding the origin and would not do for hollow or off-centre shapes.
        EXPECT_GT(glm::dot(facing, (a + b + c) / 3.0f), 0.0f) << name << " triangle " << i / 3;
        for (size_t k = 0; k < 3; ++k) {
            const Vec3& n = mesh.Vertices()[mesh.Indices()[i + k]].normal;
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << name;
            EXPECT_GT(glm::dot(n, facing), 0.0f) << name << " normal of triangle " << i / 3;
        }
    }
}

TEST(MeshBuilderTest, SolidsFaceOutwardsAndFitTheirSize) {
    struct Case {
        std::string name;
        Mesh mesh;
        Vec3 half;
    };
    // Solids are centred, so the bounds are half the size each way: a cone of height 3 runs from
    // -1.5 to 1.5. Round shapes reach their full radius on x and z when points fall on those axes,
    // as side counts divisible by four allow; ten sides would fall short on one.
    const Case cases[] = {
        {"box", MeshBuilder::Box({2, 4, 6}), {1, 2, 3}},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2.0f, 16), {0.5f, 1, 0.5f}},
        {"cone", MeshBuilder::Cone(1.0f, 3.0f, 12), {1, 1.5f, 1}},
        {"sphere", MeshBuilder::Sphere(2.0f, 16, 8), {2, 2, 2}},
    };
    for (const Case& c : cases) {
        ExpectFacesOut(c.name, c.mesh);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(c.mesh.BoundsMax()[axis], c.half[axis], 1e-4f) << c.name;
            EXPECT_NEAR(c.mesh.BoundsMin()[axis], -c.half[axis], 1e-4f) << c.name;
        }
    }
}

TEST(MeshBuilderTest, FlatShapesFaceTheWayTheySay) {
    const Mesh plane = MeshBuilder::Plane(4.0f, 2.0f, 3);
    // Three divisions each way make 9 cells of two triangles.
    EXPECT_EQ(plane.TriangleCount(), 18);
    const Mesh quad = MeshBuilder::Quad();
    for (const auto& [mesh, expected] :
         {std::pair(&plane, Vec3(0, 1, 0)), std::pair(&quad, Vec3(0, 0, -1))}) {
        for (size_t i = 0; i < mesh->Indices().size(); i += 3) {
            const Vec3 facing = glm::cross(Corner(*mesh, i + 1) - Corner(*mesh, i),
                                           Corner(*mesh, i + 2) - Corner(*mesh, i));
            EXPECT_GT(glm::dot(glm::normalize(facing), expected), 0.999f);
        }
    }
}

TEST(MeshBuilderTest, TrianglesFromContentAreFlatShadedAndPainted) {
    // The two triangles share positions but not vertices, so each keeps its own normal and colour.
    // The first has edges (0, 0, 1) and (1, 0, 0), whose cross product is (0, 1, 0); the second
    // gives (0, 0, 1).
    const std::vector<Vec3> corners = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0},
                                       {0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const Mesh mesh = MeshBuilder::FromTriangles(corners, {{1, 0, 0, 1}, {0, 0, 1, 1}});
    ASSERT_EQ(mesh.TriangleCount(), 2);
    EXPECT_EQ(mesh.Vertices()[0].normal, Vec3(0, 1, 0));
    EXPECT_EQ(mesh.Vertices()[3].normal, Vec3(0, 0, 1));
    EXPECT_EQ(mesh.Vertices()[4].color, Mesh::PackColor({0, 0, 1, 1}));
    // A stray corner is dropped.
    std::vector<Vec3> odd = corners;
    odd.push_back({5, 5, 5});
    EXPECT_EQ(MeshBuilder::FromTriangles(odd).TriangleCount(), 2);
}

TEST(MeshBuilderTest, BadTrianglesAreDroppedAndPartsJoinUp) {
    // The first three indices form a good triangle, the next three point at vertex 99, beyond the
    // box's vertices, and the final 3 is left without partners. One triangle remains.
    Mesh bad(MeshBuilder::Box().Vertices(), {0, 1, 2, 0, 2, 99, 3});
    EXPECT_EQ(bad.TriangleCount(), 1);
    Mesh car = MeshBuilder::Box({2, 1, 4});
    const auto before = car.TriangleCount();
    car.Append(MeshBuilder::Cylinder(0.3f, 0.2f, 8),
               glm::translate(engine::Mat4(1.0f), Vec3(1, -0.5f, 1.5f)));
    EXPECT_EQ(car.TriangleCount(), before + MeshBuilder::Cylinder(0.3f, 0.2f, 8).TriangleCount());
    // The wheel reaches 1 + 0.3 = 1.3 sideways and -0.5 - 0.1 = -0.6 down, both past the body's
    // own 1 and -0.5, so the bounds must grow with the added part.
    EXPECT_NEAR(car.BoundsMax().x, 1.3f, 1e-5f);
    EXPECT_NEAR(car.BoundsMin().y, -0.6f, 1e-5f);
    // A mirrored part still faces out.
    Mesh mirrored;
    // Scaling by -1 on one axis reverses the corner order, so Append has to turn the triangles
    // back or the sphere would face inwards.
    mirrored.Append(MeshBuilder::Sphere(1.0f, 8, 6),
                    glm::scale(engine::Mat4(1.0f), Vec3(-1, 1, 1)));
    ExpectFacesOut("mirrored sphere", mirrored);
}

TEST(MeshBuilderTest, HeightFieldPieceCoversItsSpanAtAnyStride) {
    engine::TerrainData data(21, 100.0f);
    for (int z = 0; z < 21; ++z) {
        for (int x = 0; x < 21; ++x) {
            data.SetHeightAt(x, z, static_cast<float>(x + z));
        }
    }
    // 20 cells at stride 3: six steps of 3 and a last short one, reaching the far edge.
    const Mesh piece = MeshBuilder::HeightField(data, 0, 0, 20, 3);
    // The samples used are 0, 3, 6, 9, 12, 15, 18 and 20, giving 7 steps a side and 98 triangles.
    // The peak of 40 is at sample (20, 20), so reaching it shows the short last step was not lost.
    EXPECT_EQ(piece.TriangleCount(), 7 * 7 * 2);
    EXPECT_NEAR(piece.BoundsMax().x, 100.0f, 1e-4f);
    EXPECT_NEAR(piece.BoundsMax().z, 100.0f, 1e-4f);
    EXPECT_NEAR(piece.BoundsMax().y, 40.0f, 1e-4f);
    for (size_t i = 0; i < piece.Indices().size(); i += 3) {
        const Vec3 facing = glm::cross(Corner(piece, i + 1) - Corner(piece, i),
                                       Corner(piece, i + 2) - Corner(piece, i));
        EXPECT_GT(facing.y, 0.0f);
    }
    // The last vertex is the far corner, where the texture coordinates reach 1 despite the uneven
    // final step.
    const engine::Vec2 uv = piece.Vertices()[piece.Vertices().size() - 1].uv;
    EXPECT_NEAR(uv.x, 1.0f, 1e-5f);
    EXPECT_NEAR(uv.y, 1.0f, 1e-5f);
    // A skirt adds a strip under every edge.
    const Mesh skirted = MeshBuilder::HeightField(data, 0, 0, 20, 3, 2.0f);
    // Four edges of 7 segments with two triangles apiece add 56. The strip hangs 2 below the edge,
    // and the lowest edge height is 0, hence the minimum of -2.
    EXPECT_EQ(skirted.TriangleCount(), piece.TriangleCount() + 4 * 7 * 2);
    EXPECT_NEAR(skirted.BoundsMin().y, -2.0f, 1e-4f);
}

}  // namespace
