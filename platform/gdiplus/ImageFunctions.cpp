/*
 * Frees a registered image, refusing while the module has not been started.
 */
#include "platform/gdiplus/GdiplusImageObjects.h"

GpStatus GdipDisposeImage(GpImage* image)
{
    if (!platform::gdiplus::IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    return platform::gdiplus::FreeObject(image, &platform::gdiplus::ImageObject::Accepts);
}
