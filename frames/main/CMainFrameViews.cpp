/*
 * Answers two questions about views and passes view and thumbnail changes on to what depends on
 * them. One query decides whether a zoom mode can be used on the current monitors, the other finds
 * the 3D view that belongs to the active view. The view handlers combine the generic frame's own
 * handling with updates of the projection parameters, the visible cine pages and the magnifier.
 * The thumbnail handlers pass their notification values on to the palettes.
 */
#include "frames/main/CMainFrame.h"

#include "frames/generic/ViewModes.h"
#include "frames/neighbours/Monitors.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/SeriesBase_C.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::array kRoiSourceViewTypes{frames::ViewType::Image, frames::ViewType::Section,
                                         frames::ViewType::FusionImage, frames::ViewType::FusionSection};

// Zoom modes measured in millimetres on the screen (true size, right size), which need
// calibrated monitors.
constexpr int kTrueSizeZoom = 1;
constexpr int kRightSizeZoom = 2;

// The cine pages of the tools panel.
constexpr std::array<UINT, 2> kCinePages{frames::kCine1SubDialogId, frames::kCine2SubDialogId};
}

// Returns the mode to use, with 0 as the fallback. With two monitors in use and both calibrated,
// mode 1 stays 1; with one of them calibrated it becomes 0. Modes other than 1 and 2 pass through
// without looking at the monitors.
int CMainFrame::ValidateZoomMode(int mode)
{
    if (mode != kTrueSizeZoom && mode != kRightSizeZoom)
        return mode;
    state::Monitors* monitors = Global_C::Instance().GetMonitors();
    if (monitors == nullptr)
        return 0;
    // Only the counts decide: a view whose monitor has no calibrated pixel size falls back to
    // fit-to-view itself, so true size never shows a wrong size.
    MonitorServices& services = GetMonitorServices();
    return services.GetCalibratedMonitorCount(*monitors) == services.GetUsedMonitorCount(*monitors) ? mode : 0;
}

// A 3D view is its own target, so it is tested before the list, which does not contain that type.
// A listed type leads to the 3D view of its series; null means no target, so callers must check.
IFrameView* CMainFrame::GetRoiTargetView()
{
    IFrameView* active = GetActiveView();
    if (active == nullptr)
        return nullptr;
    const std::uint32_t type = active->GetViewType();
    if (frames::ToViewType(type) == frames::ViewType::ThreeD)
        return active;
    if (std::find(kRoiSourceViewTypes.begin(), kRoiSourceViewTypes.end(), frames::ToViewType(type)) ==
        kRoiSourceViewTypes.end())
        return nullptr;
    return Find3DViewOfSeries(active);
}

void CMainFrame::OnViewActivated(IFrameView* view)
{
    CGenericFrameWnd::OnViewActivated(view);
    // The projection parameters follow the active view.
    UpdateMIPCreateInfo(m_mipCreateInfo, view, nullptr);
}

void CMainFrame::OnViewImageChanged(IFrameView* view)
{
    if (view == nullptr)
        return;
    CWnd* window = view->GetWnd();
    // A view without a live window stops here, before the generic frame's handling as well.
    if (window == nullptr || ::IsWindow(window->GetSafeHwnd()) == FALSE)
        return;
    CGenericFrameWnd::OnViewImageChanged(view);
    if (m_pToolsDlg != nullptr) {
        ToolsPanelServices& panel = GetToolsPanelServices();
        for (const UINT id : kCinePages) {
            CWnd* page = panel.GetSubDialog(*m_pToolsDlg, id);
            if (page == nullptr || ::IsWindowVisible(page->GetSafeHwnd()) == FALSE)
                continue;
            if (CToolsCineTab* cine = panel.AsCineTab(*page); cine != nullptr)
                panel.RefreshCineTab(*cine);
        }
    }
    // Runs whether or not the tools panel exists; a view with a child pane is left out.
    if (view->GetViewMode() == frames::VM_ACTIVE_MAGNIFY && !view->HasChildPane())
        UpdateMagnifier(view, true);
}

void CMainFrame::OnThumbnailDisplayValue(UINT_PTR, UINT_PTR second)
{
    ThumbnailPaletteServices& palettes = GetThumbnailPaletteServices();
    // A copy: a palette may go while it repaints.
    for (CThumbnailPaletteWnd* palette : std::vector(GetThumbnailPalettes()))
        palettes.ApplyDisplayValue(*palette, second);
}

void CMainFrame::OnThumbnailLayoutChanged(UINT_PTR first, UINT_PTR second)
{
    ThumbnailPaletteServices& palettes = GetThumbnailPaletteServices();
    for (CThumbnailPaletteWnd* palette : std::vector(GetThumbnailPalettes())) {
        // A nonzero first value invalidates the palette from 0 and leaves the second value unused;
        // only a zero first value applies the second.
        if (first != 0)
            palettes.InvalidateFrom(*palette, 0);
        else
            palettes.ApplySecondDisplayValue(*palette, second);
    }
}
