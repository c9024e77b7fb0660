/*
 * Creates and frees graphics objects over a device context, and keeps their smoothing,
 * interpolation and world transform. Creation takes a snapshot of the context's origins, clip and
 * resolution and registers the object under the pointer that the caller gets. The other calls
 * reach the object through WithGraphics and check their arguments before they change anything, so
 * a refused call leaves the earlier state in place. Translations and rotations accumulate in one
 * matrix through Combine, and TransformPoints maps the caller's points through that matrix or its
 * inverse.
 */
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdiplus/GdiplusObjects.h"

#include <cmath>
#include <utility>

using Gdiplus::Status;
using platform::gdiplus::IsStarted;

GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (graphics == nullptr)
        return Gdiplus::InvalidParameter;
    auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return Gdiplus::InvalidParameter;
    auto made = std::make_unique<GpGraphics>();
    made->handle = dc;
    made->windowOrigin = found->WindowOrigin();
    made->viewportOrigin = found->ViewportOrigin();
    // A context without a clip leaves the member empty; otherwise the graphics gets its own copy,
    // which later clip changes on the context don't reach.
    if (found->Clip() != nullptr)
        made->clip.reset(cairo_region_copy(found->Clip()));
    made->dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    made->dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    // Moved last, because the origins and the clip above are still read through it.
    made->dc = std::move(found);
    *graphics = made.get();
    platform::gdiplus::RegisterObject(*graphics, std::move(made));
    return Gdiplus::Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    return platform::gdiplus::FreeObject(graphics, &GpGraphics::Accepts);
}

namespace {

template <class Change>
Status WithGraphics(GpGraphics* handle, Change&& change)
{
    return platform::gdiplus::WithMarked<GpGraphics>(handle, std::forward<Change>(change));
}

// Combine treats whatever is not prepend as append, so callers must turn away other values here
// first.
bool IsOrder(GpMatrixOrder order)
{
    return order == Gdiplus::MatrixOrderPrepend || order == Gdiplus::MatrixOrderAppend;
}

// Prepending applies `step` before the present transform, appending after it.
void Combine(cairo_matrix_t& world, const cairo_matrix_t& step, GpMatrixOrder order)
{
    cairo_matrix_t result;
    // cairo applies the first factor first. With a quarter turn as the world and a step of (10,
    // 0), the origin lands on (0, 10) when prepended and on (10, 0) when appended.
    if (order == Gdiplus::MatrixOrderPrepend)
        cairo_matrix_multiply(&result, &step, &world);
    else
        cairo_matrix_multiply(&result, &world, &step);
    world = result;
}

// TransformPoints only asks whether a space is the world, so an unknown value would pass for page
// or device without this test.
bool IsSpace(GpCoordinateSpace space)
{
    return space == Gdiplus::CoordinateSpaceWorld || space == Gdiplus::CoordinateSpacePage ||
           space == Gdiplus::CoordinateSpaceDevice;
}

// World units are pixels, so page and device space are one.
template <class Point, class Round>
Status TransformPoints(GpGraphics* handle, GpCoordinateSpace destination, GpCoordinateSpace source, Point* points,
                       INT count, Round&& round)
{
    return WithGraphics(handle, [&](GpGraphics& graphics) {
        if (!IsSpace(destination) || !IsSpace(source) || points == nullptr || count <= 0)
            return Gdiplus::InvalidParameter;
        const bool fromWorld = source == Gdiplus::CoordinateSpaceWorld;
        const bool toWorld = destination == Gdiplus::CoordinateSpaceWorld;
        // Between page and device, or within one space, the points stay untouched.
        if (fromWorld == toWorld)
            return Gdiplus::Ok;
        // A copy, since inverting in place would otherwise change the graphics' own transform.
        cairo_matrix_t matrix = graphics.world;
        // A transform that cannot be inverted is refused before the first point is written.
        if (toWorld && cairo_matrix_invert(&matrix) != CAIRO_STATUS_SUCCESS)
            return Gdiplus::InvalidParameter;
        for (INT i = 0; i < count; ++i) {
            // Both coordinates are read before either is stored, as each result depends on the two
            // of them. With a world shifted by (5, 0), world (1, 2) becomes device (6, 2), and the
            // inverse leads back.
            double x = points[i].X, y = points[i].Y;
            cairo_matrix_transform_point(&matrix, &x, &y);
            points[i].X = round(x);
            points[i].Y = round(y);
        }
        return Gdiplus::Ok;
    });
}

}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, Gdiplus::SmoothingMode mode)
{
    return WithGraphics(graphics, [mode](GpGraphics& g) {
        if (mode < Gdiplus::SmoothingModeDefault || mode > Gdiplus::SmoothingModeAntiAlias)
            return Gdiplus::InvalidParameter;
        g.smoothing = mode;
        return Gdiplus::Ok;
    });
}

GpStatus GdipSetInterpolationMode(GpGraphics* graphics, Gdiplus::InterpolationMode mode)
{
    return WithGraphics(graphics, [mode](GpGraphics& g) {
        if (mode < Gdiplus::InterpolationModeDefault || mode > Gdiplus::InterpolationModeHighQualityBicubic)
            return Gdiplus::InvalidParameter;
        g.interpolation = mode;
        return Gdiplus::Ok;
    });
}

GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, Gdiplus::REAL dx, Gdiplus::REAL dy, GpMatrixOrder order)
{
    return WithGraphics(graphics, [&](GpGraphics& g) {
        // A NaN or infinity let in here would stay in the accumulated matrix until a reset.
        if (!IsOrder(order) || !std::isfinite(dx) || !std::isfinite(dy))
            return Gdiplus::InvalidParameter;
        cairo_matrix_t step;
        cairo_matrix_init_translate(&step, dx, dy);
        Combine(g.world, step, order);
        return Gdiplus::Ok;
    });
}

GpStatus GdipRotateWorldTransform(GpGraphics* graphics, Gdiplus::REAL angle, GpMatrixOrder order)
{
    return WithGraphics(graphics, [&](GpGraphics& g) {
        if (!IsOrder(order) || !std::isfinite(angle))
            return Gdiplus::InvalidParameter;
        // Whole quarter turns are made exact, so that turned squares keep their pixels.
        const double turns = angle / 90.0;
        cairo_matrix_t step;
        if (turns == std::round(turns)) {
            static constexpr double kSin[] = {0, 1, 0, -1};
            // The remainder keeps the sign of a negative turn, so 4 is added and the remainder
            // taken again: -90 degrees gives -1, then 3, hence sine -1 and cosine 0.
            const auto quarter = static_cast<std::size_t>(((static_cast<long long>(turns) % 4) + 4) % 4);
            const double s = kSin[quarter];
            // The cosine is the sine one quarter further on, so one table serves both.
            const double c = kSin[(quarter + 1) % 4];
            cairo_matrix_init(&step, c, s, -s, c, 0, 0);
        } else {
            // cairo wants radians. This path would give a quarter turn a cosine of about 6e-17
            // instead of 0.
            cairo_matrix_init_rotate(&step, angle * M_PI / 180.0);
        }
        Combine(g.world, step, order);
        return Gdiplus::Ok;
    });
}

GpStatus GdipResetWorldTransform(GpGraphics* graphics)
{
    return WithGraphics(graphics, [](GpGraphics& g) {
        cairo_matrix_init_identity(&g.world);
        return Gdiplus::Ok;
    });
}

GpStatus GdipTransformPoints(GpGraphics* graphics, GpCoordinateSpace destination, GpCoordinateSpace source,
                             GpPointF* points, INT count)
{
    return TransformPoints(graphics, destination, source, points, count,
                           [](double v) { return static_cast<Gdiplus::REAL>(v); });
}

GpStatus GdipTransformPointsI(GpGraphics* graphics, GpCoordinateSpace destination, GpCoordinateSpace source,
                              GpPoint* points, INT count)
{
    // Rounds to the nearest integer with halves away from zero, so 2.5 becomes 3 and -2.5 becomes
    // -3; a bare cast would cut 2.9 down to 2.
    return TransformPoints(graphics, destination, source, points, count,
                           [](double v) { return static_cast<INT>(std::lround(v)); });
}
