/*
 * Creates and frees image attributes objects and sets the colour remap table that they hold. A
 * successful set call replaces the whole table or empties it, and a refused one leaves it as it
 * was.
 */
#include "platform/gdiplus/ImageAttributesObject.h"

#include <memory>

using platform::gdiplus::IsStarted;

GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (attributes == nullptr)
        return Gdiplus::InvalidParameter;
    auto made = std::make_unique<GpImageAttributes>();
    *attributes = made.get();
    platform::gdiplus::RegisterObject(*attributes, std::move(made));
    return Gdiplus::Ok;
}

GpStatus GdipSetImageAttributesRemapTable(GpImageAttributes* attributes, Gdiplus::ColorAdjustType type, BOOL enable,
                                          UINT mapSize, const Gdiplus::ColorMap* map)
{
    return platform::gdiplus::WithMarked<GpImageAttributes>(attributes, [&](GpImageAttributes& object) {
        // The count enumerator is itself out of range. Unknown types are told apart from known
        // ones that are merely unsupported, so this test has to come first.
        if (type < Gdiplus::ColorAdjustTypeDefault || type >= Gdiplus::ColorAdjustTypeCount)
            return Gdiplus::InvalidParameter;
        // Tables of their own for bitmaps, brushes, pens or text: nothing draws with them.
        if (type != Gdiplus::ColorAdjustTypeDefault)
            return Gdiplus::NotImplemented;
        // Switching off needs no table, so a null map or a zero size is accepted here.
        if (!enable) {
            object.remap.clear();
            return Gdiplus::Ok;
        }
        if (map == nullptr || mapSize == 0)
            return Gdiplus::InvalidParameter;
        // Built aside and moved in whole: setting two entries after three leaves two, not five.
        // The entries keep the caller's order, and duplicates are not merged.
        platform::gdiplus::ColorRemap remap;
        remap.reserve(mapSize);
        for (UINT i = 0; i < mapSize; ++i)
            remap.emplace_back(map[i].oldColor.GetValue(), map[i].newColor.GetValue());
        object.remap = std::move(remap);
        return Gdiplus::Ok;
    });
}

GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    return platform::gdiplus::FreeObject(attributes, &GpImageAttributes::Accepts);
}
