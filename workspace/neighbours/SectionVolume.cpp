/*
 * Decides whether a series can be shown as a volume by chaining two services: the view services
 * build the selection, the section services judge it.
 */
#include "workspace/neighbours/SectionVolume.h"

#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/neighbours/Views.h"

namespace workspace {

bool SeriesFormsSectionVolume(const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    if (!series)
        return false;
    const std::int32_t section = frames::ToKind(frames::ViewType::Section);
    const ImageSelection selection = GetViewServices().BuildImageSelection(section, series, {});
    return GetSectionServices().CanBuildVolumeFromSelection(section, selection);
}

}
