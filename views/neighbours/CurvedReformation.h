#pragma once
// What the views use of the curved planar reformation, for the corner texts of its views: whether
// a curved-reformation view's path is projected straightened, and the number of a transversal
// view. The stand-in answers until cpr/ registers its services: no such view exists.
#include "app/core/ServiceSlot.h"

#include <memory>
#include <optional>

class CBaseView;

namespace views {

class CurvedReformationServices {
public:
    virtual ~CurvedReformationServices() = default;

    // Whether the view's path is projected straightened (else stretched); nothing for a view that
    // is no curved-reformation view or has no path.
    virtual std::optional<bool> IsCprPathStraightened(CBaseView& view) = 0;
    // The number of a transversal view of a curved reformation (1 for the first); 0 for any
    // other view.
    virtual int GetCprTransversalViewNumber(CBaseView& view) = 0;
};

class CurvedReformationStandIn : public CurvedReformationServices {
public:
    std::optional<bool> IsCprPathStraightened(CBaseView&) override { return std::nullopt; }
    int GetCprTransversalViewNumber(CBaseView&) override { return 0; }
};

// Null returns to the stand-in.
void SetCurvedReformationServices(std::unique_ptr<CurvedReformationServices> services);
CurvedReformationServices& GetCurvedReformationServices();
// A test's answers while the override lives.
app::ServiceOverride<CurvedReformationServices> OverrideCurvedReformationServices(CurvedReformationServices& services);
}
