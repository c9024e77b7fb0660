#pragma once
// The chain of image-data nodes that turns one view's source into the frame the view draws. The
// graph owns its stages, keeps them in one fixed order and lends the output frame; stages reach
// each other through it (the zoom/pan stage reads the rotate stage's orientation and the size of
// the stage before window/level).
#include "core/events/counted_base.h"
#include "imagedata/Processing.h"
#include "imagedata/StageId.h"

#include <array>
#include <memory>

namespace ImageData {

class Graph : public counted_base<Graph> {
public:
    Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;
    ~Graph() override;

    // The stage with this id, or null when absent or the id names no stage.
    [[nodiscard]] Processing* GetStage(std::uint32_t id) const;
    // The last node of the chain, whose frame the view shows; null before any stage exists.
    [[nodiscard]] Processing* GetOutput() const { return m_output; }
    // The first existing of rotate, filter, subtraction, sub-fusion, frame selector, thumbnail:
    // the node whose size the zoom/pan stage maps.
    [[nodiscard]] Processing* GetPreWindowLevelStage() const;

    // Takes the stage into its slot (by its stage type), links it after the current output and
    // makes it the output. Stages are added in chain order.
    void AppendStage(std::unique_ptr<Processing> stage);

protected:
    std::array<std::unique_ptr<Processing>, kStageSlots> m_stages;
    Processing* m_output = nullptr;
};

}
