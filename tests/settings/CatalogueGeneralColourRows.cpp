#include "tests/settings/SettingCatalogue.h"

#include "settings/GeneralColourSettings.h"

namespace qvtest {
namespace {

using namespace Settings;

#define QV_CATALOGUE_TABLE "settings/GeneralColourSettings.def"
#include "tests/settings/CatalogueRows.inc"
#undef QV_CATALOGUE_TABLE

}

std::span<const CatalogueRow> GeneralColourRows()
{
    return kPartRows;
}

}
