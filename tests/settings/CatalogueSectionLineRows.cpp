#include "tests/settings/SettingCatalogue.h"

#include "settings/SectionLineSettings.h"

namespace qvtest {
namespace {

using namespace Settings;

#define QV_CATALOGUE_TABLE "settings/SectionLineSettings.def"
#include "tests/settings/CatalogueRows.inc"
#undef QV_CATALOGUE_TABLE

}

std::span<const CatalogueRow> SectionLineRows()
{
    return kPartRows;
}

}
