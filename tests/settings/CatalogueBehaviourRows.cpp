#include "tests/settings/SettingCatalogue.h"

#include "settings/BehaviourSettings.h"

namespace qvtest {
namespace {

using namespace Settings;

#define QV_CATALOGUE_TABLE "settings/BehaviourSettings.def"
#include "tests/settings/CatalogueRows.inc"
#undef QV_CATALOGUE_TABLE

}

std::span<const CatalogueRow> BehaviourRows()
{
    return kPartRows;
}

}
