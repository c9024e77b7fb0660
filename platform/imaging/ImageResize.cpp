#include "platform/imaging/ImageResize.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The source samples that make one target sample along one axis, with their weights; the weights
// of a target index sum to 1. Built once per axis, so the pixel loops only gather and add.
struct AxisTaps {
    std::vector<int> start; // target index t uses taps start[t] .. start[t + 1] - 1
    std::vector<int> index;
    std::vector<float> weight;
    int lowest = 0;
    int highest = 0;

    void Add(int sourceIndex, double tapWeight)
    {
        if (tapWeight == 0.0)
            return;
        // Replicated border: taps beyond the edge fall on the edge pixel; neighbouring taps on one
        // pixel merge so that the loops do the work once.
        if (index.size() > static_cast<std::size_t>(start.back()) && index.back() == sourceIndex) {
            weight.back() += static_cast<float>(tapWeight);
            return;
        }
        index.push_back(sourceIndex);
        weight.push_back(static_cast<float>(tapWeight));
    }
    void EndTarget() { start.push_back(static_cast<int>(index.size())); }
};

// Catmull-Rom weights of the four taps around a position with fraction f past the second tap.
void CubicWeights(double f, double (&w)[4])
{
    const double f2 = f * f;
    const double f3 = f2 * f;
    w[0] = -0.5 * f3 + f2 - 0.5 * f;
    w[1] = 1.5 * f3 - 2.5 * f2 + 1.0;
    w[2] = -1.5 * f3 + 2.0 * f2 + 0.5 * f;
    w[3] = 0.5 * f3 - 0.5 * f2;
}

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
            taps.Add(clampIndex(std::floor(centre)), 1.0);
            break;
        case ResizeInterpolation::Linear: {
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
            CubicWeights(position - first, w);
            for (int k = 0; k < 4; ++k)
                taps.Add(clampIndex(first - 1.0 + k), w[k]);
            break;
        }
        case ResizeInterpolation::Supersample: {
            const double low = (t - shift) / factor;
            const double high = (t + 1.0 - shift) / factor;
            const double length = high - low;
            if (!(length > 0.0)) {
                // A factor so large that the area vanishes in rounding: the pixel under the centre.
                taps.Add(clampIndex(std::floor(centre)), 1.0);
                break;
            }
            const double n = sourceCount;
            // Parts of the area beyond either edge count for the edge pixel.
            const double below = std::clamp(std::min(high, 0.0) - low, 0.0, length);
            const double above = std::clamp(high - std::max(low, n), 0.0, length);
            if (below > 0.0)
                taps.Add(0, below / length);
            const double inLow = std::clamp(low, 0.0, n);
            const double inHigh = std::clamp(high, 0.0, n);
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
        taps.EndTarget();
    }
    const auto [lowest, highest] = std::minmax_element(taps.index.begin(), taps.index.end());
    taps.lowest = *lowest;
    taps.highest = *highest;
    return taps;
}

template <typename Sample>
Sample Saturate(float value)
{
    constexpr float kMaximum = static_cast<float>(std::numeric_limits<Sample>::max());
    if (!(value > 0.0f))
        return 0;
    if (value >= kMaximum)
        return std::numeric_limits<Sample>::max();
    return static_cast<Sample>(value + 0.5f);
}

template <typename Sample>
const Sample* SourceRow(const Sample* source, std::size_t stride, int row)
{
    return reinterpret_cast<const Sample*>(reinterpret_cast<const std::uint8_t*>(source) +
                                           static_cast<std::size_t>(row) * stride);
}

template <typename Sample>
Sample* TargetRow(Sample* target, std::size_t stride, int row)
{
    return reinterpret_cast<Sample*>(reinterpret_cast<std::uint8_t*>(target) + static_cast<std::size_t>(row) * stride);
}

// Nearest neighbour gathers whole pixels; no arithmetic, so the result is exact.
template <typename Sample>
void ResizeNearest(const ResizeGeometry& g, const AxisTaps& columns, const AxisTaps& rows, const Sample* source,
                   std::size_t sourceStride, Sample* target, std::size_t targetStride)
{
    const int channels = g.channels;
    for (int y = 0; y < g.targetHeight; ++y) {
        const Sample* in = SourceRow(source, sourceStride, rows.index[static_cast<std::size_t>(y)]);
        Sample* out = TargetRow(target, targetStride, y);
        for (int x = 0; x < g.targetWidth; ++x) {
            const Sample* pixel = in + static_cast<std::size_t>(columns.index[static_cast<std::size_t>(x)]) * channels;
            for (int c = 0; c < channels; ++c)
                out[x * channels + c] = pixel[c];
        }
    }
}

// Every other mode: the rows that make one target row are first combined over the columns any
// target column reads, then each target sample combines its columns of that intermediate row.
template <typename Sample>
void ResizeSeparable(const ResizeGeometry& g, const AxisTaps& columns, const AxisTaps& rows, const Sample* source,
                     std::size_t sourceStride, Sample* target, std::size_t targetStride)
{
    const int channels = g.channels;
    const int spanFirst = columns.lowest;
    const std::size_t spanSamples = static_cast<std::size_t>(columns.highest - columns.lowest + 1) * channels;
    std::vector<float> combined(spanSamples);
    for (int y = 0; y < g.targetHeight; ++y) {
        std::fill(combined.begin(), combined.end(), 0.0f);
        for (int k = rows.start[static_cast<std::size_t>(y)]; k < rows.start[static_cast<std::size_t>(y) + 1]; ++k) {
            const Sample* in = SourceRow(source, sourceStride, rows.index[static_cast<std::size_t>(k)]) +
                               static_cast<std::size_t>(spanFirst) * channels;
            const float w = rows.weight[static_cast<std::size_t>(k)];
            for (std::size_t i = 0; i < spanSamples; ++i)
                combined[i] += w * static_cast<float>(in[i]);
        }
        Sample* out = TargetRow(target, targetStride, y);
        for (int x = 0; x < g.targetWidth; ++x) {
            float sums[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (int k = columns.start[static_cast<std::size_t>(x)]; k < columns.start[static_cast<std::size_t>(x) + 1];
                 ++k) {
                const float* pixel =
                    combined.data() +
                    static_cast<std::size_t>(columns.index[static_cast<std::size_t>(k)] - spanFirst) * channels;
                const float w = columns.weight[static_cast<std::size_t>(k)];
                for (int c = 0; c < channels; ++c)
                    sums[c] += w * pixel[c];
            }
            for (int c = 0; c < channels; ++c)
                out[x * channels + c] = Saturate<Sample>(sums[c]);
        }
    }
}

bool ValidGeometry(const ResizeGeometry& g, std::size_t sampleSize, std::size_t sourceStride, std::size_t targetStride)
{
    if (g.sourceWidth <= 0 || g.sourceHeight <= 0 || g.targetWidth <= 0 || g.targetHeight <= 0)
        return false;
    if (g.channels != 1 && g.channels != 3 && g.channels != 4)
        return false;
    if (!std::isfinite(g.factorX) || !std::isfinite(g.factorY) || !(g.factorX > 0.0) || !(g.factorY > 0.0) ||
        !std::isfinite(g.shiftX) || !std::isfinite(g.shiftY))
        return false;
    const std::size_t sourceRow = static_cast<std::size_t>(g.sourceWidth) * g.channels * sampleSize;
    const std::size_t targetRow = static_cast<std::size_t>(g.targetWidth) * g.channels * sampleSize;
    return sourceStride >= sourceRow && targetStride >= targetRow;
}

template <typename Sample>
bool Resize(const ResizeGeometry& g, const Sample* source, std::size_t sourceStride, Sample* target,
            std::size_t targetStride, ResizeInterpolation interpolation)
{
    if (source == nullptr || target == nullptr || !ValidGeometry(g, sizeof(Sample), sourceStride, targetStride))
        return false;
    const AxisTaps columns = BuildTaps(g.targetWidth, g.sourceWidth, g.factorX, g.shiftX, interpolation);
    const AxisTaps rows = BuildTaps(g.targetHeight, g.sourceHeight, g.factorY, g.shiftY, interpolation);
    if (interpolation == ResizeInterpolation::Nearest)
        ResizeNearest(g, columns, rows, source, sourceStride, target, targetStride);
    else
        ResizeSeparable(g, columns, rows, source, sourceStride, target, targetStride);
    return true;
}

}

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
