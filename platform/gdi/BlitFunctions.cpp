#include "platform/gdi/BlitFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PackedPixels.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/PixelBlock.h"
#include "platform/gdi/VectorUnits.h"

#include <algorithm>
#include <optional>
#include <vector>

using platform::DeviceContext;

namespace {

RECT Normalised(int x, int y, int width, int height)
{
    RECT rect{x, y, x + width, y + height};
    if (rect.right < rect.left)
        std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top)
        std::swap(rect.top, rect.bottom);
    return rect;
}

// A source area of a DC's bitmap as 0x00RRGGBB-style pixels (top byte kept), with what lies
// outside the bitmap absent. Read in place, or from a copy when the source shares the target's
// bitmap, so that the two never overlap.
struct SourceBlock {
    RECT present{};   // the part within the bitmap, in the block's coordinates
    const std::uint32_t* first = nullptr;   // the block's pixel (present.left, present.top)
    int stride = 0;                         // bytes from one row to the next
    std::vector<std::uint32_t> copy;

    bool HasRow(int y) const { return y >= present.top && y < present.bottom; }
    // Row y (within `present`) from column present.left on.
    const std::uint32_t* Row(int y) const
    {
        return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(first) +
                                                      static_cast<std::ptrdiff_t>(stride) * (y - present.top));
    }
};

SourceBlock ReadSource(DeviceContext& source, int x, int y, int width, int height, const platform::Bitmap& target)
{
    SourceBlock block;
    const POINT offset = source.SurfaceOffset();
    const int left = x + offset.x;
    const int top = y + offset.y;
    platform::Bitmap& bitmap = source.Target();
    const RECT area{left, top, left + width, top + height};
    bitmap.Load(area);
    const RECT inside = platform::ClipToSize(area, bitmap.Width(), bitmap.Height());
    if (inside.left >= inside.right || inside.top >= inside.bottom)
        return block;
    block.present = RECT{inside.left - left, inside.top - top, inside.right - left, inside.bottom - top};
    const std::uint32_t* corner = platform::SurfaceRow(bitmap.SurfacePixels(), bitmap.SurfaceStride(), inside.top) +
                                  inside.left;
    block.first = corner;
    block.stride = bitmap.SurfaceStride();
    if (&bitmap != &target)
        return block;
    const auto columns = static_cast<std::size_t>(inside.right - inside.left);
    block.copy.resize(columns * static_cast<std::size_t>(inside.bottom - inside.top));
    for (int sy = inside.top; sy < inside.bottom; ++sy) {
        const std::uint32_t* row = block.Row(sy - top);
        std::copy(row, row + columns, block.copy.begin() + static_cast<std::ptrdiff_t>(columns) * (sy - inside.top));
    }
    block.first = block.copy.data();
    block.stride = static_cast<int>(columns * sizeof(std::uint32_t));
    return block;
}

// Asks for the cache lines of `bytes` .. `bytes + count` ahead of their use. The rows of a
// bottom-up bitmap lie in memory in the opposite order to the one a copy takes them in, so the
// processor's own prefetching, which follows ascending addresses, starts over at every row.
void PrefetchBytes(const BYTE* bytes, std::size_t count)
{
    constexpr std::size_t kLine = 64;
    for (std::size_t at = 0; at < count; at += kLine)
        __builtin_prefetch(bytes + at);
}

// A 24-bit bitmap keeps its pixels in its own bits, its surface a copy brought up to date at
// each use: copied onto another bitmap, the bits are expanded straight into the target's surface,
// with the same opaque words the copy would hold.
BOOL CopyFromPackedSource(DeviceContext& target, DeviceContext& from, int x, int y, int width, int height, int sourceX,
                          int sourceY)
{
    platform::Bitmap& bitmap = from.Target();
    const POINT offset = from.SurfaceOffset();
    const int left = sourceX + offset.x;
    const int top = sourceY + offset.y;
    const RECT inside =
        platform::ClipToSize(RECT{left, top, left + width, top + height}, bitmap.Width(), bitmap.Height());
    const RECT logical{x, y, x + width, y + height};
    const bool covers =
        inside.left == left && inside.top == top && inside.right == left + width && inside.bottom == top + height;
    platform::DeviceDrawing drawing(target, logical, covers);
    drawing.ForEachRun(logical, [&](std::uint32_t* out, int row, int first, int last) {
        const int sourceRow = top + row;
        if (sourceRow < inside.top || sourceRow >= inside.bottom)
            return;
        const int begin = std::max(first, static_cast<int>(inside.left) - left);
        const int end = std::min(last, static_cast<int>(inside.right) - left);
        if (begin >= end)
            return;
        if (sourceRow + 1 < inside.bottom)
            PrefetchBytes(bitmap.Row(sourceRow + 1) + static_cast<std::ptrdiff_t>(left + begin) * 3,
                          static_cast<std::size_t>(end - begin) * 3);
        platform::ExpandPackedPixels(bitmap.Row(sourceRow) + static_cast<std::ptrdiff_t>(left + begin) * 3, out + begin,
                                     end - begin);
    });
    return TRUE;
}

// Alpha blending works on two channels at once, each in a 16-bit lane of a word: blue and red
// in (pixel & kLanes), green and alpha in ((pixel >> 8) & kLanes). A lane holds a product of two
// channel values (at most 255 * 255) without reaching the next.
constexpr std::uint32_t kLanes = 0x00FF00FFu;

// Each lane divided by 255, rounded down; exact for lanes up to 65534.
constexpr std::uint32_t DivideLanesBy255(std::uint32_t lanes)
{
    return ((lanes + 0x00010001u + ((lanes >> 8) & kLanes)) >> 8) & kLanes;
}

// Each lane (at most 510) stopped at 255.
constexpr std::uint32_t SaturateLanes(std::uint32_t lanes)
{
    return (lanes | ((lanes >> 8) & 0x00010001u) * 0xFFu) & kLanes;
}

// Each channel, alpha included, of a premultiplied source over the destination: the source
// scaled by the constant alpha, then the destination kept in the part the scaled source alpha
// leaves.
[[gnu::always_inline]] inline std::uint32_t BlendPerPixel(std::uint32_t source, std::uint32_t dest,
                                                          std::uint32_t constant)
{
    const std::uint32_t keep = 255 - DivideLanesBy255((source >> 24) * constant);
    const std::uint32_t low = DivideLanesBy255((source & kLanes) * constant) + DivideLanesBy255((dest & kLanes) * keep);
    const std::uint32_t high =
        DivideLanesBy255(((source >> 8) & kLanes) * constant) + DivideLanesBy255(((dest >> 8) & kLanes) * keep);
    return SaturateLanes(low) | SaturateLanes(high) << 8;
}

// Each channel, alpha included, weighted by the constant alpha alone.
[[gnu::always_inline]] inline std::uint32_t BlendConstant(std::uint32_t source, std::uint32_t dest,
                                                          std::uint32_t constant)
{
    const std::uint32_t keep = 255 - constant;
    const std::uint32_t low = DivideLanesBy255((source & kLanes) * constant + (dest & kLanes) * keep);
    const std::uint32_t high = DivideLanesBy255(((source >> 8) & kLanes) * constant + ((dest >> 8) & kLanes) * keep);
    return low | high << 8;
}

// One row's gathered source pixels over the destination, written once and compiled plainly and
// for AVX2: with eight pixels a step and whole 32-bit multiplies the row blends about three
// times as fast, and integer arithmetic makes both forms give the same pixels.
template <bool PerPixel>
[[gnu::always_inline]] inline void BlendRowWith(const std::uint32_t* __restrict in, std::uint32_t* __restrict out,
                                                std::size_t count, std::uint32_t constant)
{
    for (std::size_t column = 0; column < count; ++column) {
        if constexpr (PerPixel)
            out[column] = BlendPerPixel(in[column], out[column], constant);
        else
            out[column] = BlendConstant(in[column], out[column], constant);
    }
}

void BlendRowPlain(bool perPixel, const std::uint32_t* in, std::uint32_t* out, std::size_t count,
                   std::uint32_t constant)
{
    if (perPixel)
        BlendRowWith<true>(in, out, count, constant);
    else
        BlendRowWith<false>(in, out, count, constant);
}

QV_GDI_TARGET_AVX2 void BlendRowAvx2(bool perPixel, const std::uint32_t* in, std::uint32_t* out, std::size_t count,
                                     std::uint32_t constant)
{
    if (perPixel)
        BlendRowWith<true>(in, out, count, constant);
    else
        BlendRowWith<false>(in, out, count, constant);
}

// The byte of a raster operation that holds its truth table: bit (4P + 2S + D) is the result
// for pattern bit P, source bit S and destination bit D.
int TruthTable(DWORD rop)
{
    return static_cast<int>((rop >> 16) & 0xFF);
}

bool UsesSource(DWORD rop)
{
    const int table = TruthTable(rop);
    return ((table >> 2) & 0x33) != (table & 0x33);
}

bool UsesPattern(DWORD rop)
{
    const int table = TruthTable(rop);
    return ((table >> 4) & 0x0F) != (table & 0x0F);
}

// The binary mix (R2_...) that an operation without a source is: its bit (2P + D) is the
// operation's bit (4P + D).
int MixOf(DWORD rop)
{
    const int table = TruthTable(rop);
    const int binary = (table & 1) | (((table >> 1) & 1) << 1) | (((table >> 4) & 1) << 2) | (((table >> 5) & 1) << 3);
    return binary + 1;
}

}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    const auto target = platform::LookUpDeviceContext(dest);
    if (!target)
        return FALSE;
    if (!UsesSource(rop))
        return PatBlt(dest, x, y, width, height, rop);
    const auto from = platform::LookUpDeviceContext(source);
    if (!from)
        return FALSE;
    // A page cannot be read back.
    if (from->IsPrinter()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (rop != SRCCOPY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (width <= 0 || height <= 0)
        return TRUE;
    // Pages take images, and scaled mapping modes stretch: both are StretchBlt's.
    if (target->IsPrinter() || target->IsScaled() || from->IsScaled())
        return StretchBlt(dest, x, y, width, height, source, sourceX, sourceY, width, height, rop);
    const bool fromMonochrome = from->Target().BitsPerPixel() == 1;
    const bool toMonochrome = target->Target().BitsPerPixel() == 1;
    if (from->Target().BitsPerPixel() == 24 && &from->Target() != &target->Target() && !toMonochrome)
        return CopyFromPackedSource(*target, *from, x, y, width, height, sourceX, sourceY);
    const SourceBlock block = ReadSource(*from, sourceX, sourceY, width, height, target->Target());
    const std::uint32_t zero = platform::PixelOfColor(target->TextColor()) & 0x00FFFFFFu;
    const std::uint32_t one = platform::PixelOfColor(target->BkColor()) & 0x00FFFFFFu;
    const std::uint32_t sourceBackground = platform::PixelOfColor(from->BkColor()) & 0x00FFFFFFu;

    const RECT logical{x, y, x + width, y + height};
    const bool covers = block.present.left == 0 && block.present.top == 0 && block.present.right == width &&
                        block.present.bottom == height;
    platform::DeviceDrawing drawing(*target, logical, covers);
    drawing.ForEachRun(logical, [&](std::uint32_t* out, int row, int first, int last) {
        if (!block.HasRow(row))
            return;
        const int begin = std::max(first, static_cast<int>(block.present.left));
        const int end = std::min(last, static_cast<int>(block.present.right));
        const std::uint32_t* in = block.Row(row);
        const int skip = static_cast<int>(block.present.left);
        if (fromMonochrome == toMonochrome) {
            std::copy(in + (begin - skip), in + (end - skip), out + begin);
        } else if (fromMonochrome) {
            for (int column = begin; column < end; ++column)
                out[column] = (in[column - skip] & 0x00FFFFFFu) != 0 ? one : zero;
        } else {
            for (int column = begin; column < end; ++column)
                out[column] = (in[column - skip] & 0x00FFFFFFu) == sourceBackground ? 0x00FFFFFFu : 0u;
        }
    });
    return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    if (UsesSource(rop) || found->IsPrinter()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (found->IsScaled()) {
        const RECT device = found->ToDevice(RECT{x, y, x + width, y + height});
        const platform::DeviceSpace space(*found);
        return PatBlt(dc, device.left, device.top, device.right - device.left, device.bottom - device.top, rop);
    }
    const auto brush = platform::LookUpGdiObjectOf<platform::Brush>(found->Brush());
    if (!brush)
        return FALSE;
    platform::Paint paint = platform::Paint::Solid(0);
    if (!platform::Paint::OfBrush(*brush, *found, paint) && UsesPattern(rop))
        return TRUE;   // a null brush paints nothing
    const RECT rect = Normalised(x, y, width, height);
    platform::DeviceDrawing drawing(*found, &rect);
    platform::PaintRectangle(drawing, paint, MixOf(rop), rect);
    return TRUE;
}

BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend)
{
    const auto target = platform::LookUpDeviceContext(dest);
    const auto from = target ? platform::LookUpDeviceContext(source) : nullptr;
    if (!target || !from)
        return FALSE;
    // Pages take opaque images only.
    if (target->IsPrinter() || from->IsPrinter()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (target->IsScaled() || from->IsScaled()) {
        const RECT to = target->ToDevice(RECT{x, y, x + width, y + height});
        const RECT read = from->ToDevice(RECT{sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight});
        const platform::DeviceSpace targetSpace(*target);
        const std::optional<platform::DeviceSpace> sourceSpace =
            from != target ? std::optional<platform::DeviceSpace>(std::in_place, *from) : std::nullopt;
        return AlphaBlend(dest, to.left, to.top, to.right - to.left, to.bottom - to.top, source, read.left, read.top,
                          read.right - read.left, read.bottom - read.top, blend);
    }
    if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 || width <= 0 || height <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const SourceBlock block = ReadSource(*from, sourceX, sourceY, sourceWidth, sourceHeight, target->Target());
    const std::vector<int> columns = platform::NearestMap(width, 0, sourceWidth);
    const std::vector<int> rows = platform::NearestMap(height, 0, sourceHeight);
    const std::uint32_t constant = blend.SourceConstantAlpha;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;

    // The column map rises, so the destination columns whose source lies within the bitmap are
    // one run.
    int presentFirst = 0;
    while (presentFirst < width && columns[static_cast<std::size_t>(presentFirst)] < block.present.left)
        ++presentFirst;
    int presentLast = presentFirst;
    while (presentLast < width && columns[static_cast<std::size_t>(presentLast)] < block.present.right)
        ++presentLast;
    // Each row's source pixels are gathered first, so that the blend itself runs over plain
    // arrays, which the compiler vectorises.
    std::vector<std::uint32_t> gathered(static_cast<std::size_t>(width));
    const auto blendRow = platform::DrawingHasAvx2() ? &BlendRowAvx2 : &BlendRowPlain;
    // Stretched several times over (a control's 9-grid stretches a few source columns across
    // the whole control), each source pixel covers a run of destination columns, and a row is
    // gathered run by run, each run one fill.
    struct Run {
        std::size_t first;
        std::size_t last;
        int column;
    };
    std::vector<Run> runs;
    if (width >= 4 * sourceWidth) {
        for (std::size_t column = 0; column < static_cast<std::size_t>(width); ++column) {
            if (runs.empty() || runs.back().column != columns[column])
                runs.push_back(Run{column, column + 1, columns[column]});
            else
                runs.back().last = column + 1;
        }
    }

    const RECT logical{x, y, x + width, y + height};
    platform::DeviceDrawing drawing(*target, &logical);
    drawing.ForEachRun(logical, [&](std::uint32_t* out, int row, int first, int last) {
        const int by = rows[static_cast<std::size_t>(row)];
        if (!block.HasRow(by))
            return;
        const auto begin = static_cast<std::size_t>(std::max(first, presentFirst));
        const auto end = static_cast<std::size_t>(std::min(last, presentLast));
        if (begin >= end)
            return;
        // Held in locals: through the block and the vectors the compiler would read the offset
        // and the pointers again after every pixel stored.
        const std::uint32_t* __restrict in = block.Row(by);
        const int skip = static_cast<int>(block.present.left);
        const int* __restrict map = columns.data();
        std::uint32_t* __restrict line = gathered.data();
        if (runs.empty()) {
            for (std::size_t column = begin; column < end; ++column)
                line[column] = in[map[column] - skip];
        } else {
            for (const Run& run : runs) {
                const std::size_t runFirst = std::max(run.first, begin);
                const std::size_t runLast = std::min(run.last, end);
                if (runFirst < runLast)
                    std::fill(line + runFirst, line + runLast, in[run.column - skip]);
            }
        }
        blendRow(perPixel, gathered.data() + begin, out + begin, end - begin, constant);
    });
    return TRUE;
}
