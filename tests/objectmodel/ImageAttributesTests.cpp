// The image's attribute block: optional values, the pixel spacing and its fallbacks, the
// localizer flag, the tomosynthesis flag from the series, and the plane geometry built from
// the attributes.
#include "objectmodel/ImageAttributes.h"

#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/objectmodel/ImageAttributesTestImages.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace {

using imageattributestest::kBreastTomosynthesis;
using imageattributestest::kCtImageStorage;
using imageattributestest::kDigitalMammography;
using imageattributestest::MakeImage;
using imageattributestest::MakeSeries;

TEST(ImageAttributes, AbsentOptionalValuesKeepTheirLastValue)
{
    const auto image = MakeImage();
    EXPECT_FALSE(image->GetKvp().present);
    image->SetKvp(120.0);
    // Setting no value clears only the present mark and leaves 120 in the value field. Readers
    // therefore have to check the mark or use ValueOr, which answers its fallback of 80 here.
    image->SetKvp(std::nullopt);
    EXPECT_FALSE(image->GetKvp().present);
    EXPECT_EQ(image->GetKvp().value, 120.0);
    EXPECT_EQ(image->GetKvp().ValueOr(80.0), 80.0);

    // The -1 is a marker that shows whether the getter writes to its output. When it returns
    // false, the caller's variable must stay untouched.
    double spacing = -1;
    EXPECT_FALSE(image->GetSpacingBetweenSlices(spacing));
    EXPECT_EQ(spacing, -1);
    image->SetSpacingBetweenSlices(2.5);
    EXPECT_TRUE(image->GetSpacingBetweenSlices(spacing));
    EXPECT_EQ(spacing, 2.5);
}

TEST(ImageAttributes, PixelSpacingFallsBackSourceBySource)
{
    using Pair = std::optional<std::array<double, 2>>;
    // The pairs hold the vertical value first and the horizontal one second, while the expected
    // results are listed horizontal first. A pixel spacing of {0.5, 0.25} thus gives 0.25
    // horizontally and 0.5 vertically.
    struct Case {
        const char* name;
        Pair pixel;
        Pair imager;
        std::optional<double> magnification;
        Pair detector;
        Pair aspect;
        double horizontal;
        double vertical;
    };
    // A source counts only when both of its values are usable, so {0.5, 0} is passed over as a
    // whole. Imager spacing {0.3, 0.2} over magnification 2 then gives 0.2 / 2 = 0.1 horizontally
    // and 0.3 / 2 = 0.15 vertically. The negative sign of a stored aspect ratio lets later code
    // tell a bare ratio from a distance in millimetres.
    const Case cases[] = {
        {"pixel spacing: second value across columns", Pair{{0.5, 0.25}}, Pair{{1, 1}}, 2.0, {}, {}, 0.25, 0.5},
        {"a 0 in pixel spacing: imager spacing over magnification", Pair{{0.5, 0}}, Pair{{0.3, 0.2}}, 2.0, {}, {}, 0.1,
         0.15},
        {"magnification not above 0 counts as 1", {}, Pair{{0.3, 0.2}}, 0.0, {}, {}, 0.2, 0.3},
        {"detector element spacing next", {}, Pair{{0, 0.2}}, {}, Pair{{0.15, 0.1}}, {}, 0.1, 0.15},
        {"aspect ratio 4:3 without spacing is stored negated", {}, {}, {}, {}, Pair{{4, 3}}, -3, -4},
        {"aspect ratio ignored when a spacing is known", Pair{{0.5, 0.5}}, {}, {}, {}, Pair{{4, 3}}, 0.5, 0.5},
        {"nothing at all", {}, {}, {}, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = MakeImage();
        // All five sources go in with one call, because which of them is used depends on which of
        // the others are missing or unusable.
        image->SetPixelSpacingFrom({c.pixel, c.imager, c.magnification, c.detector, c.aspect});
        EXPECT_DOUBLE_EQ(image->GetHorizontalSpacing(), c.horizontal);
        EXPECT_DOUBLE_EQ(image->GetVerticalSpacing(), c.vertical);
        // Column spacing is the distance between neighbouring columns and so equals the horizontal
        // spacing. Row spacing equals the vertical one.
        EXPECT_DOUBLE_EQ(image->GetColumnSpacing(), c.horizontal);
        EXPECT_DOUBLE_EQ(image->GetRowSpacing(), c.vertical);
    }
}

TEST(ImageAttributes, LocalizerFlagFromTypesAndSeriesDescription)
{
    struct Case {
        std::optional<std::wstring> imageType;
        std::optional<std::wstring> frameType;
        std::wstring description;
        bool localizer;
    };
    // A present frame type decides even against an image type that says LOCALIZER. A third value
    // that merely starts with LOCALIZER also counts. The rows that rely on the description carry
    // no type at all: "Localizer" and "LOCALIZER_sag" match, but "LOCALIZER 2" does not.
    const Case cases[] = {
        {L"ORIGINAL\\PRIMARY\\LOCALIZER", {}, L"", true},
        {L"ORIGINAL\\PRIMARY\\LOCALIZER_AXIAL", {}, L"", true},
        {L"ORIGINAL\\PRIMARY\\localizer", {}, L"", false},          // the type is case-sensitive
        {L"ORIGINAL\\LOCALIZER\\AXIAL", {}, L"", false},            // only the third value counts
        {L"ORIGINAL\\PRIMARY\\LOCALIZER", L"ORIGINAL\\PRIMARY\\AXIAL", L"", false}, // frame type first
        {{}, L"DERIVED\\PRIMARY\\LOCALIZER", L"", true},
        {{}, {}, L"Localizer", true},
        {{}, {}, L"LOCALIZER 2", false},
        {{}, {}, L"posdisp: 3", true},
        {{}, {}, L"LOCALIZER_sag", true},
        {{}, {}, L"Head", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.imageType.value_or(L"-").c_str() << " / " << c.description.c_str());
        const auto image = MakeImage();
        image->SetImageType(c.imageType);
        image->SetFrameType(c.frameType);
        // The flag is derived from the types stored on the image, so both are set before this
        // call. The description is passed in because the image has no series to take it from.
        image->UpdateLocalizerFlag(c.description);
        EXPECT_EQ(image->IsLocalizer(), c.localizer);
    }
}

TEST(ImageAttributes, TomosynthesisFlagFollowsSeriesModalityAndImageType)
{
    struct Case {
        const char* modality;   // null: no series
        const char* sopClass;
        std::optional<std::wstring> imageType;
        std::optional<std::wstring> frameType;
        bool tomosynthesis;
    };
    // Modality MG is required, and an image without a series has none. For the tomosynthesis
    // class, a fourth type value of GENERATED_2D turns the flag off, whether it comes from the
    // image type or, when that is absent, from the frame type. The same value does not turn it off
    // for the CT class, and the digital mammography class without types is not flagged.
    const Case cases[] = {
        {"MG", kBreastTomosynthesis, L"DERIVED\\PRIMARY\\TOMOSYNTHESIS\\GENERATED_2D", {}, false},
        {"MG", kBreastTomosynthesis, L"DERIVED\\PRIMARY\\TOMOSYNTHESIS\\NONE", {}, true},
        {"MG", kBreastTomosynthesis, {}, L"DERIVED\\PRIMARY\\TOMOSYNTHESIS\\GENERATED_2D", false},
        {"MG", kBreastTomosynthesis, {}, {}, true},
        {"CT", kBreastTomosynthesis, L"DERIVED\\PRIMARY\\TOMOSYNTHESIS\\NONE", {}, false},
        {"MG", kCtImageStorage, L"DERIVED\\PRIMARY\\TOMOSYNTHESIS\\GENERATED_2D", {}, true},
        {"MG", kDigitalMammography, {}, {}, false},
        {nullptr, kBreastTomosynthesis, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.modality ? c.modality : "no series") << " " << c.sopClass << " "
                                        << c.imageType.value_or(L"-").c_str());
        const auto image = MakeImage(c.sopClass);
        image->SetImageType(c.imageType);
        image->SetFrameType(c.frameType);
        // The types are in place before the series arrives, and no separate update is called: the
        // flag has to be right once the series is set.
        image->SetSeries(c.modality ? MakeSeries(c.modality) : nullptr);
        EXPECT_EQ(image->IsTomosynthesis(), c.tomosynthesis);
    }
}

TEST(ImageAttributes, TomosynthesisFlagIsComputedWhenTheImageIsMadeInItsSeries)
{
    // Here the series is handed over at creation, so the flag must be right without any later
    // SetSeries call.
    const auto image = MakeImage(kBreastTomosynthesis, MakeSeries("MG"));
    EXPECT_TRUE(image->IsTomosynthesis());
    EXPECT_EQ(image->GetModality(), "MG");
    // Moving the image to another series must refresh both the flag and the modality. A value
    // cached from the MG series would show up here.
    image->SetSeries(MakeSeries("CT"));
    EXPECT_FALSE(image->IsTomosynthesis());
    EXPECT_EQ(image->GetModality(), "CT");
    image->SetSeries(nullptr);
    EXPECT_EQ(image->GetModality(), "");
}

// Patient point of the centre of pixel (column, row).
zolib::Point3 PixelCentre(const ImagePlaneGeometry& geometry, int column, int row, int columns, int rows)
{
    // The geometry takes positions as fractions of the whole image, with 0 and 1 at its outer
    // edges. Half a pixel is added to reach the centre: column 3 of 4 becomes 3.5 / 4 = 0.875.
    return geometry.ImageToPatient({(column + 0.5) / columns, (row + 0.5) / rows});
}

void ExpectNear(const zolib::Point3& actual, const zolib::Point3& expected)
{
    // The tilted plane involves the square root of 2, which a double cannot hold exactly, so
    // coordinates are compared with a tolerance.
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

TEST(ImageAttributes, PlaneGeometryFromCornerPoints)
{
    const auto image = MakeImage();
    image->SetColumns(4);
    image->SetRows(3);
    // The spacing has to agree with the corner points below, which are pixel centres. Four columns
    // at 2.0 span 3 * 2 = 6 mm between the outer centres, and three rows at 0.5 span 2 * 0.5 = 1
    // mm.
    image->SetPixelSpacing(2.0, 0.5);
    odm::DicomSliceData_C& corners = image->GetCornerDescription();
    corners.valid = true;
    // A tilted plane: rows run along (0, 1, 1)/sqrt2, columns along -x.
    const double s = 6.0 / std::sqrt(2.0);
    // The points are the centres of the first pixel, the last pixel of the first row and the first
    // pixel of the last row. The 6 mm along the row split evenly over y and z, about 4.243 each,
    // and the 1 mm down the column takes x from 10 to 9.
    const double points[3][3] = {{10, 20, 30}, {10, 20 + s, 30 + s}, {9, 20, 30}};
    // The raw copy requires the member to have the same layout, three points of three doubles
    // each.
    std::memcpy(corners.points, points, sizeof points);
    ASSERT_TRUE(image->ComputePlaneGeometry());
    ASSERT_TRUE(image->HasPlaneGeometry());
    const ImagePlaneGeometry& geometry = *image->GetPlaneGeometry();
    ExpectNear(PixelCentre(geometry, 0, 0, 4, 3), {10, 20, 30});
    ExpectNear(PixelCentre(geometry, 3, 0, 4, 3), {10, 20 + s, 30 + s});
    ExpectNear(PixelCentre(geometry, 0, 2, 4, 3), {9, 20, 30});

    ImagePlaneGeometry copy;
    // The copy goes into a record owned by the caller, which does not depend on the image keeping
    // its own geometry.
    ASSERT_TRUE(image->CopyPlaneGeometry(copy));
    EXPECT_TRUE(copy.HasSameImageToPatient(geometry));
}

TEST(ImageAttributes, PlaneGeometryFromPositionAndOrientationLetters)
{
    const auto image = MakeImage();
    image->SetColumns(10);
    image->SetRows(20);
    // Ten columns at 1.0 and twenty rows at 2.0 give the 10 by 40 mm extent. No corner description
    // is set, so the plane has to come from the position and the two letters.
    image->SetPixelSpacing(1.0, 2.0);
    image->SetImagePosition(zolib::Point3(5, 6, 7));
    PatientOrientation orientation;
    orientation.Set(PatientOrientation::kLeft, PatientOrientation::kPosterior);
    image->SetPatientOrientation(orientation);
    ASSERT_TRUE(image->ComputePlaneGeometry());
    const ImagePlaneGeometry& geometry = *image->GetPlaneGeometry();
    // The position is the centre of a plane 10 mm wide along L (-x) and 40 mm high along P (-y).
    ExpectNear(geometry.ImageToPatient({0.5, 0.5}), {5, 6, 7});
    // The image origin lies half the extent against both directions: x is 5 + 10 / 2 = 10 and y is
    // 6 + 40 / 2 = 26. Both grow because the rows and columns run towards negative x and y.
    ExpectNear(geometry.ImageToPatient({0, 0}), {10, 26, 7});
    ExpectNear(geometry.GetRowDirection(), {-1, 0, 0});
    ExpectNear(geometry.GetColumnDirection(), {0, -1, 0});
}

TEST(ImageAttributes, PlaneGeometryIsNotBuiltWithoutUsableAttributes)
{
    struct Case {
        const char* name;
        double horizontal, vertical;
        std::int32_t columns, rows;
        bool position;
        std::uint32_t rowCode, columnCode;
    };
    // Each row spoils one requirement and leaves the others usable, so a failure points at a
    // single check. Left and right lie on the same axis, so they span no plane although both codes
    // are set. The first row uses the negated values that an aspect ratio of 4:3 leaves behind.
    const Case cases[] = {
        {"aspect ratio instead of spacing", -3, -4, 10, 10, true, PatientOrientation::kLeft, PatientOrientation::kPosterior},
        {"spacing below 1e-6", 1e-7, 1, 10, 10, true, PatientOrientation::kLeft, PatientOrientation::kPosterior},
        {"no columns", 1, 1, 0, 10, true, PatientOrientation::kLeft, PatientOrientation::kPosterior},
        {"no position", 1, 1, 10, 10, false, PatientOrientation::kLeft, PatientOrientation::kPosterior},
        {"no orientation", 1, 1, 10, 10, true, PatientOrientation::kNone, PatientOrientation::kNone},
        {"parallel directions", 1, 1, 10, 10, true, PatientOrientation::kLeft, PatientOrientation::kRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = MakeImage();
        // A geometry from before stays.
        auto previous = std::make_unique<ImagePlaneGeometry>(true);
        // The address is taken before ownership moves to the image. Comparing it afterwards proves
        // that the failed computation neither replaced nor removed the old record.
        const ImagePlaneGeometry* kept = previous.get();
        image->SetPlaneGeometry(std::move(previous));
        image->SetPixelSpacing(c.horizontal, c.vertical);
        image->SetColumns(c.columns);
        image->SetRows(c.rows);
        // When skipped, the new image simply has no position, which is what the "no position" row
        // needs.
        if (c.position)
            image->SetImagePosition(zolib::Point3(1, 2, 3));
        PatientOrientation orientation;
        orientation.Set(c.rowCode, c.columnCode);
        image->SetPatientOrientation(orientation);
        EXPECT_FALSE(image->ComputePlaneGeometry());
        EXPECT_EQ(image->GetPlaneGeometry(), kept);
    }
}

TEST(ImageAttributes, FramePlaneGeometriesOutsideTheListAreNull)
{
    const auto image = MakeImage();
    std::vector<std::unique_ptr<ImagePlaneGeometry>> geometries;
    geometries.push_back(std::make_unique<ImagePlaneGeometry>(true));
    geometries.push_back(std::make_unique<ImagePlaneGeometry>(false));
    // Taken before the list is moved into the image, which owns the records from then on.
    const ImagePlaneGeometry* second = geometries[1].get();
    image->SetFramePlaneGeometries(std::move(geometries));
    EXPECT_EQ(image->GetFramePlaneGeometry(1), second);
    // Frame numbers start at 0, so a list of two ends at 1. Both 2 and -1 must answer null instead
    // of reading outside the list.
    EXPECT_EQ(image->GetFramePlaneGeometry(2), nullptr);
    EXPECT_EQ(image->GetFramePlaneGeometry(-1), nullptr);
    // The records of the frames are kept apart from the image's own geometry, so filling the list
    // does not give the image a plane.
    EXPECT_FALSE(image->HasPlaneGeometry());
}

}

namespace {

TEST(ImageAttributes, StoredReferencesNameTheObjectOfAConcatenatedImage)
{
    struct Case {
        const char* name;
        odm::ImageInstanceKey instance;
        odm::ImageInstanceKey sopInstance;
        odm::ImageInstanceKey identifying;
    };
    // The last part of a key tells where its UID comes from. Kinds 1 and 2 identify the image as
    // they stand. A key of kind 3 is replaced by the SOP instance key, frame included: {"1.2.6",
    // 4, 3} becomes {"1.2.7", 1, 1}, so frame 4 of the concatenation is frame 1 of the stored
    // object.
    const Case cases[] = {
        {"own SOP instance UID", {"1.2.3", -1, 1}, {"1.2.3", -1, 1}, {"1.2.3", -1, 1}},
        {"concatenation source UID", {"1.2.4", 2, 2}, {"1.2.5", 2, 1}, {"1.2.4", 2, 2}},
        {"concatenation UID: the object and its frame", {"1.2.6", 4, 3}, {"1.2.7", 1, 1}, {"1.2.7", 1, 1}},
    };
    for (const Case& c : cases) {
        const auto image = MakeImage();
        image->SetInstanceKey(c.instance);
        image->SetSopInstanceKey(c.sopInstance);
        EXPECT_EQ(image->GetIdentifyingKey(), c.identifying) << c.name;
    }
}

}
