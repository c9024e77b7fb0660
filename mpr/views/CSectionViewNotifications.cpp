// The notifications a section view answers, and those it sends with itself as sender.
#include "mpr/views/CSectionView.h"

#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/DisplaySettingsApplied.h"
#include "mpr/neighbours/CurvedReformation.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "views/base/ViewSelection.h"
#include "views/image/CImageSelection.h"
#include "workspace/embedded/COrthogonaler.h"

// Routes notification codes to the section view's handlers through a table chained to the bitmap
// view's, and sends the view's own notifications. Handlers get two untyped words, whose meaning
// depends on the code, and cast them back to pointers. Those for display changes compare these by
// address with the shown series, the selection or the view's current CPR, and redraw, reselect or
// move the centre only on a match. The handlers defined below answer 1 on each path, so the answer
// does not tell whether anything was done.
const NotificationMap& CSectionView::GetNotificationMap() const
{
    // With m_endingAsView set, a remembered map goes before the one built here; if none is
    // remembered, the usual map is returned.
    if (m_endingAsView && m_registeredNotificationMap != nullptr)
        return *m_registeredNotificationMap;
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CSectionView::OnControlKeyDown>(NotificationCode::ControlKeyDown),
        NotificationEntry<&CSectionView::OnControlKeyUp>(NotificationCode::ControlKeyUp),
        NotificationEntry<&CSectionView::OnEscapeKeyDown>(NotificationCode::EscapeKeyDown),
        NotificationEntry<&CSectionView::OnEscapeKeyUp>(NotificationCode::EscapeKeyUp),
        NotificationEntry<&CSectionView::OnShiftKeyDown>(NotificationCode::ShiftKeyDown),
        NotificationEntry<&CSectionView::OnShiftKeyUp>(NotificationCode::ShiftKeyUp),
        NotificationEntry<&CSectionView::OnKeyPressed>(NotificationCode::KeyPressed),
        NotificationEntry<&CSectionView::OnViewModeChanged>(NotificationCode::ViewModeChanged),
        NotificationEntry<&CSectionView::OnCprPathAdded>(NotificationCode::CprPathAdded),
        NotificationEntry<&CSectionView::OnCprPathEdited>(NotificationCode::CprPathEdited),
        NotificationEntry<&CSectionView::OnCprPositionSelected>(NotificationCode::CprPositionSelected),
        NotificationEntry<&CSectionView::OnObjectReplaced>(NotificationCode::ObjectReplaced),
        NotificationEntry<&CSectionView::OnSeriesDisplaySettingsChanged>(frames::kDisplaySettingsAppliedCode),
        kEndOfNotificationMap,
    };
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The qualified call takes exactly the bitmap view's map as parent.
    static const NotificationMap map{&CBitmapView::GetNotificationMap(), entries};
    return map;
}

// --- Keys held alone ------------------------------------------------------------------------------

INT_PTR CSectionView::OnControlKeyDown(UINT_PTR first, UINT_PTR second)
{
    // Only the view selected in its pane takes the modifier, but the calls after it run for any
    // view.
    if (IsSelectedInPane())
        m_insertModifier = true;
    OnInsertModifierChanged();
    OnCtrlAlone(first, second);
    return 1;
}

INT_PTR CSectionView::OnControlKeyUp(UINT_PTR first, UINT_PTR second)
{
    // Cleared without asking for the selection: the view may have lost it while the key was down,
    // and the modifier would otherwise stay on.
    m_insertModifier = false;
    OnInsertModifierChanged();
    OnCtrlAlone(first, second);
    return 1;
}

INT_PTR CSectionView::OnEscapeKeyDown(UINT_PTR first, UINT_PTR second)
{
    OnEscapeAlone(first, second);
    return 1;
}

INT_PTR CSectionView::OnEscapeKeyUp(UINT_PTR first, UINT_PTR second)
{
    OnEscapeAloneEnded(first, second);
    return 1;
}

// --- What other views and the curved reformation changed -----------------------------------------

INT_PTR CSectionView::OnViewModeChanged(UINT_PTR first, UINT_PTR second)
{
    bool redraw = false;
    const SeriesPtr shown = GetShownObject(false);
    // With a sender, the second word is the 3D view; if that is null, nothing is redrawn.
    if (first != 0) {
        auto* sender = reinterpret_cast<CBaseView*>(first);
        auto* threeD = reinterpret_cast<CBaseView*>(second);
        if (threeD != nullptr) {
            const views::SeriesRef shownIn3D = views::GetViewSeriesObject(*threeD, false, false);
            // The linked 3D view of another sender: GetLinked3DView finds only a 3D view of this
            // view's series, which the first test already answers, so this one never decides on
            // its own.
            redraw = (shown && shown.get() == static_cast<const odm::Series*>(shownIn3D.get())) ||
                     (sender != this && static_cast<IFrameView*>(threeD) == GetLinked3DView());
        }
    } else {
        // Without a sender the series whose display changed comes second.
        const auto* changed = reinterpret_cast<const odm::SeriesBase_C*>(second);
        // Both sides are compared as odm::Series pointers, because the address of a base part can
        // differ from that of the whole object.
        redraw = shown && changed != nullptr && shown.get() == static_cast<const odm::Series*>(changed);
    }
    if (redraw)
        RedrawWindow();
    return 1;
}

INT_PTR CSectionView::OnCprPathAdded(UINT_PTR first, UINT_PTR /*second*/)
{
    // A zero first word redraws in any case; otherwise it is a path, compared by address only and
    // never read through.
    bool redraw = first == 0;
    if (!redraw) {
        mpr::CurvedReformationServices& cprs = mpr::GetCurvedReformationServices();
        CCurrentCPR* current = cprs.GetCurrentCPROfView(*this);
        redraw = current != nullptr && cprs.GetCurrentPath(*current) == reinterpret_cast<const void*>(first);
    }
    if (redraw)
        RedrawWindow();
    return 1;
}

INT_PTR CSectionView::OnCprPathEdited(UINT_PTR first, UINT_PTR /*second*/)
{
    CCurrentCPR* current = mpr::GetCurvedReformationServices().GetCurrentCPROfView(*this);
    // Here the first word is the CPR itself, not a path, and zero matches nothing because current
    // must be non-null.
    if (current != nullptr && reinterpret_cast<CCurrentCPR*>(first) == current)
        RedrawWindow();
    return 1;
}

INT_PTR CSectionView::OnCprPositionSelected(UINT_PTR first, UINT_PTR second)
{
    CCurrentCPR* current = mpr::GetCurvedReformationServices().GetCurrentCPROfView(*this);
    const auto* point = reinterpret_cast<const zolib::Point3*>(second);
    // The point is read during the call, so the sender must keep it alive until then. Nothing is
    // redrawn here directly; a view without an orthogonaler ignores the position.
    if (current != nullptr && reinterpret_cast<CCurrentCPR*>(first) == current && point != nullptr &&
        m_orthogonaler != nullptr)
        m_orthogonaler->MoveCentre(*point);
    return 1;
}

// --- Images and display settings of the shown series ---------------------------------------------

INT_PTR CSectionView::OnObjectReplaced(UINT_PTR /*first*/, UINT_PTR second)
{
    // The notification has no sender; the image comes second.
    const auto* image = reinterpret_cast<const odm::Image*>(second);
    if (image == nullptr || !m_selection.series)
        return 1;
    const SeriesPtr series = image->GetSeries();
    // A null series of the image cannot match, since the selection's series was found non-null
    // above.
    if (series.get() != static_cast<const odm::Series*>(m_selection.series.get()))
        return 1;
    if (CanShowSelection(CImageSelection(m_selection))) {
        // A copy, so that the argument does not change if m_selection is rewritten while the
        // selection is shown again.
        const ImageSelection again = m_selection;
        (void)ShowSelection(again, true);
    }
    return 1;
}

INT_PTR CSectionView::OnSeriesDisplaySettingsChanged(UINT_PTR first, UINT_PTR /*second*/)
{
    const auto* applied = reinterpret_cast<const frames::DisplaySettingsApplied*>(first);
    if (applied == nullptr || applied->localizer)
        return 1;
    const SeriesPtr shown = GetShownObject(false);
    // The series named in the record wins; the image's series counts only when none is named. If
    // that cast fails, changed stays null and the comparison below ends the handler.
    utility::intrusive_ptr<odm::SeriesBase_C> changed = applied->series;
    if (!changed && applied->image)
        changed = utility::dynamic_pointer_cast<odm::SeriesBase_C>(applied->image->GetSeries());
    if (!shown || shown.get() != static_cast<const odm::Series*>(changed.get()))
        return 1;
    if (HasDefaultsApplied(applied->groups))
        RedrawWindow();
    return 1;
}

void CSectionView::SendViewNotification(NotificationCode code)
{
    // The cast to CBaseView comes first because receivers such as OnViewModeChanged turn the word
    // back into a CBaseView pointer; the bare address of this could differ from it.
    NotificationManagerHolder::Get().Send(code, reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(this)));
}
