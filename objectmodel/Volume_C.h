#pragma once
// The images of a series as one volume: their normalized slices, the patient-space box that the
// non-localizer images with plane geometry span, and the list's stored value range. Every series
// owns one and binds it to its current geometric image list.
//
// Not safe for concurrent use (see NormalizedSlices).
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point3.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/NormalizedImageList.h"

#include <cstdint>
#include <limits>

namespace odm {

class Volume_C : public counted_base<Volume_C> {
public:
    Volume_C();
    Volume_C(const Volume_C&) = delete;
    Volume_C& operator=(const Volume_C&) = delete;
    ~Volume_C() override;

    // Binds the volume to `list` (may be null) and computes the bounds again.
    void SetImageList(utility::intrusive_ptr<ImageList_C> list);
    // Computes the bounds again (after the images' geometry changed).
    void Recompute();

    NormalizedImageList& GetNormalized() noexcept { return m_normalized; }
    const utility::intrusive_ptr<ImageList_C>& GetImageList() const noexcept { return m_normalized.GetList(); }

    // Whether the images span at least a plane.
    bool HasBounds();
    // The box's corners; (-100, -100, -100) and (100, 100, 100) without valid bounds.
    zolib::Point3 GetMin();
    zolib::Point3 GetMax();
    zolib::Point3 GetCenter();
    // The box with every axis thinner than 0.005 widened by 0.005 on both sides; two zero
    // points without valid bounds.
    void GetBounds(zolib::Point3& minimum, zolib::Point3& maximum);

    // The stored range of the list's middle image on the common scale, computed once per volume.
    std::int32_t GetMinStoredValue();
    std::int32_t GetMaxStoredValue();

private:
    void ComputeBounds();
    void ComputeStoredRange();

    NormalizedImageList m_normalized;
    bool m_boundsComputed = false;
    bool m_boundsValid = false;
    bool m_storedRangeComputed = false;
    std::int32_t m_minStoredValue = std::numeric_limits<std::int32_t>::max();
    std::int32_t m_maxStoredValue = std::numeric_limits<std::int32_t>::min();
    zolib::Point3 m_boundsMin;
    zolib::Point3 m_boundsMax;
};

}
