/*
 * Merges frame 0 of several sources into one cached frame, pixel by pixel, after bringing
 * differing rescales to a common one. On a cache miss GetFrame has the middle source produce its
 * frame, lets CopyGeometry derive output depth, rescale and value ranges, and then has Combine
 * pick the fitting inputs for CombineRows. That order matters, because Combine works from a
 * snapshot of what CopyGeometry stored. The sources lock spans the whole computation, while the
 * frame lock covers just the short stretches that read or store results, so an eviction through
 * Release does not wait for pixel work.
 */
#include "imagedata/Combination.h"
#include "imagedata/DICOM.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/TruncateClamped.h"
#include "platform/imaging/FloatAccumulation.h"
#include "platform/imaging/ScaledArithmetic.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace ImageData {

namespace {

// One source frame taken into the combination, held while its pixels are read.
struct Input {
    // Keeps the source's pixels lent while this entry lives; Combine drops the entries once the
    // rows are written.
    FrameData frame;
    std::size_t stride = 0;
    // A stored value becomes stored * scale + offset in the output. The defaults change nothing,
    // which fits sources that share one rescale.
    double scale = 1.0;
    double offset = 0.0;
};

// What the combined rescale needs of one source, asked outside every lock of the combination.
struct SourceRescale {
    double slope = 1.0;
    double intercept = 0.0;
    std::uint32_t bits = 0;
    // Stays empty for a source that is not DICOM, which then has no say in the combined minimum
    // and maximum.
    std::optional<double> minimumReal;
    std::optional<double> maximumReal;
};

SourceRescale AskRescale(Source& source)
{
    SourceRescale rescale;
    rescale.slope = source.GetRescaleSlope();
    rescale.intercept = source.GetRescaleIntercept();
    rescale.bits = source.geometry.bitsAllocated;
    // Only a DICOM source knows the stored range of its pixels (it scans them when the data set
    // does not state it).
    if (auto* dicom = dynamic_cast<DICOM*>(&source)) {
        rescale.minimumReal = dicom->GetMinimumValue();
        rescale.maximumReal = dicom->GetMaximumValue();
    }
    return rescale;
}

// Folds the inputs into the target one whole image at a time. The first input sets the values and
// later ones are merged in, so neither target nor accumulator needs clearing beforehand. The
// accumulator is used for Mean alone and may be null in the other modes.
template <typename In, typename Out>
void CombineRows(const std::vector<Input>& inputs, std::int32_t mode, int width, int height, Out* target,
                 std::size_t targetStride, float* accumulator)
{
    const std::size_t accumulatorStride = std::size_t(width) * sizeof(float);
    // Weighting each input as it is added leaves the mean itself in the accumulator, with no later
    // division. Four inputs give a share of 0.25, and the values 10, 20, 30, 40 add up as 2.5 + 5
    // + 7.5 + 10 = 25. The count is that of the accepted inputs, not of all sources.
    const double share = 1.0 / static_cast<double>(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Input& input = inputs[i];
        const auto* source = static_cast<const In*>(input.frame.pixels);
        if (mode == Combination::Mean) {
            if (i == 0)
                FloatSet(width, height, source, input.stride, accumulator, accumulatorStride, input.scale * share,
                         input.offset * share);
            else
                FloatAccumulate(width, height, source, input.stride, accumulator, accumulatorStride,
                                input.scale * share, input.offset * share);
        } else if (i == 0) {
            ScaledCopy(width, height, source, input.stride, target, targetStride, input.scale, input.offset);
        } else if (mode == Combination::Maximum) {
            ScaledMax(width, height, source, input.stride, target, targetStride, input.scale, input.offset);
        } else {
            ScaledMin(width, height, source, input.stride, target, targetStride, input.scale, input.offset);
        }
    }
    // Conversion to integers waits for the last input, so fractions are not lost at each step.
    if (mode == Combination::Mean)
        FloatToInteger(width, height, accumulator, accumulatorStride, target, targetStride);
}

}

Combination::Combination(const std::vector<utility::intrusive_ptr<Source>>& sources, std::int32_t mode)
    : Source(ManagedMemory::PoolReference::Sources), m_mode(mode)
{
    m_sources.reserve(sources.size());
    for (const utility::intrusive_ptr<Source>& source : sources) {
        if (source == nullptr)
            continue;
        utility::intrusive_ptr<Source> clone;
        if (source->IsLoading())
            clone = source->Clone();
        if (clone != nullptr)
            m_sources.push_back(std::move(clone));
        else
            m_sources.push_back(source);
    }
    // Without sources the ranges keep their initial values and GetFrame returns an empty frame.
    if (m_sources.empty())
        return;
    // Index 1 of three sources, index 2 of four. GetFrame picks by the same formula, so both work
    // from the same reference.
    Source& middle = *m_sources[m_sources.size() / 2];
    CopyGeometry(&middle);
    // Until the first frame the rescale is the middle source's; the combined rescale takes its
    // place when the frame is computed.
    const double slope = middle.GetRescaleSlope();
    const double intercept = middle.GetRescaleIntercept();
    std::lock_guard lock(m_frameLock);
    SetRescaleSlope(slope);
    SetRescaleIntercept(intercept);
}

Combination::~Combination()
{
    // Out of the pool list first, so that no eviction calls into a half-destroyed node.
    Unlink();
    Release();
}

void Combination::CopyGeometry(const Data* reference)
{
    std::vector<SourceRescale> rescales;
    rescales.reserve(m_sources.size());
    for (const utility::intrusive_ptr<Source>& source : m_sources)
        rescales.push_back(AskRescale(*source));
    // Copied before the frame lock is taken. Without a reference the node's present geometry
    // serves as the base.
    std::optional<FrameGeometry> referenceGeometry;
    if (reference != nullptr)
        referenceGeometry = reference->geometry;

    double lowest = std::numeric_limits<double>::max();
    double highest = -std::numeric_limits<double>::max();
    bool differs = false;
    std::optional<double> minimumReal;
    std::optional<double> maximumReal;
    for (const SourceRescale& rescale : rescales) {
        // Both ends of the source's value range, so that a negative slope cannot turn the
        // range inside out.
        const double first = rescale.intercept;
        // The largest stored value at this depth is 2^bits - 1. With 8 bits, slope -2 and
        // intercept 100 the two ends are 100 and -410.
        const double last = rescale.slope * (std::ldexp(1.0, static_cast<int>(rescale.bits)) - 1.0) + rescale.intercept;
        lowest = std::min({lowest, first, last});
        highest = std::max({highest, first, last});
        // Comparing with the first source is enough, since sources that all equal it also equal
        // each other. The comparison is exact, so even a tiny difference leads to a common
        // rescale.
        if (!differs && (rescale.slope != rescales.front().slope || rescale.intercept != rescales.front().intercept))
            differs = true;
        // Values are cut toward zero before they are compared and kept, so -10.7 counts as -10.
        if (rescale.minimumReal && (!minimumReal || std::trunc(*rescale.minimumReal) < *minimumReal))
            minimumReal = std::trunc(*rescale.minimumReal);
        if (rescale.maximumReal && (!maximumReal || std::trunc(*rescale.maximumReal) > *maximumReal))
            maximumReal = std::trunc(*rescale.maximumReal);
    }

    std::lock_guard lock(m_frameLock);
    FrameGeometry shape = referenceGeometry.value_or(geometry);
    m_rescaleDiffers = differs;
    if (rescales.empty()) {
        m_largestStored = m_smallestStored = 0;
        m_minimumValue = -65536;
        m_maximumValue = 65536;
        return;
    }
    double slope = 1.0;
    double intercept = 0.0;
    if (differs) {
        // Two 8-bit sources with slopes 1 and 2 and intercept 0 span 0 to 510. Squeezed into 256
        // steps, neighbouring values would fall together, so the output goes to 16 bits.
        if (shape.bitsAllocated == 8 && highest - lowest > 255.0)
            shape.bitsAllocated = 16;
        shape.highBit = static_cast<std::int32_t>(shape.bitsAllocated) - 1;
        // highest >= lowest, so the slope is at least one step of the output range: never 0.
        slope = (highest - lowest + 1.0) / std::ldexp(1.0, static_cast<int>(shape.bitsAllocated));
        // Stored 0 now means the lowest value of the sources, so no stored result is negative. In
        // the example above the slope is 511 / 65536, about 0.0078, and 510 is stored as 65407.
        intercept = lowest;
    } else {
        // A shared rescale is passed on as it is and the pixels need no scaling. A slope of 0
        // becomes 1 because the lines below divide by it.
        const SourceRescale& middle = rescales[rescales.size() / 2];
        slope = middle.slope == 0.0 ? 1.0 : middle.slope;
        intercept = middle.intercept;
    }
    // Real limits are turned back into stored values by (real - intercept) / slope.
    m_largestStored = TruncateClamped((highest - intercept) / slope, 0, 65536);
    m_smallestStored = TruncateClamped((lowest - intercept) / slope, 0, 65536);
    m_minimumValue = minimumReal ? TruncateClamped((*minimumReal - intercept) / slope, INT32_MIN, INT32_MAX) : -65536;
    m_maximumValue = maximumReal ? TruncateClamped((*maximumReal - intercept) / slope, INT32_MIN, INT32_MAX) : 65536;
    // Must follow the decision on depth, since a row widened to 16 bits takes more bytes.
    shape.rowStride = FrameGeometry::AlignedRowStride(shape.width, shape.bitsAllocated, shape.samplesPerPixel);
    // Every recomputation after an eviction arrives at the same values; they are written only
    // when they change, since stages read a node's geometry and rescale without its lock.
    if (shape != geometry)
        geometry = shape;
    if (slope != m_rescaleSlope)
        m_rescaleSlope = slope;
    if (intercept != m_rescaleIntercept)
        m_rescaleIntercept = intercept;
}

FrameData Combination::GetFrame(unsigned)
{
    // Held to the end, so a second caller waits for a running computation and can then use the
    // cached frame instead of starting its own.
    std::lock_guard sourcesLock(m_sourcesLock);
    FrameData out;
    {
        std::lock_guard lock(m_frameLock);
        // This copy keeps the pixels valid even if an eviction clears the cache right afterwards.
        out = m_cachedFrame;
    }
    if (!out.IsValid() && !m_sources.empty()) {
        Source& middle = *m_sources[m_sources.size() / 2];
        // The middle source's geometry is current once it has produced a frame.
        middle.GetFrame(0).Reset();
        CopyGeometry(&middle);
        out = Combine(middle);
        // A failed result is not cached, so the next call tries again.
        if (out.IsValid()) {
            // The frame replaced is released after the frame lock is left: its last release
            // takes the memory lock, which an eviction holds while it waits for the frame lock.
            FrameData previous;
            std::lock_guard lock(m_frameLock);
            previous = std::exchange(m_cachedFrame, out);
        }
    }
    Touch();
    return out;
}

FrameData Combination::Combine(const Source& middle)
{
    FrameGeometry output;
    double slope = 1.0;
    double intercept = 0.0;
    bool differs = false;
    {
        // Copied out together, so that the pixel work runs without the frame lock and sees one
        // consistent set of values.
        std::lock_guard lock(m_frameLock);
        output = geometry;
        slope = m_rescaleSlope;
        intercept = m_rescaleIntercept;
        differs = m_rescaleDiffers;
    }
    const FrameGeometry input = middle.geometry;
    const std::uint32_t inBits = input.bitsAllocated;
    const std::uint32_t outBits = output.bitsAllocated;
    // These are the type pairs CombineRows is called with below; 8 to 16 occurs when CopyGeometry
    // widened the output.
    const bool typesSupported = (inBits == 8 && (outBits == 8 || outBits == 16)) || (inBits == 16 && outBits == 16);
    if (!typesSupported || input.samplesPerPixel != 1 || output.samplesPerPixel != 1)
        return {};
    // Width and height are passed on as int, and a height of 0 would make height - 1 below wrap
    // around.
    if (output.width == 0 || output.height == 0 || output.width > INT32_MAX || output.height > INT32_MAX)
        return {};
    const std::uint64_t rowBytes = std::uint64_t{output.width} * (inBits / 8);
    const std::uint64_t height = output.height;

    // Only frames of the middle source's size and depth are read, each with its own stride and
    // never past the bytes it lent.
    const bool combineAll = m_mode == Maximum || m_mode == Minimum || m_mode == Mean;
    std::vector<Input> inputs;
    for (const utility::intrusive_ptr<Source>& source : m_sources) {
        if (!combineAll && source.get() != &middle)
            continue;
        Input taken;
        taken.frame = source->GetFrame(0);
        // Read after GetFrame, because a source's geometry is current once it has produced a
        // frame.
        const FrameGeometry shape = source->geometry;
        taken.stride = shape.rowStride;
        // A frame that fails a test is skipped without failing the whole. The last row needs its
        // pixels but not its row padding: 512 rows of 1000 bytes at stride 1024 need 511 * 1024 +
        // 1000 = 524264 bytes.
        if (!taken.frame.IsValid() || shape.width != output.width || shape.height != output.height ||
            shape.bitsAllocated != inBits || shape.samplesPerPixel != 1 ||
            taken.frame.bitsPerPixel != static_cast<std::int32_t>(inBits) || taken.stride < rowBytes ||
            taken.frame.byteSize < (height - 1) * taken.stride + rowBytes)
            continue;
        if (differs) {
            // With a combined slope of 2 and intercept of -1000, a source of slope 1 and intercept
            // 0 gets scale 0.5 and offset 500. Its stored 100 becomes 550, which reads back as 550
            // * 2 - 1000 = 100.
            taken.scale = source->GetRescaleSlope() / slope;
            taken.offset = (source->GetRescaleIntercept() - intercept) / slope;
        }
        inputs.push_back(std::move(taken));
    }
    if (inputs.empty())
        return {};

    const std::uint64_t size = height * output.rowStride;
    ManagedMemory::Token token = AllocateToken(size);
    if (token.IsEmpty())
        return {};
    const int width = static_cast<int>(output.width);
    const int rows = static_cast<int>(output.height);
    // For other modes the middle source is the input, and Maximum turns a first input into a plain
    // scaled copy.
    const std::int32_t mode = combineAll ? m_mode : Maximum;
    std::unique_ptr<float[]> accumulator;
    if (mode == Mean) {
        // One float per pixel, 1 MiB for 512 by 512. With nothrow, running out of memory ends in
        // an empty frame like the failed token above.
        accumulator.reset(new (std::nothrow) float[std::size_t(width) * std::size_t(rows)]);
        if (accumulator == nullptr)
            return {};
    }
    if (inBits == 8 && outBits == 8)
        CombineRows<std::uint8_t>(inputs, mode, width, rows, static_cast<std::uint8_t*>(token.Data()),
                                  output.rowStride, accumulator.get());
    else if (inBits == 8)
        CombineRows<std::uint8_t>(inputs, mode, width, rows, static_cast<std::uint16_t*>(token.Data()),
                                  output.rowStride, accumulator.get());
    else
        CombineRows<std::uint16_t>(inputs, mode, width, rows, static_cast<std::uint16_t*>(token.Data()),
                                   output.rowStride, accumulator.get());
    inputs.clear();
    // Fetched before the token is moved: the arguments below have no fixed order of evaluation, so
    // asking the token there could come after it was emptied.
    void* pixels = token.Data();
    return FrameData(this, pixels, size, output.samplesPerPixel * static_cast<std::int32_t>(outBits),
                     new ImageFrameRelease_Token(std::move(token)));
}

bool Combination::IsLoading()
{
    std::lock_guard lock(m_sourcesLock);
    // Stops at the first loading source and is false for an empty list.
    return std::any_of(m_sources.begin(), m_sources.end(),
                       [](const utility::intrusive_ptr<Source>& source) { return source->IsLoading(); });
}

utility::intrusive_ptr<Source> Combination::Clone()
{
    std::lock_guard lock(m_sourcesLock);
    return utility::intrusive_ptr<Source>(new Combination(m_sources, m_mode));
}

void Combination::Release()
{
    // Declared outside the inner block, so it is destroyed after the lock is left.
    FrameData released;
    {
        std::lock_guard lock(m_frameLock);
        released = std::move(m_cachedFrame);
    }
}

std::uint32_t Combination::GetLargestStoredValue(bool fullRange)
{
    std::lock_guard lock(m_frameLock);
    if (fullRange)
        return geometry.bitsAllocated <= 8 ? 255 : 65535;
    return static_cast<std::uint32_t>(m_largestStored);
}

std::uint32_t Combination::GetSmallestStoredValue(bool fullRange)
{
    std::lock_guard lock(m_frameLock);
    // With differing rescales the stored value is 0 as well, since the combined intercept is then
    // the lowest value itself.
    return fullRange ? 0 : static_cast<std::uint32_t>(m_smallestStored);
}

std::int32_t Combination::GetMinimumValue()
{
    std::lock_guard lock(m_frameLock);
    return m_minimumValue;
}

std::int32_t Combination::GetMaximumValue()
{
    std::lock_guard lock(m_frameLock);
    return m_maximumValue;
}

bool Combination::IsRescaleDiffering()
{
    std::lock_guard lock(m_frameLock);
    return m_rescaleDiffers;
}

}
