#pragma once
// The series of an open study that a placeholder is put into: the one the study shows already
// (its delegate, when it has one), else one made from a series record, with the study's patient
// and study attributes.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <optional>
#include <string>

namespace odm {
class SeriesBase_C;
}
class Study_C;

struct SeriesRecordFields {
    std::string seriesInstanceUID;
    std::string modality;                     // empty: none
    std::optional<std::int32_t> seriesNumber; // none: left as a new series has it
    std::int32_t seriesDate = -1;             // day number; negative: none
    std::int32_t seriesTime = -1;             // negative: none
};

// Null when the study's series dictionary refuses the new series.
utility::intrusive_ptr<odm::SeriesBase_C> FindOrMakeSeriesOfOpenStudy(const utility::intrusive_ptr<Study_C>& study,
                                                                      const SeriesRecordFields& record);
