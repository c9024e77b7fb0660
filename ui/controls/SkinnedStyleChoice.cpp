/*
 * Gathers the style-name parts and the colour parameters that depend on a control's window and the
 * global interface scale. The caller joins those parts with its own through JoinStyleName. The
 * views handed out refer to string literals, so they stay valid after the call.
 */
#include "ui/controls/SkinnedStyleChoice.h"

#include "platform/mfc/core/CGlobalData.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/ControlColorQueries.h"

SkinnedStyleChoice ChooseSkinnedStyle(CWnd* window)
{
    SkinnedStyleChoice choice;
    bool alternativeAccent = false;
    // Must come before the colour choice, which reads the accent flag passed here.
    const COLORREF surface = GetControlSurfaceColor(window, alternativeAccent);
    if (IsDarkLook(window))
        choice.colour = L"BW";
    else
        choice.colour = alternativeAccent ? L"ORANGE" : L"BLUE";
    choice.scaleSuffix = ScaleSuffixOf(GetGlobalData().GetInterfaceScale());
    if (surface != kNoControlColor)
        choice.parameters.emplace(WORD{0}, surface);
    return choice;
}

std::wstring_view GlyphSizeOf(double scale)
{
    if (scale >= 2.0)
        return L"20x20";
    if (scale >= 1.5)
        return L"16x16";
    return L"13x13";
}

std::wstring_view ScaleSuffixOf(double scale)
{
    // Tested from the largest down: 1.75 fails the first test and gives 150.
    if (scale >= 2.0)
        return L"200";
    if (scale >= 1.5)
        return L"150";
    if (scale >= 1.25)
        return L"125";
    return L"100";
}

std::wstring JoinStyleName(std::initializer_list<std::wstring_view> parts)
{
    std::wstring name;
    for (std::wstring_view part : parts) {
        if (part.empty())
            continue;
        // Tests the name built so far, so an empty first part leaves no leading underscore.
        if (!name.empty())
            name += L'_';
        name += part;
    }
    return name;
}
