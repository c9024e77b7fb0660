#include "tests/settings/SettingCatalogue.h"

#include "settings/GeneralSwitchSettings.h"

namespace qvtest {
namespace {

using namespace Settings;

#define QV_CATALOGUE_TABLE "settings/GeneralSwitchSettings.def"
#include "tests/settings/CatalogueRows.inc"
#undef QV_CATALOGUE_TABLE

}

std::span<const CatalogueRow> GeneralSwitchRows()
{
    return kPartRows;
}

}
