#include "workspace/edges/CDimensionSwitchButton.h"

#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CDC.h"
#include "ui/controls/ControlColorQueries.h"

#include <algorithm>

namespace {

// The glyph's colours in a dark look, and the share of black in the light looks (of 255).
constexpr COLORREF kDarkLookNormal = RGB(192, 192, 192);
constexpr COLORREF kDarkLookDisabled = RGB(88, 88, 88);
constexpr int kNormalBlackShare = 160;
constexpr int kDisabledBlackShare = 24;

COLORREF SwitchGlyphTowardsBlack(COLORREF colour, int share)
{
    const auto channel = [share](int value) { return static_cast<BYTE>(value * (255 - share) / 255); };
    return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

}

CWorkingAreaWnd::CDimensionSwitchButton::Glyph CWorkingAreaWnd::CDimensionSwitchButton::MeasureGlyph(const RECT& item)
{
    Glyph glyph;
    const int side = std::min(item.right - item.left, item.bottom - item.top);
    glyph.size = (side - std::max(8, side / 2)) | 1;
    const int m = glyph.size;
    glyph.box.top = (item.top + item.bottom) / 2 - m / 2;
    glyph.box.bottom = glyph.box.top + m;
    glyph.box.left = (item.left + item.right) / 2 - m / 2;
    glyph.box.right = (item.left + item.right) / 2 + m - m / 2;
    glyph.stroke = std::max(2, m / 4);
    glyph.head = 2 * m / 3;
    return glyph;
}

std::vector<RECT> CWorkingAreaWnd::CDimensionSwitchButton::GlyphRects(const RECT& item)
{
    const Glyph glyph = MeasureGlyph(item);
    std::vector<RECT> rects;
    // A button of fewer than 9 pixels leaves no room for an arrow.
    if (glyph.size <= 0)
        return rects;
    const RECT& box = glyph.box;
    const int h = glyph.head;
    const int t = glyph.stroke;
    for (int i = 0; i < h; ++i) {
        const int row = box.bottom - h + i;
        rects.push_back(RECT{box.left, row, box.left + i + 1, row + 1});
    }
    for (int i = 0; i < h; ++i) {
        const int row = box.top + h - 1 - i;
        rects.push_back(RECT{box.right - 1 - i, row, box.right, row + 1});
    }
    for (int k = 0; k < glyph.size - t; ++k)
        rects.push_back(RECT{box.left + k, box.bottom - t - k, box.left + k + t, box.bottom - k});
    return rects;
}

void CWorkingAreaWnd::CDimensionSwitchButton::GlyphColors(bool darkLook, COLORREF background, COLORREF& normal,
                                                          COLORREF& disabled)
{
    if (darkLook) {
        normal = kDarkLookNormal;
        disabled = kDarkLookDisabled;
        return;
    }
    normal = SwitchGlyphTowardsBlack(background, kNormalBlackShare);
    disabled = SwitchGlyphTowardsBlack(background, kDisabledBlackShare);
}

void CWorkingAreaWnd::CDimensionSwitchButton::GetKindAndState(int& kind, int& state)
{
    CButtonEx::GetKindAndState(kind, state);
    // The button takes no default or focus look: it would outshine the tiny glyph.
    if (kind == kButtonKindPush && state == 5)
        state = 1;
}

void CWorkingAreaWnd::CDimensionSwitchButton::DrawPushBackground(CDC& dc, const DRAWITEMSTRUCT& item, int state)
{
    int kind = kButtonKindOther;
    int ownState = 0;
    GetKindAndState(kind, ownState);
    if (kind != kButtonKindPush || (state != 1 && state != 4)) {
        CButtonEx::DrawPushBackground(dc, item, state);
        return;
    }
    if (HBRUSH brush = GetControlBackgroundBrush(this); brush != nullptr) {
        ::FillRect(dc.GetSafeHdc(), &item.rcItem, brush);
        return;
    }
    CBrush fill(GetControlBackgroundColor(this));
    dc.FillRect(&item.rcItem, &fill);
}

void CWorkingAreaWnd::CDimensionSwitchButton::DrawPushText(CDC& dc, const DRAWITEMSTRUCT& item, int state)
{
    COLORREF normal = 0;
    COLORREF disabled = 0;
    GlyphColors(IsDarkLook(this), GetControlBackgroundColor(this), normal, disabled);
    CBrush ink(GetControlStateColor(this, state, normal, disabled));
    for (const RECT& rect : GlyphRects(item.rcItem))
        dc.FillRect(&rect, &ink);
}
