#pragma once
// What the interface library asks of the options subsystem: the text of the keyboard shortcut the
// user gave a command in the active shortcut scope ("Ctrl+K"), which menus show after the item's
// text. The stand-in answers until options/ registers its services: no command has a shortcut.
#include "app/core/ServiceSlot.h"
#include "platform/base/Types.h"

#include <memory>
#include <string>

namespace ui {

class OptionsServices {
public:
    virtual ~OptionsServices() = default;

    // The shortcut text of the command; empty for none.
    virtual std::wstring GetShortcutText(UINT command) = 0;
};

class OptionsStandIn : public OptionsServices {
public:
    std::wstring GetShortcutText(UINT) override { return {}; }
};

// Null returns to the stand-in.
void SetOptionsServices(std::unique_ptr<OptionsServices> services);
OptionsServices& GetOptionsServices();
// A test's answers while the override lives.
app::ServiceOverride<OptionsServices> OverrideOptionsServices(OptionsServices& services);
}

// The shortcut text of `command` in the active scope; empty while no answer is registered.
std::wstring GetShortcutText(UINT command);
