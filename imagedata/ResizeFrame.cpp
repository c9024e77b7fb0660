/*
 * Resamples a pixel buffer onto a target rectangle in two steps: Prepare checks the request, fixes
 * the output size and chooses between a plain copy and a resampling plan, then Run allocates the
 * output and fills it through Compute. RunReusing does the same but first copies what an earlier
 * output already holds, leaving Compute only the remaining regions. Run and RunReusing need a
 * Prepare that returned true. The source pixels and the table are borrowed pointers, so they must
 * stay alive and unchanged until the last run.
 */
#include "imagedata/ResizeFrame.h"

#include "platform/imaging/ImageAllocation.h"
#include "platform/imaging/ImageCopy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace ImageData {
namespace {

ResizeInterpolation KitMode(ZoomInterpolation mode)
{
    switch (mode) {
    case ZoomInterpolation::Linear:
        return ResizeInterpolation::Linear;
    case ZoomInterpolation::Cubic:
        return ResizeInterpolation::Cubic;
    case ZoomInterpolation::Supersample:
        return ResizeInterpolation::Supersample;
    // Nearest and any value outside the enumeration end up here.
    default:
        return ResizeInterpolation::Nearest;
    }
}

// int(value + 0.5) for the finite sizes a view can have; anything else is no size.
int RoundSize(double value)
{
    // The upper bound keeps the cast within int. The 0 returned here, and by sizes below 0.5,
    // makes Prepare refuse the request.
    if (!std::isfinite(value) || value < 0 || value > 1e8)
        return 0;
    return static_cast<int>(value + 0.5);
}

// The runs of consecutive indexes in [0, count) for which `holds` is true.
template <class Holds>
std::vector<std::pair<int, int>> Runs(int count, const Holds& holds)
{
    // Each run is half-open: for flags 0 1 1 0 1 the result is (1, 3) and (4, 5).
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < count;) {
        if (!holds(i)) {
            ++i;
            continue;
        }
        const int first = i;
        while (i < count && holds(i))
            ++i;
        runs.emplace_back(first, i);
    }
    return runs;
}

}

bool FrameResize::Prepare(const ResizeSource& source, std::uint32_t formatCode, double factorX, double factorY,
                          double shiftX, double shiftY, double targetWidth, double targetHeight,
                          ZoomInterpolation interpolation, bool allowSupersampling)
{
    // The members are overwritten before anything is checked, so after a false return the object
    // no longer describes its previous resize either.
    m_source = source;
    // 0x31 is three channels of one byte, 0x12 one channel of two bytes.
    m_channels = formatCode >> 4;
    m_bytes = formatCode & 0x0F;
    if (source.pixels == nullptr || (m_channels != 1 && m_channels != 3 && m_channels != 4) ||
        (m_bytes != 1 && m_bytes != 2) || (source.table != nullptr && (m_channels != 1 || m_bytes != 1)))
        return false;
    // Written as a negated comparison so that NaN is refused along with zero and negative factors,
    // before the divisions below.
    if (!(factorX > 0) || !(factorY > 0) || !std::isfinite(factorX) || !std::isfinite(factorY))
        return false;
    const int outWidth = RoundSize(targetWidth);
    const int outHeight = RoundSize(targetHeight);
    // The extent of source behind the target: 512 output pixels cover 256 source pixels at factor
    // 2 and 1024 at factor 0.5.
    const int coveredWidth = RoundSize(targetWidth / factorX);
    const int coveredHeight = RoundSize(targetHeight / factorY);
    if (outWidth <= 0 || outHeight <= 0 || coveredWidth <= 0 || coveredHeight <= 0 || source.width == 0 ||
        source.height == 0)
        return false;
    m_width = static_cast<std::uint32_t>(outWidth);
    m_height = static_cast<std::uint32_t>(outHeight);
    m_shiftX = std::min(shiftX, 0.0);
    m_shiftY = std::min(shiftY, 0.0);
    const bool sameSize = m_width == source.width && m_height == source.height;
    // The rounded sizes are compared, not the factors, so a tiny deviation still copies: 512 /
    // 1.0005 is about 511.7 and rounds back to 512. A copy returns without building m_plan, which
    // is why Compute and RunReusing test m_copy before using a plan.
    m_copy = sameSize && coveredWidth == outWidth && coveredHeight == outHeight && shiftX >= 0 && shiftY >= 0;
    if (m_copy)
        return true;
    ZoomInterpolation mode = interpolation;
    // Both axes must shrink. With Linear, an output of 256 x 256 over a covered 512 x 512 switches
    // mode, while 256 x 600 over the same area stays Linear.
    if (outWidth < coveredWidth && outHeight < coveredHeight && mode != ZoomInterpolation::Nearest)
        mode = allowSupersampling ? ZoomInterpolation::Supersample : ZoomInterpolation::Nearest;
    ResizeGeometry geometry;
    geometry.sourceWidth = static_cast<int>(source.width);
    geometry.sourceHeight = static_cast<int>(source.height);
    geometry.targetWidth = outWidth;
    geometry.targetHeight = outHeight;
    geometry.channels = static_cast<int>(m_channels);
    geometry.factorX = factorX;
    geometry.factorY = factorY;
    geometry.shiftX = m_shiftX;
    geometry.shiftY = m_shiftY;
    // With a table, m_bytes is the 1 byte of an output sample while the source still has 2 per
    // sample, so a row 512 wide needs a stride of at least 1024.
    const std::size_t sourceBytes = source.table != nullptr ? 2 : m_bytes;
    if (source.rowStride < std::size_t{source.width} * m_channels * sourceBytes)
        return false;
    return m_plan.Build(geometry, KitMode(mode));
}

// The region is in pixels of the whole output with exclusive ends, and `out` describes the whole
// buffer, so separate regions can be filled by separate calls.
void FrameResize::Compute(const ResizedFrame& out, const ResizeRegion& region) const
{
    const std::size_t stride = out.rowStride;
    if (m_copy) {
        // Columns become samples: columns 10 to 20 of a three-channel image start at sample 30 and
        // span 30 samples.
        const int first = region.firstColumn * static_cast<int>(m_channels);
        const int width = (region.endColumn - region.firstColumn) * static_cast<int>(m_channels);
        const auto* in = static_cast<const std::uint8_t*>(m_source.pixels);
        auto* target = static_cast<std::uint8_t*>(out.buffer);
        for (int y = region.firstRow; y < region.endRow; ++y) {
            const std::uint8_t* row = in + std::size_t(y) * m_source.rowStride;
            std::uint8_t* into = target + std::size_t(y) * stride;
            if (m_source.table != nullptr) {
                const auto* samples = reinterpret_cast<const std::uint16_t*>(row);
                // Prepare admits a table only for one channel of one byte, so x counts both source
                // samples and output bytes, and 65,536 entries cover every 16-bit index.
                for (int x = first; x < first + width; ++x)
                    into[x] = m_source.table[samples[x]];
            } else {
                std::memcpy(into + std::size_t(first) * m_bytes, row + std::size_t(first) * m_bytes,
                            std::size_t(width) * m_bytes);
            }
        }
        return;
    }
    // The table is tested first because m_bytes is 1 in that case too, although the source samples
    // are 16-bit.
    if (m_source.table != nullptr)
        m_plan.RunMapped(static_cast<const std::uint16_t*>(m_source.pixels), m_source.rowStride, m_source.table,
                         static_cast<std::uint8_t*>(out.buffer), stride, region);
    else if (m_bytes == 1)
        m_plan.Run(static_cast<const std::uint8_t*>(m_source.pixels), m_source.rowStride,
                   static_cast<std::uint8_t*>(out.buffer), stride, region);
    else
        m_plan.Run(static_cast<const std::uint16_t*>(m_source.pixels), m_source.rowStride,
                   static_cast<std::uint16_t*>(out.buffer), stride, region);
}

static bool Allocate(std::uint32_t width, std::uint32_t height, std::uint32_t channels, std::uint32_t bytes,
                     ResizedFrame& out)
{
    // Cleared first, so that a failure leaves no stale buffer pointer for the caller to free.
    out = ResizedFrame{};
    const int samplesPerRow = static_cast<int>(width * channels);
    int stride = 0;
    void* target = bytes == 1 ? static_cast<void*>(AllocateImage8(samplesPerRow, static_cast<int>(height), stride))
                              : static_cast<void*>(AllocateImage16(samplesPerRow, static_cast<int>(height), stride));
    if (target == nullptr)
        return false;
    out.buffer = target;
    out.width = width;
    out.height = height;
    // The stride is the allocator's choice and may exceed the row's bytes, so rows must be
    // addressed through it.
    out.rowStride = static_cast<std::uint32_t>(stride);
    return true;
}

bool FrameResize::Run(ResizedFrame& out) const
{
    if (!Allocate(m_width, m_height, m_channels, m_bytes, out))
        return false;
    Compute(out, ResizeRegion{0, static_cast<int>(m_width), 0, static_cast<int>(m_height)});
    return true;
}

void ResizeReuse::Visit(const std::function<void(int first, int end, int y)>& kept,
                        const std::function<void(const ResizeRegion& region)>& changed) const
{
    // Each output pixel is reported exactly once: kept rows are split into kept and new columns,
    // and other rows go out at full width. With columnKept 1 1 1 0 and rowKept 0 1 1, `kept` gets
    // columns [0, 3) of rows 1 and 2, and `changed` gets column 3 of rows 1 to 2, then all of row
    // 0. Empty vectors cause no calls.
    const auto width = static_cast<int>(columnKept.size());
    const auto height = static_cast<int>(rowKept.size());
    const auto keptRuns = Runs(width, [&](int x) { return columnKept[std::size_t(x)] != 0; });
    const auto newColumns = Runs(width, [&](int x) { return columnKept[std::size_t(x)] == 0; });
    for (const auto& [firstRow, endRow] : Runs(height, [&](int y) { return rowKept[std::size_t(y)] != 0; })) {
        for (int y = firstRow; y < endRow; ++y)
            for (const auto& [first, end] : keptRuns)
                kept(first, end, y);
        for (const auto& [first, end] : newColumns)
            changed(ResizeRegion{first, end, firstRow, endRow});
    }
    for (const auto& [firstRow, endRow] : Runs(height, [&](int y) { return rowKept[std::size_t(y)] == 0; }))
        changed(ResizeRegion{0, width, firstRow, endRow});
}

bool FrameResize::RunReusing(const FrameResize& previous, const ResizedFrame& earlier, ResizedFrame& out,
                             ResizeReuse& reuse) const
{
    // The vectors stay empty when the run falls back to computing everything. The source is
    // compared by pointer, not by content, so the caller must not pass an earlier output made
    // before the pixels changed. Factors and mode are not compared here; that is left to the
    // checks per column and row.
    reuse = ResizeReuse{};
    // Only resamplings of the same source through the same table in the same format compare.
    const bool comparable = !m_copy && !previous.m_copy && earlier.buffer != nullptr &&
                            m_source.pixels == previous.m_source.pixels &&
                            m_source.rowStride == previous.m_source.rowStride &&
                            m_source.width == previous.m_source.width && m_source.height == previous.m_source.height &&
                            m_source.table == previous.m_source.table && m_channels == previous.m_channels &&
                            m_bytes == previous.m_bytes && earlier.width == previous.m_width &&
                            earlier.height == previous.m_height;
    if (!comparable)
        return Run(out);
    if (!Allocate(m_width, m_height, m_channels, m_bytes, out))
        return false;
    // Output x reads what earlier output x + dx read when the shifts differ by whole pixels; each
    // column and row is checked, so an inexact guess only costs samples computed anew.
    const auto offset = [](double earlierShift, double shift) {
        // An earlier shift of -10 and a new one of -13 give 3: output column 0 shows what column 3
        // showed before.
        const double d = std::round(earlierShift - shift);
        // Keeps the cast within int; a NaN fails the comparison and also gives 0.
        return std::fabs(d) < 1e8 ? static_cast<int>(d) : 0;
    };
    reuse.dx = offset(previous.m_shiftX, m_shiftX);
    reuse.dy = offset(previous.m_shiftY, m_shiftY);
    reuse.columnKept.resize(m_width);
    reuse.rowKept.resize(m_height);
    // x + dx can fall outside the earlier output, as for x = 0 with dx = -3. The copy below reads
    // wherever the flag is set, so SameColumn and SameRow have to answer false there.
    for (std::size_t x = 0; x < reuse.columnKept.size(); ++x)
        reuse.columnKept[x] = m_plan.SameColumn(static_cast<int>(x), previous.m_plan, static_cast<int>(x) + reuse.dx);
    for (std::size_t y = 0; y < reuse.rowKept.size(); ++y)
        reuse.rowKept[y] = m_plan.SameRow(static_cast<int>(y), previous.m_plan, static_cast<int>(y) + reuse.dy);

    const std::size_t pixelBytes = std::size_t(m_channels) * m_bytes;
    const auto* from = static_cast<const std::uint8_t*>(earlier.buffer);
    auto* into = static_cast<std::uint8_t*>(out.buffer);
    reuse.Visit(
        [&](int first, int end, int y) {
            // The two buffers may have different strides, so each has its own row offset. With
            // width 512 and dx = 3, a kept run [0, 509) is read from earlier columns 3 to 511, and
            // columns 509 to 511 are left to Compute.
            const std::uint8_t* kept =
                from + std::size_t(y + reuse.dy) * earlier.rowStride + std::size_t(first + reuse.dx) * pixelBytes;
            std::memcpy(into + std::size_t(y) * out.rowStride + std::size_t(first) * pixelBytes, kept,
                        std::size_t(end - first) * pixelBytes);
        },
        [&](const ResizeRegion& region) { Compute(out, region); });
    return true;
}

bool ResizeFrame(const void* source, std::uint32_t width, std::uint32_t height, std::uint32_t rowStride,
                 std::uint32_t formatCode, double factorX, double factorY, double shiftX, double shiftY,
                 double targetWidth, double targetHeight, ZoomInterpolation interpolation, bool allowSupersampling,
                 ResizedFrame& out)
{
    // Cleared here because Prepare can fail before Run touches it; the && then keeps Run from
    // using an unprepared resize.
    out = ResizedFrame{};
    FrameResize resize;
    return resize.Prepare(ResizeSource{source, width, height, rowStride, nullptr}, formatCode, factorX, factorY,
                          shiftX, shiftY, targetWidth, targetHeight, interpolation, allowSupersampling) &&
           resize.Run(out);
}

}
