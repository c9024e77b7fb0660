#include "tests/settings/SettingCatalogue.h"

#include "settings/PaneFrameSettings.h"

namespace qvtest {
namespace {

using namespace Settings;

#define QV_CATALOGUE_TABLE "settings/PaneFrameSettings.def"
#include "tests/settings/CatalogueRows.inc"
#undef QV_CATALOGUE_TABLE

}

std::span<const CatalogueRow> PaneFrameRows()
{
    return kPartRows;
}

}
