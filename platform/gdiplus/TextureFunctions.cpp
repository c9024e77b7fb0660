/*
 * Makes texture brushes from bitmaps and moves or resets the offset at which their texture lies.
 * Creation copies the pixels into a fill while the image is marked in use, and registers a brush
 * with that fill only once the copy has succeeded. The transform functions reach the fill of an
 * existing brush through one shared helper, which checks the brush's kind before any change is
 * made.
 */
#include "platform/gdiplus/BitmapObject.h"

#include <cmath>

using Gdiplus::Status;
using platform::gdiplus::BrushObject;
using platform::gdiplus::Fill;
using platform::gdiplus::IsStarted;

namespace {

// Runs `change` on the texture brush's fill, its in-use mark held; a brush of another kind is
// no texture.
template <class Change>
Status WithTexture(GpTexture* texture, Change&& change)
{
    // The handle is looked up as a general brush, so its kind must be tested before the fill is
    // treated as a texture. The status from `change` becomes the caller's result.
    return platform::gdiplus::WithMarked<BrushObject>(static_cast<const GpBrush*>(texture), [&](BrushObject& brush) {
        if (brush.Kind() != platform::gdiplus::ObjectKind::Texture)
            return Gdiplus::InvalidParameter;
        return change(brush.fill);
    });
}

// The bitmap's pixels as a texture's, copied: the brush outlives the image if need be.
std::shared_ptr<const platform::gdiplus::TextureImage> TextureOf(const platform::gdiplus::BitmapObject& bitmap)
{
    auto image = std::make_shared<platform::gdiplus::TextureImage>();
    image->width = bitmap.Width();
    image->height = bitmap.Height();
    // Both factors are widened before multiplying, since a product such as 50000 by 50000 exceeds
    // an int.
    image->pixels.reserve(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
    for (int y = 0; y < image->height; ++y) {
        // Copying by rows packs them without gaps: pixel (x, y) ends up at index y * width + x.
        const std::uint32_t* row = bitmap.Row(y);
        image->pixels.insert(image->pixels.end(), row, row + image->width);
    }
    for (const std::uint32_t pixel : image->pixels) {
        const std::uint32_t alpha = pixel >> 24;
        // Only partial alpha sets the flag: 0x80FFFFFF does, while fully clear or fully opaque
        // pixels do not.
        if (alpha != 0 && alpha != 255) {
            image->translucent = true;
            break;
        }
    }
    return image;
}

}

GpStatus GdipCreateTexture(GpImage* image, GpWrapMode wrap, GpTexture** texture)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    // Mirrored modes pass this range test and are answered with NotImplemented below; values
    // outside the range are invalid. `*texture` is written only on success.
    if (texture == nullptr || wrap < Gdiplus::WrapModeTile || wrap > Gdiplus::WrapModeClamp)
        return Gdiplus::InvalidParameter;
    Fill fill;
    fill.kind = Fill::Kind::Texture;
    const Status status = platform::gdiplus::WithMarked<platform::gdiplus::ImageObject>(
        image, [&](platform::gdiplus::ImageObject& found) {
            // Mirrored and clamped tiles, and textures of metafiles, are not drawn here.
            if (wrap != Gdiplus::WrapModeTile || found.Kind() != platform::gdiplus::ObjectKind::Bitmap)
                return Gdiplus::NotImplemented;
            // The cast relies on the kind test just above.
            fill.texture = TextureOf(static_cast<const platform::gdiplus::BitmapObject&>(found));
            return Gdiplus::Ok;
        });
    if (status != Gdiplus::Ok)
        return status;
    *texture = platform::gdiplus::RegisterBrush<GpTexture>(platform::gdiplus::ObjectKind::Texture, fill);
    return Gdiplus::Ok;
}

GpStatus GdipTranslateTextureTransform(GpTexture* texture, Gdiplus::REAL dx, Gdiplus::REAL dy, GpMatrixOrder order)
{
    return WithTexture(texture, [&](Fill& fill) {
        // Checked before either coordinate changes, so a refused call leaves the offset as it was.
        // Accepted moves add up: (3, 0) then (2, 5) gives (5, 5).
        if (!std::isfinite(dx) || !std::isfinite(dy) ||
            (order != Gdiplus::MatrixOrderPrepend && order != Gdiplus::MatrixOrderAppend))
            return Gdiplus::InvalidParameter;
        // The transform holds only translations, which commute: the order changes nothing.
        fill.textureOffset.X += dx;
        fill.textureOffset.Y += dy;
        return Gdiplus::Ok;
    });
}

GpStatus GdipResetTextureTransform(GpTexture* texture)
{
    return WithTexture(texture, [](Fill& fill) {
        fill.textureOffset = Gdiplus::PointF();
        return Gdiplus::Ok;
    });
}
