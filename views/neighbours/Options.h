#pragma once
// What the views use of the keyboard shortcuts: the hot-key dispatcher learns that the wheel was
// used. The stand-in answers until options/ registers its services: no dispatcher is told.
#include "app/core/ServiceSlot.h"

#include <memory>

namespace views {

class OptionsServices {
public:
    virtual ~OptionsServices() = default;

    // The hot-key dispatcher learns that the wheel was used.
    virtual void MarkWheelUsed() = 0;
};

class OptionsStandIn : public OptionsServices {
public:
    void MarkWheelUsed() override {}
};

// Null returns to the stand-in.
void SetOptionsServices(std::unique_ptr<OptionsServices> services);
OptionsServices& GetOptionsServices();
// A test's answers while the override lives.
app::ServiceOverride<OptionsServices> OverrideOptionsServices(OptionsServices& services);
}
