#include "frames/neighbours/ThumbnailPalettes.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<ThumbnailPaletteServices, ThumbnailPaletteStandIn> g_thumbnailPaletteSlot;

}

void SetThumbnailPaletteServices(std::unique_ptr<ThumbnailPaletteServices> services)
{
    g_thumbnailPaletteSlot.Set(std::move(services));
}

ThumbnailPaletteServices& GetThumbnailPaletteServices()
{
    return g_thumbnailPaletteSlot.Get();
}
