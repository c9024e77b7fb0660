#pragma once
// Fonts in the overlay drawers' painting: a font selected into a device context for a scope, and
// the fractions of a font's height that place and shadow their texts.
#include "platform/mfc/core/CDC.h"

#include <algorithm>
#include <cstdlib>

namespace views {

// Selects a font into the DC for a scope, when there are both; the DC's earlier font comes back
// at the end of the scope.
class SelectedFont {
public:
    SelectedFont(CDC* dc, HFONT font) : m_dc(dc)
    {
        if (m_dc != nullptr && font != nullptr)
            m_previous = m_dc->SelectObject(font);
    }
    ~SelectedFont()
    {
        if (m_previous != nullptr)
            m_dc->SelectObject(m_previous);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    CDC* m_dc;
    HGDIOBJ m_previous = nullptr;
};

// A fraction of a font's height in pixels, at least 1 (also for a font of height 0); the height
// is taken without its sign, which only says how the font is matched.
inline int FontFraction(int height, int divisor)
{
    return std::max(1, std::abs(height) / divisor);
}

// The room the text drawers leave before and after a text in a font of that height.
inline int TextInset(int height)
{
    return FontFraction(height, 8);
}

// How far the shadow or outline of a text painted straight into the DC lies from the text, in a
// font of that height.
inline int TextShadowOffset(int height)
{
    return FontFraction(height, 20);
}
}
