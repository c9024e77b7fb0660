// The units of what a measurement's labels show, on real views of pydicom's CT_small.dcm (128 x
// 128 pixels of 0.661468 mm, rescale slope 1 and intercept -1024, stored values 0 to 65535 by its
// high bit 15) and of copies of it written with DCMTK: lengths in the unit asked or in pixels by
// what the view knows of the pixel size, the value converter by view or by the group's image, and
// pixel values written with the decimals of the image's rescale slope.
#include "measurements/MeasurementValueTexts.h"
#include "measurements/MeasurementValues.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/measurements/editing/EditingScene.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace measurement_value_units_tests {

using labeltest::ImagePtr;
using VT = frames::ViewType;

// The test kind, which can also be bound to a transversal view.
class UnitKind : public editingtest::EditingKind {
public:
    using EditingKind::EditingKind;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override
    {
        copy = utility::intrusive_ptr<CMeasurement>(new UnitKind(*this));
    }
    void BindToTransversal(std::int32_t id) { SetTransversalId(id); }
};

// A stand-in bitmap view that shows a plane geometry when the test gives it one.
class PlaneStandInView : public editingtest::StandInView {
public:
    using StandInView::StandInView;
    const ImagePlaneGeometry* GetImagePlaneGeometry() override { return plane; }
    const ImagePlaneGeometry* plane = nullptr;
};

class MeasurementValueUnits : public editingtest::EditingScene {
protected:
    // A copy of CT_small changed by `edit` before it is stored; its image, or null.
    ImagePtr ImportEdited(const std::function<void(DcmDataset&)>& edit)
    {
        const std::vector<ImagePtr> copies = ImportCopies("CT_small.dcm", 1, edit);
        return copies.size() == 1 ? copies.front() : nullptr;
    }

    // CT_small without (0028,0030): no pixel spacing from any source.
    ImagePtr ImportWithoutSpacing()
    {
        return ImportEdited([](DcmDataset& data) { (void)data.findAndDeleteElement(DCM_PixelSpacing); });
    }
};

TEST_F(MeasurementValueUnits, LengthsAreInTheUnitAskedWhereThePixelSizeIsKnownAndElseInPixels)
{
    const ImagePtr withoutSpacing = ImportWithoutSpacing();
    ASSERT_TRUE(withoutSpacing);
    ASSERT_FALSE(withoutSpacing->GetHorizontalSpacing() > 0);
    ASSERT_NEAR(image->GetHorizontalSpacing(), 0.661468, 1e-9);
    ASSERT_NE(image->GetPlaneGeometry(), nullptr);
    // A stand-in of the section view's type: the stand-ins go before the image view does, whose
    // closing a section view would be told of.
    CBaseView* section = MakeStandIn(frames::ToKind(VT::Section), 0);
    ASSERT_NE(section, nullptr);
    PlaneStandInView* boundWithoutPlane = MakeStandIn<PlaneStandInView>(frames::ToKind(VT::Bitmap), 5);
    PlaneStandInView* boundWithPlane = MakeStandIn<PlaneStandInView>(frames::ToKind(VT::Bitmap), 5);
    PlaneStandInView* other = MakeStandIn<PlaneStandInView>(frames::ToKind(VT::Bitmap), 0);
    ASSERT_TRUE(boundWithoutPlane != nullptr && boundWithPlane != nullptr && other != nullptr);
    boundWithPlane->plane = image->GetPlaneGeometry();
    other->plane = image->GetPlaneGeometry();

    enum class Groups { OnCtSmall, WithoutSpacing, OnNoImage, None };
    struct Case {
        const char* name;
        CBaseView* view;
        ImagePtr shown; // what the image view shows
        Groups groups;
        bool ownCalibration;
        std::int32_t transversalId; // the measurement's
        bool physical;              // the unit asked, else "px"
    };
    const Case cases[] = {
        {"image view of CT_small", view, image, Groups::OnCtSmall, false, 0, true},
        {"image view of an image without spacing", view, withoutSpacing, Groups::WithoutSpacing, false, 0, false},
        {"the shown image counts, not the group's", view, withoutSpacing, Groups::OnCtSmall, false, 0, false},
        {"the shown image counts, not the group's (2)", view, image, Groups::WithoutSpacing, false, 0, true},
        {"an own calibration on an image without spacing", view, withoutSpacing, Groups::WithoutSpacing, true, 0, true},
        {"an image view answers even for a transversal measurement", view, image, Groups::WithoutSpacing, false, 5,
         true},
        {"image view without groups", view, withoutSpacing, Groups::None, false, 0, false},
        {"section view", section, image, Groups::WithoutSpacing, false, 0, true},
        {"bound view without plane", boundWithoutPlane, image, Groups::OnCtSmall, true, 5, false},
        {"bound view with plane", boundWithPlane, image, Groups::WithoutSpacing, false, 5, true},
        {"other view without groups", other, image, Groups::None, false, 0, true},
        {"other view, group on CT_small", other, image, Groups::OnCtSmall, false, 0, true},
        {"other view, group without spacing", other, image, Groups::WithoutSpacing, false, 0, false},
        {"other view, own calibration", other, image, Groups::WithoutSpacing, true, 0, true},
        {"other view, group on no image", other, image, Groups::OnNoImage, false, 0, false},
        {"numbered view of another id", boundWithPlane, image, Groups::WithoutSpacing, false, 6, false},
        {"no view, group on CT_small", nullptr, image, Groups::OnCtSmall, false, 0, true},
        {"no view, group without spacing", nullptr, image, Groups::WithoutSpacing, false, 0, false},
        {"no view, no groups", nullptr, image, Groups::None, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->view->Show(c.shown, 0);
        utility::intrusive_ptr<CMeasurement> measurement;
        if (c.groups == Groups::None) {
            measurement = utility::intrusive_ptr<CMeasurement>(new editingtest::FreshKind());
        } else {
            utility::intrusive_ptr<UnitKind> kind(new UnitKind());
            kind->SetLine({0.25, 0.25}, {0.75, 0.5});
            if (c.groups != Groups::OnNoImage)
                kind->AttachToImage(c.groups == Groups::OnCtSmall ? image : withoutSpacing, 0);
            kind->BindToTransversal(c.transversalId);
            measurement = kind;
        }
        if (c.ownCalibration)
            measurement->SetOwnCalibration(0.5, 0.5, nullptr, 0);
        ASSERT_EQ(measurement->GetGroupCount(), c.groups == Groups::None ? 0 : 1);
        // Whatever unit is asked.
        for (const wchar_t* asked : {L"mm", L"cm"})
            EXPECT_EQ(measurement->GetLengthUnit(c.view, asked), c.physical ? std::wstring(asked) : L"px")
                << std::string(asked, asked + 2);
    }
}

TEST_F(MeasurementValueUnits, TheValueConverterIsTheViewsOrWithoutViewThatOfTheGroupsImage)
{
    const ImagePtr withoutSpacing = ImportWithoutSpacing();
    ASSERT_TRUE(withoutSpacing);
    CBaseView* other = MakeStandIn(frames::ToKind(VT::Bitmap), 0);
    ASSERT_NE(other, nullptr);
    const utility::intrusive_ptr<UnitKind> kind(new UnitKind());
    kind->AttachToImage(image, 0);

    view->Show(withoutSpacing, 0);
    EXPECT_EQ(kind->GetValueConverter(view), &withoutSpacing->GetSuvConverter());
    view->Show(image, 0);
    EXPECT_EQ(kind->GetValueConverter(view), &image->GetSuvConverter());
    // A view without a converter answers for itself: none.
    EXPECT_EQ(kind->GetValueConverter(other), nullptr);
    EXPECT_EQ(kind->GetValueConverter(nullptr), &image->GetSuvConverter());

    const utility::intrusive_ptr<UnitKind> onNoImage(new UnitKind());
    EXPECT_EQ(onNoImage->GetValueConverter(nullptr), nullptr);
    const utility::intrusive_ptr<editingtest::FreshKind> withoutGroups(new editingtest::FreshKind());
    EXPECT_EQ(withoutGroups->GetValueConverter(nullptr), nullptr);
    EXPECT_EQ(withoutGroups->GetValueConverter(view), &image->GetSuvConverter());
}

// A plane group has no image of its own: lengths and values follow the slice its second
// reference resolves to, never its first.
TEST_F(MeasurementValueUnits, APlaneGroupAnswersWithTheSliceOfItsSecondReference)
{
    const ImagePtr withoutSpacing = ImportWithoutSpacing();
    ASSERT_TRUE(withoutSpacing);
    CBaseView* other = MakeStandIn(frames::ToKind(VT::Bitmap), 0);
    ASSERT_NE(other, nullptr);
    struct Case {
        const char* name;
        ImagePtr first;
        ImagePtr second;
        bool physical;
    };
    const Case cases[] = {
        {"the second slice has a spacing, the first none", withoutSpacing, image, true},
        {"the first slice has a spacing, the second none", image, withoutSpacing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grouptest::VolumeSections sections;
        sections.series = utility::downcast<odm::SeriesBase_C>(image->GetSeries());
        sections.slices = {c.first, c.second};
        const auto override = measurements::OverrideSectionServices(sections);
        const utility::intrusive_ptr<editingtest::FreshKind> measurement(new editingtest::FreshKind());
        auto group = std::make_unique<CMeasurementPointGroup>(0);
        ASSERT_EQ(group->AttachToSection({1, 2, -75.7}, sections.Section(zolib::Plane(0, 0, 1, 75.7)), *measurement),
                  1);
        measurement->AddGroup(std::move(group));
        ASSERT_FALSE(measurement->GetGroup(0)->GetImage());
        ASSERT_EQ(measurement->GetGroup(0)->GetReferenceImages()[1], c.second);

        for (CBaseView* asked : {other, static_cast<CBaseView*>(nullptr)})
            EXPECT_EQ(measurement->GetLengthUnit(asked, L"mm"), c.physical ? L"mm" : L"px");
        EXPECT_EQ(measurement->GetValueConverter(nullptr), &c.second->GetSuvConverter());
    }
}

TEST_F(MeasurementValueUnits, PixelValuesTakeTheDecimalsOfTheRescaleSlopeAndTheRangeOfTheStoredExtremes)
{
    struct Case {
        const char* name;
        const char* slope;     // null: CT_small's 1
        const char* intercept; // null: CT_small's -1024
        double value;
        bool useStoredRange;
        int digits;
        bool fixed;
        const wchar_t* text;
    };
    const Case cases[] = {
        // Slope 1: one stored step is a whole unit.
        {"CT values print as integers", nullptr, nullptr, 40.4, false, 2, false, L"40"},
        {"rounded half away from zero", nullptr, nullptr, -2.5, false, 2, false, L"-3"},
        {"fixed keeps the digits", nullptr, nullptr, 40.4, false, 2, true, L"40.40"},
        // Slope 0.004: stored extremes 0 and 262.14, modality extremes -1024 and -761.86. Three
        // decimals need values below 1000: only the stored range has them.
        {"a fine step over the stored range", "0.004", nullptr, 1.23456, true, 2, false, L"1.235"},
        {"a fine step over the modality range", "0.004", nullptr, 1.23456, false, 2, false, L"1.23e+0"},
        // Slope 0.01 over modality values up to 1024: two decimals.
        {"a hundredth step", "0.01", nullptr, 12.5, false, 2, false, L"12.50"},
        // Intercept -1,000,000: modality values beyond a million are big for two digits; the
        // stored range (up to 65535) is not.
        {"a huge intercept counts in the modality range", nullptr, "-1000000", 400, false, 2, false, L"4.00e+2"},
        {"but not in the stored range", nullptr, "-1000000", 400, true, 2, false, L"400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImagePtr copy = ImportEdited([&c](DcmDataset& data) {
            if (c.slope != nullptr)
                data.putAndInsertString(DCM_RescaleSlope, c.slope);
            if (c.intercept != nullptr)
                data.putAndInsertString(DCM_RescaleIntercept, c.intercept);
        });
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy->GetMinStoredValue(false), 0);
        ASSERT_EQ(copy->GetMaxStoredValue(false), 65535);
        ASSERT_DOUBLE_EQ(copy->GetRescaleSlope(), c.slope != nullptr ? std::stod(c.slope) : 1.0);
        EXPECT_EQ(FormatPixelValue(c.value, c.useStoredRange, c.digits, c.fixed, copy.get()), c.text);
    }
    // Without an image a value is a plain number of whole steps.
    EXPECT_EQ(FormatPixelValue(12.6, false, 2, false, nullptr), L"13");
    EXPECT_EQ(FormatPixelValue(12.6, false, 2, true, nullptr), L"12.60");
}

}
