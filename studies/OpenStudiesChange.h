#pragma once
// What changed in the open studies since a frame's previous snapshot of them: the studies
// container compares its current snapshot with the frame's and answers these six flags.

struct OpenStudiesChange {
    bool studiesAppeared = false; // no study had content before, some has now
    bool newSeries = false;       // a series not in the previous snapshot
    bool newMammoSeries = false;  // a new series of modality "MG" with content
    bool newWaveforms = false;
    bool newStructures = false;
    bool newAnalyses = false;
};
