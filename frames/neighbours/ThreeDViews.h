#pragma once
// What the frames use of the 3D views: making one in a pane for an image selection. The
// subsystem registers its services at start-up; until then no 3D view can be made, so the
// frames show the images two-dimensionally instead.
#include "platform/display/Monitors.h"

#include <cstdint>
#include <memory>

class C3DView;
class CBaseView;
class CImageSelection;
class CMultipleViewPane;

namespace ImageData {
class WindowLevelPreset;
}

class ThreeDViewServices {
public:
    virtual ~ThreeDViewServices() = default;

    // A 3D view of the selection whose window is a visible child of the pane (control 99), not
    // yet in a cell; null when the view or its window cannot be made (nothing is left behind).
    [[nodiscard]] virtual CBaseView* Create3DView(CMultipleViewPane& pane,
                                                  const std::shared_ptr<CImageSelection>& selection) = 0;
    // --- Re-creating 3D views for another monitor --------------------------------------------------
    // The monitor the view was made for, or null while none is recorded; recording one.
    [[nodiscard]] virtual HMONITOR GetMonitor(C3DView& view) = 0;
    virtual void SetMonitor(C3DView& view, HMONITOR monitor) = 0;
    // A new 3D view on the view's volume data whose window is a visible child of the pane
    // (control 99), not yet in a cell; null when it cannot be made.
    [[nodiscard]] virtual CBaseView* Recreate3DView(C3DView& view, CMultipleViewPane& pane) = 0;
    // The target takes the source's camera, rendering and tool state.
    virtual void CopyViewState(C3DView& target, C3DView& source) = 0;
    // What the view shows: 1 the volume, 2 an intensity projection, 4 the fused second series.
    [[nodiscard]] virtual std::uint32_t GetDisplayFlags(C3DView& view) = 0;
    virtual void SetDisplayFlags(C3DView& view, std::uint32_t flags) = 0;
    // --- Window/level keys
    // Whether volume 0 (main) or 1 (fused) has data.
    [[nodiscard]] virtual bool HasVolumeData(C3DView& view, int volume) = 0;
    // The fused volume's settings take a copy of the preset.
    virtual void SetFusedVolumeWindowLevel(C3DView& view, const ImageData::WindowLevelPreset& preset) = 0;
    // The main volume takes the preset.
    virtual void ApplyVolumeWindowLevel(C3DView& view, const ImageData::WindowLevelPreset& preset) = 0;
};

// The subsystem's answers before it registers: no view.
class ThreeDViewStandIn : public ThreeDViewServices {
public:
    CBaseView* Create3DView(CMultipleViewPane&, const std::shared_ptr<CImageSelection>&) override { return nullptr; }
    // Re-creating 3D views for another monitor.
    HMONITOR GetMonitor(C3DView&) override { return nullptr; }
    void SetMonitor(C3DView&, HMONITOR) override {}
    CBaseView* Recreate3DView(C3DView&, CMultipleViewPane&) override { return nullptr; }
    void CopyViewState(C3DView&, C3DView&) override {}
    std::uint32_t GetDisplayFlags(C3DView&) override { return 0; }
    void SetDisplayFlags(C3DView&, std::uint32_t) override {}
    // Window/level keys.
    bool HasVolumeData(C3DView&, int) override { return false; }
    void SetFusedVolumeWindowLevel(C3DView&, const ImageData::WindowLevelPreset&) override {}
    void ApplyVolumeWindowLevel(C3DView&, const ImageData::WindowLevelPreset&) override {}
};

// Null returns to the stand-in.
void SetThreeDViewServices(std::unique_ptr<ThreeDViewServices> services);
[[nodiscard]] ThreeDViewServices& GetThreeDViewServices();
