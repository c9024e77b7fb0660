#include "tests/settings/SettingCatalogue.h"

#include "settings/MeasurementToolSettings.h"

namespace qvtest {
namespace {

using namespace Settings;

#define QV_CATALOGUE_TABLE "settings/MeasurementToolSettings.def"
#include "tests/settings/CatalogueRows.inc"
#undef QV_CATALOGUE_TABLE

}

std::span<const CatalogueRow> MeasurementToolRows()
{
    return kPartRows;
}

}
