// The image texts of the corner-text placeholders: the image number, the frame number or
// playback time of multi-frame images and the identification of the image by series, number and
// frame, for real image views showing pydicom's CT_small edited with dcmodify, X-ray angiography
// runs of frame phantoms and MPEG-2 video objects written with DCMTK at test time.
#include "imagedata/DICOM.h"
#include "localstudies/Studies.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageReferenceKey.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/views/drawers/imagetexts/ImageTextsScene.h"
#include "views/drawers/ImageTexts.h"
#include "views/drawers/ResourceText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace imagetextstest {
namespace {

using views::resourcetext::Format;

std::wstring FrameLine(const std::wstring& frame)
{
    return Format(IDS_FR_X, {frame});
}

TEST_F(ImageTextsScene, ASingleFrameImageHasNoFrameLineAndAOneLineIdentification)
{
    const bridgetest::ImagePtr image = ShowCopy("CT_small.dcm", {});
    ASSERT_TRUE(image);
    ASSERT_EQ(view->GetCurrentImage(), image);
    EXPECT_EQ(TextOf(L"%frame_number", view), L"");
    EXPECT_EQ(views::GetFrameText(*view, *image), L"");
    EXPECT_EQ(views::GetFrameLine(*view, *image), L"");
    // CT_small's series 1 and instance 1.
    EXPECT_EQ(TextOf(L"%image_identification", view), L"CT/1/1");
    EXPECT_EQ(TextOf(L"%image_number", view), L"1");
    EXPECT_EQ(TextOf(L"%image", view), L"1");
}

TEST_F(ImageTextsScene, TheImageNumberIsTheInStackPositionElseTheInstanceNumberElseThePlaceInTheSeries)
{
    // Two copies in one series 3, the shown one its second image by instance number.
    char uid[100];
    const std::string study = std::string("(0020,000D)=") + dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT);
    const std::string series = std::string("(0020,000E)=") + dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT);
    const bridgetest::ImagePtr first = ShowCopy("CT_small.dcm", {study, series, "(0020,0013)=5", "(0020,0011)=3"});
    const bridgetest::ImagePtr image = ShowCopy("CT_small.dcm", {study, series, "(0020,0013)=7", "(0020,0011)=3"});
    ASSERT_TRUE(first);
    ASSERT_TRUE(image);
    ASSERT_EQ(first->GetSeries(), image->GetSeries());
    EXPECT_EQ(TextOf(L"%image_number", view), L"7");
    EXPECT_EQ(TextOf(L"%image_identification", view), L"CT/3/7");
    // Only enhanced objects give an in-stack position; it comes first.
    image->SetInStackPositionNumber(12);
    EXPECT_EQ(TextOf(L"%image_number", view), L"12");
    EXPECT_EQ(TextOf(L"%image_identification", view), L"CT/3/12");
    image->SetInStackPositionNumber(-1);
    image->SetInstanceNumber(-1);
    EXPECT_EQ(TextOf(L"%image", view), L"#2");
    EXPECT_EQ(TextOf(L"%image_identification", view), L"CT/3/#2");
}

TEST_F(ImageTextsScene, ASeriesWithoutModalityIsNamedByQuestionMarks)
{
    const bridgetest::ImagePtr image = ShowCopy("CT_small.dcm", {"(0020,0011)=3", "(0020,0013)=7"}, {"(0008,0060)"});
    ASSERT_TRUE(image);
    EXPECT_EQ(TextOf(L"%image_identification", view), L"\?\?\?/3/7");
    // Without a series number: the series' running number in its study.
    const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(image->GetSeries());
    ASSERT_TRUE(series);
    series->SetSeriesNumber(-1);
    EXPECT_EQ(TextOf(L"%image_identification", view), L"\?\?\?/#" + std::to_wstring(series->GetRunningIndex()) + L"/7");
}

TEST_F(ImageTextsScene, AMultiFrameRunShowsTheFrameNumberOfTheShownFrame)
{
    const bridgetest::ImagePtr image = ShowRun(25, {{DCM_FrameTime, "66.7"}});
    ASSERT_TRUE(image);
    ASSERT_EQ(view->GetCurrentImage(), image);
    ASSERT_EQ(image->GetFrameCount(true), 25);
    ASSERT_EQ(image->GetFrameTime(), 66.7);

    struct Case {
        unsigned index;
        const wchar_t* frame;
    };
    // Ordinary pixel data: the frame number, whatever the frame time.
    for (const Case& c : {Case{0, L"1"}, Case{11, L"12"}, Case{24, L"25"}}) {
        SCOPED_TRACE(c.index);
        view->SetCurrentFrame(c.index);
        ASSERT_EQ(view->GetCurrentFrame(false), c.index);
        EXPECT_EQ(views::GetFrameText(*view, *image), c.frame);
        EXPECT_EQ(TextOf(L"%frame_number", view), FrameLine(c.frame));
        EXPECT_EQ(TextOf(L"%image_identification", view), L"XA/4/2\n" + FrameLine(c.frame));
    }
}

TEST_F(ImageTextsScene, AVideoShowsThePlaybackTimeOfTheFrame)
{
    const bridgetest::ImagePtr image =
        ShowVideo(1600, {{DCM_FrameTime, "40"}, {DCM_SeriesNumber, "5"}, {DCM_InstanceNumber, "1"}});
    ASSERT_TRUE(image);
    ASSERT_EQ(view->GetCurrentImage(), image);
    ASSERT_TRUE(image->GetFrameSource());
    ASSERT_EQ(image->GetFrameSource()->GetEncodingKind(), 4);
    ASSERT_EQ(image->GetFrameTime(), 40.0);

    // The view shows the video's first frame; its player moves through the others.
    EXPECT_EQ(TextOf(L"%frame_number", view), FrameLine(L"0:00.00"));
    EXPECT_EQ(TextOf(L"%image_identification", view), L"ES/5/1\n" + FrameLine(L"0:00.00"));

    struct Case {
        const char* what;
        double frameTime;
        unsigned index;
        const wchar_t* frame;
    };
    const Case cases[] = {
        {"a minute and 40 ms", 40, 1501, L"1:00.04"},
        {"the second frame", 40, 1, L"0:00.04"},
        {"milliseconds truncated", 66.7, 3, L"0:00.20"},
        {"the last frame", 40, 1599, L"1:03.96"},
        // Without a frame time there is no time to show.
        {"no frame time", 0, 1501, L"1502"},
        {"a negative frame time", -40, 1501, L"1502"},
        // A frame time from a file that no int of milliseconds holds at that frame.
        {"a frame time of 10^12 ms", 1e12, 1, L"2"},
        {"the largest time that fits", 2147483647.0, 1, L"35791:23.64"},
        {"just past it", 2147483648.0, 1, L"2"},
        {"an infinite frame time", std::numeric_limits<double>::infinity(), 1, L"2"},
        {"a frame time that is no number", std::numeric_limits<double>::quiet_NaN(), 1, L"2"},
        {"frame 0 of any frame time", 1e12, 0, L"0:00.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->SetFrameTime(c.frameTime);
        EXPECT_EQ(views::FormatFrameText(*image, c.index), c.frame);
    }
}

TEST(ImageFrameText, BothVideoEncodingsShowThePlaybackTime)
{
    // 1600 frames of 40 ms over a native source of that encoding kind.
    struct Case {
        std::int32_t kind;
        const wchar_t* frame;
    };
    for (const Case& c : {Case{4, L"1:00.04"}, Case{6, L"1:00.04"}, Case{5, L"1502"}, Case{0, L"1502"}}) {
        SCOPED_TRACE(c.kind);
        seriesstandin::ImageSpec spec;
        spec.rows = 2;
        spec.columns = 2;
        spec.sourceFrames = 1600;
        spec.sourceEncoding = c.kind;
        spec.frameTime = 40.0;
        const auto image = seriesstandin::MakeImage(spec);
        EXPECT_EQ(views::FormatFrameText(*image, 1501), c.frame);
    }
}

TEST_F(ImageTextsScene, AVideoOfOneFrameHasNoFrameText)
{
    const bridgetest::ImagePtr image = ShowVideo(1, {{DCM_FrameTime, "40"}});
    ASSERT_TRUE(image);
    EXPECT_EQ(views::FormatFrameText(*image, 0), L"");
    EXPECT_EQ(TextOf(L"%frame_number", view), L"");
}

// The program's own MIP images name the series they project instead of their own.
class MipImageTexts : public ImageTextsScene {
protected:
    // A copy of CT_small (instance 9 of series 6) in a study of its own, shown.
    bridgetest::ImagePtr ShowSource()
    {
        char uid[100];
        study = dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT);
        return ShowCopy("CT_small.dcm", {"(0020,000D)=" + study, "(0020,0011)=6", "(0020,0013)=9"});
    }
    std::string study;
};

TEST_F(MipImageTexts, AMipIsNamedAfterItsOpenSourceSeriesWithoutNumber)
{
    const bridgetest::ImagePtr source = ShowSource();
    ASSERT_TRUE(source);
    char uid[100];
    const bridgetest::ImagePtr mip = ShowCopy(
        "CT_small.dcm",
        {"(0008,0016)=" + std::string(LocalStudies::Studies::kKeptSOPClassUID), "(0020,0011)=7", "(0020,0013)=3",
         "(0020,000D)=" + study, std::string("(0020,000E)=") + dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT)});
    ASSERT_TRUE(mip);
    ASSERT_EQ(mip->GetSopClassUid(), LocalStudies::Studies::kKeptSOPClassUID);
    ASSERT_EQ(view->GetCurrentImage(), mip);
    // Not referring to any image yet: the source is not found.
    EXPECT_EQ(TextOf(L"%image_identification", view), L"");
    // The importer leaves the references to the code that made the MIP; the key names CT_small.
    mip->AddReferencedInstance(
        odm::ImageReferenceKey(source->GetSopClassUid(), source->GetInstanceKey().uid, source->GetInstanceKey().frame));
    EXPECT_EQ(TextOf(L"%image_identification", view), L"MIP CT 6");
    // Its own number stays what the other placeholders show.
    EXPECT_EQ(TextOf(L"%image_number", view), L"3");
}

TEST_F(MipImageTexts, AMipWhoseSourceIsNotOpenShowsOnlyItsFrameLine)
{
    const bridgetest::ImagePtr mip =
        ShowRun(3, {{DCM_SOPClassUID, LocalStudies::Studies::kKeptSOPClassUID}, {DCM_Modality, "CT"}});
    ASSERT_TRUE(mip);
    ASSERT_EQ(mip->GetSopClassUid(), LocalStudies::Studies::kKeptSOPClassUID);
    mip->AddReferencedInstance(
        odm::ImageReferenceKey("1.2.840.10008.5.1.4.1.1.2", "1.2.826.0.1.3680043.2.1125.404", -1));
    view->SetCurrentFrame(2);
    // A line feed before it, which the dynamic text drawer keeps.
    EXPECT_EQ(TextOf(L"%image_identification", view), L"\n" + FrameLine(L"3"));
}

}
}
