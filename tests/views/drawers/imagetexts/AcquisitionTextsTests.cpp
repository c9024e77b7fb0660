// The acquisition texts of the corner-text placeholders: the angulation, exposure, MR timing and
// biplane lines of "%modality_specific", the patient's age and sex and the acquisition date and
// time, for real image views showing pydicom's CT_small and MR_small edited with dcmodify and
// X-ray angiography runs of frame phantoms written with DCMTK at test time.
#include "core/dicomtext/DicomDateTime.h"
#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/views/drawers/imagetexts/ImageTextsScene.h"
#include "views/drawers/ResourceText.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace imagetextstest {
namespace {

using views::resourcetext::Format;
using views::resourcetext::LoadString;

// The user's short form of a DICOM date, as the date placeholders show it.
std::wstring ShortDate(const char* da)
{
    // Zero-filled, so the function returns an empty string if the formatter writes nothing; the
    // date test below checks for exactly that before it relies on the result.
    wchar_t buffer[50] = {};
    // %x is the locale's own short date, so the expected text is built at run time and cannot be a
    // fixed literal.
    DicomDateTime::FormatDateW(DicomDateTime::ParseDA(da), L"%x", std::size(buffer), buffer);
    return buffer;
}

odm::DateTimeRecord DateRecord(const char* da)
{
    return odm::DateRecordFromDay(DicomDateTime::ParseDA(da));
}

// At frame index n a moving positioner's angle is its start value plus n times its increment: -30
// + 10 * 1.5 = -15, shown as 15.0 RAO. The sign chooses the letters and the number is shown
// without it: negative primary angles are RAO and positive ones LAO, negative secondary angles are
// CAU, and zero counts as CRA.
TEST_F(ImageTextsScene, TheAngulationOfARunFollowsTheFrameOnlyWhileThePositionerMoves)
{
    const std::wstring planeA = LoadString(IDS_BIPLANE_A);
    const std::wstring planeB = LoadString(IDS_BIPLANE_B);
    // Without these two checks an empty or shared label would let the plane cases pass while
    // proving nothing about which plane was recognised.
    ASSERT_FALSE(planeA.empty());
    ASSERT_NE(planeA, planeB);
    struct Case {
        const char* what;
        TagValues values;
        std::wstring expected; // at frame index 10
    };
    // Both angles must be present and finite, or the whole angulation is left out. A missing
    // increment counts as no movement: the primary angle of 20 stays 20.0 LAO while the secondary
    // one goes from 5 to 5 - 10 = -5, shown as 5.0 CAU. The plane label does not depend on the
    // angles.
    const Case cases[] = {
        {"a rotational run",
         {{DCM_PositionerMotion, "DYNAMIC"},
          {DCM_PositionerPrimaryAngle, "-30"},
          {DCM_PositionerPrimaryAngleIncrement, "1.5"},
          {DCM_PositionerSecondaryAngle, "0"}},
         L"15.0 RAO\n0.0 CRA"},
        {"the motion in lower case does not move",
         {{DCM_PositionerMotion, "dynamic"},
          {DCM_PositionerPrimaryAngle, "-30"},
          {DCM_PositionerPrimaryAngleIncrement, "1.5"},
          {DCM_PositionerSecondaryAngle, "0"}},
         L"30.0 RAO\n0.0 CRA"},
        {"a static run",
         {{DCM_PositionerMotion, "STATIC"},
          {DCM_PositionerPrimaryAngle, "-30"},
          {DCM_PositionerPrimaryAngleIncrement, "1.5"},
          {DCM_PositionerSecondaryAngle, "0"}},
         L"30.0 RAO\n0.0 CRA"},
        {"each angle with its own increment",
         {{DCM_PositionerMotion, "DYNAMIC"},
          {DCM_PositionerPrimaryAngle, "20"},
          {DCM_PositionerSecondaryAngle, "5"},
          {DCM_PositionerSecondaryAngleIncrement, "-1"}},
         L"20.0 LAO\n5.0 CAU"},
        {"no secondary angle", {{DCM_PositionerPrimaryAngle, "-30"}}, L""},
        {"no primary angle", {{DCM_PositionerSecondaryAngle, "12.25"}}, L""},
        // 10 frames of 1e308 degrees are no angle any more.
        {"an advance beyond the doubles",
         {{DCM_PositionerMotion, "DYNAMIC"},
          {DCM_PositionerPrimaryAngle, "-30"},
          {DCM_PositionerPrimaryAngleIncrement, "1e308"},
          {DCM_PositionerSecondaryAngle, "0"}},
         L""},
        {"plane A of a biplane run",
         {{DCM_ImageType, "ORIGINAL\\PRIMARY\\BIPLANE A"},
          {DCM_PositionerPrimaryAngle, "-30"},
          {DCM_PositionerSecondaryAngle, "0"}},
         L"30.0 RAO\n0.0 CRA\n" + planeA},
        {"plane B alone", {{DCM_ImageType, "ORIGINAL\\PRIMARY\\BIPLANE B"}}, planeB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 25 frames make index 10 a valid one; each case writes and imports a run of its own, so
        // no values carry over from the case before.
        const bridgetest::ImagePtr image = ShowRun(25, c.values);
        ASSERT_TRUE(image);
        // Neighbouring cases can expect the same text, so a view still showing the previous run
        // would otherwise go unnoticed.
        ASSERT_EQ(view->GetCurrentImage(), image);
        view->SetCurrentFrame(10);
        ASSERT_EQ(view->GetCurrentFrame(false), 10U);
        EXPECT_EQ(TextOf(L"%modality_specific", view), c.expected);
    }
}

// The exposure lines come first, then the MR lines with TR before TE. An exposure below 1 mAs is
// shown in microampere-seconds: 500 written to (0018,1153) gives 500.0 uAs, even though the file
// still holds 170 in (0018,1152), while exactly 1 mAs stays in mAs.
TEST_F(ImageTextsScene, TheExposureAndMRLinesFollowTheValuesAndTheModality)
{
    // MR_small's own repetition and echo times; the wording around the numbers comes from the
    // string resources, so the cases compare against the same resources.
    const std::wstring tr = Format(IDS_TR_X, {4000.0});
    const std::wstring te = Format(IDS_TE_X, {240.0});
    struct Case {
        const char* what;
        const char* file;
        // Written as dcmodify takes them, "(gggg,eeee)=value"; the erasures name the tag alone.
        std::vector<std::string> insertions;
        std::vector<std::string> erasures;
        std::wstring expected;
    };
    const Case cases[] = {
        // CT_small: KVP 120, tube current 170 mA, exposure 170 mAs.
        {"CT_small", "CT_small.dcm", {}, {}, L"120.0 kV\n170.0 mA\n170.0 mAs"},
        {"half a milliampere-second", "CT_small.dcm", {"(0018,1153)=500"}, {}, L"120.0 kV\n170.0 mA\n500.0 uAs"},
        {"one milliampere-second", "CT_small.dcm", {"(0018,1152)=1"}, {}, L"120.0 kV\n170.0 mA\n1.0 mAs"},
        {"no exposure values", "CT_small.dcm", {}, {"(0018,0060)", "(0018,1151)", "(0018,1152)"}, L""},
        {"a tube current alone", "CT_small.dcm", {}, {"(0018,0060)", "(0018,1152)"}, L"170.0 mA"},
        // Timing values of an image that is no MR image show nothing.
        {"a CT with MR times",
         "CT_small.dcm",
         {"(0018,0080)=500", "(0018,0081)=20", "(0018,0091)=4"},
         {},
         L"120.0 kV\n170.0 mA\n170.0 mAs"},
        {"MR_small", "MR_small.dcm", {}, {}, tr + L"\n" + te},
        {"all MR lines; an inversion time of 0 shows nothing, a trigger time of 0 shows",
         "MR_small.dcm",
         {"(0018,0091)=8", "(0018,0082)=0", "(0018,1060)=0"},
         {},
         Format(IDS_ET_X, {8}) + L"\n" + tr + L"\n" + te + L"\n" + Format(IDS_TT_X, {0.0})},
        {"an inversion time",
         "MR_small.dcm",
         {"(0018,0082)=150.5"},
         {},
         tr + L"\n" + te + L"\n" + Format(IDS_TI_X, {150.5})},
        {"a repetition time of 0", "MR_small.dcm", {"(0018,0080)=0"}, {}, te},
        {"the MR lines after the exposure", "MR_small.dcm", {"(0018,0060)=1.5"}, {}, L"1.5 kV\n" + tr + L"\n" + te},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case edits a fresh copy with UIDs of its own, so an erased element is gone for
        // that case only.
        const bridgetest::ImagePtr image = ShowCopy(c.file, c.insertions, c.erasures);
        ASSERT_TRUE(image);
        ASSERT_EQ(view->GetCurrentImage(), image);
        EXPECT_EQ(TextOf(L"%modality_specific", view), c.expected);
    }
}

// The text is built from the image's values at each call, so changing the image is enough and it
// need not be shown again. The changes add up: each expectation depends on all the setters before
// it.
TEST_F(ImageTextsScene, ValuesThatAreNoNumbersShowNoLine)
{
    // Values read from binary elements reach the image as the file holds them.
    const bridgetest::ImagePtr image = ShowCopy("CT_small.dcm", {});
    ASSERT_TRUE(image);
    const double infinity = std::numeric_limits<double>::infinity();
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    image->SetKvp(infinity);
    image->SetXRayTubeCurrent(notANumber);
    // Each exposure line is dropped by itself: the infinite voltage and the NaN current vanish,
    // the untouched 170 mAs stays.
    EXPECT_EQ(TextOf(L"%modality_specific", view), L"170.0 mAs");
    // An exposure whose microampere-seconds leave the doubles.
    image->SetExposure(-1e308);
    // -1e308 is below 1 mAs, so it is converted to microampere-seconds; times 1000 it overflows to
    // minus infinity and the last remaining line disappears.
    EXPECT_EQ(TextOf(L"%modality_specific", view), L"");
    image->SetExposure(notANumber);
    image->SetPositionerPrimaryAngle(notANumber);
    image->SetPositionerSecondaryAngle(0.0);
    // One angle that is no number hides both, although the secondary angle is a valid 0.
    EXPECT_EQ(TextOf(L"%modality_specific", view), L"");
    image->SetPositionerPrimaryAngle(-infinity);
    EXPECT_EQ(TextOf(L"%modality_specific", view), L"");
    image->SetPositionerPrimaryAngle(45.0);
    image->SetKvp(80.0);
    // Tube current and exposure are still NaN from above, so only the angles and the new voltage
    // appear.
    EXPECT_EQ(TextOf(L"%modality_specific", view), L"45.0 LAO\n0.0 CRA\n80.0 kV");
}

// A stored age wins over the dates. The computed one counts completed years: from 2000-05-20 to
// 2020-05-19 is one day short of 20, hence 19.
TEST_F(ImageTextsScene, TheAgeIsShownWithoutLeadingZerosElseComputedFromTheDates)
{
    // MR_small has no age: with the two dates written, it is computed.
    const bridgetest::ImagePtr image = ShowCopy("MR_small.dcm", {"(0010,0030)=20000520", "(0008,0020)=20200519"});
    ASSERT_TRUE(image);
    EXPECT_EQ(TextOf(L"%patient_age_and_sex", view), Format(IDS_X_YEAR, {19}) + L"F");

    // Age, sex and both dates are held by the series, so the cases below change them there while
    // the view keeps showing the same image.
    const auto series = image->GetSeries();
    ASSERT_TRUE(series);
    struct Case {
        const char* what;
        const wchar_t* age;
        const char* birth; // nullptr: not known
        const char* study;
        std::wstring expected;
    };
    // A leading zero goes only if another digit follows: 045Y becomes 45Y, 000D becomes 0D and 0W
    // stays. White space is trimmed first, and an age of nothing else counts as missing. The month
    // is compared before the day, so 06-20 to 07-19 has passed the birthday. A birth after the
    // study is not suppressed: 2020 - 2021 gives -1.
    const Case cases[] = {
        {"years", L"045Y", "20000520", "20200519", L"45Y F"},
        {"zeros before a zero", L"000D", "20000520", "20200519", L"0D F"},
        {"a zero alone", L"0", nullptr, nullptr, L"0 F"},
        {"zeros alone", L"00", nullptr, nullptr, L"0 F"},
        {"a zero before a letter", L"0W", nullptr, nullptr, L"0W F"},
        {"white space at the ends", L" 030Y\t", nullptr, nullptr, L"30Y F"},
        {"white space only, no dates", L"   ", nullptr, nullptr, L"F"},
        {"white space only: the dates tell", L" \t ", "20000520", "20200519", Format(IDS_X_YEAR, {19}) + L"F"},
        {"the birthday reached", L"", "20000519", "20200519", Format(IDS_X_YEAR, {20}) + L"F"},
        {"a month before the birthday", L"", "20000620", "20200719", Format(IDS_X_YEAR, {20}) + L"F"},
        {"a month after it", L"", "20000720", "20200619", Format(IDS_X_YEAR, {19}) + L"F"},
        {"born after the study", L"", "20210101", "20200519", Format(IDS_X_YEAR, {-1}) + L"F"},
        {"no birth date", L"", nullptr, "20200519", L"F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        series->SetPatientAge(c.age);
        // An unknown date is set as an empty record, because the series is shared by all cases and
        // would otherwise keep the previous one's date.
        series->SetPatientBirthDate(c.birth != nullptr ? DateRecord(c.birth) : odm::DateTimeRecord{});
        series->SetStudyDate(c.study != nullptr ? DateRecord(c.study) : odm::DateTimeRecord{});
        EXPECT_EQ(TextOf(L"%patient_age_and_sex", view), c.expected);
    }
    series->SetPatientSex(L"");
    series->SetPatientAge(L"0");
    // The blank after a stored age stays even when no sex follows it.
    EXPECT_EQ(TextOf(L"%patient_age_and_sex", view), L"0 ");
}

// Here the age comes from the file through the import, not from a setter as in the cases above.
TEST_F(ImageTextsScene, CTSmallsAgeHasItsZerosRemoved)
{
    ASSERT_TRUE(ShowCopy("CT_small.dcm", {}));
    // Stored as 000Y, sex O.
    EXPECT_EQ(TextOf(L"%patient_age_and_sex", view), L"0Y O");
}

TEST_F(ImageTextsScene, TheAcquisitionDateAndTimeShowOnlyTogether)
{
    const std::wstring prefix = LoadString(IDS_ACQ_XXX_XXX);
    // With an empty prefix or an empty short date, the expected texts below could match output
    // that lacks these parts.
    ASSERT_FALSE(prefix.empty());
    ASSERT_FALSE(ShortDate("19970430").empty());
    struct Case {
        const char* what;
        const char* file;
        std::vector<std::string> insertions;
        std::vector<std::string> erasures;
        std::wstring expected;
    };
    // Date and time are needed as a pair; if either is missing the prefix is left out too. With
    // both acquisition elements erased, the secondary capture's pair takes their place.
    const Case cases[] = {
        // CT_small: acquired 1997-04-30 at 11:29:36.
        {"CT_small", "CT_small.dcm", {}, {}, prefix + ShortDate("19970430") + L" 11:29:36"},
        {"a date without time", "CT_small.dcm", {}, {"(0008,0032)"}, L""},
        {"a time without date", "CT_small.dcm", {}, {"(0008,0022)"}, L""},
        {"the secondary capture's",
         "CT_small.dcm",
         {"(0018,1012)=20010203", "(0018,1014)=070809"},
         {"(0008,0022)", "(0008,0032)"},
         prefix + ShortDate("20010203") + L" 07:08:09"},
        {"MR_small, with empty elements", "MR_small.dcm", {}, {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bridgetest::ImagePtr image = ShowCopy(c.file, c.insertions, c.erasures);
        ASSERT_TRUE(image);
        // Several cases expect an empty text, which proves something only if the view really shows
        // this case's copy.
        ASSERT_EQ(view->GetCurrentImage(), image);
        EXPECT_EQ(TextOf(L"%acquisition_date_and_time", view), c.expected);
    }
}

}
}
