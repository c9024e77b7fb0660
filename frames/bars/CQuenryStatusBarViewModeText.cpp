// The view-mode pane of the status bar: what the current view mode expects of the user (the
// magnifier's keys, the probe, why a synchronisation failed, the selected point's coordinates, the
// curved-MPR editing keys).
#include "frames/bars/CQuenryStatusBar.h"

#include "app/core/CViewContext.h"
#include "app/core/LanguagePacks.h"
#include "app/notify/DoubleText.h"
#include "app/state/Global_C.h"
#include "frames/bars/CMFCRibbonStatusBarPaneEx.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/CurvedReformation.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "settings/CachedGetters.h"
#include "studies/ApplicationFrames.h"
#include "studies/StudiesContainer_C.h"

#include <string>
#include <vector>

namespace {

// Works out what the status bar should tell the user in the current view mode and writes it into
// the pane. UpdateViewModeText finds the frame and the pane, ViewModeTexts picks the first mode
// that matches, and a helper builds the texts where they depend on the view, the selected point or
// the keyboard. An empty text is the signal to hide the pane. Everything is read at the time of
// the call, so a change of mode, point or key shows only after another call.
struct PaneTexts {
    std::wstring text;
    std::wstring tooltip;
    std::wstring description;
};

std::wstring WholeString(UINT id)
{
    return LoadResourceStringPart(id, -1);
}

// The result is null without an active pane, and the pane may itself return no view, so callers
// must test it.
IFrameView* ActiveViewOf(CGenericFrameWnd& frame)
{
    IFramePane* pane = frame.GetActivePane();
    return pane != nullptr ? pane->GetSelectedCellView() : nullptr;
}

// The first pane of the frame's working areas that shows a synchronisation marker decides.
std::wstring SynchronisationText(CGenericFrameWnd& frame)
{
    std::vector<IFrameWorkingArea*> areas;
    frame.GetWorkingAreas(areas, true);
    for (IFrameWorkingArea* area : areas) {
        if (area == nullptr)
            continue;
        std::vector<IFramePane*> panes;
        area->GetPanes(panes);
        for (IFramePane* pane : panes) {
            if (pane == nullptr)
                continue;
            // Markers are compared exactly, including the spaces around the X. A pane with an
            // empty or unknown marker does not end the search; the next pane is asked.
            const std::wstring marker = pane->GetSynchronisationIndicatorText();
            if (marker == L"#NA_SYNC_SGM_COUNT_MISMATCH")
                return WholeString(IDS_SYNC_SGM_COUNT_MISMATCH);
            if (marker == L" X ")
                return WholeString(IDS_SYNC_ACTION_CANCEL_SYNC);
            if (marker == L"#NA_SYNC_SGM_QA_GRAPH")
                return WholeString(IDS_SYNC_FAILED_QA_GRAPH);
        }
    }
    // No pane shows a known marker, and the empty text hides the status bar pane.
    return {};
}

// The coordinates are given in terms of the series the active view shows. If the point was set in
// another series it is first carried over, and if that fails there is no text at all, so that
// coordinates of a different series are not shown as this one's.
PaneTexts SelectedPointTexts(CGenericFrameWnd& frame)
{
    IFrameView* view = ActiveViewOf(frame);
    CViewContext* context = view != nullptr ? view->GetViewContext() : nullptr;
    // A copy taken under the state's lock.
    const Global_C::PointSelection point = Global_C::Instance().GetPointSelection();

    utility::intrusive_ptr<odm::Series> viewSeries;
    if (context != nullptr && GetViewBaseServices().IsCurrentObjectFlagSet(*context))
        viewSeries = point.series;
    else if (context != nullptr && context->GetCurrentSeries())
        viewSeries = context->GetCurrentSeries();
    else
        viewSeries = point.series;

    // When no other series could be found above, viewSeries is the point's own series, so this is
    // true and the position is used unchanged.
    bool ownSeries = viewSeries == point.series;
    zolib::Point3 position = point.point3;
    // A transformation needs both series and at least one open series. If any is lacking, or no
    // transformed point comes back, ownSeries stays false and the method returns empty texts
    // below.
    if (!ownSeries && point.series && viewSeries && Global_C::Instance().GetOpenStudies().GetSeriesCount() > 0) {
        if (const auto moved =
                GetRegistrationServices().TransformPointBetweenSeries(*point.series, *viewSeries, point.point3)) {
            position = *moved;
            ownSeries = true;
        }
    }
    // Both conditions are needed: the position must belong to the shown series, and the selection
    // must hold a valid 3D point. A null series on both sides passes the first test, so the flag
    // then decides.
    if (!ownSeries || (point.flags & Global_C::PointSelection::kPoint3Valid) == 0)
        return {};
    const std::wstring x = FormatDouble(position.x, 1);
    const std::wstring y = FormatDouble(position.y, 1);
    const std::wstring z = FormatDouble(position.z, 1);
    const std::wstring name = WholeString(ID_INDICATOR_CURR_POINT);
    // The text has everything on one line, the tooltip only the name, and the description the
    // coordinates on three lines.
    return {name + L": X=" + x + L"mm Y=" + y + L"mm Z=" + z + L"mm", name,
            L"X=" + x + L"mm\nY=" + y + L"mm\nZ=" + z + L"mm"};
}

std::wstring CurvedMprHints(CGenericFrameWnd& frame, int mode)
{
    IFrameView* view = ActiveViewOf(frame);
    if (view == nullptr || GetSectionViewServices().AsSectionView(*view) == nullptr)
        return {};
    const bool addMode = frames::IsViewMode(mode, frames::VM_CPR_ADD_POINT, true);
    // The lowest bit of the mode tells the two variants of a mode apart: 65 would be odd, 64 not.
    const bool oddVariant = (mode & 1) != 0;
    CEmbeddedWorkingAreaWnd* area = GetWorkingAreaServices().GetEmbeddedWorkingAreaOfView(*view);
    // -1 covers the view without a working area. Index 0 is a valid highlighted point, so the test
    // below must be >= 0.
    const int highlighted = area != nullptr ? GetCurvedReformationServices().GetHighlightedPointIndex(*area) : -1;
    std::wstring text;
    // With a highlighted point the hints are about that point. The odd add mode gives the Ctrl,
    // Shift and delete-point texts in this order; the even edit mode gives the Shift text alone.
    if (highlighted >= 0) {
        if (addMode)
            text += WholeString(IDS_CPR_CTRL) + L" ";
        text += WholeString(IDS_CPR_SHIFT) + L" ";
        if (oddVariant)
            text += WholeString(IDS_CPR_DELETE_SINGLE_POINT);
        return text;
    }
    // The top bit says that the key is down now; the other bits are masked out. With Ctrl held,
    // add mode leaves only the backspace hint, and edit mode leaves an empty text, which hides the
    // pane.
    const bool ctrlHeld = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    if (!ctrlHeld)
        text += WholeString(IDS_CPR_DELETE) + L" ";
    if (addMode)
        text += WholeString(IDS_CPR_BACKSPACE);
    return text;
}

PaneTexts ViewModeTexts(CGenericFrameWnd& frame)
{
    using namespace frames;
    const int current = frame.GetViewMode();
    // The tests below use a mode derived from the current and the last one, not the current mode
    // itself.
    const int mode = EffectiveViewMode(current, frame.GetLastViewMode());
    if (IsViewMode(mode, VM_MAGNIFY, true)) {
        // The parts are joined without a separator, so any spacing between them has to come from
        // the resource strings.
        std::wstring text = WholeString(IDS_MAGNIFY_CTRL_WHEEL);
        if (Settings::GetExperimentalMagnifierResizing())
            text += WholeString(IDS_MAGNIFY_SHIFT_WHEEL);
        return {text + WholeString(IDS_MAGNIFY_TAB), {}, {}};
    }
    if (IsViewMode(mode, VM_PROBE, true)) {
        IFrameView* view = ActiveViewOf(frame);
        // The fusion hint is for a fusion view whose fusion flag is not set; without a view the
        // plain probe text is used.
        const bool clearFusion = view != nullptr && view->IsFusionView() && !view->IsFusionFlagSet();
        return {WholeString(clearFusion ? IDS_MEASURE_PROBE_FUSION : ID_MEASURE_PROBE), {}, {}};
    }
    // The synchronisation modes, whose text tells why a synchronisation failed.
    for (const int synchronisation : {64, 66, 68, 70, 72, 74, 76}) {
        if (IsViewMode(mode, synchronisation, true))
            return {SynchronisationText(frame), {}, {}};
    }
    if (IsViewMode(mode, VM_POINT_SELECTION, true))
        return SelectedPointTexts(frame);
    if (IsViewMode(mode, VM_ROI_SNAKE, true))
        return {WholeString(IDS_SNAKE), {}, {}};
    if (IsViewMode(mode, VM_CPR_ADD_POINT, true) || IsViewMode(mode, VM_CPR_EDIT_POINT, true))
        return {CurvedMprHints(frame, mode), {}, {}};
    return {};
}

}

void CQuenryStatusBar::UpdateViewModeText()
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(ApplicationFrames::ThreadFrame());
    auto* pane = dynamic_cast<CMFCRibbonStatusBarPaneEx*>(FindByID(ID_INDICATOR_VIEWMODE_TEXT));
    // A thread whose frame is of another kind, or a bar without this pane, has nothing to update.
    if (frame == nullptr || pane == nullptr)
        return;
    const PaneTexts texts = ViewModeTexts(*frame);
    bool changed = false;
    // Only the text is compared. That is enough because the tooltip and the description are either
    // empty or made of parts the text also contains; a new mode whose tooltip changes on its own
    // would need its own comparison.
    if (texts.text != pane->GetText()) {
        pane->SetText(texts.text.c_str());
        pane->SetToolTipText(texts.tooltip.c_str());
        pane->SetDescription(texts.description.c_str());
        changed = true;
    }
    // Visibility is checked apart from the text, since a pane can already hold the right text and
    // still be hidden.
    if (!texts.text.empty() && !pane->IsVisible()) {
        pane->SetVisible(TRUE);
        changed = true;
    } else if (texts.text.empty() && pane->IsVisible()) {
        pane->SetVisible(FALSE);
        changed = true;
    }
    // The layout must be computed before the redraw so that the elements are painted at their new
    // places. Skipping both when nothing changed avoids needless repainting on frequent
    // notifications.
    if (changed && GetSafeHwnd() != nullptr) {
        RecalcLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}
