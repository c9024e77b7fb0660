// The user's changes on the 3D page: the display mode, the section planes, the cropping box, the
// outline and the orbit, the two reset buttons, the series, the fused series and the clipping
// structure. Each goes to the 3D view of the view the page follows, to the frame's segment
// manager or to the settings.
#include "toolspanel/pages/CTools3DTab.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/VolumeRendering.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/WaitCursor.h"
#include "settings/CachedGetters.h"
#include "settings/ViewToolSettings.h"
#include "toolspanel/base/ActiveFrameView.h"

#include <cstdint>

void CTools3DTab::Redraw(const ThreeDTarget& target)
{
    // A view without a 3D view to stand for gives an empty target, so callers need no check of
    // their own before calling this.
    if (!target)
        return;
    // The mark has to be set before the repaint is requested: invalidating alone asks for a paint
    // but does not say that the scene itself is out of date. FALSE leaves the background unerased.
    GetThreeDViewServices().MarkForRedraw(*target.rendering);
    target.view->Invalidate(FALSE);
}

void CTools3DTab::NotifyViewChanged(IFrameView& view)
{
    NotificationManagerHolder::Get().Send(NotificationCode::ViewModeChanged, reinterpret_cast<UINT_PTR>(this),
                                          GetViewBaseServices().ViewToMessageValue(&view));
}

IFrameView* CTools3DTab::ShowStoredViewIn3D(const std::shared_ptr<CImageSelection>& selection)
{
    auto* frame = dynamic_cast<CMainFrame*>(MainFrame());
    IFrameView* view = LiveView();
    // A null selection is accepted and simply yields no view, so callers can pass on the result of
    // a selection lookup unchecked.
    if (frame == nullptr || view == nullptr || selection == nullptr)
        return nullptr;
    IFrameView* shown = frame->ShowIn3DView(view, selection, nullptr, frames::VM_ROTATE);
    // The view that was replaced is gone with its cell: the page follows the new one.
    if (shown != nullptr)
        m_view = shown;
    return shown;
}

// Works as a toggle. With only the volume shown, choosing a projection sets both the projection
// and the volume flag; choosing the same projection again clears both; choosing volume rendering
// from a projection clears the projection flag and leaves the volume shown.
void CTools3DTab::SetDisplayMode(int mode)
{
    ViewBaseServices& views = GetViewBaseServices();
    IFrameView* view = LiveView();
    const std::shared_ptr<CImageSelection> selection =
        view != nullptr ? views.GetVolumeSelectionForView(kThreeDPurpose, view) : nullptr;
    // The volume selection is required even when the view is already a 3D view; without a series
    // in it the choice has no effect.
    if (selection == nullptr || !views.GetSelectionSubset(*selection).series)
        return;
    // The test is on the view itself, not on a 3D view it is linked with: an image or section view
    // is replaced by a new 3D view here even when it has a linked one.
    if (view->As3DView() == nullptr) {
        view = ShowStoredViewIn3D(selection);
        if (view == nullptr || view->As3DView() == nullptr) {
            // No 3D view came, so the buttons are set again from the state that still holds.
            UpdateControlStates();
            return;
        }
    }
    C3DView& rendering = *view->As3DView();
    ThreeDViewServices& threeD = GetThreeDViewServices();
    const std::uint32_t flags = threeD.GetDisplayFlags(rendering);
    // Flags and old mode are read after a possible replacement, so they belong to the new view,
    // and before SetProjectionMode, because the comparison with the chosen mode below needs the
    // previous one.
    const int old = threeD.GetProjectionMode(rendering);
    bool projection = false;
    bool volume = false;
    if (mode == kVolumeRenderingMode) {
        // Volume rendering shown a second time hides the volume; from a projection it comes back.
        volume = (flags & frames::kVolumeShown) == 0 || (flags & frames::kProjectionShown) != 0;
    } else {
        threeD.SetProjectionMode(rendering, mode);
        // The projection shown chosen again hides the volume; another one switches to it.
        projection = (flags & frames::kProjectionShown) == 0 || old != mode;
        // A projection is drawn from the volume, so the two flags are set together or cleared
        // together in this branch.
        volume = projection;
    }
    // The fused series stays as it is.
    const std::uint32_t kept = flags & ~std::uint32_t{frames::kVolumeShown | frames::kProjectionShown};
    threeD.SetDisplayFlags(rendering,
                           kept | (projection ? frames::kProjectionShown : 0u) | (volume ? frames::kVolumeShown : 0u));
    UpdateControlStates();
}

// Compares the wanted state of all three planes with the sections in the scene and acts on the
// differences only, so a click on one box leaves the other sections untouched. A linked 3D view is
// served as well.
void CTools3DTab::OnPlaneChecked()
{
    UpdateData(TRUE);
    const ThreeDTarget target = Get3DViewOfActiveView();
    if (!target)
        return;
    const platform::WaitCursor wait;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    // The scene counts axial, sagittal, coronal, while CheckValue has coronal before sagittal.
    // This table translates: index 1 reads kSagittal, whose enum value is 2.
    const CheckValue planes[kSectionPlanes] = {kAxial, kSagittal, kCoronal};
    for (int index = 0; index < kSectionPlanes; ++index) {
        const bool checked = m_checks[planes[index]] != 0;
        const bool present = threeD.GetSection(*target.rendering, index) != nullptr;
        // A new section takes over the current online state at once, since OnOnlineChecked reaches
        // only sections that exist when the box is clicked.
        if (checked && !present)
            threeD.AddSection(*target.rendering, index, m_checks[kOnline] != 0);
        else if (!checked && present)
            threeD.RemoveSection(*target.rendering, index);
    }
}

// Applies the box to the sections present. Without a section, or when the box is cleared, no point
// notification is sent.
void CTools3DTab::OnOnlineChecked()
{
    UpdateData(TRUE);
    const ThreeDTarget target = Get3DViewOfActiveView();
    if (!target)
        return;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    const bool online = m_checks[kOnline] != 0;
    bool any = false;
    for (int index = 0; index < kSectionPlanes; ++index) {
        if (C3DSection* section = threeD.GetSection(*target.rendering, index)) {
            threeD.SetSectionOnline(*section, online);
            any = true;
        }
    }
    // The sections that follow the selected point move to it at once.
    if (any && online)
        NotificationManagerHolder::Get().Send(NotificationCode::PointSelectionChanged, 0, 0);
}

void CTools3DTab::OnVolumeOutlineChecked()
{
    UpdateData(TRUE);
    const ThreeDTarget target = Get3DViewOfActiveView();
    // The outline is changed only in a view that is itself a 3D view; for a linked one the click
    // ends here.
    if (!target.IsDirect())
        return;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    if (C3DCroppingCubeDrawer* drawer = threeD.GetCroppingCubeDrawer(*target.rendering))
        threeD.SetCroppingCubeVisible(*drawer, m_checks[kVolumeOutline] != 0);
    Redraw(target);
}

void CTools3DTab::OnCroppingCubeChecked()
{
    UpdateData(TRUE);
    const bool shown = m_checks[kCroppingCube] != 0;
    // Stored before the 3D view is looked up, so the choice is kept even when there is no view to
    // apply it to.
    Settings::Set3DViewCroppingCubeVisible(shown);
    const ThreeDTarget target = Get3DViewOfActiveView();
    if (!target)
        return;
    GetThreeDViewServices().ShowCroppingCube(*target.rendering, shown);
    Redraw(target);
}

void CTools3DTab::OnCropChecked()
{
    UpdateData(TRUE);
    if (const ThreeDTarget target = Get3DViewOfActiveView())
        GetThreeDViewServices().SetCroppingEnabled(*target.rendering, m_checks[kCrop] != 0);
}

// Needs no 3D view: the choice lives in the settings, where FillClipStructures reads it when it
// rebuilds the clipping list.
void CTools3DTab::OnCorrelatedVoisChecked()
{
    UpdateData(TRUE);
    Settings::Set3DViewShowVoisFromCorrelatedSeries(m_checks[kCorrelatedVois] != 0);
    NotificationManagerHolder::Get().Send(NotificationCode::RoiToolChanged, 0, 0);
}

void CTools3DTab::OnOrbitChecked()
{
    UpdateData(TRUE);
    const ThreeDTarget target = Get3DViewOfActiveView();
    // Like the outline, the orbit belongs to a direct 3D view and is left alone in a linked one.
    if (!target.IsDirect())
        return;
    GetThreeDViewServices().SetOrbitVisible(*target.rendering, m_checks[kOrbit] != 0);
    Redraw(target);
}

void CTools3DTab::OnResetCropping()
{
    if (const ThreeDTarget target = Get3DViewOfActiveView()) {
        GetThreeDViewServices().ResetCropping(*target.rendering);
        // The view reported is the 3D view that was reset, which for a linked pair is not the view
        // the page follows.
        NotifyViewChanged(*target.view);
    }
}

void CTools3DTab::OnResetZoomAndPan()
{
    if (const ThreeDTarget target = Get3DViewOfActiveView()) {
        GetThreeDViewServices().ResetZoomAndPan(*target.rendering);
        NotifyViewChanged(*target.view);
    }
}

void CTools3DTab::OnCreate3DView()
{
    IFrameView* view = LiveView();
    // A view that is already 3D has nothing to create; one that is merely linked with a 3D view
    // still goes on.
    if (view == nullptr || view->As3DView() != nullptr)
        return;
    ShowStoredViewIn3D(GetViewBaseServices().GetVolumeSelectionForView(kThreeDPurpose, view));
}

void CTools3DTab::OnVolumeRenderingSettings()
{
    IFrameView* view = LiveView();
    C3DView* rendering = view != nullptr ? view->As3DView() : nullptr;
    // With no display flag set the 3D view shows nothing the settings could act on, so the dialog
    // stays closed.
    if (rendering == nullptr || GetThreeDViewServices().GetDisplayFlags(*rendering) == 0)
        return;
    auto* frame = dynamic_cast<CMainFrame*>(MainFrame());
    if (frame == nullptr)
        return;
    if (CVlmRndSettingsDlg* dialog = frame->GetVlmRndSettingsDlg())
        GetVolumeRenderingServices().ShowSettingsDialog(*dialog, true);
}

// Takes one of two ways: a 3D view keeps its place and gets the series through the segment
// manager, any other view is replaced by a new 3D view of the series.
void CTools3DTab::OnSeriesChosen()
{
    CGenericFrameWnd* frame = MainFrame();
    const browser::SeriesRef chosen = m_seriesSelector.GetSeriesAt(m_seriesSelector.GetCurSel());
    IFrameView* view = LiveView();
    if (frame == nullptr || !chosen || view == nullptr)
        return;
    if (C3DView* rendering = view->As3DView()) {
        // Choosing the series already shown must not load it again.
        if (GetThreeDViewServices().GetViewSeries(*rendering) == chosen)
            return;
        if (IFrameSegmentManager* manager = frame->GetSegmentManager())
            manager->ShowSeriesInView(*view, chosen, false);
        return;
    }
    // The selection is built from the chosen series, unlike in OnCreate3DView, which uses what the
    // view already shows.
    ShowStoredViewIn3D(GetViewBaseServices().BuildImageSelection(kThreeDPurpose, chosen));
}

void CTools3DTab::OnFusedSeriesChosen()
{
    CGenericFrameWnd* frame = MainFrame();
    // The fusion goes to the frame's active 3D view, the same one FillFusedSeries and
    // SelectCurrentFusedSeries use, and not to the view last read.
    const ThreeDTarget active = Active3DView();
    if (frame == nullptr || !active)
        return;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    if (!threeD.GetViewSeries(*active.rendering))
        return;
    // No item chosen is no choice: it would read as "none" and remove the fusion.
    const int selected = m_fusedSelector.GetCurSel();
    if (selected < 0)
        return;
    const browser::SeriesRef chosen = m_fusedSelector.GetSeriesAt(selected);
    // The "none" item carries a null series. With a series fused it differs and is passed on as
    // null, which ends the fusion; with nothing fused both are null and no call is made.
    if (chosen != threeD.GetFusedSeries(*active.rendering)) {
        if (IFrameSegmentManager* manager = frame->GetSegmentManager())
            GetScreenSegmentServices().SetFusedSeries(*manager, *active.view, chosen, 0);
    }
    // Filling empties the list and with it the selection, so the selection has to be restored
    // afterwards, in this order.
    FillFusedSeries();
    SelectCurrentFusedSeries();
}

void CTools3DTab::OnClipStructureChosen()
{
    const ThreeDTarget target = Get3DViewOfActiveView();
    if (!target.IsDirect())
        return;
    const int selected = m_clipChoice.GetCurSel();
    // Item 0 is "none" and -1 means no selection; both give null here and so take the clipping
    // structure away.
    const auto* chosen = selected > 0 ? reinterpret_cast<IStructure*>(m_clipChoice.GetItemData(selected)) : nullptr;
    utility::intrusive_ptr<IStructure> structure;
    // The item data is a bare pointer. Looking it up among the held structures turns it into a
    // counted reference without touching the object; a pointer not found there leaves the result
    // null.
    for (const utility::intrusive_ptr<IStructure>& listed : m_clipStructures) {
        if (listed.get() == chosen)
            structure = listed;
    }
    GetThreeDViewServices().SetClippingStructure(*target.rendering, structure);
    Redraw(target);
}
