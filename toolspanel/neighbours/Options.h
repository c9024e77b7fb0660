#pragma once
// What the tools panel uses of the options: the window/level preset editor, run modally for a
// view. Until options/ registers the subsystem's services at start-up there is no editor, and
// asking for one answers IDCANCEL.
#include "app/core/ServiceSlot.h"
#include "platform/base/Types.h"
#include "platform/window/MessageBox.h"

#include <memory>
#include <string>

class CBaseView;
class CWnd;

namespace toolspanel {

// A modality's window/level preset as the editor gives it back.
struct EditedWindowLevelPreset {
    std::wstring name;
    double window = 0;
    double level = 0;
    double shape = 0;    // whole values from -100 to 100
    int key = 0;         // n of the function key Fn that selects the preset; 0 for none
    int displayKind = 1; // 1 "WL", 2 "LU", 3 "LU_%", 4 "WL_SUV", 5 "LU_SUV"
};

class OptionsServices {
public:
    virtual ~OptionsServices() = default;

    // Runs the preset editor modally over `parent`, starting from the window/level of `view`
    // (null: no view). IDOK with the preset the user made in `edited`; IDCANCEL when cancelled,
    // `edited` then unchanged.
    virtual INT_PTR RunWindowLevelPresetEditor(CWnd& parent, CBaseView* view, EditedWindowLevelPreset& edited) = 0;
};

// The subsystem's answers before it registers: no editor, as if cancelled.
class OptionsStandIn : public OptionsServices {
public:
    INT_PTR RunWindowLevelPresetEditor(CWnd&, CBaseView*, EditedWindowLevelPreset&) override { return IDCANCEL; }
};

// Null returns to the stand-in.
void SetOptionsServices(std::unique_ptr<OptionsServices> services);
OptionsServices& GetOptionsServices();
// A test's answers while the override lives.
app::ServiceOverride<OptionsServices> OverrideOptionsServices(OptionsServices& services);

}
