/*
 * Turns the bytes of a PNG, BMP or SVG picture into a PageImage and paints it through cairo.
 * Decode picks a decoder by the leading bytes. Raster pictures become a cairo image surface, while
 * an SVG stays a librsvg handle and is rendered at the size it is drawn at. A decoded picture
 * therefore holds either m_surface or m_svg, and Draw and the destructor go by which one is set. A
 * picture with a side of no length or beyond kMaxImageSide yields null, so Draw can divide by the
 * sides.
 */
#include "platform/html/PageImage.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Png.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>
#include <string>

namespace platform::html {

namespace {

// Reads little-endian and byte by byte, so `at` needs no alignment. The bounds are the caller's:
// `at + 3` must lie inside the bytes.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Takes 64 bits so that DecodeBmp can negate the smallest 32-bit height before asking.
bool SideFits(std::int64_t side)
{
    return side > 0 && side <= kMaxImageSide;
}

// An uncompressed 24- or 32-bit BMP file; bottom-up for a positive height. Its 32-bit pixels'
// top bytes are not read as alpha: the pictures the program makes leave them zero.
cairo_surface_t* DecodeBmp(std::span<const std::uint8_t> bytes, int& width, int& height)
{
    constexpr std::size_t kFileHeader = 14;
    // 54 bytes cover every header field read below, the last of which ends at byte 33.
    if (bytes.size() < kFileHeader + 40 || bytes[0] != 'B' || bytes[1] != 'M')
        return nullptr;
    const std::uint32_t pixelsAt = Read32(bytes, 10);
    const std::uint32_t headerSize = Read32(bytes, kFileHeader);
    // The header size comes from the file, so it is compared with what is left after the file
    // header. The subtraction cannot wrap, as at least 54 bytes are there.
    if (headerSize < 40 || headerSize > bytes.size() - kFileHeader)
        return nullptr;
    // Both sides are signed in the file: they pass through int32 to keep the sign, then widen.
    const std::int64_t w = static_cast<std::int32_t>(Read32(bytes, kFileHeader + 4));
    const std::int64_t h = static_cast<std::int32_t>(Read32(bytes, kFileHeader + 8));
    const std::uint16_t planes = Read16(bytes, kFileHeader + 12);
    const std::uint16_t bits = Read16(bytes, kFileHeader + 14);
    const std::uint32_t compression = Read32(bytes, kFileHeader + 16);
    const bool bottomUp = h > 0;
    const std::int64_t rows = bottomUp ? h : -h;
    if (planes != 1 || (bits != 24 && bits != 32) || compression != 0 || !SideFits(w) || !SideFits(rows))
        return nullptr;
    // File rows are padded to four bytes: 5 pixels of 24 bits are 15 bytes, stored as 16. With the
    // sides already bounded, the products here and below cannot overflow.
    const std::uint64_t stride = (static_cast<std::uint64_t>(w) * bits / 8 + 3) & ~std::uint64_t{3};
    // The pixels must start behind the headers and inside the file. That start is tested before
    // the subtraction, which would wrap for a larger offset.
    if (pixelsAt < kFileHeader + headerSize || pixelsAt > bytes.size() ||
        stride * static_cast<std::uint64_t>(rows) > bytes.size() - pixelsAt)
        return nullptr;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w), static_cast<int>(rows));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo wants a flush before its pixels are written directly and a mark_dirty afterwards.
    cairo_surface_flush(surface);
    unsigned char* out = cairo_image_surface_get_data(surface);
    const int outStride = cairo_image_surface_get_stride(surface);
    const std::size_t step = bits / 8;
    for (std::int64_t y = 0; y < rows; ++y) {
        // A bottom-up file stores its last row first: of 3 rows, output row 0 is read from file
        // row 2.
        const std::uint8_t* in =
            bytes.data() + pixelsAt + stride * static_cast<std::uint64_t>(bottomUp ? rows - 1 - y : y);
        auto* row = reinterpret_cast<std::uint32_t*>(out + y * outStride);
        // The file holds blue, green, red; cairo wants one native word. Bytes 10 20 30 (hex)
        // become 0xFF302010.
        for (std::int64_t x = 0; x < w; ++x, in += step)
            row[x] = 0xFF000000u | (std::uint32_t{in[2]} << 16) | (std::uint32_t{in[1]} << 8) | in[0];
    }
    cairo_surface_mark_dirty(surface);
    width = static_cast<int>(w);
    height = static_cast<int>(rows);
    return surface;
}

// ReadPng's bitmap is only a stop on the way: its pixels are copied to a surface and it is deleted
// whether or not that worked. The copy takes four bytes a pixel in the bitmap's row order, so it
// relies on ReadPng giving 32-bit pixels in the layout of cairo's ARGB32.
cairo_surface_t* DecodePng(std::span<const std::uint8_t> bytes, int& width, int& height)
{
    std::string error;
    const HBITMAP bitmap = ReadPng(bytes.data(), bytes.size(), error);
    if (bitmap == nullptr)
        return nullptr;
    BITMAP description{};
    cairo_surface_t* surface = nullptr;
    // bmBits is set only for a DIB section; another kind of bitmap has no pixels to copy from and
    // is refused.
    if (GetObjectW(bitmap, sizeof description, &description) == sizeof description && description.bmBits != nullptr &&
        SideFits(description.bmWidth) && SideFits(description.bmHeight)) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, description.bmWidth, description.bmHeight);
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_flush(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            // Row by row, because the bitmap and the surface may pad their rows differently.
            for (int y = 0; y < description.bmHeight; ++y)
                std::memcpy(cairo_image_surface_get_data(surface) + y * stride,
                            static_cast<const std::uint8_t*>(description.bmBits) + y * description.bmWidthBytes,
                            static_cast<std::size_t>(description.bmWidth) * 4);
            cairo_surface_mark_dirty(surface);
            width = description.bmWidth;
            height = description.bmHeight;
        } else {
            cairo_surface_destroy(surface);
            surface = nullptr;
        }
    }
    DeleteObject(bitmap);
    return surface;
}

// Searches rather than compares the start, since an XML declaration or comments may precede the
// root tag. A tag beginning after the first 1024 bytes is not found.
bool LooksLikeSvg(std::span<const std::uint8_t> bytes)
{
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 1024));
    return head.find("<svg") != std::string_view::npos;
}

}

std::unique_ptr<PageImage> PageImage::Decode(std::span<const std::uint8_t> bytes)
{
    std::unique_ptr<PageImage> image(new PageImage);
    // The fixed signatures go first; the search for an SVG tag could also hit text inside a raster
    // file.
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG", 4) == 0) {
        image->m_surface = DecodePng(bytes, image->m_width, image->m_height);
    } else if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        image->m_surface = DecodeBmp(bytes, image->m_width, image->m_height);
    } else if (LooksLikeSvg(bytes)) {
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &error);
        if (error != nullptr)
            g_error_free(error);
        if (handle == nullptr)
            return nullptr;
        // Owned by the image from here on, so the early return below releases the handle through
        // the destructor.
        image->m_svg = handle;
        gdouble width = 0;
        gdouble height = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
            // Without absolute sides the picture takes its view box's.
            RsvgRectangle viewBox{};
            gboolean hasViewBox = FALSE;
            rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
            width = hasViewBox ? viewBox.width : 0;
            height = hasViewBox ? viewBox.height : 0;
        }
        // Put as a negated "all good" test so that a NaN side is refused too.
        if (!(width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide))
            return nullptr;
        // Rounds to the nearest pixel: 100.5 gives 101. A side at the limit stays there, as
        // 16384.5 is cut to 16384.
        image->m_width = static_cast<int>(width + 0.5);
        image->m_height = static_cast<int>(height + 0.5);
        return image;
    }
    return image->m_surface != nullptr ? std::move(image) : nullptr;
}

PageImage::~PageImage()
{
    if (m_surface != nullptr)
        cairo_surface_destroy(m_surface);
    if (m_svg != nullptr)
        g_object_unref(m_svg);
}

// Leaves the context as it found it: the clip, shift and scale end with the restore. An empty
// rectangle draws nothing, and an error while rendering an SVG is not reported.
void PageImage::Draw(cairo_t* cairo, double x, double y, double width, double height) const
{
    if (width <= 0 || height <= 0)
        return;
    cairo_save(cairo);
    if (m_svg != nullptr) {
        const RsvgRectangle viewport{x, y, width, height};
        rsvg_handle_render_document(m_svg, cairo, &viewport, nullptr);
    } else {
        // The clip is set in the caller's coordinates, before the shift and scale. It must be
        // there, because a padded source covers the whole plane and the paint would otherwise
        // spill past the rectangle.
        cairo_rectangle(cairo, x, y, width, height);
        cairo_clip(cairo);
        cairo_translate(cairo, x, y);
        // From here one unit is one picture pixel: a picture 200 wide drawn 100 wide gets the
        // factor 0.5.
        cairo_scale(cairo, width / m_width, height / m_height);
        cairo_set_source_surface(cairo, m_surface, 0, 0);
        // Edges padded, so that a scaled picture does not fade into its surroundings.
        cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
        cairo_paint(cairo);
    }
    cairo_restore(cairo);
}

}
