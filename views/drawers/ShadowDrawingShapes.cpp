// The polyline, rectangle, ellipse and text shapes.
#include "views/drawers/ShadowDrawing.h"

#include "platform/gdi/Fonts.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/Text.h"
#include "views/drawers/ShadowDrawingPasses.h"

#include <utility>
#include <vector>

namespace ShadowDrawing {

namespace {

// The shadow and object passes of a closed shape, drawn as outlines with the null brush; the
// styled gaps keep the background mode the caller set.
template <typename Stroke>
void StrokeOutlines(CDC& dc, int mode, LineStyle style, int width, COLORREF color, COLORREF shadow, Stroke stroke)
{
    dc.SelectStockObject(NULL_BRUSH);
    if ((mode & MODE_SHADOW) != 0)
        StrokeShadow(dc, style, width, shadow, StyledGaps::AsTheCallerSet, stroke);
    if ((mode & MODE_OBJECT) != 0)
        StrokeObject(dc, style, width, color, StyledGaps::AsTheCallerSet, stroke);
}

}

CPolyLine::CPolyLine(const POINT* points, int count, COLORREF color, int width, LineStyle style)
    : m_points(count > 0 ? points : nullptr),
      m_count(points != nullptr && count > 0 ? count : 0),
      m_color(color),
      m_width(width),
      m_style(style)
{
}

void CPolyLine::Draw(CDC* dc, int mode) const
{
    if (dc == nullptr || mode == 0)
        return;
    if (Json::Value* record = NewRecord())
        Record(*record, mode);
    if (m_count < 2)
        return;
    const SavedDcState saved(*dc);
    if ((mode & MODE_SHADOW) != 0) {
        // The caller's points are only borrowed: the shifted copies are drawn from points of
        // our own.
        std::vector<POINT> shifted;
        StrokeShadow(*dc, m_style, m_width, m_colorShadow, StyledGaps::Transparent, [&](int dx, int dy) {
            if (dx == 0 && dy == 0) {
                dc->Polyline(m_points, m_count);
                return;
            }
            shifted.assign(m_points, m_points + m_count);
            for (POINT& point : shifted) {
                point.x += dx;
                point.y += dy;
            }
            dc->Polyline(shifted.data(), m_count);
        });
    }
    if ((mode & MODE_OBJECT) != 0)
        StrokeObject(*dc, m_style, m_width, m_color, StyledGaps::Transparent,
                     [&](int, int) { dc->Polyline(m_points, m_count); });
}

CRectangle::CRectangle(const RECT& rect, COLORREF color, int width, LineStyle style)
    : m_color(color), m_width(width), m_style(style), m_rect(rect)
{
}

void CRectangle::Draw(CDC* dc, int mode) const
{
    if (dc == nullptr || mode == 0)
        return;
    if (Json::Value* record = NewRecord())
        Record(*record, mode);
    const SavedDcState saved(*dc);
    // Both passes draw outlines only; a rectangle has no fill pass.
    StrokeOutlines(*dc, mode, m_style, m_width, m_color, m_colorShadow, [&](int dx, int dy) {
        dc->Rectangle(m_rect.left + dx, m_rect.top + dy, m_rect.right + dx, m_rect.bottom + dy);
    });
}

CEllipse::CEllipse(const RECT& rect, COLORREF color, int width, LineStyle style)
    : m_color(color), m_width(width), m_style(style), m_rect(rect)
{
}

void CEllipse::Draw(CDC* dc, int mode) const
{
    if (dc == nullptr || mode == 0)
        return;
    if (Json::Value* record = NewRecord())
        Record(*record, mode);
    const SavedDcState saved(*dc);
    const auto stroke = [&](int dx, int dy) {
        dc->Ellipse(m_rect.left + dx, m_rect.top + dy, m_rect.right + dx, m_rect.bottom + dy);
    };
    StrokeOutlines(*dc, mode, m_style, m_width, m_color, m_colorShadow, stroke);
    if ((mode & MODE_FILL) != 0) {
        const PassBrush brush(*dc, m_color);
        StrokeObject(*dc, m_style, m_width, m_color, StyledGaps::AsTheCallerSet, stroke);
    }
}

CText::CText(const RECT& rect, std::wstring text, UINT format, const LOGFONTW& font, COLORREF textColor)
    : m_text(std::move(text)), m_rect(rect), m_format(format | DT_NOPREFIX), m_font(font), m_textColor(textColor)
{
}

void CText::Draw(CDC* dc, int mode) const
{
    if (dc == nullptr || mode == 0)
        return;
    if (Json::Value* record = NewRecord())
        Record(*record, mode);
    // Made before `saved`, so that the caller's font is selected again before this one goes.
    const platform::GdiHandle<HFONT> font(CreateFontIndirectW(&m_font));
    if (!font)
        return;
    const SavedDcState saved(*dc);
    dc->SelectObject(static_cast<HGDIOBJ>(font.Get()));
    dc->SetTextColor(m_textColor);
    // DrawText may move a rectangle it is given (DT_CALCRECT); ours stays as it was built.
    RECT layout = m_rect;
    dc->DrawText(m_text.c_str(), static_cast<int>(m_text.size()), &layout, m_format);
}

}
