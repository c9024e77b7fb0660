/*
 * Convolves an image with an integer kernel by way of a padded copy. Filter checks the arguments,
 * PadImage builds the copy with the border pixels repeated outwards, and Convolve writes the
 * target from it, so the summing loops need no edge tests. Both steps run through ForEachRowBand
 * in bands of rows; a band writes just its own rows, and the padded copy must be complete before
 * the convolution reads it. The type of the sums is chosen once per call from the kernel's total
 * magnitude.
 */
#include "platform/imaging/ImageFilter.h"

#include "platform/imaging/RowBands.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

template <typename Sample>
const Sample* Row(const Sample* image, std::size_t stride, int row)
{
    return reinterpret_cast<const Sample*>(reinterpret_cast<const std::uint8_t*>(image) +
                                           static_cast<std::size_t>(row) * stride);
}

// The source with the border replicated around it, so that the sums run over plain rows.
template <typename Sample>
std::vector<Sample> PadImage(int width, int height, int channels, const Sample* source, std::size_t sourceStride,
                             int left, int top, int paddedWidth, int paddedHeight)
{
    // The padded copy is packed and its row length counts samples, unlike the byte strides of
    // source and target.
    const std::size_t paddedRow = static_cast<std::size_t>(paddedWidth) * channels;
    std::vector<Sample> padded(paddedRow * static_cast<std::size_t>(paddedHeight));
    imaging::ForEachRowBand(0, paddedHeight, padded.size(), [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            const Sample* in = Row(source, sourceStride, std::clamp(y - top, 0, height - 1));
            Sample* out = padded.data() + static_cast<std::size_t>(y) * paddedRow;
            for (int x = 0; x < paddedWidth; ++x) {
                // With width 5 and left 1, padded columns 0 and 1 both take source column 0, and
                // padded column 6 takes source column 4.
                const Sample* pixel = in + static_cast<std::size_t>(std::clamp(x - left, 0, width - 1)) * channels;
                std::copy(pixel, pixel + channels, out + static_cast<std::size_t>(x) * channels);
            }
        }
    });
    return padded;
}

// Target rows [firstRow, endRow).
template <typename Sample, typename Sum>
void ConvolveRows(int firstRow, int endRow, int width, int channels, const std::vector<Sample>& padded,
                  int paddedWidth, Sample* target, std::size_t targetStride, const FilterKernel& kernel)
{
    const std::size_t paddedRow = static_cast<std::size_t>(paddedWidth) * channels;
    const std::size_t rowSamples = static_cast<std::size_t>(width) * channels;
    const Sum divisor = kernel.divisor;
    const Sum half = divisor / 2;
    constexpr Sum kMaximum = std::numeric_limits<Sample>::max();
    // Allocated per band, so that bands share no accumulator.
    std::vector<Sum> sums(rowSamples);
    for (int y = firstRow; y < endRow; ++y) {
        std::fill(sums.begin(), sums.end(), Sum(0));
        for (int i = 0; i < kernel.height; ++i) {
            const Sample* in = padded.data() + static_cast<std::size_t>(y + i) * paddedRow;
            // Convolution: padded row y + i meets kernel row height - 1 - i.
            const std::int16_t* coefficients =
                kernel.coefficients + static_cast<std::size_t>(kernel.height - 1 - i) * kernel.width;
            for (int j = 0; j < kernel.width; ++j) {
                // The columns are turned like the rows: at j = kernel.width - 1 - kernel.width /
                // 2, which is the left padding, the anchor coefficient meets the target pixel
                // itself.
                const Sum c = coefficients[kernel.width - 1 - j];
                // Skipping a zero coefficient saves a pass over the entire row.
                if (c == 0)
                    continue;
                // The shift is a whole number of pixels, so a sample is summed with samples of its
                // own channel.
                const Sample* shifted = in + static_cast<std::size_t>(j) * channels;
                for (std::size_t s = 0; s < rowSamples; ++s)
                    sums[s] += c * static_cast<Sum>(shifted[s]);
            }
        }
        Sample* out = reinterpret_cast<Sample*>(reinterpret_cast<std::uint8_t*>(target) +
                                                static_cast<std::size_t>(y) * targetStride);
        for (std::size_t s = 0; s < rowSamples; ++s) {
            const Sum sum = sums[s];
            // Sums up to 0 are settled first, because integer division truncates towards zero and
            // the added half would round negative values wrongly. With divisor 16, a sum of 40
            // gives 48 / 16 = 3 and 39 gives 47 / 16 = 2. The upper limit is applied in the wide
            // type, before the cast could drop high bits.
            out[s] = sum <= 0 ? Sample(0) : static_cast<Sample>(std::min<Sum>((sum + half) / divisor, kMaximum));
        }
    }
}

template <typename Sample, typename Sum>
void Convolve(int width, int height, int channels, const std::vector<Sample>& padded, int paddedWidth, Sample* target,
              std::size_t targetStride, const FilterKernel& kernel)
{
    const std::size_t samples = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels;
    imaging::ForEachRowBand(0, height, samples, [&](int firstRow, int endRow) {
        ConvolveRows<Sample, Sum>(firstRow, endRow, width, channels, padded, paddedWidth, target, targetStride,
                                  kernel);
    });
}

template <typename Sample>
bool Filter(int width, int height, int channels, const Sample* source, std::size_t sourceStride, Sample* target,
            std::size_t targetStride, const FilterKernel& kernel)
{
    if (source == nullptr || target == nullptr || kernel.coefficients == nullptr)
        return false;
    if (width <= 0 || height <= 0 || (channels != 1 && channels != 3 && channels != 4))
        return false;
    if (kernel.width < 1 || kernel.height < 1 || kernel.divisor < 1)
        return false;
    // The padded copy holds one more image per kernel side; kernels are meant to be small.
    if (kernel.width > std::numeric_limits<int>::max() - width ||
        kernel.height > std::numeric_limits<int>::max() - height)
        return false;
    // A stride below this would make neighbouring rows overlap.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels * sizeof(Sample);
    if (sourceStride < rowBytes || targetStride < rowBytes)
        return false;

    const int anchorX = kernel.width / 2;
    const int anchorY = kernel.height / 2;
    // As the kernel is applied turned, the padding before the image is what follows the anchor in
    // the kernel: a width of 4 has its anchor at 2, giving 1 column on the left and 2 on the
    // right.
    const int left = kernel.width - 1 - anchorX;
    const int top = kernel.height - 1 - anchorY;
    const int paddedWidth = width + kernel.width - 1;
    const int paddedHeight = height + kernel.height - 1;
    const std::vector<Sample> padded =
        PadImage(width, height, channels, source, sourceStride, left, top, paddedWidth, paddedHeight);

    // 32-bit sums when no sum can leave their range, which holds for every 8-bit frame under the
    // kernels of the filter stage; 64-bit ones otherwise.
    long long weight = 0;
    // Magnitudes are added rather than signed values, since a partial sum can go further from zero
    // than the final one: coefficients -1000 and 1001 weigh 2001, not 1.
    const std::size_t count = static_cast<std::size_t>(kernel.width) * static_cast<std::size_t>(kernel.height);
    for (std::size_t i = 0; i < count; ++i)
        weight += std::abs(static_cast<long long>(kernel.coefficients[i]));
    constexpr long long kMaximum = std::numeric_limits<Sample>::max();
    // No partial sum exceeds weight times the largest sample. The divisor is held back from the
    // limit because half of it is still added before the division.
    if (weight <= (std::numeric_limits<std::int32_t>::max() - kernel.divisor) / kMaximum)
        Convolve<Sample, std::int32_t>(width, height, channels, padded, paddedWidth, target, targetStride, kernel);
    else
        Convolve<Sample, std::int64_t>(width, height, channels, padded, paddedWidth, target, targetStride, kernel);
    return true;
}

}

bool FilterImage8(int width, int height, int channels, const std::uint8_t* source, std::size_t sourceStride,
                  std::uint8_t* target, std::size_t targetStride, const FilterKernel& kernel)
{
    return Filter(width, height, channels, source, sourceStride, target, targetStride, kernel);
}

// The larger sample range lowers the limit for 32-bit sums: with divisor 16 the weight may reach
// 32768 here, against 8421504 for 8-bit samples.
bool FilterImage16(int width, int height, int channels, const std::uint16_t* source, std::size_t sourceStride,
                   std::uint16_t* target, std::size_t targetStride, const FilterKernel& kernel)
{
    return Filter(width, height, channels, source, sourceStride, target, targetStride, kernel);
}
