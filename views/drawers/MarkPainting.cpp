#include "views/drawers/MarkPainting.h"

#include <algorithm>
#include <cstdlib>

namespace views {

namespace {

// GDI+ objects freed at the end of a paint.
struct PaintObjects {
    GpGraphics* graphics = nullptr;
    GpPen* halo = nullptr;
    GpPen* outline = nullptr;
    GpSolidFill* fill = nullptr;
    ~PaintObjects()
    {
        if (fill != nullptr)
            (void)GdipDeleteBrush(fill);
        if (outline != nullptr)
            (void)GdipDeletePen(outline);
        if (halo != nullptr)
            (void)GdipDeletePen(halo);
        if (graphics != nullptr)
            (void)GdipDeleteGraphics(graphics);
    }
};

GpPen* MakeRoundPen(Gdiplus::ARGB colour, float width)
{
    GpPen* pen = nullptr;
    if (GdipCreatePen1(colour, width, Gdiplus::UnitWorld, &pen) != Gdiplus::Ok)
        return nullptr;
    if (GdipSetPenStartCap(pen, Gdiplus::LineCapRound) != Gdiplus::Ok ||
        GdipSetPenEndCap(pen, Gdiplus::LineCapRound) != Gdiplus::Ok ||
        GdipSetPenLineJoin(pen, Gdiplus::LineJoinRound) != Gdiplus::Ok) {
        (void)GdipDeletePen(pen);
        return nullptr;
    }
    return pen;
}

}

int MarkSide(int clientHeight, int fontHeight)
{
    return std::min(10 * clientHeight / 100, 18 * std::abs(fontHeight) / 10);
}

bool PaintHaloedPath(HDC dc, GpPath* path, Gdiplus::ARGB outline, float outlineWidth, float haloWidth,
                     std::optional<Gdiplus::ARGB> fill)
{
    PaintObjects objects;
    if (dc == nullptr || path == nullptr || GdipCreateFromHDC(dc, &objects.graphics) != Gdiplus::Ok)
        return false;
    if (GdipSetSmoothingMode(objects.graphics, Gdiplus::SmoothingModeAntiAlias) != Gdiplus::Ok)
        return false;
    objects.halo = MakeRoundPen(0xFF000000, haloWidth);
    objects.outline = MakeRoundPen(outline, outlineWidth);
    if (objects.halo == nullptr || objects.outline == nullptr)
        return false;
    if (fill && GdipCreateSolidFill(*fill, &objects.fill) != Gdiplus::Ok)
        return false;
    bool painted = GdipDrawPath(objects.graphics, objects.halo, path) == Gdiplus::Ok;
    if (objects.fill != nullptr)
        painted = GdipFillPath(objects.graphics, objects.fill, path) == Gdiplus::Ok && painted;
    return GdipDrawPath(objects.graphics, objects.outline, path) == Gdiplus::Ok && painted;
}

}
