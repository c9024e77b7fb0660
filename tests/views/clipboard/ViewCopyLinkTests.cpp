// The links a view's copy puts beside its picture: built from the shown image's UIDs and frame,
// and refused for a UID that could break the link or the shortcut file apart.
#include "tests/views/frames/FramesImportScene.h"

#include "app/core/CViewContext.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/views/base/BaseViewStandIn.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The view behind these cases shows nothing: BuildImageLink gets its UIDs and frame as arguments,
// so each row of the table is the whole input.
TEST(ImageLink, IsBuiltFromWhatIsGivenAndRefusedForUidsThatAreNotDigitsAndDots)
{
    struct Case {
        const char* what;
        std::string study;
        std::string series;
        std::string sop;
        std::int32_t frame;
        bool built;
        std::string link;
    };
    const Case cases[] = {
        {"single frame", "1.2.3", "1.2.3.4", "1.2.3.4.5", -1, true, "quenry:///1.2.3/1.2.3.4/1.2.3.4.5"},
        {"third frame", "1.2.3", "1.2.3.4", "1.2.3.4.5", 3, true, "quenry:///1.2.3/1.2.3.4/1.2.3.4.5/3"},
        {"no current image", "1.2.3", "1.2.3.4", "", -1, true, "quenry:///1.2.3/1.2.3.4"},
        {"a frame needs an instance", "1.2.3", "1.2.3.4", "", 3, true, "quenry:///1.2.3/1.2.3.4"},
        {"study only", "1.2.3", "", "", -1, true, "quenry:///1.2.3"},
        {"padding removed", "1.2.3\0"s, "1.2.3.4 ", "1.2.3.4.5\0"s, -1, true, "quenry:///1.2.3/1.2.3.4/1.2.3.4.5"},
        {"no study", "", "1.2.3.4", "1.2.3.4.5", -1, false, ""},
        {"only padding", "  ", "1.2.3.4", "", -1, false, ""},
        {"line break in the instance", "1.2.3", "1.2.3.4", "1.2.3\nURL=file:///etc", -1, false, ""},
        {"line break in the study", "1.2\r\n3", "1.2.3.4", "", -1, false, ""},
        {"slash in the series", "1.2.3", "1.2/3", "", -1, false, ""},
        {"letters", "1.2.abc", "", "", -1, false, ""},
    };
    viewstest::BaseViewStandIn view;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled beforehand, so that a refused case has to empty the link and cannot pass by
        // leaving it alone.
        std::string link = "stale";
        EXPECT_EQ(view.BuildImageLink(link, c.study, c.series, c.sop, c.frame), c.built);
        EXPECT_EQ(link, c.link);
    }
}

// A view that shows a series without a current image.
class SeriesOnlyView final : public viewstest::BaseViewStandIn, public CViewContext {
public:
    // No image while the series stays: the state in which only the study and the series can be
    // named.
    utility::intrusive_ptr<odm::Image> GetCurrentImage() override { return nullptr; }
    utility::intrusive_ptr<odm::Series> GetShownObject(bool) override { return series; }

    // Null until the test sets it; until then the view counts as showing no series.
    utility::intrusive_ptr<odm::Series> series;
};

TEST(ShownImageUids, AreNoneWithoutAShownSeriesAndStudyAndSeriesWithoutAnImage)
{
    // Leftovers of an earlier call, so that the checks show the outputs being reset even when the
    // answer is false.
    std::string study = "stale";
    std::string series = "stale";
    std::string sop = "stale";
    std::int32_t frame = 7;
    // Unlike SeriesOnlyView, this one has no CViewContext base that could be asked for a shown
    // series.
    viewstest::BaseViewStandIn plain;
    EXPECT_FALSE(plain.GetShownImageUids(study, series, sop, frame)) << "a view that is no view of series objects";
    EXPECT_EQ(study + series + sop, "");
    EXPECT_EQ(frame, -1);

    SeriesOnlyView view;
    // Spoiled again, so that the -1 expected further down is written by one of the next calls and
    // not left from the first.
    frame = 7;
    EXPECT_FALSE(view.GetShownImageUids(study, series, sop, frame)) << "no shown series";
    const utility::intrusive_ptr<odm::SeriesBase_C> shown = odm::SeriesBase_C::Create(nullptr);
    shown->SetStudyInstanceUID("1.2.840.99.1");
    shown->SetSeriesUID("1.2.840.99.1.2");
    view.series = shown;
    ASSERT_TRUE(view.GetShownImageUids(study, series, sop, frame));
    EXPECT_EQ(study, "1.2.840.99.1");
    EXPECT_EQ(series, "1.2.840.99.1.2");
    EXPECT_EQ(sop, "");
    EXPECT_EQ(frame, -1);
    std::string link;
    ASSERT_TRUE(view.BuildImageLink(link, study, series, sop, frame));
    EXPECT_EQ(link, "quenry:///1.2.840.99.1/1.2.840.99.1.2");
}

class ShownImageLink : public framestest::FramesImportScene {};

// The view counts frames from 0 and the link from 1: GoToFrame(2) shows the third of the four
// frames, GetShownImageUids gives 3, and the link ends in /3.
TEST_F(ShownImageLink, NamesTheFrameOfAMultiFrameImageFromOne)
{
    ASSERT_TRUE(MakeView());
    const imageviewtest::ImagePtr image = ImportPhantom("four.dcm", framestest::PhantomSpec{});
    ASSERT_TRUE(image);
    view->ShowObject(At(image), 0, false, false);
    ASSERT_EQ(view->GetFrameCount(), 4u);
    view->GoToFrame(2);
    std::string study;
    std::string series;
    std::string sop;
    std::int32_t frame = -1;
    ASSERT_TRUE(view->GetShownImageUids(study, series, sop, frame));
    EXPECT_EQ(study, image->GetSeries()->GetStudyInstanceUID());
    EXPECT_EQ(series, image->GetSeries()->GetSeriesUID());
    EXPECT_EQ(sop, image->GetDicomObject()->GetSOPInstanceUID());
    EXPECT_EQ(frame, 3);
    std::string link;
    ASSERT_TRUE(view->BuildImageLink(link, study, series, sop, frame));
    EXPECT_EQ(link, "quenry:///" + study + "/" + series + "/" + sop + "/3");
}

}
