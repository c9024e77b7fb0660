#include "core/geometry/Triangulation.h"

#include <algorithm>
#include <stdexcept>

#include "core/geometry/Triangle3.h"

namespace zolib {

Triangulation::Triangulation(const Triangulation& other)
    : m_vertices(other.m_vertices), m_normals(other.m_normals), m_triangles(other.m_triangles)
{
}

Triangulation::~Triangulation() = default;

bool Triangulation::AddTriangle(const MeshTriangle& triangle)
{
    m_triangles.push_back(triangle);
    return true;
}

const MeshTriangle& Triangulation::GetTriangle(int i) const
{
    return m_triangles.at(static_cast<std::size_t>(i));
}

const Point3& Triangulation::Vertex(std::int32_t index) const
{
    if (index < 0)
        throw std::out_of_range("mesh vertex index out of range");
    return m_vertices.at(static_cast<std::size_t>(index));
}

void Triangulation::Clear()
{
    m_vertices.clear();
    m_normals.clear();
    m_triangles.clear();
    m_vertexArray.reset();
    m_normalArray.reset();
    m_triangleIndices.reset();
    m_quadIndices.reset();
    m_markA = m_markB = -1;
    // A refilled mesh must not report the bounds of its former contents.
    m_boundsValid = false;
}

void Triangulation::GetBounds(Point3& minimum, Point3& maximum)
{
    if (!m_boundsValid) {
        if (m_vertices.empty())
            return;
        m_min = m_max = m_vertices.front();
        for (const Point3& p : m_vertices) {
            m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z)};
            m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z)};
        }
        m_boundsValid = true;
    }
    minimum = m_min;
    maximum = m_max;
}

void Triangulation::ComputeVertexNormals()
{
    m_normals.assign(m_vertices.size(), Point3());
    for (const MeshTriangle& t : m_triangles) {
        const Triangle3 corners(Vertex(t.i0), Vertex(t.i1), Vertex(t.i2));
        const Point3 n = corners.IsNonDegenerate() ? corners.Normal() : Point3(1, 0, 0);
        for (const std::int32_t index : {t.i0, t.i1, t.i2})
            m_normals[static_cast<std::size_t>(index)] += n;
    }
    for (Point3& n : m_normals)
        n.Normalize();
}

double Triangulation::TetrahedronVolume(int i, const Point3& p) const
{
    const MeshTriangle& t = GetTriangle(i);
    const Point3 a = Vertex(t.i0) - p, b = Vertex(t.i1) - p, c = Vertex(t.i2) - p;
    return Point3::TripleProduct(a, b, c) / 6.0;
}

const float* Triangulation::GetVertexArray()
{
    if (!m_vertexArray) {
        if (m_vertices.empty())
            return nullptr;
        m_vertexArray = std::make_unique<std::vector<float>>();
        m_vertexArray->reserve(m_vertices.size() * 3);
        for (const Point3& p : m_vertices)
            m_vertexArray->insert(m_vertexArray->end(),
                                  {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
    }
    return m_vertexArray->data();
}

const float* Triangulation::GetNormalArray()
{
    if (m_normals.empty())
        return m_normalArray ? m_normalArray->data() : nullptr;
    if (m_normals.size() != m_vertices.size())
        return nullptr;
    if (!m_normalArray) {
        m_normalArray = std::make_unique<std::vector<float>>();
        m_normalArray->reserve(m_normals.size() * 3);
        for (const Point3& n : m_normals)
            m_normalArray->insert(m_normalArray->end(),
                                  {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)});
    }
    return m_normalArray->data();
}

void Triangulation::NoteMarks(int k)
{
    const std::uint8_t flags = m_triangles[static_cast<std::size_t>(k)].flags;
    if (flags & MeshTriangle::kMarkB)
        m_markB = k;
    else if ((flags & MeshTriangle::kMarkA) && m_markA == -1)
        m_markA = k;
}

const std::uint32_t* Triangulation::GetTriangleIndexArray()
{
    if (!m_triangleIndices) {
        if (m_triangles.empty())
            return nullptr;
        m_triangleIndices = std::make_unique<std::vector<std::uint32_t>>();
        m_triangleIndices->reserve(m_triangles.size() * 3);
        for (std::size_t k = 0; k < m_triangles.size(); ++k) {
            const MeshTriangle& t = m_triangles[k];
            m_triangleIndices->insert(m_triangleIndices->end(), {static_cast<std::uint32_t>(t.i0),
                                                                 static_cast<std::uint32_t>(t.i1),
                                                                 static_cast<std::uint32_t>(t.i2)});
            NoteMarks(static_cast<int>(k));
        }
    }
    return m_triangleIndices->data();
}

const std::uint32_t* Triangulation::GetQuadIndexArray()
{
    if (!m_quadIndices) {
        if (m_triangles.empty())
            return nullptr;
        m_quadIndices = std::make_unique<std::vector<std::uint32_t>>();
        for (std::size_t k = 0; k + 1 < m_triangles.size(); k += 2) {
            const MeshTriangle& first = m_triangles[k];
            const MeshTriangle& second = m_triangles[k + 1];
            m_quadIndices->insert(m_quadIndices->end(),
                                  {static_cast<std::uint32_t>(first.i0), static_cast<std::uint32_t>(first.i1),
                                   static_cast<std::uint32_t>(first.i2), static_cast<std::uint32_t>(second.i0)});
            NoteMarks(static_cast<int>(k));
            NoteMarks(static_cast<int>(k + 1));
        }
    }
    return m_quadIndices->data();
}

}
