#pragma once
// What the frames use of the stored screen layouts: finding one by name, applying it to the
// screens and keeping the recent-layouts list, for the automation command that applies a
// layout. The subsystem registers its services at start-up; until then no layout is stored.
#include "platform/base/Types.h"

#include <memory>
#include <string>

class CLayoutInfo;

class LayoutServices {
public:
    virtual ~LayoutServices() = default;

    // The stored layout named exactly `name`, or null.
    [[nodiscard]] virtual CLayoutInfo* FindByName(const std::string& name) = 0;
    // Applies the layout to the screens with an empty placement request (no image selections,
    // default view and fusion settings, no window/level, no colour map); `allowAutoPlace` lets
    // the layout place series on its own.
    virtual void ApplyLayout(CLayoutInfo& layout, bool allowAutoPlace) = 0;
    // Moves the layout's name to the end of the recent-layouts list.
    virtual void AddRecent(CLayoutInfo& layout) = 0;

    // --- The main frame's first show and shut-down
    // The layout store reads its lists (recent and favourite layouts, the default layouts the
    // user deleted) from the settings.
    virtual void Initialise() = 0;
    // The layout store saves what it keeps (the recent layouts, the user's changes).
    virtual void StoreOnExit() = 0;

    // --- Extra working-area windows
    // The work area of a monitor that neither the main frame nor an extra frame window covers;
    // false when every monitor is covered.
    [[nodiscard]] virtual bool FindFreeMonitorRect(RECT& rect) = 0;
    // The rectangle of the highest- (or lowest-) numbered monitor known to the store.
    [[nodiscard]] virtual RECT GetMonitorRect(bool highest) = 0;
};

// The subsystem's answers before it registers: no layout, no action.
class LayoutStandIn : public LayoutServices {
public:
    CLayoutInfo* FindByName(const std::string&) override { return nullptr; }
    void ApplyLayout(CLayoutInfo&, bool) override {}
    void AddRecent(CLayoutInfo&) override {}
    // The main frame's first show and shut-down.
    void Initialise() override {}
    void StoreOnExit() override {}
    // Extra working-area windows.
    bool FindFreeMonitorRect(RECT&) override { return false; }
    RECT GetMonitorRect(bool) override { return {}; }
};

// Null returns to the stand-in.
void SetLayoutServices(std::unique_ptr<LayoutServices> services);
[[nodiscard]] LayoutServices& GetLayoutServices();
