/*
 * Computes the patient-space box around a series' images and the stored value range of its middle
 * image, both on demand. Accessors first call ComputeBounds, which returns at once while its
 * cached result holds; binding a list or calling Recompute drops that result. A box counts as
 * valid only if it extends along at least two axes, and the stored range is not computed before
 * then. The caches are plain members without a lock, so even the getters change state.
 */
#include "objectmodel/Volume_C.h"

#include "core/geometry/Point2.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace odm {
namespace {

// An extent above this counts as an axis the images span.
constexpr double kSpannedExtent = 1e-6;
// Axes thinner than this are widened by as much on both sides for callers that need a box.
constexpr double kThinAxis = 0.005;

const zolib::Point3 kDefaultMinimum(-100.0, -100.0, -100.0);
const zolib::Point3 kDefaultMaximum(100.0, 100.0, 100.0);

zolib::Point3 Min(const zolib::Point3& a, const zolib::Point3& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

zolib::Point3 Max(const zolib::Point3& a, const zolib::Point3& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

void WidenThinAxis(double& low, double& high)
{
    // An axis from 10 to 10 becomes 9.995 to 10.005; one that is already 0.005 thick or more is
    // left alone.
    if (high - low < kThinAxis) {
        low -= kThinAxis;
        high += kThinAxis;
    }
}

}

Volume_C::Volume_C() = default;

Volume_C::~Volume_C() = default;

void Volume_C::SetImageList(utility::intrusive_ptr<ImageList_C> list)
{
    m_normalized.SetList(std::move(list));
    m_boundsComputed = false;
    ComputeBounds();
}

void Volume_C::Recompute()
{
    // With no list or an empty one there is nothing to measure, and the earlier state is kept.
    if (m_normalized.GetList() && !m_normalized.IsEmpty()) {
        m_boundsComputed = false;
        ComputeBounds();
    }
}

void Volume_C::ComputeBounds()
{
    const utility::intrusive_ptr<ImageList_C>& list = m_normalized.GetList();
    if (!list) {
        m_boundsComputed = false;
        m_boundsValid = false;
        return;
    }
    // A single-point box is no result: it is computed again every time.
    if (m_boundsMin == m_boundsMax) {
        m_boundsComputed = false;
        m_boundsValid = false;
    }
    if (m_boundsComputed)
        return;
    if (m_normalized.IsEmpty()) {
        m_boundsComputed = true;
        m_boundsValid = false;
        return;
    }

    bool any = false;
    zolib::Point3 minimum;
    zolib::Point3 maximum;
    // Unit image coordinates, 0 to 1 from outer edge to outer edge. A slice is flat, so its four
    // corners are enough to bound it.
    static const zolib::Point2 kCorners[4] = {{0.0, 0.0}, {0.0, 1.0}, {1.0, 0.0}, {1.0, 1.0}};
    for (const utility::intrusive_ptr<Image>& image : *list) {
        if (!image || image->IsLocalizer())
            continue;
        ImagePlaneGeometry geometry;
        if (!image->CopyPlaneGeometry(geometry) || !geometry.IsValid())
            continue;
        for (const zolib::Point2& corner : kCorners) {
            const zolib::Point3 point = geometry.ImageToPatient(corner);
            // The first point seeds both corners. Starting from the default zero point would
            // stretch the box to the origin.
            minimum = any ? Min(minimum, point) : point;
            maximum = any ? Max(maximum, point) : point;
            any = true;
        }
    }
    // The computed flag stays false here, so the next call scans the images again and picks up
    // geometry that has arrived since.
    if (!any) {
        m_boundsValid = false;
        return;
    }
    m_boundsMin = minimum;
    m_boundsMax = maximum;
    m_boundsComputed = true;
    const zolib::Point3 extent = maximum - minimum;
    const int spanned = (std::fabs(extent.x) > kSpannedExtent ? 1 : 0) + (std::fabs(extent.y) > kSpannedExtent ? 1 : 0) +
                        (std::fabs(extent.z) > kSpannedExtent ? 1 : 0);
    // One axial slice of 200 x 200 x 0 spans two axes and is valid; points along a single axis are
    // not.
    m_boundsValid = spanned >= 2;
}

bool Volume_C::HasBounds()
{
    ComputeBounds();
    return m_boundsValid;
}

zolib::Point3 Volume_C::GetMin()
{
    ComputeBounds();
    return m_boundsValid ? m_boundsMin : kDefaultMinimum;
}

zolib::Point3 Volume_C::GetMax()
{
    ComputeBounds();
    return m_boundsValid ? m_boundsMax : kDefaultMaximum;
}

zolib::Point3 Volume_C::GetCenter()
{
    // Without valid bounds the defaults cancel out and the centre is the origin.
    return (GetMax() + GetMin()) / 2.0;
}

void Volume_C::GetBounds(zolib::Point3& minimum, zolib::Point3& maximum)
{
    ComputeBounds();
    const utility::intrusive_ptr<ImageList_C>& list = m_normalized.GetList();
    // Stricter than GetMin and GetMax: a list without a middle image also yields the two zero
    // points, and the fallback is not the box of plus and minus 100.
    if (!m_boundsValid || !list || list->empty() || !list->GetMiddle()) {
        minimum = zolib::Point3();
        maximum = zolib::Point3();
        return;
    }
    minimum = m_boundsMin;
    maximum = m_boundsMax;
    WidenThinAxis(minimum.x, maximum.x);
    WidenThinAxis(minimum.y, maximum.y);
    WidenThinAxis(minimum.z, maximum.z);
}

void Volume_C::ComputeStoredRange()
{
    ComputeBounds();
    // Until a range has been computed the minimum is the largest 32-bit value and the maximum the
    // smallest, so minimum > maximum tells callers that there is none.
    if (!m_boundsValid || m_storedRangeComputed)
        return;
    const utility::intrusive_ptr<ImageList_C>& list = m_normalized.GetList();
    if (!list || m_normalized.IsEmpty())
        return;
    const utility::intrusive_ptr<Image> middle = list->GetMiddle();
    if (!middle)
        return;
    m_minStoredValue = m_normalized.GetMinStoredValue(middle.get());
    m_maxStoredValue = m_normalized.GetMaxStoredValue(middle.get());
    m_storedRangeComputed = true;
}

std::int32_t Volume_C::GetMinStoredValue()
{
    ComputeStoredRange();
    return m_minStoredValue;
}

std::int32_t Volume_C::GetMaxStoredValue()
{
    ComputeStoredRange();
    return m_maxStoredValue;
}

}
