#include "presentation/states/CPresentationStateDSA.h"

#include <utility>

namespace presentation {

CPresentationStateDSA::CPresentationStateDSA(ObjectPtr object, std::string referencedImageUid,
                                             std::string referencedSeriesUid, std::string sopClassUid,
                                             std::vector<std::int32_t> referencedFrames, std::int32_t itemIndex)
    : PresentationState_C(kKindMaskSubtraction, std::move(object), std::move(referencedImageUid),
                          std::move(referencedSeriesUid), std::move(sopClassUid), std::move(referencedFrames),
                          itemIndex)
{
}

CPresentationStateDSA::~CPresentationStateDSA() = default;

bool CPresentationStateDSA::Read()
{
    return false;
}

bool CPresentationStateDSA::ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache)
{
    return PresentationState_C::ApplyToImage(image, cache);
}

std::unique_ptr<ImageData::SubtractionMasksGroup> CPresentationStateDSA::BuildMasks(const ImagePtr&)
{
    return nullptr;
}

}
