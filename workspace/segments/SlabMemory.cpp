/*
 * Stores slab modes on a series and its modality; remembering mode 0 changes only the shown mode,
 * while offering 0 also overwrites the series' remembered one.
 */
#include "workspace/segments/SlabMemory.h"

#include "objectmodel/SeriesBase_C.h"
#include "settings/ModalitySettings.h"

namespace slabmemory {

void OfferSlabMode(odm::SeriesBase_C& series, std::int32_t mode)
{
    series.SetRememberedSlabMode(mode);
    if (mode != 0)
        Settings::SetModalitySlabMode(series.GetModality(), mode);
}

void RememberSlabMode(odm::SeriesBase_C& series, std::int32_t mode)
{
    series.SetSlabMode(mode);
    if (mode != 0)
        OfferSlabMode(series, mode);
}

}
