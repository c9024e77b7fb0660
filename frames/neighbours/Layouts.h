#pragma once
// What the frames use of the stored screen layouts: finding one by name, applying it to the
// screens and keeping the recent-layouts list, for the automation command that applies a
// layout. The subsystem registers its services at start-up; until then no layout is stored.
#include <functional>
#include <memory>
#include <string>

class CLayoutInfo;
class CMonitorScreensConfig;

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

    // --- The main frame's hanging-protocol and layout commands
    // The number of stored layouts, all or only those not hidden.
    [[nodiscard]] virtual int GetCount(bool notHiddenOnly) = 0;
    // The monitor configuration of the layout. When the layout does not fit the monitors and
    // `askChoseNo` is given, it is asked and answers whether the user chose No. Null when none
    // can be computed.
    [[nodiscard]] virtual std::shared_ptr<CMonitorScreensConfig> GetLayoutScreensConfig(
        CLayoutInfo& layout, const std::function<bool()>& askChoseNo) = 0;
    // A copy of the layout that the caller owns, or null.
    [[nodiscard]] virtual std::shared_ptr<CLayoutInfo> CopyLayout(CLayoutInfo& layout) = 0;
    // Applies the layout to the screens with the configuration; whether it was applied.
    [[nodiscard]] virtual bool ApplyLayoutWithConfig(CLayoutInfo& layout, CMonitorScreensConfig& config) = 0;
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
    // The main frame's hanging-protocol and layout commands.
    int GetCount(bool) override { return 0; }
    std::shared_ptr<CMonitorScreensConfig> GetLayoutScreensConfig(CLayoutInfo&, const std::function<bool()>&) override
    {
        return nullptr;
    }
    std::shared_ptr<CLayoutInfo> CopyLayout(CLayoutInfo&) override { return nullptr; }
    bool ApplyLayoutWithConfig(CLayoutInfo&, CMonitorScreensConfig&) override { return false; }
};

// Null returns to the stand-in.
void SetLayoutServices(std::unique_ptr<LayoutServices> services);
[[nodiscard]] LayoutServices& GetLayoutServices();
