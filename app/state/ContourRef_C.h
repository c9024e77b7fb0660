#pragma once
// One polygon of one contour of one structure: the selected contour that the application state
// keeps for the contour commands and that the structure handler keeps for its views. A small
// value type; it holds a counted reference to the structure, so that a copy keeps the structure
// alive, and points at the contour without owning it (the structure's geometry does).
#include "core/events/intrusive_ptr.h"
#include "studies/StudyContainers.h"

#include <cstdint>

class ContourRef_C {
public:
    ContourRef_C() = default;
    ContourRef_C(const ContourRef_C& other);
    ContourRef_C& operator=(const ContourRef_C& other);
    ~ContourRef_C() = default;

    // Set, the structure still has a geometry, a contour is named and the index is not negative.
    bool IsValid() const;
    // Takes the structure over (the reference held before is released).
    void Set(utility::intrusive_ptr<IStructure> structure, Contour_C* contour, std::int32_t polygonIndex);

    // Each accessor answers null for an invalid reference.
    utility::intrusive_ptr<IStructure> GetStructure() const;
    Contour_C* GetContour() const;
    // Also null for an index the contour does not hold.
    const zolib::Polygon3* GetPolygon() const;
    // The index as it is stored, also when the reference is invalid.
    std::int32_t GetPolygonIndex() const { return m_polygonIndex; }

private:
    utility::intrusive_ptr<IStructure> m_structure;
    Contour_C* m_contour = nullptr;
    std::int32_t m_polygonIndex = -1;
};
