#include "imagedata/Graph.h"

#include "imagedata/DataProperties.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/PoolReference.h"

#include <utility>

namespace ImageData {

namespace {

// The chain order of the stage ids, source side first.
constexpr std::uint32_t kChainOrder[] = {kFrameSelectorStage, kSubFusionStage, kSubtractionStage, kFilterStage,
                                         kThumbnailStage, kHistogramStage, kRotateStage, kPreZoomWindowLevelStage,
                                         kZoomPanStage, kPostZoomWindowLevelStage, kFusionStage};

FrameData FrameOf(Processing* stage)
{
    FrameData frame;
    if (stage != nullptr)
        stage->GetFrame(frame);
    return frame;
}

}

Graph::Graph() = default;

Graph::Graph(const DataProperties& properties, utility::intrusive_ptr<Source> source)
{
    AppendStage(std::make_unique<FrameSelector>(this, std::move(source)));
    if (properties.frameIndex >= 0)
        (void)GetFrameSelector()->SetFrame(properties.frameIndex);
}

Graph::~Graph()
{
    DeleteOwnStages();
    if (m_sharedFrom != nullptr && m_sharedFrom->GetGraph() != nullptr)
        m_sharedFrom->GetGraph()->UnregisterSharingGraph(this);
}

void Graph::DeleteOwnStages()
{
    Processing* node = m_output;
    m_stages.fill(nullptr);
    m_output = nullptr;
    // From the output back through the input links: each node is deleted after the ones that
    // read it. A sharing graph stops at the first node it shares.
    while (node != nullptr && node != m_sharedFrom) {
        Processing* input = dynamic_cast<Processing*>(node->GetInput());
        delete node;
        node = input;
    }
}

Processing* Graph::GetStage(std::uint32_t id) const
{
    return id < kStageSlots ? m_stages[id] : nullptr;
}

FrameSelector* Graph::GetFrameSelector() const
{
    return static_cast<FrameSelector*>(m_stages[kFrameSelectorStage]);
}

Processing* Graph::GetPreWindowLevelStage() const
{
    for (std::uint32_t id : {kRotateStage, kFilterStage, kSubtractionStage, kSubFusionStage, kFrameSelectorStage,
                             kThumbnailStage})
        if (Processing* stage = GetStage(id))
            return stage;
    return nullptr;
}

void Graph::AppendStage(std::unique_ptr<Processing> stage)
{
    if (!stage)
        return;
    const auto id = static_cast<std::uint32_t>(stage->GetStageType());
    if (id >= kStageSlots || m_stages[id] != nullptr)
        return;
    if (m_output != nullptr)
        stage->SetInput(m_output);
    m_output = stage.release();
    m_stages[id] = m_output;
}

void Graph::Invalidate(std::int32_t stageId, bool force)
{
    const std::uint32_t first =
        stageId >= static_cast<std::int32_t>(kSubFusionStage) && stageId <= static_cast<std::int32_t>(kFusionStage)
            ? static_cast<std::uint32_t>(stageId)
            : kFrameSelectorStage;
    bool flag = force;
    bool started = false;
    for (std::uint32_t id : kChainOrder) {
        started = started || id == first;
        Processing* stage = m_stages[id];
        if (!started || stage == nullptr)
            continue;
        if (!stage->IsComputed())
            flag = true;
        else if (flag)
            stage->Invalidate();
    }
}

FrameData Graph::GetOutputFrame()
{
    if (m_output == nullptr)
        return {};
    m_output->SetTargetPool(ManagedMemory::PoolReference::Displayed);
    FrameData frame;
    m_output->GetFrame(frame);
    return frame;
}

void Graph::SaveState(DataProperties& properties)
{
    for (Processing* node = m_output; node != nullptr; node = dynamic_cast<Processing*>(node->GetInput()))
        node->SaveState(properties);
}

void Graph::ReleaseCachesUnderPressure()
{
    const std::uint64_t limit = GetManagedBytesLimit();
    if (m_output == nullptr || static_cast<double>(GetManagedBytesUsed()) <= 0.8 * static_cast<double>(limit))
        return;
    for (Data* node = m_output->GetInput(); node != nullptr;) {
        node->Release();
        auto* stage = dynamic_cast<Processing*>(node);
        node = stage != nullptr ? stage->GetInput() : nullptr;
    }
}

void Graph::ReleaseCachesUpTo(std::int32_t stageId)
{
    for (std::uint32_t id : kChainOrder) {
        if (id == kFrameSelectorStage)
            continue;
        if (static_cast<std::int32_t>(id) > stageId)
            break;
        if (Processing* stage = m_stages[id])
            stage->Release();
    }
}

void Graph::RegisterSharingGraph(Graph* graph)
{
    m_sharingGraphs.insert(graph);
}

void Graph::UnregisterSharingGraph(Graph* graph)
{
    m_sharingGraphs.erase(graph);
}

std::uint32_t Graph::GetOutputWidth() const { return m_output->geometry.width; }
std::uint32_t Graph::GetOutputHeight() const { return m_output->geometry.height; }
std::uint32_t Graph::GetOutputRowStride() const { return m_output->geometry.rowStride; }
std::int32_t Graph::GetOutputSamplesPerPixel() const { return m_output->geometry.samplesPerPixel; }
std::uint32_t Graph::GetOutputBitsAllocated() const { return m_output->geometry.bitsAllocated; }
Data* Graph::GetOutputInput() const { return m_output->GetInput(); }

FrameData Graph::GetPreWindowLevelFrame()
{
    for (std::uint32_t id : {kThumbnailStage, kFilterStage, kSubtractionStage, kSubFusionStage, kFrameSelectorStage})
        if (Processing* stage = m_stages[id])
            return FrameOf(stage);
    return {};
}

FrameData Graph::GetSourceSideFrame()
{
    for (std::uint32_t id : {kSubFusionStage, kFrameSelectorStage, kThumbnailStage})
        if (Processing* stage = m_stages[id])
            return FrameOf(stage);
    return {};
}

Source* Graph::GetSource() const
{
    FrameSelector* selector = GetFrameSelector();
    return selector != nullptr ? selector->GetSource().get() : nullptr;
}

}
