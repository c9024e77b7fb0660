#include "platform/gdi/ShortStrokes.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"

#include <cstdint>
#include <cstdlib>
#include <unordered_map>

namespace platform {

namespace {

// Bounds on what is kept: the markers' and arrows' segments are a few pixels to a few dozen
// long, their pens a few pixels wide. Longer segments are rarely drawn twice alike.
constexpr int kLongestKept = 48;
constexpr int kWidestKept = 16;
// Past this many shapes the thread's store starts again, so its memory stays bounded.
constexpr std::size_t kShapesKept = 512;

std::uint64_t KeyOf(int dx, int dy, int width, cairo_line_cap_t cap)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(dx)) << 32) |
           (static_cast<std::uint64_t>(static_cast<std::uint16_t>(dy)) << 16) |
           (static_cast<std::uint64_t>(width) << 2) | static_cast<std::uint64_t>(cap);
}

// Strokes the segment into a coverage mask as the DC's drawing does (aliased, centred on pixel
// centres) and reads the covered pixels back as runs.
std::vector<cairo_rectangle_int_t> Rasterise(int dx, int dy, int width, cairo_line_cap_t cap)
{
    std::vector<cairo_rectangle_int_t> runs;
    // The stroke reaches at most width / 2 (a square cap's corner: width / sqrt(2)) past the
    // segment; the drawing code keeps a margin of width + 1.
    const int margin = width + 1;
    const int maskWidth = std::abs(dx) + 2 * margin + 1;
    const int maskHeight = std::abs(dy) + 2 * margin + 1;
    const int originX = margin + (dx < 0 ? -dx : 0);
    const int originY = margin + (dy < 0 ? -dy : 0);
    UniqueSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, maskWidth, maskHeight));
    if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS)
        return runs;
    {
        UniqueContext canvas(cairo_create(mask.get()));
        cairo_t* context = canvas.get();
        cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgba(context, 0, 0, 0, 1);
        cairo_move_to(context, originX + 0.5, originY + 0.5);
        cairo_line_to(context, originX + dx + 0.5, originY + dy + 0.5);
        cairo_set_line_width(context, width);
        cairo_set_line_cap(context, cap);
        cairo_stroke(context);
    }
    cairo_surface_flush(mask.get());
    const unsigned char* data = cairo_image_surface_get_data(mask.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    for (int y = 0; y < maskHeight; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < maskWidth;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < maskWidth && row[x] != 0)
                ++x;
            runs.push_back(cairo_rectangle_int_t{start - originX, y - originY, x - start, 1});
        }
    }
    return runs;
}

}

const std::vector<cairo_rectangle_int_t>* ShortStrokeRuns(long long dx, long long dy, int width, cairo_line_cap_t cap)
{
    if (dx < -kLongestKept || dx > kLongestKept || dy < -kLongestKept || dy > kLongestKept || width < 1 ||
        width > kWidestKept)
        return nullptr;
    // Each thread keeps its own shapes: drawing on several threads takes no lock here.
    thread_local std::unordered_map<std::uint64_t, std::vector<cairo_rectangle_int_t>> shapes;
    const int x = static_cast<int>(dx);
    const int y = static_cast<int>(dy);
    const std::uint64_t key = KeyOf(x, y, width, cap);
    if (const auto found = shapes.find(key); found != shapes.end())
        return &found->second;
    if (shapes.size() >= kShapesKept)
        shapes.clear();
    return &shapes.emplace(key, Rasterise(x, y, width, cap)).first->second;
}

}
