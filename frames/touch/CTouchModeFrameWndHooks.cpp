// The touch-mode frame's hooks: the view modes the touch pages allow, the panel following the
// active view and the open studies, clearing the active pane and the function-key presets.
#include "frames/touch/CTouchModeFrameWnd.h"

#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/StoredWindowLevelPreset.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameView.h"
#include "frames/touch/CTouchModeCineTabDlg.h"
#include "frames/touch/CTouchModeGenericDlg.h"
#include "frames/touch/CTouchModeLayoutTabDlg.h"
#include "frames/touch/CTouchModeWLTabDlg.h"
#include "frames/touch/CTouchModeZoomTabDlg.h"
#include "objectmodel/ImageList_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/WindowFunctions.h"
#include "settings/ModalitySettings.h"
#include "studies/StudiesContainer_C.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <optional>

namespace {

// The preset types whose values are SUV values.
constexpr std::int32_t kTouchSuvPresetTypes[] = {4, 5};

// The first series of the open studies in the touch panel's series order: studies in the
// thumbnail order, each study's series in its display order; null when none is open.
utility::intrusive_ptr<odm::SeriesBase_C> FirstOpenSeries()
{
    // No global state counts as no open studies, so the result is null and callers show nothing.
    Global_C* state = Global_C::Existing();
    if (state == nullptr)
        return nullptr;
    const auto studies = state->GetOpenStudies().GetSortedStudies();
    for (const utility::intrusive_ptr<Study_C>& study : *studies) {
        if (!study)
            continue;
        // A study without a usable series doesn't end the search: the loop goes on to the next
        // study, so the result can come from the second or a later one.
        for (const auto& series : study->GetSeriesDict().GetSortedSeriesList(false)) {
            if (series)
                return series;
        }
    }
    return nullptr;
}

}

// --- View modes --------------------------------------------------------------------------------

BOOL CTouchModeFrameWnd::SetFrameViewMode(int mode)
{
    // The test comes before the generic hook, so a refused mode leaves the frame's mode as it was.
    // Only move, zoom and window/level are matched with true as the last argument; the neutral
    // mode is matched with false.
    const bool allowed =
        frames::IsViewMode(mode, frames::VM_UNKNOWN, false) || frames::IsViewMode(mode, frames::VM_MOVE, true) ||
        frames::IsViewMode(mode, frames::VM_ZOOM, true) || frames::IsViewMode(mode, frames::VM_GRAY, true);
    if (!allowed)
        return FALSE;
    return CGenericFrameWnd::SetFrameViewMode(mode);
}

// OnObjectUpdated calls this on each update, so a mode set in another way lasts only until the
// next update, when the selected tab's mode replaces it.
void CTouchModeFrameWnd::ApplyTabViewMode()
{
    if (m_panel == nullptr || !CQuenryApp::HasOpenStudies(true))
        return;
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    const CSetupPage* page = m_panel->GetSelectedPage();
    if (page == nullptr)
        return;
    int mode = 0;
    // Pages are told apart by pointer and not by tab index, so a tab that could not be added does
    // not shift the others' modes. The zoom tab selects moving; the layout and cine tabs select
    // the neutral mode.
    if (page == m_panel->GetWindowLevelPage())
        mode = frames::VM_GRAY;
    else if (page == m_panel->GetZoomPage())
        mode = frames::VM_MOVE;
    else if (page == m_panel->GetLayoutPage() || page == m_panel->GetCinePage())
        mode = frames::VM_UNKNOWN;
    else
        return;
    SetViewMode(view, mode);
}

// --- The panel's calls ---------------------------------------------------------------------------

void CTouchModeFrameWnd::StopCineForPanel()
{
    if (m_panel != nullptr)
        if (CTouchModeCineTabDlg* cine = m_panel->GetCinePage(); cine != nullptr)
            cine->StopCine();
}

void CTouchModeFrameWnd::ApplyViewZoomPanToSegment(IFrameView* view)
{
    if (view == nullptr)
        return;
    // The pane's segment spans the pane's cells, so every view of the pane follows.
    IFramePane* pane = view->GetFramePane();
    if (pane == nullptr)
        return;
    if (IFrameSegment* segment = pane->GetFrameSegment(); segment != nullptr)
        segment->OnViewZoomPanChanged(*view);
}

// --- Views and objects ---------------------------------------------------------------------------

void CTouchModeFrameWnd::OnViewActivated(IFrameView* view)
{
    IFrameImageView* imageView = view != nullptr ? view->AsFrameImageView() : nullptr;
    // For an empty view or one that shows no images, neither the generic hook nor the panel hears
    // of the activation, so the panel keeps its last series and image.
    if (imageView == nullptr || view->IsEmpty())
        return;
    // The generic hook goes first because the panel's handler ignores the message's values and
    // reads the frame's active view instead.
    CGenericFrameWnd::OnViewActivated(view);
    if (m_panel != nullptr)
        NotificationManagerHolder::Get().SendTo(*m_panel,
                                                static_cast<std::uint32_t>(NotificationCode::ActiveViewChanged));
}

void CTouchModeFrameWnd::OnViewDisplayChanged(IFrameView* view)
{
    // The panel's own notification map has no entry for this code, so its window/level page is
    // refreshed by the direct call below.
    NotificationManagerHolder::Get().Send(NotificationCode::ZoomModeChanged,
                                          GetViewBaseServices().ViewToMessageValue(view));
    // The panel refreshes its window/level page only while the page has a window.
    if (m_panel != nullptr)
        m_panel->RefreshWindowLevelPage();
}

void CTouchModeFrameWnd::OnSeriesChanged(const SeriesPtr& series, int changeKind)
{
    // Only zero or non-zero survives: a change kind of 3 reaches the generic hook as 1.
    OnObjectUpdated(series, changeKind != 0);
}

void CTouchModeFrameWnd::OnOpenStudiesChanged(const StudiesContentChanges&, bool)
{
    RefreshDisplays();
}

void CTouchModeFrameWnd::RefreshDisplays()
{
    // The null series stands for all series, and the true flag lets an empty active view be
    // filled.
    OnObjectUpdated(nullptr, true);
}

void CTouchModeFrameWnd::ShowFirstOpenImage()
{
    IFrameView* view = GetActiveView();
    IFramePane* pane = GetActivePane();
    if (view == nullptr || pane == nullptr)
        return;
    CViewContext* context = view->GetViewContext();
    // The active view decides whether anything is shown: it must be empty and its context must
    // have no current image. The picture itself goes to cell 0 of the active pane.
    if (context == nullptr || context->GetCurrentImage() || !view->IsEmpty())
        return;
    const SeriesPtr series = FirstOpenSeries();
    if (!series)
        return;
    IFrameView* first = pane->GetCellView(0);
    if (first == nullptr)
        return;
    utility::intrusive_ptr<odm::Image> image;
    if (const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList(); images)
        image = images->GetAt(0);
    // Without a first image the frame is handed the series alone.
    if (image)
        pane->ShowImageInView(*first, image);
    else
        DisplayImage(first, nullptr, series, 0);
}

void CTouchModeFrameWnd::OnObjectUpdated(const SeriesPtr& series, bool flag)
{
    // The view is filled before the panel is updated, because the panel's image buttons depend on
    // whether the active view can scroll.
    if (flag)
        ShowFirstOpenImage();
    if (m_panel != nullptr)
        m_panel->UpdateControls(true);
    ApplyTabViewMode();
    // The generic version is named explicitly: this class's own OnSeriesChanged calls
    // OnObjectUpdated, so an unqualified call would recurse without end.
    CGenericFrameWnd::OnSeriesChanged(series, flag ? 1 : 0);
}

void CTouchModeFrameWnd::OnClearAllViews()
{
    IFramePane* pane = GetActivePane();
    if (pane == nullptr)
        return;
    // The selected view goes back to the neutral mode before its pane is cleared, while it still
    // has its content.
    if (IFrameView* selected = pane->GetSelectedCellView(); selected != nullptr)
        SetViewMode(selected, frames::VM_UNKNOWN);
    pane->ClearAllViews();
}

// --- Function-key presets ------------------------------------------------------------------------

void CTouchModeFrameWnd::OnWindowLevelPresetKey(UINT id)
{
    // Turns the command into the number of the function key: ID_WL_PRESET_F2 gives 2, and the
    // identifier three higher gives 5. This relies on the identifiers being consecutive.
    const int key = static_cast<int>(id) - (ID_WL_PRESET_F2 - 2);
    IFrameView* view = GetActiveView();
    if (m_ownerFrame == nullptr || view == nullptr)
        return;
    IFrameImageView* imageView = view->AsFrameImageView();
    CWnd* window = view->GetWnd();
    CViewContext* context = view->GetViewContext();
    if (imageView == nullptr || window == nullptr || ::IsWindow(window->GetSafeHwnd()) == FALSE || context == nullptr)
        return;
    const utility::intrusive_ptr<odm::Image> image = context->GetCurrentImage();
    if (!image)
        return;
    std::string modality;
    {
        // The image's lock is held only while the modality is copied, so the preset lookup and the
        // view calls below run without it.
        std::lock_guard<std::recursive_mutex> lock(image->GetLock());
        modality = image->GetModality();
    }
    Settings::ModalityPreset stored;
    int curve = 1;
    if (!frames::FindFunctionKeyPreset(modality, key, stored, curve))
        return;
    const bool suvPreset = std::find(std::begin(kTouchSuvPresetTypes), std::end(kTouchSuvPresetTypes), stored.Type) !=
                           std::end(kTouchSuvPresetTypes);
    // SUV values mean nothing on a view without an SUV conversion, so such a preset leaves the
    // window unchanged.
    if (suvPreset && !imageView->HasSuvConversion())
        return;
    std::optional<ImageData::WindowLevelPreset> made =
        frames::MakeStoredWindowLevelPreset(stored, curve, view->IsSubtractionOn());
    // Both the conversion of the stored preset and its resolution against the view must succeed
    // before anything is applied.
    if (!made || !view->ResolvePresetPlaceholder(*made, false))
        return;
    view->ApplyWindowLevelPreset(*made, true, true);
    if (m_panel != nullptr)
        m_panel->RefreshWindowLevelPage();
}
