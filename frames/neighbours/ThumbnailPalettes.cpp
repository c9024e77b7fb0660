/*
 * Registration, lookup and a test's override of the thumbnail palette services all go through one
 * file-local slot.
 */
#include "frames/neighbours/ThumbnailPalettes.h"

#include "app/core/ServiceSlot.h"
#include "objectmodel/Image.h"
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/SeriesBase_C.h"

namespace {

constinit app::ServiceSlot<ThumbnailPaletteServices, ThumbnailPaletteStandIn> g_thumbnailPaletteSlot;

}

void SetThumbnailPaletteServices(std::unique_ptr<ThumbnailPaletteServices> services)
{
    g_thumbnailPaletteSlot.Set(std::move(services));
}

ThumbnailPaletteServices& GetThumbnailPaletteServices()
{
    return g_thumbnailPaletteSlot.Get();
}

// Taken by reference, so the caller keeps ownership and `services` must outlive the returned
// override.
app::ServiceOverride<ThumbnailPaletteServices> OverrideThumbnailPaletteServices(ThumbnailPaletteServices& services)
{
    return g_thumbnailPaletteSlot.Override(services);
}

DroppedThumbItem ThumbnailPaletteStandIn::DescribeDragItem(const DragThumbItem&)
{
    // Value-initialized: all four pointers are null, so callers test each before use.
    return {};
}
