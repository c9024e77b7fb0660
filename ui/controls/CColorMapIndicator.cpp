/*
 * Paints a colour map over a whole static control, with its partner in pair mode. SetColorMap
 * stores the map and invalidates; OnPaint later draws either a plain area or the bar, and the
 * label last so that it lies on top. The pairMode flag is read when a map is stored and again when
 * the partner is looked up, so set it before the map if the map is to be kept in normal form.
 */
#include "ui/controls/CColorMapIndicator.h"

#include "imagedata/ColorMaps.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CRect.h"
#include "ui/controls/ColorBarPainting.h"

const CRuntimeClass CColorMapIndicator::kRuntimeClass =
    RuntimeClassFor<CColorMapIndicator, CStatic>("CColorMapIndicator");

namespace {

constexpr COLORREF kNoMapColour = RGB(233, 233, 216);

// The label's font, made for each paint: the indicator paints seldom and keeps no font state.
platform::GdiHandle<HFONT> MakeLabelFont()
{
    // The height is a fixed 12 logical units, so the label does not grow with the control.
    return platform::GdiHandle<HFONT>(
        CreateFontW(12, 0, 0, 0, 400, FALSE, FALSE, FALSE, 238, 3, 2, 1, 0x22, L"Microsoft Sans Serif"));
}

}

const MessageMap* CColorMapIndicator::GetThisMessageMap()
{
    // Only WM_PAINT is taken here; the lookup of other messages goes on in the map of CStatic.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CColorMapIndicator::OnPaint>(),
    };
    static constexpr MessageMap map{&CStatic::GetThisMessageMap, entries};
    return &map;
}

CColorMapIndicator::CColorMapIndicator() = default;

CColorMapIndicator::~CColorMapIndicator() = default;

void CColorMapIndicator::SetColorMap(const ColorMaps::ColorMap& map)
{
    // Normalising comes before the comparison, so in pair mode the inverted form of the map
    // already held counts as no change.
    const ColorMaps::ColorMap value = pairMode ? ColorMaps::NormalizeFusionColorMap(map) : map;
    if (value == colorMap)
        return;
    colorMap = value;
    // A map may be set before the window exists; the first paint then picks it up.
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

ColorMaps::ColorMap CColorMapIndicator::GetPartner() const
{
    if (!pairMode)
        return {};
    return ColorMaps::GetPartnerColorMap(colorMap.GetIdentifier());
}

void CColorMapIndicator::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The CPaintDC above has already validated the update region, so leaving early does not bring
    // the same WM_PAINT back.
    if (client.Width() == 0)
        return;
    if (!colorMap) {
        dc.FillSolidRect(&client, kNoMapColour);
        return;
    }
    // The columns run from 0 to the width inclusive: the greys spread over one column more than
    // the client area has, and the last column is clipped.
    colorbar::PaintColorBar(dc.GetSafeHdc(), 0, 0, client.Width() + 1, client.Height(), colorMap, GetPartner());
    if (label.empty())
        return;
    const platform::GdiHandle<HFONT> font = MakeLabelFont();
    const HGDIOBJ previous = dc.SelectObject(font.Get());
    colorbar::DrawColorBarLabel(dc.GetSafeHdc(), client, label, DT_CENTER | DT_TOP);
    // The DC must let go of the font before the handle deletes it at the end of the function.
    dc.SelectObject(previous);
}
