#include "platform/gdi/ControlDrawingFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SystemColors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

using platform::DeviceContext;
using platform::DeviceDrawing;

// Writes pixels of one drawing call: every part of a control is painted through one drawing of
// its whole rectangle, clipped as the DC says.
class PixelPainter {
public:
    PixelPainter(DeviceContext& dc, const RECT& bounds) : m_drawing(dc, &bounds) {}

    void Fill(const RECT& rect, int colorIndex)
    {
        if (rect.right <= rect.left || rect.bottom <= rect.top)
            return;
        const std::uint32_t pixel = Pixel(colorIndex);
        m_drawing.ForEachRun(rect, [&](std::uint32_t* out, int, int first, int last) {
            std::fill(out + first, out + last, pixel);
        });
    }
    void Dot(int x, int y, int colorIndex) { Fill(RECT{x, y, x + 1, y + 1}, colorIndex); }
    // shade(x, y) answers the colour index of the logical pixel, or nothing to leave it.
    template <class Shader>
    void Shade(const RECT& rect, Shader&& shade)
    {
        m_drawing.ForEachRun(rect, [&](std::uint32_t* out, int row, int first, int last) {
            for (int column = first; column < last; ++column) {
                if (const std::optional<int> index = shade(rect.left + column, rect.top + row))
                    out[column] = Pixel(*index);
            }
        });
    }
    // XORs white into the logical pixels that pick(x, y) picks.
    template <class Pick>
    void Invert(const RECT& rect, Pick&& pick)
    {
        m_drawing.ForEachRun(rect, [&](std::uint32_t* out, int row, int first, int last) {
            for (int column = first; column < last; ++column) {
                if (pick(rect.left + column, rect.top + row))
                    out[column] ^= 0x00FFFFFFu;
            }
        });
    }

private:
    static std::uint32_t Pixel(int colorIndex) { return platform::PixelOfColor(GetSysColor(colorIndex)) & 0x00FFFFFFu; }

    DeviceDrawing m_drawing;
};

bool IsEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// The colours of one border line: top-left and bottom-right.
struct LineColours {
    int topLeft;
    int bottomRight;
};

// The outer and inner lines an edge asks for, in drawing order (outer first); a line the edge
// leaves out takes no room.
std::array<std::optional<LineColours>, 2> EdgeLines(UINT edge, UINT flags)
{
    const bool soft = (flags & BF_SOFT) != 0;
    std::optional<LineColours> outer;
    std::optional<LineColours> inner;
    if ((edge & BDR_RAISEDOUTER) != 0)
        outer = LineColours{soft ? COLOR_3DHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    else if ((edge & BDR_SUNKENOUTER) != 0)
        outer = LineColours{soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW, COLOR_3DHIGHLIGHT};
    if ((edge & BDR_RAISEDINNER) != 0)
        inner = LineColours{soft ? COLOR_3DLIGHT : COLOR_3DHIGHLIGHT, COLOR_3DSHADOW};
    else if ((edge & BDR_SUNKENINNER) != 0)
        inner = LineColours{soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
    if ((flags & BF_FLAT) != 0) {
        if (outer)
            outer = LineColours{COLOR_3DSHADOW, COLOR_3DSHADOW};
        if (inner)
            inner = LineColours{COLOR_3DFACE, COLOR_3DFACE};
    }
    return {outer, inner};
}

// Draws the edge with the painter and answers the rectangle inside its lines.
RECT PaintEdge(PixelPainter& painter, RECT rect, UINT edge, UINT flags)
{
    for (const std::optional<LineColours>& line : EdgeLines(edge, flags)) {
        if (!line || IsEmpty(rect))
            continue;
        const LONG lastX = rect.right - 1;
        const LONG lastY = rect.bottom - 1;
        if ((flags & BF_LEFT) != 0)
            painter.Fill(RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, line->topLeft);
        if ((flags & BF_TOP) != 0)
            painter.Fill(RECT{rect.left, rect.top, rect.right, rect.top + 1}, line->topLeft);
        if ((flags & BF_RIGHT) != 0)
            painter.Fill(RECT{lastX, rect.top, rect.right, rect.bottom}, line->bottomRight);
        if ((flags & BF_BOTTOM) != 0)
            painter.Fill(RECT{rect.left, lastY, rect.right, rect.bottom}, line->bottomRight);
        rect.left += (flags & BF_LEFT) != 0 ? 1 : 0;
        rect.top += (flags & BF_TOP) != 0 ? 1 : 0;
        rect.right -= (flags & BF_RIGHT) != 0 ? 1 : 0;
        rect.bottom -= (flags & BF_BOTTOM) != 0 ? 1 : 0;
    }
    if ((flags & BF_MIDDLE) != 0)
        painter.Fill(rect, COLOR_3DFACE);
    return rect;
}

// The largest square centred in the rectangle.
RECT CentredSquare(const RECT& rect)
{
    const LONG side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    const LONG left = rect.left + (rect.right - rect.left - side) / 2;
    const LONG top = rect.top + (rect.bottom - rect.top - side) / 2;
    return RECT{left, top, left + side, top + side};
}

// The check mark: seven columns, each three pixels tall, going down two steps and up four.
constexpr int kCheckSize = 7;
constexpr std::array<int, kCheckSize> kCheckTops{2, 3, 4, 3, 2, 1, 0};

void PaintCheckBox(PixelPainter& painter, const RECT& rect, UINT state)
{
    const RECT box = CentredSquare(rect);
    const RECT inside = PaintEdge(painter, box, EDGE_SUNKEN, BF_RECT | ((state & DFCS_FLAT) != 0 ? BF_FLAT : 0));
    const bool faced = (state & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    painter.Fill(inside, faced ? COLOR_3DFACE : COLOR_WINDOW);
    if ((state & DFCS_CHECKED) == 0)
        return;
    const bool grey = (state & (DFCS_INACTIVE | DFCS_BUTTON3STATE)) != 0;
    const int colour = grey ? COLOR_3DSHADOW : COLOR_BTNTEXT;
    const LONG left = inside.left + (inside.right - inside.left - kCheckSize) / 2;
    const LONG top = inside.top + (inside.bottom - inside.top - kCheckSize) / 2;
    for (int column = 0; column < kCheckSize; ++column) {
        const LONG y = top + kCheckTops[static_cast<std::size_t>(column)];
        const RECT stroke{left + column, y, left + column + 1, y + 3};
        // The mark stays inside the box however small it is.
        painter.Fill(RECT{std::max(stroke.left, inside.left), std::max(stroke.top, inside.top),
                          std::min(stroke.right, inside.right), std::min(stroke.bottom, inside.bottom)},
                     colour);
    }
}

void PaintRadio(PixelPainter& painter, const RECT& rect, UINT state)
{
    const RECT box = CentredSquare(rect);
    const double radius = (box.right - box.left) / 2.0;
    const double centreX = box.left + radius;
    const double centreY = box.top + radius;
    const bool flat = (state & DFCS_FLAT) != 0;
    const bool faced = (state & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    const int inside = faced ? COLOR_3DFACE : COLOR_WINDOW;
    const int dot = (state & DFCS_INACTIVE) != 0 ? COLOR_3DSHADOW : COLOR_BTNTEXT;
    const bool checked = (state & DFCS_CHECKED) != 0;
    painter.Shade(box, [&](int x, int y) -> std::optional<int> {
        const double dx = x + 0.5 - centreX;
        const double dy = y + 0.5 - centreY;
        const double distance = std::sqrt(dx * dx + dy * dy);
        const bool upperLeft = dx + dy < 0;
        if (distance >= radius)
            return std::nullopt;
        if (distance >= radius - 1) {
            if (flat)
                return COLOR_3DSHADOW;
            return upperLeft ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT;
        }
        if (distance >= radius - 2) {
            if (flat)
                return inside;
            return upperLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
        }
        if (checked && distance < radius / 3)
            return dot;
        return inside;
    });
}

// A filled triangle pointing the scroll direction, `height` rows (or columns) from its tip to a
// base 2 * height - 1 long, centred in the rectangle.
void PaintArrow(PixelPainter& painter, const RECT& rect, UINT direction, int colour)
{
    const LONG width = rect.right - rect.left;
    const LONG tall = rect.bottom - rect.top;
    const bool vertical = direction == DFCS_SCROLLUP || direction == DFCS_SCROLLDOWN ||
                          direction == DFCS_SCROLLCOMBOBOX;
    const LONG side = std::min(width, tall);
    const LONG height = std::max<LONG>(1, (side - 4) / 3);
    const LONG base = 2 * height - 1;
    const LONG across = vertical ? width : tall;
    const LONG along = vertical ? tall : width;
    const LONG baseStart = (across - base) / 2;
    const LONG tipStart = (along - height) / 2;
    for (LONG step = 0; step < height; ++step) {
        // Row `step` counted from the tip is 2 * step + 1 long.
        const bool tipFirst = direction == DFCS_SCROLLUP || direction == DFCS_SCROLLLEFT;
        const LONG position = tipStart + (tipFirst ? step : height - 1 - step);
        const LONG from = baseStart + height - 1 - step;
        const LONG to = from + 2 * step + 1;
        if (vertical)
            painter.Fill(RECT{rect.left + from, rect.top + position, rect.left + to, rect.top + position + 1}, colour);
        else
            painter.Fill(RECT{rect.left + position, rect.top + from, rect.left + position + 1, rect.top + to}, colour);
    }
}

void PaintScrollButton(PixelPainter& painter, const RECT& rect, UINT state)
{
    const UINT direction = state & 0xFF;
    const bool pushed = (state & DFCS_PUSHED) != 0;
    const UINT edgeFlags = BF_RECT | BF_MIDDLE | (pushed || (state & DFCS_FLAT) != 0 ? BF_FLAT : BF_SOFT);
    PaintEdge(painter, rect, EDGE_RAISED, edgeFlags);
    const RECT glyph = pushed ? RECT{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1} : rect;
    if ((state & DFCS_INACTIVE) != 0) {
        PaintArrow(painter, RECT{glyph.left + 1, glyph.top + 1, glyph.right + 1, glyph.bottom + 1}, direction,
                   COLOR_3DHIGHLIGHT);
        PaintArrow(painter, glyph, direction, COLOR_3DSHADOW);
        return;
    }
    PaintArrow(painter, glyph, direction, COLOR_BTNTEXT);
}

// The DC to draw a control part into; null, the error set, for a handle that names no DC (by the
// look-up), a printer DC or a missing rectangle.
std::shared_ptr<DeviceContext> ContextFor(HDC dc, const RECT* rect)
{
    auto context = platform::LookUpDeviceContext(dc);
    // Controls are drawn in pixels, which a printer's page does not have.
    if (context && (rect == nullptr || context->IsPrinter())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return context;
}

}

// In a scaling mapping mode a control part is drawn on the device rectangle the logical one
// covers: draw(deviceRect) runs in a DeviceSpace, and a rectangle it changed maps back.
template <class Draw>
BOOL DrawMapped(DeviceContext& context, RECT& rect, Draw&& draw)
{
    RECT device = context.ToDevice(rect);
    const RECT before = device;
    BOOL drawn = FALSE;
    {
        const platform::DeviceSpace space(context);
        drawn = draw(&device);
    }
    if (device.left != before.left || device.top != before.top || device.right != before.right ||
        device.bottom != before.bottom) {
        // Mapped back corner by corner, so a rectangle keeps the orientation the mode gives it.
        const bool flipped = context.ToDevice(POINT{0, 1}).y < context.ToDevice(POINT{0, 0}).y;
        const POINT a = context.ToLogical(POINT{device.left, flipped ? device.bottom : device.top});
        const POINT b = context.ToLogical(POINT{device.right, flipped ? device.top : device.bottom});
        rect = RECT{a.x, a.y, b.x, b.y};
    }
    return drawn;
}

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags)
{
    const auto context = ContextFor(dc, rect);
    if (!context)
        return FALSE;
    if (context->IsScaled())
        return DrawMapped(*context, *rect, [&](RECT* device) { return DrawEdge(dc, device, edge, flags); });
    PixelPainter painter(*context, *rect);
    const RECT inside = PaintEdge(painter, *rect, edge, flags);
    if ((flags & BF_ADJUST) != 0)
        *rect = inside;
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    const auto context = ContextFor(dc, rect);
    if (!context)
        return FALSE;
    if (context->IsScaled()) {
        RECT kept = *rect;
        return DrawMapped(*context, kept, [&](RECT* device) { return DrawFocusRect(dc, device); });
    }
    if (IsEmpty(*rect))
        return TRUE;
    const RECT frame = *rect;
    PixelPainter painter(*context, frame);
    // The dots keep their places on the device whatever the DC's origins, as a pattern would.
    const POINT offset = context->Offset();
    painter.Invert(frame, [&](int x, int y) {
        const bool onFrame = x == frame.left || x == frame.right - 1 || y == frame.top || y == frame.bottom - 1;
        return onFrame && ((x + offset.x + y + offset.y) & 1) == 0;
    });
    return TRUE;
}

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state)
{
    const auto context = ContextFor(dc, rect);
    if (!context)
        return FALSE;
    if (context->IsScaled()) {
        RECT kept = *rect;
        return DrawMapped(*context, kept, [&](RECT* device) { return DrawFrameControl(dc, device, type, state); });
    }
    const UINT kind = state & 0xFF;
    if (type == DFC_BUTTON) {
        PixelPainter painter(*context, *rect);
        if ((kind & DFCS_BUTTONPUSH) != 0) {
            const bool in = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
            const UINT flat = (state & DFCS_FLAT) != 0 ? BF_FLAT : 0;
            PaintEdge(painter, *rect, in ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT | flat);
        } else if ((kind & DFCS_BUTTONRADIO) != 0) {
            PaintRadio(painter, *rect, state);
        } else {
            PaintCheckBox(painter, *rect, state);
        }
        return TRUE;
    }
    if (type == DFC_SCROLL && (kind <= DFCS_SCROLLRIGHT || kind == DFCS_SCROLLCOMBOBOX)) {
        PixelPainter painter(*context, *rect);
        PaintScrollButton(painter, *rect, state);
        return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}
