/*
 * Sizes the square marks of the corner texts and paints their icon paths in layers on a device
 * context. The layers follow the same path, so the halo stays visible only where its pen is wider
 * than the outline drawn last.
 */
#include "views/drawers/MarkPainting.h"

#include "platform/gdiplus/Gdiplus.h"
#include "platform/gdiplus/GdiplusBrush.h"
#include "platform/gdiplus/GdiplusPen.h"

#include <algorithm>
#include <cstdlib>

namespace views {

namespace {

void MakeRound(Gdiplus::Pen& pen)
{
    (void)pen.SetStartCap(Gdiplus::LineCapRound);
    (void)pen.SetEndCap(Gdiplus::LineCapRound);
    (void)pen.SetLineJoin(Gdiplus::LineJoinRound);
}

}

int MarkSide(int clientHeight, int fontHeight)
{
    // A client height of 800 and a font height of -20 give min(80, 36) = 36.
    return std::min(10 * clientHeight / 100, 18 * std::abs(fontHeight) / 10);
}

bool PaintHaloedPath(HDC dc, const Gdiplus::GraphicsPath& path, Gdiplus::ARGB outline, float outlineWidth,
                     float haloWidth, std::optional<Gdiplus::ARGB> fill)
{
    if (dc == nullptr)
        return false;
    Gdiplus::Graphics graphics(dc);
    if (graphics.GetLastStatus() != Gdiplus::Ok ||
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias) != Gdiplus::Ok)
        return false;
    Gdiplus::Pen halo(Gdiplus::Color(0xFF000000), haloWidth);
    Gdiplus::Pen outlinePen(Gdiplus::Color(outline), outlineWidth);
    MakeRound(halo);
    MakeRound(outlinePen);
    bool painted = graphics.DrawPath(&halo, &path) == Gdiplus::Ok;
    if (fill) {
        // Braces are needed: with parentheses this would declare a function taking a Color pointer
        // named fill.
        const Gdiplus::SolidBrush brush{Gdiplus::Color(*fill)};
        painted = graphics.FillPath(&brush, &path) == Gdiplus::Ok && painted;
    }
    // The drawing stands before `painted`, so the outline is still drawn after an earlier layer
    // failed.
    return graphics.DrawPath(&outlinePen, &path) == Gdiplus::Ok && painted;
}

}
