#include "presentation/keyobjects/KeyObjectSelection.h"

namespace kos {

KeyObjectSelection::SliceContainerPtr GetKeyObjectVirtualSlices(
    const utility::intrusive_ptr<KeyObjectSelection>& /*selection*/, const KeyObjectSelection::StudyPtr& /*study*/)
{
    return new KeyObjectSelection::SliceList::Container(std::vector<odm::VirtualSlice>());
}

}
