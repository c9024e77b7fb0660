#pragma once
// The chain of image-data nodes that turns one view's source into the frame the view draws. The
// graph owns its stages, keeps them in one fixed order, lends the output frame, invalidates
// exactly the stages after a change and forwards every display setting to the stage that owns
// it. Stages reach each other through it (the zoom/pan stage reads the rotate stage's
// orientation and the size of the stage before window/level).
//
// The graph has no lock: its holder must not change its structure (constructors, Rebuild,
// destruction) while another thread fetches frames. Setters touch per-stage state only.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "imagedata/FrameData.h"
#include "imagedata/Processing.h"
#include "imagedata/Source.h"
#include "imagedata/StageId.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>

namespace ImageData {
class DataProperties;
class FrameSelector;

class Graph : public counted_base<Graph> {
public:
    // An empty chain; stages come through AppendStage.
    Graph();
    // Builds the chain a record describes over `source`.
    Graph(const DataProperties& properties, utility::intrusive_ptr<Source> source);
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;
    ~Graph() override;

    // The stage with this id, or null when absent or the id names no stage.
    [[nodiscard]] Processing* GetStage(std::uint32_t id) const;
    [[nodiscard]] FrameSelector* GetFrameSelector() const;
    // The last node of the chain, whose frame the view shows; null before any stage exists.
    [[nodiscard]] Processing* GetOutput() const { return m_output; }
    // The first existing of rotate, filter, subtraction, sub-fusion, frame selector, thumbnail:
    // the node whose size the zoom/pan stage maps.
    [[nodiscard]] Processing* GetPreWindowLevelStage() const;

    // Takes the stage into its slot (by its stage type), links it after the current output and
    // makes it the output. Stages are added in chain order.
    void AppendStage(std::unique_ptr<Processing> stage);

    // Visits the stages from `stageId` on (ids outside 3 to 12 start at the frame selector).
    // With `force` that stage and every later one lose their results; without it only the
    // stages after the first one already out of date do.
    void Invalidate(std::int32_t stageId, bool force);
    // The output frame, accounted to the displayed pool while it is the view's output.
    [[nodiscard]] FrameData GetOutputFrame();
    // Every stage from the output back to the first writes its parameters into the record.
    void SaveState(DataProperties& properties);
    // Above 0.8 of the library pools' common limit, every node before the output drops its
    // cached frame; the output keeps its frame.
    void ReleaseCachesUnderPressure();
    // Drops the caches of the stages from sub-fusion up to and including `stageId`.
    void ReleaseCachesUpTo(std::int32_t stageId);

    void RegisterSharingGraph(Graph* graph);
    void UnregisterSharingGraph(Graph* graph);

    // Output geometry; the output must exist.
    [[nodiscard]] std::uint32_t GetOutputWidth() const;
    [[nodiscard]] std::uint32_t GetOutputHeight() const;
    [[nodiscard]] std::uint32_t GetOutputRowStride() const;
    [[nodiscard]] std::int32_t GetOutputSamplesPerPixel() const;
    [[nodiscard]] std::uint32_t GetOutputBitsAllocated() const;
    [[nodiscard]] Data* GetOutputInput() const;

    // The frame of the first existing of thumbnail, filter, subtraction, sub-fusion, frame
    // selector; empty when none.
    [[nodiscard]] FrameData GetPreWindowLevelFrame();
    // The frame of the sub-fusion stage, else the frame selector, else the thumbnail stage.
    [[nodiscard]] FrameData GetSourceSideFrame();
    // The frame selector's source, or null.
    [[nodiscard]] Source* GetSource() const;

protected:
    void DeleteOwnStages();

    // One slot per stage id; the graph owns the stages from the output back to m_sharedFrom.
    std::array<Processing*, kStageSlots> m_stages{};
    Processing* m_output = nullptr;
    // The last node shared with another graph (the magnifier shares a view's chain); null when
    // this graph owns its whole chain.
    Processing* m_sharedFrom = nullptr;
    std::set<Graph*> m_sharingGraphs;
};

}
