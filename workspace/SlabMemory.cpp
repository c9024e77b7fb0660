#include "workspace/SlabMemory.h"

#include "objectmodel/SeriesBase_C.h"
#include "settings/ModalitySettings.h"

namespace slabmemory {

void RememberSlabMode(odm::SeriesBase_C& series, std::int32_t mode)
{
    series.SetSlabMode(mode);
    // Mode 0 is set on the series but never remembered: after 2 and then 0, the series is at 0
    // while 2 stays remembered for it.
    if (mode == 0)
        return;
    series.SetRememberedSlabMode(mode);
    Settings::SetModalitySlabMode(series.GetModality(), mode);
}

}
