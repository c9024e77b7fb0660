#include "tests/settings/SettingCatalogue.h"

#include "settings/GeneralTextSettings.h"

namespace qvtest {
namespace {

using namespace Settings;

#define QV_CATALOGUE_TABLE "settings/GeneralTextSettings.def"
#include "tests/settings/CatalogueRows.inc"
#undef QV_CATALOGUE_TABLE

}

std::span<const CatalogueRow> GeneralTextRows()
{
    return kPartRows;
}

}
