#pragma once
// What the views use of the registrations and the fusion views: whether a view is a fusion view,
// its fused view and series, the application's current fusion colour map, what a fusion view
// contributes to its colour maps, and the points the registration dialogs place over the views
// (AC-PC, landmarks, surface matching). The stand-in answers until registration/ registers its
// services: no view is a fusion view and no dialog holds points.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "views/neighbours/OverlayPoint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBaseView;

namespace odm {
class SeriesBase_C;
}

namespace views {

class FusionServices {
public:
    using SeriesRef = utility::intrusive_ptr<odm::SeriesBase_C>;

    virtual ~FusionServices() = default;

    // --- Fusion views ---------------------------------------------------------------------------
    // A fusion view answers true; its fused view is the view of the fused series inside it (its
    // current image lies at the fusion section), null while it has none.
    virtual bool IsFusionView(CBaseView& view) = 0;
    virtual CBaseView* GetFusedView(CBaseView& fusionView) = 0;
    // The fusion view `active` shows `view` as its base or its overlay view.
    virtual bool IsFusionViewOver(CBaseView& active, CBaseView& view) = 0;
    // The fused and the third series of a fusion view; each stays null while the view names none.
    // The popup menu's fusion items and the view's colour maps ask this.
    virtual void GetFusionSeries(CBaseView& fusionView, SeriesRef& fused, SeriesRef& third) = 0;

    // --- Colour maps ------------------------------------------------------------------------------
    // What a fusion view contributes to its colour maps: it follows the application's current
    // fusion colour map; the base series is there, and its modality (empty without it).
    struct ColorMapSources {
        bool followsCurrentFusionMap = false;
        bool hasBaseSeries = false;
        std::string baseModality;
    };
    virtual ColorMapSources GetFusionColorMapSources(CBaseView& fusionView) = 0;
    // The identifier of the application's current fusion colour map (its selected form); -1
    // while none is chosen.
    virtual std::int32_t GetCurrentFusionColorMapId() = 0;

    // --- The points of the registration dialogs ---------------------------------------------------
    // The AC, PC and M points (in that order) that the main frame's open AC-PC dialog holds for
    // the series of the view's shown image; false without such a dialog open and visible, or
    // when it holds none for the series.
    [[nodiscard]] virtual bool GetACPCPoints(CBaseView& view, std::vector<OverlayPoint>& points) = 0;
    // The landmarks of the open landmark dialog for that series, and the index of the active one.
    [[nodiscard]] virtual bool GetLandmarks(CBaseView& view, std::vector<OverlayPoint>& points, int& active) = 0;
    // The points of the open surface-matching dialog for that series.
    [[nodiscard]] virtual bool GetSurfaceMatchingPoints(CBaseView& view, std::vector<OverlayPoint>& points) = 0;
};

class FusionStandIn : public FusionServices {
public:
    // Fusion views.
    bool IsFusionView(CBaseView&) override { return false; }
    CBaseView* GetFusedView(CBaseView&) override { return nullptr; }
    bool IsFusionViewOver(CBaseView&, CBaseView&) override { return false; }
    void GetFusionSeries(CBaseView&, SeriesRef&, SeriesRef&) override {}
    // Colour maps.
    ColorMapSources GetFusionColorMapSources(CBaseView&) override { return {}; }
    std::int32_t GetCurrentFusionColorMapId() override { return -1; }
    // The points of the registration dialogs.
    bool GetACPCPoints(CBaseView&, std::vector<OverlayPoint>&) override { return false; }
    bool GetLandmarks(CBaseView&, std::vector<OverlayPoint>&, int&) override { return false; }
    bool GetSurfaceMatchingPoints(CBaseView&, std::vector<OverlayPoint>&) override { return false; }
};

// Null returns to the stand-in.
void SetFusionServices(std::unique_ptr<FusionServices> services);
FusionServices& GetFusionServices();
// A test's answers while the override lives.
app::ServiceOverride<FusionServices> OverrideFusionServices(FusionServices& services);
}
