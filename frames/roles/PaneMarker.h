#pragma once
// A marker the segment manager gives a pane in a pick mode: its kind and the label drawn on it.
#include <cstdint>
#include <string>

class IFramePane;

struct PaneMarker {
    IFramePane* pane = nullptr;
    std::uint32_t kind = 0;
    std::wstring text;
};
