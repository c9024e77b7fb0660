// The main frame's switches of what is drawn over the images (corner texts, rulers, curves,
// shutters, overlays, section and reference lines, the selected point, the colour palette), the
// cut lines of the active view and the alignment of the image in the views of its segment. The
// switches are settings that the drawing windows learn of through notification 46; cut lines and
// alignment belong to the views and are shared within the active view's segment.
#include "frames/main/CMainFrame.h"

#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "objectmodel/Image.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/CachedGetters.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ViewKindSettings.h"
#include "settings/ViewToolSettings.h"

#include <cstdint>
#include <vector>

namespace {

using OverlayImagePtr = utility::intrusive_ptr<odm::Image>;

constexpr std::uint32_t kVerticalAlignmentBits = 0x07;
constexpr std::uint32_t kHorizontalAlignmentBits = 0x70;

// One display switch as it stands for the active view: the setting it flips and the identifier
// the change is announced with.
struct OverlaySwitch {
    bool (*get)(const Settings::IFrameWindow* frame);
    void (*set)(bool on, const Settings::IFrameWindow* frame);
    UINT_PTR changed;
};

// The layer switches live in the section of the main window's frame kind, which the touch-mode
// frame shares.
template <bool (*Get)(const Settings::IFrameWindow*, Settings::TouchMode),
          void (*Set)(bool, const Settings::IFrameWindow*, Settings::TouchMode)>
constexpr OverlaySwitch OverlayLayerSwitch(UINT_PTR changed)
{
    return {[](const Settings::IFrameWindow* frame) { return Get(frame, Settings::TouchMode::AsMainFrame); },
            [](bool on, const Settings::IFrameWindow* frame) { Set(on, frame, Settings::TouchMode::AsMainFrame); },
            changed};
}

// The switches of "Settings", the same for every frame.
template <bool (*Get)(), bool (*Set)(bool)>
constexpr OverlaySwitch OverlayGeneralSwitch(UINT_PTR changed)
{
    return {[](const Settings::IFrameWindow*) { return Get(); },
            [](bool on, const Settings::IFrameWindow*) { Set(on); }, changed};
}

// Both reference lines as one switch: on only while both are on, and written together.
constexpr OverlaySwitch kOverlayBothReferenceLines{
    [](const Settings::IFrameWindow*) {
        return Settings::GetReferenceLineVisibleSelected() && Settings::GetReferenceLineVisibleFirstLast();
    },
    [](bool on, const Settings::IFrameWindow*) { Settings::SetReferenceLinesVisible(on); },
    ID_REFERENCELINE_CURRENTFIRSTLAST};

// Whether the object the view shows declares burned-in annotation.
bool ShowsBurnedInAnnotation(IFrameView* view)
{
    CViewContext* context = view != nullptr ? view->GetViewContext() : nullptr;
    const OverlayImagePtr image = context != nullptr ? context->GetCurrentImage() : nullptr;
    return image && image->HasBurnedInAnnotation();
}

// Curved planar reformation views: their section lines have a switch of their own.
bool IsOverlayCprView(IFrameView* view)
{
    return view != nullptr && frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::CurvedReformation);
}

// The switch of the command in the active view's circumstances.
OverlaySwitch FindOverlaySwitch(UINT id, IFrameView* view)
{
    using namespace Settings;
    switch (id) {
    case ID_SHOW_TEXT:
        return ShowsBurnedInAnnotation(view)
                   ? OverlayGeneralSwitch<&GetShowTextOnBurnedAnnotations, &SetShowTextOnBurnedAnnotations>(
                         ID_BURNED_ANNOTATIONS_TEXT_CHANGED)
                   : OverlayLayerSwitch<&GetTextsVisibile, &SetTextsVisibile>(ID_TEXT_CHANGED);
    case ID_SHOW_RULER:
        return OverlayLayerSwitch<&GetRulersVisibile, &SetRulersVisibile>(ID_RULER_CHANGED);
    case ID_SHOW_CURVE:
        return OverlayLayerSwitch<&GetCurvesVisibile, &SetCurvesVisibile>(ID_CURVE_CHANGED);
    case ID_SHOW_SHUTTER:
        return OverlayLayerSwitch<&GetShuttersVisible, &SetShuttersVisible>(ID_SHUTTER_CHANGED);
    case ID_SHOW_OVERLAY:
        return OverlayLayerSwitch<&GetOverlaysVisibile, &SetOverlaysVisibile>(ID_OVERLAY_CHANGED);
    case ID_SHOW_SECTION_LINES:
        return IsOverlayCprView(view)
                   ? OverlayGeneralSwitch<&GetIsSectionLineInCPRVisible, &SetIsSectionLineInCPRVisible>(
                         ID_SHOW_SECTION_LINES_IN_CPR)
                   : OverlayGeneralSwitch<&GetIsSectionLineVisible, &SetIsSectionLineVisible>(ID_SHOW_SECTION_LINES);
    case ID_REFERENCELINE_CURRENT:
        return OverlayGeneralSwitch<&GetReferenceLineVisibleSelected, &SetReferenceLineVisibleSelected>(
            ID_REFERENCELINE_CURRENT);
    case ID_REFERENCELINE_FIRSTLAST:
        return OverlayGeneralSwitch<&GetReferenceLineVisibleFirstLast, &SetReferenceLineVisibleFirstLast>(
            ID_REFERENCELINE_FIRSTLAST);
    default:
        return kOverlayBothReferenceLines;
    }
}

// The other views of the view's segment take its cut-line state.
void ShareOverlayCutLines(IFrameView& view)
{
    if (IFrameSegment* segment = view.GetFrameSegment())
        segment->ShareCutLineState(view);
}

// The alignment bits an alignment command gives.
std::uint32_t OverlayAlignmentBitsOf(UINT id)
{
    switch (id) {
    case ID_VERTICALALIGMENT_CENTER:
        return 1;
    case ID_VERTICALALIGMENT_TOP:
        return 2;
    case ID_VERTICALALIGMENT_BOTTOM:
        return 4;
    case ID_HORIZONTALALIGMENT_CENTER:
        return 16;
    case ID_HORIZONTALALIGMENT_LEFT:
        return 32;
    case ID_HORIZONTALALIGMENT_RIGHT:
        return 64;
    default:
        return 0;
    }
}

}

// --- Setting switches ---------------------------------------------------------------------------

void CMainFrame::OnOverlaySwitch(UINT id)
{
    const OverlaySwitch overlay = FindOverlaySwitch(id, GetActiveView());
    const bool on = !overlay.get(this);
    overlay.set(on, this);
    NotificationManagerHolder::Get().Send(NotificationCode::ViewOptionChanged, overlay.changed, on ? 1 : 0);
}

void CMainFrame::OnUpdateOverlaySwitch(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(FindOverlaySwitch(cmdUI->m_nID, GetActiveView()).get(this) ? 1 : 0);
}

// --- The selected point and the colour palette --------------------------------------------------

void CMainFrame::OnShowPointSelection()
{
    Global_C& state = Global_C::Instance();
    const bool visible = !state.IsPointSelectionVisible();
    state.SetPointSelectionVisible(visible);
    // Showing the point on its own would leave the user without a way to move it.
    if (Settings::GetAutoVisiblePointSelection())
        ToggleViewMode(GetActiveView(), visible ? frames::VM_POINT_SELECTION : 0);
}

void CMainFrame::OnUpdateShowPointSelection(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(Global_C::Instance().IsPointSelectionVisible() ? 1 : 0);
}

void CMainFrame::OnShowColorPalette()
{
    Settings::SetWorkingAreaColorPaletteShowColorPalette(!Settings::GetWorkingAreaColorPaletteShowColorPalette());
    // The palette takes room of its own in each working area.
    std::vector<IFrameWorkingArea*> areas;
    GetWorkingAreas(areas, true);
    for (IFrameWorkingArea* area : areas) {
        if (area != nullptr)
            area->RecalcLayout();
    }
}

void CMainFrame::OnUpdateShowColorPalette(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(Settings::GetWorkingAreaColorPaletteShowColorPalette() ? 1 : 0);
}

// --- Cut lines ----------------------------------------------------------------------------------

void CMainFrame::OnNoneCutLines()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    view->ClearCutLineSources();
    view->SetAutoCutLines(false);
    view->Invalidate(FALSE);
    ShareOverlayCutLines(*view);
}

void CMainFrame::OnUpdateNoneCutLines(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    bool enabled = false;
    if (view != nullptr) {
        if (view->AsFrameImageView() != nullptr) {
            CViewContext* context = view->GetViewContext();
            const OverlayImagePtr image = context != nullptr ? context->GetCurrentImage() : nullptr;
            enabled = image && !image->HasReferencedInstances();
        }
        enabled = enabled || frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::Section);
    }
    cmdUI->Enable(enabled ? TRUE : FALSE);
    if (!enabled)
        return;
    cmdUI->SetCheck(!(view->GetCutLineSourceCount() != 0) && !view->GetAutoCutLines() ? 1 : 0);
}

void CMainFrame::OnAutoCutLines()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    view->SetAutoCutLines(!view->GetAutoCutLines());
    view->Invalidate(FALSE);
    ShareOverlayCutLines(*view);
}

void CMainFrame::OnUpdateAutoCutLines(CCmdUI* cmdUI)
{
    IFrameView* view = CQuenryApp::HasOpenStudies(false) ? GetActiveView() : nullptr;
    const std::uint32_t kind = view != nullptr ? view->GetViewType() : 0;
    cmdUI->Enable(view != nullptr && (frames::HasViewTypeBits(kind, frames::ViewType::Image) ||
                                      frames::HasViewTypeBits(kind, frames::ViewType::Section))
                      ? TRUE
                      : FALSE);
    cmdUI->SetCheck(view != nullptr && view->GetAutoCutLines() ? 1 : 0);
}

// --- Image alignment ----------------------------------------------------------------------------

void CMainFrame::OnImageAlignment(UINT id)
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    const std::uint32_t given = OverlayAlignmentBitsOf(id);
    // Each command sets one axis and keeps the other as the view has it.
    std::uint32_t bits = view->GetAlignmentCode();
    if ((given & kHorizontalAlignmentBits) != 0)
        bits = (bits & ~kHorizontalAlignmentBits) | (given & kHorizontalAlignmentBits);
    if ((given & kVerticalAlignmentBits) != 0)
        bits = (bits & ~kVerticalAlignmentBits) | (given & kVerticalAlignmentBits);
    view->SetOrientationBits(bits, true);
    view->Invalidate(FALSE);
}

void CMainFrame::OnUpdateImageAlignment(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    const std::uint32_t kind = view != nullptr ? view->GetViewType() : 0;
    // 3D views and the transversal views of a curved reformation place their image themselves.
    const bool enabled = view != nullptr && !frames::HasViewTypeBits(kind, frames::ViewType::ThreeD) &&
                         !frames::HasViewTypeBits(kind, frames::ViewType::CprTransversal);
    cmdUI->Enable(enabled ? TRUE : FALSE);
    cmdUI->SetRadio(view != nullptr && (view->GetAlignmentCode() & OverlayAlignmentBitsOf(cmdUI->m_nID)) != 0 ? TRUE
                                                                                                              : FALSE);
}
