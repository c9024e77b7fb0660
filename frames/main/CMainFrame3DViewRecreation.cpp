// 3D views made again for the monitor they show on now: after a display change every 3D view,
// after a 3D view found itself on another monitor the views made for another one. A view that
// cannot be made again is reported and its cell emptied; the others go on.
#include "frames/main/CMainFrame.h"

#include "frames/main/MainFrameMessages.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "platform/resources/WaitCursor.h"

#include <string>
#include <vector>

LRESULT CMainFrame::OnRecreate3DViews(WPARAM wParam, LPARAM lParam)
{
    const auto requested = reinterpret_cast<HMONITOR>(wParam);
    IFrameView* movedView = GetViewBaseServices().ViewFromMessageValue(static_cast<UINT_PTR>(lParam));
    ThreeDViewServices& threeD = GetThreeDViewServices();
    std::vector<IFramePane*> panes;
    GetPanes(panes);
    for (IFramePane* pane : panes) {
        if (pane == nullptr)
            continue;
        const std::vector<IFrameView*> cells = pane->GetCellViews();
        for (int cell = 0; cell < static_cast<int>(cells.size()); ++cell) {
            IFrameView* view = cells[static_cast<std::size_t>(cell)];
            if (view == nullptr || !frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::ThreeD))
                continue;
            C3DView* old = view->As3DView();
            if (old == nullptr)
                continue;
            HMONITOR monitor = requested;
            if (requested != nullptr) {
                // A view made before it knew its monitor takes this one and stays as it is.
                const HMONITOR recorded = threeD.GetMonitor(*old);
                if (recorded == nullptr) {
                    threeD.SetMonitor(*old, requested);
                    continue;
                }
                if (recorded == requested || (movedView != nullptr && movedView != view))
                    continue;
            } else {
                CWnd* window = view->GetWnd();
                monitor =
                    ::MonitorFromWindow(window != nullptr ? window->GetSafeHwnd() : nullptr, MONITOR_DEFAULTTONEAREST);
            }
            const platform::WaitCursor wait;
            IFrameView* created = threeD.Recreate3DView(*old, *pane);
            C3DView* fresh = created != nullptr ? created->As3DView() : nullptr;
            if (fresh == nullptr) {
                const std::wstring text = LoadStringText(IDS_FAILED_CREATE_3DVIEW_W32_OBJ);
                MessageBoxW(GetSafeHwnd(), text.c_str(), nullptr, MB_OK | MB_ICONERROR);
                pane->ClearView(cell);
                continue;
            }
            threeD.SetMonitor(*fresh, monitor);
            threeD.CopyViewState(*fresh, *old);
            const std::uint32_t flags = threeD.GetDisplayFlags(*old);
            // The old view goes with the replacement: only the new one is used from here on.
            pane->ReplaceCellView(cell, created, true, true);
            threeD.SetDisplayFlags(*fresh, flags);
        }
    }
    return 0;
}
