#pragma once
// The tools panel's answers to the interface library's questions about the fusion page: whether a
// window is it, and the table of the colour map its fused selector shows.
#include "ui/neighbours/ToolsPanel.h"

#include <optional>

class CWnd;

namespace toolspanel {

class FusionPageQueries final : public ui::ToolsPanelServices {
public:
    bool IsFusionPage(CWnd& window) override;
    std::optional<FusionColorTable> GetFusionColorMap(CWnd& page) override;
};

// Registers the answers with the interface library.
void RegisterFusionPageQueries();

}
