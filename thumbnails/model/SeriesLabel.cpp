#include "thumbnails/model/SeriesLabel.h"

#include "objectmodel/SeriesBase_C.h"

#include <cstdint>

namespace thumbnails {

std::wstring SeriesLabel(const odm::SeriesBase_C* series)
{
    // Modality (1), number (2), "#index" when there is no number (4), sub-number (8).
    constexpr std::uint32_t kFullLabelFlags = 1U | 2U | 4U | 8U;
    return odm::SeriesBase_C::FormatLabel(series, kFullLabelFlags, L" ");
}

}
