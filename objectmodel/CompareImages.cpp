#include "objectmodel/CompareImages.h"

#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "settings/DicomSettings.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace odm {
namespace {

// Normals closer than this in every component (or in every component of their sum) are taken as
// parallel.
constexpr double kParallelTolerance = 1e-4;

// -1 when a goes first, 1 when b goes first, 0 when the key does not decide.
template <class T>
int CompareKey(const T& a, const T& b)
{
    if (a < b)
        return -1;
    if (b < a)
        return 1;
    return 0;
}

int CompareInstanceKeys(const ImageSortKeys& a, const ImageSortKeys& b)
{
    if (const int byUid = a.instanceKey->uid.compare(b.instanceKey->uid); byUid != 0)
        return byUid < 0 ? -1 : 1;
    return CompareKey(a.instanceKey->frame, b.instanceKey->frame);
}

using IntegerKey = std::int32_t ImageSortKeys::*;

// The integer keys in the given order, then the instance key.
int CompareInOrder(const ImageSortKeys& a, const ImageSortKeys& b, std::initializer_list<IntegerKey> keys)
{
    for (const IntegerKey key : keys) {
        if (const int c = CompareKey(a.*key, b.*key))
            return c;
    }
    return CompareInstanceKeys(a, b);
}

int CompareByPosition(const ImageSortKeys& a, const ImageSortKeys& b)
{
    return CompareInOrder(a, b, {&ImageSortKeys::positionNumber, &ImageSortKeys::acquisitionNumber,
                                 &ImageSortKeys::acquisitionDate, &ImageSortKeys::acquisitionTime});
}

int CompareByAcquisition(const ImageSortKeys& a, const ImageSortKeys& b)
{
    return CompareInOrder(a, b, {&ImageSortKeys::acquisitionNumber, &ImageSortKeys::positionNumber,
                                 &ImageSortKeys::acquisitionDate, &ImageSortKeys::acquisitionTime});
}

// The tie-breakers of the tolerant plane order use the content date and time.
int CompareByPositionAndContent(const ImageSortKeys& a, const ImageSortKeys& b)
{
    return CompareInOrder(a, b, {&ImageSortKeys::positionNumber, &ImageSortKeys::acquisitionNumber,
                                 &ImageSortKeys::contentDate, &ImageSortKeys::contentTime});
}

// Images with geometry before those without; parallel planes by their position along their
// own normal (differences within the sort tolerance, when asked for, do not decide); other
// planes by the components of their normals.
int CompareByPlane(const ImageSortKeys& a, const ImageSortKeys& b, bool withTolerance)
{
    if (a.hasPlane != b.hasPlane)
        return a.hasPlane ? -1 : 1;
    if (!a.hasPlane)
        return 0;

    const zolib::Point3 normalA = a.plane.GetNormal();
    const zolib::Point3 normalB = b.plane.GetNormal();
    if (zolib::IsSameOrOppositeDirection(normalA, normalB, kParallelTolerance)) {
        const double positionA = -a.plane.D();
        const double positionB = -b.plane.D();
        if (withTolerance) {
            if (std::fabs(positionB - positionA) <= GetSortTolerance())
                return 0;
            return positionA < positionB ? -1 : 1;
        }
        return CompareKey(positionA, positionB);
    }
    if (const int c = CompareKey(normalA.x, normalB.x))
        return c;
    if (const int c = CompareKey(normalA.y, normalB.y))
        return c;
    return CompareKey(normalA.z, normalB.z);
}

// The ascending order of an even mode from 2 to 10.
int CompareAscending(std::int32_t evenMode, const ImageSortKeys& a, const ImageSortKeys& b)
{
    switch (evenMode) {
    case SortMode::kSerial:
        return CompareKey(a.serial, b.serial);
    case SortMode::kPosition:
        return CompareByPosition(a, b);
    case SortMode::kAcquisition:
        return CompareByAcquisition(a, b);
    case SortMode::kPlane:
        if (const int c = CompareByPlane(a, b, false))
            return c;
        return CompareByPosition(a, b);
    case SortMode::kPlaneWithTolerance:
        if (const int c = CompareByPlane(a, b, true))
            return c;
        return CompareByPositionAndContent(a, b);
    default:
        return 0;
    }
}

bool IsOrderingMode(std::int32_t sortMode)
{
    return sortMode == SortMode::kAddress ||
           (sortMode >= SortMode::kSerial && sortMode <= SortMode::kPlaneWithTolerance + 1);
}

}

double GetSortTolerance()
{
    // The settings store keeps the converted value and reads the setting again only while the
    // kept value is negative.
    return Settings::GetImageListSortCorrection();
}

ImageSortKeys GetSortKeys(const Image* image)
{
    ImageSortKeys keys;
    if (image == nullptr)
        return keys;
    keys.image = image;
    keys.serial = Image::GetSerial(image);
    // The in-stack position number, else the instance number, else the serial number + 1.
    if (const std::int32_t inStack = image->GetInStackPositionNumber(); inStack != -1)
        keys.positionNumber = inStack;
    else if (const std::int32_t instance = image->GetInstanceNumber(); instance != -1)
        keys.positionNumber = instance;
    else
        keys.positionNumber = keys.serial + 1;
    keys.acquisitionNumber = image->GetAcquisitionNumber();
    keys.acquisitionDate = image->GetAcquisitionDate();
    keys.acquisitionTime = image->GetAcquisitionTime();
    keys.contentDate = image->GetContentDate();
    keys.contentTime = image->GetContentTime();
    keys.instanceKey = &image->GetInstanceKey();
    ImagePlaneGeometry geometry;
    if (image->CopyPlaneGeometry(geometry) && geometry.IsValid()) {
        keys.hasPlane = true;
        keys.plane = geometry.GetPlane();
    }
    return keys;
}

bool CompareSortKeys(std::int32_t sortMode, const ImageSortKeys& a, const ImageSortKeys& b)
{
    if (!IsOrderingMode(sortMode))
        return false;
    if (sortMode == SortMode::kAddress)
        return reinterpret_cast<std::uintptr_t>(a.image) < reinterpret_cast<std::uintptr_t>(b.image);
    const bool descending = sortMode % 2 != 0;
    if (a.image == nullptr || b.image == nullptr)
        return descending ? (a.image != nullptr && b.image == nullptr) : (a.image == nullptr && b.image != nullptr);
    // An odd mode is the even mode below it with the two images exchanged.
    if (descending)
        return CompareAscending(sortMode - 1, b, a) < 0;
    return CompareAscending(sortMode, a, b) < 0;
}

bool CompareImages(std::int32_t sortMode, const Image& a, const Image& b)
{
    if (!IsOrderingMode(sortMode))
        return false;
    return CompareSortKeys(sortMode, GetSortKeys(&a), GetSortKeys(&b));
}

bool CompareImages(std::int32_t sortMode, const utility::intrusive_ptr<Image>& a, const utility::intrusive_ptr<Image>& b)
{
    if (!IsOrderingMode(sortMode))
        return false;
    return CompareSortKeys(sortMode, GetSortKeys(a.get()), GetSortKeys(b.get()));
}

}
