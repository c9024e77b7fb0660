#pragma once
// Images for the list, normalized-list and volume tests: a stored object that answers only its
// load status, and test images over it with the attributes and plane geometry a case needs.
#include "core/geometry/Point3.h"
#include "dicom/OnDemandLoadStatus.h"
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/DICOM.h"
#include "imagedata/DicomPixelDescription.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/SigTemporaryConfig.h"
#include "tests/objectmodel/TestImage.h"

#include "settings/DicomSettings.h"
#include "settings/Profile.h"

#include <memory>
#include <string>

namespace listtest {

// A stored object with nothing stored: only its load status is set by the test.
using StatusObject = imagecoretest::RecordObject;

inline utility::intrusive_ptr<qvtest::TestImage> MakeImage(
    LocalStudies::OnDemandLoadStatus status = LocalStudies::OnDemandLoadStatus::Loaded)
{
    return qvtest::TestImage::Make(utility::intrusive_ptr<LocalStudies::IDicomObject>(new StatusObject(status)));
}

// A 100 x 100 mm plane of 10 x 10 pixels whose first pixel centre lies at `position`.
inline std::unique_ptr<ImagePlaneGeometry> MakePlane(const zolib::Point3& position,
                                                     const zolib::Point3& row = {1.0, 0.0, 0.0},
                                                     const zolib::Point3& column = {0.0, 1.0, 0.0})
{
    auto geometry = std::make_unique<ImagePlaneGeometry>();
    if (!geometry->SetFromPositionAndOrientation(10, 10, 10.0, 10.0, position, row, column))
        return nullptr;
    return geometry;
}

// Stores the sort tolerance setting and makes the next comparison read it; restores "0" when
// the object goes.
class SortToleranceSetting {
public:
    explicit SortToleranceSetting(const wchar_t* text)
    {
        qvtest::UseTemporaryConfigFolder();
        m_written = Profile::WriteRegistryString(L"Settings", L"ImageListSortCorrection", text);
        Settings::ResetImageListSortCorrection();
    }
    ~SortToleranceSetting()
    {
        Profile::WriteRegistryString(L"Settings", L"ImageListSortCorrection", L"0");
        Settings::ResetImageListSortCorrection();
    }
    SortToleranceSetting(const SortToleranceSetting&) = delete;
    SortToleranceSetting& operator=(const SortToleranceSetting&) = delete;

    bool Written() const { return m_written; }

private:
    bool m_written = false;
};

// A frame source without an object (it lends no frames) whose data set states its stored range.
inline utility::intrusive_ptr<ImageData::DICOM> MakeSource(double slope, double intercept, std::int32_t bits,
                                                           std::int32_t smallest, std::int32_t largest)
{
    ImageData::DicomPixelDescription description;
    description.columns = 4;
    description.rows = 4;
    description.bitsAllocatedRounded = bits;
    description.bitsAllocated = bits;
    description.bitsStored = bits;
    description.highBit = bits - 1;
    description.rowStride = bits / 8 * description.columns;
    description.rescaleSlope = slope;
    description.rescaleIntercept = intercept;
    description.smallestStored = smallest;
    description.largestStored = largest;
    return ImageData::DICOM::Create(nullptr, nullptr, description, nullptr, 0, nullptr, false);
}

}
