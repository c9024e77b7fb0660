/*
 * Draws part of a metafile into a rectangle of a graphics: with both objects marked, it checks the
 * rectangles and the picture's kind, takes the optional colour remap, plays the records and notes
 * the outcome on the metafile.
 */
#include "platform/gdiplus/ImageAttributesObject.h"
#include "platform/gdiplus/MetafileObject.h"
#include "platform/gdiplus/FigurePoint.h"
#include "platform/gdiplus/MetafilePlayer.h"

#include <cmath>

using Gdiplus::REAL;
using platform::gdiplus::ImageObject;
using platform::gdiplus::Marked;

GpStatus GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstX, REAL dstY, REAL dstWidth,
                               REAL dstHeight, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight, GpUnit srcUnit,
                               const GpImageAttributes* attributes, Gdiplus::DrawImageAbort, void*)
{
    const GpImage* imageHandle = image;
    return platform::gdiplus::WithMarkedPair<GpGraphics, ImageObject>(
        graphics, imageHandle, [&](GpGraphics& target, ImageObject& picture) {
            // Written as a negated comparison so that NaN is refused too. Only the source needs a
            // size above 0; the destination's sides may be 0 or negative.
            if (!(srcWidth > 0) || !(srcHeight > 0) ||
                !platform::gdiplus::AreFinite({dstX, dstY, dstWidth, dstHeight, srcX, srcY, srcWidth, srcHeight}))
                return Gdiplus::InvalidParameter;
            // Pictures are drawn only in their own logical units, and bitmaps go to GDI or into
            // texture brushes instead.
            if (srcUnit != Gdiplus::UnitPixel || picture.Kind() != platform::gdiplus::ObjectKind::Metafile)
                return Gdiplus::NotImplemented;
            // Declared outside the block below because the play reads its remap later on.
            Marked<GpImageAttributes> remap;
            if (attributes != nullptr) {
                const Gdiplus::Status status = remap.Take(attributes);
                if (status != Gdiplus::Ok)
                    return status;
            }
            static const platform::gdiplus::ColorRemap kNone;
            // The kind test above is what makes this cast valid.
            auto& metafile = static_cast<platform::gdiplus::MetafileObject&>(picture);
            const platform::gdiplus::MetafilePlay play = platform::gdiplus::PlayMetafile(
                target, metafile.Bytes(), {srcX, srcY, srcWidth, srcHeight}, {dstX, dstY, dstWidth, dstHeight},
                attributes != nullptr ? remap->remap : kNone);
            // Noted for a failed play as well, before the status goes back.
            metafile.NotePlay(play);
            return play.status;
        });
}
