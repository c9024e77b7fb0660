/*
 * Turns bitmaps into one pixel strip and blends cells of it onto a DC. A loaded picture is copied
 * to a 32-bit buffer, scaled if asked for, and passed to TakeStrip, which clears the transparent
 * colour, joins the cells to the held ones and swaps in the result. A cell's column is its index
 * times the image width, so the image size must stay positive. The grey strip is a cache of the
 * colour strip: it is dropped when pixels change and rebuilt by a disabled Draw. Public methods
 * touching the strip take the guard, and private helpers rely on it.
 */
#include "platform/mfc/bars/CMFCToolBarImages.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/looks/CDrawingManager.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/PixelBuffer.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <span>

const CRuntimeClass CMFCToolBarImages::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCToolBarImages, CObject>("CMFCToolBarImages");

namespace {

// Atomic because it is read and written without the strip lock.
std::atomic<int> g_disabledLuminance{50};

// The one lock of every strip's drawing context while strips are drawn from several threads.
std::recursive_mutex& StripLock()
{
    // Recursive because guarded methods call each other: ReplaceImages holds the lock while
    // GetCount, SmoothResize and AddEmptyImages take it again. As a local static it is built on
    // first use, even when threads race for it.
    static std::recursive_mutex lock;
    return lock;
}

// Takes the strip lock for its scope, but only when multi-threaded use is switched on.
class StripGuard {
public:
    StripGuard()
    {
        // The switch is read once, here. Release depends on whether the lock was really taken, so
        // flipping the switch during a guarded call cannot unbalance it.
        if (GetMultiThreadedToolbarImages())
            m_lock.emplace(StripLock());
    }

private:
    std::optional<std::unique_lock<std::recursive_mutex>> m_lock;
};

using Buffer = std::unique_ptr<platform::PixelBuffer>;

// Gives a buffer of zeroed, and so fully transparent, pixels, or null when the bitmap could not be
// made. Callers depend on the zeroes for rows and cells they do not fill.
Buffer MakeBuffer(int width, int height)
{
    auto buffer = std::make_unique<platform::PixelBuffer>(width, height);
    if (!buffer->Valid())
        return nullptr;
    std::memset(buffer->Bits(), 0, static_cast<std::size_t>(buffer->Stride()) * static_cast<std::size_t>(height));
    return buffer;
}

// A 32-bit copy of any bitmap the GDI reads (a 32-bit DIB section is copied with its alpha).
Buffer CopyOfBitmap(HBITMAP bitmap)
{
    BITMAP description{};
    // Rejects a null handle, a handle that is no bitmap, and empty dimensions before any buffer is
    // made.
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof description, &description) != sizeof description ||
        description.bmWidth <= 0 || description.bmHeight <= 0)
        return nullptr;
    Buffer copy = MakeBuffer(description.bmWidth, description.bmHeight);
    if (copy == nullptr)
        return nullptr;
    // Only a DIB section exposes its bits, so a 32-bit device-dependent bitmap takes the blit path
    // below and comes out opaque.
    if (description.bmBits != nullptr && description.bmBitsPixel == 32) {
        const auto* from = static_cast<const std::uint8_t*>(description.bmBits);
        // The pictures of this layer are top-down DIB sections.
        for (int y = 0; y < copy->Height(); ++y)
            std::memcpy(copy->Row(y), from + static_cast<std::ptrdiff_t>(y) * description.bmWidthBytes,
                        static_cast<std::size_t>(copy->Stride()));
        return copy;
    }
    const HDC source = CreateCompatibleDC(nullptr);
    // A DC must not be deleted with a foreign bitmap selected, so the earlier one is kept and
    // selected back before DeleteDC.
    const HGDIOBJ previous = SelectObject(source, bitmap);
    BitBlt(copy->Dc(), 0, 0, copy->Width(), copy->Height(), source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
    // A blit of a picture without alpha leaves the alpha byte to the GDI: every pixel is opaque.
    for (int y = 0; y < copy->Height(); ++y)
        for (std::uint32_t& pixel : std::span(copy->Row(y), static_cast<std::size_t>(copy->Width())))
            pixel |= 0xFF000000u;
    return copy;
}

std::uint32_t Channel(std::uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFFu;
}

// One image cell of `from` (at fromX, size fromSize) scaled bilinearly into `to` at toX.
void ScaleCell(const platform::PixelBuffer& from, int fromX, CSize fromSize, platform::PixelBuffer& to, int toX,
               CSize toSize)
{
    // Each target pixel centre is mapped back into the source cell. From 16 to 24 pixels, x = 1
    // maps to 1.5 * 16 / 24 - 0.5 = 0.5, an even mix of columns 0 and 1; x = 0 maps to -0.17 and x
    // = 23 to 15.17, which clamp to 0 and 15. The clamps keep sampling inside the cell. The source
    // must have at least fromSize.cy rows, which callers check first.
    for (int y = 0; y < toSize.cy; ++y) {
        const double sy = std::clamp((y + 0.5) * fromSize.cy / toSize.cy - 0.5, 0.0, fromSize.cy - 1.0);
        const int y0 = static_cast<int>(sy);
        const int y1 = std::min(y0 + 1, fromSize.cy - 1);
        const double fy = sy - y0;
        for (int x = 0; x < toSize.cx; ++x) {
            const double sx = std::clamp((x + 0.5) * fromSize.cx / toSize.cx - 0.5, 0.0, fromSize.cx - 1.0);
            const int x0 = static_cast<int>(sx);
            const int x1 = std::min(x0 + 1, fromSize.cx - 1);
            const double fx = sx - x0;
            const std::uint32_t p00 = from.Row(y0)[fromX + x0];
            const std::uint32_t p01 = from.Row(y0)[fromX + x1];
            const std::uint32_t p10 = from.Row(y1)[fromX + x0];
            const std::uint32_t p11 = from.Row(y1)[fromX + x1];
            std::uint32_t result = 0;
            // Alpha is interpolated just like the colour channels, which suits premultiplied
            // pixels: a transparent neighbour adds no colour of its own.
            for (int shift = 0; shift < 32; shift += 8) {
                const double top = Channel(p00, shift) * (1 - fx) + Channel(p01, shift) * fx;
                const double bottom = Channel(p10, shift) * (1 - fx) + Channel(p11, shift) * fx;
                const auto value = static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy));
                result |= std::min<std::uint32_t>(value, 255u) << shift;
            }
            to.Row(y)[toX + x] = result;
        }
    }
}

}

CMFCToolBarImages::CMFCToolBarImages() = default;
CMFCToolBarImages::~CMFCToolBarImages()
{
    // The strips are released by hand while the guard lives; left to the member destructors, they
    // would go after the lock had been given up.
    StripGuard guard;
    m_strip.reset();
    m_grayStrip.reset();
}

void CMFCToolBarImages::SetDisabledImageLuminance(int percent)
{
    // Existing grey copies are not touched. Draw compares the value each was made with and
    // rebuilds it on the next disabled draw.
    g_disabledLuminance = std::clamp(percent, 0, 100);
}

int CMFCToolBarImages::GetDisabledImageLuminance()
{
    return g_disabledLuminance;
}

void CMFCToolBarImages::SetImageSize(CSize size)
{
    StripGuard guard;
    // A size that is not positive is ignored, since TakeStrip, Load and SmoothResize divide by the
    // width.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    m_sizeImage = size;
    DropGrayCopy();
}

int CMFCToolBarImages::GetCount() const
{
    StripGuard guard;
    if (m_strip == nullptr || m_sizeImage.cx <= 0)
        return 0;
    // Rounds down: a strip 100 pixels wide with images of 16 counts 6, and the last 4 columns are
    // unreachable.
    return m_strip->Width() / m_sizeImage.cx;
}

void CMFCToolBarImages::DropGrayCopy()
{
    // The luminance is reset with the copy, so the pair never describes a strip that is gone.
    m_grayStrip.reset();
    m_grayLuminance = -1;
}

void CMFCToolBarImages::Clear()
{
    StripGuard guard;
    m_strip.reset();
    DropGrayCopy();
    // The scale describes the dropped pixels, so it returns to 1; the transparent colour stays, as
    // does the size.
    m_dblScale = 1.0;
}

void CMFCToolBarImages::MakeTransparent(platform::PixelBuffer& strip) const
{
    const std::size_t count = static_cast<std::size_t>(strip.Width()) * static_cast<std::size_t>(strip.Height());
    std::span pixels(strip.Bits(), count);
    // A single pixel that is not fully opaque is enough to leave the whole strip alone, even where
    // it holds the transparent colour.
    if (std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t pixel) { return (pixel >> 24) != 0xFFu; }))
        return;   // The strip has alpha of its own.
    // A COLORREF keeps red in its low byte while the strip keeps it in bits 16 to 23, so the
    // channels are repacked. RGB(255, 0, 255) becomes 0xFFFF00FF, and only exact matches are
    // cleared.
    const std::uint32_t key = 0xFF000000u | (GetRValue(m_clrTransparent) << 16) |
                              (GetGValue(m_clrTransparent) << 8) | GetBValue(m_clrTransparent);
    for (std::uint32_t& pixel : pixels)
        if (pixel == key)
            pixel = 0;
}

void CMFCToolBarImages::TakeStrip(Buffer strip, bool add)
{
    MakeTransparent(*strip);
    const int cellWidth = m_sizeImage.cx;
    // With 3 images held, a cell width of 16 and a new strip 40 wide, kept is 3 and added is 40 /
    // 16 = 2. The merged strip is 80 wide, and the new images start at column 48.
    const int kept = add && m_strip != nullptr ? m_strip->Width() / cellWidth : 0;
    const int added = strip->Width() / cellWidth;
    const int height = m_sizeImage.cy;
    // The minimum width of 1 avoids asking for an empty bitmap; when there are no images at all,
    // that placeholder is dropped again below.
    Buffer merged = MakeBuffer(std::max(1, (kept + added) * cellWidth), height);
    if (merged == nullptr)
        return;
    // Each source may have fewer or more rows than the image height. Surplus rows are cut, and
    // absent ones stay transparent from MakeBuffer.
    const int keptRows = kept > 0 ? std::min(height, m_strip->Height()) : 0;
    for (int y = 0; y < keptRows; ++y)
        std::memcpy(merged->Row(y), m_strip->Row(y), static_cast<std::size_t>(kept * cellWidth) * 4);
    const int addedRows = std::min(height, strip->Height());
    for (int y = 0; y < addedRows; ++y)
        std::memcpy(merged->Row(y) + kept * cellWidth, strip->Row(y), static_cast<std::size_t>(added * cellWidth) * 4);
    if (kept + added == 0)
        merged.reset();
    m_strip = std::move(merged);
    DropGrayCopy();
}

BOOL CMFCToolBarImages::AddBitmap(HBITMAP bitmap, BOOL add)
{
    StripGuard guard;
    // The copy is made before the held strip is touched, so an unreadable bitmap changes nothing.
    Buffer strip = CopyOfBitmap(bitmap);
    if (strip == nullptr)
        return FALSE;
    TakeStrip(std::move(strip), add != FALSE);
    return TRUE;
}

BOOL CMFCToolBarImages::Load(UINT resourceId, HINSTANCE module, BOOL add)
{
    // A resource number travels in 16 bits; a larger one would be truncated by the WORD cast and
    // could name another resource.
    if (resourceId == 0 || resourceId > 0xFFFF)
        return FALSE;
    if (module == nullptr)
        module = AfxGetResourceHandle();
    const LPCWSTR name = MAKEINTRESOURCEW(static_cast<WORD>(resourceId));
    HBITMAP picture = platform::LoadPngResource(module, name, RT_BITMAP);
    if (picture == nullptr)
        picture = platform::LoadPngResource(module, name, L"PNG");
    if (picture == nullptr)
        return FALSE;
    Buffer strip = CopyOfBitmap(picture);
    // The loaded bitmap is owned here and no longer needed once copied, so it goes before the
    // failure check to avoid a leak on either path.
    DeleteObject(picture);
    if (strip == nullptr)
        return FALSE;

    // Locking can wait until here because the steps above use only local data.
    StripGuard guard;
    const bool adding = add != FALSE && m_strip != nullptr;
    const double scale = GetGlobalData().GetImageScale();
    if (GetAutomaticImageScaling() && scale > 0 && std::abs(scale - 1.0) > 1e-9) {
        // Scale cell by cell, so that no image bleeds into its neighbours.
        const CSize from = m_sizeImage;
        // Truncates: 16 x 15 at scale 1.5 becomes 24 x 22. A fresh strip of four images, 64 x 15,
        // is then scaled to 96 x 22, and the image size follows so that TakeStrip cuts it into
        // four again.
        const CSize to{std::max(1, static_cast<int>(from.cx * scale)), std::max(1, static_cast<int>(from.cy * scale))};
        const int cells = strip->Width() / from.cx;
        Buffer scaled = cells > 0 ? MakeBuffer(cells * to.cx, to.cy) : nullptr;
        if (scaled != nullptr && strip->Height() >= from.cy) {
            for (int i = 0; i < cells; ++i)
                ScaleCell(*strip, i * from.cx, from, *scaled, i * to.cx, to);
            strip = std::move(scaled);
            if (!adding) {
                m_sizeImage = to;
                m_dblScale = scale;
            }
        }
    }
    TakeStrip(std::move(strip), adding);
    return TRUE;
}

void CMFCToolBarImages::AddEmptyImages(int count)
{
    if (count <= 0)
        return;
    StripGuard guard;
    Buffer empty = MakeBuffer(count * m_sizeImage.cx, m_sizeImage.cy);
    if (empty == nullptr)
        return;
    // Nothing in it is of the transparent colour: the strip keeps its transparent pixels.
    TakeStrip(std::move(empty), true);
}

BOOL CMFCToolBarImages::CopyTo(CMFCToolBarImages& destination) const
{
    // Without this test a self-copy would reset the very strip it is about to read.
    if (&destination == this)
        return TRUE;
    StripGuard guard;
    // The grey copy is not carried over; the destination makes its own when needed. If the new
    // buffer cannot be made, the destination is left empty but already has this strip's size,
    // colour and scale.
    destination.m_strip.reset();
    destination.DropGrayCopy();
    destination.m_sizeImage = m_sizeImage;
    destination.m_clrTransparent = m_clrTransparent;
    destination.m_dblScale = m_dblScale;
    if (m_strip == nullptr)
        return TRUE;
    Buffer copy = MakeBuffer(m_strip->Width(), m_strip->Height());
    if (copy == nullptr)
        return FALSE;
    std::memcpy(copy->Bits(), m_strip->Bits(), static_cast<std::size_t>(m_strip->Stride()) * m_strip->Height());
    destination.m_strip = std::move(copy);
    return TRUE;
}

BOOL CMFCToolBarImages::SmoothResize(double scale)
{
    // Written as a negation so that a NaN is refused too.
    if (!(scale > 0))
        return FALSE;
    StripGuard guard;
    const CSize from = m_sizeImage;
    const CSize to{std::max(1, static_cast<int>(from.cx * scale)), std::max(1, static_cast<int>(from.cy * scale))};
    if (m_strip != nullptr) {
        const int cells = m_strip->Width() / from.cx;
        // The buffer is made before any member changes, so a failure returns with strip and size
        // as they were.
        Buffer scaled = MakeBuffer(std::max(1, cells) * to.cx, to.cy);
        if (scaled == nullptr)
            return FALSE;
        for (int i = 0; i < cells && m_strip->Height() >= from.cy; ++i)
            ScaleCell(*m_strip, i * from.cx, from, *scaled, i * to.cx, to);
        m_strip = cells > 0 ? std::move(scaled) : nullptr;
    }
    m_sizeImage = to;
    // Scales multiply up: 1.5 followed by 2 gives 3.
    m_dblScale *= scale;
    DropGrayCopy();
    return TRUE;
}

BOOL CMFCToolBarImages::ReplaceImages(int first, const CMFCToolBarImages& source)
{
    if (&source == this)
        return FALSE;
    StripGuard guard;
    const int count = GetCount();
    const int sourceCount = source.GetCount();
    // An index equal to the count is allowed and appends; for an empty strip that means 0 is the
    // only valid one.
    if (first < 0 || first > count || sourceCount == 0)
        return FALSE;
    if (source.m_sizeImage != m_sizeImage) {
        // The factor comes from the widths alone, so the heights may still differ. Going from 16 x
        // 15 to 24 x 24 scales by 1.5 to 24 x 22, and the block below then adds two transparent
        // rows.
        const double scale = static_cast<double>(source.m_sizeImage.cx) / m_sizeImage.cx;
        if (!SmoothResize(scale))
            return FALSE;
        m_sizeImage = source.m_sizeImage;   // the exact size, whatever the rounding
        if (m_strip != nullptr && m_strip->Height() != m_sizeImage.cy) {
            Buffer sized = MakeBuffer(m_strip->Width(), m_sizeImage.cy);
            if (sized == nullptr)
                return FALSE;
            for (int y = 0; y < std::min(m_sizeImage.cy, m_strip->Height()); ++y)
                std::memcpy(sized->Row(y), m_strip->Row(y), static_cast<std::size_t>(m_strip->Stride()));
            m_strip = std::move(sized);
        }
    }
    // With 5 images held, first 4 and 3 source images, the total is max(5, 7) = 7, so two empty
    // images are added before the copy. When the source ends earlier, the images behind it stay.
    const int total = std::max(count, first + sourceCount);
    if (total > count)
        AddEmptyImages(total - count);
    const int cell = m_sizeImage.cx;
    // Either strip may hold fewer rows than the image height (a height set after loading).
    const int rows = std::min({m_sizeImage.cy, m_strip->Height(), source.m_strip->Height()});
    for (int y = 0; y < rows; ++y)
        std::memcpy(m_strip->Row(y) + first * cell, source.m_strip->Row(y),
                    static_cast<std::size_t>(sourceCount * cell) * 4);
    DropGrayCopy();
    return TRUE;
}

BYTE CMFCToolBarImages::GrayOf(COLORREF color, int luminancePercent)
{
    const int light = std::clamp(luminancePercent, 0, 100);
    const int luminance = CDrawingManager::Luminance(color);
    // Adding 50 before the division rounds to nearest. Luminance 100 at 50 percent gives 100 +
    // (155 * 50 + 50) / 100 = 178; 0 percent keeps the luminance and 100 percent gives white.
    return static_cast<BYTE>(luminance + ((255 - luminance) * light + 50) / 100);
}

namespace {

// Premultiplied pixels: the grey is taken of the straight colour and premultiplied again.
void GrayPixels(platform::PixelBuffer& strip, int luminancePercent)
{
    const std::size_t count = static_cast<std::size_t>(strip.Width()) * static_cast<std::size_t>(strip.Height());
    for (std::uint32_t& pixel : std::span(strip.Bits(), count)) {
        const std::uint32_t alpha = pixel >> 24;
        // Skipping fully transparent pixels also avoids dividing by an alpha of zero.
        if (alpha == 0)
            continue;
        // For alpha 128, a stored channel of 64 is (64 * 255 + 64) / 128 = 128 when straight. If
        // the grey then comes out as 192, it is stored as (192 * 128 + 127) / 255 = 96, again
        // below alpha as premultiplied pixels require.
        const auto straight = [&](int shift) { return std::min<std::uint32_t>(255, (Channel(pixel, shift) * 255 + alpha / 2) / alpha); };
        const BYTE grey = CMFCToolBarImages::GrayOf(RGB(straight(16), straight(8), straight(0)), luminancePercent);
        const std::uint32_t value = (grey * alpha + 127) / 255;
        pixel = (alpha << 24) | (value << 16) | (value << 8) | value;
    }
}

}

BOOL CMFCToolBarImages::GrayImages(int luminancePercent)
{
    StripGuard guard;
    if (m_strip == nullptr)
        return FALSE;
    // The colour pixels are overwritten and cannot be recovered from this object. A grey copy made
    // from them would be stale, hence the drop.
    GrayPixels(*m_strip, luminancePercent);
    DropGrayCopy();
    return TRUE;
}

BOOL CMFCToolBarImages::Draw(CDC* dc, int x, int y, int index, BOOL, BOOL disabled, BYTE alpha)
{
    StripGuard guard;
    if (dc == nullptr || m_strip == nullptr || index < 0 || index >= GetCount())
        return FALSE;
    platform::PixelBuffer* source = m_strip.get();
    if (disabled != FALSE) {
        const int luminance = GetDisabledImageLuminance();
        // The copy is reused until the strip changes or the process-wide luminance moves, so
        // repeated disabled draws cost no more than ordinary ones.
        if (m_grayStrip == nullptr || m_grayLuminance != luminance) {
            m_grayStrip = MakeBuffer(m_strip->Width(), m_strip->Height());
            if (m_grayStrip != nullptr) {
                std::memcpy(m_grayStrip->Bits(), m_strip->Bits(),
                            static_cast<std::size_t>(m_strip->Stride()) * m_strip->Height());
                GrayPixels(*m_grayStrip, luminance);
                m_grayLuminance = luminance;
            }
        }
        // If no grey buffer could be made, the image is drawn in colour rather than not at all.
        if (m_grayStrip != nullptr)
            source = m_grayStrip.get();
    }
    // AC_SRC_ALPHA expects premultiplied pixels, the form the strip is kept in; the constant alpha
    // is applied on top of each pixel's own.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    // AlphaBlend fails when the source rectangle reaches outside the bitmap, so a strip lower than
    // the image size is drawn only as far as it has rows.
    const int height = std::min(m_sizeImage.cy, source->Height());
    return ::AlphaBlend(dc->GetSafeHdc(), x, y, m_sizeImage.cx, height, source->Dc(), index * m_sizeImage.cx, 0,
                        m_sizeImage.cx, height, blend);
}

DWORD CMFCToolBarImages::GetImagePixel(int index, int x, int y) const
{
    StripGuard guard;
    // The result 0 is also what a fully transparent pixel returns, so callers cannot tell the two
    // apart by value.
    if (m_strip == nullptr || index < 0 || index >= GetCount() || x < 0 || y < 0 || x >= m_sizeImage.cx ||
        y >= std::min(m_sizeImage.cy, m_strip->Height()))
        return 0;
    return m_strip->Row(y)[index * m_sizeImage.cx + x];
}

HICON CMFCToolBarImages::ExtractIcon(int index)
{
    StripGuard guard;
    if (m_strip == nullptr || index < 0 || index >= GetCount())
        return nullptr;
    platform::PixelBuffer colour(m_sizeImage.cx, m_sizeImage.cy);
    if (!colour.Valid())
        return nullptr;
    // This buffer does not come from MakeBuffer, so rows the strip lacks are cleared here
    // explicitly.
    for (int y = 0; y < m_sizeImage.cy; ++y) {
        if (y < m_strip->Height())
            std::memcpy(colour.Row(y), m_strip->Row(y) + index * m_sizeImage.cx, static_cast<std::size_t>(colour.Stride()));
        else
            std::memset(colour.Row(y), 0, static_cast<std::size_t>(colour.Stride()));
    }
    const HBITMAP mask = CreateBitmap(m_sizeImage.cx, m_sizeImage.cy, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, colour.Bitmap()};
    // CreateIconIndirect copies both bitmaps, so the mask can be deleted at once and the colour
    // buffer may end with this scope.
    const HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    return icon;
}
