#pragma once
// 3D-view answers for tests: every view whose As3DView answers (a FakeView with `rendering` set)
// holds a record here, made on first use, with its display flags, projection mode, section planes,
// cropping and drawer flags, series, clipping structure and a camera record. Each call that
// changes something is recorded in `calls` (and in the view's own list) in the words below. A test
// puts it in place with OverrideThreeDViewServices; questions it does not answer get the
// stand-in's answer.
#include "core/geometry/Point3.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/base/Utf8.h"
#include "platform/resources/DialogStyles.h"
#include "platform/mfc/controls/CStatic.h"
#include "studies/StudyContainers.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace framefakes {

// The camera a fake 3D view holds: the eye looks at the target from `distance`, `up` is the
// picture's up direction.
struct FakeCamera {
    zolib::Point3 eye{0.0, -500.0, 0.0};
    zolib::Point3 target{0.0, 0.0, 0.0};
    zolib::Point3 up{0.0, 0.0, 1.0};
    double distance = 500.0;
};

class FakeThreeDViews : public ThreeDViewStandIn {
public:
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    using StructurePtr = utility::intrusive_ptr<IStructure>;

    // The cropping-cube drawer of a view.
    struct Drawer {
        bool enabled = false; // its on/off state
        bool outline = false; // its visible (outline) flag
        bool cube = false;    // its cube flag
        bool toolActive = false;
    };
    // What one fake 3D view holds.
    struct View {
        std::uint32_t flags = 0;
        int projectionMode = 1;
        // The online flag of each section plane present (0 axial, 1 sagittal, 2 coronal).
        std::map<int, bool> sections;
        bool cropping = false;
        bool hasDrawer = true;
        Drawer drawer;
        bool orbit = false;
        bool fusionAvailable = false;
        SeriesPtr series;
        SeriesPtr fused;
        StructurePtr clipping;
        FakeCamera camera;
        bool hasCamera = true;
        int redrawMarks = 0;
        int fusionResets = 0;
        // The volume cannot be shown: a display-flag change leaves flag 1 clear, as the view does
        // after it told the user so.
        bool refusesVolume = false;
        std::vector<std::string> calls;
    };

    // The record of the view (made on first use); the view must answer As3DView.
    View& Of(IFrameView& view) { return m_views[view.As3DView()]; }
    View& Of(C3DView& view) { return m_views[&view]; }
    bool Has(IFrameView& view) const { return m_views.contains(view.As3DView()); }

    // Every change in the order it came, across all views.
    std::vector<std::string> calls;
    // The 3D view each image view refers to.
    std::map<IFrameView*, IFrameView*> linked;
    // The view Create3DView hands out; none: no 3D view can be made.
    IFrameView* made = nullptr;
    // Called with each view Create3DView hands out (a test's frame makes it its active view).
    std::function<void(IFrameView&)> onMade;

    IFrameView* Create3DView(IFramePane&, const std::shared_ptr<CImageSelection>&) override
    {
        calls.emplace_back("3D view made");
        if (made != nullptr && onMade)
            onMade(*made);
        return made;
    }

    // --- What the view shows
    std::uint32_t GetDisplayFlags(C3DView& view) override { return Of(view).flags; }
    void SetDisplayFlags(C3DView& view, std::uint32_t flags) override
    {
        if (Of(view).refusesVolume)
            flags &= ~std::uint32_t{frames::kVolumeShown};
        Of(view).flags = flags;
        Record(view, "display flags " + std::to_string(flags));
    }
    bool IsFusionAvailable(C3DView& view, bool) override { return Of(view).fusionAvailable; }
    int GetProjectionMode(C3DView& view) override { return Of(view).projectionMode; }
    void SetProjectionMode(C3DView& view, int mode) override
    {
        Of(view).projectionMode = mode;
        Record(view, "projection mode " + std::to_string(mode));
    }
    SeriesPtr GetViewSeries(C3DView& view) override { return Of(view).series; }
    SeriesPtr GetFusedSeries(C3DView& view) override { return Of(view).fused; }
    SeriesPtr GetSecondSeries(C3DView& view) override { return Of(view).fused; }
    void SetFusionSettings(C3DView& view, const FusionSettings& settings) override
    {
        View& record = Of(view);
        record.fused = settings.GetFusedSeries().series;
        if (!record.fused)
            ++record.fusionResets;
        Record(view, record.fused ? "fusion settings" : "fusion removed");
    }

    // --- Section planes
    C3DSection* GetSection(C3DView& view, int index) override
    {
        auto& sections = Of(view).sections;
        const auto found = sections.find(index);
        return found != sections.end() ? reinterpret_cast<C3DSection*>(&found->second) : nullptr;
    }
    void AddSection(C3DView& view, int index, bool online) override
    {
        Of(view).sections[index] = online;
        Record(view, "add section " + std::to_string(index) + (online ? " online" : ""));
    }
    void RemoveSection(C3DView& view, int index) override
    {
        Of(view).sections.erase(index);
        Record(view, "remove section " + std::to_string(index));
    }
    bool IsSectionOnline(C3DSection& section) override { return *reinterpret_cast<bool*>(&section); }
    void SetSectionOnline(C3DSection& section, bool online) override
    {
        *reinterpret_cast<bool*>(&section) = online;
        calls.emplace_back(online ? "section online" : "section offline");
    }

    // --- Cropping and the drawer
    bool IsCroppingEnabled(C3DView& view) override { return Of(view).cropping; }
    void SetCroppingEnabled(C3DView& view, bool enabled) override
    {
        Of(view).cropping = enabled;
        Record(view, enabled ? "cropping on" : "cropping off");
    }
    void ResetCropping(C3DView& view) override { Record(view, "reset cropping"); }
    void ResetZoomAndPan(C3DView& view) override { Record(view, "reset zoom and pan"); }
    C3DCroppingCubeDrawer* GetCroppingCubeDrawer(C3DView& view) override
    {
        View& record = Of(view);
        return record.hasDrawer ? reinterpret_cast<C3DCroppingCubeDrawer*>(&record.drawer) : nullptr;
    }
    bool IsDrawerEnabled(C3DCroppingCubeDrawer& drawer) override { return DrawerOf(drawer).enabled; }
    void SetDrawerEnabled(C3DCroppingCubeDrawer& drawer, bool enabled) override
    {
        DrawerOf(drawer).enabled = enabled;
        calls.emplace_back(enabled ? "drawer on" : "drawer off");
    }
    bool IsCroppingToolActive(C3DCroppingCubeDrawer& drawer) override { return DrawerOf(drawer).toolActive; }
    bool IsCroppingCubeVisible(C3DCroppingCubeDrawer& drawer) override { return DrawerOf(drawer).outline; }
    void SetCroppingCubeVisible(C3DCroppingCubeDrawer& drawer, bool visible) override
    {
        DrawerOf(drawer).outline = visible;
        calls.emplace_back(visible ? "outline on" : "outline off");
    }
    bool IsCubeShown(C3DCroppingCubeDrawer& drawer) override { return DrawerOf(drawer).cube; }
    void ShowCroppingCube(C3DView& view, bool shown) override
    {
        View& record = Of(view);
        record.drawer.cube = shown;
        if (shown)
            record.cropping = true;
        Record(view, shown ? "cube shown" : "cube hidden");
    }
    void SetOrbitVisible(C3DView& view, bool visible) override
    {
        Of(view).orbit = visible;
        Record(view, visible ? "orbit on" : "orbit off");
    }

    // --- Clipping and redrawing
    StructurePtr GetClippingStructure(C3DView& view) override { return Of(view).clipping; }
    void SetClippingStructure(C3DView& view, const StructurePtr& structure) override
    {
        Of(view).clipping = structure;
        Record(view, structure ? "clip " + platform::WideToUtf8(structure->GetName()) : "clip none");
    }
    void MarkForRedraw(C3DView& view) override
    {
        ++Of(view).redrawMarks;
        Record(view, "redraw");
    }
    IFrameView* GetLinked3DView(IFrameView& view) override
    {
        const auto found = linked.find(&view);
        return found != linked.end() ? found->second : nullptr;
    }

    // --- The camera
    C3DCamera* GetCamera(C3DView& view) override
    {
        View& record = Of(view);
        return record.hasCamera ? reinterpret_cast<C3DCamera*>(&record.camera) : nullptr;
    }
    void SetStandardDirection(C3DCamera& camera, int direction) override
    {
        static_cast<void>(camera);
        calls.push_back("standard direction " + std::to_string(direction));
    }
    void ApplyCamera(C3DView& view, bool redraw) override
    {
        Record(view, redraw ? "apply camera, redraw" : "apply camera");
    }
    // The camera record behind a camera the fake gave out.
    static FakeCamera& CameraOf(C3DCamera& camera) { return *reinterpret_cast<FakeCamera*>(&camera); }

    // --- The 3D rotate page's camera turns and its rotate control
    // Each turn as asked: the axis and the angle in degrees.
    struct Turn {
        zolib::Point3 axis;
        double degrees;
    };
    std::vector<Turn> turns;
    // The rotate controls made (a plain static window each) and the views they were given, in
    // order (null for none).
    std::vector<CWnd*> rotateCtrls;
    std::vector<C3DView*> rotateCtrlViews;
    bool makesRotateCtrl = true;

    CameraPose GetCameraPose(C3DCamera& camera) override
    {
        const FakeCamera& record = CameraOf(camera);
        return {record.eye, record.target, record.up};
    }
    // Eye and up turned by the right-hand rule about the axis through the target.
    void Rotate(C3DCamera& camera, const zolib::Point3& axis, double degrees) override
    {
        turns.push_back({axis, degrees});
        calls.emplace_back("rotate");
        FakeCamera& record = CameraOf(camera);
        record.eye = record.target + Turned(record.eye - record.target, axis, degrees);
        record.up = Turned(record.up, axis, degrees);
    }
    void ResetCamera(C3DView& view) override { Record(view, "reset camera"); }
    std::unique_ptr<CWnd> CreateRotateCtrl(CWnd& parent, const RECT& rect, UINT id) override
    {
        if (!makesRotateCtrl)
            return nullptr;
        auto control = std::make_unique<CStatic>();
        if (control->Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_SUNKEN, rect, &parent, id) == FALSE)
            return nullptr;
        rotateCtrls.push_back(control.get());
        return control;
    }
    void SetView(CWnd&, C3DView* view) override { rotateCtrlViews.push_back(view); }

    // `vector` turned about `axis` (any length but 0) by `degrees`, by Rodrigues' formula.
    static zolib::Point3 Turned(const zolib::Point3& vector, const zolib::Point3& axis, double degrees)
    {
        const zolib::Point3 k = axis / axis.Length();
        const double radians = degrees * std::numbers::pi / 180.0;
        const double c = std::cos(radians), s = std::sin(radians);
        return vector * c + zolib::Point3::Cross(k, vector) * s + k * (zolib::Point3::Dot(k, vector) * (1.0 - c));
    }

protected:
    void Record(C3DView& view, const std::string& call)
    {
        Of(view).calls.push_back(call);
        calls.push_back(call);
    }
    static Drawer& DrawerOf(C3DCroppingCubeDrawer& drawer) { return *reinterpret_cast<Drawer*>(&drawer); }

private:
    std::map<C3DView*, View> m_views;
};

}
