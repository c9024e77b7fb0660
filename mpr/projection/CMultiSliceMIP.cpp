/*
 * Turns the images of a series subset into an evenly spaced stack and lends its slices to the
 * projection. BuildStack checks the images against the first one and sorts them by position, and
 * Prepare turns the positions into a table from slice number to image, with -1 where the stack has
 * a gap. Counts, sizes and slice lookups read that table and m_images, so they need a successful
 * Prepare; IsTilted reads the subset itself and can be asked earlier.
 */
#include "mpr/projection/CSourceMIP.h"

#include "core/geometry/Plane.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "imagedata/DICOM.h"
#include "mpr/projection/CMIPInfo.h"
#include "mpr/projection/ProjectionMessages.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

// What every image of a stack must share with the first one.
struct StackReference {
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    zolib::Plane plane;
    std::int32_t bitsAllocated = 0;
};

// In mm, and used twice: as the largest difference allowed between the pixel spacings of two
// images, and as the bound the slice spacing must exceed.
constexpr double kSpacingTolerance = 1e-4;
constexpr double kTiltTolerance = 1e-4;

}

CMultiSliceMIP::CMultiSliceMIP(odm::SeriesSubset subset) : m_subset(std::move(subset)) {}

CMultiSliceMIP::~CMultiSliceMIP()
{
    const CSimpleLock lock(m_spinLock);
    m_sliceCache.clear();
}

// One unusable image refuses the whole stack, while null entries are passed over. The map's order
// does the sorting. The output arguments, each of which may be null, are written only after the
// last check, so a failed call leaves them as they were.
bool CMultiSliceMIP::BuildStack(std::map<double, utility::intrusive_ptr<odm::Image>>* positions, double* spacing,
                                double* firstPosition, double* lastPosition, std::atomic<std::int32_t>* progress,
                                StackMessages messages)
{
    if (progress)
        ++*progress;
    const auto refuse = [messages] {
        if (messages == StackMessages::Show)
            ShowProjectionError(IDS_MIP_IMPROPERSLICES);
        return false;
    };
    std::map<double, utility::intrusive_ptr<odm::Image>> stack;
    std::optional<StackReference> reference;
    std::size_t acceptedImages = 0; // duplicates included
    const utility::intrusive_ptr<odm::ImageList_C> list = m_subset.GetImageList();
    for (const utility::intrusive_ptr<odm::Image>& image : *list) {
        if (!image)
            continue;
        const utility::intrusive_ptr<ImageData::DICOM> pixels = image->GetFrameSource();
        ImagePlaneGeometry geometry;
        if (!pixels || pixels->GetDatasetSamplesPerPixel() > 1 || !image->CopyPlaneGeometry(geometry) ||
            !geometry.IsValid())
            return refuse();
        StackReference candidate{
            image->GetHorizontalSpacing(), image->GetVerticalSpacing(), image->GetRows(),
            image->GetColumns(),           geometry.GetPlane(),         pixels->GetDatasetBitsAllocated()};
        if (!reference) {
            // Spacings are compared as !(difference <= tolerance) so that a NaN, for which the
            // comparison is false, refuses the stack too.
            reference = candidate;
        } else if (candidate.rows != reference->rows || candidate.columns != reference->columns ||
                   !(std::fabs(candidate.columnSpacing - reference->columnSpacing) <= kSpacingTolerance) ||
                   !(std::fabs(candidate.rowSpacing - reference->rowSpacing) <= kSpacingTolerance) ||
                   !zolib::IsSameOrOppositeDirection(candidate.plane.GetNormal(), reference->plane.GetNormal(), 0.0) ||
                   candidate.bitsAllocated != reference->bitsAllocated) {
            return refuse();
        }
        // The position along the stack is taken against the first image's normal, so that an
        // image stored with the opposite normal (whose plane's constant term has the other sign)
        // sorts where it lies. It is the negated projection of the image's origin: for images
        // facing like the first one, their planes' constant term, which falls as the origin
        // advances along the normal. The first image at a position stays; later ones there are
        // duplicates.
        const zolib::Point3 origin = geometry.ImageToPatient(zolib::Point2{0.0, 0.0});
        stack.emplace(-zolib::Point3::Dot(reference->plane.GetNormal(), origin), image);
        ++acceptedImages;
    }
    if (stack.empty())
        return refuse();

    double smallestGap = std::numeric_limits<double>::max();
    double largestGap = 0.0;
    for (auto it = stack.begin(), next = std::next(it); next != stack.end(); ++it, ++next) {
        const double gap = next->first - it->first;
        smallestGap = std::min(smallestGap, gap);
        largestGap = std::max(largestGap, gap);
    }
    const double first = stack.begin()->first;
    const double last = stack.rbegin()->first;
    double stackSpacing = 0.0;
    if (stack.size() > 1) {
        // Gaps that differ by less than the stack's length over a hundred times its image count
        // (every accepted image, a duplicate too) are one spacing with rounding noise; otherwise
        // the smallest gap is the spacing and the others leave gaps.
        const double tolerance = std::max((last - first) / (100.0 * static_cast<double>(acceptedImages)), 0.01);
        // Ten images over 27 mm give a tolerance of 0.027: gaps from 2.99 to 3.01 count as one
        // spacing of 3.0, while gaps of 3 and 6 mm differ by more and give 3.
        stackSpacing = largestGap - smallestGap < tolerance ? (smallestGap + largestGap) / 2.0 : smallestGap;
    }
    // A single position still has spacing 0 and ends here. Prepare divides by the spacing and
    // relies on this bound.
    if (!(stackSpacing > kSpacingTolerance))
        return false;
    if (spacing)
        *spacing = stackSpacing;
    if (firstPosition)
        *firstPosition = first;
    if (lastPosition)
        *lastPosition = last;
    if (positions)
        *positions = std::move(stack);
    return true;
}

// Null for a gap or a number out of range. The image stays alive through m_images once the local
// reference goes, until the next Prepare clears that list.
const ImagePlaneGeometry* CMultiSliceMIP::GetPlane(std::int32_t sliceIndex)
{
    const utility::intrusive_ptr<odm::Image> image = GetSliceImage(sliceIndex);
    return image ? image->GetPlaneGeometry() : nullptr;
}

// Images at distinct positions, without duplicates; 0 before Prepare.
std::int32_t CMultiSliceMIP::GetImageCount()
{
    return static_cast<std::int32_t>(m_images.size());
}

// Gaps count as slices here, so this can exceed GetImageCount.
std::int32_t CMultiSliceMIP::GetSliceCount()
{
    return static_cast<std::int32_t>(m_sliceIndexTable.size());
}

bool CMultiSliceMIP::Prepare(CMIPInfo& info, std::atomic<std::int32_t>* progress, StackMessages messages)
{
    std::map<double, utility::intrusive_ptr<odm::Image>> positions;
    double spacing = 0.0;
    double first = 0.0;
    double last = 0.0;
    if (!BuildStack(&positions, &spacing, &first, &last, progress, messages))
        return false;
    // Adding 1.5 rounds the number of gaps and counts the slice at the far end. Positions 0, 3, 6
    // and 12 with spacing 3 give 12 / 3 + 1.5 = 5.5, so 5 slices, and the loop below fills the
    // table with 0, 1, 2, -1, 3.
    const auto sliceCount = static_cast<std::int32_t>((last - first) / spacing + 1.5);
    info.sliceCount = sliceCount;
    info.sliceSpacing = spacing;

    m_images.clear();
    m_sliceIndexTable.assign(static_cast<std::size_t>(sliceCount), -1);
    for (const auto& [position, image] : positions) {
        const auto slice = static_cast<std::int32_t>((position - first) / spacing + 0.5);
        // The size before the push_back below is the index the image is about to get, so the two
        // statements must keep this order.
        if (slice >= 0 && slice < sliceCount)
            m_sliceIndexTable[static_cast<std::size_t>(slice)] = static_cast<std::int32_t>(m_images.size());
        m_images.push_back(image);
    }
    // The keys come from m_images, so duplicates dropped from the stack are missing here;
    // FindReusableProjection compares the whole set with that of an earlier projection.
    for (const utility::intrusive_ptr<odm::Image>& image : m_images) {
        const odm::ImageInstanceKey& key = image->GetSopInstanceKey();
        info.sourceImageKeys.insert(odm::SourceReference{image->GetSopClassUid(), key.uid, key.frame});
    }
    if (progress)
        ++*progress;
    m_normalizedSlices.SetImages(m_images);
    FillImageInformation(info, m_images.front());
    if (!HasProjectableSamples(info, messages))
        return false;

    const ImagePlaneGeometry* firstPlane = m_images.front()->GetPlaneGeometry();
    const ImagePlaneGeometry* lastPlane = m_images.back()->GetPlaneGeometry();
    // A tilted stack, or one whose end planes are not valid, skips the geometry but still prepares
    // successfully.
    if (!IsTilted() && firstPlane && lastPlane && firstPlane->IsValid() && lastPlane->IsValid())
        ComputeGeometry(info, 0.0, 0.0, 1.0, 1.0, *firstPlane, *lastPlane);
    return true;
}

std::int32_t CMultiSliceMIP::GetMaxDimension()
{
    return std::max(GetColumns(), GetRows());
}

// The answer is worked out once and kept. It comes from the subset and not from m_images because
// ChooseSource asks before Prepare has run. Localizers and images without a plane or a position
// take no part, and with fewer than two others the stack counts as upright.
bool CMultiSliceMIP::IsTilted()
{
    if (m_tiltComputed)
        return m_tilted;
    m_tiltComputed = true;
    m_tilted = false;
    std::optional<zolib::Plane> referencePlane;
    zolib::Point3 referencePosition;
    const utility::intrusive_ptr<odm::ImageList_C> list = m_subset.GetImageList();
    for (const utility::intrusive_ptr<odm::Image>& image : *list) {
        if (!image || image->IsLocalizer() || !image->HasPlaneGeometry() || !image->GetImagePosition().present)
            continue;
        const ImagePlaneGeometry* geometry = image->GetPlaneGeometry();
        if (!geometry)
            continue;
        const zolib::Point3& position = image->GetImagePosition().value;
        if (!referencePlane) {
            referencePlane = geometry->GetPlane();
            referencePosition = position;
            continue;
        }
        // An upright stack puts every slice's first pixel straight above the first one's.
        const zolib::Point3 foot = referencePlane->ProjectPoint(position);
        // With the first slice in the plane z = 0 and its first pixel at the origin, a slice at
        // (0, 0.5, 3) has its foot at (0, 0.5, 0): 0.5 off in y, so the stack is tilted.
        if (std::fabs(foot.x - referencePosition.x) > kTiltTolerance ||
            std::fabs(foot.y - referencePosition.y) > kTiltTolerance ||
            std::fabs(foot.z - referencePosition.z) > kTiltTolerance) {
            m_tilted = true;
            break;
        }
    }
    return m_tilted;
}

std::int32_t CMultiSliceMIP::GetColumns()
{
    return m_images.empty() ? -1 : m_images.front()->GetColumns();
}

std::int32_t CMultiSliceMIP::GetRows()
{
    return m_images.empty() ? -1 : m_images.front()->GetRows();
}

const std::vector<utility::intrusive_ptr<odm::Image>>* CMultiSliceMIP::GetImages()
{
    return &m_images;
}

const std::vector<std::int32_t>* CMultiSliceMIP::GetSliceIndexTable()
{
    return &m_sliceIndexTable;
}

// Null for a number out of range and for a gap, whose table entry is -1. Takes no lock, as
// GetSlice calls it while holding m_spinLock.
utility::intrusive_ptr<odm::Image> CMultiSliceMIP::GetSliceImage(std::int32_t sliceIndex)
{
    if (sliceIndex < 0 || static_cast<std::size_t>(sliceIndex) >= m_sliceIndexTable.size())
        return nullptr;
    const std::int32_t imageIndex = m_sliceIndexTable[static_cast<std::size_t>(sliceIndex)];
    if (imageIndex < 0 || static_cast<std::size_t>(imageIndex) >= m_images.size())
        return nullptr;
    return m_images[static_cast<std::size_t>(imageIndex)];
}

SourceSlice CMultiSliceMIP::GetSlice(std::int32_t sliceIndex)
{
    const CSimpleLock lock(m_spinLock);
    const utility::intrusive_ptr<odm::Image> image = GetSliceImage(sliceIndex);
    if (!image)
        return {};
    return GetCachedSlice(m_sliceCache, sliceIndex, *image, 0);
}

void CMultiSliceMIP::ReleaseSlice(std::int32_t sliceIndex)
{
    ReleaseCachedSlice(m_sliceCache, sliceIndex);
}
