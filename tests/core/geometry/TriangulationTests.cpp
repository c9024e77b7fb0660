/*
 * Checks the triangle mesh and the single triangle on shapes with known volume, normals and area.
 * Box and Volume supply the common pieces: a closed mesh wound outwards, and the sum of signed
 * tetrahedron volumes over its triangles. The tests write vertices straight into the vector
 * returned by GetVertices, which is why cached bounds and mismatched normals can be provoked. The
 * render test also follows how building an index array sets the mark indices and how Clear resets
 * them.
 */
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/geometry/Triangle3.h"
#include "core/geometry/Triangulation.h"

using namespace zolib;

namespace {

// A w x h x d box at origin o, twelve triangles wound outwards.
Triangulation Box(const Point3& o, double w, double h, double d)
{
    // The bits of k choose the corner: bit 0 adds w, bit 1 adds h and bit 2 adds d, so vertex 5 is
    // (w, 0, d). The face table depends on this numbering.
    Triangulation mesh;
    for (int k = 0; k < 8; ++k)
        mesh.GetVertices().push_back(o + Point3(k & 1 ? w : 0, k & 2 ? h : 0, k & 4 ? d : 0));
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        // Both triangles share the diagonal from f[0] to f[2] and keep the winding of the quad;
        // reversing one would flip its normal and the sign of its volume.
        mesh.AddTriangle({f[0], f[1], f[2]});
        mesh.AddTriangle({f[0], f[2], f[3]});
    }
    return mesh;
}

// Each triangle forms a signed tetrahedron with the reference point. On a closed, outward-wound
// surface the parts outside the body cancel, so the sum is the same for a reference inside or
// outside.
double Volume(const Triangulation& mesh, const Point3& reference)
{
    double sum = 0;
    for (int i = 0; i < mesh.GetTriangleCount(); ++i)
        sum += mesh.TetrahedronVolume(i, reference);
    return sum;
}

}

TEST(Triangulation, VolumeOfClosedSurfacesAboutAnyReference)
{
    Triangulation tetrahedron;
    for (const Point3& p : {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1)})
        tetrahedron.GetVertices().push_back(p);
    for (const MeshTriangle& t : {MeshTriangle(0, 2, 1), MeshTriangle(0, 1, 3), MeshTriangle(0, 3, 2), MeshTriangle(1, 2, 3)})
        tetrahedron.AddTriangle(t);
    const Triangulation box = Box({-3, 5, 1}, 2, 3, 4);
    for (const Point3& reference : {Point3(0, 0, 0), Point3(0.2, 0.2, 0.2), Point3(-7, 11, 40)}) {
        EXPECT_NEAR(Volume(tetrahedron, reference), 1.0 / 6.0, 1e-12);
        EXPECT_NEAR(Volume(box, reference), 24.0, 1e-9);
    }
    // The box has triangles 0 to 11, so 12 is the first index past the end.
    EXPECT_THROW(box.TetrahedronVolume(12, {}), std::out_of_range);
    EXPECT_THROW(box.GetTriangle(-1), std::out_of_range);
}

TEST(Triangulation, VertexNormalsOfABoxPointOutwards)
{
    Triangulation box = Box({0, 0, 0}, 1, 1, 1);
    box.ComputeVertexNormals();
    ASSERT_EQ(box.GetNormals().size(), 8u);
    for (int k = 0; k < 8; ++k) {
        // The vector from the cube's centre to a corner points outwards, so a positive dot product
        // proves the normal's side without fixing its exact direction.
        const Point3 outward = (box.GetVertices()[static_cast<std::size_t>(k)] - Point3(0.5, 0.5, 0.5));
        EXPECT_GT(Point3::Dot(box.GetNormals()[static_cast<std::size_t>(k)], outward), 0.0) << k;
        EXPECT_NEAR(box.GetNormals()[static_cast<std::size_t>(k)].Length(), 1.0, 1e-12);
    }

    // Vertices 0 and 1 coincide, so the triangle has no area and no direction of its own; its
    // vertices get the fallback normal (1, 0, 0).
    Triangulation degenerate;
    for (const Point3& p : {Point3(0, 0, 0), Point3(0, 0, 0), Point3(0, 1, 0)})
        degenerate.GetVertices().push_back(p);
    degenerate.AddTriangle({0, 1, 2});
    degenerate.ComputeVertexNormals();
    EXPECT_EQ(degenerate.GetNormals()[2], Point3(1, 0, 0));
    // Vertex 7 does not exist, yet adding the triangle is accepted; the index is only rejected
    // once the normals are computed.
    degenerate.AddTriangle({0, 1, 7});
    EXPECT_THROW(degenerate.ComputeVertexNormals(), std::out_of_range);
}

TEST(Triangulation, BoundsAreCachedFromTheFirstQuery)
{
    Triangulation mesh;
    Point3 low(9, 9, 9), high(9, 9, 9);
    // An empty mesh leaves both arguments untouched and caches nothing, so the next query still
    // sees the two new vertices.
    mesh.GetBounds(low, high);
    EXPECT_EQ(low, Point3(9, 9, 9));
    mesh.GetVertices().push_back({1, -2, 3});
    mesh.GetVertices().push_back({-1, 4, 0});
    mesh.GetBounds(low, high);
    EXPECT_EQ(low, Point3(-1, -2, 0));
    EXPECT_EQ(high, Point3(1, 4, 3));
    // A vertex added after a successful query does not widen the bounds; they are recomputed only
    // after Clear.
    mesh.GetVertices().push_back({10, 10, 10});
    mesh.GetBounds(low, high);
    EXPECT_EQ(high, Point3(1, 4, 3));
    mesh.Clear();
    mesh.GetVertices().push_back({5, 5, 5});
    mesh.GetBounds(low, high);
    EXPECT_EQ(low, Point3(5, 5, 5));
}

TEST(Triangulation, RenderArraysAndMarks)
{
    Triangulation mesh = Box({0, 0, 0}, 1, 1, 1);
    EXPECT_EQ(mesh.GetNormalArray(), nullptr);
    const float* vertices = mesh.GetVertexArray();
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(vertices[3 * 7 + 2], 1.0f);
    // The normals are computed for nine vertices and one vertex is then removed, so the counts
    // differ and no normal array is handed out.
    mesh.GetVertices().push_back({3, 3, 3});
    mesh.ComputeVertexNormals();
    mesh.GetVertices().pop_back();
    EXPECT_EQ(mesh.GetNormalArray(), nullptr); // one normal too many

    Triangulation marked;
    for (int k = 0; k < 6; ++k)
        marked.GetVertices().push_back({static_cast<double>(k), 0, 0});
    const std::uint8_t flags[5] = {0, MeshTriangle::kMarkA, MeshTriangle::kMarkB, MeshTriangle::kMarkA | MeshTriangle::kMarkB,
                                   MeshTriangle::kMarkA};
    // The third vertex, 5 - k, differs for each triangle and so identifies it in the reordered
    // arrays.
    for (int k = 0; k < 5; ++k)
        marked.AddTriangle({k, k + 1, 5 - k, flags[k]});
    EXPECT_EQ(marked.GetMarkAIndex(), -1);
    const std::uint32_t* quads = marked.GetQuadIndexArray();
    ASSERT_NE(quads, nullptr);
    // The second quad is triangle 2, not triangle 1, so the output is grouped by mark and not kept
    // in insertion order. Each quad repeats the triangle's second vertex as its fourth: (0, 1, 5)
    // becomes 0, 1, 5, 1.
    const std::uint32_t expected[8] = {0, 1, 5, 1, 2, 3, 3, 3};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(quads[i], expected[i]) << i;
    EXPECT_EQ(marked.GetMarkAIndex(), 1);
    EXPECT_EQ(marked.GetMarkBIndex(), 3);
    const std::uint32_t* triangles = marked.GetTriangleIndexArray();
    EXPECT_EQ(triangles[3 * 4 + 2], 1u);
    EXPECT_EQ(marked.GetMarkAIndex(), 1);
    marked.Clear();
    EXPECT_EQ(marked.GetMarkBIndex(), -1);
    EXPECT_EQ(marked.GetTriangleIndexArray(), nullptr);
    EXPECT_EQ(marked.GetVertexArray(), nullptr);

    const Triangulation copy(mesh);
    EXPECT_EQ(copy.GetTriangleCount(), 12);
}

TEST(Triangle3, MeasuresOfATriangle)
{
    const Triangle3 t({0, 0, 0}, {2, 0, 0}, {0, 3, 0});
    EXPECT_EQ(t.Area(), 3.0);
    // The area vector's length is the area itself, 3, not the 6 of the plain cross product.
    EXPECT_EQ(t.AreaVector(), Point3(0, 0, 3));
    EXPECT_EQ(t.Normal(), Point3(0, 0, 1));
    EXPECT_NEAR(t.Centroid().x, 2.0 / 3.0, 1e-15);
    EXPECT_TRUE(t.IsNonDegenerate());
    // The area here is 5e-7, so a triangle can count as degenerate without being exactly flat.
    EXPECT_FALSE(Triangle3({0, 0, 0}, {0.001, 0, 0}, {0, 0.001, 0}).IsNonDegenerate());
    EXPECT_EQ(t.OrientationSign(2), 1);
    EXPECT_EQ(Triangle3({0, 0, 0}, {0, 3, 0}, {2, 0, 0}).OrientationSign(2), -1);
    // Seen along x the triangle is edge-on, which gives 0; an axis number of 3 gives 0 as well.
    EXPECT_EQ(t.OrientationSign(0), 0);
    EXPECT_EQ(t.OrientationSign(3), 0);
    EXPECT_EQ(Triangle3().Normal(), Point3(0, 0, 0));
}
