#pragma once
// What the interface library asks of the bars subsystem: its pane dialog of fixed width, whose
// controls take the bar-face colours. The stand-in answers until frames/ registers the bars'
// services: no window is such a dialog.
#include "app/core/ServiceSlot.h"

#include <memory>

class CWnd;

namespace ui {

class BarsPaneServices {
public:
    virtual ~BarsPaneServices() = default;

    // Whether the window object is a `CFixedWidthPaneDialog`.
    virtual bool IsFixedWidthPaneDialog(CWnd& window) = 0;
};

class BarsPaneStandIn : public BarsPaneServices {
public:
    bool IsFixedWidthPaneDialog(CWnd&) override { return false; }
};

// Null returns to the stand-in.
void SetBarsPaneServices(std::unique_ptr<BarsPaneServices> services);
BarsPaneServices& GetBarsPaneServices();
// A test's answers while the override lives.
app::ServiceOverride<BarsPaneServices> OverrideBarsPaneServices(BarsPaneServices& services);
}

// False for null.
bool IsFixedWidthPaneDialog(CWnd* window);
