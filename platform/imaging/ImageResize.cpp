/*
 * Scales interleaved 8-bit and 16-bit images by first working out, per axis, which source samples
 * and weights make a target index, then applying those tables to the pixels. ResizePlan::Build
 * checks the geometry and fills the column and row tables, so it has to succeed before Run or
 * RunMapped does anything. A run clips the requested region, splits its rows into bands and hands
 * them to one of two paths. Nearest copies samples straight from the source; the other modes blend
 * source rows into one float row and then blend columns of that row. Running leaves the plan
 * unchanged, and strides are counted in bytes throughout.
 */
#include "platform/imaging/ImageResize.h"

#include "platform/imaging/ImagingKit.h"
#include "platform/imaging/ProcessorFeatures.h"
#include "platform/imaging/RowBands.h"
#include "platform/imaging/SampleMapping.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using imaging::ForEachRowBand;
using imaging::MapSamples;

// The source samples that make one target sample along one axis, with their weights; the weights
// of a target index sum to 1. Built once per axis, so the pixel loops only gather and add.
struct AxisTaps {
    // Holds one entry more than there are targets: BuildTaps puts in the leading 0 and EndTarget
    // appends the end of the target just finished. With tap counts 1, 2, 1 it reads 0, 1, 3, 4.
    std::vector<int> start; // target index t uses taps start[t] .. start[t + 1] - 1
    std::vector<int> index;
    std::vector<float> weight;
    int lowest = 0;
    int highest = 0;

    // Appends a tap to the target being built. It reads start.back(), so the leading 0 must
    // already be in place.
    void Add(int sourceIndex, double tapWeight)
    {
        // Dropping zero weights keeps the tap count low. At factor 1 and shift 0 the linear
        // fraction is 0, so a target ends up with a single tap of weight 1 instead of two.
        if (tapWeight == 0.0)
            return;
        // Replicated border: taps beyond the edge fall on the edge pixel; neighbouring taps on one
        // pixel merge so that the loops do the work once.
        if (index.size() > static_cast<std::size_t>(start.back()) && index.back() == sourceIndex) {
            // The size test above holds only if the current target already owns a tap, so a tap is
            // not merged into the previous target even when both end and begin on the same source
            // pixel.
            weight.back() += static_cast<float>(tapWeight);
            return;
        }
        index.push_back(sourceIndex);
        weight.push_back(static_cast<float>(tapWeight));
    }
    // Must run once per target, after its last Add; the tap ranges of later targets would shift
    // otherwise.
    void EndTarget() { start.push_back(static_cast<int>(index.size())); }
};

// Catmull-Rom weights of the four taps around a position with fraction f past the second tap.
void CubicWeights(double f, double (&w)[4])
{
    // The weights sum to 1 for any f. At f = 0.5 they are -0.0625, 0.5625, 0.5625, -0.0625; at f =
    // 0 they are 0, 1, 0, 0, of which Add keeps one. The negative outer weights can push a result
    // past the sample range, which Saturate later cuts off.
    const double f2 = f * f;
    const double f3 = f2 * f;
    w[0] = -0.5 * f3 + f2 - 0.5 * f;
    w[1] = 1.5 * f3 - 2.5 * f2 + 1.0;
    w[2] = -1.5 * f3 + 2.0 * f2 + 0.5 * f;
    w[3] = 0.5 * f3 - 0.5 * f2;
}

// The source pixel under the centre of target t, clamped to the source.
int NearestIndex(int t, int sourceCount, double factor, double shift)
{
    // Inverts target = source * factor + shift at the pixel centre. With factor 2 and shift 0,
    // target 3 gives 3.5 / 2 = 1.75, which lies in source pixel 1.
    const double centre = (t + 0.5 - shift) / factor;
    // The clamp is done on the double, before the cast, because converting a double outside the
    // range of int is undefined.
    return static_cast<int>(std::clamp(std::floor(centre), 0.0, static_cast<double>(sourceCount - 1)));
}

// Needs sourceCount of at least 1 and a finite factor above 0, which ValidGeometry has checked:
// the clamps need an upper bound not below 0, and the factor is a divisor. Targets are appended in
// rising order, and taps within a target rise or repeat.
AxisTaps BuildTaps(int targetCount, int sourceCount, double factor, double shift, ResizeInterpolation interpolation)
{
    AxisTaps taps;
    taps.start.reserve(static_cast<std::size_t>(targetCount) + 1);
    taps.start.push_back(0);
    const auto clampIndex = [sourceCount](double i) {
        return static_cast<int>(std::clamp(i, 0.0, static_cast<double>(sourceCount - 1)));
    };
    for (int t = 0; t < targetCount; ++t) {
        const double centre = (t + 0.5 - shift) / factor;
        switch (interpolation) {
        case ResizeInterpolation::Nearest:
            taps.Add(NearestIndex(t, sourceCount, factor, shift), 1.0);
            break;
        case ResizeInterpolation::Linear: {
            // Sample values sit at pixel centres, hence the half pixel taken off. With factor 2
            // and shift 0, target 3 has centre 1.75 and position 1.25, so pixel 1 gets 0.75 and
            // pixel 2 gets 0.25. Target 0 has position -0.25: its taps -1 and 0 both clamp to
            // pixel 0 and merge into weight 1.
            const double position = centre - 0.5;
            const double first = std::floor(position);
            const double f = position - first;
            taps.Add(clampIndex(first), 1.0 - f);
            taps.Add(clampIndex(first + 1.0), f);
            break;
        }
        case ResizeInterpolation::Cubic: {
            const double position = centre - 0.5;
            const double first = std::floor(position);
            double w[4];
            // The four taps are first - 1 to first + 2. Near a border several of them clamp to the
            // edge pixel and merge there, so the tap count varies between targets.
            CubicWeights(position - first, w);
            for (int k = 0; k < 4; ++k)
                taps.Add(clampIndex(first - 1.0 + k), w[k]);
            break;
        }
        case ResizeInterpolation::Supersample: {
            // The target pixel's footprint in source coordinates; a source pixel weighs as much as
            // its share of that length. With factor 0.4 and shift 0, target 0 covers 0 to 2.5,
            // giving pixels 0, 1 and 2 the weights 0.4, 0.4 and 0.2.
            const double low = (t - shift) / factor;
            const double high = (t + 1.0 - shift) / factor;
            const double length = high - low;
            // Written as a negation so that a NaN length takes this path too instead of becoming a
            // divisor.
            if (!(length > 0.0)) {
                // A factor so large that the area vanishes in rounding: the pixel under the centre.
                taps.Add(clampIndex(std::floor(centre)), 1.0);
                break;
            }
            // The parts before, inside and after the source are added in that order, so edge parts
            // end up next to the edge pixel's own tap and Add can merge them. A footprint from -1
            // to 1 gives pixel 0 the weight 0.5 twice, merged to 1.
            const double n = sourceCount;
            // Parts of the area beyond either edge count for the edge pixel.
            const double below = std::clamp(std::min(high, 0.0) - low, 0.0, length);
            const double above = std::clamp(high - std::max(low, n), 0.0, length);
            if (below > 0.0)
                taps.Add(0, below / length);
            const double inLow = std::clamp(low, 0.0, n);
            const double inHigh = std::clamp(high, 0.0, n);
            // Since inHigh is at most the source size, i stays a valid index. For a footprint
            // wholly outside the source, inLow equals inHigh at the edge and the loop does not
            // run, leaving the edge part to carry the full weight.
            for (double i = std::floor(inLow); i < inHigh; i += 1.0) {
                const double overlap = std::min(inHigh, i + 1.0) - std::max(inLow, i);
                if (overlap > 0.0)
                    taps.Add(static_cast<int>(i), overlap / length);
            }
            if (above > 0.0)
                taps.Add(sourceCount - 1, above / length);
            break;
        }
        }
        // Closes the target whichever mode filled it, which gives start its targetCount + 1
        // entries.
        taps.EndTarget();
    }
    // The extremes can be taken only from a non-empty list; without taps both stay 0. Pad uses the
    // lowest index as its initial filler.
    if (!taps.index.empty()) {
        const auto [lowest, highest] = std::minmax_element(taps.index.begin(), taps.index.end());
        taps.lowest = *lowest;
        taps.highest = *highest;
    }
    return taps;
}

// Rounded to nearest and saturated to the sample range: 0 for anything not above 0 (NaN too),
// the largest sample from just below it on. Written without branches so that it vectorises.
template <typename Sample>
inline Sample Saturate(float value)
{
    // Both 255 and 65535 are exact in float, so the upper limit is hit precisely. For 8 bits,
    // 254.4 becomes 254.9 and truncates to 254, 254.6 becomes 255.1 and is cut to 255, and a
    // negative overshoot becomes 0.
    constexpr float kMaximum = static_cast<float>(std::numeric_limits<Sample>::max());
    const float rounded = value > 0.0f ? std::min(value + 0.5f, kMaximum) : 0.0f;
    return static_cast<Sample>(static_cast<int>(rounded));
}

// The stride counts bytes, not samples, so the offset is applied to a byte pointer before casting
// back. This lets rows carry padding at their end.
template <typename Sample>
const Sample* SourceRow(const Sample* source, std::size_t stride, int row)
{
    return reinterpret_cast<const Sample*>(reinterpret_cast<const std::uint8_t*>(source) +
                                           static_cast<std::size_t>(row) * stride);
}

// The writable counterpart of SourceRow, with the same byte-based stride.
template <typename Sample>
Sample* TargetRow(Sample* target, std::size_t stride, int row)
{
    return reinterpret_cast<Sample*>(reinterpret_cast<std::uint8_t*>(target) + static_cast<std::size_t>(row) * stride);
}

// The pixel loops below are compiled twice, for processors with AVX2 and for the rest, and picked
// at run time. Both do the same float operations in the same order (no fused multiply-add), so
// they give the same samples. Sums start from their first product, which equals starting from 0
// (only the sign of a zero can differ, and it never reaches a sample).


// out[i] = sum over k of weights[k] * rows[k][i], for the samples [first, end).
template <typename In>
[[gnu::always_inline]] inline void CombineRowsKernel(const In* const* rows, const float* weights, int count,
                                                      std::size_t first, std::size_t end, float* __restrict out)
{
    // Reading rows[0] below needs at least one tap, so an empty target row is handled first and
    // becomes zeros over the requested range.
    if (count == 0) {
        std::fill(out + first, out + end, 0.0f);
        return;
    }
    const In* __restrict a = rows[0];
    const float wa = weights[0];
    // Two rows are blended in one pass instead of two over the output. The products are added in
    // the same order as in the general loops, so this shortcut must not alter the result.
    if (count == 2) {
        const In* __restrict b = rows[1];
        const float wb = weights[1];
        for (std::size_t i = first; i < end; ++i)
            out[i] = wa * static_cast<float>(a[i]) + wb * static_cast<float>(b[i]);
        return;
    }
    // The first row overwrites what the buffer held from the previous target row, so callers need
    // not clear it. Samples outside [first, end) keep stale values and must not be read.
    for (std::size_t i = first; i < end; ++i)
        out[i] = wa * static_cast<float>(a[i]);
    for (int k = 1; k < count; ++k) {
        const In* __restrict in = rows[k];
        const float w = weights[k];
        for (std::size_t i = first; i < end; ++i)
            out[i] += w * static_cast<float>(in[i]);
    }
}

// The forced inlining places a copy of the kernel inside this wrapper, so its loops are built for
// the wrapper's instruction set. Call it only after ImagingKitUsesAvx2 has said yes; CombineRows
// does that test.
QV_TARGET_AVX2 void CombineRows8Avx2(const std::uint8_t* const* rows, const float* weights, int count,
                                     std::size_t first, std::size_t end, float* out)
{
    CombineRowsKernel(rows, weights, count, first, end, out);
}

void CombineRows8Plain(const std::uint8_t* const* rows, const float* weights, int count, std::size_t first,
                       std::size_t end, float* out)
{
    CombineRowsKernel(rows, weights, count, first, end, out);
}

QV_TARGET_AVX2 void CombineRows16Avx2(const std::uint16_t* const* rows, const float* weights, int count,
                                      std::size_t first, std::size_t end, float* out)
{
    CombineRowsKernel(rows, weights, count, first, end, out);
}

void CombineRows16Plain(const std::uint16_t* const* rows, const float* weights, int count, std::size_t first,
                       std::size_t end, float* out)
{
    CombineRowsKernel(rows, weights, count, first, end, out);
}

// One channel: out[x] = saturate(sum over k of weight[k][x] * combined[index[k][x]]) for the
// columns [first, end); `targets` is the column count of the tap arrays.
template <typename Sample>
[[gnu::always_inline]] inline void GatherColumnsKernel(const float* __restrict combined, const int* __restrict index,
                                                        const float* __restrict weight, int taps, int targets,
                                                        int first, int end, float* __restrict sums,
                                                        Sample* __restrict out)
{
    // The arrays are laid out tap by tap, so the second tap of column x lies `targets` entries
    // after the first. This case needs no pass through `sums`.
    if (taps == 2) {
        const int* __restrict i1 = index + targets;
        const float* __restrict w1 = weight + targets;
        for (int x = first; x < end; ++x)
            out[x] = Saturate<Sample>(weight[x] * combined[index[x]] + w1[x] * combined[i1[x]]);
        return;
    }
    // Tap 0 is read without a test, so `taps` must be at least 1, which Pad ensures. `sums` is
    // indexed by the absolute column and therefore needs room for `end` entries, not just for the
    // range's length.
    for (int x = first; x < end; ++x)
        sums[x] = weight[x] * combined[index[x]];
    for (int k = 1; k < taps; ++k) {
        // One operand is widened first, so that the product is computed in size_t and a long tap
        // list on a wide image does not overflow int.
        const int* __restrict ik = index + static_cast<std::size_t>(k) * targets;
        const float* __restrict wk = weight + static_cast<std::size_t>(k) * targets;
        for (int x = first; x < end; ++x)
            sums[x] += wk[x] * combined[ik[x]];
    }
    for (int x = first; x < end; ++x)
        out[x] = Saturate<Sample>(sums[x]);
}

QV_TARGET_AVX2 void GatherColumns8Avx2(const float* combined, const int* index, const float* weight, int taps,
                                       int targets, int first, int end, float* sums, std::uint8_t* out)
{
    GatherColumnsKernel(combined, index, weight, taps, targets, first, end, sums, out);
}

void GatherColumns8Plain(const float* combined, const int* index, const float* weight, int taps, int targets, int first,
                        int end, float* sums, std::uint8_t* out)
{
    GatherColumnsKernel(combined, index, weight, taps, targets, first, end, sums, out);
}

QV_TARGET_AVX2 void GatherColumns16Avx2(const float* combined, const int* index, const float* weight, int taps,
                                        int targets, int first, int end, float* sums, std::uint16_t* out)
{
    GatherColumnsKernel(combined, index, weight, taps, targets, first, end, sums, out);
}

void GatherColumns16Plain(const float* combined, const int* index, const float* weight, int taps, int targets,
                          int first, int end, float* sums, std::uint16_t* out)
{
    GatherColumnsKernel(combined, index, weight, taps, targets, first, end, sums, out);
}

// The overloads let RunSeparable make the same call for both sample types; the processor choice is
// made here, once per target row, outside the pixel loops.
void CombineRows(const std::uint8_t* const* rows, const float* weights, int count, std::size_t first, std::size_t end,
                 float* out)
{
    (ImagingKitUsesAvx2() ? CombineRows8Avx2 : CombineRows8Plain)(rows, weights, count, first, end, out);
}

void CombineRows(const std::uint16_t* const* rows, const float* weights, int count, std::size_t first,
                 std::size_t end, float* out)
{
    (ImagingKitUsesAvx2() ? CombineRows16Avx2 : CombineRows16Plain)(rows, weights, count, first, end, out);
}

void GatherColumns(const float* combined, const int* index, const float* weight, int taps, int targets, int first,
                   int end, float* sums, std::uint8_t* out)
{
    (ImagingKitUsesAvx2() ? GatherColumns8Avx2 : GatherColumns8Plain)(combined, index, weight, taps, targets, first, end, sums,
                                                           out);
}

void GatherColumns(const float* combined, const int* index, const float* weight, int taps, int targets, int first,
                   int end, float* sums, std::uint16_t* out)
{
    (ImagingKitUsesAvx2() ? GatherColumns16Avx2 : GatherColumns16Plain)(combined, index, weight, taps, targets, first, end,
                                                             sums, out);
}

// Several channels: the same sums for each sample of a pixel.
template <typename Sample>
void GatherPixels(const float* combined, const ResizePlan::Axis& columns, int channels, int first, int end,
                  Sample* out)
{
    for (int x = first; x < end; ++x) {
        // Four sums are enough because ValidGeometry admits 1, 3 or 4 channels.
        float sums[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (int k = 0; k < columns.taps; ++k) {
            // The table is addressed by tap and then column, and its indices count pixels, so they
            // are multiplied by the channel count to reach a place in the interleaved combined
            // row.
            const std::size_t at = static_cast<std::size_t>(k) * columns.targets + static_cast<std::size_t>(x);
            const float* pixel = combined + static_cast<std::size_t>(columns.index[at]) * channels;
            const float w = columns.weight[at];
            for (int c = 0; c < channels; ++c)
                sums[c] = k == 0 ? w * pixel[c] : sums[c] + w * pixel[c];
        }
        for (int c = 0; c < channels; ++c)
            out[x * channels + c] = Saturate<Sample>(sums[c]);
    }
}

// The axis taps laid out tap by tap, every target padded to the largest count with weight 0 on
// its last index (adding 0 leaves a sum as it is).
ResizePlan::Axis Pad(const AxisTaps& taps, int targets)
{
    // With three targets of 1, 2 and 1 taps, the padded count is 2 and entry k * 3 + t holds tap k
    // of target t: first the three first taps, then the three second ones. The unpadded counts
    // stay in axis.count, which the row loop and SameTaps use, while the column loops run over the
    // padded taps.
    ResizePlan::Axis axis;
    axis.targets = targets;
    axis.count.resize(static_cast<std::size_t>(targets));
    for (std::size_t t = 0; t < axis.count.size(); ++t) {
        axis.count[t] = taps.start[t + 1] - taps.start[t];
        axis.taps = std::max(axis.taps, axis.count[t]);
    }
    // At least one tap per target, because the column kernels read tap 0 unconditionally.
    axis.taps = std::max(axis.taps, 1);
    const std::size_t size = static_cast<std::size_t>(axis.taps) * axis.count.size();
    axis.index.assign(size, taps.lowest);
    axis.weight.assign(size, 0.0f);
    for (std::size_t t = 0; t < axis.count.size(); ++t) {
        const auto first = static_cast<std::size_t>(taps.start[t]);
        const auto count = static_cast<std::size_t>(axis.count[t]);
        // Repeating the target's own last index keeps padded taps inside the source and also keeps
        // ColumnSpan tight. A fixed filler such as the lowest index would widen the span of a
        // region far to the right.
        int last = taps.lowest;
        for (std::size_t k = 0; k < static_cast<std::size_t>(axis.taps); ++k) {
            const std::size_t at = k * axis.count.size() + t;
            if (k < count) {
                last = taps.index[first + k];
                axis.weight[at] = taps.weight[first + k];
            }
            axis.index[at] = last;
        }
    }
    return axis;
}

// What padding the nearest taps gives, built directly: one tap of weight 1 per target. A plan is
// built for every new frame a view shows, and this is most of the building.
ResizePlan::Axis NearestAxis(int targets, int sourceCount, double factor, double shift)
{
    // With one tap, the position in the table equals the target index, which is why the nearest
    // loops can read index[x] and index[y] directly.
    ResizePlan::Axis axis;
    axis.targets = targets;
    axis.taps = 1;
    axis.index.resize(static_cast<std::size_t>(targets));
    axis.weight.assign(static_cast<std::size_t>(targets), 1.0f);
    axis.count.assign(static_cast<std::size_t>(targets), 1);
    for (int t = 0; t < targets; ++t)
        axis.index[static_cast<std::size_t>(t)] = NearestIndex(t, sourceCount, factor, shift);
    return axis;
}

// Compares how two target indices are made, possibly from different plans. Indices outside either
// axis compare as different, so callers may pass positions that have no counterpart.
bool SameTaps(const ResizePlan::Axis& a, int i, const ResizePlan::Axis& b, int j)
{
    if (i < 0 || j < 0 || i >= a.targets || j >= b.targets)
        return false;
    const int count = a.count[static_cast<std::size_t>(i)];
    if (count != b.count[static_cast<std::size_t>(j)])
        return false;
    // Only real taps are compared, since the padding depends on the largest count in each plan.
    // The two positions are computed separately because the axes may have different target counts
    // and so different spacing between taps. Weights must match exactly, without tolerance.
    for (int k = 0; k < count; ++k) {
        const auto at = static_cast<std::size_t>(k) * static_cast<std::size_t>(a.targets) + static_cast<std::size_t>(i);
        const auto bt = static_cast<std::size_t>(k) * static_cast<std::size_t>(b.targets) + static_cast<std::size_t>(j);
        if (a.index[at] != b.index[bt] || a.weight[at] != b.weight[bt])
            return false;
    }
    return true;
}

// The region clipped to the target; false when nothing is left.
bool Clip(const ResizeGeometry& g, const ResizeRegion& region, ResizeRegion& clipped)
{
    // The ends are exclusive, so a region of columns -5 to 10 on a target 8 wide becomes 0 to 8.
    // The result is usable only when true is returned; otherwise an end may lie before its start.
    clipped.firstColumn = std::max(region.firstColumn, 0);
    clipped.endColumn = std::min(region.endColumn, g.targetWidth);
    clipped.firstRow = std::max(region.firstRow, 0);
    clipped.endRow = std::min(region.endRow, g.targetHeight);
    return clipped.firstColumn < clipped.endColumn && clipped.firstRow < clipped.endRow;
}

// The source columns the region's targets read.
void ColumnSpan(const ResizePlan::Axis& columns, const ResizeRegion& region, int& lowest, int& highest)
{
    // The inverted starting limits are replaced by the first index read, so the region must hold
    // at least one column, which Clip ensures. The highest column is inclusive; callers add 1 for
    // an exclusive end.
    lowest = std::numeric_limits<int>::max();
    highest = std::numeric_limits<int>::min();
    for (int k = 0; k < columns.taps; ++k)
        for (int x = region.firstColumn; x < region.endColumn; ++x) {
            const int i = columns.index[static_cast<std::size_t>(k) * static_cast<std::size_t>(columns.targets) +
                                        static_cast<std::size_t>(x)];
            lowest = std::min(lowest, i);
            highest = std::max(highest, i);
        }
}

using ColumnRunList = std::vector<ResizePlan::ColumnRun>;

// The columns of a nearest axis as runs of consecutive source columns; empty when the runs are on
// average shorter than this many columns, where one call per run costs more than it saves.
constexpr std::size_t kShortestAverageRun = 8;

// Relies on the single-tap layout of NearestAxis. An empty result tells the row loops to gather
// column by column instead.
ColumnRunList NearestRuns(const ResizePlan::Axis& columns)
{
    const auto targets = static_cast<std::size_t>(columns.targets);
    // For 80 targets at most 10 runs are accepted, and needing an eleventh gives up at once
    // without scanning further. Below 16 targets the limit is a single run.
    const std::size_t most = std::max<std::size_t>(1, targets / kShortestAverageRun);
    ColumnRunList runs;
    for (std::size_t t = 0; t < targets; ++t) {
        const int source = columns.index[t];
        // A run grows only when the source column is exactly one past its end. Factor 1 without
        // shift gives a single run over the whole row; factor 2 reads 0, 0, 1, 1, 2, 2, and each
        // repeat starts a new run, so the list soon exceeds the limit.
        if (!runs.empty() && runs.back().source + runs.back().length == source) {
            ++runs.back().length;
            continue;
        }
        if (runs.size() == most)
            return {};
        runs.push_back({static_cast<int>(t), source, 1});
    }
    return runs;
}

// The first run that reaches column `column` or beyond it.
std::size_t FirstRunAt(const ColumnRunList& runs, int column)
{
    // The binary search needs runs sorted by their end, which holds because NearestRuns appends
    // them in target order without gaps. With no runs the result is 0.
    const auto run = std::partition_point(runs.begin(), runs.end(), [column](const ResizePlan::ColumnRun& r) {
        return r.target + r.length <= column;
    });
    return static_cast<std::size_t>(run - runs.begin());
}

// Calls copy(target, source, length) for the parts of the runs from `first` on that lie in
// columns [firstColumn, endColumn).
template <typename Copy>
[[gnu::always_inline]] inline void ForEachRunPart(const ColumnRunList& runs, std::size_t first, int firstColumn,
                                                  int endColumn, const Copy& copy)
{
    // A run cut by the left border must advance its source by the same amount. Run target 10,
    // source 4, length 20 clipped to columns 15 to 25 calls copy(15, 9, 10).
    for (std::size_t r = first; r < runs.size() && runs[r].target < endColumn; ++r) {
        const int from = std::max(runs[r].target, firstColumn);
        const int to = std::min(runs[r].target + runs[r].length, endColumn);
        copy(from, runs[r].source + (from - runs[r].target), to - from);
    }
}

// Nearest neighbour gathers whole pixels; no arithmetic, so the result is exact. With column runs
// a row is copied run by run.
template <typename Sample>
void RunNearest(const ResizeGeometry& g, const ResizePlan::Axis& columns, const ResizePlan::Axis& rows,
                const ColumnRunList& runs, const Sample* source, std::size_t sourceStride, Sample* target,
                std::size_t targetStride, const ResizeRegion& region)
{
    const int channels = g.channels;
    const std::size_t firstRun = FirstRunAt(runs, region.firstColumn);
    const int* __restrict columnIndex = columns.index.data();
    const auto first = static_cast<std::size_t>(region.firstColumn) * static_cast<std::size_t>(channels);
    // Counts samples, not pixels or bytes; the memcpy below multiplies by the sample size.
    const auto samples =
        static_cast<std::size_t>(region.endColumn - region.firstColumn) * static_cast<std::size_t>(channels);
    for (int y = region.firstRow; y < region.endRow; ++y) {
        const int sourceRow = rows.index[static_cast<std::size_t>(y)];
        Sample* __restrict out = TargetRow(target, targetStride, y);
        // An enlargement reads one source row for several target rows: the row gathered for the
        // one above is copied.
        if (y > region.firstRow && rows.index[static_cast<std::size_t>(y - 1)] == sourceRow) {
            // The test for y above firstRow limits this to rows the current call has written
            // itself. The row before the band belongs to another band or lies outside the region,
            // so its content cannot be relied on.
            std::memcpy(out + first, TargetRow(target, targetStride, y - 1) + first, samples * sizeof(Sample));
            continue;
        }
        const Sample* __restrict in = SourceRow(source, sourceStride, sourceRow);
        // The run list decides for the whole axis: either it covers all columns or it is empty and
        // the index table is used.
        if (!runs.empty()) {
            ForEachRunPart(runs, firstRun, region.firstColumn, region.endColumn, [&](int to, int from, int length) {
                std::memcpy(out + static_cast<std::size_t>(to) * channels,
                            in + static_cast<std::size_t>(from) * channels,
                            static_cast<std::size_t>(length) * channels * sizeof(Sample));
            });
            continue;
        }
        if (channels == 1) {
            for (int x = region.firstColumn; x < region.endColumn; ++x)
                out[x] = in[columnIndex[x]];
            continue;
        }
        for (int x = region.firstColumn; x < region.endColumn; ++x) {
            const Sample* pixel = in + static_cast<std::size_t>(columnIndex[x]) * channels;
            for (int c = 0; c < channels; ++c)
                out[x * channels + c] = pixel[c];
        }
    }
}

// Every other mode: the rows that make one target row are first combined over the source columns
// the region's targets read, then each target sample combines its columns of that combined row.
// `rowOf(row, y)` gives the samples of a source row for target row y.
template <typename In, typename Sample, typename RowOf>
void RunSeparable(const ResizeGeometry& g, const ResizePlan::Axis& columns, const ResizePlan::Axis& rows,
                  const RowOf& rowOf, Sample* target, std::size_t targetStride, const ResizeRegion& region)
{
    const auto channels = static_cast<std::size_t>(g.channels);
    int lowest = 0, highest = 0;
    ColumnSpan(columns, region, lowest, highest);
    // Only the source columns between the lowest and highest tap are blended, so a narrow region
    // of a wide image costs little per row. The buffers still span the full width, which keeps the
    // tap indices valid without an offset.
    const std::size_t first = static_cast<std::size_t>(lowest) * channels;
    const std::size_t end = static_cast<std::size_t>(highest + 1) * channels;
    // The work buffers belong to this call, so bands do not share them.
    std::vector<float> combined(static_cast<std::size_t>(g.sourceWidth) * channels);
    std::vector<float> sums(static_cast<std::size_t>(g.targetWidth));
    std::vector<const In*> sourceRows(static_cast<std::size_t>(rows.taps));
    std::vector<float> rowWeights(static_cast<std::size_t>(rows.taps));
    for (int y = region.firstRow; y < region.endRow; ++y) {
        // Uses the real count rather than the padded one, which spares blending rows of weight 0
        // and stops rowOf being asked for them.
        const int count = rows.count[static_cast<std::size_t>(y)];
        for (int k = 0; k < count; ++k) {
            const std::size_t at = static_cast<std::size_t>(k) * static_cast<std::size_t>(rows.targets) +
                                   static_cast<std::size_t>(y);
            // The pointers are collected first and read together in CombineRows, so whatever rowOf
            // returns must stay valid until the row's last tap has been fetched.
            sourceRows[static_cast<std::size_t>(k)] = rowOf(rows.index[at], y);
            rowWeights[static_cast<std::size_t>(k)] = rows.weight[at];
        }
        CombineRows(sourceRows.data(), rowWeights.data(), count, first, end, combined.data());
        Sample* out = TargetRow(target, targetStride, y);
        if (channels == 1)
            GatherColumns(combined.data(), columns.index.data(), columns.weight.data(), columns.taps, columns.targets,
                          region.firstColumn, region.endColumn, sums.data(), out);
        else
            GatherPixels(combined.data(), columns, g.channels, region.firstColumn, region.endColumn, out);
    }
}

// Input and output keep the same positions, so a mapped row can be indexed by source column
// although only [first, end) is filled.
void MapRow(const std::uint16_t* in, const std::uint8_t* table, std::size_t first, std::size_t end, std::uint8_t* out)
{
    MapSamples(in + first, table, end - first, out + first);
}

// Expects a region that Clip has accepted; a negative extent would wrap to a huge size_t.
std::size_t RegionSamples(const ResizeRegion& region, int channels)
{
    return static_cast<std::size_t>(region.endColumn - region.firstColumn) *
           static_cast<std::size_t>(region.endRow - region.firstRow) * static_cast<std::size_t>(channels);
}

// Strides and sampleSize are in bytes. A stride may exceed the row's size but not fall short of
// it.
bool ValidGeometry(const ResizeGeometry& g, std::size_t sampleSize, std::size_t sourceStride, std::size_t targetStride)
{
    if (g.sourceWidth <= 0 || g.sourceHeight <= 0 || g.targetWidth <= 0 || g.targetHeight <= 0)
        return false;
    if (g.channels != 1 && g.channels != 3 && g.channels != 4)
        return false;
    // The finiteness tests also reject NaN. Shifts may be negative or larger than the image,
    // because the taps are clamped to the source.
    if (!std::isfinite(g.factorX) || !std::isfinite(g.factorY) || !(g.factorX > 0.0) || !(g.factorY > 0.0) ||
        !std::isfinite(g.shiftX) || !std::isfinite(g.shiftY))
        return false;
    // Widened before multiplying, so the product is not formed in int. A row 100 pixels wide with
    // 3 channels of 2 bytes needs 600 bytes.
    const std::size_t sourceRow = static_cast<std::size_t>(g.sourceWidth) * g.channels * sampleSize;
    const std::size_t targetRow = static_cast<std::size_t>(g.targetWidth) * g.channels * sampleSize;
    return sourceStride >= sourceRow && targetStride >= targetRow;
}

template <typename Sample>
void RunPlain(const ResizeGeometry& g, ResizeInterpolation interpolation, const ResizePlan::Axis& columns,
              const ResizePlan::Axis& rows, const ColumnRunList& runs, const Sample* source, std::size_t sourceStride,
              Sample* target, std::size_t targetStride, const ResizeRegion& region)
{
    ResizeRegion clipped;
    // A successful Build leaves at least one target column, so 0 means there is no plan to run.
    // Null images and regions outside the target also end here without writing.
    if (source == nullptr || target == nullptr || columns.targets == 0 || !Clip(g, region, clipped))
        return;
    ForEachRowBand(clipped.firstRow, clipped.endRow, RegionSamples(clipped, g.channels), [&](int first, int end) {
        // A band keeps the clipped columns and takes its own range of rows, addressed in target
        // coordinates.
        const ResizeRegion band{clipped.firstColumn, clipped.endColumn, first, end};
        if (interpolation == ResizeInterpolation::Nearest) {
            RunNearest(g, columns, rows, runs, source, sourceStride, target, targetStride, band);
            return;
        }
        // Rows are read in place from the source, so the target row passed as the second argument
        // plays no part here.
        RunSeparable<Sample>(
            g, columns, rows, [&](int row, int) { return SourceRow(source, sourceStride, row); }, target,
            targetStride, band);
    });
}

// One band of a mapped run. Each source row the band reads is mapped once, over the columns it
// reads, into a slot kept while later target rows read it (target rows read source rows in rising
// order).
void RunMappedBand(const ResizeGeometry& g, ResizeInterpolation interpolation, const ResizePlan::Axis& columns,
                   const ResizePlan::Axis& rows, const ColumnRunList& runs, const std::uint16_t* source,
                   std::size_t sourceStride, const std::uint8_t* table, std::uint8_t* target,
                   std::size_t targetStride, const ResizeRegion& region)
{
    // Nearest needs no slots: a sample is looked up in the table right after it is picked, and a
    // repeated source row is copied from the mapped row above.
    if (interpolation == ResizeInterpolation::Nearest) {
        const int* __restrict columnIndex = columns.index.data();
        const auto count = static_cast<std::size_t>(region.endColumn - region.firstColumn);
        const std::size_t firstRun = FirstRunAt(runs, region.firstColumn);
        for (int y = region.firstRow; y < region.endRow; ++y) {
            const int sourceRow = rows.index[static_cast<std::size_t>(y)];
            std::uint8_t* __restrict out = TargetRow(target, targetStride, y);
            if (y > region.firstRow && rows.index[static_cast<std::size_t>(y - 1)] == sourceRow) {
                std::memcpy(out + region.firstColumn, TargetRow(target, targetStride, y - 1) + region.firstColumn,
                            count);
                continue;
            }
            const std::uint16_t* __restrict in = SourceRow(source, sourceStride, sourceRow);
            if (!runs.empty()) {
                ForEachRunPart(runs, firstRun, region.firstColumn, region.endColumn, [&](int to, int from, int length) {
                    MapSamples(in + from, table, static_cast<std::size_t>(length), out + to);
                });
                continue;
            }
            // The table is indexed by the raw 16-bit sample, so it needs an entry for each value
            // that occurs in the source.
            for (int x = region.firstColumn; x < region.endColumn; ++x)
                out[x] = table[in[columnIndex[x]]];
        }
        return;
    }
    int lowest = 0, highest = 0;
    ColumnSpan(columns, region, lowest, highest);
    const auto first = static_cast<std::size_t>(lowest);
    const auto end = static_cast<std::size_t>(highest) + 1;
    const auto width = static_cast<std::size_t>(g.sourceWidth);
    // One slot more than the most rows a target row can read. While a target row fetches its rows,
    // at least one slot is then not in use by it and can be overwritten without harming a pointer
    // already handed out.
    const std::size_t slots = static_cast<std::size_t>(rows.taps) + 1;
    std::vector<std::uint8_t> mapped(slots * width);
    // The value -1 matches no source row and is older than any target row, so unused slots are
    // found empty and filled first.
    std::vector<int> slotRow(slots, -1);
    std::vector<int> slotUse(slots, -1); // the last target row that read the slot
    // Returns a mapped source row, mapping it on a miss. With two taps and three slots, target
    // rows reading 4 and 5, then 5 and 6, then 6 and 7 map 5 and 6 once; row 7 takes the slot of
    // row 4, the one read longest ago.
    const auto rowOf = [&](int row, int y) -> const std::uint8_t* {
        std::size_t slot = slots;
        for (std::size_t s = 0; s < slots && slot == slots; ++s)
            if (slotRow[s] == row)
                slot = s;
        if (slot == slots) {
            // The slot read longest ago: no tap of this target row reads it.
            slot = 0;
            for (std::size_t s = 1; s < slots; ++s)
                if (slotUse[s] < slotUse[slot])
                    slot = s;
            slotRow[slot] = row;
            MapRow(SourceRow(source, sourceStride, row), table, first, end, mapped.data() + slot * width);
        }
        // Set on a hit as well as on a miss. Without it a row found for this target row could look
        // old and be overwritten before CombineRows has read it.
        slotUse[slot] = y;
        // The pointer stays good because `mapped` is not resized after its creation; only reuse of
        // the slot changes what it points at.
        return static_cast<const std::uint8_t*>(mapped.data() + slot * width);
    };
    RunSeparable<std::uint8_t>(g, columns, rows, rowOf, target, targetStride, region);
}

// Checks the strides against the real sample size, which Build cannot do because it sees no image.
// A return of false means the target has not been touched.
template <typename Sample>
bool Resize(const ResizeGeometry& g, const Sample* source, std::size_t sourceStride, Sample* target,
            std::size_t targetStride, ResizeInterpolation interpolation)
{
    if (source == nullptr || target == nullptr || !ValidGeometry(g, sizeof(Sample), sourceStride, targetStride))
        return false;
    ResizePlan plan;
    if (!plan.Build(g, interpolation))
        return false;
    plan.Run(source, sourceStride, target, targetStride, ResizeRegion{0, g.targetWidth, 0, g.targetHeight});
    return true;
}

}

// The plan built for this call is discarded when it returns, so repeated resizes with one geometry
// repeat the table building.
bool ResizeImage8(const ResizeGeometry& geometry, const std::uint8_t* source, std::size_t sourceStride,
                  std::uint8_t* target, std::size_t targetStride, ResizeInterpolation interpolation)
{
    return Resize(geometry, source, sourceStride, target, targetStride, interpolation);
}

bool ResizeImage16(const ResizeGeometry& geometry, const std::uint16_t* source, std::size_t sourceStride,
                   std::uint16_t* target, std::size_t targetStride, ResizeInterpolation interpolation)
{
    return Resize(geometry, source, sourceStride, target, targetStride, interpolation);
}

bool ResizePlan::Build(const ResizeGeometry& geometry, ResizeInterpolation interpolation)
{
    // Build knows no strides, so it passes rows of four one-byte samples per pixel. That is enough
    // for the largest channel count, leaving the sizes, factors, shifts and channels as what is
    // really checked.
    const auto sourceRow = static_cast<std::size_t>(std::max(geometry.sourceWidth, 0)) * 4;
    const auto targetRow = static_cast<std::size_t>(std::max(geometry.targetWidth, 0)) * 4;
    if (!ValidGeometry(geometry, 1, sourceRow, targetRow))
        return false;
    // Members change only after the check has passed, so a rejected geometry leaves an earlier
    // plan usable.
    m_geometry = geometry;
    m_interpolation = interpolation;
    if (interpolation == ResizeInterpolation::Nearest) {
        m_columns = NearestAxis(geometry.targetWidth, geometry.sourceWidth, geometry.factorX, geometry.shiftX);
        m_rows = NearestAxis(geometry.targetHeight, geometry.sourceHeight, geometry.factorY, geometry.shiftY);
        m_columnRuns = NearestRuns(m_columns);
        return true;
    }
    m_columns = Pad(BuildTaps(geometry.targetWidth, geometry.sourceWidth, geometry.factorX, geometry.shiftX,
                              interpolation),
                    geometry.targetWidth);
    m_rows = Pad(BuildTaps(geometry.targetHeight, geometry.sourceHeight, geometry.factorY, geometry.shiftY,
                           interpolation),
                 geometry.targetHeight);
    // Runs left from an earlier nearest build would describe a column table that has just been
    // replaced.
    m_columnRuns.clear();
    return true;
}

// Both pointers refer to the start of the whole images, not of the region, which merely selects
// the target pixels to write. Taps are found by absolute target index, so an image drawn in
// several regions gets the same samples as one drawn at once. The strides are not compared with
// the geometry here, so the caller must pass ones that fit.
void ResizePlan::Run(const std::uint8_t* source, std::size_t sourceStride, std::uint8_t* target,
                     std::size_t targetStride, const ResizeRegion& region) const
{
    RunPlain(m_geometry, m_interpolation, m_columns, m_rows, m_columnRuns, source, sourceStride, target, targetStride,
             region);
}

void ResizePlan::Run(const std::uint16_t* source, std::size_t sourceStride, std::uint16_t* target,
                     std::size_t targetStride, const ResizeRegion& region) const
{
    RunPlain(m_geometry, m_interpolation, m_columns, m_rows, m_columnRuns, source, sourceStride, target, targetStride,
             region);
}

// Turns 16-bit samples into 8-bit ones through the table while resizing. The lookup comes before
// the blending, so interpolating modes average table results rather than raw samples.
void ResizePlan::RunMapped(const std::uint16_t* source, std::size_t sourceStride, const std::uint8_t* table,
                           std::uint8_t* target, std::size_t targetStride, const ResizeRegion& region) const
{
    ResizeRegion clipped;
    // A plan for several channels is ignored like a null pointer, without a report to the caller,
    // because the mapped loops treat a column as one sample.
    if (source == nullptr || table == nullptr || target == nullptr || m_geometry.channels != 1 ||
        m_columns.targets == 0 || !Clip(m_geometry, region, clipped))
        return;
    ForEachRowBand(clipped.firstRow, clipped.endRow, RegionSamples(clipped, 1), [&](int first, int end) {
        RunMappedBand(m_geometry, m_interpolation, m_columns, m_rows, m_columnRuns, source, sourceStride, table,
                      target, targetStride, ResizeRegion{clipped.firstColumn, clipped.endColumn, first, end});
    });
}

// True when both columns read the same source columns with equal weights. It compares tables, not
// pixels, so equal output also needs the same source content and rows that match, which SameRow
// tells.
bool ResizePlan::SameColumn(int column, const ResizePlan& other, int otherColumn) const
{
    return SameTaps(m_columns, column, other.m_columns, otherColumn);
}

// The row counterpart of SameColumn; a row index outside either plan gives false.
bool ResizePlan::SameRow(int row, const ResizePlan& other, int otherRow) const
{
    return SameTaps(m_rows, row, other.m_rows, otherRow);
}
