#pragma once
// The brush object behind an HBRUSH: a solid colour, nothing (a null brush), a hatch or an
// 8 x 8 (or other size) pattern copied from a bitmap when the brush was made. Internal to the
// drawing module.
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"

#include <cstdint>
#include <vector>

namespace platform {

class Brush final : public GdiObject {
public:
    explicit Brush(const LOGBRUSH& description) : m_description(description) {}
    // A pattern brush. A monochrome pattern keeps its bits (true: 1) and takes the DC's text
    // colour for 0 and background colour for 1 when it paints; a colour pattern keeps pixels.
    Brush(int width, int height, bool monochrome, std::vector<std::uint32_t> pattern)
        : m_description{BS_PATTERN, 0, 0}, m_width(width), m_height(height), m_monochrome(monochrome),
          m_pattern(std::move(pattern))
    {
    }
    DWORD GetType() const override { return OBJ_BRUSH; }
    const void* GetDescription() const override { return &m_description; }
    int GetDescriptionSize() const override { return sizeof m_description; }

    bool IsNull() const { return m_description.lbStyle == BS_NULL; }
    bool IsPattern() const { return m_description.lbStyle == BS_PATTERN; }
    bool IsHatch() const { return m_description.lbStyle == BS_HATCHED; }
    int HatchStyle() const { return static_cast<int>(m_description.lbHatch); }
    COLORREF Color() const { return m_description.lbColor; }
    int PatternWidth() const { return m_width; }
    int PatternHeight() const { return m_height; }
    // The pattern as 0x00RRGGBB pixels, top row first, with the DC's colours for a monochrome
    // pattern.
    std::vector<std::uint32_t> PatternPixels(COLORREF textColor, COLORREF bkColor) const;

private:
    const LOGBRUSH m_description;
    const int m_width = 0;
    const int m_height = 0;
    const bool m_monochrome = false;
    const std::vector<std::uint32_t> m_pattern;   // pixels, or 0/1 for a monochrome pattern
};

// 0x00RRGGBB of a COLORREF, as surfaces hold pixels.
inline std::uint32_t PixelOfColor(COLORREF color)
{
    return 0xFF000000u | (std::uint32_t{GetRValue(color)} << 16) | (std::uint32_t{GetGValue(color)} << 8) |
           GetBValue(color);
}

}
