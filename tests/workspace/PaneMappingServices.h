/*
 * Keeps two maps that Map fills together, one for each direction, and answers the bridge's pane
 * lookups from them; a pane that was not mapped gives null.
 */
#pragma once
// The frames' panes as the segments' panes, both ways, for the panes a test maps.
#include "tests/workspace/AddressBridge.h"
#include "workspace/segments/ISegmentPane.h"

#include <map>

namespace workspacetest {

class PaneMappingServices : public AddressBridgeServices {
public:
    // Mapping a frame pane a second time overwrites its entry, while the former segment pane still
    // answers with it.
    void Map(IFramePane* framePane, ISegmentPane* segmentPane)
    {
        toSegment[framePane] = segmentPane;
        toFrame[segmentPane] = framePane;
    }
    ISegmentPane* AsSegmentPane(IFramePane& pane) override
    {
        const auto found = toSegment.find(&pane);
        return found != toSegment.end() ? found->second : nullptr;
    }
    IFramePane* AsFramePane(ISegmentPane& pane) override
    {
        const auto found = toFrame.find(&pane);
        return found != toFrame.end() ? found->second : nullptr;
    }

    std::map<IFramePane*, ISegmentPane*> toSegment;
    std::map<ISegmentPane*, IFramePane*> toFrame;
};

}
