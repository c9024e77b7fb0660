#pragma once
// The object behind an HIMAGELIST: its images as premultiplied 32-bit pixels, one below the
// other, and the bitmaps drawing and GetImageInfo use, made again from them after a change.
#include "platform/controls/ImageListFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"

#include <cstdint>
#include <vector>

namespace platform {

class ImageList {
public:
    ImageList(int cx, int cy, UINT flags);
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    int Count() const { return m_count; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    bool HasMask() const { return (m_flags & ILC_MASK) != 0; }

    // Append the images of a strip; the first index or -1. `mask` (monochrome, 1 transparent)
    // or `maskColor` (CLR_NONE: none) say which pixels are transparent.
    int Add(HBITMAP image, HBITMAP mask, COLORREF maskColor);
    bool Replace(int index, HBITMAP image, HBITMAP mask);
    // -1 appends.
    int ReplaceIcon(int index, HICON icon);
    // -1 removes every image.
    bool Remove(int index);
    bool SetCount(int count);
    bool Info(int index, IMAGEINFO* info);
    // A new icon of image `index`; null for a bad index.
    HICON Icon(int index) const;
    bool Draw(int index, HDC dc, int x, int y, int dx, int dy, COLORREF background, UINT style);

private:
    using Pixels = std::vector<std::uint32_t>;
    // The strip's whole images, each cx x cy premultiplied pixels; empty for a bad bitmap.
    std::vector<Pixels> Cut(HBITMAP image, HBITMAP mask, COLORREF maskColor) const;
    void Changed();
    bool MakeBitmaps();

    int m_cx;
    int m_cy;
    UINT m_flags;
    int m_count = 0;
    Pixels m_pixels;   // m_count images, one below the other
    // Made on demand from m_pixels: a 32-bit top-down DIB section selected into m_dc, and the
    // monochrome mask of GetImageInfo. The context is declared last so that it goes first:
    // DeleteDC gives the image up, which can then be deleted.
    GdiHandle<HBITMAP> m_image;
    GdiHandle<HBITMAP> m_mask;
    GdiHandle<HDC, &DeleteDC> m_dc;
    HGDIOBJ m_previous = nullptr;   // the context's own first bitmap, which dies with it
    bool m_current = false;
};

}
