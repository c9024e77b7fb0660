/*
 * Holds the record names and the scope objects through which a pass borrows a DC. SavedDcState
 * brackets a whole draw, while PassPen and PassBrush live inside it for one pass, each putting
 * back what it replaced before its own GDI object is deleted.
 */
#include "views/drawers/ShadowDrawing.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "views/drawers/ShadowDrawingPasses.h"

#include <algorithm>
#include <climits>

namespace ShadowDrawing {

std::string LineStyleName(LineStyle style)
{
    switch (style) {
    case LineStyle::Solid:
        return "Solid";
    case LineStyle::Dash:
        return "Dash";
    case LineStyle::Dot:
        return "Dot";
    case LineStyle::DashDot:
        return "DashDot";
    }
    return "UNKNOWN";
}

std::string EndTypeName(EndType type)
{
    switch (type) {
    case EndType::None:
        return "None";
    case EndType::Rectangle:
        return "Rectangle";
    case EndType::Diamond:
        return "Diamond";
    case EndType::Ellipse:
        return "Ellipse";
    case EndType::Arrow:
        return "Arrow";
    case EndType::TShape:
        return "TShape";
    }
    return "Unknown";
}

std::string DrawModeText(int mode)
{
    std::string text;
    if ((mode & MODE_OBJECT) != 0)
        text += "Object,";
    if ((mode & MODE_SHADOW) != 0)
        text += "Shadow,";
    if ((mode & MODE_FILL) != 0)
        text += "Fill,";
    if (mode > (MODE_OBJECT | MODE_SHADOW | MODE_FILL))
        text += "Unknown,";
    // Each name is added with a comma after it, so the last character is the surplus one; pop_back
    // on an empty string is undefined.
    if (!text.empty())
        text.pop_back();
    return text;
}

// Width 1 gives 3, which leaves a pixel of shadow on each side of the line; width 4 gives 8.
int ShadowPenWidth(int width)
{
    // Saturates instead of overflowing for widths no pen could have.
    return std::max(width > INT_MAX / 2 ? INT_MAX : 2 * width, 3);
}

// The handles are only noted, not owned, so the objects behind them must outlive this scope.
SavedDcState::SavedDcState(CDC& dc)
    : m_dc(dc),
      m_pen(GetCurrentObject(dc.GetSafeHdc(), OBJ_PEN)),
      m_brush(GetCurrentObject(dc.GetSafeHdc(), OBJ_BRUSH)),
      m_font(GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT)),
      m_backgroundMode(dc.GetBkMode()),
      m_textColor(dc.GetTextColor())
{
}

SavedDcState::~SavedDcState()
{
    m_dc.SelectObject(m_pen);
    m_dc.SelectObject(m_brush);
    m_dc.SelectObject(m_font);
    m_dc.SetBkMode(m_backgroundMode);
    m_dc.SetTextColor(m_textColor);
}

// When no pen is made, m_previous stays null and the destructor leaves the DC alone.
PassPen::PassPen(CDC& dc, int style, int width, COLORREF color) : m_dc(dc), m_pen(CreatePen(style, width, color))
{
    if (m_pen)
        m_previous = m_dc.SelectObject(static_cast<HGDIOBJ>(m_pen.Get()));
}

PassPen::~PassPen()
{
    // Deselected before its owner deletes it.
    if (m_previous != nullptr)
        m_dc.SelectObject(m_previous);
}

PassBrush::PassBrush(CDC& dc, COLORREF color) : m_dc(dc), m_brush(CreateSolidBrush(color))
{
    if (m_brush)
        m_previous = m_dc.SelectObject(static_cast<HGDIOBJ>(m_brush.Get()));
}

// This body runs before m_brush is destroyed, and GDI does not delete a brush that is still
// selected.
PassBrush::~PassBrush()
{
    if (m_previous != nullptr)
        m_dc.SelectObject(m_previous);
}

}
