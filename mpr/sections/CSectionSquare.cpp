// The 3D view's square section: the whole polygon where the plane cuts the volume box, in a
// square image whose side suits a texture, computed into an item of the section's own.
#include "mpr/sections/CSection.h"

#include "imagedata/CacheItem.h"
#include "imagedata/CacheManager.h"
#include "mpr/sections/SectionBox.h"
#include "mpr/sections/SectionCacheKeys.h"
#include "mpr/sections/SectionItems.h"
#include "mpr/sections/SquareSectionSize.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/Volume_C.h"
#include "objectmodel/VoxelVolume.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace mpr {
namespace {

struct Extent {
    double minimum = 0.0;
    double maximum = 0.0;

    double Length() const { return maximum - minimum; }
    void GrowTo(double length)
    {
        const double grow = (length - Length()) / 2.0;
        minimum -= grow;
        maximum += grow;
    }
};

// The extents of the points along the two axes, measured from `origin`.
void MeasureExtents(const std::vector<zolib::Point3>& points, const zolib::Point3& origin, const zolib::Point3& right,
                    const zolib::Point3& up, Extent& alongRight, Extent& alongUp)
{
    bool first = true;
    for (const zolib::Point3& point : points) {
        const double r = zolib::Point3::Dot(point - origin, right);
        const double u = zolib::Point3::Dot(point - origin, up);
        alongRight.minimum = first ? r : std::min(alongRight.minimum, r);
        alongRight.maximum = first ? r : std::max(alongRight.maximum, r);
        alongUp.minimum = first ? u : std::min(alongUp.minimum, u);
        alongUp.maximum = first ? u : std::max(alongUp.maximum, u);
        first = false;
    }
    // A square: the shorter extent grows about its middle to the longer one.
    const double side = std::max(alongRight.Length(), alongUp.Length());
    alongRight.GrowTo(side);
    alongUp.GrowTo(side);
}

}

bool CSection::CalculateSquare(bool powerOfTwo)
{
    if (m_dirty == 0)
        return true;
    const utility::intrusive_ptr<odm::ImageList_C> images = GetImageList();
    const utility::intrusive_ptr<odm::Image> first = images ? images->GetFirst() : nullptr;
    if (!m_volume || !m_volume->HasBounds() || !first)
        return false;
    const std::int32_t bytes = ReadBytesPerSample();
    if (bytes == 0)
        return false;
    StoreInt(m_bytesPerSample, bytes);

    const SquareSide options = (m_lowResolution ? SquareSide::LowResolution : SquareSide::Full) |
                               (powerOfTwo ? SquareSide::PowerOfTwo : SquareSide::Full);
    const std::int32_t side = SquareSectionSide(first->GetColumns(), first->GetRows(), options);
    // An image without pixels has no square to compute.
    if (side < 1)
        return false;
    StoreInt(m_width, side);
    StoreInt(m_height, side);
    StoreInt(m_maxStoredValue, m_volume->GetMaxStoredValue());
    StoreInt(m_minStoredValue, m_volume->GetMinStoredValue());

    zolib::Point3 firstCorner;
    zolib::Point3 secondCorner;
    m_volume->GetBounds(firstCorner, secondCorner);
    const std::vector<zolib::Point3> cuts = CutBoxEdges(m_plane, firstCorner, secondCorner);

    // The standard orientation's axes, or those of the axis the plane faces most; the plane
    // itself stays as it was set.
    const AxesAndSize axes = ComputeAxesAndSize(firstCorner, secondCorner, 1.0, nullptr, nullptr);
    m_up = axes.up;
    m_right = axes.right;

    // Never published: no other section shows the square's image.
    const Section::CacheKey key = MakePrivateCacheKey(side, side, bytes);
    Section::CacheManager* cache = GetSectionCache();
    m_imageItem = cache != nullptr ? cache->CreateSection(key) : GetPrivateSectionItems().CreateSection(key);
    if (!m_imageItem || !m_imageItem->HasBuffer())
        return false;
    const zolib::Point3 down = m_up * -1.0;

    if (cuts.empty()) {
        // The plane misses the box: a zero square over the box as the plane sees it.
        ZeroFillItem(*m_imageItem);
        m_geometry = ImagePlaneGeometry();
        const std::vector<zolib::Point3> projected = {m_plane.ProjectPoint(firstCorner),
                                                      m_plane.ProjectPoint(secondCorner)};
        Extent alongRight;
        Extent alongUp;
        MeasureExtents(projected, {0.0, 0.0, 0.0}, m_right, m_up, alongRight, alongUp);
        const double spacing = alongRight.Length() / side;
        if (spacing < 1e-6 || alongUp.Length() / side < 1e-6)
            return false;
        const zolib::Point3 centre = (projected[0] + projected[1]) * 0.5;
        if (!m_geometry.SetCentered(side, side, spacing, spacing, centre, m_right, down))
            return false;
        m_dirty = 0;
        return true;
    }

    const zolib::Point3 origin = m_plane.ProjectPoint({0.0, 0.0, 0.0});
    Extent alongRight;
    Extent alongUp;
    MeasureExtents(cuts, origin, m_right, m_up, alongRight, alongUp);
    const double spacing = alongRight.Length() / side;
    const zolib::Point3 centre = origin + m_right * ((alongRight.minimum + alongRight.maximum) / 2.0) +
                                 m_up * ((alongUp.minimum + alongUp.maximum) / 2.0);
    m_geometry = ImagePlaneGeometry();
    if (spacing < 1e-6 || alongUp.Length() / side < 1e-6 ||
        !m_geometry.SetCentered(side, side, spacing, spacing, centre, m_right, down)) {
        ZeroFillItem(*m_imageItem);
        return false;
    }
    if (m_voxelVolume)
        (void)m_voxelVolume->SampleThroughTransform(side, side, m_imageItem->GetPixels(), m_imageItem->GetRowBytes(),
                                                    nullptr, 0, m_geometry.GetImageToPatient());
    return Finish();
}

}
