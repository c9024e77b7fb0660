#pragma once
// The scene of the Cobb angle and ratio tests: the slice stack's mapped image view (200 client
// pixels across CT_small's 128 pixels of 0.661468 mm, rows along patient +x and columns along +y),
// with two more series imported: `pair`, two slices 3 mm apart along CT_small's normal, and `flat`,
// a copy of CT_small without position and orientation, so without a plane geometry. Two-line
// measurements are made there as the manager makes them, press by press, and their points can be
// put at exact patient positions afterwards.
#include "measurements/objects/CMeasurement3DLine.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "frames/generic/DrawContextSwitch.h"
#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/measurements/CreationDriver.h"
#include "platform/mfc/core/CDC.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/measurements/lines3d/SliceStackScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "views/drawers/ShadowDrawing.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>
#include <json/value.h>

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
    const CMeasurementText* label = found != nullptr ? found->FindExtraLabel(0) : nullptr;
    return label != nullptr ? label->GetText() : L"(none)";
}

inline double ValueOf(const CMeasurement& measurement, std::int32_t group, std::int32_t key)
{
    const CMeasurementPointGroup* found = measurement.GetGroup(group);
    return found != nullptr ? GetMeasurementValue(found->GetValues(), key) : kMissingMeasurementValue;
}

// The end types of a recorded line, first end then second: "Ellipse-Diamond".
inline std::string EndsOf(const Json::Value& line)
{
    return line["ends"][0]["endType"].asString() + "-" + line["ends"][1]["endType"].asString();
}

// A line-style setting ("MeasurementLineStyleRatio" ...) is stored as the test sets it and removed
// again when the object goes.
class LineStyleSetting {
public:
    explicit LineStyleSetting(const wchar_t* name) : m_name(name) {}
    ~LineStyleSetting()
    {
        Profile::WriteString(L"Settings", m_name, nullptr);
        Settings::ResetCache();
    }
    LineStyleSetting(const LineStyleSetting&) = delete;
    LineStyleSetting& operator=(const LineStyleSetting&) = delete;
    void Set(int style)
    {
        EXPECT_TRUE(Profile::WriteInt(L"Settings", m_name, style));
        Settings::ResetCache();
    }

private:
    const wchar_t* m_name;
};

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

    // A measurement of the kind made by four presses on stack slice 0, its points then put at these
    // patient points.
    template <class Kind>
    utility::intrusive_ptr<Kind> MakeOnFirstSlice(const std::array<zolib::Point3, 4>& points)
    {
        ShowImage(stack[0]);
        utility::intrusive_ptr<Kind> made(new Kind(nullptr));
        Create(*made, {OnFirstSlice(0, 0), OnFirstSlice(10, 0), OnFirstSlice(0, 10), OnFirstSlice(10, 10)});
        // The press put P0 within half a client pixel (0.21 mm) of the place PatientAt names.
        EXPECT_LT(zolib::Point3::Distance(made->GetGroup(0)->GetPoint(0), PatientAt(0, 0)), 0.25);
        PlaceAt(*made, points);
        return made;
    }

    // The lines the measurement draws on the view into the surface, as their primitives record
    // them; the label boxes it draws go to `texts`.
    Json::Value DrawRecorded(CMeasurement& measurement, std::int32_t flags, gditest::MemorySurface& surface,
                             Json::Value* texts = nullptr)
    {
        frames::EnableDrawContext();
        Json::Value element(Json::objectValue);
        {
            ShadowDrawing::CPrimitivesRecorder recorder;
            recorder.AttachTo(element, "drawPrimitives");
            CDC dc;
            dc.Attach(surface.Dc());
            EXPECT_EQ(measurement.Draw(dc, view, flags), S_OK);
            dc.Detach();
        }
        if (texts != nullptr)
            *texts = element["texts"];
        Json::Value lines(Json::arrayValue);
        for (const Json::Value& shape : element["drawPrimitives"])
            if (shape["type"].asString() == "LINE")
                lines.append(shape);
        return lines;
    }

    // The client point of a patient point on stack slice 0, which the view shows first.
    POINT OnFirstSlice(double x, double y) { return ClientOfPatient(PatientAt(x, y)); }

    std::vector<lines3dtest::ImagePtr> pair;
    lines3dtest::ImagePtr flat;
};

}
