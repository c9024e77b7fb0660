// Sections over another view's rectangle: the images of a second series resliced exactly in the
// plane, rectangle and pixel grid of what a section view or an image view shows of the first,
// mapped through the registration between the two. Fusion overlays compute their sections so.
#include "mpr/sections/CSection.h"

#include "imagedata/CacheItem.h"
#include "imagedata/CacheManager.h"
#include "imagedata/FrameData.h"
#include "mpr/sections/SectionBox.h"
#include "mpr/sections/SectionCacheKeys.h"
#include "mpr/sections/SectionItems.h"
#include "mpr/sections/SlabKernels.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Volume_C.h"
#include "objectmodel/VoxelVolume.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mpr {
namespace {

zolib::Point3 MapThrough(const utility::intrusive_ptr<odm::CorrelationBase_C>& transform, const zolib::Point3& point)
{
    return transform ? transform->MapPoint(point) : point;
}

// Whether three points span a plane: the triangle's area is not negligible against the square of
// its longer side from the first point. Points that coincide or lie on one line give no plane to
// compute in.
bool SpansPlane(const zolib::Point3& p0, const zolib::Point3& p1, const zolib::Point3& p2)
{
    const zolib::Point3 u = p1 - p0;
    const zolib::Point3 v = p2 - p0;
    const double area = zolib::Point3::Cross(u, v).Length();
    const double scale = std::max(u.LengthSquared(), v.LengthSquared());
    return std::isfinite(area) && std::isfinite(scale) && area > 1e-9 * scale;
}

// The bounds of the volume of the series the reference comes from.
bool SeriesHasBounds(const utility::intrusive_ptr<odm::Series>& series)
{
    auto* owned = dynamic_cast<odm::SeriesBase_C*>(series.get());
    if (owned == nullptr)
        return false;
    const utility::intrusive_ptr<odm::Volume_C> volume = owned->GetVolume();
    return volume && volume->HasBounds();
}

}

bool CSection::CalculateInRectangle(std::int32_t width, std::int32_t height, const zolib::Point3& a,
                                    const zolib::Point3& b, const zolib::Point3& m, double rowSpacing,
                                    double columnSpacing, std::int32_t mode, double thickness)
{
    m_imageItem = nullptr;
    if (width < 1 || height < 1)
        return false;
    const utility::intrusive_ptr<odm::ImageList_C> images = GetImageList();
    const utility::intrusive_ptr<odm::Image> first = images ? images->GetFirst() : nullptr;
    if (!m_volume || !m_volume->HasBounds() || !first)
        return false;
    if (!m_volume->GetNormalized().GetFrame(first.get(), 0).IsValid())
        return false;

    m_rowPixelSpacing = rowSpacing;
    m_columnPixelSpacing = columnSpacing;
    const std::int32_t bytes = ReadBytesPerSample();
    if (bytes == 0)
        return false;
    StoreInt(m_width, width);
    StoreInt(m_height, height);
    StoreInt(m_bytesPerSample, bytes);
    StoreInt(m_maxStoredValue, m_volume->GetMaxStoredValue());
    StoreInt(m_minStoredValue, m_volume->GetMinStoredValue());

    zolib::Point3 firstCorner;
    zolib::Point3 secondCorner;
    m_volume->GetBounds(firstCorner, secondCorner);
    const bool cutsBox = !CutBoxEdges(m_plane, firstCorner, secondCorner).empty();

    // The corners name the rows and columns of the other view's image: A to M runs along a row,
    // M to B up a column. Here the up field holds the row direction and the right field the
    // opposite of the column direction.
    m_up = (m - a).Normalized();
    m_right = (b - m).Normalized();
    m_geometry = ImagePlaneGeometry();
    const double rowSampling = zolib::Point3::Distance(a, m) / width;
    const double columnSampling = zolib::Point3::Distance(m, b) / height;
    m_samplingSpacing = rowSampling;
    const zolib::Point3 centre = (a + b) * 0.5;
    const zolib::Point3 columnDirection = m_right * -1.0;

    const bool slab = IsSlab(mode, thickness);
    SlabRange range;
    if (slab) {
        // Over all eight corners: for an oblique plane two opposite corners alone can span far
        // less than the box, and the slab would lose slices that lie inside the volume.
        BoxDepthRange(m_plane.GetNormal(), firstCorner, secondCorner, m_depthMinimum, m_depthMaximum);
        range = ComputeSlabRange(m_plane.D(), thickness, m_depthMinimum, m_depthMaximum);
    }
    const Section::CacheKey key =
        MakeSectionCacheKey(images, width, height, rowSampling, columnSampling, centre, m_up, columnDirection, bytes,
                            slab ? mode : kSlabNone, slab ? thickness : 0.0);

    Section::CacheManager* cache = GetSectionCache();
    Section::CacheManager& items = cache != nullptr ? *cache : GetPrivateSectionItems();
    utility::intrusive_ptr<Section::CacheItem> foundImage = cache != nullptr ? cache->FindSection(key) : nullptr;
    utility::intrusive_ptr<Section::CacheItem> foundMask =
        cache != nullptr && m_maskSwitch ? cache->FindMask(key) : nullptr;
    m_maskItem = nullptr;

    const bool geometryValid =
        rowSampling >= 1e-6 && columnSampling >= 1e-6 &&
        m_geometry.SetCentered(width, height, rowSampling, columnSampling, centre, m_up, columnDirection);
    if (!geometryValid) {
        // Corners that coincide or lie on one line: nothing to sample. Zero items of this
        // section's own, never published, so no other section takes them for an image.
        ShowZeroItems(items.CreateSection(key), m_maskSwitch ? items.CreateMask(key) : nullptr, false);
        return false;
    }

    if (foundImage && (!m_maskSwitch || foundMask)) {
        m_imageItem = std::move(foundImage);
        m_maskItem = std::move(foundMask);
        m_dirty = 0;
        return true;
    }

    // Image and mask are computed together into new items whenever one of them is missing: a
    // found item may be shown by other sections, so it is never written here, and the new pair
    // replaces it in the cache once complete.
    utility::intrusive_ptr<Section::CacheItem> image = items.CreateSection(key);
    if (!image || !image->HasBuffer())
        return false;
    utility::intrusive_ptr<Section::CacheItem> mask;
    if (m_maskSwitch) {
        mask = items.CreateMask(key);
        if (!mask || !mask->HasBuffer())
            return false;
    }

    if (!cutsBox) {
        // The plane passes beside the volume: zero image, zero mask, kept out of the cache.
        ShowZeroItems(std::move(image), std::move(mask), true);
        return true;
    }

    // Samples of images still loading stay this section's own: no other section may find an
    // incomplete image. Once they have loaded, the next computation publishes.
    const bool publish = cache != nullptr && images->GetLoadState().first;
    bool filled = false;
    if (!slab) {
        // New items come zeroed, so the mask reads 0 wherever the volume does not write it.
        const odm::VoxelVolume* voxels = GetVolume();
        if (voxels == nullptr)
            return false;
        filled = voxels->SampleThroughTransform(width, height, image->GetPixels(), image->GetRowBytes(),
                                                mask ? mask->GetPixels() : nullptr, mask ? mask->GetRowBytes() : 0,
                                                m_geometry.GetImageToPatient());
    } else {
        ImagePlaneGeometry scratch;
        SlabRequest request;
        request.output = image->GetPixels();
        request.outputStride = image->GetRowBytes();
        request.mask = mask ? mask->GetPixels() : nullptr;
        request.maskStride = mask ? mask->GetRowBytes() : 0;
        request.start = range.start;
        request.end = range.end;
        request.plane = m_plane;
        request.key = key;
        request.geometry = &scratch;
        request.rowSpacing = rowSampling;
        request.columnSpacing = columnSampling;
        request.rowDirection = m_up;
        request.up = m_right;
        request.volume = m_voxelVolume.get();
        // The kernel centres every slice on the midpoint of the two points projected onto it:
        // the rectangle's centre given twice keeps each slice under the rectangle, where the
        // volume's corners would centre it on the box instead.
        request.firstCorner = centre;
        request.secondCorner = centre;
        request.cache = &items;
        request.publishSlices = publish;
        filled = CalculateSlab(mode, request);
    }
    if (!filled) {
        ShowZeroItems(std::move(image), std::move(mask), false);
        return false;
    }

    if (publish) {
        image->Touch();
        if (mask)
            mask->Touch();
    }
    m_imageItem = std::move(image);
    m_maskItem = std::move(mask);
    m_dirty = 0;
    return true;
}

bool CSection::ResampleLikeSectionView(const CSection* reference,
                                       const utility::intrusive_ptr<odm::CorrelationBase_C>& transform,
                                       utility::intrusive_ptr<odm::ImageList_C> images, std::int32_t mode,
                                       double thickness)
{
    SetImageList(std::move(images), true);
    if (reference == nullptr || reference->GetVolumeObject() == nullptr) {
        ShowFallbackPlane(IDS_NO_TRAFO_IN_CURR_SECTION_NO_PLANE);
        return false;
    }
    const ImagePlaneGeometry& geometry = reference->GetPlaneGeometry();
    if (!geometry.IsValid()) {
        ShowEmptyImage(reference->GetWidth(), reference->GetHeight());
        return false;
    }
    return ResampleOverGeometry(geometry, reference->GetSourceSeries(), transform, reference->GetWidth(),
                                reference->GetHeight(), 0.0, 0.0, mode, thickness);
}

bool CSection::ResampleLikeImageView(const utility::intrusive_ptr<odm::Image>& reference,
                                     const utility::intrusive_ptr<odm::CorrelationBase_C>& transform,
                                     utility::intrusive_ptr<odm::ImageList_C> images, std::int32_t mode,
                                     double thickness)
{
    SetImageList(std::move(images), true);
    if (!reference)
        return false;
    ImagePlaneGeometry geometry;
    if (!reference->CopyPlaneGeometry(geometry)) {
        ShowFallbackPlane(IDS_NO_TRAFO_IN_CURR_SLICE);
        return false;
    }
    if (!geometry.IsValid()) {
        ShowEmptyImage(reference->GetColumns(), reference->GetRows());
        return false;
    }
    return ResampleOverGeometry(geometry, reference->GetSeries(), transform, reference->GetColumns(),
                                reference->GetRows(), reference->GetRowSpacing(), reference->GetColumnSpacing(), mode,
                                thickness);
}

bool CSection::ResampleOverGeometry(const ImagePlaneGeometry& reference,
                                    const utility::intrusive_ptr<odm::Series>& series,
                                    const utility::intrusive_ptr<odm::CorrelationBase_C>& transform, std::int32_t width,
                                    std::int32_t height, double rowSpacing, double columnSpacing, std::int32_t mode,
                                    double thickness)
{
    // Three far points projected onto the reference plane carry it through the transform. Their
    // projections fall onto one line for a plane whose normal is perpendicular to (1, 1, 1), such
    // as an oblique section halfway between sagittal and coronal; three corners of the reference
    // image then carry the plane instead.
    const zolib::Plane& plane = reference.GetPlane();
    zolib::Point3 p0 = plane.ProjectPoint({1000.0, 0.0, 0.0});
    zolib::Point3 p1 = plane.ProjectPoint({0.0, 1000.0, 0.0});
    zolib::Point3 p2 = plane.ProjectPoint({0.0, 0.0, 1000.0});
    if (!SpansPlane(p0, p1, p2)) {
        p0 = reference.ImageToPatient({0.0, 0.0});
        p1 = reference.ImageToPatient({1.0, 0.0});
        p2 = reference.ImageToPatient({0.0, 1.0});
    }
    const zolib::Point3 q0 = MapThrough(transform, p0);
    const zolib::Point3 q1 = MapThrough(transform, p1);
    const zolib::Point3 q2 = MapThrough(transform, p2);
    if (!SpansPlane(q0, q1, q2)) {
        // The transform folds the plane onto a line: there is no plane to resample.
        ShowEmptyImage(width, height);
        return false;
    }
    SetPlane(zolib::Plane(q0, q1, q2));

    if (!SeriesHasBounds(series))
        return false;

    const zolib::Point3 a = MapThrough(transform, reference.ImageToPatient({0.0, 1.0}));
    const zolib::Point3 m = MapThrough(transform, reference.ImageToPatient({1.0, 1.0}));
    const zolib::Point3 b = MapThrough(transform, reference.ImageToPatient({1.0, 0.0}));
    return CalculateInRectangle(width, height, a, b, m, rowSpacing, columnSpacing, mode, thickness);
}

void CSection::ShowFallbackPlane(std::uint32_t messageId)
{
    SetPlane(zolib::Plane({100.0, 0.0, -500.0}, {100.0, 100.0, -500.0}, {0.0, 100.0, -500.0}));
    Calculate(kSlabNone, 0.0, nullptr, nullptr);
    AfxMessageBox(messageId, MB_OK | MB_ICONERROR);
}

void CSection::ShowEmptyImage(std::int32_t width, std::int32_t height)
{
    StoreInt(m_width, width);
    StoreInt(m_height, height);
    const Section::CacheKey key =
        MakeSectionCacheKey(GetImageList(), width, height, 0.0, 0.0, {}, {}, {}, m_bytesPerSample, kSlabNone, 0.0);
    // Zero items of this section's own, never published: an item found under the key may be
    // shown by other sections and is not to be zeroed here.
    Section::CacheManager* cache = GetSectionCache();
    Section::CacheManager& items = cache != nullptr ? *cache : GetPrivateSectionItems();
    utility::intrusive_ptr<Section::CacheItem> image = items.CreateSection(key);
    // The zero image is what the section shows: clean, so the image pipeline copies it rather
    // than lending an empty frame.
    const bool clean = image != nullptr;
    ShowZeroItems(std::move(image), m_maskSwitch ? items.CreateMask(key) : nullptr, clean);
}

void CSection::ShowZeroItems(utility::intrusive_ptr<Section::CacheItem> image,
                             utility::intrusive_ptr<Section::CacheItem> mask, bool clean)
{
    if (image)
        ZeroFillItem(*image);
    if (mask)
        ZeroFillItem(*mask);
    m_imageItem = std::move(image);
    m_maskItem = std::move(mask);
    m_dirty = clean ? 0 : 1;
}
}
