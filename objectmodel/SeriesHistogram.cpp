// How often each stored value occurs in the images a view shows of a series, and the series'
// copy of it.
#include "objectmodel/SeriesHistogram.h"

#include "imagedata/Normalized.h"
#include "objectmodel/ApplicationServices.h"
#include "objectmodel/HistogramView.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/NormalizedImageList.h"
#include "objectmodel/SeriesBase_C.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <memory>
#include <set>
#include <vector>

namespace odm {
namespace {

constexpr std::size_t kValueCount = 65536;

std::int32_t Saturated(std::uint64_t value)
{
    return static_cast<std::int32_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

// The counts of the stored values and the range they span.
struct ValueCounts {
    // 64-bit: in a long series one value (air, background) may occur more often than 32 bits
    // count.
    std::vector<std::uint64_t> counters = std::vector<std::uint64_t>(kValueCount, 0);
    std::int32_t smallest = 65535;
    std::int32_t largest = 0;
    std::uint64_t peak = 0;

    template <class Sample>
    void CountRows(const std::uint8_t* pixels, std::uint64_t rowStride, std::uint64_t width, std::uint64_t height)
    {
        for (std::uint64_t y = 0; y < height; ++y) {
            const std::uint8_t* row = pixels + y * rowStride;
            for (std::uint64_t x = 0; x < width; ++x) {
                Sample sample;
                std::memcpy(&sample, row + x * sizeof(Sample), sizeof(Sample));
                const auto value = static_cast<std::int32_t>(sample);
                smallest = std::min(smallest, value);
                largest = std::max(largest, value);
                const std::uint64_t count = ++counters[static_cast<std::size_t>(value)];
                peak = std::max(peak, count);
            }
        }
    }

    // The stored values of one normalized frame: 8- or 16-bit values, rows × columns of them;
    // other depths, and frames shorter than their geometry says, are left out.
    void CountFrame(ImageData::Normalized& normalized)
    {
        const std::uint32_t bits = normalized.GetBitsPerPixel();
        if (bits != 8 && bits != 16)
            return;
        const ImageData::FrameData frame = normalized.GetFrame(0);
        const ImageData::FrameGeometry& shape = normalized.geometry;
        const std::uint64_t bytesPerValue = bits / 8;
        const std::uint64_t width = shape.width;
        const std::uint64_t height = shape.height;
        if (!frame.IsValid() || width == 0 || height == 0 || shape.rowStride < width * bytesPerValue ||
            frame.byteSize < (height - 1) * shape.rowStride + width * bytesPerValue)
            return;
        const auto* pixels = static_cast<const std::uint8_t*>(frame.pixels);
        if (bits == 8)
            CountRows<std::uint8_t>(pixels, shape.rowStride, width, height);
        else
            CountRows<std::uint16_t>(pixels, shape.rowStride, width, height);
    }
};

}

void SeriesHistogram::Compute(const std::vector<utility::intrusive_ptr<Image>>& images)
{
    m_weights.clear();
    m_smallest = 65535;
    m_largest = 0;
    m_peakCount = 0;

    ValueCounts counts;
    NormalizedImageList slices;
    slices.SetImages(images);
    std::set<const Image*> counted;
    for (const auto& image : images) {
        if (!image || !counted.insert(image.get()).second)
            continue;
        if (ImageData::Normalized* normalized = slices.FindSlice(image))
            counts.CountFrame(*normalized);
    }
    m_smallest = counts.smallest;
    m_largest = counts.largest;
    m_peakCount = Saturated(counts.peak);

    // One weight per value from the smallest up to, not including, the largest. A value seen
    // at most once is treated as missing: each run of such values, together with the value
    // that ends it, gets the fill value of the counts on either side.
    const std::int64_t entries = std::max<std::int64_t>(std::int64_t{m_largest} - m_smallest, 0);
    std::vector<std::uint64_t> weights(static_cast<std::size_t>(entries), 0);
    const auto counter = [&](std::int64_t index) { return counts.counters[static_cast<std::size_t>(m_smallest + index)]; };
    std::uint64_t before = 0;
    for (std::int64_t i = 0; i < entries;) {
        std::uint64_t count = counter(i);
        std::int64_t end = i;
        if (count > 1) {
            weights[static_cast<std::size_t>(i)] = count;
        } else {
            while (end < entries - 1) {
                ++end;
                count = counter(end);
                if (count > 1)
                    break;
            }
            const std::uint64_t low = std::min(before, count);
            const std::uint64_t high = std::max(before, count);
            const std::uint64_t fill = (high - low) / 2 + high;
            std::fill(weights.begin() + i, weights.begin() + end + 1, fill);
        }
        i = end + 1;
        before = count;
    }

    // Scaled to 200 per image. The product is formed in 64 bits: for a common value (air in a
    // CT series of a few hundred 512 x 512 images) it passes 32 bits although the quotient
    // fits. A quotient beyond 32 bits (one value filling very large images) is held at the
    // largest weight.
    const auto imageCount = static_cast<std::uint64_t>(images.size());
    m_weights.resize(weights.size());
    for (std::size_t i = 0; i < weights.size(); ++i)
        m_weights[i] = imageCount == 0 ? Saturated(weights[i]) : Saturated(weights[i] * 200 / imageCount);

    m_rangeStart = m_smallest;
    m_rangeEnd = m_largest;
    m_valid = true;
}

std::int32_t SeriesHistogram::GetWeight(std::int64_t index) const
{
    if (index < 0 || index >= std::int64_t{m_largest} - m_smallest || index >= static_cast<std::int64_t>(m_weights.size()))
        return 1;
    const std::int32_t weight = m_weights[static_cast<std::size_t>(index)];
    return weight > 0 ? weight : 1;
}

const SeriesHistogram* SeriesBase_C::GetHistogram(const HistogramView* view)
{
    const SeriesHistogram* computed = nullptr;
    {
        std::lock_guard lock(GetLock());
        if (m_histogram || view == nullptr || !view->HasSectionDataSource())
            return m_histogram.get();
        const auto list = view->GetSectionImageList();
        if (!list)
            return m_histogram.get();
        // While an image of the section is still loading nothing is kept, so a later call
        // computes the histogram over the complete data.
        const auto [complete, status] = list->GetLoadState();
        if (!complete || status != 0)
            return m_histogram.get();
        auto histogram = std::make_unique<SeriesHistogram>();
        histogram->Compute(list->GetImages());
        m_histogram = std::move(histogram);
        computed = m_histogram.get();
    }
    if (const auto services = ApplicationServices::Get())
        services->SendNotification(kNotifySeriesHistogramComputed, utility::intrusive_ptr<Series>(this), 0, 0);
    return computed;
}

}
