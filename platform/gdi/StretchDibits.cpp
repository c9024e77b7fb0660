// StretchDIBits: the frames of the image views pass through here at every paint, so the case
// (source format, raster operation, whether the copy is 1:1) is chosen once per call and each
// case runs a loop of its own, with no decision per pixel.
#include "platform/gdi/BlitFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/PackedPixels.h"
#include "platform/gdi/PixelBlock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace {

enum class Rop { Copy, Paint, And, AndNot };

template <Rop R>
inline std::uint32_t Apply(std::uint32_t dest, std::uint32_t source)
{
    if constexpr (R == Rop::Copy)
        return source;
    else if constexpr (R == Rop::Paint)
        return dest | source;
    else if constexpr (R == Rop::And)
        return dest & (source | 0xFF000000u);
    else
        return dest & ~source;
}

// Source pixel readers: 0x00RRGGBB of pixel x of a row.
struct Palette8 {
    static constexpr int kBytes = 1;
    const std::uint32_t* __restrict palette;
    std::uint32_t operator()(const BYTE* __restrict row, int x) const { return palette[row[x]]; }
};

struct Bgr24 {
    static constexpr int kBytes = 3;
    std::uint32_t operator()(const BYTE* row, int x) const
    {
        const BYTE* p = row + 3 * x;
        return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
    }
};

struct Bgrx32 {
    static constexpr int kBytes = 4;
    std::uint32_t operator()(const BYTE* row, int x) const
    {
        std::uint32_t pixel;
        std::memcpy(&pixel, row + 4 * x, 4);
        return pixel & 0x00FFFFFFu;
    }
};

// One call's source image and the geometry of its copy, all in surface coordinates for the
// destination and top-down rows for the source.
struct Job {
    const BYTE* bits;
    std::ptrdiff_t stride;
    bool topDown;
    int imageHeight;
    int destLeft;     // first destination column and row of the (normalised) destination rectangle
    int destTop;
    std::vector<int> columns;   // source column of each destination column, mirror applied
    std::vector<int> rows;      // source row (top-down) of each destination row
    std::vector<int> columnEnds;   // end of each column's merge block (shrinks only), or the
    std::vector<int> rowEnds;      // second source pixel of a bilinear enlargement
    std::vector<float> columnWeights;   // a bilinear enlargement's weight of the second pixel
    std::vector<float> rowWeights;
    bool identity;   // columns[c] == columns[0] + c

    const BYTE* Row(int topDownRow) const
    {
        const int stored = topDown ? topDownRow : imageHeight - 1 - topDownRow;
        return bits + stride * stored;
    }
};

template <class Fetch, Rop R>
void CopyIdentity(const Job& job, const Fetch& fetch, std::uint32_t* pixels, int surfaceStride, const RECT& area)
{
    const int first = job.columns[static_cast<std::size_t>(area.left - job.destLeft)];
    const int count = area.right - area.left;
    const Fetch reader = fetch;   // a local copy, so that stores to the surface cannot alias it
    for (int y = area.top; y < area.bottom; ++y) {
        const BYTE* __restrict in = job.Row(job.rows[static_cast<std::size_t>(y - job.destTop)]) +
                                    static_cast<std::ptrdiff_t>(first) * Fetch::kBytes;
        std::uint32_t* __restrict out = platform::SurfaceRow(pixels, surfaceStride, y) + area.left;
        if constexpr (std::is_same_v<Fetch, Bgrx32> && R == Rop::Copy) {
            // A 32-bit copy is the row's bytes with the top byte of each pixel cleared: one
            // block copy, then a mask the compiler turns into vector stores.
            std::memcpy(out, in, static_cast<std::size_t>(count) * 4);
            for (int x = 0; x < count; ++x)
                out[x] &= 0x00FFFFFFu;
        } else {
            for (int x = 0; x < count; ++x)
                out[x] = Apply<R>(out[x], reader(in, x));
        }
    }
}

template <class Fetch, Rop R>
void CopyMapped(const Job& job, const Fetch& fetch, std::uint32_t* pixels, int surfaceStride, const RECT& area)
{
    const int* __restrict columns = job.columns.data() + (area.left - job.destLeft);
    const int count = area.right - area.left;
    const Fetch reader = fetch;
    for (int y = area.top; y < area.bottom; ++y) {
        const BYTE* __restrict in = job.Row(job.rows[static_cast<std::size_t>(y - job.destTop)]);
        std::uint32_t* __restrict out = platform::SurfaceRow(pixels, surfaceStride, y) + area.left;
        for (int x = 0; x < count; ++x)
            out[x] = Apply<R>(out[x], reader(in, columns[x]));
    }
}

// Shrinks that merge every source pixel of a destination pixel's block, so that a thin line of
// the merged colour never vanishes.
template <class Fetch, Rop R, bool Or>
void CopyMerged(const Job& job, const Fetch& fetch, std::uint32_t* pixels, int surfaceStride, const RECT& area)
{
    for (int y = area.top; y < area.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y - job.destTop);
        std::uint32_t* out = platform::SurfaceRow(pixels, surfaceStride, y);
        for (int x = area.left; x < area.right; ++x) {
            const std::size_t column = static_cast<std::size_t>(x - job.destLeft);
            std::uint32_t merged = Or ? 0u : 0x00FFFFFFu;
            for (int sy = job.rows[row]; sy < job.rowEnds[row]; ++sy) {
                const BYTE* in = job.Row(sy);
                for (int sx = job.columns[column]; sx < job.columnEnds[column]; ++sx)
                    merged = Or ? (merged | fetch(in, sx)) : (merged & fetch(in, sx));
            }
            out[x] = Apply<R>(out[x], merged);
        }
    }
}

// HALFTONE shrinks: the mean of each destination pixel's block of source pixels, per channel,
// rounded.
template <class Fetch, Rop R>
void CopyAveraged(const Job& job, const Fetch& fetch, std::uint32_t* pixels, int surfaceStride, const RECT& area)
{
    for (int y = area.top; y < area.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y - job.destTop);
        std::uint32_t* out = platform::SurfaceRow(pixels, surfaceStride, y);
        for (int x = area.left; x < area.right; ++x) {
            const std::size_t column = static_cast<std::size_t>(x - job.destLeft);
            std::uint32_t red = 0, green = 0, blue = 0, count = 0;
            for (int sy = job.rows[row]; sy < job.rowEnds[row]; ++sy) {
                const BYTE* in = job.Row(sy);
                for (int sx = job.columns[column]; sx < job.columnEnds[column]; ++sx) {
                    const std::uint32_t pixel = fetch(in, sx);
                    red += (pixel >> 16) & 0xFF;
                    green += (pixel >> 8) & 0xFF;
                    blue += pixel & 0xFF;
                    ++count;
                }
            }
            const std::uint32_t half = count / 2;
            const std::uint32_t mean = count == 0 ? 0
                                                  : ((red + half) / count) << 16 | ((green + half) / count) << 8 |
                                                        ((blue + half) / count);
            out[x] = Apply<R>(out[x], mean);
        }
    }
}

// HALFTONE enlargements: each destination pixel's centre mapped into the source, the four
// source pixels around it weighted by their distance.
template <class Fetch, Rop R>
void CopyBilinear(const Job& job, const Fetch& fetch, std::uint32_t* pixels, int surfaceStride, const RECT& area)
{
    for (int y = area.top; y < area.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y - job.destTop);
        const BYTE* above = job.Row(job.rows[row]);
        const BYTE* below = job.Row(job.rowEnds[row]);
        const float wy = job.rowWeights[row];
        std::uint32_t* out = platform::SurfaceRow(pixels, surfaceStride, y);
        for (int x = area.left; x < area.right; ++x) {
            const std::size_t column = static_cast<std::size_t>(x - job.destLeft);
            const int left = job.columns[column];
            const int right = job.columnEnds[column];
            const float wx = job.columnWeights[column];
            const std::uint32_t p00 = fetch(above, left), p01 = fetch(above, right);
            const std::uint32_t p10 = fetch(below, left), p11 = fetch(below, right);
            std::uint32_t result = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const auto channel = [shift](std::uint32_t p) { return static_cast<float>((p >> shift) & 0xFF); };
                const float top = channel(p00) + (channel(p01) - channel(p00)) * wx;
                const float bottom = channel(p10) + (channel(p11) - channel(p10)) * wx;
                const float value = top + (bottom - top) * wy;
                result |= static_cast<std::uint32_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)) << shift;
            }
            out[x] = Apply<R>(out[x], result);
        }
    }
}

// An opaque 8-bit copy onto a bitmap kept in 24 or 32 bits (`Bytes` a pixel), written straight
// into its bits: each pixel's colour from the table, stored as it is looked up, with no 32-bit
// row between and nothing of the target read. A row that reads the same source row as the one
// above (an enlargement) is that row's copy.
template <bool Identity, int Bytes>
void CopyPaletteStraight(const Job& job, const std::uint32_t* palette, const platform::DeviceDrawing& drawing,
                         const RECT& area)
{
    const std::uint32_t* __restrict colours = palette;
    const int* __restrict columns = job.columns.data() + (area.left - job.destLeft);
    const int first = columns[0];
    const int count = area.right - area.left;
    const auto bytes = static_cast<std::size_t>(count) * Bytes;
    for (int y = area.top; y < area.bottom; ++y) {
        const int sourceRow = job.rows[static_cast<std::size_t>(y - job.destTop)];
        BYTE* out = drawing.PackedRow(y) + static_cast<std::ptrdiff_t>(area.left) * Bytes;
        if (y > area.top && job.rows[static_cast<std::size_t>(y - 1 - job.destTop)] == sourceRow) {
            std::memcpy(out, drawing.PackedRow(y - 1) + static_cast<std::ptrdiff_t>(area.left) * Bytes, bytes);
            continue;
        }
        const BYTE* __restrict in = job.Row(sourceRow);
        const auto pixel = [&](int x) { return colours[Identity ? in[first + x] : in[columns[x]]]; };
        if constexpr (Bytes == 3)
            platform::PackEachPixel(out, count, pixel);
        else if constexpr (Identity)
            platform::LookUpPixels(in + first, colours, out, count);
        else
            platform::WriteEachPixel(out, count, pixel);
    }
}

template <bool Identity>
void CopyPaletteStraight(const Job& job, const std::uint32_t* palette, const platform::DeviceDrawing& drawing,
                         const RECT& area)
{
    if (drawing.PackedBytes() == 3)
        CopyPaletteStraight<Identity, 3>(job, palette, drawing, area);
    else
        CopyPaletteStraight<Identity, 4>(job, palette, drawing, area);
}

// The DSna and SRCPAINT passes of an 8-bit picture sampled nearest, onto a bitmap kept in 24 or
// 32 bits (`Bytes` a pixel), read and written in its own bits. The source colours of a
// destination row are laid out once in the target's own pixel format, a run of destination
// columns that sample one source column at a time, for every destination row that samples the
// same source row (an enlargement's repeated rows), and applied byte by byte, AND NOT or OR,
// over the spans that hold a colour other than 0 (a colour of 0 leaves the destination as it is
// under both; a 32-bit pixel's fourth byte is 0 in the row and so kept).
struct Span {
    int first; // destination columns (runs) or bytes (spans) from the area's left
    int last;
    int column; // a run's source column
};

template <int Bytes>
void ApplyPaletteInPlace(const Job& job, const std::uint32_t* palette, bool paint,
                         const platform::DeviceDrawing& drawing, const RECT& area, std::vector<BYTE>& colours,
                         std::vector<Span>& runs, std::vector<Span>& spans)
{
    // Gaps of 0 up to this many bytes stay inside a span: passing over them costs less than a new
    // span (the row's cache lines are read either way).
    constexpr int kGap = 96;
    const int* columns = job.columns.data() + (area.left - job.destLeft);
    const int count = area.right - area.left;
    colours.resize(static_cast<std::size_t>(count) * Bytes + 8);
    runs.clear();
    for (int x = 0; x < count;) {
        int end = x + 1;
        while (end < count && columns[end] == columns[x])
            ++end;
        runs.push_back(Span{x, end, columns[x]});
        x = end;
    }
    int laidOut = -1;
    for (int y = area.top; y < area.bottom; ++y) {
        const int sourceRow = job.rows[static_cast<std::size_t>(y - job.destTop)];
        if (sourceRow != laidOut) {
            const BYTE* in = job.Row(sourceRow);
            spans.clear();
            for (const Span& run : runs) {
                const std::uint32_t colour = palette[in[run.column]];
                BYTE* at = colours.data() + static_cast<std::ptrdiff_t>(run.first) * Bytes;
                const auto same = [colour](int) { return colour; };
                if constexpr (Bytes == 3)
                    platform::PackEachPixel(at, run.last - run.first, same);
                else
                    platform::WriteEachPixel(at, run.last - run.first, same);
                if (colour == 0)
                    continue;
                const int first = run.first * Bytes;
                const int last = run.last * Bytes;
                if (!spans.empty() && spans.back().last + kGap >= first)
                    spans.back().last = last;
                else
                    spans.push_back(Span{first, last, 0});
            }
            laidOut = sourceRow;
        }
        BYTE* out = drawing.PackedRow(y) + static_cast<std::ptrdiff_t>(area.left) * Bytes;
        for (const Span& span : spans) {
            if (paint)
                platform::OrBytes(colours.data() + span.first, out + span.first, span.last - span.first);
            else
                platform::AndNotBytes(colours.data() + span.first, out + span.first, span.last - span.first);
        }
    }
}

using CopyFunction = void (*)(const Job&, const void*, std::uint32_t*, int, const RECT&);

template <class Fetch, Rop R, int Kind>
void Dispatch(const Job& job, const void* fetch, std::uint32_t* pixels, int stride, const RECT& area)
{
    const Fetch& reader = *static_cast<const Fetch*>(fetch);
    if constexpr (Kind == 0)
        CopyIdentity<Fetch, R>(job, reader, pixels, stride, area);
    else if constexpr (Kind == 1)
        CopyMapped<Fetch, R>(job, reader, pixels, stride, area);
    else if constexpr (Kind == 2)
        CopyMerged<Fetch, R, true>(job, reader, pixels, stride, area);
    else if constexpr (Kind == 3)
        CopyMerged<Fetch, R, false>(job, reader, pixels, stride, area);
    else if constexpr (Kind == 4)
        CopyAveraged<Fetch, R>(job, reader, pixels, stride, area);
    else
        CopyBilinear<Fetch, R>(job, reader, pixels, stride, area);
}

template <class Fetch, int Kind>
CopyFunction ChooseRop(Rop rop)
{
    switch (rop) {
    case Rop::Copy:
        return &Dispatch<Fetch, Rop::Copy, Kind>;
    case Rop::Paint:
        return &Dispatch<Fetch, Rop::Paint, Kind>;
    case Rop::And:
        return &Dispatch<Fetch, Rop::And, Kind>;
    case Rop::AndNot:
        return &Dispatch<Fetch, Rop::AndNot, Kind>;
    }
    return nullptr;
}

template <class Fetch>
CopyFunction ChooseKind(int kind, Rop rop)
{
    switch (kind) {
    case 0:
        return ChooseRop<Fetch, 0>(rop);
    case 1:
        return ChooseRop<Fetch, 1>(rop);
    case 2:
        return ChooseRop<Fetch, 2>(rop);
    case 3:
        return ChooseRop<Fetch, 3>(rop);
    case 4:
        return ChooseRop<Fetch, 4>(rop);
    default:
        return ChooseRop<Fetch, 5>(rop);
    }
}

// The destination indices (0 .. count-1, left to right) whose source lies within [0, limit),
// as a half-open range; the map is monotonic, so they are contiguous.
std::pair<int, int> ValidRange(const std::vector<int>& map, int limit)
{
    int first = 0;
    int last = static_cast<int>(map.size());
    while (first < last && (map[static_cast<std::size_t>(first)] < 0 || map[static_cast<std::size_t>(first)] >= limit))
        ++first;
    while (last > first &&
           (map[static_cast<std::size_t>(last - 1)] < 0 || map[static_cast<std::size_t>(last - 1)] >= limit))
        --last;
    return {first, last};
}

// The block ends of a merging shrink: each block runs to the next one's start, at least one
// pixel, never past the image.
std::vector<int> BlockEnds(const std::vector<int>& starts, int sourceStart, int sourceCount, int limit)
{
    const int count = static_cast<int>(starts.size());
    std::vector<int> ends(starts.size());
    for (int i = 0; i < count; ++i) {
        int next = i + 1 < count ? starts[static_cast<std::size_t>(i + 1)] : sourceStart + sourceCount;
        next = std::max(next, starts[static_cast<std::size_t>(i)] + 1);
        ends[static_cast<std::size_t>(i)] = std::min(next, limit);
    }
    return ends;
}

// Places the source rectangle of the DIB on a printer's page as an image over the destination
// rectangle (`logical`, mirrored by the flags): nearest-neighbour unless the stretch mode is
// HALFTONE, which the page's reader smooths. Source pixels outside the image stay clear.
bool PlaceImage(platform::DeviceContext& dc, const RECT& logical, bool mirrorX, bool mirrorY, int xSource, int topRow,
                int sourceWidth, int sourceHeight, const BYTE* bits, std::ptrdiff_t stride, bool topDown,
                int imageWidth, int imageHeight, const std::uint32_t* palette, int depth)
{
    platform::DeviceDrawing drawing(dc, &logical);
    cairo_t* context = drawing.Cairo();
    if (dc.Page() == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (context == nullptr)
        return true;
    platform::UniqueSurface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sourceWidth, sourceHeight));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int imageStride = cairo_image_surface_get_stride(image.get());
    const Bgr24 bgr24;
    const Bgrx32 bgrx32;
    const Palette8 palette8{palette};
    for (int y = 0; y < sourceHeight; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * imageStride);
        std::fill(out, out + sourceWidth, 0u);
        const int row = topRow + y;
        if (row < 0 || row >= imageHeight)
            continue;
        const BYTE* in = bits + static_cast<std::ptrdiff_t>(topDown ? row : imageHeight - 1 - row) * stride;
        const int first = std::max(0, -xSource);
        const int last = std::min(sourceWidth, imageWidth - xSource);
        for (int x = first; x < last; ++x) {
            const int at = xSource + x;
            const std::uint32_t pixel = depth == 8 ? palette8(in, at) : depth == 24 ? bgr24(in, at) : bgrx32(in, at);
            out[x] = 0xFF000000u | pixel;
        }
    }
    cairo_surface_mark_dirty(image.get());
    const double width = logical.right - logical.left;
    const double height = logical.bottom - logical.top;
    cairo_translate(context, mirrorX ? logical.right : logical.left, mirrorY ? logical.bottom : logical.top);
    cairo_scale(context, (mirrorX ? -width : width) / sourceWidth, (mirrorY ? -height : height) / sourceHeight);
    cairo_set_source_surface(context, image.get(), 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(context);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, dc.StretchMode() == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(context, 0, 0, sourceWidth, sourceHeight);
    cairo_fill(context);
    return true;
}

}

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSource, int ySource,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return 0;
    if (bits == nullptr || info == nullptr || usage != DIB_RGB_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int depth = header.biBitCount;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB ||
        (depth != 8 && depth != 24 && depth != 32) || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biHeight == std::numeric_limits<LONG>::min()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::uint64_t stride64 = (static_cast<std::uint64_t>(header.biWidth) * static_cast<std::uint64_t>(depth) + 31) / 32 * 4;
    const int imageWidth = header.biWidth;
    const int imageHeight = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    if (stride64 * static_cast<std::uint64_t>(imageHeight) > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Rop kind;
    switch (rop) {
    case SRCCOPY:
        kind = Rop::Copy;
        break;
    case SRCPAINT:
        kind = Rop::Paint;
        break;
    case SRCAND:
        kind = Rop::And;
        break;
    case DSna:
        kind = Rop::AndNot;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (destWidth == 0 || destHeight == 0 || sourceWidth <= 0 || sourceHeight <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (found->IsScaled()) {
        // The destination's corners mapped keep their order: a mapping that turns y upwards
        // mirrors an image given a positive height.
        const POINT from = found->ToDevice(POINT{xDest, yDest});
        const POINT to = found->ToDevice(POINT{xDest + destWidth, yDest + destHeight});
        if (from.x == to.x || from.y == to.y)
            return sourceHeight;
        const platform::DeviceSpace space(*found);
        return StretchDIBits(dc, from.x, from.y, to.x - from.x, to.y - from.y, xSource, ySource, sourceWidth,
                             sourceHeight, bits, info, usage, rop);
    }
    // A page keeps copies only: the others would read a destination it does not have.
    if (found->IsPrinter() && kind != Rop::Copy) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }

    const bool mirrorX = destWidth < 0;
    const bool mirrorY = destHeight < 0;
    const int width = mirrorX ? -destWidth : destWidth;
    const int height = mirrorY ? -destHeight : destHeight;
    // A mirrored extent covers x + width + 1 .. x.
    const RECT logical{mirrorX ? xDest - width + 1 : xDest, mirrorY ? yDest - height + 1 : yDest,
                       mirrorX ? xDest + 1 : xDest + width, mirrorY ? yDest + 1 : yDest + height};

    if (found->IsPrinter()) {
        std::array<std::uint32_t, 256> colours{};
        if (depth == 8) {
            const DWORD used = header.biClrUsed == 0 ? 256 : std::min<DWORD>(header.biClrUsed, 256);
            const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + header.biSize);
            for (DWORD i = 0; i < used; ++i)
                colours[i] = (std::uint32_t{table[i].rgbRed} << 16) | (std::uint32_t{table[i].rgbGreen} << 8) |
                             table[i].rgbBlue;
        }
        const bool topDown = header.biHeight < 0;
        const int topRow = topDown ? ySource : imageHeight - ySource - sourceHeight;
        if (static_cast<long long>(sourceWidth) * sourceHeight > (1LL << 28)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        return PlaceImage(*found, logical, mirrorX, mirrorY, xSource, topRow, sourceWidth, sourceHeight,
                          static_cast<const BYTE*>(bits), static_cast<std::ptrdiff_t>(stride64), topDown, imageWidth,
                          imageHeight, colours.data(), depth)
                   ? sourceHeight
                   : 0;
    }

    Job job;
    job.bits = static_cast<const BYTE*>(bits);
    job.stride = static_cast<std::ptrdiff_t>(stride64);
    job.topDown = header.biHeight < 0;
    job.imageHeight = imageHeight;
    const POINT offset = found->SurfaceOffset();
    job.destLeft = logical.left + offset.x;
    job.destTop = logical.top + offset.y;
    // A bottom-up image counts the source rectangle from its bottom row.
    const int topRow = job.topDown ? ySource : imageHeight - ySource - sourceHeight;
    job.columns = platform::NearestMap(width, xSource, sourceWidth);
    job.rows = platform::NearestMap(height, topRow, sourceHeight);
    const bool shrinking = sourceWidth > width || sourceHeight > height;
    const bool sameSize = sourceWidth == width && sourceHeight == height;
    const int mode = found->StretchMode();
    const bool merging = shrinking && (mode == WHITEONBLACK || mode == BLACKONWHITE);
    const bool averaging = shrinking && mode == HALFTONE;
    const bool interpolating = !shrinking && !sameSize && mode == HALFTONE;
    if (merging || averaging) {
        job.columnEnds = BlockEnds(job.columns, xSource, sourceWidth, imageWidth);
        job.rowEnds = BlockEnds(job.rows, topRow, sourceHeight, imageHeight);
    }
    if (interpolating) {
        // The destination pixel's centre in source pixels, between two source centres; past
        // the first or last centre the edge pixel stands alone.
        const auto interpolate = [](int count, int start, int sourceCount, int limit, std::vector<int>& first,
                                    std::vector<int>& second, std::vector<float>& weight) {
            first.resize(static_cast<std::size_t>(count));
            second.resize(static_cast<std::size_t>(count));
            weight.resize(static_cast<std::size_t>(count));
            const int lowest = std::max(0, start);
            const int highest = std::min(limit, start + sourceCount) - 1;
            for (int i = 0; i < count; ++i) {
                const double at = start + (i + 0.5) * sourceCount / count - 0.5;
                const double clamped = std::clamp(at, static_cast<double>(lowest), static_cast<double>(std::max(lowest, highest)));
                const int base = static_cast<int>(std::floor(clamped));
                first[static_cast<std::size_t>(i)] = base;
                second[static_cast<std::size_t>(i)] = std::min(base + 1, std::max(lowest, highest));
                weight[static_cast<std::size_t>(i)] = static_cast<float>(clamped - base);
            }
        };
        interpolate(width, xSource, sourceWidth, imageWidth, job.columns, job.columnEnds, job.columnWeights);
        interpolate(height, topRow, sourceHeight, imageHeight, job.rows, job.rowEnds, job.rowWeights);
    }
    if (mirrorX) {
        std::reverse(job.columns.begin(), job.columns.end());
        std::reverse(job.columnEnds.begin(), job.columnEnds.end());
        std::reverse(job.columnWeights.begin(), job.columnWeights.end());
    }
    if (mirrorY) {
        std::reverse(job.rows.begin(), job.rows.end());
        std::reverse(job.rowEnds.begin(), job.rowEnds.end());
        std::reverse(job.rowWeights.begin(), job.rowWeights.end());
    }
    job.identity = !mirrorX && width == sourceWidth;

    // Only destination pixels whose source lies inside the image are drawn.
    const auto [firstColumn, lastColumn] = ValidRange(job.columns, imageWidth);
    const auto [firstRow, lastRow] = ValidRange(job.rows, imageHeight);
    const RECT area{job.destLeft + firstColumn, job.destTop + firstRow, job.destLeft + lastColumn,
                    job.destTop + lastRow};
    // A copy whose source covers the whole destination leaves nothing of what was there.
    const bool covers =
        kind == Rop::Copy && firstColumn == 0 && lastColumn == width && firstRow == 0 && lastRow == height;
    const int loop = averaging       ? 4
                     : interpolating ? 5
                     : merging       ? (mode == WHITEONBLACK ? 2 : 3)
                                     : (job.identity ? 0 : 1);
    // The masked passes of an 8-bit picture sampled nearest read and write a 24- or 32-bit
    // bitmap's own bits, without its area brought into the surface and back.
    const bool inPlace = depth == 8 && (kind == Rop::AndNot || kind == Rop::Paint) && (loop == 0 || loop == 1);
    std::optional<platform::DeviceDrawing> placed;
    if (inPlace)
        placed.emplace(*found, logical, platform::DeviceDrawing::InPlace{});
    else
        placed.emplace(*found, logical, covers);
    platform::DeviceDrawing& drawing = *placed;
    if (!drawing.IsVisible())
        return sourceHeight;

    std::array<std::uint32_t, 256> palette{};
    Palette8 palette8{palette.data()};
    const void* reader = nullptr;
    CopyFunction copy = nullptr;
    static const Bgr24 bgr24;
    static const Bgrx32 bgrx32;
    switch (depth) {
    case 8: {
        const DWORD used = header.biClrUsed == 0 ? 256 : std::min<DWORD>(header.biClrUsed, 256);
        const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + header.biSize);
        for (DWORD i = 0; i < used; ++i)
            palette[i] = (std::uint32_t{table[i].rgbRed} << 16) | (std::uint32_t{table[i].rgbGreen} << 8) |
                         table[i].rgbBlue;
        reader = &palette8;
        copy = ChooseKind<Palette8>(loop, kind);
        break;
    }
    case 24:
        reader = &bgr24;
        copy = ChooseKind<Bgr24>(loop, kind);
        break;
    default:
        reader = &bgrx32;
        copy = ChooseKind<Bgrx32>(loop, kind);
        break;
    }
    if (depth == 8 && kind == Rop::Copy && (loop == 0 || loop == 1) &&
        drawing.PackedRow(drawing.Area().top) != nullptr) {
        platform::ForEachRectangle(drawing.SurfaceClip(), area, [&](const RECT& part) {
            if (loop == 0)
                CopyPaletteStraight<true>(job, palette.data(), drawing, part);
            else
                CopyPaletteStraight<false>(job, palette.data(), drawing, part);
        });
        drawing.WrotePackedBits();
        return sourceHeight;
    }
    if (inPlace && drawing.PackedRow(drawing.Area().top) != nullptr) {
        std::vector<BYTE> colours;
        std::vector<Span> runs;
        std::vector<Span> spans;
        platform::ForEachRectangle(drawing.SurfaceClip(), area, [&](const RECT& part) {
            if (drawing.PackedBytes() == 3)
                ApplyPaletteInPlace<3>(job, palette.data(), kind == Rop::Paint, drawing, part, colours, runs, spans);
            else
                ApplyPaletteInPlace<4>(job, palette.data(), kind == Rop::Paint, drawing, part, colours, runs, spans);
        });
        return sourceHeight;
    }
    std::uint32_t* pixels = drawing.Pixels();
    const int surfaceStride = drawing.Stride();
    platform::ForEachRectangle(drawing.SurfaceClip(), area,
                               [&](const RECT& part) { copy(job, reader, pixels, surfaceStride, part); });
    return sourceHeight;
}

BOOL StretchBlt(HDC dest, int xDest, int yDest, int destWidth, int destHeight, HDC source, int xSource, int ySource,
                int sourceWidth, int sourceHeight, DWORD rop)
{
    const auto target = platform::LookUpDeviceContext(dest);
    if (!target)
        return FALSE;
    const auto from = platform::LookUpDeviceContext(source);
    if (!from)
        return FALSE;
    if (from->GetType() != OBJ_MEMDC) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (from->IsScaled()) {
        const POINT first = from->ToDevice(POINT{xSource, ySource});
        const POINT last = from->ToDevice(POINT{xSource + sourceWidth, ySource + sourceHeight});
        const platform::DeviceSpace space(*from);
        return StretchBlt(dest, xDest, yDest, destWidth, destHeight, source, std::min(first.x, last.x),
                          std::min(first.y, last.y), std::abs(last.x - first.x), std::abs(last.y - first.y), rop);
    }
    if (sourceWidth <= 0 || sourceHeight <= 0 || destWidth == 0 || destHeight == 0 ||
        (rop != SRCCOPY && rop != SRCPAINT && rop != SRCAND && rop != DSna) ||
        static_cast<long long>(sourceWidth) * sourceHeight > (1LL << 28)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The source's pixels as a top-down 32-bit image, those outside its bitmap black; the copy
    // then runs through StretchDIBits' loops.
    platform::Bitmap& bitmap = from->Target();
    const POINT offset = from->SurfaceOffset();
    const RECT wanted{xSource + offset.x, ySource + offset.y, xSource + offset.x + sourceWidth,
                      ySource + offset.y + sourceHeight};
    const RECT inside{std::max<LONG>(wanted.left, 0), std::max<LONG>(wanted.top, 0),
                      std::min<LONG>(wanted.right, bitmap.Width()), std::min<LONG>(wanted.bottom, bitmap.Height())};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(sourceWidth) * static_cast<std::size_t>(sourceHeight), 0);
    if (inside.right > inside.left && inside.bottom > inside.top) {
        bitmap.Load(inside);
        for (int y = inside.top; y < inside.bottom; ++y) {
            const std::uint32_t* row = platform::SurfaceRow(bitmap.SurfacePixels(), bitmap.SurfaceStride(), y);
            std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y - wanted.top) * static_cast<std::size_t>(sourceWidth);
            for (int x = inside.left; x < inside.right; ++x)
                out[x - wanted.left] = row[x] & 0x00FFFFFFu;
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = sourceWidth;
    info.bmiHeader.biHeight = -sourceHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return StretchDIBits(dest, xDest, yDest, destWidth, destHeight, 0, 0, sourceWidth, sourceHeight, pixels.data(),
                         &info, DIB_RGB_COLORS, rop) != 0;
}
