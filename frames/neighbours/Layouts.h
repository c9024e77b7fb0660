#pragma once
// What the frames use of the stored screen layouts: finding one by name, applying it to the screens
// and keeping the recent-layouts list (the automation command that applies a layout, the
// hanging-protocol and layout commands), and the monitors an extra working-area window can take.
// Until workspace/ registers the subsystem's services at start-up, no layout is stored. It also
// makes and reads the layout records of the layouts the program carries in its data.
#include "app/core/ServiceSlot.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

class CLayoutInfo;
class CMonitorScreensConfig;

// --- Layout records the frames keep: the main frame's built-in layouts
namespace Layouts {
struct LAYOUTINFO;
}
// --- The main frame's analysis layout for a newly opened study
class CImageSelection;
namespace odm {
class QuantitativeAnalysis;
}
// Frees a layout record through the layout services, which made it.
struct LayoutInfoDeleter {
    void operator()(Layouts::LAYOUTINFO* layout) const;
};
using LayoutInfoPtr = std::unique_ptr<Layouts::LAYOUTINFO, LayoutInfoDeleter>;

class LayoutServices {
public:
    virtual ~LayoutServices() = default;

    // The stored layout named exactly `name`, or null.
    virtual CLayoutInfo* FindByName(const std::string& name) = 0;
    // Applies the layout to the screens with an empty placement request (no image selections,
    // default view and fusion settings, no window/level, no colour map); `allowAutoPlace` lets
    // the layout place series on its own.
    virtual void ApplyLayout(CLayoutInfo& layout, bool allowAutoPlace) = 0;
    // Moves the layout's name to the end of the recent-layouts list.
    virtual void AddRecent(CLayoutInfo& layout) = 0;

    // --- The main frame's first show and shut-down
    // The layout store reads the stored layouts, applies the starting layout (the arrangement
    // saved on the last close; a single pane without one) and reads its name lists (recent and
    // favourite layouts) from the settings.
    virtual void LoadLayouts() = 0;
    // The layout store keeps the present arrangement as the starting layout (not in touch-screen
    // mode) and writes its name lists.
    virtual void SaveOnClose() = 0;

    // --- Layout records the frames keep: the main frame's built-in layouts
    // A new layout record with its initial values; null when none can be made. Freed with
    // DeleteLayoutInfo (LayoutInfoPtr does).
    [[nodiscard]] virtual Layouts::LAYOUTINFO* NewLayoutInfo() = 0;
    virtual void DeleteLayoutInfo(Layouts::LAYOUTINFO* layout) = 0;
    // Reads the stored layout at the front of `data` into `layout` and answers how many bytes it
    // took (the position after it). Sets `error` (cleared on entry) when the layout's header is
    // not acceptable. Never reads beyond `data`.
    virtual std::size_t Read(Layouts::LAYOUTINFO& layout, std::span<const std::uint8_t> data, bool& error) = 0;
    // Marks the record as one of the layouts the program carries in its own data.
    virtual void SetBuiltIn(Layouts::LAYOUTINFO& layout) = 0;
    // --- The main frame's hanging-protocol and layout commands
    // The number of stored layouts, all or only those not hidden.
    virtual int GetCount(bool notHiddenOnly) = 0;
    // The monitor configuration of the layout. When the layout does not fit the monitors and
    // `askChoseNo` is given, it is asked and answers whether the user chose No. Null when none
    // can be computed.
    virtual std::shared_ptr<CMonitorScreensConfig> GetLayoutScreensConfig(CLayoutInfo& layout,
                                                                          const std::function<bool()>& askChoseNo) = 0;
    // A copy of the layout that the caller owns, or null.
    virtual std::shared_ptr<CLayoutInfo> CopyLayout(CLayoutInfo& layout) = 0;
    // Applies the layout to the screens with the configuration; whether it was applied.
    [[nodiscard]] virtual bool ApplyLayoutWithConfig(CLayoutInfo& layout, CMonitorScreensConfig& config) = 0;
    // --- Extra working-area windows
    // The work area of a monitor that neither the main frame nor an extra frame window covers;
    // false when every monitor is covered.
    [[nodiscard]] virtual bool FindFreeMonitorRect(RECT& rect) = 0;
    // The rectangle of the highest- (or lowest-) numbered monitor known to the store.
    virtual RECT GetMonitorRect(bool highest) = 0;
    // --- The main frame's arrangement of newly opened studies
    // Fills the empty image-view cells of the main frame's working areas with the open series
    // that hold images, in thumbnail order (mammography series left out when asked); false
    // without a main frame.
    virtual bool FillWithOpenSeries(bool skipMammography) = 0;
    // Applies a built-in layout inside the working area of the main frame's active pane, its new
    // views showing the selection (default view and fusion settings) and the analysis; whether it
    // was applied.
    [[nodiscard]] virtual bool ApplyLayoutWithContent(Layouts::LAYOUTINFO& layout,
                                                      const std::shared_ptr<CImageSelection>& selection,
                                                      odm::QuantitativeAnalysis& analysis) = 0;
};

// The subsystem's answers before it registers: no layout, no action.
class LayoutStandIn : public LayoutServices {
public:
    CLayoutInfo* FindByName(const std::string&) override { return nullptr; }
    void ApplyLayout(CLayoutInfo&, bool) override {}
    void AddRecent(CLayoutInfo&) override {}
    // The main frame's first show and shut-down.
    void LoadLayouts() override {}
    void SaveOnClose() override {}
    // Layout records the frames keep: none can be made or read.
    Layouts::LAYOUTINFO* NewLayoutInfo() override { return nullptr; }
    void DeleteLayoutInfo(Layouts::LAYOUTINFO*) override {}
    std::size_t Read(Layouts::LAYOUTINFO&, std::span<const std::uint8_t>, bool& error) override
    {
        error = true;
        return 0;
    }
    void SetBuiltIn(Layouts::LAYOUTINFO&) override {}
    // The main frame's hanging-protocol and layout commands.
    int GetCount(bool) override { return 0; }
    std::shared_ptr<CMonitorScreensConfig> GetLayoutScreensConfig(CLayoutInfo&, const std::function<bool()>&) override
    {
        return nullptr;
    }
    std::shared_ptr<CLayoutInfo> CopyLayout(CLayoutInfo&) override { return nullptr; }
    bool ApplyLayoutWithConfig(CLayoutInfo&, CMonitorScreensConfig&) override { return false; }
    // Extra working-area windows.
    bool FindFreeMonitorRect(RECT&) override { return false; }
    RECT GetMonitorRect(bool) override { return {}; }
    // The main frame's arrangement of newly opened studies.
    bool FillWithOpenSeries(bool) override { return false; }
    bool ApplyLayoutWithContent(Layouts::LAYOUTINFO&, const std::shared_ptr<CImageSelection>&,
                                odm::QuantitativeAnalysis&) override
    {
        return false;
    }
};

// Null returns to the stand-in.
void SetLayoutServices(std::unique_ptr<LayoutServices> services);
LayoutServices& GetLayoutServices();
// A test's answers while the override lives.
app::ServiceOverride<LayoutServices> OverrideLayoutServices(LayoutServices& services);
