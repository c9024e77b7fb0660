// A density area on the phantom saved into an item of a private object on disk and read back
// through its stored name "AREA": it comes back as a density area with its outline, its switches
// and its image, with a move pending that its first draw settles, and draws as it was saved. A
// stored outline with a vertex that is no number is refused when read and draws nothing; one with
// a vertex 10^8 pixels away is read and draws nothing either.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/BoxMeasurementTypes.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/densityareaview/AreaViewScene.h"
#include "tests/measurements/ellipse/EllipseScene.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/stored/StoredMeasurementSupport.h"

#include <dcmtk/dcmdata/dcfilefo.h>
#include <gtest/gtest.h>

#include <json/value.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace density_area_stored_form_tests {

using densityareaviewtest::AreaViewScene;
using densityareaviewtest::ClientOfPixel;
using densityareaviewtest::kLShape;

class AreaStoredForm : public AreaViewScene {
protected:
    // The area saved into a private object on disk and read back into a new measurement made for
    // the stored name, or into the measurement given; null when a step failed. `status` is the
    // reader's.
    utility::intrusive_ptr<CMeasurement> SaveAndRead(CMeasurement& saved, const std::string& name, std::int32_t& status,
                                                     utility::intrusive_ptr<CMeasurement> read = nullptr)
    {
        std::unique_ptr<DcmItem> item;
        EXPECT_EQ(saved.SaveToItem(item, converters.writer), 0);
        if (!item)
            return nullptr;
        const std::string path = raw.File(name + ".dcm");
        EXPECT_TRUE(storedmeasurementtest::SaveObjectWithItem(path, *item));
        DcmFileFormat file;
        EXPECT_TRUE(file.loadFile(path.c_str()).good());
        DcmItem* stored = storedmeasurementtest::FirstStoredItem(file);
        EXPECT_NE(stored, nullptr);
        if (stored == nullptr)
            return nullptr;
        if (!read)
            read = measurements::CreateStoredMeasurement(saved.GetStoredTypeName(), nullptr);
        EXPECT_TRUE(read);
        if (!read)
            return nullptr;
        status = -1;
        read->LoadFromItem(status, *stored, converters.reader);
        return read;
    }

    // The polylines the measurement drew on the view in its colour, and what Draw answered.
    std::vector<Json::Value> DrawnOutlines(CMeasurement& area, HRESULT& result)
    {
        densityareaviewtest::OutlineDrawing drawing =
            densityareaviewtest::DrawOutlines(area, view, LineDrawing::kDrawActive);
        result = drawing.result;
        return drawing.outlines;
    }

    grouptest::Converters converters;
};

TEST_F(AreaStoredForm, AnAreaComesBackThroughItsStoredNameAsItWasSaved)
{
    measurements::RegisterBoxMeasurementTypes();
    const auto saved = MakeArea(kLShape);
    saved->SetValueShown(CMeasurementSettings::kShowPerimeter, false);
    ASSERT_EQ(saved->GetStoredTypeName(), "AREA");
    std::int32_t status = -1;
    const utility::intrusive_ptr<CMeasurement> read = SaveAndRead(*saved, "area", status);
    ASSERT_TRUE(read);
    auto* area = dynamic_cast<CMeasurementDensityArea*>(read.get());
    ASSERT_NE(area, nullptr) << "AREA makes a density area";
    EXPECT_EQ(status, 2);
    EXPECT_EQ(area->GetType(), frames::AREA);
    EXPECT_EQ(area->GetUID(), saved->GetUID());
    EXPECT_FALSE(area->IsValueShown(CMeasurementSettings::kShowPerimeter));
    EXPECT_TRUE(area->IsValueShown(CMeasurementSettings::kShowSize));
    ASSERT_EQ(area->GetGroupCount(), 1);
    EXPECT_EQ(area->GetGroupImage(0), phantom);
    ASSERT_EQ(area->GetGroup(0)->GetPointCount(), static_cast<int>(kLShape.size()));
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(kLShape.size()); ++k) {
        SCOPED_TRACE(k);
        const zolib::Point2 before = saved->GetPointAt(k);
        const zolib::Point2 after = area->GetPointAt(k);
        EXPECT_NEAR(after.x, before.x, 1e-4);
        EXPECT_NEAR(after.y, before.y, 1e-4);
    }
    // A read area waits for its first draw to settle where a drag would start from.
    EXPECT_TRUE(area->IsMoved());
    HRESULT result = E_FAIL;
    const std::vector<Json::Value> outlines = DrawnOutlines(*area, result);
    EXPECT_EQ(result, S_OK);
    EXPECT_FALSE(area->IsMoved());
    ASSERT_EQ(outlines.size(), 1u);
    ASSERT_EQ(outlines[0]["points"].size(), kLShape.size());
    for (Json::ArrayIndex k = 0; k < outlines[0]["points"].size(); ++k) {
        SCOPED_TRACE(k);
        const POINT expected = ClientOfPixel(kLShape[k].x, kLShape[k].y);
        EXPECT_EQ(outlines[0]["points"][k]["x"].asInt(), expected.x);
        EXPECT_EQ(outlines[0]["points"][k]["y"].asInt(), expected.y);
    }
}

TEST_F(AreaStoredForm, AStoredOutlineWithAVertexThatIsNoNumberIsRefusedAndDrawsNothing)
{
    const auto saved = MakeArea(kLShape);
    CMeasurementPointGroup& group = *saved->GetGroup(0);
    group.SetPoint(3, zolib::Point3{std::numeric_limits<double>::quiet_NaN(), group.GetPoint(3).y, 0});
    std::int32_t status = -1;
    const utility::intrusive_ptr<CMeasurement> read = SaveAndRead(
        *saved, "area-nan", status, utility::intrusive_ptr<CMeasurement>(new CMeasurementDensityArea(nullptr)));
    ASSERT_TRUE(read);
    EXPECT_EQ(status, 4) << "the reader refuses the item";
    EXPECT_EQ(read->GetGroupCount(), 0);
    HRESULT result = S_OK;
    EXPECT_TRUE(DrawnOutlines(*read, result).empty());
    EXPECT_EQ(result, E_FAIL);
}

TEST_F(AreaStoredForm, AStoredOutlineReachingFarBeyondTheImageIsReadButDrawsNothing)
{
    // 10^8 pixels to the right: a window coordinate still reaches the vertex, no region mask would.
    std::vector<zolib::Point2> outline = kLShape;
    outline[2] = {1e8, 89.5};
    const auto saved = MakeArea(outline);
    std::int32_t status = -1;
    const utility::intrusive_ptr<CMeasurement> read = SaveAndRead(
        *saved, "area-far", status, utility::intrusive_ptr<CMeasurement>(new CMeasurementDensityArea(nullptr)));
    ASSERT_TRUE(read);
    EXPECT_EQ(status, 2);
    ASSERT_EQ(read->GetGroupCount(), 1);
    HRESULT result = S_OK;
    EXPECT_TRUE(DrawnOutlines(*read, result).empty());
    EXPECT_EQ(result, E_FAIL);
    // Nor is the region under the mouse anywhere.
    EXPECT_EQ(read->HitTestPoint(ClientOfPixel(70.5, 70.5), view, 0), -1);
}

}
