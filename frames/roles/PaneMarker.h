#pragma once
// A marker the segment manager gives a pane in a pick mode: its kind and the label drawn on it.
#include <cstdint>
#include <string>

class CMultipleViewPane;

struct PaneMarker {
    CMultipleViewPane* pane = nullptr;
    std::uint32_t kind = 0;
    std::wstring text;
};
