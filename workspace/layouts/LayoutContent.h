#pragma once
// What a layout applied to a working area is to show: the selection its views show, the series
// fused over it, the view settings they take, the path of a curved reformation, the fusion
// settings, the analysis and the waveform. Every application of a layout carries one; a view's
// content kind in the layout record says which of these it shows.
#include "core/events/intrusive_ptr.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/SeriesSubset.h"
#include "studies/StudyContainers.h"
#include "workspace/Forward.h"

#include <cstdint>
#include <memory>

struct LayoutContent {
    // A counted object of a later subsystem with the kind of object it is (0: none).
    struct CountedReference {
        std::shared_ptr<void> object;
        std::int32_t kind = 0;
    };

    LayoutContent() = default;
    LayoutContent(const LayoutContent&) = default;
    LayoutContent& operator=(const LayoutContent&) = default;
    // Releases the waveform, the analysis, the fusion settings, the two references, the view
    // settings, then the secondary and the primary selection, in this order.
    ~LayoutContent();

    // Whether there is something to show: a series in the primary selection, or a waveform.
    bool HasContent() const;

    ImageSelection primary;   // what the views show
    ImageSelection secondary; // the series fused over it
    ImageData::ViewSettings viewSettings;
    CountedReference curvedPath; // shown by curved-reformation views
    CountedReference secondReference;
    FusionSettings fusion;
    utility::intrusive_ptr<odm::QuantitativeAnalysis> analysis;
    utility::intrusive_ptr<IWaveform> waveform;
};
