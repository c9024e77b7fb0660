#pragma once
// The view folders' bridge for one frame view, as the tests of the frames' calls register it:
// the stand-in view's own address stands for the frame's view object. It measures nothing.
#include "tests/workspace/StandInValueRatio.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/services/WorkspaceServices.h"

#include <memory>

namespace workspacetest {

class OneViewBridge final : public WorkspaceServices {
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
    explicit RegisteredBridge(ISegmentView& view) : m_previous(WorkspaceServices::Get())
    {
        WorkspaceServices::Register(std::make_shared<OneViewBridge>(view));
    }
    ~RegisteredBridge() { WorkspaceServices::Register(m_previous); }
    RegisteredBridge(const RegisteredBridge&) = delete;
    RegisteredBridge& operator=(const RegisteredBridge&) = delete;

private:
    std::shared_ptr<WorkspaceServices> m_previous;
};

}
