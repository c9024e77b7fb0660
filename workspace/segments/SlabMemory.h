#pragma once
// What a series and its modality remember of the slabs shown of it.
#include <cstdint>

namespace odm {
class SeriesBase_C;
}

namespace slabmemory {

// The mode offered next for the series; a real slab mode is also offered next for its modality.
void OfferSlabMode(odm::SeriesBase_C& series, std::int32_t mode);

// The series keeps the mode it was last shown with; a real slab mode is also the one offered
// next for the series and for its modality.
void RememberSlabMode(odm::SeriesBase_C& series, std::int32_t mode);

}
