#pragma once
// A label the segment manager gives a pane while the user links or releases synchronisations:
// the pane, its colour (0x00BBGGRR) and the text; a text that begins with "#" is a key into the
// language resources, resolved when the pane paints it.
#include <cstdint>
#include <string>

class ISegmentPane;

struct SyncPaneLabel {
    ISegmentPane* pane = nullptr; // The manager's own panes, alive while the labels are shown.
    std::uint32_t colour = 0;
    std::wstring text;
};
