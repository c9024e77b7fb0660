#include "tests/settings/SettingCatalogue.h"

#include "settings/MammographyDisplaySettings.h"

namespace qvtest {
namespace {

using namespace Settings;

#define QV_CATALOGUE_TABLE "settings/MammographyDisplaySettings.def"
#include "tests/settings/CatalogueRows.inc"
#undef QV_CATALOGUE_TABLE

}

std::span<const CatalogueRow> MammographyDisplayRows()
{
    return kPartRows;
}

}
