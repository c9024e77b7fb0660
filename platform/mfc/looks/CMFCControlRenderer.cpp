#include "platform/mfc/looks/CMFCControlRenderer.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/looks/PixelBuffer.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"

#include <array>

const CRuntimeClass CMFCControlRenderer::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCControlRenderer, CObject>("CMFCControlRenderer");

namespace {

const bool g_controlRendererListed = AfxClassInit(&CMFCControlRenderer::kRuntimeClass);

bool NonNegative(const RECT& sizes)
{
    return sizes.left >= 0 && sizes.top >= 0 && sizes.right >= 0 && sizes.bottom >= 0;
}

// Sizes that fit an image of `image` both ways.
bool FitsImage(const RECT& sizes, SIZE image)
{
    return NonNegative(sizes) && sizes.left + sizes.right <= image.cx && sizes.top + sizes.bottom <= image.cy;
}

// The edge thicknesses: the sides when any is given, else the corners.
CRect EffectiveSides(const CMFCControlRendererInfo& params)
{
    return params.rectSides.IsRectNull() ? params.rectCorners : params.rectSides;
}

// The middle part of the image, in the image's coordinates.
CRect InteriorOf(const CMFCControlRendererInfo& params, SIZE image)
{
    if (!params.rectInterior.IsRectEmpty())
        return params.rectInterior;
    const CRect sides = EffectiveSides(params);
    return CRect(sides.left, sides.top, image.cx - sides.right, image.cy - sides.bottom);
}

// Two sizes that must share `length`: both shrunk in proportion when they do not fit.
void ShareLength(LONG& first, LONG& second, int length)
{
    const LONG sum = first + second;
    if (sum <= length || sum <= 0)
        return;
    const LONG kept = std::max(length, 0);
    first = static_cast<LONG>(static_cast<long long>(kept) * first / sum);
    second = kept - first;
}

// The grid of `params` checked against its image size.
bool GridFits(const CMFCControlRendererInfo& params)
{
    const SIZE image{params.rectImage.Width(), params.rectImage.Height()};
    if (image.cx <= 0 || image.cy <= 0 || params.rectImage.left < 0 || params.rectImage.top < 0)
        return false;
    if (!FitsImage(params.rectCorners, image) || !FitsImage(params.rectSides, image))
        return false;
    const CRect& interior = params.rectInterior;
    if (interior.IsRectEmpty())
        return interior.IsRectNull();
    return interior.left >= 0 && interior.top >= 0 && interior.right <= image.cx && interior.bottom <= image.cy;
}

void MakeKeyTransparent(platform::PixelBuffer& strip, COLORREF key)
{
    const std::uint32_t opaqueKey = 0xFF000000u | static_cast<std::uint32_t>(GetRValue(key)) << 16 |
                                    static_cast<std::uint32_t>(GetGValue(key)) << 8 | GetBValue(key);
    for (int y = 0; y < strip.Height(); ++y) {
        std::uint32_t* row = strip.Row(y);
        for (int x = 0; x < strip.Width(); ++x) {
            if (row[x] == opaqueKey)
                row[x] = 0;
        }
    }
}

}

CMFCControlRenderer::CMFCControlRenderer() = default;

CMFCControlRenderer::~CMFCControlRenderer() = default;

void CMFCControlRenderer::Serialize(CArchive& /*archive*/)
{
}

void CMFCControlRenderer::CleanUp()
{
    m_strip.reset();
    m_params = CMFCControlRendererInfo();
    m_imageSize = CSize(0, 0);
    m_imageCount = 0;
    m_vertical = false;
}

HBITMAP CMFCControlRenderer::GetStripBitmap() const
{
    return m_strip ? m_strip->Bitmap() : nullptr;
}

BOOL CMFCControlRenderer::Create(const CMFCControlRendererInfo& params)
{
    CleanUp();
    if (params.nResourceId > 0xFFFF || params.GetResourceName() == nullptr || !GridFits(params))
        return FALSE;
    const HINSTANCE module = params.hModule != nullptr ? params.hModule : AfxGetResourceHandle();
    // Pictures come as "PNG" resources or as bitmaps; both hold PNG bytes.
    HBITMAP strip = platform::LoadPngResource(module, params.GetResourceName(), L"PNG");
    if (strip == nullptr)
        strip = platform::LoadPngResource(module, params.GetResourceName(), RT_BITMAP);
    if (strip == nullptr)
        return FALSE;
    return AttachStrip(strip, params);
}

BOOL CMFCControlRenderer::AttachStrip(HBITMAP strip, const CMFCControlRendererInfo& params)
{
    CleanUp();
    auto pixels = std::make_unique<platform::PixelBuffer>(strip);
    if (!pixels->Valid() || !GridFits(params))
        return FALSE;
    const CRect& image = params.rectImage;
    const int width = image.Width();
    const int height = image.Height();
    const int across = pixels->Width() - image.left;
    const int down = pixels->Height() - image.top;
    if (across < width || down < height || across % width != 0)
        return FALSE;
    // One image wide and several high: the states run downwards.
    const bool vertical = across == width && down > height;
    if (vertical && down % height != 0)
        return FALSE;
    if (params.clrTransparent != CMFCControlRendererInfo::NoTransparentColor)
        MakeKeyTransparent(*pixels, params.clrTransparent);
    m_params = params;
    m_imageSize = CSize(width, height);
    m_vertical = vertical;
    m_imageCount = static_cast<UINT>(vertical ? down / height : across / width);
    m_strip = std::move(pixels);
    return TRUE;
}

bool CMFCControlRenderer::ImageOrigin(UINT index, POINT& origin) const
{
    if (!m_strip || index >= m_imageCount)
        return false;
    const int step = static_cast<int>(index);
    origin = POINT{m_params.rectImage.left + (m_vertical ? 0 : step * m_imageSize.cx),
                   m_params.rectImage.top + (m_vertical ? step * m_imageSize.cy : 0)};
    return true;
}

CMFCControlRenderer::GridSizes CMFCControlRenderer::GridSizesIn(const CRect& rect) const
{
    GridSizes sizes{m_params.rectCorners, EffectiveSides(m_params)};
    ShareLength(sizes.corners.left, sizes.corners.right, rect.Width());
    ShareLength(sizes.corners.top, sizes.corners.bottom, rect.Height());
    ShareLength(sizes.sides.left, sizes.sides.right, rect.Width());
    ShareLength(sizes.sides.top, sizes.sides.bottom, rect.Height());
    return sizes;
}

void CMFCControlRenderer::Blend(CDC* dc, const RECT& target, POINT origin, const RECT& source, BYTE alpha) const
{
    const int width = target.right - target.left;
    const int height = target.bottom - target.top;
    const int sourceWidth = source.right - source.left;
    const int sourceHeight = source.bottom - source.top;
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    AlphaBlend(dc->GetSafeHdc(), target.left, target.top, width, height, m_strip->Dc(), origin.x + source.left,
               origin.y + source.top, sourceWidth, sourceHeight, blend);
}

void CMFCControlRenderer::DrawPieces(CDC* dc, const CRect& rect, UINT index, BYTE alpha, bool frame, bool interior)
{
    POINT origin{};
    if (dc == nullptr || rect.IsRectEmpty() || !ImageOrigin(index, origin))
        return;
    const LONG w = m_imageSize.cx;
    const LONG h = m_imageSize.cy;
    const CRect& c = m_params.rectCorners;
    const CRect s = EffectiveSides(m_params);
    const GridSizes in = GridSizesIn(rect);
    const CRect& dc_ = in.corners;
    const CRect& ds = in.sides;
    const LONG l = rect.left;
    const LONG t = rect.top;
    const LONG r = rect.right;
    const LONG b = rect.bottom;

    struct Piece {
        RECT target;
        RECT source;
    };
    std::array<Piece, 9> pieces{};
    std::size_t count = 0;
    if (interior)
        pieces[count++] = {{l + ds.left, t + ds.top, r - ds.right, b - ds.bottom}, InteriorOf(m_params, m_imageSize)};
    if (frame) {
        pieces[count++] = {{l + dc_.left, t, r - dc_.right, t + ds.top}, {c.left, 0, w - c.right, s.top}};
        pieces[count++] = {{l + dc_.left, b - ds.bottom, r - dc_.right, b}, {c.left, h - s.bottom, w - c.right, h}};
        pieces[count++] = {{l, t + dc_.top, l + ds.left, b - dc_.bottom}, {0, c.top, s.left, h - c.bottom}};
        pieces[count++] = {{r - ds.right, t + dc_.top, r, b - dc_.bottom}, {w - s.right, c.top, w, h - c.bottom}};
        pieces[count++] = {{l, t, l + dc_.left, t + dc_.top}, {0, 0, c.left, c.top}};
        pieces[count++] = {{r - dc_.right, t, r, t + dc_.top}, {w - c.right, 0, w, c.top}};
        pieces[count++] = {{l, b - dc_.bottom, l + dc_.left, b}, {0, h - c.bottom, c.left, h}};
        pieces[count++] = {{r - dc_.right, b - dc_.bottom, r, b}, {w - c.right, h - c.bottom, w, h}};
    }
    for (std::size_t i = 0; i < count; ++i) {
        RECT target = pieces[i].target;
        if (m_mirror)
            target = RECT{l + r - target.right, target.top, l + r - target.left, target.bottom};
        Blend(dc, target, origin, pieces[i].source, alpha);
    }
}

void CMFCControlRenderer::Draw(CDC* dc, CRect rect, UINT index, BYTE alpha)
{
    DrawPieces(dc, rect, index, alpha, true, true);
}

void CMFCControlRenderer::DrawFrame(CDC* dc, CRect rect, UINT index, BYTE alpha)
{
    DrawPieces(dc, rect, index, alpha, true, false);
}

void CMFCControlRenderer::FillInterior(CDC* dc, CRect rect, UINT index, BYTE alpha)
{
    FillInterior(dc, rect, AlignStretch, AlignStretch, index, alpha);
}

void CMFCControlRenderer::FillInterior(CDC* dc, CRect rect, Alignment horizontal, Alignment vertical, UINT index,
                                       BYTE alpha)
{
    POINT origin{};
    if (dc == nullptr || rect.IsRectEmpty() || !ImageOrigin(index, origin))
        return;
    const CRect source = InteriorOf(m_params, m_imageSize);
    // Along one axis: the span of `length` at `start`, or the image's own span placed in it.
    const auto place = [](Alignment alignment, LONG start, LONG length, LONG own, LONG& first, LONG& last) {
        if (alignment == AlignStretch || own >= length) {
            first = start;
            last = start + length;
            return;
        }
        first = alignment == AlignStart ? start : alignment == AlignEnd ? start + length - own
                                                                       : start + (length - own) / 2;
        last = first + own;
    };
    RECT target{};
    place(horizontal, rect.left, rect.Width(), source.Width(), target.left, target.right);
    place(vertical, rect.top, rect.Height(), source.Height(), target.top, target.bottom);
    if (m_mirror)
        target = RECT{rect.left + rect.right - target.right, target.top, rect.left + rect.right - target.left,
                      target.bottom};
    Blend(dc, target, origin, source, alpha);
}
