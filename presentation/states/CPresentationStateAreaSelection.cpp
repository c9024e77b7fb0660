#include "presentation/states/CPresentationStateAreaSelection.h"

#include <utility>

namespace presentation {

CPresentationStateAreaSelection::CPresentationStateAreaSelection(ObjectPtr object, std::string referencedImageUid,
                                                                 std::string referencedSeriesUid,
                                                                 std::string sopClassUid,
                                                                 std::vector<std::int32_t> referencedFrames,
                                                                 std::int32_t itemIndex)
    : PresentationState_C(kKindDisplayedArea, std::move(object), std::move(referencedImageUid),
                          std::move(referencedSeriesUid), std::move(sopClassUid), std::move(referencedFrames),
                          itemIndex)
{
}

CPresentationStateAreaSelection::~CPresentationStateAreaSelection() = default;

bool CPresentationStateAreaSelection::Read()
{
    return false;
}

bool CPresentationStateAreaSelection::ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache)
{
    return PresentationState_C::ApplyToImage(image, cache);
}

}
