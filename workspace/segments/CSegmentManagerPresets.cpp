// Window/level presets carried from a view's segment to every segment that shows the series or
// study they are meant for.
#include "workspace/segments/CSegmentManager.h"

#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/IStudy.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"

#include <string>

namespace {

// Where one preset goes: its study when given, else its series when given, else every segment.
struct PresetReach {
    const ImageData::WindowLevelPreset* preset;
    const odm::Series* series;
    const odm::IStudy* study;
    std::string studyUid; // read once, under the study's lock

    PresetReach(const ImageData::WindowLevelPreset* p, const odm::Series* s, const odm::IStudy* t)
        : preset(p), series(s), study(t), studyUid(t != nullptr ? t->GetStudyInstanceUID() : std::string())
    {
    }

    bool Reaches(const CSegment& segment) const
    {
        if (preset == nullptr)
            return false;
        if (study != nullptr)
            return segment.ContainsStudy(studyUid);
        if (series != nullptr)
            return segment.ContainsSeries(series);
        return true;
    }
};

}

void CSegmentManager::ApplyWindowLevelPresetsInScope(const ImageData::WindowLevelPreset* first,
                                                     const odm::Series* firstSeries, const odm::IStudy* firstStudy,
                                                     const ImageData::WindowLevelPreset* second,
                                                     const odm::Series* secondSeries, const odm::IStudy* secondStudy,
                                                     CSegment* source)
{
    if (first == nullptr && second == nullptr)
        return;
    std::int32_t group = -1;
    if (source != nullptr) {
        source->ApplyWindowLevelPresets(first, firstSeries, firstStudy, second, secondSeries, secondStudy);
        if (source->IsExcludedFromScope())
            return;
        // The other member of a linked pair shares its update group.
        if (source->IsPairMember())
            group = source->GetGroupIndex();
    }
    const PresetReach firstReach(first, firstSeries, firstStudy);
    const PresetReach secondReach(second, secondSeries, secondStudy);
    for (const std::unique_ptr<CSegment>& segment : m_segments) {
        if (segment == nullptr || segment.get() == source || segment->GetImageSetConst().IsEmpty() ||
            segment->IsExcludedFromScope())
            continue;
        if ((group != -1 && segment->GetGroupIndex() == group) || firstReach.Reaches(*segment) ||
            secondReach.Reaches(*segment))
            segment->ApplyWindowLevelPresets(first, firstSeries, firstStudy, second, secondSeries, secondStudy);
    }
}
