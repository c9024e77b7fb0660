#pragma once
// A frame selector and a subtraction stage over any source, assembled the way the graph builds
// them from a record, and the entries the subtraction tests give them.
#include "imagedata/DataProperties.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/Graph.h"
#include "imagedata/IntensityCurve.h"
#include "imagedata/Source.h"
#include "imagedata/Subtraction.h"
#include "imagedata/SubtractionMask.h"
#include "imagedata/SubtractionMasksGroup.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ImageDataTests {

// An average-subtraction entry; no mask frames when `masks` is empty.
inline std::unique_ptr<ImageData::SubtractionMask> Entry(std::int32_t live, std::vector<std::int32_t> masks,
                                                         double columnShift = 0, double rowShift = 0)
{
    auto entry = std::make_unique<ImageData::SubtractionMask>();
    entry->SetLiveFrame(live);
    if (!masks.empty())
        entry->SetMaskFrames(std::move(masks));
    entry->SetColumnShift(columnShift);
    entry->SetRowShift(rowShift);
    return entry;
}

// The stage gets a copy of the chain's selector for its masks, and the chain's selector shows
// the entry's live frame.
struct SubtractionChain {
    SubtractionChain(utility::intrusive_ptr<ImageData::Source> frames, const ImageData::SubtractionMasksGroup* group,
                     std::int32_t entry, bool background, const ImageData::IntensityCurve* forward = nullptr,
                     const ImageData::IntensityCurve* inverse = nullptr)
        : source(std::move(frames)), graph(new ImageData::Graph)
    {
        auto first = std::make_unique<ImageData::FrameSelector>(graph.get(), source);
        selector = first.get();
        graph->AppendStage(std::move(first));
        ImageData::DataProperties record(selector);
        record.subtractionMasks = group;
        record.frameIndex = entry;
        record.anatomicBackground = background;
        if (forward != nullptr)
            record.forwardCurve = *forward;
        if (inverse != nullptr)
            record.inverseCurve = *inverse;
        auto created = std::make_unique<ImageData::Subtraction>(graph.get(), record);
        stage = created.get();
        created->SetMaskSelector(std::make_unique<ImageData::FrameSelector>(*selector));
        graph->AppendStage(std::move(created));
        ShowEntry(entry);
    }

    void ShowEntry(std::int32_t entry)
    {
        stage->SetEntry(entry);
        selector->SetFrame(static_cast<std::int32_t>(stage->GetLiveFrame(entry)));
    }

    ImageData::FrameData Output()
    {
        ImageData::FrameData frame;
        stage->GetFrame(frame);
        return frame;
    }

    utility::intrusive_ptr<ImageData::Source> source;
    utility::intrusive_ptr<ImageData::Graph> graph;
    ImageData::FrameSelector* selector = nullptr;
    ImageData::Subtraction* stage = nullptr;
};

}
