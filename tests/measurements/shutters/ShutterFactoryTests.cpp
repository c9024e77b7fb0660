// The application's shutter factory as the program installs it: registered with the
// measurements' services, installed from the registered maker, and used by the object model to
// build the shutters of a stored object (a copy of pydicom's MR_small with one shape of each
// kind written with the DCMTK API).
#include "app/core/ShutterFactoryMaker.h"
#include "measurements/objects/CBitmapShutter.h"
#include "measurements/objects/CCircularShutter.h"
#include "measurements/objects/CPolygonalShutter.h"
#include "measurements/objects/CRectangularShutter.h"
#include "objectmodel/CShutter.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/studies/StudyTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace shuttertest {

namespace {

// MR_small with a rectangle, a circle, a polygon and the overlay plane of group 6000 as shutters,
// filed in the store; null when a step failed.
studytest::ObjectPtr StoreWithEveryShape(studytest::SampleStore& store)
{
    DcmFileFormat file;
    if (file.loadFile((studytest::kPydicom + "MR_small.dcm").c_str()).bad())
        return nullptr;
    DcmDataset& data = *file.getDataset();
    const bool written = data.putAndInsertString(DCM_ShutterShape, "RECTANGULAR\\CIRCULAR\\POLYGONAL\\BITMAP").good() &&
                         data.putAndInsertString(DCM_ShutterLeftVerticalEdge, "4").good() &&
                         data.putAndInsertString(DCM_ShutterRightVerticalEdge, "60").good() &&
                         data.putAndInsertString(DCM_ShutterUpperHorizontalEdge, "8").good() &&
                         data.putAndInsertString(DCM_ShutterLowerHorizontalEdge, "56").good() &&
                         data.putAndInsertString(DCM_CenterOfCircularShutter, "30\\34").good() &&
                         data.putAndInsertString(DCM_RadiusOfCircularShutter, "25").good() &&
                         data.putAndInsertString(DCM_VerticesOfThePolygonalShutter, "2\\3\\40\\5\\20\\60").good() &&
                         data.putAndInsertUint16(DCM_ShutterOverlayGroup, 0x6000).good() &&
                         data.putAndInsertUint16(DCM_ShutterPresentationValue, 0).good();
    const std::string path = store.Raw().File("every-shape.dcm");
    if (!written || file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
        return nullptr;
    const auto object = store.Raw().Add(path);
    return object ? studytest::ObjectPtr(object.get()) : nullptr;
}

}

TEST(ShutterFactory, TheRegisteredFactoryBuildsShapesThatDrawThemselves)
{
    studytest::SampleStore store;
    const studytest::ObjectPtr object = StoreWithEveryShape(store);
    ASSERT_TRUE(object);

    odm::InstallShutterFactory(nullptr);
    {
        managertest::RegisteredMeasurements registered;
        InstallRegisteredShutterFactory();
    }
    odm::CShutter shutter;
    const bool built = shutter.CreateFromDataset(object);
    odm::InstallShutterFactory(nullptr);
    ASSERT_TRUE(built);
    ASSERT_EQ(shutter.GetShapes().size(), 4u);

    const auto* rectangle = dynamic_cast<const ::CRectangularShutter*>(shutter.GetShapes()[0].get());
    const auto* circle = dynamic_cast<const ::CCircularShutter*>(shutter.GetShapes()[1].get());
    const auto* polygon = dynamic_cast<const ::CPolygonalShutter*>(shutter.GetShapes()[2].get());
    const auto* bitmap = dynamic_cast<const ::CBitmapShutter*>(shutter.GetShapes()[3].get());
    ASSERT_NE(rectangle, nullptr) << typeid(*shutter.GetShapes()[0]).name();
    ASSERT_NE(circle, nullptr) << typeid(*shutter.GetShapes()[1]).name();
    ASSERT_NE(polygon, nullptr) << typeid(*shutter.GetShapes()[2]).name();
    ASSERT_NE(bitmap, nullptr) << typeid(*shutter.GetShapes()[3]).name();
    EXPECT_EQ(rectangle->right, 60);
    EXPECT_EQ(rectangle->bottom, 56);
    // The centre is stored as (row, column).
    EXPECT_EQ(circle->centreX, 34);
    EXPECT_EQ(circle->centreY, 30);
    EXPECT_EQ(circle->radius, 25);
    EXPECT_EQ(polygon->vertices.size(), 3u);
    EXPECT_EQ(bitmap->overlayGroup, 0x6000u);
    EXPECT_EQ(rectangle->presentationGrey, std::optional<std::uint32_t>(0));

    // A copy of the shutters keeps shapes that draw themselves.
    const odm::CShutter copy(shutter);
    for (const auto& shape : copy.GetShapes())
        EXPECT_NE(dynamic_cast<const ::CShutterBase*>(shape.get()), nullptr) << typeid(*shape).name();
}

}
