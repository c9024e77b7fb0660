/*
 * Keeps a bitmap's bits in the layout asked for and gives cairo a 32-bit top-down surface to draw
 * on. When the layout is itself 32-bit and top-down, both are the same memory; otherwise a
 * separate shadow holds the surface. Load must follow a change of the stored bits before cairo
 * uses them, and Store must follow drawing before the bits are read. Claim and Release tie the
 * bitmap to one device context at a time; their lock does not cover the pixels.
 */
#include "platform/gdi/Bitmap.h"

#include "platform/base/LastError.h"
#include "platform/gdi/PackedPixels.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace platform {
namespace {

// What one cairo image surface can hold on a side.
constexpr int kMaxSurfaceSide = 32767;

// Red 0x12, green 0x34 and blue 0x56 give 0xFF123456, cairo's pixel order with a full top byte.
std::uint32_t PixelOf(const RGBQUAD& color)
{
    return 0xFF000000u | (std::uint32_t{color.rgbRed} << 16) | (std::uint32_t{color.rgbGreen} << 8) | color.rgbBlue;
}

}

// An area outside the bitmap comes out empty, never with a negative size: 50 to 80 on a width of
// 40 becomes 50 to 50.
RECT ClipToSize(const RECT& area, int width, int height)
{
    RECT clipped{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, width),
                 std::min<LONG>(area.bottom, height)};
    if (clipped.right < clipped.left)
        clipped.right = clipped.left;
    if (clipped.bottom < clipped.top)
        clipped.bottom = clipped.top;
    return clipped;
}

Bitmap::Bitmap(const BitmapLayout& layout, std::vector<RGBQUAD> colors)
    : m_layout(layout), m_colors(std::move(colors))
{
}

Bitmap::~Bitmap() = default;

// Gives the bytes of one row rounded up to the alignment, or 0 with the last error set. Ten pixels
// of 24 bits aligned to 4 bytes: (240 + 31) / 32 = 8 units, so 32 bytes.
int Bitmap::StrideOf(const BitmapLayout& layout)
{
    if (layout.width <= 0 || layout.height <= 0 || layout.width > kMaxSurfaceSide || layout.height > kMaxSurfaceSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::uint64_t alignBits = static_cast<std::uint64_t>(layout.strideAlignment) * 8;
    const std::uint64_t stride =
        (static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.bitsPerPixel) + alignBits - 1) /
        alignBits * static_cast<std::uint64_t>(layout.strideAlignment);
    // The product is taken in 64 bits so that it cannot wrap before it is compared with the 32-bit
    // limit.
    if (stride * static_cast<std::uint64_t>(layout.height) > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return static_cast<int>(stride);
}

// Any failure returns null with the last error set, and the unique_ptr frees what was built so
// far.
std::unique_ptr<Bitmap> Bitmap::Make(const BitmapLayout& layout, std::vector<RGBQUAD> colors)
{
    const int stride = StrideOf(layout);
    if (stride == 0)
        return nullptr;
    const std::uint64_t width = static_cast<std::uint64_t>(layout.width);
    const std::uint64_t height = static_cast<std::uint64_t>(layout.height);
    const std::uint64_t size = static_cast<std::uint64_t>(stride) * height;

    std::unique_ptr<Bitmap> bitmap(new Bitmap(layout, std::move(colors)));
    bitmap->m_stride = stride;
    // Allocated as 32-bit words so that cairo can use the storage directly; the size is rounded
    // up, so 6 bytes take 2 words. The closing parentheses zero it.
    bitmap->m_storage.reset(new (std::nothrow) std::uint32_t[(size + 3) / 4]());
    if (!bitmap->m_storage) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    bitmap->m_bits = reinterpret_cast<BYTE*>(bitmap->m_storage.get());

    std::uint32_t* pixels = nullptr;
    int surfaceStride = layout.width * 4;
    if (bitmap->IsDirect()) {
        pixels = bitmap->m_storage.get();
    } else {
        // Left unset: the Load below writes every pixel of it.
        bitmap->m_shadow.reset(new (std::nothrow) std::uint32_t[width * height]);
        if (!bitmap->m_shadow) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        pixels = bitmap->m_shadow.get();
    }
    // Cairo neither copies nor owns these pixels, so they must outlive the surface. Only a direct
    // bitmap can have alpha; a shadow is RGB24, whose top byte cairo ignores.
    bitmap->m_surface.reset(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                                layout.alpha && bitmap->IsDirect() ? CAIRO_FORMAT_ARGB32
                                                                                                   : CAIRO_FORMAT_RGB24,
                                                                layout.width, layout.height, surfaceStride));
    if (cairo_surface_status(bitmap->m_surface.get()) != CAIRO_STATUS_SUCCESS) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (!bitmap->IsDirect())
        bitmap->Load(RECT{0, 0, layout.width, layout.height});

    BITMAP& description = bitmap->m_description;
    description.bmType = 0;
    description.bmWidth = layout.width;
    description.bmHeight = layout.height;
    description.bmWidthBytes = bitmap->m_stride;
    description.bmPlanes = 1;
    description.bmBitsPixel = static_cast<WORD>(layout.bitsPerPixel);
    // Only a DIB section reveals the address of its bits.
    description.bmBits = layout.dibSection ? bitmap->m_bits : nullptr;
    return bitmap;
}

bool Bitmap::IsDirect() const
{
    return m_layout.bitsPerPixel == 32 && m_layout.topDown;
}

// `y` counts from the top of the picture. In a bottom-up bitmap 100 rows high, row 0 is stored as
// row 99.
BYTE* Bitmap::Row(int y)
{
    const int stored = m_layout.topDown ? y : m_layout.height - 1 - y;
    return m_bits + static_cast<std::ptrdiff_t>(stored) * m_stride;
}

// The owner may claim again, but claims are not counted: a single Release gives the bitmap up.
// Release by another device context does nothing.
bool Bitmap::Claim(HDC dc)
{
    std::lock_guard guard(m_lock);
    if (m_owner != nullptr && m_owner != dc)
        return false;
    m_owner = dc;
    return true;
}

void Bitmap::Release(HDC dc)
{
    std::lock_guard guard(m_lock);
    if (m_owner == dc)
        m_owner = nullptr;
}

std::uint32_t* Bitmap::SurfacePixels() const
{
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(m_surface.get()));
}

int Bitmap::SurfaceStride() const
{
    return cairo_image_surface_get_stride(m_surface.get());
}

// Brings the surface up to date with the stored bits inside `area`. A direct bitmap has nothing to
// copy, but cairo must still be told that the pixels changed without it.
void Bitmap::Load(const RECT& area)
{
    const RECT clipped = ClipToSize(area, m_layout.width, m_layout.height);
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom)
        return;
    if (IsDirect()) {
        cairo_surface_mark_dirty_rectangle(m_surface.get(), clipped.left, clipped.top, clipped.right - clipped.left,
                                           clipped.bottom - clipped.top);
        return;
    }
    const std::size_t surfaceWidth = static_cast<std::size_t>(m_layout.width);
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        const BYTE* in = Row(y);
        std::uint32_t* out = m_shadow.get() + static_cast<std::size_t>(y) * surfaceWidth;
        switch (m_layout.bitsPerPixel) {
        case 32:
            std::memcpy(out + clipped.left, in + clipped.left * 4, static_cast<std::size_t>(clipped.right - clipped.left) * 4);
            break;
        case 24:
            ExpandPackedPixels(in + clipped.left * 3, out + clipped.left, clipped.right - clipped.left);
            break;
        default: {
            const int bits = m_layout.bitsPerPixel;
            const int perByte = 8 / bits;
            const unsigned mask = (1u << bits) - 1;
            for (int x = clipped.left; x < clipped.right; ++x) {
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 gives shift 4 and
                // x = 1 gives shift 0. The depth must divide 8 here.
                const unsigned shift = static_cast<unsigned>(8 - bits * (x % perByte + 1));
                const unsigned index = (in[x / perByte] >> shift) & mask;
                // An index beyond the colour table shows as opaque black.
                out[x] = index < m_colors.size() ? PixelOf(m_colors[index]) : 0xFF000000u;
            }
            break;
        }
        }
    }
    cairo_surface_mark_dirty_rectangle(m_surface.get(), clipped.left, clipped.top, clipped.right - clipped.left,
                                       clipped.bottom - clipped.top);
}

// Picks the colour with the smallest squared distance; on a tie the lower index wins, and an empty
// table gives 0. The last result is kept because neighbouring pixels are often equal, and it holds
// only while m_colors stays the same.
BYTE Bitmap::NearestColorIndex(std::uint32_t pixel)
{
    // The top byte carries no colour here, and dropping it first lets equal colours match the
    // remembered one.
    pixel &= 0x00FFFFFFu;
    if (m_hasLast && m_lastPixel == pixel)
        return m_lastIndex;
    const int red = static_cast<int>(pixel >> 16);
    const int green = static_cast<int>((pixel >> 8) & 0xFF);
    const int blue = static_cast<int>(pixel & 0xFF);
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // A distance of 0 is an exact match and ends the search.
    for (std::size_t i = 0; i < m_colors.size() && bestDistance > 0; ++i) {
        const int dr = red - m_colors[i].rgbRed;
        const int dg = green - m_colors[i].rgbGreen;
        const int db = blue - m_colors[i].rgbBlue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    m_lastPixel = pixel;
    m_lastIndex = static_cast<BYTE>(best);
    m_hasLast = true;
    return m_lastIndex;
}

void Bitmap::Store(const RECT& area)
{
    const RECT clipped = ClipToSize(area, m_layout.width, m_layout.height);
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom)
        return;
    // Cairo may still hold back drawing, so this must come before the pixels are read. Direct
    // bitmaps need it too, which is why it precedes their return.
    cairo_surface_flush(m_surface.get());
    if (IsDirect())
        return;
    const std::size_t surfaceWidth = static_cast<std::size_t>(m_layout.width);
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        BYTE* out = Row(y);
        const std::uint32_t* in = m_shadow.get() + static_cast<std::size_t>(y) * surfaceWidth;
        switch (m_layout.bitsPerPixel) {
        case 32:
            std::memcpy(out + clipped.left * 4, in + clipped.left, static_cast<std::size_t>(clipped.right - clipped.left) * 4);
            break;
        case 24:
            PackPixels(in + clipped.left, out + clipped.left * 3, clipped.right - clipped.left);
            break;
        default: {
            const int bits = m_layout.bitsPerPixel;
            const int perByte = 8 / bits;
            const unsigned mask = (1u << bits) - 1;
            for (int x = clipped.left; x < clipped.right; ++x) {
                const unsigned shift = static_cast<unsigned>(8 - bits * (x % perByte + 1));
                const unsigned index = NearestColorIndex(in[x]);
                BYTE& target = out[x / perByte];
                // Replaces only this pixel's bits, since neighbours in the same byte may lie
                // outside the area. At 4 bits, index 5 at x = 0 turns 0xA3 into 0x53.
                target = static_cast<BYTE>((target & ~(mask << shift)) | ((index & mask) << shift));
            }
            break;
        }
        }
    }
}

}
