// The image's subtraction masks: the group as given, the working copy the pipeline shows, and
// the representative frame among the subtracted frames.
#include "objectmodel/Image.h"

#include "core/diagnostics/LogFile.h"
#include "imagedata/SubtractionMasksGroup.h"

#include <mutex>
#include <new>

namespace odm {

namespace {

// Index of the first entry for which `frameOf` gives `frame`; -1 when none does.
template <class FrameOf>
std::int32_t FindEntry(const ImageData::SubtractionMasksGroup& group, std::int32_t frame, FrameOf frameOf)
{
    for (std::size_t i = 0; i < group.masks.size(); ++i) {
        if (group.masks[i] && frameOf(*group.masks[i]) == frame)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

}

void Image::SetSubtractionMasks(std::unique_ptr<ImageData::SubtractionMasksGroup> group)
{
    std::lock_guard guard(m_lock);
    m_subtractionMasks = ImageData::SubtractionMasksGroup::CopyOf(group.get());
    m_storedSubtractionMasks = std::move(group);

    m_processedRepresentativeFrame = -1;
    if (!m_subtractionMasks)
        return;
    // Mask entries count frames from 1. The entry that shows the representative frame stands
    // for it among the subtracted frames; failing that, the entry that subtracts it.
    const std::int32_t stored = m_representativeFrame.load();
    const std::int32_t wanted = stored + 1;
    const std::int32_t byLiveFrame =
        FindEntry(*m_subtractionMasks, wanted, [](const ImageData::SubtractionMask& mask) { return mask.liveFrame; });
    if (byLiveFrame >= 0) {
        if (byLiveFrame != stored)
            m_processedRepresentativeFrame = byLiveFrame;
        return;
    }
    m_processedRepresentativeFrame =
        FindEntry(*m_subtractionMasks, wanted, [](const ImageData::SubtractionMask& mask) {
            return mask.maskFrames.empty() ? 0 : mask.maskFrames.front();
        });
}

void Image::ReplaceSubtractionMasks(const ImageData::SubtractionMasksGroup& group)
{
    std::size_t entries = 0;
    {
        std::lock_guard guard(m_lock);
        // The old group goes before the copy is made: its memory is free for the copy, and a
        // copy that fails leaves the image with no group rather than with the one replaced.
        m_subtractionMasks.reset();
        try {
            m_subtractionMasks = std::make_unique<ImageData::SubtractionMasksGroup>(group);
            return;
        } catch (const std::bad_alloc&) {
            entries = group.GetMaskCount();
        }
    }
    // The callers look for the group again and carry on without one.
    eventlog::TheLogger().Print(eventlog::kLevelWarning, "no memory to keep a subtraction mask group of %zu entries",
                                entries);
}

bool Image::HasSubtractionMaskEntries() const
{
    std::lock_guard guard(m_lock);
    return m_subtractionMasks && m_subtractionMasks->GetMaskCount() > 0;
}

bool Image::HasAssignedSubtractionMasks() const
{
    std::lock_guard guard(m_lock);
    return m_storedSubtractionMasks != nullptr;
}

std::unique_ptr<ImageData::SubtractionMasksGroup> Image::CopySubtractionMasks()
{
    std::lock_guard guard(m_lock);
    return ImageData::SubtractionMasksGroup::CopyOf(m_subtractionMasks.get());
}

std::unique_ptr<ImageData::SubtractionMasksGroup> Image::CopyAssignedSubtractionMasks()
{
    std::lock_guard guard(m_lock);
    return ImageData::SubtractionMasksGroup::CopyOf(m_storedSubtractionMasks.get());
}
}
