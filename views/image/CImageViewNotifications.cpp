// The notifications an image view answers, and its lifecycle overrides that keep what it draws
// consistent. A handler redraws only when the change concerns what the view shows.
#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/DisplaySettingsApplied.h"
#include "frames/generic/ViewModes.h"
#include "frames/viewing/CZoomManager.h"
#include "imagedata/Graph.h"
#include "objectmodel/Image.h"
#include "studies/OnDemandLoaderCore.h"
#include "studies/ViewLoadQueue.h"
#include "views/drawers/CDrawer.h"
#include "views/image/CImageView.h"
#include "views/base/ViewSelection.h"
#include "views/neighbours/PresentationStates.h"
#include "views/neighbours/QuantitativeAnalysis.h"

namespace {

// The information container shows content that depends on where the mouse is.
constexpr std::uint32_t kInformationHoverBit = 2;

// The notification word is the set's address. Nothing is checked here; HoldsCurrentImage takes
// care of a null set.
const CImageView::PresentationImageSet* ImageSetOf(UINT_PTR word)
{
    return reinterpret_cast<const CImageView::PresentationImageSet*>(word);
}

}

const NotificationMap& CImageView::GetNotificationMap() const
{
    // Once the view is ending, the map it was registered with is answered, if there is one,
    // instead of the map built below.
    if (m_endingAsView && m_registeredNotificationMap != nullptr)
        return *m_registeredNotificationMap;
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CImageView::OnViewOptionChanged>(NotificationCode::ViewOptionChanged),
        // A key held alone, announced by the keyboard hook of the view's thread.
        NotificationEntry<&CBitmapView::OnCtrlAlone>(NotificationCode::ControlKeyDown),
        NotificationEntry<&CBitmapView::OnCtrlAlone>(NotificationCode::ControlKeyUp),
        NotificationEntry<&CBitmapView::OnShiftAlone>(NotificationCode::ShiftKeyDown),
        NotificationEntry<&CBitmapView::OnShiftAlone>(NotificationCode::ShiftKeyUp),
        NotificationEntry<&CBitmapView::OnEscapeAloneEnded>(NotificationCode::EscapeKeyUp),
        NotificationEntry<&CBitmapView::OnEscapeAlone>(NotificationCode::EscapeKeyDown),
        NotificationEntry<&CImageView::OnLinked3DViewChanged>(NotificationCode::ViewModeChanged),
        NotificationEntry<&CImageView::OnStoredDisplayStateChanged>(frames::kDisplaySettingsAppliedCode),
        // The presentation-state model's batches, by what they affect: the state's overlays, the
        // image's overlays, the displayed area, anything else.
        NotificationEntry<&CImageView::OnStateOverlaysChanged>(76U),
        NotificationEntry<&CImageView::OnImageOverlaysChanged>(77U),
        NotificationEntry<&CImageView::OnDisplayedAreaChanged>(78U),
        NotificationEntry<&CImageView::OnPresentationChanged>(79U),
        NotificationEntry<&CImageView::OnCutLinePlaneChanged>(NotificationCode::ActiveViewChanged),
        // The bitmap view's answer calls the action-code operation, which the image view overrides.
        NotificationEntry<&CBitmapView::OnActionCodeNotification>(NotificationCode::MouseActionChanged),
        NotificationEntry<&CBitmapView::OnStructureRedrawNotification>(NotificationCode::AnalysisDeleted),
        NotificationEntry<&CBitmapView::OnStructureRedrawNotification>(NotificationCode::AnalysisRemoved),
        NotificationEntry<&CImageView::OnQuantitativeAnalysisChanged>(130U),
        NotificationEntry<&CImageView::OnQuantitativeAnalysisROIEdited>(NotificationCode::AnalysisRoiChanged),
        NotificationEntry<&CImageView::OnQuantitativeAnalysisROIRemoved>(NotificationCode::AnalysisRoiRemoved),
        NotificationEntry<&CImageView::OnQuantitativeAnalysisShown>(NotificationCode::AnalysisVisibilityChanged),
        kEndOfNotificationMap,
    };
    // Links this table to the bitmap view's map, so codes without an entry above can still be
    // found there. Being a function static, it is built once, at the first call that gets this
    // far, and shared by all image views.
    static const NotificationMap map{&CBitmapView::GetNotificationMap(), entries};
    return map;
}

// --- Display options ----------------------------------------------------------------------------

INT_PTR CImageView::OnViewOptionChanged(UINT_PTR command, UINT_PTR state)
{
    // The base answer runs for every command, including those the switch doesn't know.
    OnDisplayOptionNotification(command, state);
    switch (command) {
    // Unlike the shutter and curve options, no flag of the view is set here; the tooltip is
    // refreshed along with the picture.
    case kOverlayOptionCommand:
        RefreshTooltip();
        Invalidate(FALSE);
        break;
    case kShutterOptionCommand:
        m_shuttersShown = state != 0;
        Invalidate(FALSE);
        break;
    case kCurveOptionCommand:
        m_curvesShown = state != 0;
        Invalidate(FALSE);
        break;
    default:
        break;
    }
    return 0;
}

// --- The linked 3D view and the stored display state ----------------------------------------------

INT_PTR CImageView::OnLinked3DViewChanged(UINT_PTR senderObject, UINT_PTR senderView)
{
    // The second word has two meanings. With a nonzero first word it is a view; with zero it is
    // the address of a series object, and this pointer must then not be dereferenced, just
    // compared.
    auto* sender = reinterpret_cast<CBaseView*>(senderView);
    bool redraw = false;
    if (senderObject != 0) {
        if (sender != nullptr) {
            const views::SeriesRef own = views::GetViewSeriesObject(*this, false, true);
            const views::SeriesRef shownBySender = views::GetViewSeriesObject(*sender, false, false);
            // Two views without a series would compare equal, hence the test of own first. The
            // second condition catches the linked 3D view even when it shows another series, and
            // leaves out a change this view sent about itself.
            redraw = (own && own == shownBySender) || (sender != this && sender == FindLinkedView());
        }
    } else {
        const SeriesPtr shown = GetShownObject(false);
        // Identity by address: the view redraws if the object it shows is the very one the word
        // points to.
        redraw = shown && static_cast<const void*>(shown.get()) == static_cast<const void*>(sender);
    }
    if (redraw)
        Invalidate(FALSE);
    return 0;
}

INT_PTR CImageView::OnStoredDisplayStateChanged(UINT_PTR record, UINT_PTR /*second*/)
{
    const auto* applied = reinterpret_cast<const frames::DisplaySettingsApplied*>(record);
    if (applied == nullptr)
        return 1;
    const ImagePtr current = GetCurrentImage();
    if (!current)
        return 0;
    bool concerns = false;
    // An image in the record takes precedence and must be the current one; the series is looked at
    // only without it. A series match also needs the same localizer state, so settings applied to
    // a series' ordinary images don't reach a view showing its localizer.
    if (applied->image) {
        concerns = applied->image == current;
    } else if (applied->series) {
        const odm::Series* series = applied->series.get();
        concerns = series == current->GetSeries().get() && applied->localizer == current->IsLocalizer();
    }
    // The restore runs only if the record concerns this view, and its result decides on the
    // redraw: when it returns false, the view isn't repainted.
    if (concerns && RestoreDisplayStateFromImage(applied->groups))
        Invalidate(FALSE);
    return 0;
}

// --- Presentation states ----------------------------------------------------------------------------

namespace {

// The set names the view's current image; false without one.
bool HoldsCurrentImage(const CImageView::PresentationImageSet* images, const CImageView::ImagePtr& current)
{
    // The set is looked up by raw image address, so another object for the same picture doesn't
    // match.
    return images != nullptr && current && images->contains(current.get());
}

}

INT_PTR CImageView::OnStateOverlaysChanged(UINT_PTR images, UINT_PTR /*second*/)
{
    return OnOverlayCollectionChanged(images, OverlayTileStore::kStateOverlayCollection);
}

INT_PTR CImageView::OnImageOverlaysChanged(UINT_PTR images, UINT_PTR /*second*/)
{
    return OnOverlayCollectionChanged(images, OverlayTileStore::kImageOverlayCollection);
}

// Shared by the two overlay notifications, which differ only in the collection they mark. Nothing
// happens for an empty view or when the set doesn't hold the current image. The stale mark and the
// state update come before Invalidate, so the next paint finds both done.
INT_PTR CImageView::OnOverlayCollectionChanged(UINT_PTR images, OverlayTileStore::Collection collection)
{
    if (IsEmpty())
        return 0;
    const ImagePtr current = GetCurrentImage();
    if (!HoldsCurrentImage(ImageSetOf(images), current))
        return 0;
    GetOnDemandLoader().Update(false);
    // Only that collection is made again with the next paint; the other keeps its copies.
    m_overlayTiles.MarkStale(collection);
    views::GetPresentationStateServices().UpdatePresentationStateOfImage(current.get());
    Invalidate(FALSE);
    return 0;
}

INT_PTR CImageView::OnDisplayedAreaChanged(UINT_PTR images, UINT_PTR /*second*/)
{
    // A change to other images ends here, before the loader is updated or the zoom mode is looked
    // at.
    if (!HoldsCurrentImage(ImageSetOf(images), GetCurrentImage()))
        return 0;
    GetOnDemandLoader().Update(false);
    const int mode = GetZoomMode();
    if (mode == CZoomManager::kRoaming || mode == CZoomManager::kRightSizeRoaming) {
        // The roaming modes place every view of the frame together: a plain redraw would leave
        // this one out of their layout.
        CGenericFrameWnd* frame = GetFrame();
        // Either the frame or its zoom manager may be missing, and then no layout is restarted.
        if (CZoomManager* zoom = frame != nullptr ? frame->GetZoomManager() : nullptr)
            zoom->RestartRoaming();
        return 0;
    }
    Invalidate(FALSE);
    return 0;
}

INT_PTR CImageView::OnPresentationChanged(UINT_PTR images, UINT_PTR /*second*/)
{
    if (!HoldsCurrentImage(ImageSetOf(images), GetCurrentImage()))
        return 0;
    GetOnDemandLoader().Update(false);
    Invalidate(FALSE);
    return 0;
}

// --- The active view, the action code and the cut lines ---------------------------------------------

INT_PTR CImageView::OnCutLinePlaneChanged(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    // Both steps ignore the notification's words: the tooltip and the cut line plane are refreshed
    // whichever view became active.
    RefreshTooltip();
    UpdateCutLinePlane();
    return 0;
}

void CImageView::OnActionCodeChanged(int oldCode, int newCode)
{
    // The tooltip is refreshed before the bitmap view handles the change of code.
    RefreshTooltip();
    CBitmapView::OnActionCodeChanged(oldCode, newCode);
}

// --- Quantitative analyses --------------------------------------------------------------------------

INT_PTR CImageView::OnQuantitativeAnalysisChanged(UINT_PTR analysis, UINT_PTR /*second*/)
{
    const std::shared_ptr<CQuantitativeAnalysis> shown = FindQuantitativeAnalysis();
    // Only the analysis shown here causes a redraw. Without one, shown is null and a zero word
    // can't match it by accident.
    if (shown && static_cast<const void*>(shown.get()) == reinterpret_cast<const void*>(analysis))
        Invalidate(FALSE);
    return 0;
}

INT_PTR CImageView::OnQuantitativeAnalysisROIEdited(UINT_PTR roi, UINT_PTR /*second*/)
{
    // A zero word names no region, so the services aren't told, but the view is still redrawn.
    if (roi != 0)
        views::GetQuantitativeAnalysisServices().OnAnalysisRoiChanged(reinterpret_cast<const void*>(roi));
    Invalidate(FALSE);
    return 0;
}

INT_PTR CImageView::OnQuantitativeAnalysisROIRemoved(UINT_PTR id, UINT_PTR /*second*/)
{
    UINT_PTR edited = 0;
    // The edit ends if the removed region is the one being edited, or if no edited id can be
    // obtained. With region 5 being edited, removing 7 leaves the edit running and removing 5 ends
    // it.
    if (!views::GetQuantitativeAnalysisServices().GetEditedAnalysisRoiId(edited) || edited == id)
        views::GetQuantitativeAnalysisServices().EndRoiEdit();
    Invalidate(FALSE);
    return 0;
}

INT_PTR CImageView::OnQuantitativeAnalysisShown(UINT_PTR analysis, UINT_PTR /*second*/)
{
    // Existing() may return null, and the editor may be missing too; in either case there is no
    // edit to end. This step comes before the checks below, so a running edit ends even if this
    // view shows no analysis.
    if (const Global_C* state = Global_C::Existing(); state != nullptr) {
        if (const state::RoiEditor* editor = state->GetRoiEditor(); editor != nullptr && editor->IsEditing())
            views::GetQuantitativeAnalysisServices().EndRoiEdit();
    }
    const std::shared_ptr<CQuantitativeAnalysis> shown = FindQuantitativeAnalysis();
    if (!shown)
        return 0;
    // A zero word names no particular analysis and so concerns every view that shows one. Any
    // other value must be linked to the analysis shown here.
    if (analysis != 0 && !views::GetQuantitativeAnalysisServices().IsLinkedAnalysis(
                             shown.get(), reinterpret_cast<const void*>(analysis)))
        return 0;
    Invalidate(FALSE);
    return 0;
}

// --- Lifecycle ----------------------------------------------------------------------------------------

void CImageView::OnMouseLeave()
{
    for (const auto& drawer : m_drawers) {
        // The bit is tested as a mask: a state of 3 contains 2 and asks for a redraw, a state of 1
        // doesn't. One such drawer is enough, since Invalidate covers the whole view.
        if (drawer != nullptr && drawer->GetDrawerKind() == views::DrawerKind::InformationContainer &&
            (drawer->GetInformationState() & kInformationHoverBit) != 0) {
            Invalidate(FALSE);
            break;
        }
    }
    // The action code is taken at the last known mouse position, as this handler receives no point
    // of its own.
    const int code = GetActionCode(0, m_lastMousePoint);
    if ((code == frames::VM_MOVE_CROPPING_CUBE || code == frames::VM_ACTIVE_MOVE_CROPPING_CUBE) &&
        m_croppingCubeDrawer != nullptr) {
        // With the mouse gone no face is under it, so the selection is cleared with -1, the value
        // a missed hit test stores. Otherwise the face would stay selected until the next test.
        m_croppingCubeDrawer->SetSelectedCropFace(-1);
        Invalidate(TRUE);
    }
    RefreshTooltip();
    CBitmapView::OnMouseLeave();
}

void CImageView::OnDeactivate()
{
    // The bitmap view deactivates first; then a running region edit is ended, and the graph, if
    // the view has one, is asked to release its caches.
    CBitmapView::OnDeactivate();
    views::GetQuantitativeAnalysisServices().EndRoiEdit();
    if (m_graph != nullptr)
        m_graph->ReleaseCachesUnderPressure();
}
