#pragma once
// What the interface library asks of the registration subsystem: whether a view is a fusion view,
// and the value ranges its settings apply to the base and to the fusion series (the view redraws
// with a new range). The stand-in answers until registration/ registers its services: no view is
// a fusion view and nothing is set.
#include "app/core/ServiceSlot.h"

#include <memory>

class CWnd;

namespace ui {

class RegistrationServices {
public:
    virtual ~RegistrationServices() = default;

    // Whether the window object is a fusion view.
    virtual bool IsFusionView(CWnd& window) = 0;
    // The range's low and high value applied to the base or the fusion series of a fusion view.
    virtual void SetBaseRange(CWnd& view, int low, int high) = 0;
    virtual void SetFusionRange(CWnd& view, int low, int high) = 0;
};

class RegistrationStandIn : public RegistrationServices {
public:
    bool IsFusionView(CWnd&) override { return false; }
    void SetBaseRange(CWnd&, int, int) override {}
    void SetFusionRange(CWnd&, int, int) override {}
};

// Null returns to the stand-in.
void SetRegistrationServices(std::unique_ptr<RegistrationServices> services);
RegistrationServices& GetRegistrationServices();
// A test's answers while the override lives.
app::ServiceOverride<RegistrationServices> OverrideRegistrationServices(RegistrationServices& services);
}

// False for null.
bool IsFusionView(CWnd* window);
// The active view of the calling thread's frame when it is a fusion view, else null.
CWnd* GetActiveFusionView();
// Nothing for null.
void SetBaseRange(CWnd* view, int low, int high);
void SetFusionRange(CWnd* view, int low, int high);
