// The image's value conversions, frame counts and representative frames, the display state that
// views store back into it, and the provider operations the pipeline reads it through.
#include "objectmodel/Image.h"

#include "imagedata/DICOM.h"
#include "imagedata/IntensityCurve.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/Series.h"

#include <algorithm>
#include <cstdint>

namespace odm {

namespace {

// Grey values (one sample) or colour (three): the forms the display and the filters take.
bool IsGreyOrColourSampleCount(std::int32_t samples)
{
    // Any other count, such as 0, 2 or 4, fails the test, and both HasDisplayableSamples and
    // HasGreyOrRgbPixels then answer false.
    return samples == 1 || samples == 3;
}

// MPEG-2 and the MPEG-4 family: the source lends no frames of its own, the player decodes them.
bool IsVideoSource(const ImageData::DICOM& source)
{
    const std::int32_t kind = source.GetEncodingKind();
    return kind == 4 || kind == 6;
}

// The full sample range: 8-bit frames only with a source that says so, 16-bit otherwise.
std::int32_t FullRangeMaximum(const utility::intrusive_ptr<ImageData::DICOM>& source)
{
    // A missing source takes the 16-bit branch, so callers get 65535 rather than an error.
    return source && source->geometry.bitsAllocated < 9 ? 255 : 65535;
}

}

// --- Stored values and conversions.

void Image::SetStoredBits(std::uint32_t bits)
{
    m_storedMinimum = 0;
    // The shift is done in 64 bits and the remainder is at most 31, so the largest result,
    // 2147483647, still fits the signed field. For 12 bits this gives 4096 - 1 = 4095.
    m_storedMaximum = static_cast<std::int32_t>((std::uint64_t{1} << (bits % 32)) - 1);
}

// Both ends are inclusive and the minimum may be negative, unlike SetStoredBits, which starts the
// range at 0.
void Image::SetStoredRange(std::int32_t minimum, std::int32_t maximum)
{
    m_storedMinimum = minimum;
    m_storedMaximum = maximum;
}

// Without a source the slope is 1 and the intercept 0, so conversions leave values unchanged.
double Image::GetRescaleSlope() const
{
    const auto source = GetFrameSource();
    return source ? source->GetRescaleSlope() : 1.0;
}

double Image::GetRescaleIntercept() const
{
    const auto source = GetFrameSource();
    return source ? source->GetRescaleIntercept() : 0.0;
}

// Reads the dataset's own slope, which the source keeps apart from the one GetRescaleSlope
// returns. The conversions below use the latter.
double Image::GetStoredRescaleSlope() const
{
    const auto source = GetFrameSource();
    return source ? source->GetDatasetRescaleSlope() : 1.0;
}

double Image::GetStoredRescaleIntercept() const
{
    const auto source = GetFrameSource();
    return source ? source->GetDatasetRescaleIntercept() : 0.0;
}

// With slope 2 and intercept -1024, a stored 100 becomes 2 * 100 - 1024 = -824.
double Image::ToModalityValue(double x) const
{
    const auto source = GetFrameSource();
    return source ? source->GetRescaleSlope() * x + source->GetRescaleIntercept() : x;
}

// Inverse of ToModalityValue: the intercept comes off before the division, so -824 gives (-824 +
// 1024) / 2 = 100. It relies on a non-zero slope.
double Image::FromModalityValue(double x) const
{
    const auto source = GetFrameSource();
    return source ? (x - source->GetRescaleIntercept()) / source->GetRescaleSlope() : x;
}

// Each flag switches its own term. With x = 100, slope 2 and intercept -1024, both flags give
// -824, the slope alone 200, the intercept alone -924, and neither leaves 100.
double Image::RescaleValue(double x, bool withSlope, bool withIntercept) const
{
    // Fetched once, so slope and intercept come from the same source.
    const auto source = GetFrameSource();
    const double slope = source ? source->GetRescaleSlope() : 1.0;
    const double intercept = source ? source->GetRescaleIntercept() : 0.0;
    return (withSlope ? slope * x : x) + (withIntercept ? intercept : 0.0);
}

double Image::ScaleStoredValue(std::int32_t value) const { return static_cast<double>(value) * GetRescaleSlope(); }

double Image::ApplySlope(double x) const { return x * GetRescaleSlope(); }

double Image::RemoveSlope(double x) const { return x / GetRescaleSlope(); }

std::int32_t Image::GetMinStoredValue(bool fullRange) const { return fullRange ? 0 : m_storedMinimum; }

std::int32_t Image::GetMaxStoredValue(bool fullRange) const
{
    if (!fullRange)
        return m_storedMaximum;
    return FullRangeMaximum(GetFrameSource());
}

std::int32_t Image::GetValueCount(bool fullRange) const
{
    if (fullRange)
        return GetMaxStoredValue(true) + 1;
    // Both ends count, hence the + 1: a range of -1024 to 3071 holds 4096 values.
    return m_storedMaximum - m_storedMinimum + 1;
}

// --- Frames.

std::int32_t Image::GetFrameCount(bool processed) const { return GetFrameCountFor(processed, m_processing); }

// Takes the processing as an argument, so a caller can ask about a state other than the stored one
// that GetFrameCount passes.
std::int32_t Image::GetFrameCountFor(bool processed, const ImageData::ImageProcessingType& processing) const
{
    // Checked before the source: a subtracted image has as many frames as its masks group has
    // masks, whatever the source reports.
    if (processed && processing.IsSubtracted() && m_subtractionMasks)
        return static_cast<std::int32_t>(m_subtractionMasks->GetMaskCount());
    const auto source = GetFrameSource();
    // Video counts as one frame here; GetVideoFrameCount gives the number inside the stream.
    if (!source || IsVideoSource(*source))
        return 1;
    return source->GetFrameCount();
}

bool Image::IsVideoEncoded() const
{
    const auto source = GetFrameSource();
    return source && IsVideoSource(*source);
}

std::int64_t Image::GetVideoFrameCount() const
{
    const auto source = GetFrameSource();
    if (!source || !IsVideoSource(*source))
        return 0;
    // At least 1 for video, so 0 is left to mean "not a video".
    return std::max<std::int64_t>(source->GetFrameCount(), 1);
}

void Image::SetRepresentativeFrame(std::int32_t index)
{
    // Kept in the image as well, so the choice holds even when there is no source to tell.
    m_representativeFrame = index;
    // The source decodes this frame to find the stored range.
    if (const auto source = GetFrameSource())
        source->SetRepresentativeFrame(index);
}

std::int32_t Image::GetRepresentativeFrame() const
{
    // A negative value means no processed frame is set, and the image's own choice applies.
    // Loading it once makes the test and the returned value agree.
    const std::int32_t processed = m_processedRepresentativeFrame.load();
    return processed >= 0 ? processed : m_representativeFrame.load();
}

ImageData::FrameData Image::GetFrameData(std::int32_t frameIndex) const
{
    const auto source = GetFrameSource();
    if (!source)
        return {};
    return source->GetFrame(static_cast<unsigned>(frameIndex));
}

// Judges the samples as delivered, so a palette image expanded to three samples passes here but
// fails HasGreyOrRgbPixels.
bool Image::HasDisplayableSamples() const
{
    const auto source = GetFrameSource();
    return source && IsGreyOrColourSampleCount(source->geometry.samplesPerPixel);
}

bool Image::HasGreyOrRgbPixels() const
{
    // The stored form, not the delivered one: a palette image's single samples are indices,
    // which its source expands to three-sample colour.
    const auto source = GetFrameSource();
    return source && !source->IsPaletteImage() && IsGreyOrColourSampleCount(source->GetDatasetSamplesPerPixel());
}

bool Image::HasDisplayableSamples8() const
{
    const auto source = GetFrameSource();
    if (!source)
        return false;
    const ImageData::FrameGeometry& shape = source->geometry;
    // Single samples pass at any depth, colour only at 8 bits: a 16-bit three-sample image passes
    // HasDisplayableSamples but not this test.
    return shape.samplesPerPixel == 1 || (shape.samplesPerPixel == 3 && shape.bitsAllocated == 8);
}

// --- Display state.

void Image::SetFrameTime(double ms)
{
    m_frameTime = ms;
    // Setting the base time also discards any override made through SetCurrentFrameTime.
    m_currentFrameTime = ms;
}

void Image::SetCurrentFrameTime(double ms) { m_currentFrameTime = ms; }

void Image::SetPlaybackSequencing(std::int32_t value)
{
    m_playbackSequencing = value;
    m_currentPlaybackSequencing = value;
}

// Zoom and pan are stored together or not at all. The negated comparison also turns away NaN,
// which a plain zoom <= 0 test would let through.
void Image::SetZoomPan(double zoom, double panX, double panY)
{
    // A view without a usable zoom (not yet laid out) must not wipe what another view stored.
    if (!(zoom > 0))
        return;
    m_zoom = zoom;
    m_panX = panX;
    m_panY = panY;
}

void Image::GetPan(double& panX, double& panY) const
{
    panX = m_panX;
    panY = m_panY;
}

// This stored state drives GetFrameCount and the three subtraction queries below.
void Image::SetStoredProcessingType(const ImageData::ImageProcessingType& processing) { m_processing = processing; }

// --- Provider operations.

std::string Image::GetModality()
{
    const auto series = GetSeries();
    return series ? series->GetModality() : std::string();
}

bool Image::IsInverted() { return m_inverted; }

// The flags count only while subtractionSet is true; leftover bits alone do not make subtraction
// active. The next two queries follow the same rule with narrower flags.
bool Image::IsSubtractionActive()
{
    return m_processing.subtractionSet && (m_processing.flags & ImageData::ImageProcessingType::kSubtractionFlags) != 0;
}

bool Image::IsDefaultSubtraction()
{
    return m_processing.subtractionSet && (m_processing.flags & ImageData::ImageProcessingType::kSubtractImageMasks) != 0;
}

bool Image::IsMaskSubtraction()
{
    return m_processing.subtractionSet && (m_processing.flags & ImageData::ImageProcessingType::kSubtractViewMasks) != 0;
}

ImageData::WindowLevelPreset Image::GetSubtractedWindowLevelPreset()
{
    // The preset is copied out while the lock is held, so the caller's copy needs no locking.
    std::lock_guard guard(m_lock);
    return m_subtractionPreset;
}

void Image::GetStoredZoomAndPan(double& zoom, double& panX, double& panY)
{
    zoom = m_zoom;
    panX = m_panX;
    panY = m_panY;
}

// Column spacing is the distance between neighbouring columns, so it is the horizontal one; row
// spacing is the vertical one.
double Image::GetColumnSpacing() { return GetHorizontalSpacing(); }

double Image::GetRowSpacing() { return GetVerticalSpacing(); }

// The pointer is borrowed and is null when no curve is set; the caller must not delete it.
const ImageData::IntensityCurve* Image::GetFirstIntensityCurve() { return m_firstIntensityCurve.get(); }

const ImageData::IntensityCurve* Image::GetSecondIntensityCurve() { return m_secondIntensityCurve.get(); }

const ImageData::SubtractionMasksGroup* Image::GetSubtractionMasks() { return m_subtractionMasks.get(); }

// A separate member from the group GetSubtractionMasks returns, and GetFrameCountFor does not
// count its masks.
const ImageData::SubtractionMasksGroup* Image::GetAssignedSubtractionMasks() { return m_storedSubtractionMasks.get(); }

}
