#pragma once
// The pen object behind an HPEN: a simple pen of CreatePen (described by a LOGPEN) or an
// extended one of ExtCreatePen (an EXTLOGPEN with its style entries). Internal to the drawing
// module.
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PenFunctions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace platform {

class Pen final : public GdiObject {
public:
    explicit Pen(const LOGPEN& description);
    // An extended pen; the arguments were checked by ExtCreatePen.
    Pen(DWORD style, DWORD width, COLORREF color, std::vector<DWORD> styleEntries);

    DWORD GetType() const override { return m_extended ? OBJ_EXTPEN : OBJ_PEN; }
    const void* GetDescription() const override;
    int GetDescriptionSize() const override;

    int Style() const { return static_cast<int>(m_style & PS_STYLE_MASK); }
    bool IsNull() const { return Style() == PS_NULL; }
    bool IsGeometric() const { return (m_style & PS_TYPE_MASK) == PS_GEOMETRIC; }
    bool IsInsideFrame() const { return Style() == PS_INSIDEFRAME; }
    COLORREF Color() const { return m_color; }
    // Width in pixels, at least one.
    int Width() const { return m_width > 1 ? m_width : 1; }
    // The end caps and joins of wide lines: a simple pen's are round.
    int EndCap() const { return static_cast<int>(m_style & PS_ENDCAP_MASK); }
    int Join() const { return static_cast<int>(m_style & PS_JOIN_MASK); }

    // The lengths a line of this pen alternately draws and skips, starting with a drawn one, in
    // pixels along a one-pixel line's major axis, or in logical units along a wide line; empty
    // for a line drawn whole.
    const std::vector<int>& Dashes() const { return m_dashes; }

private:
    const bool m_extended;
    const DWORD m_style;
    const int m_width;
    const COLORREF m_color;
    std::vector<int> m_dashes;
    // What GetObjectW copies: a LOGPEN, or an EXTLOGPEN followed by the rest of its entries.
    // Kept in the pen, room for the most entries a pen takes, so making one allocates less.
    static constexpr std::size_t kDescriptionRoom = std::max(
        {sizeof(LOGPEN), sizeof(EXTLOGPEN), offsetof(EXTLOGPEN, elpStyleEntry) + kMaxPenStyleEntries * sizeof(DWORD)});
    alignas(EXTLOGPEN) std::array<unsigned char, kDescriptionRoom> m_description{};
};

}
