// The slab limits a series computes from its slice stack, the dimension queries slab layouts ask
// of it, and the default view alignment of an image.
#include "objectmodel/Image.h"
#include "objectmodel/PatientOrientation.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/SettingsCache.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/objectmodel/SigTemporaryConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using seriesstandin::ImageSpec;

class SeriesSlabLimits : public ::testing::Test {
protected:
    void SetUp() override { Settings::ResetCache(); }
    void TearDown() override
    {
        for (const auto& series : m_series)
            series->Clear();
    }
    utility::intrusive_ptr<odm::SeriesBase_C> SeriesOf(const std::vector<ImageSpec>& specs)
    {
        m_series.push_back(odm::SeriesBase_C::Create(nullptr));
        Add(*m_series.back(), specs);
        return m_series.back();
    }
    static void Add(odm::SeriesBase_C& series, const std::vector<ImageSpec>& specs)
    {
        for (const ImageSpec& spec : specs)
            EXPECT_GE(series.AddImage(seriesstandin::AsImage(seriesstandin::MakeImage(spec)), false), 0);
    }

    qvtest::TemporaryConfigFolder m_settingsFolder;
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> m_series;
};

ImageSpec At(std::int32_t number, std::optional<double> z, zolib::Point3 columnDirection = {0.0, 1.0, 0.0})
{
    ImageSpec spec;
    spec.uid = "1.2.826.0.1.3680043.10.543.121.1." + std::to_string(number);
    spec.instanceNumber = number;
    if (z)
        spec.position = zolib::Point3{0.0, 0.0, *z};
    spec.columnDirection = columnDirection;
    return spec;
}

TEST_F(SeriesSlabLimits, LimitsComeFromTheStackWithTheirBounds)
{
    struct Case {
        const char* name;
        std::vector<ImageSpec> images;
        double minimum;
        double maximum;
        double thickness;
    };
    const Case cases[] = {
        {"five slices 2.5 mm apart", {At(1, 0.0), At(2, 2.5), At(3, 5.0), At(4, 7.5), At(5, 10.0)}, 2.5, 10.0, 2.5},
        {"an extent beyond 999.9 mm is capped", {At(1, 0.0), At(2, 1500.0), At(3, 3000.0)}, 999.9, 999.9, 999.9},
        {"a tilted slice breaks the stack", {At(1, 0.0), At(2, 1.0), At(3, 2.0, {0.0, 0.0, 1.0})}, -1.0, -1.0, -1.0},
        {"no plane geometry", {At(1, std::nullopt), At(2, std::nullopt)}, -1.0, -1.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto series = SeriesOf(c.images);
        const odm::SeriesSlabValues values = series->GetSlabValues();
        EXPECT_NEAR(values.minimumThickness, c.minimum, 1e-9);
        EXPECT_NEAR(values.maximumThickness, c.maximum, 1e-9);
        EXPECT_NEAR(values.thickness, c.thickness, 1e-9);
    }
}

TEST_F(SeriesSlabLimits, AStoredThicknessStaysAndANonPositiveOneIsRefused)
{
    const auto series = SeriesOf({At(1, 0.0), At(2, 1.0), At(3, 2.0)});
    series->SetSlabThickness(1.5);
    series->SetSlabThickness(0.0);
    series->SetSlabThickness(-3.0);
    EXPECT_DOUBLE_EQ(series->GetSlabValues().thickness, 1.5);
}

// A series is asked for its limits while its images still arrive: what arrives later widens them,
// and a thickness the user chose stays.
TEST_F(SeriesSlabLimits, LimitsFollowImagesAddedAfterTheFirstRead)
{
    struct Case {
        const char* name;
        std::vector<ImageSpec> first;
        std::optional<double> chosen;
        std::vector<ImageSpec> later;
        double minimum;
        double maximum;
        double thickness;
    };
    const Case cases[] = {
        {"a stack grows", {At(1, 0.0), At(2, 2.5)}, std::nullopt, {At(3, 5.0), At(4, 7.5)}, 2.5, 7.5, 2.5},
        {"one slice becomes a stack", {At(1, 0.0)}, std::nullopt, {At(2, 1.0), At(3, 2.0)}, 1.0, 2.0, 1.0},
        {"a chosen thickness stays", {At(1, 0.0), At(2, 1.0)}, 1.5, {At(3, 2.0), At(4, 3.0)}, 1.0, 3.0, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto series = SeriesOf(c.first);
        series->GetSlabValues();
        if (c.chosen)
            series->SetSlabThickness(*c.chosen);
        Add(*series, c.later);
        const odm::SeriesSlabValues values = series->GetSlabValues();
        EXPECT_NEAR(values.minimumThickness, c.minimum, 1e-9);
        EXPECT_NEAR(values.maximumThickness, c.maximum, 1e-9);
        EXPECT_NEAR(values.thickness, c.thickness, 1e-9);
    }
}

TEST_F(SeriesSlabLimits, DimensionRangesSpanTheIndexValues)
{
    std::vector<ImageSpec> specs;
    std::int32_t number = 0;
    for (std::int32_t stack : {1, 2})
        for (std::int32_t slice : {3, 4, 5}) {
            ImageSpec spec = At(++number, slice * 1.0);
            spec.sopClass = seriesstandin::kEnhancedCtImageStorage;
            spec.dimensionIndex = {stack, slice};
            specs.push_back(spec);
        }
    const auto series = SeriesOf(specs);
    const auto ranges = series->GetDimensionRanges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0], std::make_pair(1, 2));
    EXPECT_EQ(ranges[1], std::make_pair(3, 5));
}

TEST(ImageDefaultOrientation, FollowsThePatientOrientationRecord)
{
    struct Case {
        const char* name;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> record; // row and column codes
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"no record", std::nullopt, 0x11},
        // Rows toward the patient's left and columns toward posterior: posterior is at the
        // bottom, so the image is centred.
        {"L\\P", std::make_pair(PatientOrientation::kLeft, PatientOrientation::kPosterior), 0x11},
        // Columns toward the feet, rows toward posterior: posterior at the right edge.
        {"P\\F", std::make_pair(PatientOrientation::kPosterior, PatientOrientation::kFeet), 0x41},
        // Rows toward anterior: posterior at the left edge.
        {"A\\F", std::make_pair(PatientOrientation::kAnterior, PatientOrientation::kFeet), 0x21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = seriesstandin::MakeImage(At(1, 0.0));
        if (c.record) {
            PatientOrientation orientation;
            orientation.Set(c.record->first, c.record->second);
            image->SetPatientOrientation(orientation);
        }
        EXPECT_EQ(image->GetDefaultOrientation(ImageData::ImageProcessingType()), c.expected);
    }
}

}
