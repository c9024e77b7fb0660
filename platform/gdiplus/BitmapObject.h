#pragma once
// The bitmap behind a GpBitmap handle: premultiplied 32-bit pixels, top row first, in a DIB
// section of the drawing module whose surface keeps alpha, so that a graphics on the bitmap
// draws through the module's device contexts like any other. Internal to the module.
#include "platform/gdi/GdiHandle.h"
#include "platform/gdiplus/GdiplusImageObjects.h"

#include <cstdint>

namespace platform::gdiplus {

class BitmapObject : public ImageObject {
public:
    // `pixels`: a section made by CreateAlphaSection, its bits at `bits`. `opaque`: made from a
    // DIB without alpha, which is what the encoder writes.
    BitmapObject(int width, int height, GdiHandle<HBITMAP> pixels, void* bits, bool opaque)
        : ImageObject(ObjectKind::Bitmap, width, height), m_pixels(std::move(pixels)),
          m_bits(static_cast<std::uint32_t*>(bits)), m_opaque(opaque)
    {
    }

    static bool Accepts(ObjectKind kind) { return kind == ObjectKind::Bitmap; }

    bool IsOpaque() const { return m_opaque; }
    HBITMAP Pixels() const { return m_pixels.Get(); }
    // Row y of the premultiplied 0xAARRGGBB pixels, Width() of them.
    std::uint32_t* Row(int y) const { return m_bits + static_cast<std::ptrdiff_t>(y) * Width(); }

    // The memory DC that graphics on the bitmap draw through, made at the first call; null when
    // it cannot be made. It goes with the bitmap, so that graphics left over answer Win32Error.
    HDC DrawingContext();

private:
    GdiHandle<HBITMAP> m_pixels;
    std::uint32_t* m_bits;   // m_pixels' bits, which live as long as it
    const bool m_opaque;
    // Declared after m_pixels: the DC goes first, giving the section up.
    GdiHandle<HDC, &DeleteDC> m_dc;
};

using BitmapImage = ImageOf<GpBitmap, BitmapObject>;

}
