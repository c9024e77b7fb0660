#pragma once
// A source that merges frame 0 of several sources pixel by pixel into one frame: their maximum,
// minimum or mean (a slab of consecutive images shown as one). Sources whose rescale slopes or
// intercepts differ are first brought to one common rescale.
#include "core/events/intrusive_ptr.h"
#include "imagedata/FrameData.h"
#include "imagedata/Source.h"
#include <cstdint>
#include <mutex>
#include <vector>

namespace ImageData {

class Combination : public Source {
public:
    enum Mode : std::int32_t { Maximum = 1, Minimum = 2, Mean = 3 };

    // Sources still loading are replaced by their clone; a loading source without a clone is
    // kept itself, since it is the only data there is for its image. Null entries are dropped.
    // A mode other than 1 to 3 shows the middle source alone, in the combined rescale.
    Combination(const std::vector<utility::intrusive_ptr<Source>>& sources, std::int32_t mode);
    ~Combination() override;

    // The combined frame (a combination has one frame; the index is not used), computed once and
    // cached until evicted. Lent through a counted owner: a frame held by a caller stays valid
    // after the cache was dropped and the frame computed again. Empty for an empty source list,
    // colour or other than 8- and 16-bit sources, or a failed allocation; sources whose frame
    // does not have the middle source's size and depth are left out.
    FrameData GetFrame(unsigned frameIndex) override;
    // True when any source is loading.
    bool IsLoading() override;
    // A new combination of the same sources and mode (loading sources cloned again).
    utility::intrusive_ptr<Source> Clone() override;
    // Eviction hook: drops the cached frame, released after leaving the frame lock.
    void Release() override;
    // Takes the reference's geometry and computes the combined rescale and stored ranges of the
    // sources. Asks the sources first (a DICOM source may decode to learn its stored range) and
    // holds the frame lock only to store the results.
    void CopyGeometry(const Data* reference) override;

    // With fullRange 255 for 8-bit output, else 65535; without it the largest stored value of
    // the combined rescale (0 .. 65536).
    std::uint32_t GetLargestStoredValue(bool fullRange);
    // With fullRange 0; without it the smallest stored value of the combined rescale.
    std::uint32_t GetSmallestStoredValue(bool fullRange);
    // Smallest and largest stored pixel value over the DICOM sources in the combined rescale;
    // -65536 and 65536 while not determined.
    std::int32_t GetMinimumValue();
    std::int32_t GetMaximumValue();
    bool IsRescaleDiffering();
    std::int32_t GetMode() const noexcept { return m_mode; }

private:
    FrameData Combine(const Source& middle);

    // Held for a whole GetFrame, IsLoading or Clone; taken before any lock of the sources and
    // before the memory lock, never inside either.
    std::mutex m_sourcesLock;
    // Fixed at construction: the list is never changed, so reading it needs no lock.
    std::vector<utility::intrusive_ptr<Source>> m_sources;
    const std::int32_t m_mode;

    // Innermost: guards the cached frame and the ranges below. Nothing is computed, called or
    // released under it; an eviction takes it inside the memory lock.
    std::mutex m_frameLock;
    FrameData m_cachedFrame;
    bool m_rescaleDiffers = false;
    std::int32_t m_largestStored = 0;
    std::int32_t m_smallestStored = 0;
    std::int32_t m_minimumValue = -65536;
    std::int32_t m_maximumValue = 65536;
};

}
