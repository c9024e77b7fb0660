/*
 * Ties a section to its image list and serves the values that follow from it. SetImageList starts
 * a chain: the volume holds the list, the first image's normalized record gives the sample size,
 * and the voxel volume, built at once or by the first GetVolume, gives slices and rescale. New
 * images, or a stored size or limit that differs, raise m_dirty, on which Calculate depends to
 * compute again. The getters work at any stage of the chain and fall back to null, 0 or an
 * identity rescale.
 */
#include "mpr/sections/CSection.h"

#include "imagedata/Normalized.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/NormalizedImageList.h"
#include "objectmodel/Series.h"
#include "objectmodel/Volume_C.h"
#include "objectmodel/VoxelVolume.h"
#include "settings/GeneralColourSettings.h"
#include "settings/PaneFrameSettings.h"
#include "settings/SectionLineSettings.h"

#include <memory>
#include <utility>

namespace mpr {

CSection::CSection() = default;

CSection::CSection(const CSection& other)
    : m_frozen(other.m_frozen),
      m_depthRangeValid(other.m_depthRangeValid),
      m_depthMinimum(other.m_depthMinimum),
      m_depthMaximum(other.m_depthMaximum),
      m_depthCurrent(other.m_depthCurrent),
      m_lowResolution(other.m_lowResolution),
      m_plane(other.m_plane),
      m_width(other.m_width),
      m_height(other.m_height),
      m_bytesPerSample(other.m_bytesPerSample),
      m_maxStoredValue(other.m_maxStoredValue),
      m_minStoredValue(other.m_minStoredValue),
      m_rowPixelSpacing(other.m_rowPixelSpacing),
      m_columnPixelSpacing(other.m_columnPixelSpacing),
      m_samplingSpacing(other.m_samplingSpacing),
      m_ownerValue(other.m_ownerValue),
      m_followPoint(other.m_followPoint),
      m_is3D(other.m_is3D),
      m_standardOrientation(other.m_standardOrientation),
      m_sectionKind(other.m_sectionKind),
      m_up(other.m_up),
      m_right(other.m_right)
{
    // A volume of its own over the same images: volumes are not safe for concurrent use, and
    // the copy may be computed on another thread than the original.
    SetImageList(other.GetImageList(), false);
    m_dirty = 1;
}

CSection::~CSection()
{
    m_voxelVolume = nullptr;
    ReleaseItems();
}

// Drops this section's references only; other sections may still show the same items. The dirty
// flag is left alone, so a caller that keeps the section must raise it too: Calculate answers true
// at once for a clean section, even one without an image.
void CSection::ReleaseItems()
{
    m_imageItem = nullptr;
    m_maskItem = nullptr;
}

// Only a real change marks the section dirty: storing 512 over -1 does, storing 512 again does
// not.
void CSection::StoreInt(std::int32_t& field, std::int32_t value)
{
    if (field != value) {
        field = value;
        m_dirty = 1;
    }
}

// --- Images.

utility::intrusive_ptr<odm::ImageList_C> CSection::GetImageList() const
{
    return m_volume ? m_volume->GetImageList() : nullptr;
}

// Judges the whole list by its first image. A size other than 1 or 2 bytes, say 4, gives the same
// 0 as a missing slice, so callers need a single test to turn both away.
std::int32_t CSection::ReadBytesPerSample() const
{
    if (!m_volume)
        return 0;
    const utility::intrusive_ptr<odm::ImageList_C>& images = m_volume->GetImageList();
    const utility::intrusive_ptr<odm::Image> first = images ? images->GetFirst() : nullptr;
    if (!first)
        return 0;
    ImageData::Normalized* slice = m_volume->GetNormalized().FindSlice(first);
    if (slice == nullptr)
        return 0;
    const std::uint32_t bytes = slice->GetBytesPerPixel();
    return bytes == 1 || bytes == 2 ? static_cast<std::int32_t>(bytes) : 0;
}

void CSection::SetImageList(utility::intrusive_ptr<odm::ImageList_C> images, bool buildVoxelVolume)
{
    // Whatever the new list turns out to be, the image computed over the old one is no longer
    // this section's: a list that cannot be sampled must not leave the old image showing.
    ReleaseItems();
    m_dirty = 1;
    if (m_volume && images && images.get() == m_volume->GetImageList().get()) {
        // The list already bound (a list never changes its images): its volume, bounds and
        // voxel volume still hold.
        if (buildVoxelVolume && !m_voxelVolume && m_volume->HasBounds() && ReadBytesPerSample() != 0)
            BuildVoxelVolume();
        return;
    }
    // The voxel volume borrows the lists of m_volume, so it has to go before the volume is
    // released or bound to other images.
    m_voxelVolume = nullptr;
    if (!images || images->empty() || !images->GetFirst()) {
        m_volume = nullptr;
        return;
    }
    if (!m_volume)
        m_volume = utility::intrusive_ptr<odm::Volume_C>(new odm::Volume_C);
    m_volume->SetImageList(std::move(images));
    // On this return and the next the new list stays bound, while the sample size and stored
    // limits keep their earlier values; Calculate makes the same two checks before it computes.
    if (!m_volume->HasBounds())
        return;
    const std::int32_t bytes = ReadBytesPerSample();
    if (bytes == 0)
        return;
    StoreInt(m_bytesPerSample, bytes);
    StoreInt(m_maxStoredValue, m_volume->GetMaxStoredValue());
    StoreInt(m_minStoredValue, m_volume->GetMinStoredValue());
    if (buildVoxelVolume)
        BuildVoxelVolume();
}

// Dereferences m_volume without a test: the caller must have made sure that it exists.
void CSection::BuildVoxelVolume()
{
    m_voxelVolume = std::make_unique<odm::VoxelVolume>(m_volume->GetImageList(), m_volume->GetNormalized());
}

utility::intrusive_ptr<odm::Series> CSection::GetSourceSeries() const
{
    const utility::intrusive_ptr<odm::ImageList_C> images = GetImageList();
    const utility::intrusive_ptr<odm::Image> first = images ? images->GetFirst() : nullptr;
    return first ? first->GetSeries() : nullptr;
}

// The section keeps ownership; the pointer is good until SetImageList binds another list or the
// section is destroyed.
odm::VoxelVolume* CSection::GetVolume()
{
    if (!m_volume || !m_volume->HasBounds())
        return nullptr;
    if (!m_voxelVolume) {
        BuildVoxelVolume();
        // Calculate samples through the voxel volume, so a result reached without one may no
        // longer hold.
        m_dirty = 1;
    }
    return m_voxelVolume.get();
}

// Does not build the voxel volume: the count stays 0 until GetVolume or SetImageList has built it.
int CSection::GetSliceCount() const
{
    return m_voxelVolume ? m_voxelVolume->GetSliceCount() : 0;
}

utility::intrusive_ptr<odm::Image> CSection::GetSlice(int index) const
{
    return m_voxelVolume ? m_voxelVolume->GetSlice(index) : nullptr;
}

// --- Items.

const std::uint8_t* CSection::GetCachedPixels() const
{
    // The samples may be shared through the cache, hence read-only. The pointer holds only while
    // the section keeps its item, which a new computation or SetImageList lets go.
    return m_imageItem ? m_imageItem->GetPixels() : nullptr;
}

std::int32_t CSection::GetCachedStride() const
{
    return m_imageItem ? m_imageItem->GetRowBytes() : 0;
}

const std::uint8_t* CSection::GetMaskPixels() const
{
    return m_maskItem ? m_maskItem->GetPixels() : nullptr;
}

std::int32_t CSection::GetMaskStride() const
{
    return m_maskItem ? m_maskItem->GetRowBytes() : 0;
}

// --- Values.

double CSection::GetRescaleSlope() const
{
    return m_voxelVolume ? m_voxelVolume->GetRescaleSlope() : 1.0;
}

double CSection::GetRescaleIntercept() const
{
    return m_voxelVolume ? m_voxelVolume->GetRescaleIntercept() : 0.0;
}

// With slope 2 and intercept -1000, a real value of 0 is stored as (0 + 1000) / 2 = 500, and
// StoredToReal gives 2 * 500 - 1000 = 0 again. The slope must not be 0.
double CSection::RealToStored(double value) const
{
    return (value - GetRescaleIntercept()) / GetRescaleSlope();
}

double CSection::StoredToReal(double value) const
{
    return GetRescaleSlope() * value + GetRescaleIntercept();
}

// A width is a difference of two values, so the intercept cancels out: at slope 2, 400 stored
// steps are 800 real units.
double CSection::ScaleToReal(double width) const
{
    return GetRescaleSlope() * width;
}

double CSection::ScaleToStored(double width) const
{
    return width / GetRescaleSlope();
}

// The slope goes first, as in StoredToReal. With slope 2 and intercept -1000, 500 becomes 0 with
// both flags, 1000 with the slope alone and -500 with the intercept alone.
double CSection::ApplyRescale(double value, bool slope, bool intercept) const
{
    if (slope)
        value *= GetRescaleSlope();
    if (intercept)
        value += GetRescaleIntercept();
    return value;
}

// Prefers the voxel volume and otherwise asks the normalized record of the first image. The
// fallback of 65535 lies above the 0 of GetMaxStoredValue, so the pair forms an inverted range
// when there are no values.
std::int32_t CSection::GetMinStoredValue() const
{
    if (m_voxelVolume)
        return m_voxelVolume->GetMinStoredValue();
    const utility::intrusive_ptr<odm::ImageList_C> images = GetImageList();
    if (!m_volume || !m_volume->HasBounds() || !images || images->empty())
        return 0xFFFF;
    return m_volume->GetNormalized().GetMinStoredValue(images->GetFirst().get());
}

std::int32_t CSection::GetMaxStoredValue() const
{
    if (m_voxelVolume)
        return m_voxelVolume->GetMaxStoredValue();
    const utility::intrusive_ptr<odm::ImageList_C> images = GetImageList();
    if (!m_volume || !m_volume->HasBounds() || !images || images->empty())
        return 0;
    return m_volume->GetNormalized().GetMaxStoredValue(images->GetFirst().get());
}

utility::intrusive_ptr<odm::Image> CSection::GetReferenceRecord() const
{
    if (!m_voxelVolume)
        return nullptr;
    // Integer division: 5 slices give index 2, and 4 slices also give index 2, the later of the
    // middle pair.
    return m_voxelVolume->GetSlice(m_voxelVolume->GetSliceCount() / 2);
}

void CSection::GetFrameStyle(COLORREF& colour, std::int32_t& width) const
{
    // Kind 2 takes the C settings and kind 3 the B settings: the letters follow the layout's
    // order of views, not the kinds' numbers.
    switch (m_sectionKind) {
    case kSectionKindA:
        colour = Settings::GetFrameMPRColorA();
        width = Settings::GetFrameMPRWidthA();
        break;
    case kSectionKindC:
        colour = Settings::GetFrameMPRColorC();
        width = Settings::GetFrameMPRWidthC();
        break;
    case kSectionKindB:
        colour = Settings::GetFrameMPRColorB();
        width = Settings::GetFrameMPRWidthB();
        break;
    case kSectionKindCprTransversal:
        colour = Settings::GetCPRTransversalIntersection();
        width = Settings::GetFrameMPRWidth();
        break;
    // Takes kind 0 and whatever lies outside 1 to 4; the width is the general one that CPR
    // transversal sections use too.
    default:
        colour = Settings::GetSectionColor();
        width = Settings::GetFrameMPRWidth();
        break;
    }
}

}
