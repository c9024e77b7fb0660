#pragma once
// The view folders' bridge for one frame view, as the tests of the frames' calls register it:
// the stand-in view's own address stands for the frame's view object. It measures nothing.
#include "tests/workspace/StandInValueRatio.h"
#include "workspace/segments/ISegmentView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <memory>

namespace workspacetest {

class OneViewBridge final : public workspacetest::WorkspaceNeighbours {
public:
    explicit OneViewBridge(ISegmentView& view) : m_view(view) {}
    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    ISegmentView* AsSegmentView(CBaseView& view) override { return &view == &FrameViewOf(m_view) ? &m_view : nullptr; }
    static CBaseView& FrameViewOf(ISegmentView& view) { return *reinterpret_cast<CBaseView*>(&view); }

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
