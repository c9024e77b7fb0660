#include "imagedata/HistogramStage.h"

#include "imagedata/BitmapViewDataProvider.h"
#include "imagedata/DataProperties.h"
#include "imagedata/StageId.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ImageData {
namespace {

constexpr std::uint64_t kSmallBins = 256;
constexpr std::uint64_t kLargeBins = 65536;

template <typename Sample>
void CountGrey(const std::uint8_t* pixels, const FrameGeometry& shape, std::uint32_t* counts)
{
    for (std::uint32_t y = 0; y < shape.height; ++y) {
        const auto* row = reinterpret_cast<const Sample*>(pixels + std::uint64_t{y} * shape.rowStride);
        for (std::uint32_t x = 0; x < shape.width; ++x)
            ++counts[row[x]];
    }
}

// Blue, green, red: the luminance rounded to nearest.
template <typename Sample>
void CountColour(const std::uint8_t* pixels, const FrameGeometry& shape, std::uint32_t* counts, std::uint64_t bins)
{
    for (std::uint32_t y = 0; y < shape.height; ++y) {
        const auto* row = reinterpret_cast<const Sample*>(pixels + std::uint64_t{y} * shape.rowStride);
        for (std::uint32_t x = 0; x < shape.width; ++x) {
            const Sample* pixel = row + std::uint64_t{x} * 3;
            const double luminance = 0.299 * pixel[2] + 0.587 * pixel[1] + 0.114 * pixel[0] + 0.5;
            ++counts[std::min<std::uint64_t>(static_cast<std::uint64_t>(luminance), bins - 1)];
        }
    }
}

}

HistogramStage::HistogramStage(Graph* graph, ViewDataProvider& provider)
    : Processing(ManagedMemory::PoolReference::Processing, graph)
{
    m_stageType = kHistogramStage;
    if (auto* bitmapView = dynamic_cast<BitmapViewDataProvider*>(&provider)) {
        if (const utility::intrusive_ptr<Source> source = bitmapView->GetSource())
            CopyGeometry(source.get());
    }
}

HistogramStage::HistogramStage(Graph* graph, const DataProperties& properties)
    : Processing(ManagedMemory::PoolReference::Processing, graph, properties)
{
    m_stageType = kHistogramStage;
}

HistogramStage::~HistogramStage()
{
    // Out of the pool list first, so that no eviction calls Release while the members go.
    Unlink();
    ValueCountsPointer counts;
    {
        std::lock_guard lock(m_countsLock);
        counts = std::move(m_valueCounts);
    }
}

void HistogramStage::Release()
{
    ValueCountsPointer counts;
    {
        std::lock_guard lock(m_countsLock);
        counts = std::move(m_valueCounts);
        ++m_releases;
    }
    // The counts (and with them their accounted buffer) go here, outside the counts lock.
    counts.reset();
    ReleaseCachedFrame();
}

bool HistogramStage::UpdateFromProvider(ViewDataProvider&) { return false; }

FrameData HistogramStage::ComputeFrame()
{
    if (m_input == nullptr)
        return {};
    FrameData input;
    GetInputFrame(input, *m_input);
    if (!input.IsValid())
        return {};
    m_computed = true;
    return input;
}

void HistogramStage::SaveState(DataProperties& properties) { properties.EnableStage(kStageHistogram); }

HistogramStage::ValueCountsPointer HistogramStage::GetValueCounts()
{
    std::uint64_t releases = 0;
    {
        std::lock_guard lock(m_countsLock);
        if (m_valueCounts)
            return m_valueCounts;
        releases = m_releases;
    }

    FrameData frame;
    GetFrame(frame);
    if (!frame.IsValid())
        return nullptr;
    const FrameGeometry shape = geometry;
    const std::uint64_t sampleBytes = shape.bitsAllocated <= 8 ? 1 : 2;
    const std::uint64_t rowBytes =
        std::uint64_t{shape.width} * static_cast<std::uint64_t>(std::max(shape.samplesPerPixel, 0)) * sampleBytes;
    if (shape.height == 0 || shape.rowStride < rowBytes ||
        frame.byteSize < std::uint64_t{shape.rowStride} * (shape.height - 1) + rowBytes)
        return nullptr;

    const std::uint64_t bins = shape.bitsAllocated <= 8 ? kSmallBins : kLargeBins;
    ManagedMemory::Token token = AllocateToken(bins * sizeof(std::uint32_t));
    if (token.IsEmpty())
        return nullptr;
    auto* counts = static_cast<std::uint32_t*>(token.Data());
    std::memset(counts, 0, bins * sizeof(std::uint32_t));
    const auto* pixels = static_cast<const std::uint8_t*>(frame.pixels);
    if (shape.samplesPerPixel == 1) {
        if (shape.bitsAllocated <= 8)
            CountGrey<std::uint8_t>(pixels, shape, counts);
        else if (shape.bitsAllocated == 16)
            CountGrey<std::uint16_t>(pixels, shape, counts);
    } else if (shape.samplesPerPixel == 3) {
        if (shape.bitsAllocated <= 8)
            CountColour<std::uint8_t>(pixels, shape, counts, bins);
        else if (shape.bitsAllocated == 16)
            CountColour<std::uint16_t>(pixels, shape, counts, bins);
    }
    frame.Reset();

    ValueCountsPointer instance(new Histogram::ValueCounts::Instance(bins, std::move(token)));
    ValueCountsPointer replaced;
    {
        std::lock_guard lock(m_countsLock);
        // Counts of a frame that was released meanwhile may describe an older frame: they go
        // to this caller only.
        if (m_releases == releases) {
            replaced = std::move(m_valueCounts);
            m_valueCounts = instance;
        }
    }
    // An instance another thread stored meanwhile is released here, outside the counts lock:
    // its last release frees its buffer under the memory lock, which comes first.
    replaced.reset();
    Touch();
    return instance;
}

void HistogramStage::CopyGeometry(const Data* other)
{
    if (other != nullptr && !(geometry == other->geometry))
        geometry = other->geometry;
}

}
