#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include "frames/roles/IFrameView.h"
#include "platform/mfc/core/CWnd.h"
#include "ui/neighbours/WorkingAreas.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/layouts/LayoutRecordServices.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <memory>
#include <optional>

// --- The frame's working area and the windows -------------------------------------------------------

namespace {

// What the interface library asks of the working areas.
class WorkingAreaWindowQueries final : public ui::WorkingAreaServices {
public:
    bool IsWorkingAreaFrameWnd(CWnd& window) override { return IsWorkingAreaFrameWindowObject(&window); }
    // No waveform working area holds a current waveform yet.
    std::optional<WaveformAttributes> GetEmbeddedWaveformOfView(CWnd&) override { return std::nullopt; }
};

}

IFrameWorkingArea* WorkspaceWorkingAreaServices::CreateWorkingArea(int kind, int variant)
{
    // The frames hand over their two constructor integers: the pane tag and the pane kind.
    return new CWorkingAreaWnd(kind, variant);
}

void WorkspaceWorkingAreaServices::DeleteWorkingArea(IFrameWorkingArea* frameArea)
{
    CWorkingAreaWnd* area = ToWorkingAreaWnd(frameArea);
    if (area == nullptr)
        return;
    // The window goes first, while the object still answers its own destroy message.
    if (area->GetSafeHwnd() != nullptr)
        area->DestroyWindow();
    delete area;
}

IFramePane* WorkspaceWorkingAreaServices::GetPaneOfWindow(HWND window)
{
    return window != nullptr ? dynamic_cast<CMultipleViewPane*>(CWnd::FromHandlePermanent(window)) : nullptr;
}

void RegisterWorkingAreaServices()
{
    SetWorkingAreaServices(std::make_unique<WorkspaceWorkingAreaServices>());
    SetLayoutServices(MakeLayoutRecordServices());
    ui::SetWorkingAreaServices(std::make_unique<WorkingAreaWindowQueries>());
}
