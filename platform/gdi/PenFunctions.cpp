/*
 * Checks the arguments of the pen calls and builds the pen objects behind the handles.
 * CreatePenIndirect goes through CreatePen and so shares its check, while ExtCreatePen has its
 * own, stricter one; the Pen constructors check nothing and rely on these. Each constructor works
 * out the dash lengths for drawing and the description bytes once, and they stay fixed for the
 * pen's life.
 */
#include "platform/gdi/PenFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Pen.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

namespace platform {

namespace {

// The patterns of the styles, in pixels of a one-pixel line. A wide geometric line scales them
// by a third of its width, so a dot stays as long as the line is wide.
std::vector<int> StyleDashes(int style)
{
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    default: return {};
    }
}

}

Pen::Pen(const LOGPEN& description)
    : m_extended(false), m_style(description.lopnStyle), m_width(description.lopnWidth.x),
      m_color(description.lopnColor)
{
    // Styles are drawn by one-pixel pens only; a wider one draws its line whole.
    if (m_width <= 1)
        m_dashes = StyleDashes(Style());
    std::memcpy(m_description.data(), &description, sizeof description);
}

Pen::Pen(DWORD style, DWORD width, COLORREF color, std::vector<DWORD> styleEntries)
    : m_extended(true), m_style(style), m_width(static_cast<int>(width)), m_color(color)
{
    const bool geometric = IsGeometric();
    if (Style() == PS_USERSTYLE) {
        // User entries are taken unscaled for both pen types, as they already come in the unit
        // that Dashes() promises.
        for (const DWORD entry : styleEntries)
            m_dashes.push_back(static_cast<int>(entry));
    } else {
        m_dashes = StyleDashes(Style());
        // Multiplying before dividing keeps the thirds: a PS_DASH pen 10 wide draws 18 * 10 / 3 =
        // 60 and skips 6 * 10 / 3 = 20, and one of width 1 gets 6 and 2.
        if (geometric && !m_dashes.empty())
            for (int& length : m_dashes)
                length = std::max(1, length * Width() / 3);
    }
    EXTLOGPEN head{};
    head.elpPenStyle = style;
    head.elpWidth = width;
    head.elpBrushStyle = BS_SOLID;
    head.elpColor = color;
    head.elpHatch = 0;
    // ExtCreatePen takes no more entries than the description has room for.
    const std::size_t entryCount = std::min<std::size_t>(styleEntries.size(), kMaxPenStyleEntries);
    head.elpNumEntries = static_cast<DWORD>(entryCount);
    const std::size_t entriesAt = offsetof(EXTLOGPEN, elpStyleEntry);
    // The order matters: the fixed part ends with a zero first entry, which the copied entries
    // then overwrite from elpStyleEntry on.
    std::memcpy(m_description.data(), &head, sizeof head);
    if (entryCount != 0)
        std::memcpy(m_description.data() + entriesAt, styleEntries.data(), entryCount * sizeof(DWORD));
}

const void* Pen::GetDescription() const
{
    return m_description.data();
}

int Pen::GetDescriptionSize() const
{
    if (!m_extended)
        return static_cast<int>(sizeof(LOGPEN));
    // The length follows the stored entry count, not sizeof(EXTLOGPEN): with elpStyleEntry at
    // offset 28, a pen without entries gives 28 bytes and one with two entries 36.
    const auto* head = reinterpret_cast<const EXTLOGPEN*>(m_description.data());
    return static_cast<int>(offsetof(EXTLOGPEN, elpStyleEntry) + head->elpNumEntries * sizeof(DWORD));
}

}

namespace {

// Made shared, so the pen and the table's count of it are one allocation.
template <class... Arguments>
HPEN Insert(Arguments&&... arguments)
{
    return static_cast<HPEN>(
        platform::InsertSharedGdiObject(std::make_shared<platform::Pen>(std::forward<Arguments>(arguments)...)));
}

HPEN Refuse()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return Refuse();
    // A negative width is stored as 0, which Pen::Width() reports as 1. The mask clears the
    // colour's top byte.
    const LOGPEN description{static_cast<UINT>(style), POINT{std::max(width, 0), 0}, color & 0x00FFFFFF};
    return Insert(description);
}

HPEN CreatePenIndirect(const LOGPEN* description)
{
    if (description == nullptr)
        return Refuse();
    // A style too large for an int turns negative in the cast, and CreatePen refuses it.
    return CreatePen(static_cast<int>(description->lopnStyle), description->lopnWidth.x, description->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styleEntries)
{
    if (brush == nullptr || brush->lbStyle != BS_SOLID)
        return Refuse();
    const DWORD known = PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK;
    if ((style & ~known) != 0)
        return Refuse();
    const int lineStyle = static_cast<int>(style & PS_STYLE_MASK);
    const DWORD type = style & PS_TYPE_MASK;
    const DWORD cap = style & PS_ENDCAP_MASK;
    const DWORD join = style & PS_JOIN_MASK;
    // The fields are compared in place, without shifting: caps 0x000, 0x100 and 0x200 pass, 0x300
    // does not.
    if (cap > static_cast<DWORD>(PS_ENDCAP_FLAT) || join > static_cast<DWORD>(PS_JOIN_MITER))
        return Refuse();
    if (type == PS_COSMETIC) {
        // A cosmetic pen is one pixel wide and has neither caps nor joins of its own.
        if (width != 1 || cap != 0 || join != 0 || lineStyle == PS_INSIDEFRAME)
            return Refuse();
    } else if (type == PS_GEOMETRIC) {
        // The upper limit keeps the width positive when the Pen constructor casts it to int. Width
        // 0 passes and is drawn as 1.
        if (lineStyle == PS_ALTERNATE || width > static_cast<DWORD>(0x7FFFFFFF))
            return Refuse();
    } else {
        return Refuse();
    }
    // The style mask lets 9 to 15 through, but they name no style.
    if (lineStyle > PS_ALTERNATE)
        return Refuse();
    std::vector<DWORD> entries;
    if (lineStyle == PS_USERSTYLE) {
        if (styleCount == 0 || styleCount > kMaxPenStyleEntries || styleEntries == nullptr)
            return Refuse();
        entries.assign(styleEntries, styleEntries + styleCount);
        // Single zeros are allowed, but a pattern of nothing but zeros has no length to repeat.
        // The limit of 0xFFFF also means that the cast to int in the Pen constructor cannot change
        // an entry.
        const bool allZero = std::all_of(entries.begin(), entries.end(), [](DWORD e) { return e == 0; });
        const bool tooLong = std::any_of(entries.begin(), entries.end(), [](DWORD e) { return e > 0xFFFF; });
        if (allZero || tooLong)
            return Refuse();
    } else if (styleCount != 0 || styleEntries != nullptr) {
        // Either argument alone is enough to refuse, so a non-null pointer fails even with a count
        // of 0.
        return Refuse();
    }
    return Insert(style, width, brush->lbColor & 0x00FFFFFF, std::move(entries));
}
