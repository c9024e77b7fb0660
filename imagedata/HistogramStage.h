#pragma once
// The histogram stage: passes its frame through unchanged and counts, on request, how often each
// value occurs in it. The window/level stages build histogram-shaped windows from the counts.
// (`Histogram` itself names the counts' holder; the stage keeps that name for its counts.)
#include "core/events/intrusive_ptr.h"
#include "imagedata/Histogram.h"
#include "imagedata/Processing.h"

#include <cstdint>
#include <mutex>

namespace ImageData {

class HistogramStage final : public Processing {
public:
    using ValueCounts = Histogram::ValueCounts;
    using ValueCountsPointer = utility::intrusive_ptr<Histogram::ValueCounts::Instance>;

    HistogramStage(Graph* graph, ViewDataProvider& provider);
    HistogramStage(Graph* graph, const DataProperties& properties);
    HistogramStage(const HistogramStage&) = delete;
    HistogramStage& operator=(const HistogramStage&) = delete;
    ~HistogramStage() override;

    // The counts of the stage's frame, computed on first request and kept until the stage's
    // frame is released; null when no frame can be computed. One sample per pixel counts the
    // sample (256 bins up to 8 bits, else 65536); three samples (blue, green, red) count their
    // luminance; other sample counts leave every bin 0.
    ValueCountsPointer GetValueCounts();

    // Drops the counts, then the cached frame. Runs under the memory lock when evicted.
    void Release() override;
    bool UpdateFromProvider(ViewDataProvider& provider) override;
    // The input frame itself.
    FrameData ComputeFrame() override;
    void SaveState(DataProperties& properties) override;
    // The node's geometry, written only when it differs: threads that compute the frame again
    // after an eviction then leave an unchanged geometry alone while others read it.
    void CopyGeometry(const Data* other) override;

private:
    // Guards m_valueCounts and m_releases. Taken inside the memory lock (by an eviction's
    // Release); never held while memory is allocated or counts are released, since either may
    // take the memory lock.
    std::mutex m_countsLock;
    ValueCountsPointer m_valueCounts;
    // Counts releases, so that counts of a frame released while they were computed are not kept.
    std::uint64_t m_releases = 0;
};

}
