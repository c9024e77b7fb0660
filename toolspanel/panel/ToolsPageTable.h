#pragma once
// The pages of the tools panel as the panel makes them: number, name, the command whose image
// the tab shows and that image's place in the tab image list, the tab's tooltip, and the
// sub-dialogs each page holds, in the order they are made. The names are the pages' names in
// the settings ("SelectedTab", "TabsOrder") and their accessible names.
#include "platform/base/Types.h"

#include <span>
#include <string_view>

namespace toolspanel {

struct ToolsPageRow {
    int page;
    std::wstring_view name;
    UINT imageCommand;
    int image; // in the tab image list
    UINT tooltip;
    std::span<const int> subDialogs; // identifiers in creation order
};

// Thumbnails first, then Tools, Layout, Measurements, Sections, CPR, Fusion, ThreeD, DSA, ROI,
// AutoROI and Analyses: the order the tabs are added in, and, the Thumbnails page holding none,
// the order the sub-dialogs are made in.
std::span<const ToolsPageRow> GetToolsPages();
// Null for a number no page has (9 among them).
const ToolsPageRow* FindToolsPage(int page);
// The page named exactly `name` (case counts); -1 for any other text.
int FindToolsPageByName(std::wstring_view name);
// The 13 commands whose images make the tab image list, in its order. Image 10 (the ROI margin's
// command) belongs to no page.
std::span<const UINT> GetTabImageCommands();

}
