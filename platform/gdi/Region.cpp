/*
 * Holds a region's pixels behind a lock, wraps them in handles, and turns cairo paths into
 * regions. Callers work on a Copy() and hand results back through Assign(), so the lock is held
 * only briefly and no drawing runs under it. RasterisePath fills the path into a
 * one-byte-per-pixel mask and collects the set pixels; its null result for an oversized path
 * passes through InsertRegion as a null handle with an error.
 */
#include "platform/gdi/Region.h"

#include "platform/gdi/DeviceContextFunctions.h"

#include <cmath>
#include <vector>

namespace platform {

UniqueRegion Region::Copy() const
{
    std::lock_guard guard(m_lock);
    return UniqueRegion(cairo_region_copy(m_region.get()));
}

void Region::Assign(UniqueRegion region)
{
    std::lock_guard guard(m_lock);
    m_region = std::move(region);
}

void Region::Offset(int dx, int dy)
{
    std::lock_guard guard(m_lock);
    cairo_region_translate(m_region.get(), dx, dy);
}

int RegionKind(const cairo_region_t* region)
{
    const int count = cairo_region_num_rectangles(region);
    // cairo keeps a region as non-overlapping rectangles, so one rectangle means a plain box,
    // while an L shape needs two and counts as complex.
    return count == 0 ? NULLREGION : count == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HRGN InsertRegion(UniqueRegion region)
{
    // Takes ownership in every case: a refused region is freed on return. An empty region is valid
    // and gets a handle.
    if (region == nullptr || cairo_region_status(region.get()) != CAIRO_STATUS_SUCCESS) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return static_cast<HRGN>(InsertGdiObject(std::make_unique<Region>(std::move(region))));
}

}

namespace platform {

UniqueRegion RasterisePath(cairo_t* context, cairo_fill_rule_t rule)
{
    cairo_save(context);
    // With the identity matrix, the extents and the copied path come out in device pixels whatever
    // scale the caller had set.
    cairo_identity_matrix(context);
    cairo_set_fill_rule(context, rule);
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    cairo_fill_extents(context, &x1, &y1, &x2, &y2);
    cairo_path_t* path = cairo_copy_path(context);
    cairo_restore(context);
    UniqueRegion region(cairo_region_create());
    // Rounding outwards keeps partly covered edge pixels in the mask: x from 1.2 to 4.5 gives left
    // 1 and width 5 - 1 = 4. An empty path has zero extents and so yields an empty region.
    const int left = static_cast<int>(std::floor(x1));
    const int top = static_cast<int>(std::floor(y1));
    const int width = static_cast<int>(std::ceil(x2)) - left;
    const int height = static_cast<int>(std::ceil(y2)) - top;
    if (width <= 0 || height <= 0 || path->status != CAIRO_STATUS_SUCCESS) {
        cairo_path_destroy(path);
        return region;
    }
    UniqueSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    // A path too large for one scratch mask (beyond cairo's surface size or memory) makes no
    // region at all rather than a wrong one.
    if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) {
        cairo_path_destroy(path);
        return UniqueRegion();
    }
    UniqueContext painter(cairo_create(mask.get()));
    // Must precede cairo_append_path, which places points through the current matrix: this moves
    // the path's (left, top) to the mask's origin.
    cairo_translate(painter.get(), -left, -top);
    cairo_append_path(painter.get(), path);
    cairo_path_destroy(path);
    // Without antialiasing a pixel is either fully set or zero, so the scan below needs only a
    // test against 0.
    cairo_set_antialias(painter.get(), CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(painter.get(), rule);
    cairo_fill(painter.get());
    cairo_surface_flush(mask.get());

    // Each row's runs of set pixels become rectangles, united at once.
    std::vector<cairo_rectangle_int_t> runs;
    const unsigned char* data = cairo_image_surface_get_data(mask.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        int x = 0;
        while (x < width) {
            while (x < width && row[x] == 0)
                ++x;
            const int start = x;
            while (x < width && row[x] != 0)
                ++x;
            // With left 10, a row 0, 255, 255, 0, 255 gives runs at 11 (2 wide) and 14 (1 wide).
            // Trailing zeros end with x equal to start and add nothing.
            if (x > start)
                runs.push_back(cairo_rectangle_int_t{left + start, top + y, x - start, 1});
        }
    }
    region.reset(cairo_region_create_rectangles(runs.data(), static_cast<int>(runs.size())));
    return region;
}

}
