#pragma once
// The frames' panes as the segments' panes, both ways, for the panes a test maps.
#include "tests/workspace/AddressBridge.h"
#include "workspace/segments/ISegmentPane.h"

#include <map>

namespace workspacetest {

class PaneMappingServices : public AddressBridgeServices {
public:
    void Map(CMultipleViewPane* framePane, ISegmentPane* segmentPane)
    {
        toSegment[framePane] = segmentPane;
        toFrame[segmentPane] = framePane;
    }
    ISegmentPane* AsSegmentPane(CMultipleViewPane& pane) override
    {
        const auto found = toSegment.find(&pane);
        return found != toSegment.end() ? found->second : nullptr;
    }
    CMultipleViewPane* AsMultipleViewPane(ISegmentPane& pane) override
    {
        const auto found = toFrame.find(&pane);
        return found != toFrame.end() ? found->second : nullptr;
    }

    std::map<CMultipleViewPane*, ISegmentPane*> toSegment;
    std::map<ISegmentPane*, CMultipleViewPane*> toFrame;
};

}
