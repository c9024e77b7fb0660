#pragma once
// What the section views use of the ROIs and structures: the view that carries the application's
// ROI constraint polygon, which a plane change of that view discards. The stand-in answers until
// roi/ registers its services: no view carries a polygon.
#include "app/core/ServiceSlot.h"

#include <memory>

class CBaseView;

namespace mpr {

class StructureServices {
public:
    virtual ~StructureServices() = default;

    // The view the ROI constraint polygon was drawn in, or null when there is no polygon.
    virtual CBaseView* GetConstraintPolygonView() = 0;
    // The polygon is discarded; the caller redraws the view that carried it.
    virtual void DiscardConstraintPolygon() = 0;
};

class StructureStandIn : public StructureServices {
public:
    CBaseView* GetConstraintPolygonView() override { return nullptr; }
    void DiscardConstraintPolygon() override {}
};

// Null returns to the stand-in.
void SetStructureServices(std::unique_ptr<StructureServices> services);
StructureServices& GetStructureServices();
// A test's answers while the override lives.
app::ServiceOverride<StructureServices> OverrideStructureServices(StructureServices& services);

}
