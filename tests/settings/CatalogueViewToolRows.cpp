#include "tests/settings/SettingCatalogue.h"

#include "settings/ViewToolSettings.h"

namespace qvtest {
namespace {

using namespace Settings;

#define QV_CATALOGUE_TABLE "settings/ViewToolSettings.def"
#include "tests/settings/CatalogueRows.inc"
#undef QV_CATALOGUE_TABLE

}

std::span<const CatalogueRow> ViewToolRows()
{
    return kPartRows;
}

}
