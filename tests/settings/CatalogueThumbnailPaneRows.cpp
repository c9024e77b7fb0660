#include "tests/settings/SettingCatalogue.h"

#include "settings/ThumbnailPaneSettings.h"

namespace qvtest {
namespace {

using namespace Settings;

#define QV_CATALOGUE_TABLE "settings/ThumbnailPaneSettings.def"
#include "tests/settings/CatalogueRows.inc"
#undef QV_CATALOGUE_TABLE

}

std::span<const CatalogueRow> ThumbnailPaneRows()
{
    return kPartRows;
}

}
