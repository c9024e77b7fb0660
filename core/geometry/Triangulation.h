#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/geometry/Point3.h"

namespace zolib {

// One triangle of a mesh by vertex indices, with the producer's marks.
struct MeshTriangle {
    static constexpr std::uint8_t kMarkA = 1;
    static constexpr std::uint8_t kMarkB = 2;

    std::int32_t i0;
    std::int32_t i1;
    std::int32_t i2;
    std::uint8_t flags = 0;

    MeshTriangle() = default;
    MeshTriangle(std::int32_t a, std::int32_t b, std::int32_t c, std::uint8_t f = 0) : i0(a), i1(b), i2(c), flags(f) {}
};

// A triangle mesh with per-vertex normals, cached bounds and flat arrays for OpenGL vertex
// arrays, each built on its first request and kept until Clear.
class Triangulation {
public:
    Triangulation() = default;
    // Copies vertices, normals and triangles; nothing cached.
    Triangulation(const Triangulation& other);
    Triangulation& operator=(const Triangulation&) = delete;
    virtual ~Triangulation();

    int GetVertexCount() const { return static_cast<int>(m_vertices.size()); }
    int GetTriangleCount() const { return static_cast<int>(m_triangles.size()); }
    // The producer appends vertices here.
    std::vector<Point3>& GetVertices() { return m_vertices; }
    const std::vector<Point3>& GetNormals() const { return m_normals; }
    bool AddTriangle(const MeshTriangle& triangle);
    // std::out_of_range outside the list.
    const MeshTriangle& GetTriangle(int i) const;
    void Clear();
    // Outputs untouched, nothing cached, for a mesh without vertices.
    void GetBounds(Point3& minimum, Point3& maximum);
    // Degenerate triangles contribute (1, 0, 0). Indices are range-checked.
    void ComputeVertexNormals();
    // Signed volume of the tetrahedron of triangle i and p; summed over a closed, consistently
    // oriented surface it is the enclosed volume. Indices are range-checked.
    double TetrahedronVolume(int i, const Point3& p) const;

    // Null when there is nothing to put in them.
    const float* GetVertexArray();
    const float* GetNormalArray();
    const std::uint32_t* GetTriangleIndexArray();
    // i0, i1, i2 of triangle 2k and i0 of 2k + 1 per pair; a last unpaired triangle is left out.
    const std::uint32_t* GetQuadIndexArray();
    // First triangle with mark A (without mark B), last with mark B; -1 when none. Found while
    // an index array is built.
    int GetMarkAIndex() const { return m_markA; }
    int GetMarkBIndex() const { return m_markB; }

private:
    void NoteMarks(int k);
    const Point3& Vertex(std::int32_t index) const;

    std::vector<Point3> m_vertices;
    std::vector<Point3> m_normals;
    std::vector<MeshTriangle> m_triangles;
    Point3 m_min;
    Point3 m_max;
    bool m_boundsValid = false;
    std::unique_ptr<std::vector<float>> m_vertexArray;
    std::unique_ptr<std::vector<float>> m_normalArray;
    std::unique_ptr<std::vector<std::uint32_t>> m_triangleIndices;
    std::unique_ptr<std::vector<std::uint32_t>> m_quadIndices;
    int m_markA = -1;
    int m_markB = -1;
};

}
