/*
 * Holds the base of the slice sources: a scope-guard spin lock, a slice cache built on it, the
 * filling of CMIPInfo from an image, and the geometry of the rotating projection. The remaining
 * virtual methods answer as an empty source that refuses to be prepared, so a derived source
 * overrides what it can supply. ComputeGeometry reads the output width, pixel size, slice count
 * and slice spacing from the info, so these must be filled before it runs. GetCachedSlice lends
 * pointers into cache entries, and ReleaseCachedSlice ends that loan.
 */
#include "mpr/projection/CSourceMIP.h"

#include "core/geometry/Plane.h"
#include "core/geometry/Point2.h"
#include "imagedata/DICOM.h"
#include "imagedata/Normalized.h"
#include "mpr/projection/CMIPInfo.h"
#include "mpr/projection/ProjectionMessages.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SuvConverter.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/threads/Synchronization.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

CSourceMIP::CSimpleLock::CSimpleLock(std::atomic<std::int32_t>& lockWord) : m_lockWord(lockWord)
{
    // The exchange returns the previous value, so only the thread that sees 0 has taken the lock.
    // The lock is not recursive: a thread that takes it again while holding it waits forever.
    while (m_lockWord.exchange(1) != 0)
        Sleep(1);
}

CSourceMIP::CSimpleLock::~CSimpleLock()
{
    m_lockWord.exchange(0);
}

CSourceMIP::~CSourceMIP() = default;

// Fields are written as they are worked out, so a false result can leave a new axis and row
// direction in the info; geometryValid tells whether the set can be used.
bool CSourceMIP::ComputeGeometry(CMIPInfo& info, double x0, double y0, double x1, double y1,
                                 const ImagePlaneGeometry& firstPlane, const ImagePlaneGeometry& lastPlane)
{
    const auto at = [&firstPlane](double x, double y) { return firstPlane.ImageToPatient(zolib::Point2{x, y}); };
    // The midpoint of two opposite corners is the centre of the bounds. Projecting it onto the
    // last plane makes the axis follow the plane normal, even when the slices of a tilted stack
    // are displaced sideways.
    const zolib::Point3 centreFirst = (at(x1, y0) + at(x0, y1)) / 2.0;
    const zolib::Point3 centreLast = lastPlane.GetPlane().ProjectPoint(centreFirst);
    const zolib::Point3 axis = (centreLast - centreFirst).Normalized();
    const zolib::Point3 rowDirection = (at(x1, y0) - at(x0, y0)).Normalized();
    info.sourceRowDirection = rowDirection;
    info.rotationAxis = axis;
    info.geometryValid = false;
    // The first image's normalized unit along a row, in millimetres (its columns x column spacing).
    const double rowLength = (at(1.0, 0.0) - at(0.0, 0.0)).Length();
    // Both values are divisors below: the slice count for the shift to the rotation centre, the
    // row length for turning millimetres into normalized units.
    if (info.sliceCount <= 0 || rowLength <= 0.0)
        return false;
    // The rotation runs about the middle of the slabs, half a slice beyond the first slice.
    const zolib::Point3 shift = (centreLast - centreFirst) / (2.0 * info.sliceCount);
    const zolib::Point3 rotationCentre = centreFirst + shift;
    const double centreX = (x0 + x1) / 2.0;
    const double centreY = (y0 + y1) / 2.0;
    // The start point is written as the centre of the first pixel of frame 0: half a pixel inside
    // the row's edge, and on the first slice, since row r of a frame is projected from slice r.
    const zolib::Point3 start =
        at(centreX - ((info.outputWidth - 1) * info.outputPixelSize / 2.0) / rowLength, centreY);
    info.rotationCentre = rotationCentre;
    info.startPoint = start;
    // This plane is built only to test the values: its columns run along the source row, its rows
    // along the axis with one row per slice. Only the validity is kept.
    ImagePlaneGeometry projection;
    info.geometryValid =
        projection.SetFromPositionAndOrientation(info.outputWidth, info.sliceCount, info.outputPixelSize,
                                                 info.sliceSpacing, start, rowDirection, axis) &&
        projection.IsValid();
    return info.geometryValid;
}

const ImagePlaneGeometry* CSourceMIP::GetPlane(std::int32_t)
{
    return nullptr;
}

std::int32_t CSourceMIP::GetImageCount()
{
    return 0;
}

std::int32_t CSourceMIP::GetSliceCount()
{
    return 0;
}

SourceReservedValue CSourceMIP::GetFirstReservedValue()
{
    return {};
}

SourceReservedValue CSourceMIP::GetSecondReservedValue()
{
    return {};
}

// The refusal is silent here, whatever `messages` says.
bool CSourceMIP::Prepare(CMIPInfo&, std::atomic<std::int32_t>*, StackMessages)
{
    return false;
}

std::int32_t CSourceMIP::GetMaxDimension()
{
    return 0;
}

bool CSourceMIP::IsTilted()
{
    return false;
}

// Without a size the answer is -1, unlike the counts and the maximum dimension, which answer 0.
std::int32_t CSourceMIP::GetColumns()
{
    return -1;
}

std::int32_t CSourceMIP::GetRows()
{
    return -1;
}

const std::vector<utility::intrusive_ptr<odm::Image>>* CSourceMIP::GetImages()
{
    return nullptr;
}

const std::vector<std::int32_t>* CSourceMIP::GetSliceIndexTable()
{
    return nullptr;
}

utility::intrusive_ptr<odm::Image> CSourceMIP::GetSliceImage(std::int32_t)
{
    return nullptr;
}

SourceSlice CSourceMIP::GetSlice(std::int32_t)
{
    return {};
}

// The base GetSlice lends nothing, so there is nothing to give back.
void CSourceMIP::ReleaseSlice(std::int32_t) {}

odm::NormalizedImageList& CSourceMIP::GetNormalizedSlices()
{
    return m_normalizedSlices;
}

// A null image leaves the info untouched. The slice count, slice spacing and geometry are not set
// here.
void CSourceMIP::FillImageInformation(CMIPInfo& info, const utility::intrusive_ptr<odm::Image>& image)
{
    if (!image)
        return;
    const ImageData::Normalized* record = m_normalizedSlices.FindSlice(image);
    info.rescaleSlope = m_normalizedSlices.GetSlope(image.get());
    info.rescaleIntercept = m_normalizedSlices.GetIntercept(image.get());
    odm::SuvConverter& values = image->GetSuvConverter();
    // The unit from the units entry wins; the one from the rescale type is used only when the
    // first is not set.
    const odm::SuvConverter::Unit& unit =
        values.GetUnitsUnit().IsSet() ? values.GetUnitsUnit() : values.GetRescaleTypeUnit();
    info.huMark = unit.kind == odm::SuvConverter::kHu ? "HU" : nullptr;
    info.units = unit.IsSet() ? unit.code : std::string();
    info.suvFactor = values.GetFactor();
    info.sourceRows = image->GetRows();
    info.sourceColumns = image->GetColumns();
    info.columnSpacing = image->GetHorizontalSpacing();
    info.rowSpacing = image->GetVerticalSpacing();
    info.outputPixelSize = std::min(info.columnSpacing, info.rowSpacing);
    const double across = info.columnSpacing * info.sourceColumns;
    const double along = info.rowSpacing * info.sourceRows;
    // The width is the image diagonal in output pixels, rounded, so that the image fits at every
    // angle. For 256 x 256 pixels of 1 mm the diagonal is 362.04, giving 362. A pixel size of zero
    // gives width 0 instead of a division by zero.
    info.outputWidth =
        info.outputPixelSize > 0.0
            ? static_cast<std::int32_t>(std::sqrt(across * across + along * along) / info.outputPixelSize + 0.5)
            : 0;
    // The normalized record decides the sample width when there is one; otherwise the allocated
    // bits do, 16 giving 2. With no frame source the width becomes 0, which HasProjectableSamples
    // refuses.
    if (record) {
        info.bytesPerSample = static_cast<std::int32_t>(record->GetBytesPerPixel());
    } else {
        const auto source = image->GetFrameSource();
        info.bytesPerSample = source ? source->GetDatasetBitsAllocated() / 8 : 0;
    }
}

bool CSourceMIP::HasProjectableSamples(const CMIPInfo& info, StackMessages messages)
{
    // The accumulators exist for 8- and 16-bit samples only; anything else would be read with the
    // wrong width.
    if (info.bytesPerSample == 1 || info.bytesPerSample == 2)
        return true;
    if (messages == StackMessages::Show)
        ShowProjectionError(IDS_MIP_IMPROPERSLICES);
    return false;
}

SourceSlice CSourceMIP::GetCachedSlice(SliceCache& cache, std::int32_t sliceIndex, const odm::Image& image,
                                       std::uint32_t frameIndex)
{
    SourceSlice slice;
    slice.columns = image.GetColumns();
    slice.rows = image.GetRows();
    auto cached = cache.find(sliceIndex);
    if (cached == cache.end()) {
        ImageData::FrameData frame = m_normalizedSlices.GetFrame(&image, frameIndex);
        // The factors are widened to 64 bits before multiplying, so a large frame cannot wrap to a
        // small size. 512 x 512 samples of 16 bits need 524288 bytes.
        const std::uint64_t needed = static_cast<std::uint64_t>(slice.columns) *
                                     static_cast<std::uint64_t>(slice.rows) *
                                     static_cast<std::uint64_t>(std::max(frame.bitsPerPixel, 0) / 8);
        // A refused frame is not cached, so a later call for the same slice fetches it again.
        if (!frame.IsValid() || needed == 0 || frame.byteSize < needed)
            return {};
        cached = cache.emplace(sliceIndex, std::move(frame)).first;
    }
    // The pointer is taken from the stored entry because the local frame has been moved from.
    // Adding or erasing other map entries does not move this one.
    slice.samples = cached->second.pixels;
    return slice;
}

// Loans are not counted: one release drops the entry however often the slice was handed out, and a
// second release does nothing. The caller must not hold m_spinLock, since it is taken here.
void CSourceMIP::ReleaseCachedSlice(SliceCache& cache, std::int32_t sliceIndex)
{
    // Declared before the lock so that it is destroyed after it; the samples are then freed
    // without making other threads wait.
    ImageData::FrameData released;
    const CSimpleLock lock(m_spinLock);
    const auto cached = cache.find(sliceIndex);
    if (cached == cache.end())
        return;
    released = std::move(cached->second);
    cache.erase(cached);
}
