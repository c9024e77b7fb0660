/*
 * Creates premultiplied 32-bit bitmaps from a caller's ARGB pixels or a 24-bit DIB, lends a
 * bitmap's device context to a graphics object, and copies a bitmap out as an HBITMAP flattened
 * over a background colour. The entry points check that the library is started before they look at
 * their arguments. Both creators go through CheckSides and MakeBitmap, convert row by row and hand
 * the finished image to RegisterImage, so a failed call registers nothing. The other two reach the
 * image through WithMarked and pass on the status it answers.
 */
#include "platform/gdiplus/BitmapObject.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdiplus/PremultipliedPixels.h"

#include <cstdint>
#include <cstring>
#include <limits>

using Gdiplus::Status;
using platform::gdiplus::BitmapImage;
using platform::gdiplus::BitmapObject;
using platform::gdiplus::IsStarted;

namespace platform::gdiplus {

// Makes the context on the first request and keeps it in m_dc with the bitmap selected, so later
// calls get the same one. The bitmap keeps ownership; callers must not delete it. A failure leaves
// m_dc empty, and the next call tries again.
HDC BitmapObject::DrawingContext()
{
    if (m_dc)
        return m_dc.Get();
    GdiHandle<HDC, &DeleteDC> dc(CreateCompatibleDC(nullptr));
    // Until the selection has succeeded the local handle owns the context, so this early return
    // deletes it.
    if (!dc || SelectObject(dc.Get(), m_pixels.Get()) == nullptr)
        return nullptr;
    m_dc = std::move(dc);
    return m_dc.Get();
}

}

namespace {

// What a surface of the drawing module can hold on a side.
constexpr std::int64_t kMaxSide = 32767;

// InvalidParameter for sides that are not positive, OutOfMemory for what the drawing module
// cannot hold: a side beyond a surface's or more than 2^31 bytes of pixels.
Status CheckSides(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        return Gdiplus::InvalidParameter;
    // The product is taken in 64 bits, where it cannot overflow: a square of 23170 passes with
    // 2147395600 bytes, one of 23171 is refused. Sides that pass also fit an int, which the casts
    // in the callers rely on.
    if (width > kMaxSide || height > kMaxSide || width * height * 4 > std::numeric_limits<std::int32_t>::max())
        return Gdiplus::OutOfMemory;
    return Gdiplus::Ok;
}

// A transparent black bitmap of the size, or null when the memory is not there.
std::unique_ptr<BitmapImage> MakeBitmap(int width, int height, bool opaque)
{
    void* bits = nullptr;
    platform::GdiHandle<HBITMAP> pixels(platform::CreateAlphaSection(width, height, &bits));
    if (!pixels)
        return nullptr;
    // The bits are the section's own memory, so the pointer and the handle that keeps it alive go
    // to the image together.
    return std::make_unique<BitmapImage>(width, height, std::move(pixels), bits, opaque);
}

}

// Copies the pixels, so scan0 need not outlive the call. A null scan0 gives a bitmap that stays
// transparent black.
GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, Gdiplus::PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (bitmap == nullptr || format != Gdiplus::PixelFormat32bppARGB)
        return Gdiplus::InvalidParameter;
    // The stride describes the caller's memory; without it the bitmap's own rows are used.
    if (scan0 != nullptr && (stride % 4 != 0 || static_cast<std::int64_t>(stride) < std::int64_t{width} * 4))
        return Gdiplus::InvalidParameter;
    // A zero or negative width can get through the stride test above; it is refused here, before
    // any row is read.
    const Status sides = CheckSides(width, height);
    if (sides != Gdiplus::Ok)
        return sides;
    auto made = MakeBitmap(width, height, false);
    if (!made)
        return Gdiplus::OutOfMemory;
    if (scan0 != nullptr) {
        for (int y = 0; y < height; ++y) {
            const BYTE* from = scan0 + static_cast<std::ptrdiff_t>(y) * stride;
            std::uint32_t* out = made->Row(y);
            for (int x = 0; x < width; ++x) {
                std::uint32_t straight;
                // Copied bytewise because scan0 itself may be unaligned; only the stride is
                // checked to be a multiple of 4.
                std::memcpy(&straight, from + static_cast<std::ptrdiff_t>(x) * 4, sizeof straight);
                out[x] = platform::gdiplus::Premultiplied(straight);
            }
        }
    }
    *bitmap = platform::gdiplus::RegisterImage(std::move(made));
    return Gdiplus::Ok;
}

GpStatus GdipCreateBitmapFromGdiDib(const BITMAPINFO* info, void* bits, GpBitmap** bitmap)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (info == nullptr || bits == nullptr || bitmap == nullptr)
        return Gdiplus::InvalidParameter;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // Longer headers that begin with the same fields are accepted too, since the pixels come
    // through their own pointer.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biBitCount != 24 || header.biCompression != BI_RGB ||
        header.biPlanes != 1)
        return Gdiplus::InvalidParameter;
    const std::int64_t width = header.biWidth;
    const bool topDown = header.biHeight < 0;
    // Widened before the sign is changed: the lowest 32-bit height has no positive counterpart in
    // 32 bits. As 2147483648 it is then refused by CheckSides.
    const std::int64_t height = topDown ? -std::int64_t{header.biHeight} : std::int64_t{header.biHeight};
    const Status sides = CheckSides(width, height);
    if (sides != Gdiplus::Ok)
        return sides;
    auto made = MakeBitmap(static_cast<int>(width), static_cast<int>(height), true);
    if (!made)
        return Gdiplus::OutOfMemory;
    // DIB rows are padded to 4 bytes.
    const std::ptrdiff_t stride = (width * 3 + 3) / 4 * 4;
    const auto* source = static_cast<const BYTE*>(bits);
    for (std::int64_t y = 0; y < height; ++y) {
        // Bottom-up rows are read from the end. With width 5 the stride is 16, so in a bitmap of
        // height 2 the top row starts at byte 16.
        const BYTE* from = source + (topDown ? y : height - 1 - y) * stride;
        std::uint32_t* out = made->Row(static_cast<int>(y));
        // Source bytes come as blue, green, red: 10 20 30 in hex becomes 0xFF302010. Full alpha
        // makes the straight and premultiplied values equal, so no conversion is needed.
        for (std::int64_t x = 0; x < width; ++x, from += 3)
            out[x] = 0xFF000000u | (std::uint32_t{from[2]} << 16) | (std::uint32_t{from[1]} << 8) | from[0];
    }
    *bitmap = platform::gdiplus::RegisterImage(std::move(made));
    return Gdiplus::Ok;
}

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (graphics == nullptr)
        return Gdiplus::InvalidParameter;
    HDC dc = nullptr;
    const Status status = platform::gdiplus::WithMarked<platform::gdiplus::ImageObject>(
        image, [&](platform::gdiplus::ImageObject& found) {
            // Recording into a metafile is not done here.
            if (found.Kind() != platform::gdiplus::ObjectKind::Bitmap)
                return Gdiplus::NotImplemented;
            // The cast relies on the kind check just above. The context found here leaves the
            // lambda through the captured dc.
            dc = static_cast<BitmapObject&>(found).DrawingContext();
            return dc != nullptr ? Gdiplus::Ok : Gdiplus::OutOfMemory;
        });
    if (status != Gdiplus::Ok)
        return status;
    return GdipCreateFromHDC(dc, graphics);
}

GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* result, Gdiplus::ARGB background)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (result == nullptr)
        return Gdiplus::InvalidParameter;
    *result = nullptr;
    return platform::gdiplus::WithMarked<BitmapObject>(static_cast<GpImage*>(bitmap), [&](BitmapObject& found) {
        const int width = found.Width();
        const int height = found.Height();
        // The negative height asks for a top-down section, so its rows run in the same order as
        // the image's. At 32 bits a row has no padding, and row y starts y * width pixels in.
        const BITMAPINFO info = platform::DibInfo(width, -height, 32);
        void* bits = nullptr;
        const HBITMAP made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (made == nullptr)
            return Gdiplus::OutOfMemory;
        // Premultiplied once for all pixels, to match the form the image's rows are stored in.
        const std::uint32_t under = platform::gdiplus::Premultiplied(background);
        auto* out = static_cast<std::uint32_t*>(bits);
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* from = found.Row(y);
            std::uint32_t* to = out + static_cast<std::ptrdiff_t>(y) * width;
            for (int x = 0; x < width; ++x)
                to[x] = platform::gdiplus::BlendedOver(from[x], under);
        }
        *result = made;
        return Gdiplus::Ok;
    });
}
