// The computation of a section's image through the section cache.
#include "mpr/sections/CSection.h"

#include "imagedata/CacheManager.h"
#include "mpr/sections/SectionCacheKeys.h"
#include "mpr/sections/SectionItems.h"
#include "mpr/sections/SlabKernels.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/Volume_C.h"
#include "objectmodel/VoxelVolume.h"

#include <cmath>

namespace mpr {
bool CSection::Calculate(std::int32_t mode, double thickness, const zolib::Point3* upHint,
                         const zolib::Point3* rightHint)
{
    if (m_frozen || m_dirty == 0)
        return true;

    m_imageItem = nullptr;
    const utility::intrusive_ptr<odm::ImageList_C> images = GetImageList();
    if (!m_volume || !m_volume->HasBounds() || !images || !images->GetFirst())
        return false;
    const std::int32_t bytes = ReadBytesPerSample();
    if (bytes == 0)
        return false;
    StoreInt(m_bytesPerSample, bytes);
    StoreInt(m_maxStoredValue, m_volume->GetMaxStoredValue());
    StoreInt(m_minStoredValue, m_volume->GetMinStoredValue());

    const double spacing = ComputeSamplingSpacing();
    m_samplingSpacing = spacing;
    zolib::Point3 firstCorner;
    zolib::Point3 secondCorner;
    m_volume->GetBounds(firstCorner, secondCorner);
    const bool usablePlane = IsUsablePlane(m_plane);
    const AxesAndSize axes = ComputeAxesAndSize(firstCorner, secondCorner, spacing, upHint, rightHint);
    m_up = axes.up;
    m_right = axes.right;
    // A plane that is not usable stays as it was: its rebuilt form would not be usable either.
    SetPlane(usablePlane ? axes.plane : m_plane);
    StoreInt(m_width, axes.width);
    StoreInt(m_height, axes.height);

    // A slab mode with a thickness below the minimum computes the plain plane, which is the same
    // image as that of mode 0: it takes the plain key, so it shares the plain plane's item (and a
    // thickness that is not a number never makes a key no other key can equal).
    const bool slab = IsSlab(mode, thickness);
    const std::int32_t keyMode = slab ? mode : kSlabNone;
    const double keyThickness = slab ? thickness : 0.0;
    SlabRange range;
    if (slab)
        range = ComputeSlabRange(m_plane.D(), thickness, m_depthMinimum, m_depthMaximum);

    const zolib::Point3 centre = (m_plane.ProjectPoint(firstCorner) + m_plane.ProjectPoint(secondCorner)) * 0.5;
    const zolib::Point3 down = m_up * -1.0;
    const Section::CacheKey key = MakeSectionCacheKey(images, m_width, m_height, spacing, spacing, centre, m_right,
                                                      down, bytes, keyMode, keyThickness);

    m_geometry = ImagePlaneGeometry();
    const bool geometryValid =
        usablePlane && m_geometry.SetCentered(m_width, m_height, spacing, spacing, centre, m_right, down);
    const bool spacingValid = std::fabs(spacing) >= 1e-6;

    Section::CacheManager* cache = GetSectionCache();
    if (cache != nullptr) {
        if (utility::intrusive_ptr<Section::CacheItem> found = cache->FindSection(key)) {
            // A found item may be shown by other sections: it is never written here.
            if (!geometryValid || !spacingValid)
                return false;
            m_imageItem = std::move(found);
            return Finish();
        }
    }

    utility::intrusive_ptr<Section::CacheItem> item =
        cache != nullptr ? cache->CreateSection(key) : GetPrivateSectionItems().CreateSection(key);
    if (!item)
        return false;
    if (!geometryValid || !spacingValid) {
        ZeroFillItem(*item);
        m_imageItem = std::move(item);
        return false;
    }

    // Images still loading give a zero image that stays out of the cache, so that no other
    // section picks up the incomplete image; the owner computes again once they have loaded.
    if (!images->GetLoadState().first) {
        ZeroFillItem(*item);
        m_imageItem = std::move(item);
        m_dirty = 0;
        return true;
    }

    bool filled = false;
    if (m_voxelVolume) {
        if (!slab) {
            filled = m_voxelVolume->SampleThroughTransform(m_width, m_height, item->GetPixels(), item->GetRowBytes(),
                                                           nullptr, 0, m_geometry.GetImageToPatient());
        } else if (mode >= kSlabMaximum && mode <= kSlabAverage) {
            ImagePlaneGeometry scratch;
            SlabRequest request;
            request.output = item->GetPixels();
            request.outputStride = item->GetRowBytes();
            request.start = range.start;
            request.end = range.end;
            request.plane = m_plane;
            request.key = key;
            request.key.mode = kSlabNone;
            request.key.modeParameter = 0.0;
            request.geometry = &scratch;
            request.rowSpacing = spacing;
            request.columnSpacing = spacing;
            request.rowDirection = m_right;
            request.up = m_up;
            request.volume = m_voxelVolume.get();
            request.firstCorner = firstCorner;
            request.secondCorner = secondCorner;
            request.cache = cache != nullptr ? cache : &GetPrivateSectionItems();
            request.publishSlices = cache != nullptr;
            filled = CalculateSlab(mode, request);
        }
    }
    if (!filled) {
        // Without a voxel volume, for a slab mode that is none of the three, or when sampling
        // failed, the item holds no image: zeroed, it stays private to this section.
        ZeroFillItem(*item);
        m_imageItem = std::move(item);
        return false;
    }
    if (cache != nullptr && m_publish)
        item->Touch();
    else
        item->Release();
    m_imageItem = std::move(item);
    return Finish();
}

bool CSection::Finish()
{
    if (!m_imageItem || !m_imageItem->HasBuffer())
        return false;
    m_dirty = 0;
    if (m_volume)
        MeasurePixelSpacings();
    return true;
}

}
