// The main frame's commands of multiplanar reformation: the section orientation of the active
// view, the switches of section views, the orthogonal-MPR and curved-MPR working areas over the
// active pane's frame, the path tools and display of the curved reformation, and the rotating
// maximum or minimum intensity projection computed into a new series.
#include "frames/main/CMainFrame.h"

#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/CurvedReformation.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ModalitySettings.h"
#include "settings/SectionLineSettings.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The embedded area kinds a shown area may have besides the two volume areas: those are closed
// and destroyed before a volume area opens.
constexpr int kMprManualRegistrationArea = 2;
constexpr int kMprMirArea = 3;
// The kind of the inner working area of an embedded working area.
constexpr int kMprInnerWorkingArea = 2;
// Mark bit 0 of a segment: the switch between the volume areas closes what is shown first.
constexpr std::uint32_t kMprAreaMark = 0x1;

CSectionView* MprSectionView(IFrameView* view)
{
    return view != nullptr ? GetSectionViewServices().AsSectionView(*view) : nullptr;
}

// The embedded area that holds the view and its kind (0: none).
CEmbeddedWorkingAreaWnd* MprEmbeddedArea(IFrameView* view)
{
    return view != nullptr ? GetWorkingAreaServices().GetEmbeddedWorkingAreaOfView(*view) : nullptr;
}

int MprEmbeddedKind(IFrameView* view)
{
    CEmbeddedWorkingAreaWnd* area = MprEmbeddedArea(view);
    return area != nullptr ? GetWorkingAreaServices().GetEmbeddedAreaKind(*area) : 0;
}

// The curved-MPR area that holds the view, or null.
CEmbeddedWorkingAreaWnd* MprCprArea(IFrameView* view)
{
    CEmbeddedWorkingAreaWnd* area = MprEmbeddedArea(view);
    return area != nullptr && GetWorkingAreaServices().GetEmbeddedAreaKind(*area) == CMainFrame::kCurvedMPRArea
               ? area
               : nullptr;
}

CCPRView* MprCprView(IFrameView* view)
{
    CEmbeddedWorkingAreaWnd* area = MprCprArea(view);
    return area != nullptr ? GetCurvedReformationServices().GetCPRView(*area) : nullptr;
}

// The series of a selection, or null.
utility::intrusive_ptr<odm::SeriesBase_C> MprSelectionSeries(const std::shared_ptr<CImageSelection>& selection)
{
    return selection ? GetViewBaseServices().GetSelectionSubset(*selection).series : nullptr;
}

// Whether the view's section selection (what a section view of it would cut) has a series.
bool MprHasSectionSeries(IFrameView* view)
{
    return view != nullptr && MprSelectionSeries(GetViewBaseServices().GetVolumeSelectionForView(
                                  frames::ToKind(frames::ViewType::Section), view));
}

bool MprIsSectionViewType(std::uint32_t type)
{
    return frames::ToViewType(type) == frames::ViewType::Section ||
           frames::ToViewType(type) == frames::ViewType::FusionSection;
}

// The view's colour maps for a new section view of the series: none when the first one is the
// modality's default, which the new view takes by itself.
std::vector<std::int32_t> MprColourMapsToKeep(IFrameView& view, odm::SeriesBase_C& series)
{
    std::vector<std::int32_t> maps = view.GetColourMapNumbers();
    if (!maps.empty() && maps.front() == Settings::GetModalityDefaultColorMap(series.GetModality()).GetIdentifier())
        maps.clear();
    return maps;
}

// Whether the structures the open studies hold for the region's series still include the region
// (the same object, or one of its ROI number).
bool MprRegionStillExists(IStructure& region)
{
    RoiServices& rois = GetRoiServices();
    const std::int32_t number = rois.GetRoiNumber(region);
    const std::vector<utility::intrusive_ptr<IStructure>> structures =
        rois.GetStructuresForSeries(rois.GetStructureImages(region));
    return std::any_of(structures.begin(), structures.end(), [&](const utility::intrusive_ptr<IStructure>& structure) {
        return structure.get() == &region || (structure && rois.GetRoiNumber(*structure) == number);
    });
}

}

// --- Section orientation ----------------------------------------------------------------------------

void CMainFrame::ShowSectionOrientation(int orientation)
{
    IFrameView* view = GetCommandTargetView();
    if (view == nullptr)
        return;
    ViewBaseServices& views = GetViewBaseServices();
    SectionViewServices& sections = GetSectionViewServices();
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    const std::shared_ptr<CImageSelection> selection =
        views.GetVolumeSelectionForView(frames::ToKind(frames::ViewType::Section), view);
    const utility::intrusive_ptr<odm::SeriesBase_C> series = MprSelectionSeries(selection);
    CViewContext* context = view->GetViewContext();
    const utility::intrusive_ptr<odm::Image> current = context != nullptr ? context->GetCurrentImage() : nullptr;
    IFrameSegment* segment = view->GetFrameSegment();
    if (segment != nullptr)
        segments.SyncToView(*segment, *view);

    if (CSectionView* section = sections.AsSectionView(*view);
        section != nullptr && sections.ShowsSeries(*section, series)) {
        sections.SetStandardOrientation(*section, orientation);
        return;
    }
    if (frames::ToViewType(view->GetViewType()) == frames::ViewType::FusionImage) {
        GetRegistrationServices().ShowSectionOrientation(*view, orientation);
        return;
    }
    if (!series)
        return;
    ImageData::ViewSettings settings;
    if (segment != nullptr)
        segments.GetViewSettings(*segment, settings, *view, false);
    const std::vector<std::int32_t> maps = MprColourMapsToKeep(*view, *series);
    const std::uint32_t marks = segment != nullptr ? segments.GetPairFlags(*segment) : 0;
    IFrameView* made =
        sections.ReplaceWithOrientedSectionView(*view, selection, settings, maps, orientation, marks, current);
    if (made == nullptr)
        return;
    // A segment of an image set follows its views' planes: the new view gives it its own.
    IFrameSegment* madeSegment = made->GetFrameSegment();
    CSectionView* madeSection = sections.AsSectionView(*made);
    if (madeSegment == nullptr || madeSection == nullptr || !segments.HoldsImageSet(*madeSegment))
        return;
    if (const std::optional<zolib::Plane> plane = made->GetTransformationPlane())
        sections.SetPlane(*madeSection, *plane, true);
}

void CMainFrame::UpdateSectionOrientation(CCmdUI* cmdUI, int orientation)
{
    IFrameView* view = GetCommandTargetView();
    const std::uint32_t type = view != nullptr ? view->GetViewType() : 0;
    cmdUI->Enable(view != nullptr && frames::ToViewType(type) != frames::ViewType::CprTransversal &&
                  frames::ToViewType(type) != frames::ViewType::CurvedReformation && MprHasSectionSeries(view));
    CSectionView* section = MprSectionView(view);
    cmdUI->SetCheck(section != nullptr && MprIsSectionViewType(type) &&
                            GetSectionViewServices().GetOrientation(*section) == orientation
                        ? 1
                        : 0);
}

void CMainFrame::OnMprOrientation(UINT id)
{
    ShowSectionOrientation(static_cast<int>(id - ID_MPR_AXIAL) + 1);
}

void CMainFrame::OnUpdateMprOrientation(CCmdUI* cmdUI)
{
    UpdateSectionOrientation(cmdUI, static_cast<int>(cmdUI->m_nID - ID_MPR_AXIAL) + 1);
}

// --- Section view switches ---------------------------------------------------------------------------

void CMainFrame::OnMprOnline()
{
    if (CSectionView* section = MprSectionView(GetCommandTargetView())) {
        SectionViewServices& sections = GetSectionViewServices();
        sections.SetOnline(*section, !sections.IsOnline(*section), true);
    }
}

void CMainFrame::OnUpdateMprOnline(CCmdUI* cmdUI)
{
    IFrameView* view = GetCommandTargetView();
    CSectionView* section = MprSectionView(view);
    const bool enabled = section != nullptr && MprIsSectionViewType(view->GetViewType());
    cmdUI->Enable(enabled ? TRUE : FALSE);
    cmdUI->SetCheck(enabled && GetSectionViewServices().IsOnline(*section) ? 1 : 0);
}

void CMainFrame::ToggleKeepOrthogonal(IFrameView* view)
{
    WorkingAreaServices& areas = GetWorkingAreaServices();
    if (view == nullptr || !areas.HasOrthogonalLink(*view))
        return;
    const bool keep = !areas.IsKeepOrthogonal(*view);
    areas.SetKeepOrthogonal(*view, keep);
    // The stored default is the one the orthogonal-MPR and registration areas start with; the
    // curved-MPR area and the main working area keep their own.
    const int kind = MprEmbeddedKind(view);
    if (kind != 0 && kind != kCurvedMPRArea)
        Settings::SetKeepOrthogonal(keep);
}

void CMainFrame::UpdateKeepOrthogonal(CCmdUI* cmdUI, IFrameView* view)
{
    WorkingAreaServices& areas = GetWorkingAreaServices();
    const bool linked = view != nullptr && areas.HasOrthogonalLink(*view);
    cmdUI->Enable(linked ? TRUE : FALSE);
    cmdUI->SetCheck(linked && areas.IsKeepOrthogonal(*view) ? 1 : 0);
}

void CMainFrame::ToggleSameThickness(IFrameView* view)
{
    if (MprSectionView(view) == nullptr)
        return;
    IFrameSegment* segment = view->GetFrameSegment();
    IFrameSegmentManager* manager = GetSegmentManager();
    if (segment == nullptr || manager == nullptr)
        return;
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    segments.SetSameThickness(*manager, *view, !segments.IsSameThickness(*segment));
}

void CMainFrame::UpdateSameThickness(CCmdUI* cmdUI, IFrameView* view)
{
    IFrameSegment* segment = MprSectionView(view) != nullptr ? view->GetFrameSegment() : nullptr;
    cmdUI->Enable(segment != nullptr ? TRUE : FALSE);
    cmdUI->SetCheck(segment != nullptr && GetScreenSegmentServices().IsSameThickness(*segment) ? 1 : 0);
}

void CMainFrame::OnMaintainOrtho()
{
    ToggleKeepOrthogonal(GetCommandTargetView());
}

void CMainFrame::OnUpdateMaintainOrtho(CCmdUI* cmdUI)
{
    UpdateKeepOrthogonal(cmdUI, GetCommandTargetView());
}

void CMainFrame::OnMaintainOrthoMenu()
{
    ToggleKeepOrthogonal(GetEmbeddedAreaActiveView());
}

void CMainFrame::OnUpdateMaintainOrthoMenu(CCmdUI* cmdUI)
{
    UpdateKeepOrthogonal(cmdUI, GetEmbeddedAreaActiveView());
}

void CMainFrame::OnSameThickness()
{
    ToggleSameThickness(GetCommandTargetView());
}

void CMainFrame::OnUpdateSameThickness(CCmdUI* cmdUI)
{
    UpdateSameThickness(cmdUI, GetCommandTargetView());
}

void CMainFrame::OnSameThicknessMenu()
{
    ToggleSameThickness(GetEmbeddedAreaActiveView());
}

void CMainFrame::OnUpdateSameThicknessMenu(CCmdUI* cmdUI)
{
    UpdateSameThickness(cmdUI, GetEmbeddedAreaActiveView());
}

void CMainFrame::OnCenterOrthogonalMpr()
{
    Settings::SetCPRCenterOrthogonalMPRs(!Settings::GetCPRCenterOrthogonalMPRs());
}

void CMainFrame::OnUpdateCenterOrthogonalMpr(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(Settings::GetCPRCenterOrthogonalMPRs() ? 1 : 0);
}

// --- Embedded volume working areas ---------------------------------------------------------------------

void CMainFrame::SwitchEmbeddedVolumeArea(int kind)
{
    IFramePane* pane = GetActivePane();
    if (pane == nullptr)
        return;
    WorkingAreaServices& areas = GetWorkingAreaServices();
    int closedKind = 0;
    IFrameSegment* paneSegment = pane->GetFrameSegment();
    if (paneSegment != nullptr && (GetScreenSegmentServices().GetPairFlags(*paneSegment) & kMprAreaMark) != 0) {
        CEmbeddedWorkingAreaGenericOwner* owner = pane->GetEmbeddedWorkingAreaOwner();
        CEmbeddedWorkingAreaWnd* shown = owner != nullptr ? owner->GetShownEmbeddedWorkingArea() : nullptr;
        if (shown == nullptr)
            return;
        // A manual registration in progress asks before it is lost with its area.
        if (!areas.CanClose(*shown))
            return;
        const int shownKind = areas.GetEmbeddedAreaKind(*shown);
        if (shownKind == kind) {
            closedKind = shownKind;
            areas.CloseEmbeddedArea(*owner, false);
        } else if (shownKind == kMprManualRegistrationArea || shownKind == kMprMirArea) {
            areas.CloseEmbeddedArea(*owner, true);
        }
    }
    if (closedKind == kind)
        return;

    // Closing an area made the view that was active below it active again.
    IFrameView* view = GetCommandTargetView();
    if (view == nullptr)
        return;
    // The orthogonal area takes the view's whole content, a fusion view's fused series with it.
    if (kind == kOrthogonalMPRArea) {
        areas.OpenOrthogonalMPRForView(*view);
        return;
    }
    const std::shared_ptr<CImageSelection> selection =
        areas.BuildLayoutSelection(*view, frames::ToKind(frames::ViewType::Section));
    if (!MprSelectionSeries(selection))
        return;
    IFramePane* viewPane = view->GetFramePane();
    CEmbeddedWorkingAreaGenericOwner* owner = viewPane != nullptr ? viewPane->GetEmbeddedWorkingAreaOwner() : nullptr;
    if (owner == nullptr)
        return;
    CEmbeddedWorkingAreaWnd* current = owner->GetEmbeddedWorkingArea();
    IFrameWorkingArea* viewArea = viewPane->GetFrameWorkingArea();
    // Inside the area of the kind already, the area only takes the new selection.
    const bool insideArea = current != nullptr && areas.GetEmbeddedAreaKind(*current) == kind && viewArea != nullptr &&
                            viewArea->GetHostMode() == kMprInnerWorkingArea;
    if (insideArea)
        areas.ShowSelectionContent(*current, areas.GetCurrentLayoutIndex(*current), selection);
    else if (areas.OpenCurvedMPR(*owner, selection) == nullptr)
        return;
    if (m_pToolsDlg != nullptr)
        GetToolsPanelServices().ShowPage(*m_pToolsDlg, frames::kCurvedReformationToolsPage, true);
}

void CMainFrame::OnMprOrthogonalShowHide()
{
    SwitchEmbeddedVolumeArea(kOrthogonalMPRArea);
}

void CMainFrame::OnUpdateMprOrthogonalShowHide(CCmdUI* cmdUI)
{
    IFrameView* view = GetCommandTargetView();
    const bool enabled = MprHasSectionSeries(view);
    cmdUI->Enable(enabled ? TRUE : FALSE);
    cmdUI->SetCheck(enabled && MprEmbeddedKind(view) == kOrthogonalMPRArea ? 1 : 0);
}

void CMainFrame::OnCpr()
{
    // Only opens: inside a shown curved-MPR area there is nothing to open.
    CEmbeddedWorkingAreaWnd* area = MprCprArea(GetCommandTargetView());
    if (area != nullptr && IsWindowShown(GetWorkingAreaServices().GetEmbeddedAreaWindow(*area)))
        return;
    SwitchEmbeddedVolumeArea(kCurvedMPRArea);
}

void CMainFrame::OnUpdateCpr(CCmdUI* cmdUI)
{
    cmdUI->Enable(MprHasSectionSeries(GetCommandTargetView()) ? TRUE : FALSE);
}

void CMainFrame::OnCprShowHide()
{
    SwitchEmbeddedVolumeArea(kCurvedMPRArea);
}

void CMainFrame::OnUpdateCprShowHide(CCmdUI* cmdUI)
{
    IFrameView* view = GetCommandTargetView();
    const bool enabled = MprHasSectionSeries(view);
    cmdUI->Enable(enabled ? TRUE : FALSE);
    cmdUI->SetCheck(enabled && MprCprArea(view) != nullptr ? 1 : 0);
}

void CMainFrame::OnUpdateCprClose(CCmdUI* cmdUI)
{
    cmdUI->Enable(MprCprArea(GetCommandTargetView()) != nullptr ? TRUE : FALSE);
}

// --- Curved reformation ---------------------------------------------------------------------------------

void CMainFrame::OnCprAddPathPoints()
{
    ToggleViewMode(GetCommandTargetView(), frames::VM_CPR_ADD_POINT);
}

void CMainFrame::OnCprEditPathPoints()
{
    ToggleViewMode(GetCommandTargetView(), frames::VM_CPR_EDIT_POINT);
}

namespace {

// The rule of a path tool: enabled with a current path, or while the tool is in effect so that it
// can be switched off; checked while the frame's mode or last mode is the tool or its drag.
void UpdateCprPathTool(CMainFrame& frame, CCmdUI* cmdUI, int mode)
{
    CEmbeddedWorkingAreaWnd* area = MprCprArea(frame.GetCommandTargetView());
    const bool hasPath = area != nullptr && GetCurvedReformationServices().HasCurrentPath(*area);
    cmdUI->Enable(hasPath || frames::EffectiveViewMode(frame.GetViewMode(), frame.GetLastViewMode()) == mode ? TRUE
                                                                                                             : FALSE);
    const auto isTool = [mode](int value) { return value == mode || value == mode + 1; };
    cmdUI->SetCheck(isTool(frame.GetViewMode()) || isTool(frame.GetLastViewMode()) ? 1 : 0);
}

}

void CMainFrame::OnUpdateCprAddPathPoints(CCmdUI* cmdUI)
{
    UpdateCprPathTool(*this, cmdUI, frames::VM_CPR_ADD_POINT);
}

void CMainFrame::OnUpdateCprEditPathPoints(CCmdUI* cmdUI)
{
    UpdateCprPathTool(*this, cmdUI, frames::VM_CPR_EDIT_POINT);
}

void CMainFrame::OnCprShowPath()
{
    if (CCPRView* cpr = MprCprView(GetCommandTargetView()))
        GetCurvedReformationServices().OnShowPath(*cpr);
}

void CMainFrame::OnUpdateCprShowPath(CCmdUI* cmdUI)
{
    CCPRView* cpr = MprCprView(GetCommandTargetView());
    cmdUI->Enable(cpr != nullptr ? TRUE : FALSE);
    const bool shown =
        cpr != nullptr ? GetCurvedReformationServices().IsPathShown(*cpr) : Settings::GetCPRPathVisible();
    cmdUI->SetCheck(shown ? 1 : 0);
}

void CMainFrame::SetCPRProjectionMode(int mode)
{
    CCPRView* cpr = MprCprView(GetCommandTargetView());
    if (cpr == nullptr)
        return;
    Settings::SetCPRProjectionMode(mode != 0);
    GetCurvedReformationServices().SetProjectionMode(*cpr, mode);
}

void CMainFrame::UpdateCPRProjectionMode(CCmdUI* cmdUI, int mode)
{
    CEmbeddedWorkingAreaWnd* area = MprCprArea(GetCommandTargetView());
    CurvedReformationServices& cprs = GetCurvedReformationServices();
    CCPRView* cpr = area != nullptr ? cprs.GetCPRView(*area) : nullptr;
    cmdUI->Enable(cpr != nullptr && cprs.HasCurrentPath(*area) ? TRUE : FALSE);
    const bool straightened = cpr != nullptr ? cprs.GetProjectionMode(*cpr) == 1 : Settings::GetCPRProjectionMode();
    cmdUI->SetRadio((mode == 1) == straightened ? TRUE : FALSE);
}

void CMainFrame::OnCprProjectionMode(UINT id)
{
    SetCPRProjectionMode(id == ID_CPR_PROJECTION_MODE_STRAIGHTENED ? 1 : 0);
}

void CMainFrame::OnUpdateCprProjectionModeCommand(CCmdUI* cmdUI)
{
    UpdateCPRProjectionMode(cmdUI, cmdUI->m_nID == ID_CPR_PROJECTION_MODE_STRAIGHTENED ? 1 : 0);
}

void CMainFrame::OnCprTransversalViews()
{
    CEmbeddedWorkingAreaWnd* area = MprCprArea(GetCommandTargetView());
    CurvedReformationServices& cprs = GetCurvedReformationServices();
    if (area == nullptr || cprs.GetCPRView(*area) == nullptr)
        return;
    Settings::SetCPRTransversalViews(!cprs.IsTransversalLayout(*area));
    cprs.OnTransversalViews(*area);
}

void CMainFrame::OnUpdateCprTransversalViews(CCmdUI* cmdUI)
{
    CEmbeddedWorkingAreaWnd* area = MprCprArea(GetCommandTargetView());
    CurvedReformationServices& cprs = GetCurvedReformationServices();
    const bool hasView = area != nullptr && cprs.GetCPRView(*area) != nullptr;
    cmdUI->Enable(hasView ? TRUE : FALSE);
    const bool transversal = hasView ? cprs.IsTransversalLayout(*area) : Settings::GetCPRTransversalViews();
    cmdUI->SetCheck(transversal ? 1 : 0);
}

// --- The rotating projection --------------------------------------------------------------------------

bool CMainFrame::IsProjectionPossible()
{
    const CMIPCreateInfo& info = m_mipCreateInfo;
    if (!info.startImage || !info.volume.GetImageList() || info.viewContext == nullptr)
        return false;
    if (info.volume.GetImageCount() <= 1 && !info.startImage->IsMultiFrameObject())
        return false;
    IFrameView* view = GetCommandTargetView();
    IFrameSegment* segment = view != nullptr ? view->GetFrameSegment() : nullptr;
    return segment != nullptr && !GetScreenSegmentServices().IsLinkedPair(*segment);
}

void CMainFrame::OnMipDisplay()
{
    CMIPCreateInfo fresh;
    if (!UpdateMIPCreateInfo(fresh, GetCommandTargetView(), nullptr))
        return;
    // The source comes from the view now; the mode and the region are the ones the user chose.
    CMIPCreateInfo info = m_mipCreateInfo;
    info.startImage = fresh.startImage;
    info.storedProjection = fresh.storedProjection;
    info.volume = fresh.volume;
    info.viewContext = fresh.viewContext;
    info.view = fresh.view;
    // A region whose structure was deleted since it was chosen limits nothing any more.
    if (info.volume.GetImageList() && info.startImage && info.viewContext != nullptr && info.hasRegion != 0 &&
        info.region && !MprRegionStillExists(*info.region)) {
        info.region = nullptr;
        info.hasRegion = 0;
    }
    RunProjectionJob(info, false);
    // The job's result may be what the active view shows now.
    UpdateMIPCreateInfo(m_mipCreateInfo, GetCommandTargetView(), nullptr);
    OnToolsPageCommand(ID_MIP);
}

void CMainFrame::OnUpdateMipDisplay(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsProjectionPossible() ? TRUE : FALSE);
    cmdUI->SetCheck(0);
}

void CMainFrame::OnMipMode(UINT id)
{
    m_mipCreateInfo.projectionMode = id == ID_MAX_IP ? 0 : 1;
}

void CMainFrame::OnUpdateMipMode(CCmdUI* cmdUI)
{
    const bool possible = IsProjectionPossible();
    cmdUI->Enable(possible ? TRUE : FALSE);
    const std::int32_t mode = cmdUI->m_nID == ID_MAX_IP ? 0 : 1;
    cmdUI->SetCheck(possible && m_mipCreateInfo.projectionMode == mode ? 1 : 0);
}

void CMainFrame::OnMipInvert()
{
    m_mipCreateInfo.regionFlag = m_mipCreateInfo.regionFlag != 0 ? 0 : 1;
}

void CMainFrame::OnUpdateMipInvert(CCmdUI* cmdUI)
{
    const bool possible = IsProjectionPossible();
    cmdUI->Enable(possible && m_mipCreateInfo.hasRegion != 0 ? TRUE : FALSE);
    cmdUI->SetCheck(possible && m_mipCreateInfo.regionFlag != 0 ? 1 : 0);
}
