// The explorer's own parts of its flat caption: the blended background and the title, which in a
// build not meant for clinical use carries the warning in red.
#include "browser/explorer/CStudiesExplorer.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"
#include "settings/Profile.h"
#include "ui/controls/ColourMix.h"

#include <string>

namespace {

constexpr UINT kTitleFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

}

bool CStudiesExplorer::DrawCaptionPart(int part, HDC dc, const RECT& rect)
{
    switch (part) {
    case kCaptionBackground:
        return DrawCaptionBackground(dc, rect);
    case kTitleText:
        return DrawCaptionText(dc, rect);
    default:
        return false;
    }
}

bool CStudiesExplorer::DrawCaptionBackground(HDC dc, const RECT& rect)
{
    if (IsWindowVisible() == FALSE)
        return false;
    const CGlobalData& global = GetGlobalData();
    COLORREF from = 0;
    COLORREF to = 0;
    int percent = 0;
    COLORREF line = 0;
    if (IsDarkLookDialog()) {
        const auto* office = dynamic_cast<const CMFCVisualManagerOffice2003*>(CMFCVisualManager::GetInstance());
        from = office != nullptr ? office->GetWindowColor() : global.clrBtnFace;
        to = global.clrBtnFace;
        percent = 50;
        line = MixColours(global.clrBarShadow, global.clrBtnFace, 50);
    } else {
        from = ::GetSysColor(COLOR_BTNFACE);
        to = ::GetSysColor(COLOR_BTNSHADOW);
        percent = 75;
        line = ::GetSysColor(COLOR_BTNSHADOW);
    }
    RECT body = rect;
    body.bottom = rect.bottom - 1;
    if (body.bottom > body.top)
        platform::FillSolid(dc, body, MixColours(from, to, percent));
    if (rect.bottom > rect.top)
        platform::FillSolid(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, line);
    return true;
}

// The frame gives the title rectangle already inset by a sixth of the caption's height on both
// sides and raised by a twelfth at the bottom, with the title font, colour and transparent mode
// selected.
bool CStudiesExplorer::DrawCaptionText(HDC dc, const RECT& rect)
{
    if (rect.left >= rect.right)
        return true;
    std::wstring text;
    GetWindowText(text);
    const bool warn = Profile::IsPreReleaseBuild();
    if (warn)
        text += L" - ";
    RECT place = rect;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, kTitleFormat);
    if (!warn)
        return true;
    SIZE measured{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &measured);
    RECT warning = rect;
    warning.left = rect.left + measured.cx;
    if (warning.left >= warning.right)
        return true;
    const COLORREF previous = ::SetTextColor(dc, kNotForClinicalUseColour);
    ::DrawTextW(dc, kNotForClinicalUse, -1, &warning, kTitleFormat);
    ::SetTextColor(dc, previous);
    return true;
}
