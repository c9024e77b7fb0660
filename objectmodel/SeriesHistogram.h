#pragma once
// How often each stored value occurs in the images a view shows of a series. The fusion settings
// draw the weights; the fusion views take the series' stored value range from it.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <vector>

namespace odm {

class Image;

class SeriesHistogram {
public:
    // Counts the stored values of `images` (each distinct image once, through its normalized
    // frame) and derives the weights; see GetWeight.
    void Compute(const std::vector<utility::intrusive_ptr<Image>>& images);

    // The weight of the value smallest + index: its scaled count, or 1 for an index outside the
    // weights or a weight that is not positive.
    std::int32_t GetWeight(std::int64_t index) const;

    std::int32_t GetSmallest() const noexcept { return m_smallest; }
    std::int32_t GetLargest() const noexcept { return m_largest; }
    std::int32_t GetRangeStart() const noexcept { return m_rangeStart; }
    std::int32_t GetRangeEnd() const noexcept { return m_rangeEnd; }
    std::int32_t GetPeakCount() const noexcept { return m_peakCount; }
    bool IsValid() const noexcept { return m_valid; }
    // One entry per value from the smallest up to, not including, the largest.
    const std::vector<std::int32_t>& GetWeights() const noexcept { return m_weights; }

private:
    std::int32_t m_smallest = 65535;
    std::int32_t m_largest = 0;
    std::int32_t m_rangeStart = 0;
    std::int32_t m_rangeEnd = 0;
    std::int32_t m_peakCount = 0;
    bool m_valid = false;
    std::vector<std::int32_t> m_weights;
};

}
