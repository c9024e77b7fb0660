#pragma once
// What the frames use of the options: the modal options sheet opened at a page. Until options/
// registers the subsystem's services at start-up, there is no sheet to open.
#include "app/core/ServiceSlot.h"
#include "platform/base/Types.h"

#include <memory>

class CWnd;

class OptionsServices {
public:
    virtual ~OptionsServices() = default;

    // Runs the options sheet modally over the parent with the page of dialog `startPage` selected.
    // A start page of 0 opens the sheet at its default page.
    virtual void RunOptionsDialog(CWnd& parent, UINT startPage) = 0;
};

// The subsystem's answers before it registers: no action.
class OptionsStandIn : public OptionsServices {
public:
    void RunOptionsDialog(CWnd&, UINT) override {}
};

// Null returns to the stand-in.
void SetOptionsServices(std::unique_ptr<OptionsServices> services);
OptionsServices& GetOptionsServices();
// A test's answers while the override lives.
app::ServiceOverride<OptionsServices> OverrideOptionsServices(OptionsServices& services);
