/*
 * Converts between PNG data and bitmaps with cairo's stream functions. Reading a file first
 * gathers all its bytes and then takes the same way as reading from memory: ReadBytes feeds cairo,
 * and FromSurface copies the decoded rows into a new DIB section. Writing goes the other way,
 * through a copy of the bitmap's pixels in a cairo surface that WriteBytes sends to the file.
 */
#include "platform/gdi/Png.h"

#include "platform/base/BitmapInfo.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/PixelBlock.h"

#include <cstring>

namespace platform {
namespace {

// The unread rest of the input; ReadBytes moves `data` forward and lowers `left` by the same
// amount.
struct ByteReader {
    const unsigned char* data;
    std::size_t left;
};

cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length)
{
    auto* reader = static_cast<ByteReader*>(closure);
    // A request is met in full or fails, so a picture cut short becomes a read error instead of a
    // read past the end.
    if (length > reader->left)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data, length);
    reader->data += length;
    reader->left -= length;
    return CAIRO_STATUS_SUCCESS;
}

// A DIB section holding the decoded surface, or null with the reason.
HBITMAP FromSurface(UniqueSurface surface, std::string& error)
{
    // On failure cairo returns a surface in an error state, not null, so damaged data and read
    // errors both show up here.
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot read the picture: ") + cairo_status_to_string(status);
        return nullptr;
    }
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    // The negative height makes the rows run top-down, in the order cairo stores them.
    const BITMAPINFO info = DibInfo(width, -height, 32);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        error = "the picture is too large";
        return nullptr;
    }
    cairo_surface_flush(surface.get());
    // Pictures without alpha decode as opaque pixels whose top byte is undefined.
    const bool opaque = cairo_image_surface_get_format(surface.get()) != CAIRO_FORMAT_ARGB32;
    const auto* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // The two sides may space their rows differently: the DIB's are width * 4 bytes apart,
        // cairo's `stride` bytes, hence one copy per row.
        auto* out = static_cast<std::uint32_t*>(bits) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::memcpy(out, data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(width) * 4);
        // With full alpha, 0x00123456 becomes 0xFF123456, and the colour needs no change to count
        // as premultiplied.
        if (opaque)
            for (int x = 0; x < width; ++x)
                out[x] |= 0xFF000000u;
    }
    return bitmap;
}

cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* file = static_cast<std::FILE*>(closure);
    return std::fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}

HBITMAP ReadPng(const std::filesystem::path& file, std::string& error)
{
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (stream == nullptr) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    std::string bytes;
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        bytes.append(buffer, count);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the stream is closed.
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    return ReadPng(bytes.data(), bytes.size(), error);
}

HBITMAP ReadPng(const void* bytes, std::size_t size, std::string& error)
{
    // The reader can live on the stack because cairo decodes the whole picture before the call
    // returns.
    ByteReader reader{static_cast<const unsigned char*>(bytes), size};
    return FromSurface(UniqueSurface(cairo_image_surface_create_from_png_stream(ReadBytes, &reader)), error);
}

bool WritePng(HBITMAP handle, const std::filesystem::path& file, PngAlpha alpha, std::string& error)
{
    const auto bitmap = LookUpGdiObjectOf<Bitmap>(handle);
    if (!bitmap) {
        error = "not a bitmap";
        return false;
    }
    const int width = bitmap->Width();
    const int height = bitmap->Height();
    bitmap->Load(RECT{0, 0, width, height});
    // Only 32-bit bitmaps can keep alpha; for other depths PngAlpha::Keep has no effect and the
    // picture is written without it.
    const bool keep = alpha == PngAlpha::Keep && bitmap->BitsPerPixel() == 32;
    UniqueSurface copy(cairo_image_surface_create(keep ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) {
        error = "out of memory";
        return false;
    }
    cairo_surface_flush(copy.get());
    unsigned char* data = cairo_image_surface_get_data(copy.get());
    const int stride = cairo_image_surface_get_stride(copy.get());
    for (int y = 0; y < height; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                    SurfaceRow(bitmap->SurfacePixels(), bitmap->SurfaceStride(), y), static_cast<std::size_t>(width) * 4);
    // Tells cairo that the pixels were changed directly, which it requires before it uses the
    // surface again.
    cairo_surface_mark_dirty(copy.get());

    // Opening with "wb" empties an existing file, so it waits until the bitmap has been found and
    // copied.
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    if (stream == nullptr) {
        error = "cannot create " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    const cairo_status_t status = cairo_surface_write_to_png_stream(copy.get(), WriteBytes, stream);
    // Closing flushes the last buffered bytes, so a full disk may show only here; the result
    // counts as part of the write.
    const bool closed = std::fclose(stream) == 0;
    if (status != CAIRO_STATUS_SUCCESS || !closed) {
        error = "cannot write " + file.string() + ": " +
                (status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status) : std::strerror(errno));
        // Removed so that a failed write does not leave a truncated picture behind.
        std::filesystem::remove(file);
        return false;
    }
    return true;
}

}
