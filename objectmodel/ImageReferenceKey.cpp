#include "objectmodel/ImageReferenceKey.h"

#include <utility>

namespace odm {

ImageReferenceKey::ImageReferenceKey(std::string classUid, std::string instanceUid, std::int32_t frame)
    : classUID(std::move(classUid)), instanceUID(std::move(instanceUid)), frameNumber(frame)
{
}

bool ImageReferenceKey::operator==(const ImageReferenceKey& other) const
{
    // The frame number is the cheapest difference, so it is looked at first.
    return frameNumber == other.frameNumber && classUID == other.classUID && instanceUID == other.instanceUID;
}

bool ImageReferenceKey::operator<(const ImageReferenceKey& other) const
{
    // std::string compares bytes as unsigned characters with the shorter text first on a tie.
    if (const int byClass = classUID.compare(other.classUID); byClass != 0)
        return byClass < 0;
    if (const int byInstance = instanceUID.compare(other.instanceUID); byInstance != 0)
        return byInstance < 0;
    return frameNumber < other.frameNumber;
}

}
