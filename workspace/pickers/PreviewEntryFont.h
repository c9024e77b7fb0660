#pragma once
// The font and height of the layout and hanging-protocol preview entries. Each interface thread
// has its own font: menus on different interface threads never share a font object.
#include <cstdint>

class CFont;

namespace pickers {

// The calling thread's entry font: a copy of the class library's small font without escapement,
// made on the thread's first call and deleted with the thread's per-thread data. Its handle is
// null when the small font could not be copied.
CFont* GetPreviewEntryFont();
// |4 × the entry font's character height / 3|, the height of the name line.
std::int32_t GetPreviewEntryTextHeight();
// The height of an entry: (int)(64 × S + b + M × S), b = 0 without text, else
// max(text height, (int)(M × S)).
std::int32_t GetPreviewEntryHeight(bool hasText);
// The height of a layout preview alone, (int)(64 × S); with `spacing`, that of the entry showing
// it without a name: the preview and the margin below it, GetPreviewEntryHeight(false).
std::int32_t LayoutPreviewItemHeight(bool spacing);
}
