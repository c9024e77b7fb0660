// The main frame's view-tool commands: the tool buttons that choose the mouse tool of every view,
// the display shutters, and resetting, clearing and inverting a view as a whole. The tools only
// switch the frame's view mode; what a tool does under the mouse is the views' business.
#include "frames/main/CMainFrame.h"

#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// What must hold before a tool button switches its tool.
enum class ViewToolGuard {
    None,
    SeriesOpen, // the open studies hold a series
    ActiveView,
};

// When a tool button is enabled.
enum class ViewToolEnabling {
    SeriesOpen, // the open studies hold a series
    Offered,    // the active view offers the tool
    Stack,      // offered, or the stack tool is in effect (it can always be switched off)
    Shutter,    // the shutter rule
};

struct ViewToolButton {
    UINT id;
    int tool;
    ViewToolGuard guard;
    ViewToolEnabling enabling;
};

constexpr ViewToolButton kViewToolButtons[] = {
    {ID_POINT_SEL, frames::VM_POINT_SELECTION, ViewToolGuard::SeriesOpen, ViewToolEnabling::SeriesOpen},
    {ID_PAN_IMG, frames::VM_MOVE, ViewToolGuard::SeriesOpen, ViewToolEnabling::Offered},
    {ID_ROTATE, frames::VM_ROTATE, ViewToolGuard::SeriesOpen, ViewToolEnabling::Offered},
    {ID_A_ZOOM_IMG, frames::VM_ZOOM, ViewToolGuard::SeriesOpen, ViewToolEnabling::Offered},
    {ID_ZOOM_RECT, frames::VM_ZOOM_RECT, ViewToolGuard::SeriesOpen, ViewToolEnabling::SeriesOpen},
    {ID_GRAY_MODE, frames::VM_GRAY, ViewToolGuard::SeriesOpen, ViewToolEnabling::Offered},
    {ID_GRAY_RECT, frames::VM_GRAY_RECT, ViewToolGuard::SeriesOpen, ViewToolEnabling::Offered},
    {ID_SECT_PLANE_MOVE, frames::VM_SECT_PLANE_MOVE, ViewToolGuard::SeriesOpen, ViewToolEnabling::SeriesOpen},
    {ID_MAGNIFY, frames::VM_MAGNIFY, ViewToolGuard::None, ViewToolEnabling::Offered},
    {ID_STACK, frames::VM_STACK, ViewToolGuard::SeriesOpen, ViewToolEnabling::Stack},
    {ID_SHUTTER_RECTANGLE, frames::VM_SHUTTER_RECTANGLE, ViewToolGuard::ActiveView, ViewToolEnabling::Shutter},
    {ID_SHUTTER_ELLIPSE, frames::VM_SHUTTER_ELLIPSE, ViewToolGuard::ActiveView, ViewToolEnabling::Shutter},
};

// The on-demand load status of a view whose images are still on their way.
constexpr int kStillLoading = 3;

const ViewToolButton* FindViewToolButton(UINT id)
{
    const auto* found = std::find_if(std::begin(kViewToolButtons), std::end(kViewToolButtons),
                                     [id](const ViewToolButton& button) { return button.id == id; });
    return found != std::end(kViewToolButtons) ? found : nullptr;
}

bool SeriesOpen()
{
    return CQuenryApp::HasOpenStudies(false);
}

bool StudyOpen()
{
    return CQuenryApp::HasOpenStudies(true);
}

bool Offers(IFrameView* view, int tool)
{
    return view != nullptr && view->IsActionAvailable(tool);
}

// Whether a shutter can be drawn on the view now: a section view holding a computed section, or
// an image view showing a series whose cine is not playing.
bool TakesShutter(IFrameView* view)
{
    if (view == nullptr)
        return false;
    if (CSectionView* section = GetSectionViewServices().AsSectionView(*view))
        return GetSectionViewServices().HasSectionImage(*section);
    IFrameImageView* image = view->AsFrameImageView();
    if (image == nullptr)
        return false;
    CViewContext* context = view->GetViewContext();
    return context != nullptr && context->GetCurrentSeries() && !image->IsCinePlaying();
}

// Whether what the view shows has arrived: it is not loading and did not end without content.
bool ShowsLoadedContent(IFrameView& view)
{
    return view.GetLoadStatus() != kStillLoading && !view.IsContentUnavailable();
}

// Whether the view is a kind of view that the clear command empties.
bool CanBeCleared(IFrameView& view)
{
    CViewContext* context = view.GetViewContext();
    if (context == nullptr)
        return frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::Analysis);
    if (!context->GetCurrentSeries())
        return false;
    SectionViewServices& sections = GetSectionViewServices();
    return sections.AsSectionView(view) != nullptr || view.AsFrameImageView() != nullptr ||
           view.As3DView() != nullptr || sections.AsReprojectionView(view) != nullptr;
}

}

void CMainFrame::OnViewToolCommand(UINT id)
{
    const ViewToolButton* button = FindViewToolButton(id);
    if (button == nullptr)
        return;
    IFrameView* view = GetActiveView();
    switch (button->guard) {
    case ViewToolGuard::None:
        break;
    case ViewToolGuard::SeriesOpen:
        if (!SeriesOpen())
            return;
        break;
    case ViewToolGuard::ActiveView:
        if (view == nullptr)
            return;
        break;
    }
    // A new shutter replaces the one the view has.
    if (button->enabling == ViewToolEnabling::Shutter) {
        if (view->HasShutter())
            view->DeleteShutter();
    }
    ToggleViewMode(view, button->tool);
}

void CMainFrame::OnUpdateViewToolCommand(CCmdUI* cmdUI)
{
    const ViewToolButton* button = cmdUI != nullptr ? FindViewToolButton(cmdUI->m_nID) : nullptr;
    if (button == nullptr)
        return;
    const int effective = frames::EffectiveViewMode(GetViewMode(), GetLastViewMode());
    bool checked = frames::IsViewMode(effective, button->tool, true);
    IFrameView* view = GetActiveView();
    bool enabled = false;
    switch (button->enabling) {
    case ViewToolEnabling::SeriesOpen:
        enabled = SeriesOpen();
        break;
    case ViewToolEnabling::Offered:
        enabled = Offers(view, button->tool);
        break;
    case ViewToolEnabling::Stack:
        enabled = effective == frames::VM_STACK || Offers(view, button->tool);
        break;
    case ViewToolEnabling::Shutter:
        // While the shutter tool itself is in effect its button stays usable whatever the view,
        // so that it can always be switched off; its drag (the odd code) does not count here. A
        // disabled shutter button is never checked.
        enabled = StudyOpen() && (effective == button->tool || TakesShutter(view));
        checked = checked && enabled;
        break;
    }
    cmdUI->Enable(enabled ? TRUE : FALSE);
    cmdUI->SetCheck(checked ? 1 : 0);
}

void CMainFrame::OnDeleteShutter()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    view->DeleteShutter();
    view->Invalidate(false);
}

void CMainFrame::OnUpdateDeleteShutter(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    cmdUI->Enable(StudyOpen() && view != nullptr && view->HasShutter() ? TRUE : FALSE);
}

void CMainFrame::OnResetView()
{
    IFrameView* view = GetActiveView();
    if (!StudyOpen() || view == nullptr)
        return;
    view->ResetViewInScope(true);
    NotificationManagerHolder::Get().Send(NotificationCode::ViewReset, 0, 0, 1);
}

void CMainFrame::OnUpdateResetView(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    bool enabled = StudyOpen() && view != nullptr && ShowsLoadedContent(*view);
    if (enabled) {
        // A view of series objects must show a series or an object.
        if (CViewContext* context = view->GetViewContext())
            enabled = context->GetCurrentSeries() || context->GetCurrentImage();
    }
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

void CMainFrame::OnClearView()
{
    IFramePane* pane = GetActivePane();
    if (pane == nullptr)
        return;
    if (const int cell = pane->GetSelectedCell(); cell >= 0)
        pane->ClearView(cell);
}

void CMainFrame::OnUpdateClearView(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    bool enabled = StudyOpen() && view != nullptr && CanBeCleared(*view);
    if (enabled) {
        IFrameSegment* segment = view->GetFrameSegment();
        enabled = segment != nullptr && !GetScreenSegmentServices().IsLinkedPair(*segment);
    }
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

void CMainFrame::OnClearAllViews()
{
    std::vector<IFramePane*> panes;
    GetPanes(panes);
    for (IFramePane* pane : panes) {
        if (pane != nullptr)
            pane->ClearAllViews();
    }
    // The command states and the title follow the emptied panes at once.
    if (CWinApp* application = AfxGetApp(); application != nullptr)
        application->OnIdle(0);
}

void CMainFrame::OnInvertView()
{
    InvertActiveView();
}

void CMainFrame::OnUpdateInvertView(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveSeriesView(true);
    if (view == nullptr) {
        cmdUI->Enable(FALSE);
        return;
    }
    cmdUI->Enable(ShowsLoadedContent(*view) && view->IsActionAvailable(frames::VM_GRAY) ? TRUE : FALSE);
    cmdUI->SetCheck(view->IsInverted() ? 1 : 0);
}
