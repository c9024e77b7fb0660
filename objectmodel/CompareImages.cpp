#include "objectmodel/CompareImages.h"

#include "core/geometry/Plane.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "settings/DicomSettings.h"

#include <cmath>
#include <cstdint>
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

std::int32_t PositionNumber(const Image& image)
{
    if (const std::int32_t inStack = image.GetInStackPositionNumber(); inStack != -1)
        return inStack;
    if (const std::int32_t instance = image.GetInstanceNumber(); instance != -1)
        return instance;
    return Image::GetSerial(&image) + 1;
}

int CompareInstanceKeys(const Image& a, const Image& b)
{
    const ImageInstanceKey& keyA = a.GetInstanceKey();
    const ImageInstanceKey& keyB = b.GetInstanceKey();
    if (const int byUid = keyA.uid.compare(keyB.uid); byUid != 0)
        return byUid < 0 ? -1 : 1;
    return CompareKey(keyA.frame, keyB.frame);
}

// Position number, acquisition number, acquisition date, acquisition time, instance key.
int CompareByPosition(const Image& a, const Image& b)
{
    if (const int c = CompareKey(PositionNumber(a), PositionNumber(b)))
        return c;
    if (const int c = CompareKey(a.GetAcquisitionNumber(), b.GetAcquisitionNumber()))
        return c;
    if (const int c = CompareKey(a.GetAcquisitionDate(), b.GetAcquisitionDate()))
        return c;
    if (const int c = CompareKey(a.GetAcquisitionTime(), b.GetAcquisitionTime()))
        return c;
    return CompareInstanceKeys(a, b);
}

// Acquisition number first, then the keys of the position order.
int CompareByAcquisition(const Image& a, const Image& b)
{
    if (const int c = CompareKey(a.GetAcquisitionNumber(), b.GetAcquisitionNumber()))
        return c;
    if (const int c = CompareKey(PositionNumber(a), PositionNumber(b)))
        return c;
    if (const int c = CompareKey(a.GetAcquisitionDate(), b.GetAcquisitionDate()))
        return c;
    if (const int c = CompareKey(a.GetAcquisitionTime(), b.GetAcquisitionTime()))
        return c;
    return CompareInstanceKeys(a, b);
}

// The tie-breakers of the tolerant plane order, which use the content date and time.
int CompareByPositionAndContent(const Image& a, const Image& b)
{
    if (const int c = CompareKey(PositionNumber(a), PositionNumber(b)))
        return c;
    if (const int c = CompareKey(a.GetAcquisitionNumber(), b.GetAcquisitionNumber()))
        return c;
    if (const int c = CompareKey(a.GetContentDate(), b.GetContentDate()))
        return c;
    if (const int c = CompareKey(a.GetContentTime(), b.GetContentTime()))
        return c;
    return CompareInstanceKeys(a, b);
}

bool CopyPlane(const Image& image, zolib::Plane& plane)
{
    ImagePlaneGeometry geometry;
    if (!image.CopyPlaneGeometry(geometry) || !geometry.IsValid())
        return false;
    plane = geometry.GetPlane();
    return true;
}

// Images with geometry before those without; parallel planes by their position along their
// own normal (ties within `tolerance`, when one is given, do not decide); other planes by the
// components of their normals.
int CompareByPlane(const Image& a, const Image& b, bool withTolerance)
{
    zolib::Plane planeA;
    zolib::Plane planeB;
    const bool hasA = CopyPlane(a, planeA);
    const bool hasB = CopyPlane(b, planeB);
    if (hasA != hasB)
        return hasA ? -1 : 1;
    if (!hasA)
        return 0;

    const zolib::Point3 normalA = planeA.GetNormal();
    const zolib::Point3 normalB = planeB.GetNormal();
    if (zolib::IsSameOrOppositeDirection(normalA, normalB, kParallelTolerance)) {
        const double positionA = -planeA.D();
        const double positionB = -planeB.D();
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
int CompareAscending(std::int32_t evenMode, const Image& a, const Image& b)
{
    switch (evenMode) {
    case SortMode::kSerial:
        return CompareKey(Image::GetSerial(&a), Image::GetSerial(&b));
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

}

double GetSortTolerance()
{
    // The settings store keeps the converted value and reads the setting again only while the
    // kept value is negative.
    return Settings::GetImageListSortCorrection();
}

bool CompareImages(std::int32_t sortMode, const Image& a, const Image& b)
{
    if (sortMode == SortMode::kAddress)
        return reinterpret_cast<std::uintptr_t>(&a) < reinterpret_cast<std::uintptr_t>(&b);
    if (sortMode < SortMode::kSerial || sortMode > SortMode::kPlaneWithTolerance + 1)
        return false;
    // An odd mode is the even mode below it with the two images exchanged.
    if (sortMode % 2 != 0)
        return CompareAscending(sortMode - 1, b, a) < 0;
    return CompareAscending(sortMode, a, b) < 0;
}

bool CompareImages(std::int32_t sortMode, const utility::intrusive_ptr<Image>& a, const utility::intrusive_ptr<Image>& b)
{
    if (a && b)
        return CompareImages(sortMode, *a, *b);
    // An empty entry carries no key but its address (0) and serial number (-1): it goes first
    // in the ascending orders and last in the descending ones.
    if (sortMode < SortMode::kAddress || sortMode == SortMode::kNone || sortMode > SortMode::kPlaneWithTolerance + 1)
        return false;
    if (sortMode != SortMode::kAddress && sortMode % 2 != 0)
        return a && !b;
    return !a && b;
}

}
