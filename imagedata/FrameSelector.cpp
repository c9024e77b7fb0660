/*
 * Selects one frame of a source and passes it on uncopied, together with the source's geometry and
 * rescale values. UpdateFromProvider takes source and frame number from the view, SetFrame changes
 * the number alone, and either drops the output when something differs. ComputeFrame then fetches
 * the frame on demand from whatever source and index are set at that moment.
 */
#include "imagedata/FrameSelector.h"

#include "imagedata/BitmapViewDataProvider.h"
#include "imagedata/DICOM.h"
#include "imagedata/DataProperties.h"
#include "imagedata/ImageViewDataProvider.h"
#include "imagedata/StageId.h"

#include <algorithm>
#include <utility>

namespace ImageData {

FrameSelector::FrameSelector(Graph* graph, ViewDataProvider& provider)
    : Processing(ManagedMemory::PoolReference::Sources, graph)
{
    m_stageType = kFrameSelectorStage;
    UpdateFromProvider(provider);
}

FrameSelector::FrameSelector(Graph* graph, utility::intrusive_ptr<Source> source)
    : Processing(ManagedMemory::PoolReference::Sources, graph), m_source(std::move(source))
{
    m_stageType = kFrameSelectorStage;
    CopyFromSource();
}

FrameSelector::FrameSelector(const FrameSelector& other)
    : Processing(ManagedMemory::PoolReference::Sources, other.m_graph), m_frameIndex(other.m_frameIndex.load()),
      m_source(other.m_source)
{
    m_stageType = kFrameSelectorStage;
    CopyFromSource();
}

FrameSelector::~FrameSelector() = default;

void FrameSelector::CopyFromSource()
{
    if (!m_source)
        return;
    CopyGeometry(m_source.get());
    SetRescaleIntercept(m_source->GetRescaleIntercept());
    SetRescaleSlope(m_source->GetRescaleSlope());
}

bool FrameSelector::SetFrame(std::int32_t index)
{
    // The exchange stores and compares in one step, so of two threads setting the same new index
    // only one invalidates.
    if (m_frameIndex.exchange(index) == index)
        return false;
    Invalidate();
    return true;
}

std::int32_t FrameSelector::GetSourceFrameCount() const
{
    // A null source also ends up at -1, because dynamic_cast of a null pointer yields null.
    if (const auto* frames = dynamic_cast<const DICOM*>(m_source.get()))
        return frames->GetFrameCount();
    return -1;
}

bool FrameSelector::UpdateFromProvider(ViewDataProvider& provider)
{
    auto* bitmapView = dynamic_cast<BitmapViewDataProvider*>(&provider);
    if (bitmapView == nullptr)
        return false;
    bool changed = false;
    utility::intrusive_ptr<Source> source = bitmapView->GetSource();
    if (source != m_source) {
        m_source = std::move(source);
        changed = true;
    }
    if (m_source) {
        // Refresh comes before the copy so that the node takes over the refreshed values, even
        // when the source itself is the same.
        m_source->Refresh();
        CopyFromSource();
    }
    if (auto* imageView = dynamic_cast<ImageViewDataProvider*>(&provider)) {
        const auto current = static_cast<std::int32_t>(imageView->GetCurrentFrame(true));
        if (current != m_frameIndex.load()) {
            m_frameIndex = current;
            changed = true;
        }
    }
    if (changed)
        Invalidate();
    return changed;
}

FrameData FrameSelector::ComputeFrame()
{
    if (!m_source)
        return {};
    // An index of -1 is raised to 0 before the cast; unsigned, it would become 4294967295.
    FrameData frame = m_source->GetFrame(static_cast<unsigned>(std::max(m_frameIndex.load(), 0)));
    // Copied again after the fetch, so that the geometry matches what the source holds once the
    // frame has been read.
    CopyFromSource();
    m_computed = true;
    return frame;
}

void FrameSelector::SaveState(DataProperties& properties)
{
    // With -1 the record keeps the frame index it already had.
    if (const std::int32_t index = m_frameIndex.load(); index >= 0)
        properties.frameIndex = index;
    properties.EnableStage(kFrameSelectorStage);
}

}
