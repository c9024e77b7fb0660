/*
 * Turns a fill style into a GDI+ brush in two stages. SetPattern expands a 1-bit pattern into ARGB
 * pixels, using the colours and opacities of that moment, and CreateBrush later tiles those pixels
 * or makes a solid fill. Colours therefore have to be set before SetPattern; changing them
 * afterwards reaches solid brushes only.
 */
#include "presentation/annotations/GraphicFillStyle.h"

#include "presentation/annotations/AnnotationGdiplus.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"

#include <cstddef>

namespace presentation {

namespace {

// One bit per pixel: 32 x 32 / 8 = 128 bytes.
constexpr std::size_t kPatternBytes = 128;
constexpr int kStippleBytes = GraphicFillStyle::kStippleSide * 4;

// The client position of the display origin in whole pixels, reduced to one stipple period.
zolib::Point2 StippleShift(CBaseView& view)
{
    // A view that has no transformation gets no shift, so its tiles stay at the device origin.
    auto* transformation = dynamic_cast<CViewTransformation*>(&view);
    if (transformation == nullptr)
        return {};
    const zolib::Point2 origin = transformation->NormalizedToView(zolib::Point2{0, 0}, 0);
    if (!origin.IsFinite())
        return {};
    // Tiles repeat every 32 pixels, so only the remainder matters: an origin at x = 70.6 gives 70
    // % 32 = 6, and -5 stays -5, which tiles the same as 27.
    const auto side = static_cast<long long>(GraphicFillStyle::kStippleSide);
    return {static_cast<double>(static_cast<long long>(origin.x) % side),
            static_cast<double>(static_cast<long long>(origin.y) % side)};
}

GpBrush* CreateStippleBrush(const std::uint32_t* stipple, CBaseView& view)
{
    // The bitmap copies the pixels and the texture copies the bitmap's: neither keeps ours.
    GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromScan0(GraphicFillStyle::kStippleSide, GraphicFillStyle::kStippleSide, kStippleBytes,
                                  Gdiplus::PixelFormat32bppARGB,
                                  reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(stipple)), &bitmap) != Gdiplus::Ok)
        return nullptr;
    const GdiplusImage image(bitmap);
    GpTexture* texture = nullptr;
    if (GdipCreateTexture(image.get(), Gdiplus::WrapModeTile, &texture) != Gdiplus::Ok)
        return nullptr;
    // Holds the texture until release(), so a failed translation does not leak it.
    GdiplusBrush brush(texture);
    // The tiles start at the device origin: moved to the display origin, the stipple stays on
    // the image when the view pans.
    const zolib::Point2 shift = StippleShift(view);
    if (GdipTranslateTextureTransform(texture, static_cast<Gdiplus::REAL>(shift.x), static_cast<Gdiplus::REAL>(shift.y),
                                      Gdiplus::MatrixOrderPrepend) != Gdiplus::Ok)
        return nullptr;
    return brush.release();
}

}

GpBrush* GraphicFillStyle::CreateBrush(CBaseView& view) const
{
    if (fillMode == kSolid) {
        GpSolidFill* solid = nullptr;
        if (GdipCreateSolidFill(ToAnnotationArgb(patternOnColour, patternOnOpacity), &solid) != Gdiplus::Ok)
            return nullptr;
        return solid;
    }
    if (fillMode == kStippled && stipple != nullptr)
        return CreateStippleBrush(stipple.get(), view);
    return nullptr;
}

void GraphicFillStyle::SetPattern(const std::uint8_t* bytes, std::size_t length)
{
    // Dropped before the check, so a refused pattern also removes the previous one.
    stipple.reset();
    if (bytes == nullptr || length != kPatternBytes)
        return;
    const Gdiplus::ARGB on = ToAnnotationArgb(patternOnColour, patternOnOpacity);
    const Gdiplus::ARGB off = ToAnnotationArgb(patternOffColour, patternOffOpacity);
    auto pixels = std::make_unique<std::uint32_t[]>(std::size_t(kStippleSide) * kStippleSide);
    for (std::size_t pixel = 0; pixel < std::size_t(kStippleSide) * kStippleSide; ++pixel) {
        // Pixel 10, for example, reads byte 1 and its bit 7 - 2 = 5.
        const std::uint8_t byte = bytes[pixel / 8];
        const bool set = ((byte >> (7 - pixel % 8)) & 1u) != 0;
        pixels[pixel] = set ? on : off;
    }
    stipple = std::move(pixels);
}
}
