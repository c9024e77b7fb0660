#pragma once
// Control styles whose states are solid, distinct colours known to the test, installed under the
// names a test asks for in a resource module that is current while the set lives: a probed pixel
// names the style and the state that was drawn there.
//
// Controls that ask the renderer cache with an empty parameter set share one renderer per name for
// the whole thread, whatever module was current when it was first loaded. Each set therefore
// checks (Check) that the cache hands out its own styles: a test suite that uses a set installs
// the same names in every case and runs in a process of its own, as CTest runs each suite.
#include "tests/ui/controls/StyleBytes.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace styletest {

struct SolidStyle {
    std::wstring name;
    std::uint16_t states = 1;
    // The natural size of a state image; glyph styles are drawn at it.
    std::uint16_t width = 1;
    std::uint16_t height = 1;
};

// The colour of state `state` of the `index`-th style of a set: red counts the styles and green
// the states (up to 14 of each), blue is a value no system colour has.
inline COLORREF SolidStateColour(std::size_t index, int state)
{
    return RGB(static_cast<BYTE>(24 + 16 * index), static_cast<BYTE>(16 + 16 * state), 0x99);
}

// A style of `style.states` states of `style.width` x `style.height`, margins 0, each state one
// opaque colour.
inline Bytes SolidStyleBytes(std::size_t index, const SolidStyle& style)
{
    Program program;
    for (int state = 0; state < style.states; ++state) {
        const COLORREF colour = SolidStateColour(index, state);
        program.SetColor(true, 10, GetRValue(colour), GetGValue(colour), GetBValue(colour), 255)
            .Shade(0xFFFF, 0, 10, 10, 0, 0, Wide(0), High(0))
            .ToStrip(static_cast<std::uint16_t>(state), 0xFFFF);
    }
    return Style({style.states, style.width, style.height}, program.End());
}

inline std::vector<platform::PackResource> SolidStyleResources(const std::vector<SolidStyle>& styles)
{
    std::vector<platform::PackResource> resources;
    for (std::size_t index = 0; index < styles.size(); ++index)
        resources.push_back(StyleResource(styles[index].name, SolidStyleBytes(index, styles[index])));
    return resources;
}

class SolidStateStyles {
public:
    explicit SolidStateStyles(std::vector<SolidStyle> styles)
        : m_styles(std::move(styles)), m_module(SolidStyleResources(m_styles))
    {
    }

    // The colour of a state of the style `name`; CLR_INVALID for a name or state not in the set.
    COLORREF Colour(const std::wstring& name, int state) const
    {
        for (std::size_t index = 0; index < m_styles.size(); ++index) {
            if (m_styles[index].name == name && state >= 0 && state < m_styles[index].states)
                return SolidStateColour(index, state);
        }
        return CLR_INVALID;
    }

    // "NAME state N" for a colour of the set, else the colour in hex: for failure messages.
    std::string Describe(COLORREF colour) const
    {
        for (std::size_t index = 0; index < m_styles.size(); ++index) {
            for (int state = 0; state < m_styles[index].states; ++state) {
                if (SolidStateColour(index, state) == colour)
                    return std::string(m_styles[index].name.begin(), m_styles[index].name.end()) + " state " +
                           std::to_string(state);
            }
        }
        char text[16];
        std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour));
        return text;
    }

    // Whether this thread's cache hands out the set's own styles for an empty parameter set,
    // which loads those not asked for yet.
    [[nodiscard]] ::testing::AssertionResult Check() const
    {
        for (std::size_t index = 0; index < m_styles.size(); ++index) {
            const SolidStyle& style = m_styles[index];
            const CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(style.name.c_str(), {});
            const std::string name(style.name.begin(), style.name.end());
            if (renderer == nullptr)
                return ::testing::AssertionFailure() << name << ": the solid style does not load";
            const COLORREF first = SolidStateColour(index, 0);
            if (StripPixel(renderer) != (0xFF000000u | static_cast<std::uint32_t>(GetRValue(first)) << 16 |
                                         static_cast<std::uint32_t>(GetGValue(first)) << 8 | GetBValue(first)) ||
                renderer->GetImageCount() != style.states)
                return ::testing::AssertionFailure()
                       << name
                       << ": this thread's renderer cache already holds another style of a name of the set; run the "
                          "suite in a process of its own";
        }
        return ::testing::AssertionSuccess();
    }

private:
    std::vector<SolidStyle> m_styles;
    CurrentModule m_module;
};

}
