#pragma once
// The view folders' bridge for one frame view, for tests of the frames' calls: the stand-in
// view's own address stands for the frame's view object. It measures nothing.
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

// Registers the bridge while it lives.
class RegisteredBridge {
public:
    explicit RegisteredBridge(ISegmentView& view) { WorkspaceServices::Register(std::make_shared<OneViewBridge>(view)); }
    ~RegisteredBridge() { WorkspaceServices::Register(nullptr); }
    RegisteredBridge(const RegisteredBridge&) = delete;
    RegisteredBridge& operator=(const RegisteredBridge&) = delete;
};

}
