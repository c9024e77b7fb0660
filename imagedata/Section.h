#pragma once
// The source node of a planar section (or slab) through a volume, computed by the section code
// and handed over through its provider. Frames are lent through a counted owner: a frame held
// by a view or a later stage stays intact when the section is recomputed for another caller.
#include "core/events/intrusive_ptr.h"
#include "imagedata/FrameData.h"
#include "imagedata/FrameGeometry.h"
#include "imagedata/Source.h"
#include <cstdint>
#include <memory>
#include <mutex>

namespace zolib {
class Bitmap;
}

namespace ImageData {
class SectionDataProvider;

class Section final : public Source {
public:
    // Works on its own clone of `provider` and copies the section it holds now.
    explicit Section(const SectionDataProvider& provider);
    ~Section() override;

    // Computes the pending section first, when there is one. The frame index is ignored.
    // An empty frame while the provider has no section.
    FrameData GetFrame(unsigned frameIndex) override;
    bool IsLoading() override { return false; }
    utility::intrusive_ptr<Source> Clone() override;
    // With a pending section: takes its geometry and rescale values without computing it.
    void Refresh() override;

    // The provider's coverage mask (one byte per pixel, non-zero where the section has data),
    // valid until the section is next recomputed; null without one.
    const std::uint8_t* GetCoverageMask();
    std::int32_t GetCoverageMaskStride();

    // Sets to 255 the byte y × bitmap width + x of every pixel of frame 0 whose sample lies in
    // [low, high]; other bytes keep their values. Only frames of 8 or 16 bits qualify. Pixels
    // beyond the bitmap's width or height are left out.
    void MarkValueRange(int low, int high, zolib::Bitmap& bitmap);

private:
    // Frame 0, computing it when pending, with the geometry it was made with.
    FrameData LendFrame(FrameGeometry& shape);
    // The provider's geometry and rescale values become the node's. Needs m_lock.
    void ReadGeometry();
    // A new frame over a copy of the provider's pixels; empty without a section. Needs m_lock.
    FrameData CopyPixels();

    // Serialises the use of the provider and guards m_frame and m_frameShape. Taken before the
    // memory lock (copies are allocated under it) and never inside it: the node has no
    // eviction hook. Frames that lose their place here are dropped after it is left.
    std::mutex m_lock;
    const std::unique_ptr<SectionDataProvider> m_provider;
    FrameData m_frame;
    FrameGeometry m_frameShape;
};

}
