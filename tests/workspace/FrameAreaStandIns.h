#pragma once
// A frame whose working areas hold a test's segment panes, for code that walks every pane of the
// calling thread's frame. The panes stand in for the frames' panes with their own addresses: the
// frame lists the areas, each area answers its panes and the workspace services bridge each pane
// back to the segments' side.
#include "frames/generic/CGenericFrameWnd.h"
#include "tests/frames/fakes/FakeWorkingArea.h"
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/ThreadFrame.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/SegmentManagerCast.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace workspacetest {

// One working area of the frame: its segment panes in pane order, each its frames' pane by address.
class StandInArea final : public framestest::FakeWorkingArea {
public:
    void GetPanes(std::vector<IFramePane*>& out) const override
    {
        for (ISegmentPane* pane : segmentPanes)
            out.push_back(reinterpret_cast<IFramePane*>(pane));
    }

    std::vector<ISegmentPane*> segmentPanes;
};

// A pane of a chosen grid; views listed past columns times rows lie outside the grid.
class GridPane : public StandInPane {
public:
    std::int32_t GetColumns() const override { return columns; }
    std::int32_t GetRows() const override { return rows; }

    std::int32_t columns = 1;
    std::int32_t rows = 1;
};

// The main frame of the thread, with the test's working areas.
class AreasFrame final : public CGenericFrameWnd {
public:
    AreasFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    void GetWorkingAreas(std::vector<IFrameWorkingArea*>& list, bool includeEmbedded) override
    {
        list.clear();
        list.insert(list.end(), areas.begin(), areas.end());
        embeddedAsked = includeEmbedded;
    }

    std::vector<StandInArea*> areas;
    bool embeddedAsked = false;
};

// The views are bridged by address as elsewhere; every pane the areas answer is a segment pane.
class PaneBridgeServices : public AddressBridgeServices {
public:
    ISegmentPane* AsSegmentPane(IFramePane& pane) override { return reinterpret_cast<ISegmentPane*>(&pane); }
};

// While it lives: the frame is the thread's main window and makes its segment manager and the
// panes are bridged. The segments the manager lists are deleted with the frame, before the
// services go.
class FrameWithAreas {
public:
    FrameWithAreas()
    {
        RegisterScreenSegmentServices();
        workspacetest::UseWorkspaceNeighbours(std::make_shared<PaneBridgeServices>());
        m_threadFrame = std::make_unique<ThreadFrame>(m_frame.get());
    }
    ~FrameWithAreas()
    {
        m_threadFrame.reset();
        m_frame.reset();
        workspacetest::UseWorkspaceNeighbours(nullptr);
        SetScreenSegmentServices(nullptr);
    }
    FrameWithAreas(const FrameWithAreas&) = delete;
    FrameWithAreas& operator=(const FrameWithAreas&) = delete;

    AreasFrame& Frame() { return *m_frame; }
    CSegmentManager& Manager() { return *AsSegmentManager(m_frame->GetSegmentManager()); }

private:
    std::unique_ptr<AreasFrame> m_frame = std::make_unique<AreasFrame>();
    std::unique_ptr<ThreadFrame> m_threadFrame;
};

}
