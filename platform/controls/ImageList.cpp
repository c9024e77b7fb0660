/*
 * Keeps every image as 32-bit pixels in one memory block, and makes GDI bitmaps from that block
 * only when something needs them. Bitmaps and icons coming in are read into plain pixel arrays,
 * where masks and key colours turn into pixels of value 0, and are then stored at index * width *
 * height. Each edit marks the GDI copies stale; drawing and image information call MakeBitmaps
 * first, which rebuilds them if needed. Making an icon reads the pixels directly and leaves those
 * copies alone. The image count and the length of the pixel block must change together.
 */
#include "platform/controls/ImageList.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/ShapeFunctions.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace platform {

namespace {

// Set on pixels from sources without alpha of their own, since AlphaBlend would otherwise treat
// their top byte of 0 as fully transparent.
constexpr std::uint32_t kOpaqueAlpha = 0xFF000000u;
constexpr std::uint32_t kPixelColourBits = 0x00FFFFFFu;

// A bitmap's pixels, top row first, 0xAARRGGBB as a 32-bit DIB holds them.
struct BitmapPixels {
    int width = 0;
    int height = 0;
    bool deep = false;   // the bitmap had 32 bits a pixel, so its top bytes are alpha
    std::vector<std::uint32_t> pixels;

    // No range check: callers keep x below width and y below height.
    std::uint32_t At(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    // A 32-bit bitmap whose top bytes are all 0 counts as having no alpha; taken literally it
    // would be wholly invisible.
    bool HasAlpha() const
    {
        return deep && std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0; });
    }
};

// Reads any bitmap this process made. A monochrome one reads as white where its bits are 1.
std::optional<BitmapPixels> ReadBitmapPixels(HBITMAP bitmap)
{
    BITMAP description{};
    // Null, a handle GetObjectW can't describe and an empty bitmap all end here, so later code can
    // rely on positive sizes.
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof description, &description) <= 0 || description.bmWidth <= 0 ||
        description.bmHeight <= 0)
        return std::nullopt;
    BitmapPixels read;
    read.width = description.bmWidth;
    read.height = description.bmHeight;
    const std::size_t count = static_cast<std::size_t>(read.width) * static_cast<std::size_t>(read.height);
    read.pixels.assign(count, 0);
    if (description.bmBitsPixel == 32) {
        read.deep = true;
        const LONG bytes = static_cast<LONG>(count * 4);
        // A short read counts as failure, so a partly filled array never gets out.
        if (GetBitmapBits(bitmap, bytes, read.pixels.data()) != bytes)
            return std::nullopt;
        return read;
    }
    // Other depths are copied into a 32-bit section; a monochrome source takes black for 0 and
    // white for 1 from the destination's colours.
    const BITMAPINFO info = DibInfo(read.width, -read.height, 32);
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr)
        return std::nullopt;
    const HDC target = CreateCompatibleDC(nullptr);
    const HDC source = CreateCompatibleDC(nullptr);
    const HGDIOBJ oldTarget = SelectObject(target, section);
    const HGDIOBJ oldSource = SelectObject(source, bitmap);
    bool copied = false;
    // SelectObject answers null for a bitmap it can't select, for example one already selected
    // into another context; the read then fails through `copied`.
    if (oldTarget != nullptr && oldSource != nullptr) {
        SetTextColor(target, RGB(0, 0, 0));
        SetBkColor(target, RGB(255, 255, 255));
        copied = BitBlt(target, 0, 0, read.width, read.height, source, 0, 0, SRCCOPY) != FALSE;
        std::memcpy(read.pixels.data(), bits, count * 4);
    }
    // Both bitmaps leave their contexts before anything is deleted: a bitmap still selected can't
    // be deleted, and the caller's must be free for use again.
    if (oldSource != nullptr)
        SelectObject(source, oldSource);
    if (oldTarget != nullptr)
        SelectObject(target, oldTarget);
    DeleteDC(source);
    DeleteDC(target);
    DeleteObject(section);
    if (!copied)
        return std::nullopt;
    return read;
}

// The monochrome mask of `height` rows of pixels, 1 where a pixel is fully transparent.
HBITMAP MaskOf(const std::uint32_t* pixels, int width, int height)
{
    // Rows of whole 16-bit words, the leftmost pixel in the top bit.
    const int stride = (width + 15) / 16 * 2;
    // CreateBitmap expects each row padded to a 16-bit word: a width of 17 gives (17 + 15) / 16 *
    // 2 = 4 bytes. All bits start at 0, which means opaque.
    std::vector<BYTE> bits(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only an alpha of exactly 0 sets the bit; a half-transparent pixel counts as opaque
            // here. Pixel x = 9 lands in byte 1 as 0x80 >> 1 = 0x40.
            if ((pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] >>
                 24) == 0)
                bits[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    }
    return CreateBitmap(width, height, 1, 1, bits.data());
}

// COLORREF keeps red in the low byte while the pixels keep blue there, so the two ends swap:
// RGB(255, 128, 0), which is 0x000080FF, becomes 0x00FF8000. The top byte stays 0, so compare only
// with pixels masked by kPixelColourBits.
std::uint32_t ColourPixelOf(COLORREF colour)
{
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) | (static_cast<std::uint32_t>(GetGValue(colour)) << 8) |
           GetBValue(colour);
}

}

// Both sides must be positive, because Cut divides by m_cx; ImageList_Create refuses other sizes
// before it gets here.
ImageList::ImageList(int cx, int cy, UINT flags) : m_cx(cx), m_cy(cy), m_flags(flags)
{
}

// Turns a strip into separate images without touching the list, so a failure leaves the list as it
// was. The result is also empty when the strip is narrower than one image.
std::vector<ImageList::Pixels> ImageList::Cut(HBITMAP image, HBITMAP mask, COLORREF maskColor) const
{
    const std::optional<BitmapPixels> read = ReadBitmapPixels(image);
    if (!read)
        return {};
    std::optional<BitmapPixels> maskRead;
    // Without ILC_MASK the mask bitmap isn't even read, and the key colour is ignored below.
    if (HasMask() && mask != nullptr) {
        maskRead = ReadBitmapPixels(mask);
        if (!maskRead)
            return {};
    }
    // 0xFE drops the ILC_MASK bit, leaving the depth: flags 0x21 give 0x20, which is ILC_COLOR32.
    // Source alpha is kept only at that depth.
    const bool alpha = (m_flags & 0xFE) == ILC_COLOR32 && read->HasAlpha();
    const bool keyed = HasMask() && maskColor != CLR_NONE;
    const std::uint32_t key = ColourPixelOf(maskColor);
    // What rows below a short strip hold: transparent where the list can express that, otherwise
    // opaque black.
    const std::uint32_t blank = HasMask() || alpha ? 0 : kOpaqueAlpha;
    std::vector<Pixels> images;
    // A strip 50 wide cut at 16 gives 3 images; columns 48 and 49 are dropped.
    const int whole = read->width / m_cx;
    for (int k = 0; k < whole; ++k) {
        Pixels pixels(static_cast<std::size_t>(m_cx) * static_cast<std::size_t>(m_cy), blank);
        for (int y = 0; y < std::min(m_cy, read->height); ++y) {
            for (int x = 0; x < m_cx; ++x) {
                const int sx = k * m_cx + x;
                const std::uint32_t source = read->At(sx, y);
                std::uint32_t pixel = alpha ? source : (source & kPixelColourBits) | kOpaqueAlpha;
                if (keyed && (source & kPixelColourBits) == key)
                    pixel = 0;
                // A mask smaller than the strip makes nothing transparent outside its own area.
                // Its 1 bits were read as white, hence the comparison with all colour bits set.
                if (maskRead && sx < maskRead->width && y < maskRead->height &&
                    (maskRead->At(sx, y) & kPixelColourBits) == kPixelColourBits)
                    pixel = 0;
                pixels[static_cast<std::size_t>(y * m_cx + x)] = pixel;
            }
        }
        images.push_back(std::move(pixels));
    }
    return images;
}

int ImageList::Add(HBITMAP image, HBITMAP mask, COLORREF maskColor)
{
    const std::vector<Pixels> images = Cut(image, mask, maskColor);
    if (images.empty())
        return -1;
    // The first new image takes the old count as its index: adding 3 images to a list of 4 answers
    // 4 and leaves 7.
    const int first = m_count;
    for (const Pixels& pixels : images)
        m_pixels.insert(m_pixels.end(), pixels.begin(), pixels.end());
    m_count += static_cast<int>(images.size());
    Changed();
    return first;
}

bool ImageList::Replace(int index, HBITMAP image, HBITMAP mask)
{
    if (index < 0 || index >= m_count)
        return false;
    // Other images of a wider strip are cut but unused. CLR_NONE turns the key colour off, so only
    // the mask or alpha makes pixels transparent.
    const std::vector<Pixels> images = Cut(image, mask, CLR_NONE);
    if (images.empty())
        return false;
    std::copy(images.front().begin(), images.front().end(),
              m_pixels.begin() + static_cast<std::ptrdiff_t>(index) * m_cx * m_cy);
    Changed();
    return true;
}

int ImageList::ReplaceIcon(int index, HICON icon)
{
    if (index < -1 || index >= m_count)
        return -1;
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return -1;
    const std::optional<BitmapPixels> colour = info.hbmColor != nullptr ? ReadBitmapPixels(info.hbmColor) : std::nullopt;
    const std::optional<BitmapPixels> mask = ReadBitmapPixels(info.hbmMask);
    // GetIconInfo hands over new bitmaps that the caller must delete. Their pixels are already
    // copied, so they go before any failure return; afterwards hbmColor is only compared with
    // null.
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    if (!mask || (info.hbmColor != nullptr && !colour))
        return -1;
    // A monochrome icon's mask is twice its height: the AND mask above the image.
    const int width = mask->width;
    const int height = colour ? colour->height : mask->height / 2;
    if (height <= 0)
        return -1;
    // With real alpha in the colour bitmap the icon's mask is ignored; otherwise the mask decides
    // what is transparent.
    const bool alpha = colour && (m_flags & 0xFE) == ILC_COLOR32 && colour->HasAlpha();
    Pixels pixels(static_cast<std::size_t>(m_cx) * static_cast<std::size_t>(m_cy));
    for (int y = 0; y < m_cy; ++y) {
        // Scales by picking the nearest source pixel towards the top left: a 32-pixel icon in a
        // 16-pixel list takes source row 10 for row 5.
        const int sy = y * height / m_cy;
        for (int x = 0; x < m_cx; ++x) {
            const int sx = x * width / m_cx;
            const bool clear = (mask->At(sx, sy) & kPixelColourBits) == kPixelColourBits;
            std::uint32_t pixel = 0;
            if (colour) {
                // sx is scaled by the mask's width, so it is held inside the colour bitmap in case
                // that one is narrower.
                const std::uint32_t source = colour->At(std::min(sx, colour->width - 1), sy);
                pixel = alpha ? source : (source & kPixelColourBits) | kOpaqueAlpha;
            } else {
                // For a mask 32 x 64 the height is 32, so the image pixel of row 5 is read from
                // row 37.
                pixel = (mask->At(sx, sy + height) & kPixelColourBits) | kOpaqueAlpha;
            }
            if (!alpha && clear)
                pixel = HasMask() ? 0 : kOpaqueAlpha;
            pixels[static_cast<std::size_t>(y * m_cx + x)] = pixel;
        }
    }
    if (index == -1) {
        m_pixels.insert(m_pixels.end(), pixels.begin(), pixels.end());
        index = m_count++;
    } else {
        std::copy(pixels.begin(), pixels.end(), m_pixels.begin() + static_cast<std::ptrdiff_t>(index) * m_cx * m_cy);
    }
    Changed();
    return index;
}

bool ImageList::Remove(int index)
{
    if (index == -1) {
        m_pixels.clear();
        m_count = 0;
        Changed();
        return true;
    }
    if (index < 0 || index >= m_count)
        return false;
    const auto size = static_cast<std::ptrdiff_t>(m_cx) * m_cy;
    // Later images move down one place: after removing image 1, the former image 2 answers to
    // index 1.
    m_pixels.erase(m_pixels.begin() + index * size, m_pixels.begin() + (index + 1) * size);
    --m_count;
    Changed();
    return true;
}

bool ImageList::SetCount(int count)
{
    if (count < 0)
        return false;
    // Growing keeps the existing images and appends blanks; shrinking cuts from the end.
    const std::uint32_t blank = HasMask() || (m_flags & 0xFE) == ILC_COLOR32 ? 0 : kOpaqueAlpha;
    m_pixels.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(m_cx) * static_cast<std::size_t>(m_cy),
                    blank);
    m_count = count;
    Changed();
    return true;
}

// Must follow every edit of m_pixels, or drawing would go on using the old bitmaps. Nothing is
// freed until the next MakeBitmaps.
void ImageList::Changed()
{
    m_current = false;
}

// Answers whether m_dc holds an image bitmap matching m_pixels. An empty list gives false, and
// after a failure m_current stays false, so the next call tries again.
bool ImageList::MakeBitmaps()
{
    if (m_current)
        return true;
    if (!m_dc)
        m_dc.Reset(CreateCompatibleDC(nullptr));
    if (!m_dc)
        return false;
    // The old image has to leave the context first, because DeleteObject fails on a selected
    // bitmap.
    if (m_previous != nullptr) {
        SelectObject(m_dc.Get(), m_previous);
        m_previous = nullptr;
    }
    m_image.Reset();
    m_mask.Reset();
    if (m_count == 0)
        return false;
    const int height = m_cy * m_count;
    const BITMAPINFO info = DibInfo(m_cx, -height, 32);
    void* bits = nullptr;
    m_image.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!m_image)
        return false;
    // One copy is enough: rows of 32-bit pixels have no padding, and the negative height puts the
    // top row first, as in m_pixels.
    std::memcpy(bits, m_pixels.data(), m_pixels.size() * sizeof(std::uint32_t));
    if (HasMask()) {
        m_mask.Reset(MaskOf(m_pixels.data(), m_cx, height));
    }
    m_previous = SelectObject(m_dc.Get(), m_image.Get());
    m_current = m_previous != nullptr;
    return m_current;
}

// The bitmaps handed out still belong to the list, and the first rebuild after a change deletes
// them. With images 16 high, index 2 covers rows 32 to 48, the last excluded.
bool ImageList::Info(int index, IMAGEINFO* info)
{
    if (info == nullptr || index < 0 || index >= m_count || !MakeBitmaps())
        return false;
    *info = IMAGEINFO{};
    info->hbmImage = m_image.Get();
    info->hbmMask = m_mask.Get();
    info->rcImage = RECT{0, index * m_cy, m_cx, (index + 1) * m_cy};
    return true;
}

HICON ImageList::Icon(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    const BITMAPINFO info = DibInfo(m_cx, -m_cy, 32);
    void* bits = nullptr;
    const GdiHandle<HBITMAP> colour(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!colour)
        return nullptr;
    const std::size_t count = static_cast<std::size_t>(m_cx) * static_cast<std::size_t>(m_cy);
    const std::uint32_t* image = m_pixels.data() + static_cast<std::size_t>(index) * count;
    std::memcpy(bits, image, count * sizeof(std::uint32_t));
    // CreateIconIndirect copies both bitmaps, so these handles may free theirs on return.
    const GdiHandle<HBITMAP> mask(MaskOf(image, m_cx, m_cy));
    if (!mask)
        return nullptr;
    ICONINFO icon{TRUE, 0, 0, mask.Get(), colour.Get()};
    return CreateIconIndirect(&icon);
}

bool ImageList::Draw(int index, HDC dc, int x, int y, int dx, int dy, COLORREF background, UINT style)
{
    if (index < 0 || index >= m_count || !MakeBitmaps())
        return false;
    // Zero or a negative size means the image's own side.
    const int width = dx > 0 ? dx : m_cx;
    const int height = dy > 0 ? dy : m_cy;
    // The list's own background is none, so CLR_DEFAULT draws transparently as CLR_NONE does.
    if ((style & ILD_TRANSPARENT) == 0 && background != CLR_NONE && background != CLR_DEFAULT) {
        const HBRUSH brush = CreateSolidBrush(background);
        const RECT area{x, y, x + width, y + height};
        FillRect(dc, &area, brush);
        DeleteObject(brush);
    }
    // The constant alpha of 255 leaves the blending to each pixel's own alpha, so pixels of value
    // 0 show the background just filled, or the destination if none was.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return AlphaBlend(dc, x, y, width, height, m_dc.Get(), 0, index * m_cy, m_cx, m_cy, blend) != FALSE;
}

}
