#pragma once
// The bitmap object behind an HBITMAP: its pixels in their own format (what GetBitmapBits and a
// DIB section's bits show) and the 32-bit surface that drawing goes through. Internal to the
// drawing module.
#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
};
using UniqueSurface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// How a bitmap keeps its pixels.
struct BitmapLayout {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;      // 1, 4, 8, 24 or 32
    bool topDown = true;        // false: the first stored row is the bottom one
    bool dibSection = false;    // bits visible to the program through bmBits
    int strideAlignment = 4;    // bytes a row is padded to: 4 for DIBs, 2 for device bitmaps
    // 32-bit top-down only: the top byte is premultiplied alpha that drawing composites into,
    // as the anti-aliased layer's images need; elsewhere drawing leaves it undefined.
    bool alpha = false;
};

class Bitmap final : public GdiObject {
public:
    // Null when the layout's sides or byte size overflow 32 bits, a side exceeds what a
    // surface can hold, or memory runs out (the error is set). `colors` is the colour table of
    // 1-, 4- and 8-bit bitmaps.
    static std::unique_ptr<Bitmap> Make(const BitmapLayout& layout, std::vector<RGBQUAD> colors);
    // Whether Make accepts the layout's sides; the bytes of a row, or 0 (ERROR_INVALID_PARAMETER)
    // when it does not.
    static int StrideOf(const BitmapLayout& layout);
    ~Bitmap() override;

    DWORD GetType() const override { return OBJ_BITMAP; }
    const void* GetDescription() const override { return &m_description; }
    int GetDescriptionSize() const override { return sizeof m_description; }

    int Width() const { return m_layout.width; }
    int Height() const { return m_layout.height; }
    int BitsPerPixel() const { return m_layout.bitsPerPixel; }
    const BitmapLayout& Layout() const { return m_layout; }
    const std::vector<RGBQUAD>& Colors() const { return m_colors; }
    // The pixels as stored: Stride() bytes a row, rows in the stored order.
    BYTE* Bits() { return m_bits; }
    const BYTE* Bits() const { return m_bits; }
    int Stride() const { return m_stride; }
    std::size_t ByteSize() const { return static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(m_layout.height); }
    // Row y counted from the top, whatever the stored order.
    BYTE* Row(int y);

    // A bitmap is selected into at most one device context at a time. False when another
    // holds it.
    bool Claim(HDC dc);
    void Release(HDC dc);

    // The 32-bit surface (0x00RRGGBB a pixel, top byte kept as the bits hold it, or 0xAARRGGBB
    // premultiplied for a layout with alpha) that drawing goes through. For 32-bit top-down
    // bitmaps it is the bits themselves; for the others a copy, brought up to date for an area
    // by Load and written back by Store. Load before reading or drawing an area, Store after
    // changing it. The area is clipped to the bitmap.
    cairo_surface_t* Surface() const { return m_surface.get(); }
    std::uint32_t* SurfacePixels() const;
    int SurfaceStride() const;   // bytes
    void Load(const RECT& area);
    void Store(const RECT& area);

private:
    Bitmap(const BitmapLayout& layout, std::vector<RGBQUAD> colors);
    bool IsDirect() const;
    BYTE NearestColorIndex(std::uint32_t pixel);

    const BitmapLayout m_layout;
    std::vector<RGBQUAD> m_colors;
    int m_stride = 0;
    std::unique_ptr<std::uint32_t[]> m_storage;   // 4-byte aligned, as surfaces need
    BYTE* m_bits = nullptr;
    UniqueSurface m_surface;
    std::unique_ptr<std::uint32_t[]> m_shadow;   // the surface's pixels when not the bits
    BITMAP m_description{};

    std::mutex m_lock;   // Guards m_owner.
    HDC m_owner = nullptr;

    // Colours written back into a colour table, by the colour last asked: drawing repeats a
    // few colours, and the nearest-entry search is a scan of the table.
    std::uint32_t m_lastPixel = 0;
    BYTE m_lastIndex = 0;
    bool m_hasLast = false;
};

// The area's intersection with a width x height rectangle at the origin.
RECT ClipToSize(const RECT& area, int width, int height);

// A 32-bit top-down DIB section whose top byte is premultiplied alpha (see BitmapLayout),
// transparent black, its bits at *bits. Null as CreateDIBSection fails.
HBITMAP CreateAlphaSection(int width, int height, void** bits);

}
