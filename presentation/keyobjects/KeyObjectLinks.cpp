#include "presentation/keyobjects/KeyObjectSelection.h"

namespace kos {

bool AddImageLink(const KeyObjectSelection::ImagePtr& /*image*/,
                  const utility::intrusive_ptr<ObjectSelection>& /*selection*/)
{
    return false;
}

bool AddStudyLink(const KeyObjectSelection::StudyPtr& /*study*/,
                  const utility::intrusive_ptr<ObjectSelection>& /*selection*/)
{
    return false;
}

bool RemoveStudyLink(const KeyObjectSelection::StudyPtr& /*study*/,
                     const utility::intrusive_ptr<ObjectSelection>& /*selection*/)
{
    return false;
}

}
