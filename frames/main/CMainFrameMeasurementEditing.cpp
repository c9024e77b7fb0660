// The main frame's commands on measurements that exist: clearing them by image, series, study or
// all, deleting, locking and unlocking, editing a label, the measurements list and calibration.
// The measurement manager owns the measurements; these handlers choose what to act on and ask
// the user first where the program asks.
#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementObjects.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "settings/GeneralSwitchSettings.h"
#include "studies/Study_C.h"

#include <memory>

namespace {

// Whether one of the measurement's point groups lies in the series.
bool MeasurementLiesInSeries(CMeasurement& measurement, const odm::SeriesBase_C* series)
{
    // A measurement can have several point groups, each with its own series, so one that spans two
    // series counts as lying in both. The first matching group ends the search, and a measurement
    // without groups lies in no series.
    MeasurementObjectServices& objects = GetMeasurementObjectServices();
    const int groups = objects.GetGroupCount(measurement);
    for (int group = 0; group < groups; ++group) {
        if (objects.GetGroupSeries(measurement, group).get() == series)
            return true;
    }
    return false;
}

}

// Gives the series that the series and study commands act on, or null when there is no active view
// or it is neither an image view nor a section view. Callers must test the result. The returned
// counted reference keeps the series alive even if the view closes afterwards.
utility::intrusive_ptr<odm::SeriesBase_C> CMainFrame::GetShownSeriesOfActiveView()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return nullptr;
    if (view->AsFrameImageView() != nullptr)
        return view->GetCurrentSeriesBase();
    // A section view is not asked for a current series. Its series is the source it is cut from,
    // which the section services hold.
    if (CSectionView* section = GetSectionViewServices().AsSectionView(*view))
        return GetSectionViewServices().GetSectionSource(*section).series;
    return nullptr;
}

// Returns whether the caller may go on to clear. With the general question switched on, the user
// is asked once with the caller's text, whatever the scope holds. With it switched off, the user
// is asked only when a locked measurement lies in the scope: of three measurements in a series,
// one locked brings the question, none locked returns true at once.
bool CMainFrame::ConfirmClearingMeasurements(UINT question, const std::function<bool(CMeasurement&)>& withinScope)
{
    if (Settings::GetAskDeleteAnnotations())
        return AskYesNoQuestion(question, MB_ICONINFORMATION);
    // From here on the general question is off and only locks matter. A missing manager or
    // container counts as nothing locked, so the result is then true and the caller has to test
    // the manager itself before clearing.
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    MeasurementContainer* container = manager != nullptr ? tools.GetMeasurementContainer(*manager) : nullptr;
    // The scope narrows the lock test, so a locked measurement on another image does not bring up
    // a question about this one.
    const bool lockedInScope = container != nullptr &&
                               tools.AnyOf(*container, withinScope,
                                           [&tools](CMeasurement& measurement) { return tools.IsLocked(measurement); });
    return !lockedInScope || AskYesNoQuestion(IDS_DELETE_ANY_LOCKED_MSR, MB_ICONINFORMATION);
}

// --- Clearing ---------------------------------------------------------------------------------------

void CMainFrame::OnClearMeasurementsImage()
{
    IFrameView* view = GetActiveView();
    // Without an active view the scope is empty: nothing can be locked in it.
    const auto onView = [view](CMeasurement& measurement) {
        return view != nullptr && GetMeasurementObjectServices().HasPointsOnView(measurement, *view);
    };
    // The scope only serves the lock check inside this call. What gets cleared is decided below,
    // by the view passed to the manager.
    if (!ConfirmClearingMeasurements(IDS_IF_DEL_ALL_ANNOTATS_IN_IMG, onView))
        return;
    // The view may have closed while the question was shown; another view that became active
    // meanwhile is not the one the user was asked about.
    if (view == nullptr || GetActiveView() != view)
        return;
    // The manager is looked up after the question and not before, so no pointer to it is held
    // while the message box runs.
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = tools.GetMeasurementManager())
        tools.ClearViewMeasurements(*manager, *view);
}

void CMainFrame::OnUpdateClearMeasurementsImage(CCmdUI* cmdUI)
{
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    IFrameView* view = GetActiveView();
    // The null tests must come first, because the last operand dereferences both pointers.
    cmdUI->Enable(manager != nullptr && view != nullptr && tools.HasViewMeasurements(*manager, *view) ? TRUE : FALSE);
}

void CMainFrame::OnClearMeasurementsSeries()
{
    // The counted reference fixes the target before the question is asked. The series the user was
    // asked about is the one cleared, even if another view becomes active meanwhile, so no second
    // look at the active view is needed as it is for the image.
    const utility::intrusive_ptr<odm::SeriesBase_C> series = GetShownSeriesOfActiveView();
    const auto inSeries = [&series](CMeasurement& measurement) {
        // Without the first test, a null series would compare equal to a point group that has no
        // series.
        return series && MeasurementLiesInSeries(measurement, series.get());
    };
    if (!ConfirmClearingMeasurements(IDS_IF_DEL_ALL_ANNOTATS_IN_SERIES, inSeries))
        return;
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    if (manager != nullptr && series)
        tools.ClearSeriesMeasurements(*manager, series);
}

void CMainFrame::OnUpdateClearMeasurementsSeries(CCmdUI* cmdUI)
{
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    const utility::intrusive_ptr<odm::SeriesBase_C> series = GetShownSeriesOfActiveView();
    cmdUI->Enable(manager != nullptr && series && tools.HasSeriesMeasurements(*manager, series) ? TRUE : FALSE);
}

void CMainFrame::OnClearMeasurementsStudy()
{
    const utility::intrusive_ptr<odm::SeriesBase_C> series = GetShownSeriesOfActiveView();
    // The study is needed only for the scope of the lock check. It is null when no series is
    // shown, and the scope then matches nothing.
    const utility::intrusive_ptr<odm::IStudy> study = series ? series->GetStudy() : nullptr;
    const auto inStudy = [&study](CMeasurement& measurement) {
        const utility::intrusive_ptr<Study_C> itsStudy = GetMeasurementObjectServices().GetStudy(measurement);
        // Both pointers are compared as the IStudy base, so that equal addresses mean the same
        // study object.
        return study && itsStudy && static_cast<odm::IStudy*>(itsStudy.get()) == study.get();
    };
    if (!ConfirmClearingMeasurements(IDS_IF_DEL_ALL_ANNOTATS_IN_STUDY, inStudy))
        return;
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    // The manager is given the series and not the study, so the condition tests the series.
    if (manager != nullptr && series)
        tools.ClearStudyMeasurements(*manager, series);
}

void CMainFrame::OnUpdateClearMeasurementsStudy(CCmdUI* cmdUI)
{
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    const utility::intrusive_ptr<odm::SeriesBase_C> series = GetShownSeriesOfActiveView();
    cmdUI->Enable(manager != nullptr && series && tools.HasStudyMeasurements(*manager, series) ? TRUE : FALSE);
}

void CMainFrame::OnClearAllMeasurements()
{
    // The scope takes in every measurement, so with the general question off a single locked one
    // anywhere is enough to ask.
    if (!ConfirmClearingMeasurements(IDS_IF_DELETE_ALL_ANNOTATIONS, [](CMeasurement&) { return true; }))
        return;
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    if (manager == nullptr)
        return;
    tools.ClearAllMeasurements(*manager);
    // The other frames and the measurements list drop what they showed of them.
    NotificationManagerHolder::Get().Send(NotificationCode::MeasurementsChanged);
}

void CMainFrame::OnUpdateClearAllMeasurements(CCmdUI* cmdUI)
{
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    // The count is read last, since it needs a manager.
    cmdUI->Enable(manager != nullptr && CQuenryApp::HasOpenStudies(true) && tools.GetMeasurementCount(*manager) > 0
                      ? TRUE
                      : FALSE);
}

// --- The active measurement -------------------------------------------------------------------------

void CMainFrame::OnMeasurementDelete()
{
    // The counted reference keeps the measurement alive across ending the current one and the
    // question.
    const std::shared_ptr<CMeasurement> measurement = GetActiveMeasurement();
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    if (measurement == nullptr || manager == nullptr)
        return;
    // The current measurement ends before the lock question, so it stays ended even when the user
    // answers no and the measurement is kept.
    tools.EndCurrentMeasurement(*manager, nullptr);
    if (tools.IsLocked(*measurement) && !AskYesNoQuestion(IDS_DELETE_LOCK_MSR, MB_ICONWARNING))
        return;
    // The view is fetched only now, because the one active before the question may have closed.
    // Deleting does not depend on it: without a view only the repaint is skipped.
    if (IFrameView* view = GetActiveView())
        view->Invalidate(false);
    tools.DeleteMeasurement(*manager, *measurement);
}

void CMainFrame::OnUpdateMeasurementDelete(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetActiveMeasurement() != nullptr ? TRUE : FALSE);
}

void CMainFrame::OnMeasurementLock()
{
    IFrameView* view = GetActiveView();
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    // The toggle happens inside this condition, and only once the view and the manager are known
    // to exist. When it reports false, the current measurement is not ended and nothing is
    // repainted.
    if (view == nullptr || manager == nullptr || !tools.ToggleActiveLock(*manager, *view))
        return;
    tools.EndCurrentMeasurement(*manager, nullptr);
    view->Invalidate(false);
}

void CMainFrame::OnUpdateMeasurementLock(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    // The check mark shows the state that the next toggle would reverse.
    cmdUI->SetCheck(IsActiveMeasurementLocked() ? 1 : 0);
}

void CMainFrame::OnMeasurementEditAnnotation()
{
    IFrameView* view = GetActiveView();
    // The view edits its own label; the measurement is looked up only to make sure there is one.
    if (view != nullptr && GetActiveMeasurement() != nullptr)
        view->EditMeasurementLabel();
}

void CMainFrame::OnUpdateMeasurementEditAnnotation(CCmdUI* cmdUI)
{
    // The lock is tested here and not in the handler, which looks only for an active measurement.
    cmdUI->Enable(IsActiveMeasurementLocked() ? FALSE : TRUE);
}

void CMainFrame::OnMsrApplyToSeries()
{
    IFrameView* view = GetActiveView();
    const std::shared_ptr<CMeasurement> measurement = GetActiveMeasurement();
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    // The active measurement only decides whether the command may run: it must carry a calibration
    // of its own, the same rule that enables the menu item. The call below receives the view, not
    // the measurement.
    if (view == nullptr || manager == nullptr || measurement == nullptr ||
        !GetMeasurementObjectServices().HasOwnCalibration(*measurement))
        return;
    tools.ApplyCalibration(*manager, *view, true);
    tools.EndCurrentMeasurement(*manager, nullptr);
}

void CMainFrame::OnUpdateMsrApplyToSeries(CCmdUI* cmdUI)
{
    const std::shared_ptr<CMeasurement> measurement = GetActiveMeasurement();
    cmdUI->Enable(measurement != nullptr && GetMeasurementObjectServices().HasOwnCalibration(*measurement) ? TRUE
                                                                                                           : FALSE);
}

// --- Unlocking all, the list and calibration ---------------------------------------------------------

void CMainFrame::OnAnnotationsUnlockAll()
{
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = tools.GetMeasurementManager())
        tools.UnlockAll(*manager);
}

void CMainFrame::OnMeasurementsList()
{
    CWnd* list = GetMeasurementsList();
    // A list that is already visible is only brought forward. One that is missing or hidden goes
    // through ShowMeasurementsList.
    if (list != nullptr && list->IsWindowVisible()) {
        list->SetActiveWindow();
        return;
    }
    ShowMeasurementsList(true);
}

void CMainFrame::OnMsrDefineCalibration()
{
    IFrameView* view = GetActiveView();
    // Stays true for section views, for images without calibration and when no view is active, so
    // the dialog then opens without a question.
    bool proceed = true;
    if (view != nullptr && view->AsFrameImageView() != nullptr) {
        CViewContext* context = view->GetViewContext();
        const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
        // Either sign of calibration is enough. A spacing of 0.5 brings the question, and so does
        // a spacing of 0 on an image the user calibrated; a spacing of 0 without user calibration
        // does not.
        const bool calibrated = image && (image->GetHorizontalSpacing() > 0 || image->IsCalibratedByUser());
        if (calibrated)
            proceed = AskYesNoQuestion(IDS_SLICE_IS_CALIBRATED_IF_PROCEED, 0);
    }
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    // Answering no skips only the dialog and does not leave the handler, because the tool still
    // has to be reset below.
    if (proceed)
        tools.RunCalibrationDialog();
    // The calibration tool ends whatever the answer, on the view active now: the one active
    // before the question and the dialog may have closed meanwhile.
    CMeasurementManager* manager = tools.GetMeasurementManager();
    if (IFrameView* active = GetActiveView(); manager != nullptr && active != nullptr)
        tools.ResetToolForView(*manager, *active);
}
