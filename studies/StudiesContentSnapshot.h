#pragma once
// What the open studies held when a snapshot was taken, and what arrived since: the main frame
// keeps a snapshot while studies load and asks the open-studies container what is new. Objects
// are compared by identity only, and a snapshot counts every object it lists, so that no address
// it holds is reused by a newer object; each list is sorted by address, so that two snapshots
// are compared by one merge walk per list.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/IStudy.h"
#include "studies/StudyContainers.h"

#include <cstdint>
#include <vector>

namespace odm {
class SeriesBase_C;
}

struct StudiesContentSnapshot {
    // At least one open study has finished loading from the local store.
    bool anyLoaded = false;
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> series;
    std::vector<utility::intrusive_ptr<IWaveform>> waveforms;
    std::vector<utility::intrusive_ptr<IStructure>> structures;
    std::vector<utility::intrusive_ptr<odm::QuantitativeAnalysis>> analyses;
};

// Each byte 0 or 1.
struct StudiesContentChanges {
    // The previous snapshot had no loaded study and the new one has.
    std::uint8_t firstLoaded = 0;
    std::uint8_t newSeries = 0;
    // With "MammoAutoStart" on: a new "MG" series that holds images or placeholders.
    std::uint8_t newMammographySeries = 0;
    std::uint8_t newWaveform = 0;
    std::uint8_t newStructure = 0;
    std::uint8_t newAnalysis = 0;

    friend bool operator==(const StudiesContentChanges&, const StudiesContentChanges&) = default;
};
static_assert(sizeof(StudiesContentChanges) == 6, "six bytes, in the order the frames read them");
