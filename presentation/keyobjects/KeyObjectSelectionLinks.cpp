#include "presentation/keyobjects/KeyObjectSelection.h"

namespace kos {

bool KeyObjectSelection::LinkStudies(const std::vector<StudyPtr>& /*studies*/)
{
    return true;
}

void KeyObjectSelection::LinkImage(const ImagePtr& /*image*/) {}

bool KeyObjectSelection::LinkStudy(const StudyPtr& /*study*/)
{
    return false;
}

bool KeyObjectSelection::UnlinkStudy(const StudyPtr& /*study*/)
{
    return false;
}

void KeyObjectSelection::UnlinkAll() {}

void KeyObjectSelection::MarkOtherObject(const std::string& /*studyUid*/, const std::string& /*sopInstanceUid*/) {}

void KeyObjectSelection::UnmarkOtherObject(const std::string& /*studyUid*/, const std::string& /*sopInstanceUid*/) {}

std::int32_t KeyObjectSelection::GetUnresolvedCount()
{
    return 0;
}

const KeyObjectSelection::Reference* KeyObjectSelection::FindReference(const std::string& /*studyUid*/,
                                                                       const odm::ImageInstanceKey& /*key*/) const
{
    return nullptr;
}

}
