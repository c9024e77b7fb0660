#pragma once
// What the shapes' passes share: the DC state a draw gives back, the pen or brush made for one
// pass, and the passes of an outlined shape. Internal to the shadowed drawing primitives.
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "views/drawers/ShadowDrawing.h"

namespace ShadowDrawing {

// The DC's pen, brush, font, background mode and text colour, selected and set again when the
// scope ends.
class SavedDcState {
public:
    explicit SavedDcState(CDC& dc);
    ~SavedDcState();
    SavedDcState(const SavedDcState&) = delete;
    SavedDcState& operator=(const SavedDcState&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_pen;
    HGDIOBJ m_brush;
    HGDIOBJ m_font;
    int m_backgroundMode;
    COLORREF m_textColor;
};

// A pen of (style, width, colour) selected for the scope and deleted after it. A pen GDI refuses
// (a style it does not know) leaves the pass undrawn rather than drawn with the caller's pen.
class PassPen {
public:
    PassPen(CDC& dc, int style, int width, COLORREF color);
    ~PassPen();
    PassPen(const PassPen&) = delete;
    PassPen& operator=(const PassPen&) = delete;

    bool IsMade() const { return static_cast<bool>(m_pen); }

private:
    CDC& m_dc;
    platform::GdiHandle<HPEN> m_pen;
    HGDIOBJ m_previous = nullptr;
};

// A solid brush of the colour selected for the scope and deleted after it.
class PassBrush {
public:
    PassBrush(CDC& dc, COLORREF color);
    ~PassBrush();
    PassBrush(const PassBrush&) = delete;
    PassBrush& operator=(const PassBrush&) = delete;

private:
    CDC& m_dc;
    platform::GdiHandle<HBRUSH> m_brush;
    HGDIOBJ m_previous = nullptr;
};

// Whether the style is drawn with one-pixel pens, its shadow as four shifted copies.
inline bool IsStyled(LineStyle style)
{
    return style != LineStyle::Solid;
}

// How an outlined shape treats the background mode while a styled pen draws it: lines and
// polylines go transparent so that their gaps show what lies below, rectangles and ellipses
// leave the mode as the caller set it.
enum class StyledGaps { Transparent, AsTheCallerSet };

// The one-pixel shifts of a styled shadow's copies.
struct Shift {
    int dx;
    int dy;
};
inline constexpr Shift kShadowShifts[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The shadow pass of an outlined shape: `stroke(dx, dy)` draws the shape moved by (dx, dy) with
// the pen selected now. A solid shape is stroked once with a wide pen of the shadow colour, a
// styled one four times, shifted, with a one-pixel pen of its style.
template <class Stroke>
void StrokeShadow(CDC& dc, LineStyle style, int width, COLORREF shadow, StyledGaps gaps, Stroke&& stroke)
{
    if (!IsStyled(style)) {
        const PassPen pen(dc, PS_SOLID, ShadowPenWidth(width), shadow);
        if (pen.IsMade())
            stroke(0, 0);
        return;
    }
    const PassPen pen(dc, static_cast<int>(style), 1, shadow);
    if (!pen.IsMade())
        return;
    const int previousMode = gaps == StyledGaps::Transparent ? dc.SetBkMode(TRANSPARENT) : 0;
    for (const Shift& shift : kShadowShifts)
        stroke(shift.dx, shift.dy);
    if (gaps == StyledGaps::Transparent)
        dc.SetBkMode(previousMode);
}

// The pen of the object pass: the shape's style and colour, one pixel wide when styled.
inline int ObjectPenWidth(LineStyle style, int width)
{
    return IsStyled(style) ? 1 : width;
}

// The object pass of an outlined shape, stroked once at its place.
template <class Stroke>
void StrokeObject(CDC& dc, LineStyle style, int width, COLORREF color, StyledGaps gaps, Stroke&& stroke)
{
    const PassPen pen(dc, static_cast<int>(style), ObjectPenWidth(style, width), color);
    if (!pen.IsMade())
        return;
    const bool transparent = gaps == StyledGaps::Transparent && IsStyled(style);
    const int previousMode = transparent ? dc.SetBkMode(TRANSPARENT) : 0;
    stroke(0, 0);
    if (transparent)
        dc.SetBkMode(previousMode);
}

// The record of a shape drawn now: a new object appended to the calling thread's recorder's
// array, or null when nothing records.
Json::Value* NewRecord();

// The keys every outlined shape's record starts with.
void RecordOutline(Json::Value& record, const char* type, int mode, LineStyle style, COLORREF color,
                   COLORREF colorShadow, int width);
}
