#pragma once
// What the interface library asks of the tools panel: its fusion page, and the colour map that
// page selected for the fusion series. The stand-in answers until toolspanel/ registers its
// services: no window is the fusion page.
#include "app/core/ServiceSlot.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class CWnd;

// A colour table of 256 entries, each the four bytes blue, green, red and a fourth, read as one
// little-endian word (blue in the low byte).
using FusionColorTable = std::array<std::uint32_t, 256>;

namespace ui {

class ToolsPanelServices {
public:
    virtual ~ToolsPanelServices() = default;

    // Whether the window object is the fusion page.
    virtual bool IsFusionPage(CWnd& window) = 0;
    // The fusion page's colour map table, or nothing without a map.
    virtual std::optional<FusionColorTable> GetFusionColorMap(CWnd& page) = 0;
};

class ToolsPanelStandIn : public ToolsPanelServices {
public:
    bool IsFusionPage(CWnd&) override { return false; }
    std::optional<FusionColorTable> GetFusionColorMap(CWnd&) override { return std::nullopt; }
};

// Null returns to the stand-in.
void SetToolsPanelServices(std::unique_ptr<ToolsPanelServices> services);
ToolsPanelServices& GetToolsPanelServices();
// A test's answers while the override lives.
app::ServiceOverride<ToolsPanelServices> OverrideToolsPanelServices(ToolsPanelServices& services);
}

// False for null.
bool IsFusionPage(CWnd* window);
// Nothing for a window that is not the fusion page.
std::optional<FusionColorTable> GetFusionColorMap(CWnd* page);
