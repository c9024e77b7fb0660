#include "presentation/keyobjects/ReadKeyObjectSelection.h"

namespace kos {

utility::intrusive_ptr<KeyObjectSelection> ReadKeyObjectSelection(const KeyObjectSelection::ObjectPtr& /*document*/)
{
    return nullptr;
}

void ForEachReferencedInstance(DcmItem& /*dataset*/, const DcmTagKey& /*sequenceTag*/,
                               const ReferencedInstanceCallback& /*callback*/)
{
}

}
