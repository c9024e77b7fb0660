// The main frame's contour clipboard: the selected contour cut to the clipboard in the active
// bitmap view's coordinates, the clipboard's outline pasted onto the view's plane, onto every
// plane of the structure's series or as a floating contour that follows the mouse, and the copy
// command, which copies a selected contour rather than the view.
#include "app/core/CQuenryApp.h"
#include "app/state/Global_C.h"
#include "core/geometry/Polygon3.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/ContourClipboard.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

// The window the clipboard is opened for: the application's main window.
HWND ContourClipboardOwner()
{
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

UINT ContourClipboardFormat()
{
    return Global_C::Instance().GetPolygonClipboardFormat();
}

// The outline the clipboard holds, as the paste commands read it.
std::optional<zolib::Polygon> ReadClipboardContour()
{
    return frames::ReadContourFromClipboard(ContourClipboardOwner(), ContourClipboardFormat());
}

// The active view when it is a bitmap view.
IFrameView* ContourBitmapView(CMainFrame& frame)
{
    IFrameView* view = frame.GetActiveView();
    return view != nullptr && view->AsFrameBitmapView() != nullptr ? view : nullptr;
}

// The centre of the outline's bounding box, each coordinate the integer midpoint.
POINT ContourBoxCentre(const zolib::Polygon& outline)
{
    zolib::Polygon copy(outline);
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    copy.GetBounds(left, top, right, bottom);
    const auto whole = [](double value) { return static_cast<LONG>(std::lround(value)); };
    return POINT{(whole(left) + whole(right)) / 2, (whole(top) + whole(bottom)) / 2};
}

}

bool CMainFrame::CopySelectedContourToClipboard(IFrameView& view)
{
    const ContourRef_C selected = Global_C::Instance().GetSelectedContour();
    const zolib::Polygon3* polygon = selected.GetPolygon();
    if (polygon == nullptr)
        return false;
    zolib::Polygon outline;
    for (int i = 0; i < polygon->GetSize(); ++i) {
        const std::optional<zolib::Point2> point = view.ToViewCoordinates(polygon->GetPoint(i));
        if (!point)
            return false;
        outline.AddPoint(*point);
    }
    return frames::PutContourOnClipboard(ContourClipboardOwner(), ContourClipboardFormat(), outline);
}

void CMainFrame::OnContourCut()
{
    IFrameView* view = ContourBitmapView(*this);
    const ContourRef_C selected = Global_C::Instance().GetSelectedContour();
    if (view == nullptr || !selected.IsValid())
        return;
    // A contour that did not reach the clipboard stays where it is.
    if (!CopySelectedContourToClipboard(*view))
        return;
    RoiServices& rois = GetRoiServices();
    if (selected.GetStructure()->HasGeometry() && rois.HasValidEditOutline())
        rois.DeleteSelectedContour();
}

void CMainFrame::OnUpdateContourCut(CCmdUI* cmdUI)
{
    const bool enabled = ContourBitmapView(*this) != nullptr && Global_C::Instance().GetSelectedContour().IsValid();
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

void CMainFrame::PasteContour(bool allPlanes)
{
    IFrameView* view = ContourBitmapView(*this);
    RoiServices& rois = GetRoiServices();
    const utility::intrusive_ptr<IStructure> structure = rois.GetCurrentStructure();
    if (view == nullptr || !structure)
        return;
    const std::optional<zolib::Polygon> outline = ReadClipboardContour();
    if (!outline)
        return;
    rois.PasteOutline(*structure, *outline, *view, rois.GetContourMode(), allPlanes);
}

void CMainFrame::OnContourPaste(UINT id)
{
    if (id == ID_TOOLS_CONTOUR_PASTE) {
        PasteContour(false);
        return;
    }
    if (id == ID_TOOLS_CONTOUR_PASTE_ALLSLICES) {
        IFrameView* view = GetActiveView();
        if (view != nullptr && frames::ToViewType(view->GetViewType()) == frames::ViewType::Image)
            PasteContour(true);
        return;
    }
    // The floating paste: the outline follows the mouse until the user drops it.
    IFrameView* view = ContourBitmapView(*this);
    RoiServices& rois = GetRoiServices();
    if (view == nullptr || !rois.GetCurrentStructure())
        return;
    const std::optional<zolib::Polygon> outline = ReadClipboardContour();
    if (!outline || !rois.SetEditOutline(*outline, *view))
        return;
    SetViewMode(view, frames::VM_ACTIVE_ROI_MANIPULATE);
    const POINT centre = ContourBoxCentre(*outline);
    if (!rois.StartContourMove(*view, centre))
        return;
    POINT screen = centre;
    if (CWnd* window = view->GetWnd(); window != nullptr)
        ::ClientToScreen(window->GetSafeHwnd(), &screen);
    ::SetCursorPos(screen.x, screen.y);
    view->Invalidate(false);
}

bool CMainFrame::CanPasteContour()
{
    IFrameView* view = GetActiveView();
    const utility::intrusive_ptr<IStructure> structure = GetRoiServices().GetCurrentStructure();
    return view != nullptr && structure && CanEditContoursInView(view, structure) &&
           IsClipboardFormatAvailable(ContourClipboardFormat()) != FALSE;
}

void CMainFrame::OnUpdateContourPaste(CCmdUI* cmdUI)
{
    bool enabled = CanPasteContour();
    if (enabled && cmdUI->m_nID == ID_TOOLS_CONTOUR_PASTE_ALLSLICES)
        enabled = frames::ToViewType(GetActiveView()->GetViewType()) == frames::ViewType::Image;
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

void CMainFrame::OnEditCopy()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    if (ContourBitmapView(*this) != nullptr && Global_C::Instance().GetSelectedContour().IsValid()) {
        CopySelectedContourToClipboard(*view);
        return;
    }
    if (!view->CopyViewToClipboard()) {
        const std::wstring text = LoadStringText(IDS_COPY_VIEW_FAILED_MISSING_IMAGEDATA);
        MessageBoxW(GetSafeHwnd(), text.c_str(), nullptr, MB_OK | MB_ICONERROR);
    }
}

void CMainFrame::OnUpdateEditCopy(CCmdUI* cmdUI)
{
    cmdUI->Enable(CQuenryApp::HasOpenStudies(true) ? TRUE : FALSE);
}
