#pragma once
// A view stand-in with a view-context side that logs, in order, what a segment's view-setting
// operations ask of it, and keeps every bag it was given.
#include "imagedata/ViewSettings.h"
#include "imagedata/WindowLevelPreset.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/segments/IViewContext.h"

#include <cstdint>
#include <string>
#include <vector>

namespace workspacetest {

// A preset of the kind with the width, centred at 40.
inline ImageData::WindowLevelPreset PresetOfKind(std::int32_t kind, double width = 400.0)
{
    ImageData::WindowLevelPreset preset;
    preset.width = width;
    preset.centre = 40.0;
    preset.kind = kind;
    return preset;
}

class SettingsRecordingView : public StandInView, public IViewContext {
public:
    // One offset per unit of zoom that the view's zoom stage gives with no pan.
    static constexpr double kZoomOffsetX = 10.0;
    static constexpr double kZoomOffsetY = 20.0;

    utility::intrusive_ptr<odm::Image> GetCurrentImage() const override { return shown; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override { return nullptr; }

    void ApplySegmentSettings(const ImageData::ViewSettings& settings, bool fit) override
    {
        applied.push_back(settings);
        log.push_back(fit ? "apply fit" : "apply");
    }
    void SetInverted(bool inverted) override { log.push_back(inverted ? "inverted" : "not inverted"); }
    void ResetWindowLevelInScope(bool) override { log.emplace_back("default window/level"); }
    void SetAllMark(bool on) override { log.push_back(std::string("full reset mark ") + (on ? "on" : "off")); }
    void SetWindowLevelMark(bool on) override
    {
        log.push_back(std::string("window/level mark ") + (on ? "on" : "off"));
    }
    void SetInvertMark(bool on) override { log.push_back(std::string("invert mark ") + (on ? "on" : "off")); }
    void SetZoomAndPanMark(bool on) override { log.push_back(std::string("zoom and pan mark ") + (on ? "on" : "off")); }
    void FitToWindow() override { log.emplace_back("fit"); }
    void Invalidate(BOOL erase) override
    {
        StandInView::Invalidate(erase);
        log.emplace_back("invalidate");
    }
    void MakePanRelative(double zoom, double& panX, double& panY) const override
    {
        panX -= kZoomOffsetX * zoom;
        panY -= kZoomOffsetY * zoom;
    }
    // The window is `windowScale` times the size the set's zoom stands for.
    void AdaptViewSettingsToView(ImageData::ViewSettings& settings) const override
    {
        double zoom = 1.0;
        if (settings.GetZoom(zoom))
            settings.SetZoom(zoom * windowScale);
    }
    bool IsSubtractionOn() const override { return subtracting; }
    bool GetZoomAndPan(double& zoom, double& panX, double& panY) const override
    {
        zoom = shownZoom;
        panX = shownPanX;
        panY = shownPanY;
        return hasZoomAndPan;
    }

    void Forget()
    {
        log.clear();
        applied.clear();
        invalidations = 0;
    }

    std::vector<std::string> log;
    std::vector<ImageData::ViewSettings> applied;
    double windowScale = 1.0;
    bool subtracting = false;
    bool hasZoomAndPan = false;
    double shownZoom = 1.0;
    double shownPanX = 0.0;
    double shownPanY = 0.0;
};

}
