// The ruler's picture: the background of the host dialog with the hot band a little lighter,
// both millimetre scales with their labels, and the origin's mark.
#include "measurements/objects/CCalibrationRuler.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/core/CRect.h"
#include "ui/controls/SurfaceAccent.h"
#include "ui/controls/drawing/CMemoryDC.h"
#include "ui/dialogs/CSkinnedDialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Long ticks every 50 mm, short ones at the other centimetres.
constexpr int kRulerLongTick = 12;
constexpr int kRulerShortTick = 7;
// Labels keep this distance from the end of their tick.
constexpr int kRulerLabelGap = 10;
// Half the length of the origin's marks across each scale.
constexpr int kRulerMarkBefore = 15;
constexpr int kRulerMarkAfter = 16;
// The origin's diagonal, and where its "0 mm" starts.
constexpr int kRulerOriginDiagonal = 16;
constexpr int kRulerOriginLabelOffset = 22;

SIZE RulerTextSize(CDC& dc, const std::wstring& text)
{
    RECT rect{};
    dc.DrawText(text, &rect, DT_CALCRECT | DT_NOPREFIX);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// One channel of the hot band's colour: 5 % lighter, truncated, at most full.
BYTE LighterChannel(BYTE channel)
{
    return static_cast<BYTE>(std::min(static_cast<int>(channel * 1.05), 255));
}

COLORREF HotBandColour(COLORREF background)
{
    return RGB(LighterChannel(GetRValue(background)), LighterChannel(GetGValue(background)),
               LighterChannel(GetBValue(background)));
}

void DrawRulerLine(CDC& dc, int fromX, int fromY, int toX, int toY)
{
    dc.MoveTo(fromX, fromY);
    dc.LineTo(toX, toY);
}

// One tick of 10 mm on each side of the origin.
struct RulerTick {
    int number; // from 1: 10 mm, 20 mm, ...
    int offset; // pixels from the origin
    int length; // pixels across the base line
    bool labelled;
};

// Calls `paint` for every tick from the origin out to `reach` pixels, `spacing` pixels per tick.
template <class Paint>
void ForEachRulerTick(double spacing, int labelStep, int reach, Paint paint)
{
    for (int number = 1;; ++number) {
        const int offset = static_cast<int>(number * spacing + 0.5);
        if (offset > reach)
            return;
        paint(RulerTick{number, offset, number % 5 == 0 ? kRulerLongTick : kRulerShortTick, number % labelStep == 0});
    }
}

// Draws `text` with its top-left corner at `x`, `y`, at its own size.
void RulerText(CDC& dc, const std::wstring& text, int x, int y)
{
    const SIZE size = RulerTextSize(dc, text);
    RECT rect{x, y, x + size.cx, y + size.cy};
    dc.DrawText(text, &rect, DT_NOPREFIX);
}

}

void CCalibrationRuler::OnPaint()
{
    CPaintDC paint(this);
    CMemoryDC dc(&paint);
    RECT client{};
    GetClientRect(&client);

    CGlobalData& global = GetGlobalData();
    HBRUSH background = nullptr;
    if (auto* dialog = dynamic_cast<CSkinnedDialog*>(GetParent()); dialog != nullptr)
        background = dialog->GetControlBrush(nullptr);
    if (background == nullptr)
        background = ::GetSysColorBrush(COLOR_BTNFACE);
    ::FillRect(dc.GetSafeHdc(), &client, background);

    const COLORREF hot = HotBandColour(SolidBrushColor(background, global.clrBtnFace));
    if (m_horizontalHot)
        dc.FillSolidRect(&m_horizontalBand, hot);
    if (m_verticalHot)
        dc.FillSolidRect(&m_verticalBand, hot);

    const COLORREF ink = IsWindowEnabled() ? global.clrBtnText : global.clrGrayedText;
    CPen pen(PS_SOLID, 1, ink);
    const HPEN previousPen = dc.SelectObject(&pen);
    const HFONT previousFont = dc.SelectObject(&global.fontRegular);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(ink);

    PaintHorizontalScale(dc, client);
    PaintVerticalScale(dc, client);
    PaintOriginMark(dc);

    dc.SelectObject(previousFont);
    dc.SelectObject(previousPen);
}

void CCalibrationRuler::PaintHorizontalScale(CDC& dc, const RECT& client)
{
    const int x0 = m_origin.x;
    const int y0 = m_origin.y;
    DrawRulerLine(dc, client.left, y0, client.right, y0);
    DrawRulerLine(dc, x0, y0 - kRulerMarkBefore, x0, y0 + kRulerMarkAfter);

    const SIZE digits = RulerTextSize(dc, L"000");
    const SIZE unit = RulerTextSize(dc, L" mm");
    // Room for a label whose number is centred on its tick, the unit running on to the right.
    const int labelRoom = 2 * (digits.cx + unit.cx);
    const int labelHeight = std::max(digits.cy, unit.cy);
    UpdateLabelStep(labelRoom);

    const int reach = std::max(std::abs(client.right - x0), std::abs(client.left - x0));
    ForEachRulerTick(m_tickSpacing, m_labelStep, reach, [&](const RulerTick& tick) {
        const std::wstring number = std::to_wstring(10 * tick.number);
        const int numberWidth = tick.labelled ? RulerTextSize(dc, number).cx : 0;
        for (const int x : {x0 + tick.offset, x0 - tick.offset}) {
            DrawRulerLine(dc, x, y0 - tick.length, x, y0 + 1);
            if (!tick.labelled)
                continue;
            CRect label(0, 0, labelRoom, labelHeight);
            label.OffsetRect(x - numberWidth / 2, y0 + tick.length + kRulerLabelGap);
            dc.DrawText(number + L" mm", &label, DT_NOPREFIX);
            DrawRulerLine(dc, x, y0 + tick.length, x, y0);
        }
    });
}

void CCalibrationRuler::PaintVerticalScale(CDC& dc, const RECT& client)
{
    const int x0 = m_origin.x;
    const int y0 = m_origin.y;
    DrawRulerLine(dc, x0, client.top, x0, client.bottom);
    DrawRulerLine(dc, x0 - kRulerMarkBefore, y0, x0 + kRulerMarkAfter, y0);

    const SIZE digits = RulerTextSize(dc, L"000");
    const SIZE unit = RulerTextSize(dc, L" mm");
    UpdateLabelStep(digits.cx + unit.cx);

    const int reach = std::max(std::abs(client.bottom - y0), std::abs(y0 - client.top));
    ForEachRulerTick(m_tickSpacing, m_labelStep, reach, [&](const RulerTick& tick) {
        const std::wstring text = std::to_wstring(10 * tick.number) + L" mm";
        const int textHeight = tick.labelled ? RulerTextSize(dc, text).cy : 0;
        for (const int y : {y0 + tick.offset, y0 - tick.offset}) {
            DrawRulerLine(dc, x0 - tick.length, y, x0 + 1, y);
            if (!tick.labelled)
                continue;
            RulerText(dc, text, x0 + tick.length + kRulerLabelGap, y - textHeight / 2);
            DrawRulerLine(dc, x0 + tick.length, y, x0, y);
        }
    });
}

void CCalibrationRuler::PaintOriginMark(CDC& dc)
{
    // The zero ticks are left out: the crossing of the two origin marks stands for them.
    DrawRulerLine(dc, m_origin.x, m_origin.y, m_origin.x + kRulerOriginDiagonal, m_origin.y + kRulerOriginDiagonal);
    RulerText(dc, L"0 mm", m_origin.x + kRulerOriginLabelOffset, m_origin.y + kRulerOriginLabelOffset);
}
