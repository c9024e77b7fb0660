#pragma once
// What the frames use of the 3D views: making one in a pane for an image selection. Until volume3d/
// registers the subsystem's services at start-up, no 3D view can be made, so the frames show the
// images two-dimensionally instead.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Envelope3.h"
#include "core/geometry/Point3.h"
#include "imagedata/WindowLevelPreset.h"
#include "platform/base/Types.h"
#include "platform/display/Monitors.h"
#include "studies/StudyContainers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class C3DView;
class CWnd;
class IFrameView;
class CImageSelection;
class IFramePane;
// The main frame's 3D commands: the view's camera, its drawers and the structures of masks.
class C3DCamera;
class C3DCroppingCubeDrawer;
class C3DNavigDrawer;
// The 3D page's section planes and fusion record.
class C3DSection;
class FusionSettings;

namespace odm {
class Image;
class SeriesBase_C;
}

// The 3D rotate page's camera turns: where a 3D view's camera stands.
struct CameraPose {
    zolib::Point3 eye;
    zolib::Point3 target;
    zolib::Point3 up;
};

// The 3D page's display flags and projection modes: what a 3D view shows, and how it projects.
namespace frames {
enum ThreeDDisplayFlag : std::uint32_t {
    kVolumeShown = 1,      // the volume
    kProjectionShown = 2,  // as an intensity projection
    kFusedSeriesShown = 4, // with the fused second series
};
enum ThreeDProjectionMode : int {
    kMinimumProjection = 0,
    kMaximumProjection = 1,
    kAverageProjection = 2,
};
}

class ThreeDViewServices {
public:
    virtual ~ThreeDViewServices() = default;

    // A 3D view of the selection whose window is a visible child of the pane (control 99), not
    // yet in a cell; null when the view or its window cannot be made (nothing is left behind).
    virtual IFrameView* Create3DView(IFramePane& pane, const std::shared_ptr<CImageSelection>& selection) = 0;
    // --- Re-creating 3D views for another monitor --------------------------------------------------
    // The monitor the view was made for, or null while none is recorded; recording one.
    virtual HMONITOR GetMonitor(C3DView& view) = 0;
    virtual void SetMonitor(C3DView& view, HMONITOR monitor) = 0;
    // A new 3D view on the view's volume data whose window is a visible child of the pane
    // (control 99), not yet in a cell; null when it cannot be made.
    virtual IFrameView* Recreate3DView(C3DView& view, IFramePane& pane) = 0;
    // The target takes the source's camera, rendering and tool state.
    virtual void CopyViewState(C3DView& target, C3DView& source) = 0;
    // What the view shows: 1 the volume, 2 an intensity projection, 4 the fused second series.
    // When the volume cannot be shown, the setter leaves flag 1 clear and the view itself tells
    // the user IDS_VLMRND_NOT_CREATED.
    virtual std::uint32_t GetDisplayFlags(C3DView& view) = 0;
    virtual void SetDisplayFlags(C3DView& view, std::uint32_t flags) = 0;
    // --- Window/level keys
    // Whether volume 0 (main) or 1 (fused) has data.
    virtual bool HasVolumeData(C3DView& view, int volume) = 0;
    // The fused volume's settings take a copy of the preset.
    virtual void SetFusedVolumeWindowLevel(C3DView& view, const ImageData::WindowLevelPreset& preset) = 0;
    // The main volume takes the preset.
    virtual void ApplyVolumeWindowLevel(C3DView& view, const ImageData::WindowLevelPreset& preset) = 0;
    // --- The fused (second) volume and the values of both volumes
    // The series the fused volume shows; null without one.
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetSecondSeries(C3DView& view) = 0;
    // The fused volume's window/level preset; the unset preset without a fused volume.
    virtual ImageData::WindowLevelPreset GetSecondWindowLevelPreset(C3DView& view) = 0;
    // The first image of the fused volume, whose attributes (its value converter among them)
    // the fused values are shown with; null without a fused volume.
    virtual utility::intrusive_ptr<odm::Image> GetSecondImageAttributes(C3DView& view) = 0;
    // The smallest and largest stored value of volume 0 (main) or 1 (fused); none without data.
    virtual std::optional<std::pair<double, double>> GetStoredValueRange(C3DView& view, int volume) = 0;
    // Whether a fused second series is present; with `withTexture` only once its volume texture
    // is made too.
    virtual bool IsFusionAvailable(C3DView& view, bool withTexture) = 0;
    // A stored value of that volume as a modality value.
    virtual double RescaleValue(C3DView& view, double stored, int volume) = 0;

    // --- The main frame's 3D commands ------------------------------------------------------------
    // The cropping box switch, its reset to the whole volume, and zoom 1 without pan.
    virtual bool IsCroppingEnabled(C3DView& view) = 0;
    virtual void SetCroppingEnabled(C3DView& view, bool enabled) = 0;
    virtual void ResetCropping(C3DView& view) = 0;
    virtual void ResetZoomAndPan(C3DView& view) = 0;
    // The view's cropping-box drawer, or null: its on/off state, whether a cropping tool is
    // active on the view, and its visible flag (setting it also stores "SectionVolumeVisible").
    virtual C3DCroppingCubeDrawer* GetCroppingCubeDrawer(C3DView& view) = 0;
    virtual bool IsDrawerEnabled(C3DCroppingCubeDrawer& drawer) = 0;
    virtual void SetDrawerEnabled(C3DCroppingCubeDrawer& drawer, bool enabled) = 0;
    virtual bool IsCroppingToolActive(C3DCroppingCubeDrawer& drawer) = 0;
    virtual bool IsCroppingCubeVisible(C3DCroppingCubeDrawer& drawer) = 0;
    virtual void SetCroppingCubeVisible(C3DCroppingCubeDrawer& drawer, bool visible) = 0;
    // The view's navigation drawer, or null: whether it applies to its view, its
    // show-rotation-centre flag, and the application's selected point when it lies in the
    // series the view shows.
    virtual C3DNavigDrawer* GetNavigDrawer(C3DView& view) = 0;
    virtual bool AppliesToView(C3DNavigDrawer& drawer) = 0;
    virtual bool IsRotationCenterShown(C3DNavigDrawer& drawer) = 0;
    virtual void ShowRotationCenter(C3DNavigDrawer& drawer, bool show) = 0;
    virtual std::optional<zolib::Point3> GetSelectedPoint(C3DNavigDrawer& drawer) = 0;
    // The view's camera, or null: a standard direction (1 left, 2 right, 3 head, 4 feet, 5
    // anterior, 6 posterior, 7 the default oblique one), a new rotation centre (with
    // `keepSteady` the eye and target move so that the picture does not jump); the view then
    // takes the camera.
    virtual C3DCamera* GetCamera(C3DView& view) = 0;
    virtual void SetStandardDirection(C3DCamera& camera, int direction) = 0;
    virtual void SetRotationCenter(C3DCamera& camera, const zolib::Point3& point, bool keepSteady) = 0;
    virtual void ApplyCamera(C3DView& view, bool redraw) = 0;
    // The bounding boxes of the volume and of the cropping box; none without a volume.
    virtual std::optional<zolib::Envelope3> GetVolumeBoundingBox(C3DView& view) = 0;
    virtual std::optional<zolib::Envelope3> GetCroppingBoundingBox(C3DView& view) = 0;
    // The masking switch; switching it on builds the mask texture when there is none and
    // leaves the switch off when that fails. Re-renders.
    virtual bool IsMaskingOn(C3DView& view) = 0;
    virtual void SetMasking(C3DView& view, bool on) = 0;
    // Drops the mask outline points the view collected.
    virtual void ClearMaskOutline(C3DView& view) = 0;
    // A mask operation in the view's GL context: 1 reset, 2 invert, 4 adds and 8 subtracts the
    // volume of the structure.
    virtual void ApplyMaskOperation(C3DView& view, int operation, IStructure* structure) = 0;

    // --- The 3D page ------------------------------------------------------------------------------
    // The intensity projection's mode: 0 minimum, 1 maximum, 2 average.
    virtual int GetProjectionMode(C3DView& view) = 0;
    virtual void SetProjectionMode(C3DView& view, int mode) = 0;
    // The section planes of the scene, 0 axial, 1 sagittal, 2 coronal: the section or null, a new
    // one with its online flag, its removal (both redraw the view and send notification 23), and
    // a section's online flag (it follows the application's selected point).
    virtual C3DSection* GetSection(C3DView& view, int index) = 0;
    virtual void AddSection(C3DView& view, int index, bool online) = 0;
    virtual void RemoveSection(C3DView& view, int index) = 0;
    virtual bool IsSectionOnline(C3DSection& section) = 0;
    virtual void SetSectionOnline(C3DSection& section, bool online) = 0;
    // The cropping-cube drawer's cube flag, beside its outline flag (IsCroppingCubeVisible) and
    // its on/off state (IsDrawerEnabled).
    virtual bool IsCubeShown(C3DCroppingCubeDrawer& drawer) = 0;
    // Shows or hides the view's cropping cube (showing it enables cropping too), redraws and
    // sends notification 23.
    virtual void ShowCroppingCube(C3DView& view, bool shown) = 0;
    // Stores "OrbitVisible" in "3DView" and redraws; read back through the settings.
    virtual void SetOrbitVisible(C3DView& view, bool visible) = 0;
    // The series the view shows and the series its segment fuses into it; null without one.
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetViewSeries(C3DView& view) = 0;
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetFusedSeries(C3DView& view) = 0;
    // The view's fusion takes the record; a default record removes the fusion.
    virtual void SetFusionSettings(C3DView& view, const FusionSettings& settings) = 0;
    // The structure that clips the section planes; null for none.
    virtual utility::intrusive_ptr<IStructure> GetClippingStructure(C3DView& view) = 0;
    virtual void SetClippingStructure(C3DView& view, const utility::intrusive_ptr<IStructure>& structure) = 0;
    // The view renders its scene anew at its next paint; set before invalidating it.
    virtual void MarkForRedraw(C3DView& view) = 0;
    // The 3D view an image view refers to; null for other views and without one. A section view's
    // 3D view is the views' answer (views::SectionServices::GetLinked3DViewOfSection).
    virtual IFrameView* GetLinked3DView(IFrameView& imageView) = 0;

    // --- The 3D rotate page's camera turns and its rotate control ---------------------------------
    // The camera's eye and target (patient mm) and its up vector.
    virtual CameraPose GetCameraPose(C3DCamera& camera) = 0;
    // Turns the eye and the up vector about the axis (a direction) through the target by the angle
    // in degrees, counter-clockwise looking against the axis.
    virtual void Rotate(C3DCamera& camera, const zolib::Point3& axis, double degrees) = 0;
    // The view's default camera around its volume bounds.
    virtual void ResetCamera(C3DView& view) = 0;
    // The rotate control (C3DRotateCtrl): a child static window of `parent` over `rect` (WS_CHILD,
    // WS_VISIBLE, SS_NOTIFY, SS_SUNKEN, no title) that draws a 3D view's orientation; null when
    // none can be made.
    virtual std::unique_ptr<CWnd> CreateRotateCtrl(CWnd& parent, const RECT& rect, UINT id) = 0;
    // The rotate control's C3DRotateCtrl::SetView: its view (null for none) is stored and the
    // control repainted.
    virtual void SetView(CWnd& control, C3DView* view) = 0;
};

// The subsystem's answers before it registers: no view.
class ThreeDViewStandIn : public ThreeDViewServices {
public:
    IFrameView* Create3DView(IFramePane&, const std::shared_ptr<CImageSelection>&) override { return nullptr; }
    // Re-creating 3D views for another monitor.
    HMONITOR GetMonitor(C3DView&) override { return nullptr; }
    void SetMonitor(C3DView&, HMONITOR) override {}
    IFrameView* Recreate3DView(C3DView&, IFramePane&) override { return nullptr; }
    void CopyViewState(C3DView&, C3DView&) override {}
    std::uint32_t GetDisplayFlags(C3DView&) override { return 0; }
    void SetDisplayFlags(C3DView&, std::uint32_t) override {}
    // Window/level keys.
    bool HasVolumeData(C3DView&, int) override { return false; }
    void SetFusedVolumeWindowLevel(C3DView&, const ImageData::WindowLevelPreset&) override {}
    void ApplyVolumeWindowLevel(C3DView&, const ImageData::WindowLevelPreset&) override {}
    // The fused volume and the values of both volumes.
    utility::intrusive_ptr<odm::SeriesBase_C> GetSecondSeries(C3DView&) override { return nullptr; }
    ImageData::WindowLevelPreset GetSecondWindowLevelPreset(C3DView&) override { return {}; }
    utility::intrusive_ptr<odm::Image> GetSecondImageAttributes(C3DView&) override { return nullptr; }
    std::optional<std::pair<double, double>> GetStoredValueRange(C3DView&, int) override { return std::nullopt; }
    double RescaleValue(C3DView&, double stored, int) override { return stored; }
    bool IsFusionAvailable(C3DView&, bool) override { return false; }
    // The main frame's 3D commands.
    bool IsCroppingEnabled(C3DView&) override { return false; }
    void SetCroppingEnabled(C3DView&, bool) override {}
    void ResetCropping(C3DView&) override {}
    void ResetZoomAndPan(C3DView&) override {}
    C3DCroppingCubeDrawer* GetCroppingCubeDrawer(C3DView&) override { return nullptr; }
    bool IsDrawerEnabled(C3DCroppingCubeDrawer&) override { return false; }
    void SetDrawerEnabled(C3DCroppingCubeDrawer&, bool) override {}
    bool IsCroppingToolActive(C3DCroppingCubeDrawer&) override { return false; }
    bool IsCroppingCubeVisible(C3DCroppingCubeDrawer&) override { return false; }
    void SetCroppingCubeVisible(C3DCroppingCubeDrawer&, bool) override {}
    C3DNavigDrawer* GetNavigDrawer(C3DView&) override { return nullptr; }
    bool AppliesToView(C3DNavigDrawer&) override { return false; }
    bool IsRotationCenterShown(C3DNavigDrawer&) override { return false; }
    void ShowRotationCenter(C3DNavigDrawer&, bool) override {}
    std::optional<zolib::Point3> GetSelectedPoint(C3DNavigDrawer&) override { return std::nullopt; }
    C3DCamera* GetCamera(C3DView&) override { return nullptr; }
    void SetStandardDirection(C3DCamera&, int) override {}
    void SetRotationCenter(C3DCamera&, const zolib::Point3&, bool) override {}
    void ApplyCamera(C3DView&, bool) override {}
    std::optional<zolib::Envelope3> GetVolumeBoundingBox(C3DView&) override { return std::nullopt; }
    std::optional<zolib::Envelope3> GetCroppingBoundingBox(C3DView&) override { return std::nullopt; }
    bool IsMaskingOn(C3DView&) override { return false; }
    void SetMasking(C3DView&, bool) override {}
    void ClearMaskOutline(C3DView&) override {}
    void ApplyMaskOperation(C3DView&, int, IStructure*) override {}
    // The 3D page.
    int GetProjectionMode(C3DView&) override { return 0; }
    void SetProjectionMode(C3DView&, int) override {}
    C3DSection* GetSection(C3DView&, int) override { return nullptr; }
    void AddSection(C3DView&, int, bool) override {}
    void RemoveSection(C3DView&, int) override {}
    bool IsSectionOnline(C3DSection&) override { return false; }
    void SetSectionOnline(C3DSection&, bool) override {}
    bool IsCubeShown(C3DCroppingCubeDrawer&) override { return false; }
    void ShowCroppingCube(C3DView&, bool) override {}
    void SetOrbitVisible(C3DView&, bool) override {}
    utility::intrusive_ptr<odm::SeriesBase_C> GetViewSeries(C3DView&) override { return nullptr; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetFusedSeries(C3DView&) override { return nullptr; }
    void SetFusionSettings(C3DView&, const FusionSettings&) override {}
    utility::intrusive_ptr<IStructure> GetClippingStructure(C3DView&) override { return nullptr; }
    void SetClippingStructure(C3DView&, const utility::intrusive_ptr<IStructure>&) override {}
    void MarkForRedraw(C3DView&) override {}
    IFrameView* GetLinked3DView(IFrameView&) override { return nullptr; }
    // The 3D rotate page's camera turns and its rotate control.
    CameraPose GetCameraPose(C3DCamera&) override { return {}; }
    void Rotate(C3DCamera&, const zolib::Point3&, double) override {}
    void ResetCamera(C3DView&) override {}
    std::unique_ptr<CWnd> CreateRotateCtrl(CWnd&, const RECT&, UINT) override;
    void SetView(CWnd&, C3DView*) override {}
};

// Null returns to the stand-in.
void SetThreeDViewServices(std::unique_ptr<ThreeDViewServices> services);
ThreeDViewServices& GetThreeDViewServices();
// A test's answers while the override lives.
app::ServiceOverride<ThreeDViewServices> OverrideThreeDViewServices(ThreeDViewServices& services);
