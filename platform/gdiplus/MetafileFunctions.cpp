/*
 * Wraps an enhanced metafile handle as a registered image, and reports the header of such an
 * image. The picture always holds the looked-up metafile, and also the handle when the caller asks
 * for it to be deleted. The header query reads the stored metafile header back and converts it.
 */
#include "platform/gdiplus/MetafileObject.h"

using Gdiplus::Status;
using platform::gdiplus::IsStarted;

GpStatus GdipCreateMetafileFromEmf(HENHMETAFILE emf, BOOL deleteEmf, GpMetafile** metafile)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (metafile == nullptr)
        return Gdiplus::InvalidParameter;
    std::shared_ptr<const platform::EnhMetaFile> found = platform::LookUpEnhMetaFile(emf);
    if (!found)
        return Gdiplus::InvalidParameter;
    // On failure the handle stays the caller's, whatever the flag.
    platform::GdiHandle<HENHMETAFILE, &DeleteEnhMetaFile> owned(deleteEmf ? emf : nullptr);
    *metafile = platform::gdiplus::RegisterImage(
        std::make_unique<platform::gdiplus::MetafileImage>(std::move(found), std::move(owned)));
    return Gdiplus::Ok;
}

GpStatus GdipGetMetafileHeaderFromMetafile(GpMetafile* metafile, Gdiplus::MetafileHeader* header)
{
    const GpImage* image = metafile;
    return platform::gdiplus::WithMarked<platform::gdiplus::ImageObject>(
        image, [&](platform::gdiplus::ImageObject& object) {
            // The lookup is for images in general, so the kind must be checked before the cast
            // below.
            if (header == nullptr || object.Kind() != platform::gdiplus::ObjectKind::Metafile)
                return Gdiplus::InvalidParameter;
            const ENHMETAHEADER& stored = static_cast<platform::gdiplus::MetafileObject&>(object).Bytes().Header();
            // Pixels per inch from the reference device's size, at 25.4 mm to the inch: 1920
            // pixels over 508 mm give 96. A size of zero or less yields 0 instead of a division by
            // zero.
            const auto dpi = [](LONG pixels, LONG millimetres) {
                return millimetres > 0 ? static_cast<Gdiplus::REAL>(pixels * 25.4 / millimetres) : 0.0f;
            };
            *header = Gdiplus::MetafileHeader{};
            header->Type = Gdiplus::MetafileTypeEmf;
            header->Size = stored.nBytes;
            header->Version = stored.nVersion;
            header->DpiX = dpi(stored.szlDevice.cx, stored.szlMillimeters.cx);
            header->DpiY = dpi(stored.szlDevice.cy, stored.szlMillimeters.cy);
            header->X = stored.rclBounds.left;
            header->Y = stored.rclBounds.top;
            // Taken from the image, whose size already counts both edges of the inclusive bounds.
            header->Width = object.Width();
            header->Height = object.Height();
            return Gdiplus::Ok;
        });
}
