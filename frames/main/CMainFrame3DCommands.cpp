// The main frame's 3D commands: making a 3D view of the active view's volume, switching between
// volume rendering and intensity projection, the cropping box, the camera and its rotation
// centre, the overlays of the 3D view, its mouse tools and the mask tools that cut regions out of
// the rendered volume. How the view renders any of this is the 3D view's business; the frame
// only chooses the view, asks it and announces what changed.
#include "frames/main/CMainFrame.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/MaskOperationMode.h"
#include "frames/main/ViewSeriesObject.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/VolumeRendering.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/CachedGetters.h"
#include "settings/SectionLineSettings.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyContainers.h"
#include "ui/menus/PointerChoiceSlot.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

namespace {

// The display flags of a 3D view.
constexpr std::uint32_t kThreeDVolumeShown = 0x1;
constexpr std::uint32_t kThreeDProjectionShown = 0x2;

// The view type whose volume the 3D commands ask for.
constexpr int kThreeDViewPurpose = 5;
// What the view base answers while everything a view shows has loaded.
constexpr int kThreeDLoaded = 1;

// The mask operations that are no structure's volume.
constexpr int kThreeDMaskReset = 1;
constexpr int kThreeDMaskInvert = 2;

// The active view of the frame when it is a 3D view, with both its faces.
struct ThreeDTarget {
    IFrameView* view = nullptr;
    C3DView* rendering = nullptr;

    explicit operator bool() const { return rendering != nullptr; }
};

ThreeDTarget ThreeDTargetOf(IFrameView* view)
{
    if (view == nullptr)
        return {};
    C3DView* rendering = view->As3DView();
    return rendering != nullptr ? ThreeDTarget{view, rendering} : ThreeDTarget{};
}

std::uint32_t ThreeDFlags(const ThreeDTarget& target)
{
    return target ? GetThreeDViewServices().GetDisplayFlags(*target.rendering) : 0;
}

C3DCroppingCubeDrawer* CroppingDrawerOf(const ThreeDTarget& target)
{
    return target ? GetThreeDViewServices().GetCroppingCubeDrawer(*target.rendering) : nullptr;
}

// A 3D view that shows its volume.
bool ShowsVolume(const ThreeDTarget& target)
{
    return (ThreeDFlags(target) & kThreeDVolumeShown) != 0;
}

bool IsThreeDLoaded(const ThreeDTarget& target)
{
    return target && target.view->GetLoadStatus() == kThreeDLoaded;
}

bool ThreeDSeriesOpen()
{
    return CQuenryApp::HasOpenStudies(false);
}

// The view draws itself anew from the volume on its next paint, which is asked for now.
void RenderAgain(IFrameView& view)
{
    view.MarkForFullRender();
    view.Invalidate(false);
}

void Notify3DChange(CGenericFrameWnd& frame, IFrameView& view)
{
    NotificationManagerHolder::Get().Send(NotificationCode::ViewModeChanged, reinterpret_cast<UINT_PTR>(&frame),
                                          GetViewBaseServices().ViewToMessageValue(&view));
}

void NotifyMaskChange()
{
    NotificationManagerHolder::Get().Send(NotificationCode::VolumeMaskChanged);
}

void SetCommandState(CCmdUI* cmdUI, bool enabled, bool checked)
{
    cmdUI->Enable(enabled ? TRUE : FALSE);
    cmdUI->SetCheck(checked ? 1 : 0);
}

// --- Tools ----------------------------------------------------------------------------------------

struct ThreeDTool {
    UINT id;
    int mode;
};

constexpr ThreeDTool kThreeDTools[] = {
    {ID_TB_CROP_CUBE, frames::VM_MOVE_CROPPING_CUBE}, {ID_TB_CROP_ROT, frames::VM_3D_CROPPING_ROTATE},
    {ID_TB_VZ_MOVE, frames::VM_3D_VOLUME_MOVE},       {ID_TB_VZ_ZOOM, frames::VM_3D_VOLUME_ZOOM},
    {ID_LUT_WL_MODE, frames::VM_3D_LUT_WINDOW_LEVEL},
};

std::optional<int> ThreeDToolOf(UINT id)
{
    const auto* found = std::find_if(std::begin(kThreeDTools), std::end(kThreeDTools),
                                     [id](const ThreeDTool& tool) { return tool.id == id; });
    return found != std::end(kThreeDTools) ? std::optional<int>(found->mode) : std::nullopt;
}

// Whether a tool that moves or turns the cropping box is on the view (with its drags): the box
// must not be switched while it is being moved.
bool MovesCroppingBox(int mode)
{
    return frames::IsViewMode(mode, frames::VM_MOVE_CROPPING_CUBE, true) ||
           frames::IsViewMode(mode, frames::VM_3D_CROPPING_ROTATE, true);
}

// Flips one switch of the view's cropping box drawer and announces the change; nothing without a
// drawer.
void ToggleCroppingDrawerSwitch(CGenericFrameWnd& frame, const ThreeDTarget& target,
                                bool (ThreeDViewServices::*isOn)(C3DCroppingCubeDrawer&),
                                void (ThreeDViewServices::*setOn)(C3DCroppingCubeDrawer&, bool))
{
    C3DCroppingCubeDrawer* drawer = CroppingDrawerOf(target);
    if (drawer == nullptr)
        return;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    (threeD.*setOn)(*drawer, !(threeD.*isOn)(*drawer));
    Notify3DChange(frame, *target.view);
}

// The rule of the cropping switch and of the box drawer's switch.
bool CanSwitchCropping(const ThreeDTarget& target)
{
    return target && !MovesCroppingBox(target.view->GetViewMode());
}

// --- Camera -------------------------------------------------------------------------------------

struct ViewDirection {
    UINT id;
    int direction;
};

constexpr ViewDirection kViewDirections[] = {
    {ID_VIEWDIRECTION_LEFT, 1},    {ID_VIEWDIRECTION_RIGHT, 2},    {ID_VIEWDIRECTION_HEAD, 3},
    {ID_VIEWDIRECTION_FEET, 4},    {ID_VIEWDIRECTION_ANTERIOR, 5}, {ID_VIEWDIRECTION_POSTERIOR, 6},
    {ID_VIEWDIRECTION_DEFAULT, 7},
};

zolib::Point3 CentreOf(const zolib::Envelope3& box)
{
    return (box.GetMin() + box.GetMax()) / 2.0;
}

// The application's selected point as a rotation centre of the view: when the view's navigation
// drawer applies to it, the point lies in the series the view shows and the point selection is
// shown at all.
std::optional<zolib::Point3> SelectedPointOf(const ThreeDTarget& target)
{
    ThreeDViewServices& threeD = GetThreeDViewServices();
    C3DNavigDrawer* drawer = threeD.GetNavigDrawer(*target.rendering);
    if (drawer == nullptr || !threeD.AppliesToView(*drawer))
        return std::nullopt;
    std::optional<zolib::Point3> point = threeD.GetSelectedPoint(*drawer);
    if (!point || !Global_C::Instance().IsPointSelectionVisible())
        return std::nullopt;
    return point;
}

// The navigation drawer whose rotation centre the view can show.
C3DNavigDrawer* ApplyingNavigDrawer(const ThreeDTarget& target)
{
    if (!target)
        return nullptr;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    C3DNavigDrawer* drawer = threeD.GetNavigDrawer(*target.rendering);
    return drawer != nullptr && threeD.AppliesToView(*drawer) ? drawer : nullptr;
}

// --- Masks --------------------------------------------------------------------------------------

// A mask drawing shape with its add and subtract tools.
struct MaskShape {
    UINT id;
    int add;
    int subtract;
};

constexpr MaskShape kMaskShapes[] = {
    {ID_VLMRND_FREEHAND_MASK, frames::VM_MASK_FREEHAND_ADD, frames::VM_MASK_FREEHAND_SUB},
    {ID_VLMRND_POLYGON_MASK, frames::VM_MASK_POLYGON_ADD, frames::VM_MASK_POLYGON_SUB},
    {ID_VLMRND_RECTANGLE_MASK, frames::VM_MASK_RECTANGLE_ADD, frames::VM_MASK_RECTANGLE_SUB},
};

const MaskShape* MaskShapeOf(UINT id)
{
    const auto* found = std::find_if(std::begin(kMaskShapes), std::end(kMaskShapes),
                                     [id](const MaskShape& shape) { return shape.id == id; });
    return found != std::end(kMaskShapes) ? found : nullptr;
}

bool IsMaskShapeTool(int mode, const MaskShape& shape)
{
    return frames::IsViewMode(mode, shape.add, true) || frames::IsViewMode(mode, shape.subtract, true);
}

// Masking on for the view: switched on when it is off; whether it is on afterwards (building the
// mask can fail, and the switch then stays off).
bool SwitchMaskingOn(C3DView& rendering)
{
    ThreeDViewServices& threeD = GetThreeDViewServices();
    if (!threeD.IsMaskingOn(rendering))
        threeD.SetMasking(rendering, true);
    return threeD.IsMaskingOn(rendering);
}

// Applies a mask operation to the view's mask after dropping the outline being drawn.
void ApplyMask(C3DView& rendering, int operation, IStructure* structure)
{
    ThreeDViewServices& threeD = GetThreeDViewServices();
    threeD.ClearMaskOutline(rendering);
    threeD.ApplyMaskOperation(rendering, operation, structure);
}

// The mask operation mode becomes `mode`; a mask tool of the other kind on the view becomes the
// same shape's tool of this kind. During a drag the plain tool is taken first, so that the view
// returns to it when the drag ends.
void SelectMaskKind(const ThreeDTarget& target, int mode)
{
    frames::SetMaskOperationMode(mode);
    const int current = target.view->GetViewMode();
    const bool toAdd = mode == frames::kMaskOperationAdd;
    for (const MaskShape& shape : kMaskShapes) {
        const int from = toAdd ? shape.subtract : shape.add;
        const int to = toAdd ? shape.add : shape.subtract;
        if (current == from) {
            target.view->SetViewMode(to, true);
        } else if (current == (from | 1)) {
            target.view->SetViewMode(to, true);
            target.view->SetViewMode(to | 1, false);
        }
    }
    RenderAgain(*target.view);
}

// The add or subtract command on a 3D view: masking on, then the kind of mask tool chosen.
void SwitchMaskKind(const ThreeDTarget& target, int mode)
{
    if (!target)
        return;
    SwitchMaskingOn(*target.rendering);
    SelectMaskKind(target, mode);
}

// The structure the pointer-choice popup left in the slot, when it is a structure of an open
// study; the slot holds only an address, which may be stale by now.
utility::intrusive_ptr<IStructure> ChosenStructure()
{
    void* chosen = *GetPointerChoiceSlot();
    Global_C* state = Global_C::Existing();
    if (chosen == nullptr || state == nullptr)
        return nullptr;
    for (const utility::intrusive_ptr<IStructure>& structure : state->GetOpenStudies().GetAllStructures()) {
        if (structure && static_cast<void*>(structure.get()) == chosen)
            return structure;
    }
    return nullptr;
}

// --- Making a 3D view ------------------------------------------------------------------------------

// Whether the series the active view stands for can form the volume of a 3D view.
bool IsVolumePossible(IFrameView* view)
{
    const utility::intrusive_ptr<odm::SeriesBase_C> series = frames::GetViewSeriesObject(view, false);
    if (!series)
        return false;
    ViewBaseServices& views = GetViewBaseServices();
    const std::shared_ptr<CImageSelection> selection = views.BuildImageSelection(kThreeDViewPurpose, series);
    return selection != nullptr && views.CanBuildVolumeFromSelection(kThreeDViewPurpose, *selection);
}

// The active view as a 3D view: itself when it is one, else a new 3D view of its volume in its
// cell with the rotate tool. None when no 3D view results.
ThreeDTarget EnsureThreeDView(CMainFrame& frame)
{
    IFrameView* active = frame.GetActiveView();
    if (active == nullptr)
        return {};
    if (ThreeDTarget target = ThreeDTargetOf(active))
        return target;
    const std::shared_ptr<CImageSelection> selection =
        GetViewBaseServices().GetVolumeSelectionForView(kThreeDViewPurpose, active);
    return ThreeDTargetOf(frame.ShowIn3DView(active, selection, nullptr, frames::VM_ROTATE));
}

}

// --- Rendering and view commands -------------------------------------------------------------------

void CMainFrame::OnShow3DView()
{
    EnsureThreeDView(*this);
}

void CMainFrame::OnUpdateVolumePossible(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsVolumePossible(GetActiveView()) ? TRUE : FALSE);
}

void CMainFrame::OnToggleIntensityProjection()
{
    const ThreeDTarget target = EnsureThreeDView(*this);
    if (!target)
        return;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    const std::uint32_t flags = threeD.GetDisplayFlags(*target.rendering);
    // A projection is a way of showing the volume: both go on together, and off together.
    const bool project = (flags & kThreeDProjectionShown) == 0;
    const std::uint32_t both = kThreeDVolumeShown | kThreeDProjectionShown;
    threeD.SetDisplayFlags(*target.rendering, project ? flags | both : flags & ~both);
}

void CMainFrame::OnUpdateToggleIntensityProjection(CCmdUI* cmdUI)
{
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    SetCommandState(cmdUI, IsVolumePossible(GetActiveView()), (ThreeDFlags(target) & kThreeDProjectionShown) != 0);
}

void CMainFrame::OnToggleVolumeRendering()
{
    const ThreeDTarget target = EnsureThreeDView(*this);
    if (!target)
        return;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    const std::uint32_t flags = threeD.GetDisplayFlags(*target.rendering);
    // A projection counts as off: the command then brings the ray-cast rendering back.
    const bool render = (flags & kThreeDVolumeShown) == 0 || (flags & kThreeDProjectionShown) != 0;
    const std::uint32_t kept = flags & ~(kThreeDVolumeShown | kThreeDProjectionShown);
    threeD.SetDisplayFlags(*target.rendering, render ? kept | kThreeDVolumeShown : kept);
}

void CMainFrame::OnUpdateToggleVolumeRendering(CCmdUI* cmdUI)
{
    const std::uint32_t flags = ThreeDFlags(ThreeDTargetOf(GetActiveView()));
    SetCommandState(cmdUI, IsVolumePossible(GetActiveView()),
                    (flags & kThreeDVolumeShown) != 0 && (flags & kThreeDProjectionShown) == 0);
}

void CMainFrame::OnToggleCropping()
{
    const ThreeDTarget target = ThreeDTargetOf(GetRoiTargetView());
    if (!target)
        return;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    threeD.SetCroppingEnabled(*target.rendering, !threeD.IsCroppingEnabled(*target.rendering));
    Notify3DChange(*this, *target.view);
}

void CMainFrame::OnUpdateToggleCropping(CCmdUI* cmdUI)
{
    const ThreeDTarget target = ThreeDTargetOf(GetRoiTargetView());
    SetCommandState(cmdUI, CanSwitchCropping(target),
                    target && GetThreeDViewServices().IsCroppingEnabled(*target.rendering));
}

void CMainFrame::OnResetCropping()
{
    if (const ThreeDTarget target = ThreeDTargetOf(GetRoiTargetView())) {
        GetThreeDViewServices().ResetCropping(*target.rendering);
        Notify3DChange(*this, *target.view);
    }
}

void CMainFrame::OnToggleCroppingDrawer()
{
    ToggleCroppingDrawerSwitch(*this, ThreeDTargetOf(GetRoiTargetView()), &ThreeDViewServices::IsDrawerEnabled,
                               &ThreeDViewServices::SetDrawerEnabled);
}

void CMainFrame::OnUpdateToggleCroppingDrawer(CCmdUI* cmdUI)
{
    const ThreeDTarget target = ThreeDTargetOf(GetRoiTargetView());
    ThreeDViewServices& threeD = GetThreeDViewServices();
    C3DCroppingCubeDrawer* drawer = CroppingDrawerOf(target);
    SetCommandState(cmdUI, CanSwitchCropping(target),
                    drawer != nullptr && (threeD.IsDrawerEnabled(*drawer) || threeD.IsCroppingToolActive(*drawer)));
}

void CMainFrame::OnResetVolumeZoomAndPan()
{
    if (const ThreeDTarget target = ThreeDTargetOf(GetRoiTargetView())) {
        GetThreeDViewServices().ResetZoomAndPan(*target.rendering);
        Notify3DChange(*this, *target.view);
    }
}

void CMainFrame::OnUpdate3DForTools(CCmdUI* cmdUI)
{
    cmdUI->Enable(ThreeDTargetOf(GetRoiTargetView()) ? TRUE : FALSE);
}

void CMainFrame::OnToggleCroppingBoxVisible()
{
    ToggleCroppingDrawerSwitch(*this, ThreeDTargetOf(GetActiveView()), &ThreeDViewServices::IsCroppingCubeVisible,
                               &ThreeDViewServices::SetCroppingCubeVisible);
}

void CMainFrame::OnUpdateToggleCroppingBoxVisible(CCmdUI* cmdUI)
{
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    C3DCroppingCubeDrawer* drawer = CroppingDrawerOf(target);
    SetCommandState(cmdUI, static_cast<bool>(target),
                    drawer != nullptr && GetThreeDViewServices().IsCroppingCubeVisible(*drawer));
}

void CMainFrame::OnToggleOrbit()
{
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    if (!target)
        return;
    Settings::Set3DViewOrbitVisible(!Settings::Get3DViewOrbitVisible());
    RenderAgain(*target.view);
    Notify3DChange(*this, *target.view);
}

void CMainFrame::OnUpdateToggleOrbit(CCmdUI* cmdUI)
{
    const bool exists = static_cast<bool>(ThreeDTargetOf(GetActiveView()));
    SetCommandState(cmdUI, exists, exists && Settings::Get3DViewOrbitVisible());
}

void CMainFrame::OnToggleCorrelatedRegions()
{
    Settings::Set3DViewShowVoisFromCorrelatedSeries(!Settings::Get3DViewShowVoisFromCorrelatedSeries());
    NotificationManagerHolder::Get().Send(NotificationCode::RoiToolChanged);
}

void CMainFrame::OnUpdateToggleCorrelatedRegions(CCmdUI* cmdUI)
{
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    // Not offered while the view shows an intensity projection.
    const bool enabled = target && (ThreeDFlags(target) & kThreeDProjectionShown) == 0;
    SetCommandState(cmdUI, enabled, enabled && Settings::Get3DViewShowVoisFromCorrelatedSeries());
}

void CMainFrame::OnToggleVolumeRenderingSettings()
{
    CVlmRndSettingsDlg* dialog = GetVlmRndSettingsDlg();
    if (dialog == nullptr)
        return;
    VolumeRenderingServices& rendering = GetVolumeRenderingServices();
    rendering.ShowSettingsDialog(*dialog, !rendering.IsSettingsDialogVisible(*dialog));
}

void CMainFrame::OnUpdateToggleVolumeRenderingSettings(CCmdUI* cmdUI)
{
    const bool enabled = ShowsVolume(ThreeDTargetOf(GetActiveView()));
    bool checked = false;
    if (enabled) {
        CVlmRndSettingsDlg* dialog = GetVlmRndSettingsDlg();
        checked = dialog != nullptr && GetVolumeRenderingServices().IsSettingsDialogVisible(*dialog);
    }
    SetCommandState(cmdUI, enabled, checked);
}

// --- Mouse tools --------------------------------------------------------------------------------

void CMainFrame::ToggleToolMode(int mode)
{
    if (ThreeDSeriesOpen())
        ToggleViewMode(GetActiveView(), mode);
}

void CMainFrame::On3DToolCommand(UINT id)
{
    if (const std::optional<int> tool = ThreeDToolOf(id))
        ToggleToolMode(*tool);
}

void CMainFrame::OnUpdate3DToolCommand(CCmdUI* cmdUI)
{
    if (const std::optional<int> tool = ThreeDToolOf(cmdUI->m_nID))
        UpdateToolMode(cmdUI, *tool, true);
}

void CMainFrame::OnUpdateLutWindowLevelMode(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    const bool offered = view != nullptr && view->IsActionAvailable(frames::VM_3D_LUT_WINDOW_LEVEL);
    SetCommandState(cmdUI, offered, frames::IsViewMode(GetViewMode(), frames::VM_3D_LUT_WINDOW_LEVEL, true));
}

void CMainFrame::OnUpdateLutPreviewEdit(CCmdUI* cmdUI)
{
    SetCommandState(cmdUI, true, false);
}

// --- Camera and rotation centre -----------------------------------------------------------------

void CMainFrame::OnViewDirection(UINT id)
{
    const auto* found = std::find_if(std::begin(kViewDirections), std::end(kViewDirections),
                                     [id](const ViewDirection& direction) { return direction.id == id; });
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    if (found == std::end(kViewDirections) || !IsThreeDLoaded(target))
        return;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    C3DCamera* camera = threeD.GetCamera(*target.rendering);
    if (camera == nullptr)
        return;
    threeD.SetStandardDirection(*camera, found->direction);
    threeD.ApplyCamera(*target.rendering, true);
}

void CMainFrame::OnRotationCenter(UINT id)
{
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    if (!IsThreeDLoaded(target))
        return;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    std::optional<zolib::Point3> centre;
    switch (id) {
    case ID_ROTATIONCENTER_DEFAULT:
        if (const std::optional<zolib::Envelope3> box = threeD.GetVolumeBoundingBox(*target.rendering))
            centre = CentreOf(*box);
        break;
    case ID_ROTATIONCENTER_CROPPINGVOLUME:
        if (const std::optional<zolib::Envelope3> box = threeD.GetCroppingBoundingBox(*target.rendering))
            centre = CentreOf(*box);
        break;
    case ID_ROTATIONCENTER_CURRENTPOINT:
        centre = SelectedPointOf(target);
        break;
    default:
        break;
    }
    C3DCamera* camera = threeD.GetCamera(*target.rendering);
    if (!centre || camera == nullptr)
        return;
    // Keeping the picture steady: the eye and target move with the centre.
    threeD.SetRotationCenter(*camera, *centre, true);
    threeD.ApplyCamera(*target.rendering, true);
}

void CMainFrame::OnUpdateRotationCenterCurrentPoint(CCmdUI* cmdUI)
{
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    const bool available = !target || SelectedPointOf(target).has_value();
    cmdUI->Enable(CQuenryApp::HasOpenStudies(true) && available ? TRUE : FALSE);
}

void CMainFrame::OnShowRotationCenter()
{
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    C3DNavigDrawer* drawer = ApplyingNavigDrawer(target);
    if (drawer == nullptr)
        return;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    threeD.ShowRotationCenter(*drawer, !threeD.IsRotationCenterShown(*drawer));
    RenderAgain(*target.view);
}

void CMainFrame::OnUpdateShowRotationCenter(CCmdUI* cmdUI)
{
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    C3DNavigDrawer* drawer = ApplyingNavigDrawer(target);
    // Not offered while the view shows an intensity projection.
    if (drawer == nullptr || (ThreeDFlags(target) & kThreeDProjectionShown) != 0) {
        SetCommandState(cmdUI, false, false);
        return;
    }
    SetCommandState(cmdUI, true, GetThreeDViewServices().IsRotationCenterShown(*drawer));
}

// --- Masks --------------------------------------------------------------------------------------

void CMainFrame::OnToggleMasking()
{
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    if (!ThreeDSeriesOpen() || ThreeDFlags(target) == 0)
        return;
    ThreeDViewServices& threeD = GetThreeDViewServices();
    threeD.SetMasking(*target.rendering, !threeD.IsMaskingOn(*target.rendering));
    RenderAgain(*target.view);
}

void CMainFrame::OnUpdateToggleMasking(CCmdUI* cmdUI)
{
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    const bool enabled = ShowsVolume(target);
    SetCommandState(cmdUI, enabled, enabled && GetThreeDViewServices().IsMaskingOn(*target.rendering));
}

void CMainFrame::OnMaskTool(UINT id)
{
    const MaskShape* shape = MaskShapeOf(id);
    if (shape == nullptr || !ThreeDSeriesOpen())
        return;
    if (IsMaskShapeTool(GetViewMode(), *shape)) {
        SetViewMode(GetActiveView(), 0);
        return;
    }
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    if (!target)
        return;
    const bool subtract = frames::GetMaskOperationMode() == frames::kMaskOperationSubtract;
    SetViewMode(target.view, subtract ? shape->subtract : shape->add);
    SwitchMaskingOn(*target.rendering);
}

void CMainFrame::OnUpdateMaskTool(CCmdUI* cmdUI)
{
    const MaskShape* shape = MaskShapeOf(cmdUI->m_nID);
    if (shape == nullptr)
        return;
    IFrameView* view = GetActiveView();
    const bool checked = view != nullptr && IsMaskShapeTool(view->GetViewMode(), *shape);
    SetCommandState(cmdUI, checked || ShowsVolume(ThreeDTargetOf(view)), checked);
}

void CMainFrame::OnMaskAddMode()
{
    SwitchMaskKind(ThreeDTargetOf(GetActiveView()), frames::kMaskOperationAdd);
}

void CMainFrame::OnMaskSubtractMode()
{
    SwitchMaskKind(ThreeDTargetOf(GetActiveView()), frames::kMaskOperationSubtract);
}

void CMainFrame::OnUpdateMaskMode(CCmdUI* cmdUI)
{
    const bool enabled = ShowsVolume(ThreeDTargetOf(GetActiveView()));
    const int mode =
        cmdUI->m_nID == ID_VLMRND_ADD_MODE_MASK ? frames::kMaskOperationAdd : frames::kMaskOperationSubtract;
    SetCommandState(cmdUI, enabled, enabled && frames::GetMaskOperationMode() == mode);
}

void CMainFrame::OnResetMask()
{
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    if (!target)
        return;
    if (SwitchMaskingOn(*target.rendering)) {
        ApplyMask(*target.rendering, kThreeDMaskReset, nullptr);
        SelectMaskKind(target, frames::kMaskOperationSubtract);
    }
    NotifyMaskChange();
}

void CMainFrame::OnInvertMask()
{
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    if (!target)
        return;
    if (SwitchMaskingOn(*target.rendering))
        ApplyMask(*target.rendering, kThreeDMaskInvert, nullptr);
    NotifyMaskChange();
}

void CMainFrame::OnUpdateMaskOperation(CCmdUI* cmdUI)
{
    cmdUI->Enable(ShowsVolume(ThreeDTargetOf(GetActiveView())) ? TRUE : FALSE);
}

void CMainFrame::OnStructureMasking()
{
    const ThreeDTarget target = ThreeDTargetOf(GetActiveView());
    if (!target)
        return;
    if (SwitchMaskingOn(*target.rendering)) {
        if (const utility::intrusive_ptr<IStructure> structure = ChosenStructure())
            ApplyMask(*target.rendering, frames::GetMaskOperationMode(), structure.get());
    }
    NotifyMaskChange();
}
