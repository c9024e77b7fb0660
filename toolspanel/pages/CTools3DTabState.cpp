// The 3D page reads the 3D view of the view it follows into its nine check values and sets the
// enabled and checked states of its controls from that 3D view, the active view's segment and
// whether the shown series makes a volume; each control is written only when it changes.
#include "toolspanel/pages/CTools3DTab.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/ViewSeriesObject.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/WindowFunctions.h"
#include "settings/CachedGetters.h"
#include "settings/SectionLineSettings.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/base/Linked3DView.h"

#include <cstdint>
#include <initializer_list>

namespace {

// The segment's lowest pairing flag.
constexpr std::uint32_t kPairedFlag = 1;

// The pointer is tested before the handle, so a view without a window object ends the test early.
// A window object whose window has been destroyed also counts as not live.
bool HasLiveWindow(IFrameView& view)
{
    CWnd* window = view.GetWnd();
    return window != nullptr && ::IsWindow(window->GetSafeHwnd()) != FALSE;
}

}

CGenericFrameWnd* CTools3DTab::MainFrame()
{
    return toolspanel::ActiveMainFrame();
}

IFrameView* CTools3DTab::LiveView() const
{
    // Only the two pointer values are compared, so m_view is not dereferenced before it is known
    // to be the active view. Once another view is active this returns null, although m_view still
    // holds the old pointer.
    return m_view != nullptr && m_view == toolspanel::ActiveFrameView() ? m_view : nullptr;
}

bool CTools3DTab::CanShowIn3D(const browser::SeriesRef& series)
{
    // An empty series reference ends here, before the services are asked to build anything.
    if (!series)
        return false;
    ViewBaseServices& views = GetViewBaseServices();
    const auto selection = views.BuildImageSelection(kThreeDPurpose, series);
    // A null selection means no, and the test keeps the dereference behind it valid. Both calls
    // take the same purpose, so the volume question is asked about a selection made for 3D.
    return selection != nullptr && views.CanBuildVolumeFromSelection(kThreeDPurpose, *selection);
}

// A view that is itself a 3D view wins over a linked one. The third value tells the two apart: a
// 3D view yields false, while an image view with a linked 3D view yields that other view and true.
// The empty result stands for neither.
CTools3DTab::ThreeDTarget CTools3DTab::ThreeDOf(IFrameView* view)
{
    if (view == nullptr)
        return {};
    if (C3DView* rendering = view->As3DView())
        return {view, rendering, false};
    if (IFrameView* linked = toolspanel::Linked3DViewOf(*view))
        return {linked, linked->As3DView(), true};
    return {};
}

CTools3DTab::ThreeDTarget CTools3DTab::Active3DView()
{
    C3DView* rendering = CQuenryApp::GetActive3DView();
    IFrameView* view = toolspanel::ActiveFrameView();
    // The application's active 3D view counts only if the active frame view is the one that draws
    // it. This path ignores m_view, unlike Get3DViewOfActiveView.
    return rendering != nullptr && view != nullptr && view->As3DView() == rendering
               ? ThreeDTarget{view, rendering, false}
               : ThreeDTarget{};
}

CTools3DTab::ThreeDTarget CTools3DTab::Get3DViewOfActiveView() const
{
    return ThreeDOf(LiveView());
}

void CTools3DTab::ReadViewState(IFrameView* view)
{
    // The view must be stored before the target is looked up, because Get3DViewOfActiveView goes
    // through LiveView, which compares m_view with the active view. A view that is not active is
    // still stored but gives no target.
    m_view = view;
    // Clearing comes first because the branches below write only what they can read: without a
    // target, a cropping cube drawer or shown sections, the values concerned stay 0.
    m_checks.fill(0);
    const ThreeDTarget target = Get3DViewOfActiveView();
    if (target && HasLiveWindow(*target.view)) {
        ThreeDViewServices& threeD = GetThreeDViewServices();
        C3DView& rendering = *target.rendering;
        if (C3DCroppingCubeDrawer* drawer = threeD.GetCroppingCubeDrawer(rendering)) {
            // The outline is reported only for a 3D view followed directly; through a linked one
            // it stays 0 even if the cube is visible.
            m_checks[kVolumeOutline] = !target.linked && threeD.IsCroppingCubeVisible(*drawer);
            m_checks[kCroppingCube] = threeD.IsDrawerEnabled(*drawer) || threeD.IsCubeShown(*drawer);
        }
        m_checks[kCrop] = threeD.IsCroppingEnabled(rendering);
        // Orbit and correlated VOIs come from the settings, not from this view, yet they are read
        // only while there is a live 3D view.
        m_checks[kOrbit] = Settings::Get3DViewOrbitVisible();
        m_checks[kCorrelatedVois] = Settings::Get3DViewShowVoisFromCorrelatedSeries();
        // While a projection is shown the plane and online values stay 0, even if the view has
        // sections.
        if ((threeD.GetDisplayFlags(rendering) & frames::kProjectionShown) == 0) {
            const CheckValue planes[kSectionPlanes] = {kAxial, kSagittal, kCoronal};
            bool online = false;
            // The position in planes is the section index handed to GetSection, so the order of
            // that table matters. With sections at 0 and 2 and only the one at 2 online, axial and
            // coronal become 1, sagittal stays 0 and online becomes 1.
            for (int index = 0; index < kSectionPlanes; ++index) {
                C3DSection* section = threeD.GetSection(rendering, index);
                m_checks[planes[index]] = section != nullptr;
                online = online || (section != nullptr && threeD.IsSectionOnline(*section));
            }
            m_checks[kOnline] = online;
        }
    }
    // Without a window there are no controls to write, so the values just wait in m_checks.
    if (m_hWnd != nullptr)
        UpdateData(FALSE);
}

void CTools3DTab::UpdateFromView()
{
    SelectCurrentSeries();
    SelectCurrentFusedSeries();
    FillClipStructures(true);
    UpdateControlStates();
}

void CTools3DTab::UpdateControlStates()
{
    if (m_hWnd == nullptr)
        return;
    using toolspanel::SetCheckWhenDifferent;
    using toolspanel::SetEnabledWhenDifferent;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    const ThreeDTarget target = Get3DViewOfActiveView();
    const bool direct = target.IsDirect();
    const bool present = static_cast<bool>(target);

    // The segment comes from whichever view is active, while the series below comes from the
    // followed view, and only if that is the active one.
    IFrameView* active = toolspanel::ActiveFrameView();
    IFrameSegment* segment = active != nullptr ? active->GetFrameSegment() : nullptr;
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    // Without a segment both flags are false, so what depends on them is disabled.
    const bool notPair = segment != nullptr && !segments.IsLinkedPair(*segment);
    // Only the lowest bit counts: pair flags of 2 leave the segment unpaired, 3 do not.
    const bool unpaired = segment != nullptr && (segments.GetPairFlags(*segment) & kPairedFlag) == 0;

    IFrameView* view = LiveView();
    // The cheap tests stand in front because CanShowIn3D builds an image selection; they also keep
    // a null view away from GetViewSeriesObject.
    const bool canBuild = notPair && view != nullptr && CanShowIn3D(frames::GetViewSeriesObject(view, false));
    const std::uint32_t flags = present ? threeD.GetDisplayFlags(*target.rendering) : 0;
    const bool shown = present && canBuild && (flags & frames::kVolumeShown) != 0;
    // This is also false when the series cannot make a volume, whatever the display flags say,
    // because it builds on shown.
    const bool projection = shown && (flags & frames::kProjectionShown) != 0;
    const int mode = projection ? threeD.GetProjectionMode(*target.rendering) : kVolumeRenderingMode;
    // The planes are taken from the held check values, not from the 3D view, so the online control
    // is only as current as the last write to m_checks.
    const bool anyPlane = m_checks[kAxial] != 0 || m_checks[kSagittal] != 0 || m_checks[kCoronal] != 0;
    const int viewMode = present ? target.view->GetViewMode() : 0;
    const bool cubeMode = frames::IsViewMode(viewMode, frames::VM_MOVE_CROPPING_CUBE, true) ||
                          frames::IsViewMode(viewMode, frames::VM_3D_CROPPING_ROTATE, true);

    SetEnabledWhenDifferent(m_layouts, canBuild && unpaired);
    SetEnabledWhenDifferent(m_create3DView, canBuild);
    SetEnabledWhenDifferent(m_renderingSeparator, canBuild);
    SetEnabledWhenDifferent(m_volumeRendering, canBuild);
    // A linked 3D view leaves this button enabled but unchecked, since the check needs the 3D view
    // to be followed directly.
    SetCheckWhenDifferent(m_volumeRendering, direct && shown && !projection);
    const struct {
        CButtonEx& button;
        int mode;
    } projections[] = {{m_maximumProjection, frames::kMaximumProjection},
                       {m_averageProjection, frames::kAverageProjection},
                       {m_minimumProjection, frames::kMinimumProjection}};
    for (const auto& button : projections) {
        SetEnabledWhenDifferent(button.button, canBuild);
        SetCheckWhenDifferent(button.button, direct && mode == button.mode);
    }
    SetEnabledWhenDifferent(m_renderingSettings, direct && shown);
    const bool sections = present && !projection && notPair;
    // The casts give the list one element type, which a braced list in a range-based for loop
    // needs.
    for (CWnd* control : {static_cast<CWnd*>(&m_sectionsSeparator), static_cast<CWnd*>(&m_axial),
                          static_cast<CWnd*>(&m_sagittal), static_cast<CWnd*>(&m_coronal)})
        SetEnabledWhenDifferent(*control, sections);
    SetEnabledWhenDifferent(m_viewSeparator, present);
    SetEnabledWhenDifferent(m_clipLabel, direct && !projection);
    SetEnabledWhenDifferent(m_online, sections && anyPlane);
    for (CWnd* control :
         {static_cast<CWnd*>(&m_correlatedVois), static_cast<CWnd*>(&m_volumeOutline), static_cast<CWnd*>(&m_orbit)})
        SetEnabledWhenDifferent(*control, direct);
    // While the view is in a mode that moves or rotates the cropping cube, both cube controls are
    // disabled.
    const bool cube = present && !cubeMode && notPair;
    SetEnabledWhenDifferent(m_croppingCube, cube);
    SetEnabledWhenDifferent(m_crop, cube);
}
