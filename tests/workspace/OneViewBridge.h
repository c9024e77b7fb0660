#pragma once
// The view folders' bridge for one frame view, as the tests of the frames' calls register it:
// the stand-in view's own address stands for the frame's view object. It measures nothing.
#include "workspace/ISegmentView.h"
#include "workspace/WorkspaceServices.h"

#include <memory>

namespace workspacetest {

class OneViewBridge final : public WorkspaceServices, public IValueRatio {
public:
    explicit OneViewBridge(ISegmentView& view) : m_view(view) {}
    IValueRatio& GetThreadValueRatio() override { return *this; }
    bool IsClosed() const override { return false; }
    Side GetSide(int) const override { return {}; }
    void SetSide(const std::shared_ptr<IMeasuredRegion>&, ISegmentView*) override {}
    ISegmentView* AsSegmentView(CBaseView& view) override { return &view == &FrameViewOf(m_view) ? &m_view : nullptr; }
    static CBaseView& FrameViewOf(ISegmentView& view) { return *reinterpret_cast<CBaseView*>(&view); }

private:
    ISegmentView& m_view;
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
