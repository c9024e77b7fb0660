#pragma once
// A 32-bit top-down DIB section selected into a memory DC of its own, for drawing code of this
// folder that reads and writes pixels: a DC's area copied out and back, a picture made pixel by
// pixel and blended in. Pixels are 0xAARRGGBB words, rows `Stride()` bytes apart.
#include "platform/base/Types.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"

#include <cstdint>

namespace platform {

class PixelBuffer {
public:
    // Empty (Valid() false) when the sides are not positive or the bitmap cannot be made.
    PixelBuffer(int width, int height);
    // Takes over `bitmap`, a 32-bit DIB section whose rows run top-down; empty (and the bitmap
    // deleted) when it is not one.
    explicit PixelBuffer(HBITMAP bitmap);
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    bool Valid() const { return m_bits != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Stride() const { return m_width * 4; }
    std::uint32_t* Bits() const { return m_bits; }
    std::uint32_t* Row(int y) const { return m_bits + static_cast<std::ptrdiff_t>(y) * m_width; }
    HDC Dc() const { return m_dc.Get(); }
    HBITMAP Bitmap() const { return m_bitmap.Get(); }
    // Gives the bitmap to the caller, who deletes it; the buffer is empty afterwards.
    HBITMAP Release();

private:
    // Selects the DIB section `bitmap` into a memory DC of the buffer's own; the buffer stays
    // empty (and the bitmap is deleted) when no DC can be made.
    void Adopt(GdiHandle<HBITMAP> bitmap, int width, int height, void* bits);

    int m_width = 0;
    int m_height = 0;
    GdiHandle<HBITMAP> m_bitmap;
    // Declared after the bitmap so that it goes first: DeleteDC gives the bitmap up.
    GdiHandle<HDC, &DeleteDC> m_dc;
    std::uint32_t* m_bits = nullptr;
};

}
