// Owner: the bitmap view's window/level. Window/level presets, inversion, colour map, the graph's
// rebuild and emptying the view.
#include "views/bitmap/CBitmapView.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/Graph.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CRectTracker.h"
#include "settings/BehaviourSettings.h"
#include "studies/ViewLoadQueue.h"
#include "studies/ViewLoadStatus.h"
#include "ui/dialogs/CLayeredTracker.h"
#include "views/base/BaseViewCast.h"
#include "views/neighbours/Fusion.h"
#include "views/neighbours/Sections.h"
#include "views/services/ScopeHandOver.h"
#include "workspace/neighbours/Measurements.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegment.h"

namespace {

using ImageData::WindowLevelPreset;
using views::HandOverToScope;

// The kind the graph's window/level getter reads from the post-zoom stage (any but the pre-zoom
// stage's id).
constexpr std::int32_t kCurrentStage = -1;
}

void CBitmapView::SetWindowLevel(const WindowLevelPreset& preset, bool toScope)
{
    ApplyWindowLevelPreset(preset, toScope, true);
}

// The preset takes one of two ways. If it is scoped and the scope or segment accepts it, this call
// ends there; otherwise it goes into the view's record, then into the graph, and the frame's
// listeners are told.
void CBitmapView::ApplyWindowLevelPreset(const WindowLevelPreset& preset, bool scoped, bool absolute)
{
    if (scoped && HandOverToScope(
                      *this,
                      [&preset](CScopeManager& scope, ISegmentView* side) {
                          return scope.ApplyViewSettings(side, &preset, nullptr);
                      },
                      [&preset](CSegment& segment) { segment.SetWindowLevelPreset(preset); }))
        return;
    // The record keeps it for a graph built later; a graph there is brought in line below.
    m_dataProperties.SetWindowLevelPreset(preset, ImageData::MarkDirty::Yes);
    // Without a graph the record is all there is to change: no notification is sent and nothing is
    // redrawn.
    if (m_graph == nullptr)
        return;
    WindowLevelPreset copy = preset;
    if (!ApplyPreset(copy, absolute)) {
        // Unresolved, only the gamma asked for can change what the graph shows.
        const WindowLevelPreset current = m_graph->GetWindowLevelPreset(kCurrentStage);
        if (current.gamma == preset.gamma)
            return;
        // Window and level stay as the graph has them and only the gamma is exchanged. If the
        // graph has gamma 1.0 and the preset asks for 1.4, the graph's own preset goes back with
        // 1.4; had the preset asked for 1.0 too, the method would have returned above.
        copy = current;
        copy.gamma = preset.gamma;
    }
    // The member and the graph must get the same value: OnButtonUpAction compares the member with
    // the one from the button press to see whether the drag changed anything.
    m_windowLevel = copy;
    m_graph->SetWindowLevelPreset(copy, this);

    // The frame serves only to find the active view. A section view without a window that shares
    // its window/level asks the main frame instead. If the active view is neither this one nor a
    // fusion view over it, no notification goes out, but the redraw below still happens.
    CGenericFrameWnd* frame = GetFrame();
    if (::IsWindow(m_hWnd) == FALSE && frames::HasViewTypeBits(GetViewType(), frames::ViewType::Section) &&
        views::GetSectionServices().SharesWindowLevelWithMainFrame(*this))
        frame = dynamic_cast<CGenericFrameWnd*>(AfxGetMainWnd());
    if (CBaseView* active = frame != nullptr ? views::BaseViewOf(frame->GetActiveView()) : nullptr) {
        if (active == this)
            NotificationManagerHolder::Get().Send(NotificationCode::WindowLevelPresetChanged);
        else if (views::GetFusionServices().IsFusionViewOver(*active, *this))
            // The application's manager: the one the application object sends through.
            NotificationManagerHolder::Get().Send(NotificationCode::FusionPresetChanged);
    }
    RedrawIfWindow();
}

void CBitmapView::OnButtonUpAction(UINT flags, POINT point)
{
    // The drag changed only this view; its scope takes the result now.
    if (m_windowLevelAtButtonDown != WindowLevelPreset{} && m_windowLevelAtButtonDown != m_windowLevel) {
        // Reached only if a start value was recorded and the drag changed it, so a plain click
        // passes nothing on. The copy keeps the argument independent of the member while the call
        // may change that member.
        const WindowLevelPreset current = m_windowLevel;
        SetWindowLevelValues(current, false, true);
    }
    // The base must be named here: this view's own OnWindowLevelButtonUp calls OnButtonUpAction,
    // and the two would call each other without end.
    CBaseView::OnWindowLevelButtonUp(flags, point);
}

void CBitmapView::OnWindowLevelButtonUp(UINT flags, POINT point)
{
    OnButtonUpAction(flags, point);
}

void CBitmapView::SaveWindowLevel()
{
    // The graph's value is fetched before the base saves. Without a graph the member keeps its
    // last value.
    if (m_graph != nullptr)
        m_windowLevel = m_graph->GetWindowLevelPreset(kCurrentStage);
    CBaseView::SaveWindowLevel();
}

void CBitmapView::OnWindowLevelRectButtonDown(UINT flags, POINT point)
{
    // The tracker takes the mouse itself and runs until the button is released.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CBaseView::OnWindowLevelRectButtonDown(flags, point);
    CLayeredTracker tracker(this);
    // If the tracker is cancelled, the release is reported at the point of the press.
    POINT released = point;
    if (tracker.TrackRubberBand(this, CPoint(point.x, point.y), TRUE)) {
        CRect band = tracker.m_rect;
        // For a press at (50, 80) and a release at (20, 100) the normalized band has left 20, top
        // 80, right 50 and bottom 100. The press is not at the left, so the release x is 20; it is
        // at the top, so the release y is 100.
        band.NormalizeRect();
        // The corner the mouse was released at: the one across from the press.
        released = POINT{point.x == band.left ? band.right : band.left, point.y == band.top ? band.bottom : band.top};
        if (!band.IsRectEmpty() && GetOnDemandLoader().GetStatus(true) == OnDemandLoad::Queue::detail::Status::Loaded)
            OnWindowLevelRectangle(band);
    }
    // Runs for a cancelled or empty band as well, so each press handled above gets its matching
    // release.
    OnWindowLevelRectButtonUp(flags, released);
}

void CBitmapView::SetInvert(bool invert, bool toScope)
{
    if (toScope &&
        HandOverToScope(
            *this, [invert](CScopeManager& scope, ISegmentView* side) { return scope.SetInverted(side, invert); },
            [invert](CSegment& segment) { segment.SetInverted(invert); }))
        return;
    // The base's own flag goes into the view's settings copies.
    m_invert = invert;
    // Unlike a preset, the inversion goes to one place only: the record if there is no graph,
    // otherwise the graph.
    if (m_graph == nullptr) {
        m_dataProperties.SetInverted(invert, ImageData::MarkDirty::Yes);
        return;
    }
    m_graph->SetInverted(invert);
    // The cast to CBaseView comes before the cast to a number, because the receiver gets a bare
    // address and can only turn it back into the same type.
    NotificationManagerHolder::Get().Send(NotificationCode::ViewWindowLevelChanged,
                                          reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(this)));
    RedrawIfWindow();
}

bool CBitmapView::IsInverted()
{
    if (m_graph != nullptr)
        return m_graph->IsInverted();
    // The record's flag counts only if the record has the post-zoom window/level stage; without it
    // the view reports not inverted.
    return m_dataProperties.HasStage(ImageData::kStagePostZoomWindowLevel) && m_dataProperties.inverted;
}

void CBitmapView::NotifyViewChanged()
{
    if (m_graph != nullptr)
        m_graph->SetColorMapOnly(GetColorMaps("").first);
    CBaseView::NotifyViewChanged();
}

void CBitmapView::SetColorMap(ColorMaps::ColorMap colorMap)
{
    if (m_graph != nullptr)
        m_graph->SetColorMap(colorMap, Settings::GetExtendiGray());
    RedrawIfWindow();
}

bool CBitmapView::GetCurrentWindowLevel(WindowLevelPreset& preset, const BITMAPINFO256*& palette)
{
    // On false neither output has been written, so the caller must not read them.
    if (m_graph == nullptr)
        return false;
    preset = m_graph->GetWindowLevelPreset(kCurrentStage);
    palette = m_graph->GetDisplayBitmapInfo(false);
    return true;
}

// This setter and the two after it do nothing without a graph and do not redraw; the caller has to
// do that.
void CBitmapView::SetGraphOption1(bool on)
{
    if (m_graph != nullptr)
        m_graph->SetAirSuppression(on);
}

void CBitmapView::SetGraphOption2(bool on)
{
    if (m_graph != nullptr)
        m_graph->SetSmartInvert(on);
}

void CBitmapView::SetGraphOption3(std::int32_t mode, bool supersampling)
{
    if (m_graph != nullptr)
        m_graph->SetInterpolation(mode, supersampling);
}

// Nothing happens without a graph. callHook is a switch, but notify is not: it travels as the
// notification's second value, and the notification is sent even when it is 0.
void CBitmapView::RebuildGraph(std::uint32_t callHook, std::uint32_t notify)
{
    if (m_graph == nullptr)
        return;
    m_graph->Rebuild(*this);
    if (callHook != 0)
        OnGraphRebuilt();
    // The rebuilt graph may place the manual shutter elsewhere under the cursor.
    UpdateShutterHover();
    // An open magnifier shows part of this view's picture, so it is updated after the rebuild as
    // well.
    if (GetActionCode(0, m_lastMousePoint) == frames::VM_ACTIVE_MAGNIFY)
        if (CGenericFrameWnd* frame = GetFrame())
            frame->UpdateMagnifier(this, true);
    NotificationManagerHolder::Get().Send(NotificationCode::ViewGeometryChanged,
                                          reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(this)), notify);
}

void CBitmapView::ClearView(bool keep)
{
    ClearManualShutter();
    ReleaseDisplayData();
    CheckContourToolForStructure();
    // Either lookup may give null, and the linked measurements are then passed over while the rest
    // of the clearing goes on.
    if (const Global_C* global = Global_C::Existing())
        if (state::Measurements* measurements = global->GetMeasurements())
            measurements->ForEachLinkedMeasurement(this);
    workspace::GetMeasurementServices().ShowValueRatioOnView(*this);
    CBaseView::ClearView(keep);
}

void CBitmapView::RedrawIfWindow()
{
    // Window/level changes also reach views that have no window, and those have nothing to
    // invalidate.
    if (::IsWindow(m_hWnd) != FALSE)
        Invalidate();
}
