#include "app/state/ContourRef_C.h"

#include <utility>

ContourRef_C::ContourRef_C(const ContourRef_C& other)
    : m_structure(other.m_structure), m_contour(other.m_contour), m_polygonIndex(other.m_polygonIndex)
{
}

ContourRef_C& ContourRef_C::operator=(const ContourRef_C& other)
{
    if (this != &other)
        Set(other.m_structure, other.m_contour, other.m_polygonIndex);
    return *this;
}

bool ContourRef_C::IsValid() const
{
    // -1 names no polygon; any other negative index is no polygon either, and is never handed
    // to the structure as an index.
    return m_structure && m_structure->HasGeometry() && m_contour != nullptr && m_polygonIndex >= 0;
}

void ContourRef_C::Set(utility::intrusive_ptr<IStructure> structure, Contour_C* contour, std::int32_t polygonIndex)
{
    // The old structure goes last, after the new members stand: its release may end it.
    std::swap(m_structure, structure);
    m_contour = contour;
    m_polygonIndex = polygonIndex;
}

utility::intrusive_ptr<IStructure> ContourRef_C::GetStructure() const
{
    return IsValid() ? m_structure : nullptr;
}

Contour_C* ContourRef_C::GetContour() const
{
    return IsValid() ? m_contour : nullptr;
}

const zolib::Polygon3* ContourRef_C::GetPolygon() const
{
    return IsValid() ? m_structure->GetContourPolygon(m_contour, m_polygonIndex) : nullptr;
}
