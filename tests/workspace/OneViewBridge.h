#pragma once
// The view folders' bridge for one frame view, as the tests of the frames' calls register it:
// each segments' view has a frames' view of its own, which only the bridge maps back. It measures
// nothing.
#include "tests/frames/fakes/FakeView.h"
#include "tests/workspace/StandInValueRatio.h"
#include "workspace/segments/ISegmentView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <map>
#include <memory>

namespace workspacetest {

// The frames' views of the segments' views, each made on first ask; they live as long as the
// process.
inline std::map<ISegmentView*, std::unique_ptr<framestest::FakeView>>& FrameViews()
{
    static std::map<ISegmentView*, std::unique_ptr<framestest::FakeView>> views;
    return views;
}

inline IFrameView& FrameViewOf(ISegmentView& view)
{
    std::unique_ptr<framestest::FakeView>& frameView = FrameViews()[&view];
    if (!frameView)
        frameView = std::make_unique<framestest::FakeView>();
    return *frameView;
}

// The segments' view whose frames' view this is; null for another.
inline ISegmentView* SegmentViewOf(IFrameView& view)
{
    for (const auto& [segmentView, frameView] : FrameViews()) {
        if (frameView.get() == &view)
            return segmentView;
    }
    return nullptr;
}

class OneViewBridge final : public workspacetest::WorkspaceNeighbours {
public:
    explicit OneViewBridge(ISegmentView& view) : m_view(view) {}
    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    ISegmentView* AsSegmentView(IFrameView& view) override { return &view == &FrameViewOf(m_view) ? &m_view : nullptr; }
    static IFrameView& FrameViewOf(ISegmentView& view) { return workspacetest::FrameViewOf(view); }

private:
    ISegmentView& m_view;
    StandInValueRatio m_ratio;
};

// Registers the bridge while it lives; the services registered before come back afterwards.
class RegisteredBridge {
public:
    explicit RegisteredBridge(ISegmentView& view) : m_previous(workspacetest::CurrentWorkspaceNeighbours())
    {
        workspacetest::UseWorkspaceNeighbours(std::make_shared<OneViewBridge>(view));
    }
    ~RegisteredBridge() { workspacetest::UseWorkspaceNeighbours(m_previous); }
    RegisteredBridge(const RegisteredBridge&) = delete;
    RegisteredBridge& operator=(const RegisteredBridge&) = delete;

private:
    std::shared_ptr<workspacetest::WorkspaceNeighbours> m_previous;
};

}
