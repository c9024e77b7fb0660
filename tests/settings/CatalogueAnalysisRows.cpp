#include "tests/settings/SettingCatalogue.h"

#include "settings/AnalysisSettings.h"

namespace qvtest {
namespace {

using namespace Settings;

#define QV_CATALOGUE_TABLE "settings/AnalysisSettings.def"
#include "tests/settings/CatalogueRows.inc"
#undef QV_CATALOGUE_TABLE

}

std::span<const CatalogueRow> AnalysisRows()
{
    return kPartRows;
}

}
