#pragma once
// The scene of the Cobb angle and ratio tests: the slice stack's mapped image view (200 client
// pixels across CT_small's 128 pixels of 0.661468 mm, rows along patient +x and columns along +y),
// with two more series imported: `pair`, two slices 3 mm apart along CT_small's normal, and `flat`,
// a copy of CT_small without position and orientation, so without a plane geometry. Two-line
// measurements are made there as the manager makes them, press by press, and their points can be
// put at exact patient positions afterwards.
#include "measurements/objects/CMeasurement3DLine.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/lines3d/SliceStackScene.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace twolinetest {

// A patient point `x` mm along CT_small's rows and `y` mm along its columns from a place 40 mm and
// 30 mm in from its first pixel, `z` mm along its normal. The object model's patient space turns
// DICOM's x and y round: its rows run along -x and its columns along -y.
inline zolib::Point3 PatientAt(double x, double y, double z = 0.0)
{
    return zolib::Point3{-lines3dtest::kCtSmallX - 40.0 - x, -lines3dtest::kCtSmallY - 30.0 - y,
                         lines3dtest::kCtSmallZ + z};
}

// The label text of a group; "(none)" without a label.
inline std::wstring LabelOf(const CMeasurement& measurement, std::int32_t group)
{
    const CMeasurementPointGroup* found = measurement.GetGroup(group);
    const CMeasurementText* label = found != nullptr ? found->GetMainLabel() : nullptr;
    return label != nullptr ? label->GetText() : L"(none)";
}

inline double ValueOf(const CMeasurement& measurement, std::int32_t group, std::int32_t key)
{
    const CMeasurementPointGroup* found = measurement.GetGroup(group);
    return found != nullptr ? GetMeasurementValue(found->GetValues(), key) : kMissingMeasurementValue;
}

class TwoLineScene : public lines3dtest::SliceStackScene {
protected:
    void ImportMoreBeforeMainFrame() override
    {
        pair = ImportSeries({lines3dtest::ShiftedAlongNormal(0.0), lines3dtest::ShiftedAlongNormal(3.0)});
        ASSERT_EQ(pair.size(), 2u);
        const std::vector<lines3dtest::ImagePtr> flats = ImportSeries({[](DcmDataset& data) {
            data.findAndDeleteElement(DCM_ImagePositionPatient);
            data.findAndDeleteElement(DCM_ImageOrientationPatient);
        }});
        ASSERT_EQ(flats.size(), 1u);
        flat = flats.front();
        ASSERT_FALSE(flat->HasPlaneGeometry());
    }

    // The four presses of a creation at the client points, with the mouse moved to each before its
    // press: line 1 from the first to the second point, line 2 from the third to the fourth.
    void Create(CMeasurement& measurement, const std::array<POINT, 4>& clicks)
    {
        measurementtest::CreationDriver driver(measurement, view);
        for (const POINT& click : clicks)
            driver.Click(click);
        EXPECT_FALSE(driver.IsCreating());
    }

    // The measurement's points become these patient points, and its values are computed again.
    void PlaceAt(CMeasurement& measurement, const std::array<zolib::Point3, 4>& points)
    {
        ASSERT_EQ(measurement.GetGroupCount(), 4);
        for (std::int32_t k = 0; k < 4; ++k)
            measurement.GetGroup(k)->SetPoint(0, points[static_cast<std::size_t>(k)]);
        measurement.RecomputeValues(view, 0);
    }

    // The client point of a patient point on stack slice 0, which the view shows first.
    POINT OnFirstSlice(double x, double y) { return ClientOfPatient(PatientAt(x, y)); }

    std::vector<lines3dtest::ImagePtr> pair;
    lines3dtest::ImagePtr flat;
};

}
