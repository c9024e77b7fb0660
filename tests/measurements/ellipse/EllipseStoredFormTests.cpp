// An ellipse and an ellipse marker on an imported copy of pydicom's CT_small.dcm, saved into an
// item of a private object on disk and read back through their stored names: each comes back as
// its own class with its corners, its switches and its text, and finds its image again.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/BoxMeasurementTypes.h"
#include "measurements/objects/CMeasurementEllipse.h"
#include "measurements/objects/CMeasurementEllipseMarker.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/stored/StoredMeasurementSupport.h"

#include <dcmtk/dcmdata/dcfilefo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ellipse_stored_form_tests {

using grouptest::ImagePtr;

const std::string kRoot = "1.2.826.0.1.3680043.10.543.180.";

class EllipseStoredForm : public grouptest::StackFixture {};

TEST_F(EllipseStoredForm, EllipseAndMarkerComeBackAsTheyWereSaved)
{
    measurements::RegisterBoxMeasurementTypes();
    const std::vector<ImagePtr> images = OpenStack(kRoot + "1", kRoot + "1.1", 1);
    ASSERT_EQ(images.size(), 1u);
    ImagePlaneGeometry geometry;
    ASSERT_TRUE(images[0]->CopyPlaneGeometry(geometry) && geometry.IsValid());

    const struct {
        const char* name;
        bool marker;
        const wchar_t* text;
    } rows[] = {
        {"ELLIPSE", false, L""},
        {"ELLIPSE_MARKER", true, L"Zyste"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        utility::intrusive_ptr<CMeasurement> saved;
        if (row.marker)
            saved = utility::intrusive_ptr<CMeasurement>(new CMeasurementEllipseMarker(nullptr));
        else
            saved = utility::intrusive_ptr<CMeasurement>(new CMeasurementEllipse(nullptr));
        // Corner A right of and below corner B, as a box drawn from bottom right is kept.
        auto group = std::make_unique<CMeasurementPointGroup>(0);
        ASSERT_EQ(group->AttachToImage(geometry.ImageToPatient({0.75, 0.625}), images[0], 0, *saved), 1);
        ASSERT_EQ(group->AttachToImage(geometry.ImageToPatient({0.25, 0.375}), images[0], 0, *saved), 2);
        saved->AddGroup(std::move(group));
        if (row.marker)
            saved->SetLabelText(row.text);
        saved->SetValueShown(CMeasurementSettings::kShowPerimeter, false);
        std::unique_ptr<DcmItem> item;
        ASSERT_EQ(saved->SaveToItem(item, converters.writer), 0);
        ASSERT_NE(item, nullptr);
        const std::string path = raw.File(std::string(row.name) + ".dcm");
        ASSERT_TRUE(storedmeasurementtest::SaveObjectWithItem(path, *item));

        DcmFileFormat file;
        ASSERT_TRUE(file.loadFile(path.c_str()).good());
        DcmItem* stored = storedmeasurementtest::FirstStoredItem(file);
        ASSERT_NE(stored, nullptr);
        const utility::intrusive_ptr<CMeasurement> read = measurements::CreateStoredMeasurement(row.name, nullptr);
        ASSERT_TRUE(read);
        EXPECT_NE(dynamic_cast<CMeasurementEllipse*>(read.get()), nullptr);
        EXPECT_EQ(dynamic_cast<CMeasurementEllipseMarker*>(read.get()) != nullptr, row.marker);
        std::int32_t status = -1;
        read->LoadFromItem(status, *stored, converters.reader);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(read->GetType(), row.marker ? frames::ELLIPSE_MARKER : frames::ELLIPSE);
        EXPECT_EQ(read->GetUID(), saved->GetUID());
        EXPECT_EQ(read->GetLabelText(), row.text);
        EXPECT_FALSE(read->IsValueShown(CMeasurementSettings::kShowPerimeter));
        EXPECT_TRUE(read->IsValueShown(CMeasurementSettings::kShowSize));
        ASSERT_EQ(read->GetGroupCount(), 1);
        ASSERT_EQ(read->GetGroup(0)->GetPointCount(), 2);
        EXPECT_EQ(read->GetGroupImage(0), images[0]);
        // Each corner comes back as itself: A is not swapped with B nor the box normalised.
        for (std::int32_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            const zolib::Point2 before = saved->GetPointAt(k);
            const zolib::Point2 after = read->GetPointAt(k);
            EXPECT_NEAR(after.x, before.x, 1e-6);
            EXPECT_NEAR(after.y, before.y, 1e-6);
        }
    }
}

}
