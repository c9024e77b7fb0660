#include "ui/dialogs/animate/StripGenerators.h"

#include "platform/gdiplus/GdiplusFlat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace Animate {

namespace {

using Gdiplus::ARGB;
using Gdiplus::REAL;

struct ImageRelease {
    void operator()(GpBitmap* bitmap) const noexcept { GdipDisposeImage(bitmap); }
};
struct GraphicsRelease {
    void operator()(GpGraphics* graphics) const noexcept { GdipDeleteGraphics(graphics); }
};
struct BrushRelease {
    void operator()(GpSolidFill* brush) const noexcept { GdipDeleteBrush(brush); }
};
struct PenRelease {
    void operator()(GpPen* pen) const noexcept { GdipDeletePen(pen); }
};
struct PathRelease {
    void operator()(GpPath* path) const noexcept { GdipDeletePath(path); }
};

using ImagePtr = std::unique_ptr<GpBitmap, ImageRelease>;
using GraphicsPtr = std::unique_ptr<GpGraphics, GraphicsRelease>;
using BrushPtr = std::unique_ptr<GpSolidFill, BrushRelease>;
using PenPtr = std::unique_ptr<GpPen, PenRelease>;
using PathPtr = std::unique_ptr<GpPath, PathRelease>;

constexpr ARGB kWheelBackdrop = 0x5A000000;
constexpr ARGB kFailedBackdrop = 0xB4000000;
constexpr ARGB kWhite = 0xFFFFFFFF;
// The segment lit in a frame, the two it has just left, and the rest.
constexpr ARGB kSegmentCurrent = kWhite;
constexpr ARGB kSegmentPrevious = 0xFFC8C8C8;
constexpr ARGB kSegmentBeforePrevious = 0xFF969696;
constexpr ARGB kSegmentOther = 0xFF646464;

// A transparent ARGB canvas with an anti-aliasing graphics on it.
struct Canvas {
    ImagePtr image;
    GraphicsPtr graphics;
};

bool MakeCanvas(int width, int height, Canvas& canvas)
{
    // The stride of a row must not overflow; wider sides are refused by the bitmap itself.
    if (width <= 0 || height <= 0 || width > INT32_MAX / 4)
        return false;
    GpBitmap* image = nullptr;
    if (GdipCreateBitmapFromScan0(width, height, width * 4, Gdiplus::PixelFormat32bppARGB, nullptr, &image) !=
            Gdiplus::Ok ||
        image == nullptr)
        return false;
    canvas.image.reset(image);
    GpGraphics* graphics = nullptr;
    if (GdipGetImageGraphicsContext(image, &graphics) != Gdiplus::Ok || graphics == nullptr)
        return false;
    canvas.graphics.reset(graphics);
    return GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias) == Gdiplus::Ok;
}

BrushPtr SolidBrush(ARGB colour)
{
    GpSolidFill* brush = nullptr;
    if (GdipCreateSolidFill(colour, &brush) != Gdiplus::Ok)
        return nullptr;
    return BrushPtr(brush);
}

// The dark disc behind either sign, a pixel inside the smaller side of the frame at `top`.
bool FillBackdrop(GpGraphics* graphics, int width, int height, int top, ARGB colour)
{
    const BrushPtr brush = SolidBrush(colour);
    if (!brush)
        return false;
    const int side = std::min(width, height);
    const auto diameter = static_cast<REAL>(side - 2);
    const auto x = static_cast<REAL>(1 + (width - side) / 2);
    const auto y = static_cast<REAL>(top + (height - side) / 2 + 1);
    return GdipFillEllipse(graphics, brush.get(), x, y, diameter, diameter) == Gdiplus::Ok;
}

ARGB SegmentColour(int segment, int current, int frames)
{
    if (segment == current)
        return kSegmentCurrent;
    if (segment == (current + frames - 1) % frames)
        return kSegmentPrevious;
    if (segment == (current + frames - 2) % frames)
        return kSegmentBeforePrevious;
    return kSegmentOther;
}

// Segment `segment` of the ring around (cx, cy): the pie slice without the inner disc, outlined
// by its outer arc and its inner arc walked back. A pie and a disc in one alternately filled path
// would leave only their common part out and fill the rest of the disc.
bool FillSegment(GpGraphics* graphics, REAL cx, REAL cy, REAL radius, int segment, int frames, ARGB colour)
{
    GpPath* made = nullptr;
    if (GdipCreatePath(Gdiplus::FillModeAlternate, &made) != Gdiplus::Ok || made == nullptr)
        return false;
    const PathPtr path(made);
    const double step = 360.0 / frames;
    const double start = segment * step - 3.0;
    const double sweep = step - 6.0;
    const double inner = 0.7 * radius;
    // A point a degree apart at most keeps the arcs within a hundredth of a pixel of circles of
    // the sizes indicators have.
    const int points = std::max(2, static_cast<int>(std::ceil(sweep)) + 1);
    const auto arcPoint = [&](double distance, int i) {
        const double angle = (start + sweep * i / (points - 1)) * std::numbers::pi / 180.0;
        return GpPointF{static_cast<REAL>(cx + distance * std::cos(angle)),
                        static_cast<REAL>(cy + distance * std::sin(angle))};
    };
    std::vector<GpPointF> outline;
    outline.reserve(static_cast<std::size_t>(2 * points));
    for (int i = 0; i < points; ++i)
        outline.push_back(arcPoint(radius, i));
    for (int i = points - 1; i >= 0; --i)
        outline.push_back(arcPoint(inner, i));
    if (GdipAddPathPolygon(path.get(), outline.data(), static_cast<INT>(outline.size())) != Gdiplus::Ok)
        return false;
    const BrushPtr brush = SolidBrush(colour);
    return brush && GdipFillPath(graphics, brush.get(), path.get()) == Gdiplus::Ok;
}

HBITMAP ToGdiBitmap(GpBitmap* image)
{
    HBITMAP bitmap = nullptr;
    if (GdipCreateHBITMAPFromBitmap(image, &bitmap, 0) != Gdiplus::Ok)
        return nullptr;
    return bitmap;
}

}

HBITMAP GenerateWaitingStrip(int width, int height, int frames)
{
    if (frames < 1 || height > INT32_MAX / frames)
        return nullptr;
    Canvas canvas;
    if (!MakeCanvas(width, frames * height, canvas))
        return nullptr;
    GpGraphics* graphics = canvas.graphics.get();
    const REAL radius = static_cast<REAL>(std::min(width, height)) / 3.0f;
    for (int frame = 0; frame < frames; ++frame) {
        const int top = frame * height;
        if (!FillBackdrop(graphics, width, height, top, kWheelBackdrop))
            return nullptr;
        const REAL cx = static_cast<REAL>(width) / 2.0f;
        const REAL cy = static_cast<REAL>(top) + static_cast<REAL>(height) / 2.0f;
        for (int segment = 0; segment < frames; ++segment) {
            if (!FillSegment(graphics, cx, cy, radius, segment, frames, SegmentColour(segment, frame, frames)))
                return nullptr;
        }
    }
    canvas.graphics.reset();
    return ToGdiBitmap(canvas.image.get());
}

HBITMAP GenerateFailedSign(int width, int height)
{
    Canvas canvas;
    if (!MakeCanvas(width, height, canvas))
        return nullptr;
    GpGraphics* graphics = canvas.graphics.get();
    if (!FillBackdrop(graphics, width, height, 0, kFailedBackdrop))
        return nullptr;
    const auto side = static_cast<REAL>(std::min(width, height));
    const REAL ring = 0.375f * side;
    GpPen* made = nullptr;
    if (GdipCreatePen1(kWhite, 0.06f * side, Gdiplus::UnitPixel, &made) != Gdiplus::Ok || made == nullptr)
        return nullptr;
    const PenPtr pen(made);
    if (GdipSetPenStartCap(pen.get(), Gdiplus::LineCapRound) != Gdiplus::Ok ||
        GdipSetPenEndCap(pen.get(), Gdiplus::LineCapRound) != Gdiplus::Ok)
        return nullptr;
    const REAL cx = static_cast<REAL>(width) / 2.0f;
    const REAL cy = static_cast<REAL>(height) / 2.0f;
    // The ring, the stroke of the exclamation mark and its dot: a round-capped line one pixel
    // long.
    if (GdipDrawEllipse(graphics, pen.get(), cx - ring, cy - ring, 2 * ring, 2 * ring) != Gdiplus::Ok ||
        GdipDrawLine(graphics, pen.get(), cx, cy - 0.55f * ring, cx, cy + 0.15f * ring) != Gdiplus::Ok ||
        GdipDrawLine(graphics, pen.get(), cx, cy + 0.45f * ring, cx, cy + 0.45f * ring + 1.0f) != Gdiplus::Ok)
        return nullptr;
    canvas.graphics.reset();
    return ToGdiBitmap(canvas.image.get());
}

}
