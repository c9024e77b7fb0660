// The density profile's curve on real image views: pydicom's CT_small against DCMTK's stored values
// of its rows rescaled (slope 1, intercept -1024), along either axis and both ways, leaving the
// image, and from stored ends far outside it; an RGB phantom's integer means of its bytes; a PT copy
// of CT_small whose values the view shows as SUV.
#include "tests/measurements/StoredFrameReader.h"
#include "tests/measurements/densityprofile/ProfileScene.h"

#include "objectmodel/Image.h"
#include "objectmodel/SuvConverter.h"
#include "settings/DicomSettings.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace densityprofiletest {
namespace {

// Marks a sample whose pixel lies off the image. The tests compare with it by plain equality, so a
// sample has to carry exactly this value to count as outside.
constexpr double kOutside = Profile::kOutsideSample;

// Starts out with the profile's own "no value" constants, so the statistics of a curve without
// inside samples can be compared with the window's answers like those of a full one.
struct Statistics {
    double minimum = Profile::kNoMinimum;
    double maximum = Profile::kNoMaximum;
    double mean = Profile::kNoMean;
    double deviation = Profile::kNoDeviation;
};

// The statistics of the samples inside the image, worked out plainly.
Statistics StatisticsOf(const std::vector<double>& samples)
{
    // Outside markers are dropped first, because a single one would distort the extremes, the mean
    // and the deviation.
    std::vector<double> inside;
    std::copy_if(samples.begin(), samples.end(), std::back_inserter(inside),
                 [](double sample) { return sample != kOutside; });
    Statistics statistics;
    // With nothing left, min_element would return the end iterator, which must not be
    // dereferenced, and the mean would divide by zero. Leaving here keeps the "no value"
    // constants.
    if (inside.empty())
        return statistics;
    statistics.minimum = *std::min_element(inside.begin(), inside.end());
    statistics.maximum = *std::max_element(inside.begin(), inside.end());
    double sum = 0;
    for (const double sample : inside)
        sum += sample;
    statistics.mean = sum / static_cast<double>(inside.size());
    // A second pass, since the deviation needs the finished mean. It divides by n, not n - 1:
    // samples 0, 0, 10, 10 have mean 5 and squares adding up to 100, so the deviation is sqrt(100
    // / 4) = 5.
    double squares = 0;
    for (const double sample : inside)
        squares += (sample - statistics.mean) * (sample - statistics.mean);
    statistics.deviation = std::sqrt(squares / static_cast<double>(inside.size()));
    return statistics;
}

void ExpectWindowStatistics(const CMeasurementDensityProfileWnd& window, const std::vector<double>& expected)
{
    const Statistics statistics = StatisticsOf(expected);
    // The extremes are samples taken over as they are, so they must agree almost to the last bit.
    // Mean and deviation depend on the order of the additions and get a tolerance of 1e-9.
    EXPECT_DOUBLE_EQ(window.GetMinimum(), statistics.minimum);
    EXPECT_DOUBLE_EQ(window.GetMaximum(), statistics.maximum);
    EXPECT_NEAR(window.GetMean(), statistics.mean, 1e-9);
    EXPECT_NEAR(window.GetDeviation(), statistics.deviation, 1e-9);
}

class ProfileSampling : public ProfileScene {};

TEST_F(ProfileSampling, CtSmallSamplesAreTheRescaledStoredValuesAlongTheMajorAxis)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const storedframetest::StoredFrame stored = storedframetest::ReadStoredFrame(PathOf("CT_small.dcm"));
    // The cases below count on this width: the last one leaves the image at column 128.
    ASSERT_EQ(stored.width, 128);
    ASSERT_EQ(stored.intercept, -1024);
    // The expected sample at a pixel. Values are stored row by row, so (10, 20) is at index 20 *
    // 128 + 10 = 2570. The bounds are checked first because (128, 40) would otherwise read index
    // 5248, which is the first pixel of row 41.
    const auto value = [&](int x, int y) {
        if (x < 0 || x >= stored.width || y < 0 || y >= stored.height)
            return kOutside;
        return stored.values[std::size_t(y) * std::size_t(stored.width) + std::size_t(x)] * stored.slope +
               stored.intercept;
    };

    struct Case {
        const char* name;
        zolib::Point2 from;
        zolib::Point2 to;
        std::vector<std::pair<int, int>> pixels; // the pixels read, in order
    };
    // Columns x0 to x1, both included, in the direction of travel. The loop stops one step beyond
    // x1: run(10, 19, 20) ends at x = 20 and run(19, 10, 20) at x = 9, ten pixels each.
    const auto run = [](int x0, int x1, int y) {
        std::vector<std::pair<int, int>> pixels;
        for (int x = x0; x != x1 + (x1 >= x0 ? 1 : -1); x += x1 >= x0 ? 1 : -1)
            pixels.emplace_back(x, y);
        return pixels;
    };
    std::vector<std::pair<int, int>> down;
    for (int y = 5; y <= 12; ++y)
        down.emplace_back(30, y);
    // Along x from (5, 5) to (12, 9): y on the line through both, truncated.
    std::vector<std::pair<int, int>> slanted;
    // Gives the rows 5, 5, 6, 6, 7, 7, 8, 9. Multiplying by 4 before dividing by 7 makes the last
    // step exactly 28 / 7 = 4, so truncation cannot drop the end pixel to row 8.
    for (int x = 5; x <= 12; ++x)
        slanted.emplace_back(x, static_cast<int>(5 + (x - 5) * 4.0 / 7.0));
    // All ends are pixel centres, so 10.5 stands for column 10. The reversed row has the same
    // extremes as the first, and only the order of its samples shows the direction. The last case
    // has eight pixels inside (120 to 127) and eight outside (128 to 135), and its statistics
    // cover the first eight alone.
    const Case cases[] = {
        {"row 20 from column 10 to 19", {10.5, 20.5}, {19.5, 20.5}, run(10, 19, 20)},
        {"the same row reversed", {19.5, 20.5}, {10.5, 20.5}, run(19, 10, 20)},
        {"column 30 downwards, the major axis y", {30.5, 5.5}, {30.5, 12.5}, down},
        {"a slanted line along x", {5.5, 5.5}, {12.5, 9.5}, slanted},
        {"leaving the image on the right", {120.5, 40.5}, {135.5, 40.5}, run(120, 135, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfilePtr profile = MakeProfile(view, c.from, c.to);
        ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
        const CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
        ASSERT_NE(window, nullptr);
        std::vector<double> expected;
        for (const auto& [x, y] : c.pixels)
            expected.push_back(value(x, y));
        // Compares number, order and exact values, outside markers included.
        EXPECT_EQ(window->GetSamples(), expected);
        ExpectWindowStatistics(*window, expected);
    }
}

TEST_F(ProfileSampling, AStoredValueOf1024WithInterceptMinus1024IsZero)
{
    // A phantom with CT_small's rescale: stored 1024 is the modality value 0.
    framestest::PhantomSpec spec;
    spec.frames = 1;
    spec.columns = 16;
    spec.rows = 16;
    spec.rescaleSlope = "1";
    spec.rescaleIntercept = "-1024";
    // The second argument is the column: columns 0 to 7 store 1024, the rest 1034. The profile
    // below reads columns 6 to 9, two on each side of the step, which rescale to 0, 0, 10, 10.
    spec.value = [](int, int x, int) { return static_cast<std::uint16_t>(x < 8 ? 1024 : 1034); };
    const std::string path = framestest::WritePhantom(raw, "rescaled.dcm", spec);
    ASSERT_FALSE(path.empty());
    const ImagePtr image = ImportPath(path);
    ASSERT_TRUE(image);
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    const ProfilePtr profile = MakeProfile(view, {6.5, 3.5}, {9.5, 3.5});
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    EXPECT_EQ(SamplesOn(*profile, view), (std::vector<double>{0, 0, 10, 10}));
}

TEST_F(ProfileSampling, EndsFarOutsideTheImageGiveAnEmptyCurve)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    // Five image widths along x: millions of samples for ends read from a hostile item.
    const ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {10.5 + 5 * 128, 20.5});
    // An overlong line is not an error: the window still opens and can be found, it just holds no
    // samples.
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    const CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetSamples().empty());
    EXPECT_EQ(window->GetMinimum(), Profile::kNoMinimum);
    EXPECT_EQ(window->GetMaximum(), Profile::kNoMaximum);
    EXPECT_EQ(window->GetMean(), Profile::kNoMean);
    EXPECT_EQ(window->GetDeviation(), Profile::kNoDeviation);
    // Four widths is still a curve, outside the image beyond its edge.
    const ProfilePtr within = MakeProfile(view, {10.5, 20.5}, {10.5 + 4 * 128, 20.5});
    ASSERT_EQ(within->OpenGraphWindow(view, 0), S_OK);
    const std::vector<double> samples = SamplesOn(*within, view);
    // Both end pixels count, hence 512 steps and 513 samples. They run from column 10, inside, to
    // column 522, far beyond the last column 127. Together with the empty curve above this places
    // the length limit between four and five widths.
    ASSERT_EQ(samples.size(), std::size_t(4 * 128 + 1));
    EXPECT_NE(samples.front(), kOutside);
    EXPECT_EQ(samples.back(), kOutside);
}

// An RGB phantom of 8 x 8 pixels whose bytes are (30 x, 20 y, 7), written with the DCMTK API.
std::string WriteRgbPhantom(const qvtest::TemporaryStore& store)
{
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    // One buffer serves all four identifiers in turn, as the dataset copies each string when it is
    // inserted.
    char uid[100];
    data.putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
    data.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
    data.putAndInsertString(DCM_StudyInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT));
    data.putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT));
    data.putAndInsertString(DCM_Modality, "OT");
    data.putAndInsertString(DCM_PatientName, "Phantom^Colour");
    data.putAndInsertString(DCM_PatientID, "PHANTOM");
    data.putAndInsertUint16(DCM_SamplesPerPixel, 3);
    data.putAndInsertString(DCM_PhotometricInterpretation, "RGB");
    // 0 means the three bytes of a pixel lie together, which is the order the loop below writes
    // them in.
    data.putAndInsertUint16(DCM_PlanarConfiguration, 0);
    data.putAndInsertUint16(DCM_Rows, 8);
    data.putAndInsertUint16(DCM_Columns, 8);
    data.putAndInsertUint16(DCM_BitsAllocated, 8);
    data.putAndInsertUint16(DCM_BitsStored, 8);
    data.putAndInsertUint16(DCM_HighBit, 7);
    data.putAndInsertUint16(DCM_PixelRepresentation, 0);
    // 8 * 8 * 3 = 192 bytes. The largest are 30 * 7 = 210 and 20 * 7 = 140, so no value wraps in a
    // byte.
    std::vector<Uint8> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels.insert(pixels.end(), {Uint8(30 * x), Uint8(20 * y), Uint8(7)});
    // A failure here or on saving is reported as an empty path, which the caller has to check
    // before importing.
    if (data.putAndInsertUint8Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size())).bad())
        return {};
    const std::string path = store.File("rgb.dcm");
    return file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good() ? path : std::string();
}

TEST_F(ProfileSampling, AnRgbSampleIsTheIntegerMeanOfItsBytes)
{
    const std::string path = WriteRgbPhantom(raw);
    ASSERT_FALSE(path.empty());
    const ImagePtr image = ImportPath(path);
    ASSERT_TRUE(image);
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    const ProfilePtr profile = MakeProfile(view, {0.5, 3.5}, {7.5, 3.5});
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    // Each sample is the mean of the pixel's three bytes, truncated.
    std::vector<double> expected;
    expected.reserve(8);
    for (int x = 0; x < 8; ++x) {
        // Row 3 gives (30 x + 67) / 3: 22 for x = 0, 32 for x = 1, 92 for x = 7. The division
        // always leaves a remainder of 1, so a mean kept as a fraction would not match.
        const int truncatedMean = (30 * x + 20 * 3 + 7) / 3;
        expected.push_back(truncatedMean);
    }
    EXPECT_EQ(SamplesOn(*profile, view), expected);
}

// The value-unit settings of a test, put back after it.
class ValueUnitSettings {
public:
    // The old values are read in the initialiser list, before the body overwrites them. The
    // destructor puts them back even when a failed ASSERT leaves the test early.
    ValueUnitSettings() : m_units(Settings::GetDisplayMsrValueUnits()), m_suv(Settings::GetValueUnitsSUV())
    {
        Settings::SetDisplayMsrValueUnits(true);
        Settings::SetValueUnitsSUV(true);
    }
    ~ValueUnitSettings()
    {
        Settings::SetDisplayMsrValueUnits(m_units);
        Settings::SetValueUnitsSUV(m_suv);
    }

private:
    bool m_units;
    bool m_suv;
};

TEST_F(ProfileSampling, PetSamplesAreSuvValuesAndTheTitleCarriesTheConvertersUnit)
{
    // Needs a name: an unnamed temporary would restore the settings at the end of this statement,
    // before the view shows anything.
    const ValueUnitSettings units;
    // Turns the copy into a PET image in Bq/ml with the patient's weight and the injection's time,
    // dose and half-life. The series starts at 09:50 but the acquisition at 10:00, so decaying to
    // the wrong one would use 5400 s instead of 4800 s and miss the expected values. Pixels and
    // rescale stay those of CT_small.
    const ImagePtr image = ImportEditedCopy(
        "CT_small.dcm",
        {"(0008,0016)=1.2.840.10008.5.1.4.1.1.128", "(0008,0060)=PT", "(0054,1001)=BQML", "(0028,0051)=ATTN\\DECY",
         "(0054,1102)=START", "(0008,0021)=20240102", "(0008,0031)=095000", "(0008,0022)=20240102",
         "(0008,0032)=100000", "(0010,1030)=70", "(0054,0016)[0].(0018,1078)=20240102083000",
         "(0054,0016)[0].(0018,1074)=370000000", "(0054,0016)[0].(0018,1075)=6586.2"});
    ASSERT_TRUE(image);
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    const ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);

    odm::SuvConverter& converter = image->GetSuvConverter();
    std::wstring unit;
    {
        // The converter is evaluated and asked under the image's lock. The unit's text is copied
        // out, so it can be used after the lock is released.
        std::lock_guard lock(image->GetLock());
        converter.Evaluate();
        unit = converter.GetChosenUnit().text;
        ASSERT_EQ(converter.GetChosenUnit().kind, odm::SuvConverter::kSuv);
    }
    ASSERT_FALSE(unit.empty());
    // 70 kg over 370 MBq injected at 08:30 and decayed with a half-life of 6586.2 s to the series'
    // start at 09:50 (decay corrected to START), 4800 s later.
    const double decayedDose = 370e6 * std::exp(-std::log(2.0) * 4800.0 / 6586.2);
    // The weight goes in as grams. About 223.3 MBq are left of the dose, so the factor is roughly
    // 3.135e-4 and a rescaled value of 1000 becomes an SUV of about 0.31.
    const double factor = 70.0 * 1000.0 / decayedDose;
    const storedframetest::StoredFrame stored = storedframetest::ReadStoredFrame(PathOf("CT_small.dcm"));
    std::vector<double> expected;
    for (int x = 10; x <= 19; ++x)
        expected.push_back(factor * (stored.values[20 * 128 + std::size_t(x)] * stored.slope + stored.intercept));
    const std::vector<double> samples = SamplesOn(*profile, view);
    // Has to hold before the loop, which indexes both vectors by the same k.
    ASSERT_EQ(samples.size(), expected.size());
    for (std::size_t k = 0; k < samples.size(); ++k)
        EXPECT_DOUBLE_EQ(samples[k], expected[k]) << k;
    const CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->GetTitle().find(unit), std::wstring::npos) << window->GetTitle();
}

}
}
