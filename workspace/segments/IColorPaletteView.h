#pragma once
// The colour palette beside a pane: a child window of the working area (not of the pane) that
// the working area owns, one per pane, and the side of the pane it sits on.
#include <cstdint>
#include <memory>

class CMultipleViewPane;
class CWnd;

class IColorPaletteView {
public:
    // Sides of the pane; any other value parks the palette.
    static constexpr std::int32_t kAlignRight = 1;
    static constexpr std::int32_t kAlignBottom = 2;
    static constexpr std::int32_t kAlignLeft = 3;
    static constexpr std::int32_t kAlignTop = 4;

    virtual ~IColorPaletteView() = default;
    // The window object (its window exists once created by the working area).
    virtual CWnd& GetWnd() = 0;
    // The side of the pane, read when the palette was made.
    virtual std::int32_t GetAlign() const = 0;
};

// The palette of a pane through the registered workspace services; without them (or when they
// make none) a plain child window that reads its side from the settings. Null only when memory
// runs out.
std::unique_ptr<IColorPaletteView> CreateColorPaletteView(CMultipleViewPane& pane);
