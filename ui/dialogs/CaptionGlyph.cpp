#include "ui/dialogs/CaptionGlyph.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/core/CRect.h"

#include <algorithm>

namespace {

// A square outline of side `side` with lines `width` thick.
void OutlineSquare(CDC& dc, int left, int top, int side, int width, COLORREF colour)
{
    dc.FillSolidRect(left, top, side, width, colour);
    dc.FillSolidRect(left, top + side - width, side, width, colour);
    dc.FillSolidRect(left, top, width, side, colour);
    dc.FillSolidRect(left + side - width, top, width, side, colour);
}

} // namespace

void DrawCaptionGlyph(CDC& dc, const CRect& rect, CaptionGlyph glyph, COLORREF colour, double scale)
{
    const int width = std::max(1, static_cast<int>(scale));
    const int side = static_cast<int>(scale * 10);
    const int left = rect.left + (rect.Width() - side) / 2;
    const int top = rect.top + (rect.Height() - side) / 2;
    switch (glyph) {
    case CaptionGlyph::kClose: {
        CPen pen(PS_SOLID, width, colour);
        const HPEN before = dc.SelectObject(&pen);
        dc.MoveTo(left, top);
        dc.LineTo(left + side, top + side);
        dc.MoveTo(left + side - 1, top);
        dc.LineTo(left - 1, top + side);
        dc.SelectObject(static_cast<HGDIOBJ>(before));
        break;
    }
    case CaptionGlyph::kMinimize:
        dc.FillSolidRect(left, top + side / 2 - width / 2, side, width, colour);
        break;
    case CaptionGlyph::kMaximize:
        OutlineSquare(dc, left, top, side, width, colour);
        break;
    case CaptionGlyph::kRestore: {
        const int offset = std::max(side / 5, 1);
        const int inner = side - offset;
        // The back square, offset right and up: its top edge, its right edge, and the stubs of
        // its left and bottom edges that stick out beside the front one.
        const int backLeft = left + offset;
        dc.FillSolidRect(backLeft, top, inner, width, colour);
        dc.FillSolidRect(backLeft + inner - width, top, width, inner, colour);
        dc.FillSolidRect(backLeft, top, width, offset, colour);
        dc.FillSolidRect(left + inner, top + inner - width, offset, width, colour);
        OutlineSquare(dc, left, top + offset, inner, width, colour);
        break;
    }
    }
}
