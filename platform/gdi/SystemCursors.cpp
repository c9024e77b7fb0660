#include "platform/gdi/SystemCursors.h"

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Region.h"

#include <cmath>
#include <map>
#include <mutex>

namespace platform {
namespace {

constexpr int kSide = 32;

struct Shape {
    std::uintptr_t identifier;
    POINT hotSpot;
    // Adds the outline to the path, in cursor pixels.
    void (*outline)(cairo_t*);
    // Adds lines drawn black inside the shape (the gaps between fingers), or nothing.
    void (*creases)(cairo_t*) = nullptr;
};

void AddPolygon(cairo_t* context, const std::initializer_list<std::pair<double, double>>& points)
{
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            cairo_move_to(context, x, y);
        else
            cairo_line_to(context, x, y);
        first = false;
    }
    cairo_close_path(context);
}

// A double-headed arrow from top to bottom through the cursor's centre.
void AddUpDown(cairo_t* context)
{
    AddPolygon(context, {{16, 1}, {23, 8}, {18.5, 8}, {18.5, 24}, {23, 24}, {16, 31}, {9, 24}, {13.5, 24},
                         {13.5, 8}, {9, 8}});
}

void AddTurned(cairo_t* context, double degrees)
{
    cairo_save(context);
    cairo_translate(context, 16, 16);
    cairo_rotate(context, degrees * M_PI / 180);
    cairo_translate(context, -16, -16);
    AddUpDown(context);
    cairo_restore(context);
}

// A finger standing on its base: a round tip of the finger's width over a straight part. All
// parts run the same way round, so that where they overlap they join.
void AddFinger(cairo_t* context, double left, double right, double top, double base)
{
    const double radius = (right - left) / 2;
    cairo_new_sub_path(context);
    cairo_arc(context, left + radius, top + radius, radius, M_PI, 2 * M_PI);
    cairo_line_to(context, right, base);
    cairo_line_to(context, left, base);
    cairo_close_path(context);
}

// A hand pointing up: the index finger raised, the other three folded lower, the thumb out to
// the left and the palm below.
void AddHand(cairo_t* context)
{
    // The tip's round top comes down to the finger's width just inside pixel row 0, so that
    // the hot spot's pixel (11, 0) is the only one of that row.
    AddFinger(context, 9, 14, 0.4, 20);
    AddFinger(context, 14, 19, 8, 20);
    AddFinger(context, 19, 24, 9.5, 20);
    AddFinger(context, 24, 28, 11.5, 21);
    AddPolygon(context, {{9, 18}, {28, 18}, {28, 25}, {25, 31}, {12, 31}, {9, 28}});
    AddPolygon(context, {{2.5, 18}, {4, 17}, {6, 17.5}, {9.5, 21}, {10, 28.5}, {2.5, 20.5}});
}

void AddKnuckleGaps(cairo_t* context)
{
    cairo_rectangle(context, 14, 9, 1, 10);
    cairo_rectangle(context, 19, 10, 1, 9);
    cairo_rectangle(context, 24, 12, 1, 7);
}

const Shape kShapes[] = {
    // The tip starts just above pixel (0, 0) so that the hot spot's pixel is inside.
    {32512, {0, 0}, [](cairo_t* c) { AddPolygon(c, {{0, -0.5}, {0, 18}, {4.5, 14}, {7.5, 21}, {10, 20}, {7, 13}, {13, 13}}); }},
    {32514, {16, 16}, [](cairo_t* c) {
         AddPolygon(c, {{8, 2}, {24, 2}, {24, 6}, {18, 16}, {24, 26}, {24, 30}, {8, 30}, {8, 26}, {14, 16}, {8, 6}});
     }},
    {32642, {16, 16}, [](cairo_t* c) { AddTurned(c, -45); }},
    {32643, {16, 16}, [](cairo_t* c) { AddTurned(c, 45); }},
    {32644, {16, 16}, [](cairo_t* c) { AddTurned(c, 90); }},
    {32645, {16, 16}, [](cairo_t* c) { AddUpDown(c); }},
    {32646, {16, 16}, [](cairo_t* c) {
         AddUpDown(c);
         AddTurned(c, 90);
     }},
    // A ring (the inner circle runs the other way, so it stays open) crossed by a bar.
    {32648, {16, 16}, [](cairo_t* c) {
         cairo_new_sub_path(c);
         cairo_arc(c, 16, 16, 12, 0, 2 * M_PI);
         cairo_close_path(c);
         cairo_new_sub_path(c);
         cairo_arc_negative(c, 16, 16, 8, 0, -2 * M_PI);
         cairo_close_path(c);
         AddPolygon(c, {{8.5, 10.5}, {10.5, 8.5}, {23.5, 21.5}, {21.5, 23.5}});
     }},
    {32649, {11, 0}, AddHand, AddKnuckleGaps},
};

HCURSOR MakeCursor(const Shape& shape)
{
    UniqueSurface scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    UniqueContext context(cairo_create(scratch.get()));
    shape.outline(context.get());
    const UniqueRegion inside = RasterisePath(context.get(), CAIRO_FILL_RULE_WINDING);
    // The outline is what the shape loses when shrunk by a pixel in each direction.
    UniqueRegion core(cairo_region_copy(inside.get()));
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        UniqueRegion shifted(cairo_region_copy(inside.get()));
        cairo_region_translate(shifted.get(), dx, dy);
        cairo_region_intersect(core.get(), shifted.get());
    }
    Icon::Pixels pixels;
    UniqueRegion creases(cairo_region_create());
    if (shape.creases != nullptr) {
        cairo_new_path(context.get());
        shape.creases(context.get());
        creases = RasterisePath(context.get(), CAIRO_FILL_RULE_WINDING);
    }
    pixels.width = kSide;
    pixels.height = kSide;
    pixels.monochrome = true;
    pixels.andMask.assign(kSide * kSide, 1);
    pixels.xorMask.assign(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * kSide + x);
            if (cairo_region_contains_point(inside.get(), x, y)) {
                pixels.andMask[i] = 0;
                pixels.xorMask[i] = cairo_region_contains_point(core.get(), x, y) &&
                                            !cairo_region_contains_point(creases.get(), x, y)
                                        ? 1
                                        : 0;
            }
        }
    }
    return static_cast<HCURSOR>(InsertGdiObject(std::make_unique<Icon>(FALSE, shape.hotSpot, std::move(pixels))));
}

}

HCURSOR GetSystemCursor(LPCWSTR identifier)
{
    const auto value = reinterpret_cast<std::uintptr_t>(identifier);
    for (const Shape& shape : kShapes) {
        if (shape.identifier != value)
            continue;
        struct Made {
            std::mutex lock;   // Guards cursors.
            std::map<std::uintptr_t, HCURSOR> cursors;
        };
        static Made& made = *new Made;
        std::lock_guard guard(made.lock);
        HCURSOR& cursor = made.cursors[value];
        if (cursor == nullptr) {
            cursor = MakeCursor(shape);
            LookUpGdiObject(cursor)->MarkStock();
        }
        return cursor;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

}
