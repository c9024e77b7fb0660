#include "imagedata/Graph.h"

namespace ImageData {

Graph::Graph() = default;

Graph::~Graph()
{
    // Later stages hold their input; unlink from the output back so none outlives its input.
    for (std::uint32_t id = kStageSlots; id-- > 0;)
        m_stages[id].reset();
}

Processing* Graph::GetStage(std::uint32_t id) const
{
    return id < kStageSlots ? m_stages[id].get() : nullptr;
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
    if (id >= kStageSlots)
        return;
    if (m_output != nullptr)
        stage->SetInput(m_output);
    m_output = stage.get();
    m_stages[id] = std::move(stage);
}

}
