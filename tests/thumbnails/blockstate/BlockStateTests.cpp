// The block's state description: its modes by name, its header and rows with their screen
// rectangles present only with the rows, the loading progress as the row shows it, texts that
// are not clean still giving JSON, and the description as another client reads it over the
// automation channel.
#include "tests/thumbnails/blockstate/BlockStateScene.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement.h"
#include "objectmodel/SeriesBase_C.h"

#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/thumbnails/StudyBlockPtr.h"
#include "tests/workspace/describe/DescribeChannel.h"

#include <string>
#include <vector>

namespace blockstatetest {
namespace {

// Adds nothing to the scene; gtest names the suite after the fixture class, and this gives the
// description tests a name of their own.
class BlockState : public BlockStateScene {};

TEST_F(BlockState, ModesAreWrittenByTheirNames)
{
    // Two series of two images, so that Tabbed stays Tabbed whatever the single-mode setting.
    CThmbStudyInfo& block = *LaidOutBlocks({"1"}, 2, 2).at(0);
    // The first four members are what is stored in the block, the last four the names expected for
    // them in the description.
    struct Case {
        std::int32_t preferred;
        bool signature;
        std::int32_t images;
        std::int32_t sort;
        const char* current;
        const char* preferredName;
        const char* imagesName;
        const char* sortName;
    };
    // The rows reach both ends of each range. Image modes run from -1 to 12, where 2 to 10 read as
    // OneOf with the number itself, and -2 and 13 are Invalid. Sort modes run from 0 to 11, with
    // -1 and 12 Unknown. Series modes run from 0 to 2, with -1 and 3 Unknown.
    const Case cases[] = {
        {0, false, -1, 0, "Tabbed", "Tabbed", "First", "None"},
        {1, false, 0, 1, "Separated", "Separated", "FirstMiddleLast", "Reverse"},
        {2, false, 1, 2, "All", "All", "All", "IndexNumber"},
        // Signature mode is no mode a user prefers: the preference stays as stored.
        {1, true, 2, 3, "Unknown", "Separated", "OneOf2", "ReverseIndexNumber"},
        {2, true, 7, 4, "Unknown", "All", "OneOf7", "InstanceNumber"},
        {0, false, 10, 5, "Tabbed", "Tabbed", "OneOf10", "ReverseInstanceNumber"},
        {0, false, 11, 6, "Tabbed", "Tabbed", "FirstMiddle", "AcquisitionNumber"},
        {0, false, 12, 7, "Tabbed", "Tabbed", "Middle", "ReverseAcquisitionNumber"},
        {3, false, 13, 8, "Unknown", "Unknown", "Invalid", "SlicePosition"},
        {-1, false, -2, 9, "Unknown", "Unknown", "Invalid", "ReverseSlicePosition"},
        {0, false, 1, 10, "Tabbed", "Tabbed", "All", "PositionInstanceAcquisitionContentTime"},
        {0, false, 1, 11, "Tabbed", "Tabbed", "All", "ReversePositionInstanceAcquisitionContentTime"},
        {0, false, 1, 12, "Tabbed", "Tabbed", "All", "Unknown"},
        {0, false, 1, -1, "Tabbed", "Tabbed", "All", "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.preferred) + (c.signature ? " signed " : " ") + std::to_string(c.images) + " " +
                     std::to_string(c.sort));
        // The members are set directly, not through SetDisplayMode, so that values outside the
        // valid range reach the description as they are.
        block.m_seriesDisplayMode = c.preferred;
        // Set in every round, to null as well, so that a filter from the row before does not turn
        // the current mode of the next one into Unknown.
        block.m_signatureFilter =
            c.signature ? utility::intrusive_ptr<sig::Signature>(new thumbnailstest::FilterSignature) : nullptr;
        block.m_imagesDisplayMode = c.images;
        block.m_imagesSortMode = c.sort;
        const Json::Value state = Described(block);
        EXPECT_EQ(state["seriesDisplayMode"]["current"].asString(), c.current);
        EXPECT_EQ(state["seriesDisplayMode"]["preferred"].asString(), c.preferredName);
        EXPECT_EQ(state["imagesDisplayMode"].asString(), c.imagesName);
        EXPECT_EQ(state["imagesSortMode"].asString(), c.sortName);
    }
    block.m_signatureFilter = nullptr;
}

TEST_F(BlockState, TheStudyKeysAndWhatTheCallerHeldAlready)
{
    const std::vector<CThmbStudyInfo*> blocks = LaidOutBlocks({"1"}, 1, 1);
    CThmbStudyInfo& block = *blocks.at(0);
    Json::Value state(Json::objectValue);
    // A string where the block writes a boolean, so the check below also shows that the old
    // member's type does not survive.
    state["expanded"] = "stale";
    state["kept"] = 7;
    EXPECT_TRUE(block.WriteState(state));
    EXPECT_EQ(state["expanded"], Json::Value(true)) << "a member of the same name is replaced";
    EXPECT_EQ(state["kept"], Json::Value(7)) << "other members stay";
    EXPECT_EQ(state["studyInstanceUID"].asString(), block.m_study->GetStudyInstanceUID());
    EXPECT_EQ(state["modifiedStudy"], Json::Value(false));

    block.SetExpanded(false);
    for (const auto& series : block.m_study->GetSeriesDict().GetSeriesList(false))
        series->SetUnsavedChanges(true);
    // The assignment replaces the whole value, so the members from the first part are gone and the
    // checks below see only what the new description wrote.
    state = Described(block);
    EXPECT_EQ(state["expanded"], Json::Value(false));
    EXPECT_EQ(state["modifiedStudy"], Json::Value(true)) << "a series with unsaved changes";

    // A block without a study tells an empty UID and no changes.
    CThmbStudyInfo* empty = AddBlock(nullptr, 600, 100);
    state = Described(*empty);
    // Compared as a JSON value and not through asString, which gives an empty string for a missing
    // member too. Only a member that is present and empty passes.
    EXPECT_EQ(state["studyInstanceUID"], Json::Value(""));
    EXPECT_EQ(state["modifiedStudy"], Json::Value(false));
    EXPECT_EQ(state["studyHeader"]["studyName"], Json::Value(""));
    EXPECT_EQ(state["studyHeader"]["studyDateTime"], Json::Value(""));
}

TEST_F(BlockState, TheHeaderRectangleStaysInViewWhileTheBlockScrollsOnAndIsInScreenCoordinates)
{
    // The first block is longer than the view, so that scrolling into it keeps its header at the
    // view's start.
    const std::vector<CThmbStudyInfo*> blocks = LaidOutBlocks({"1", "2"}, 1, 40);
    CThmbStudyInfo& first = *blocks.at(0);
    CThmbStudyInfo& second = *blocks.at(1);
    // The block has to be clearly longer than the scroll of 50 below, so that the view still
    // starts inside it and its header has room to stay.
    ASSERT_GT(first.m_rcBlock.bottom - first.m_rcBlock.top, 200);

    Json::Value header = Described(first)["studyHeader"];
    EXPECT_EQ(header["rect"], views::RectJson(OnScreen(first, first.m_rcStudyHeader)));
    EXPECT_GE(header["rect"]["top"].asInt(), kParentTop) << "screen coordinates";

    palette->ScrollTo(50);
    header = Described(first)["studyHeader"];
    // The scroll moves the header by -50 and the shift by +50, so the two cancel out and the
    // header keeps its place on the screen.
    EXPECT_EQ(header["rect"], views::RectJson(OnScreen(first, first.m_rcStudyHeader, POINT{0, 50})))
        << "moved by the header shift, so that it starts the view";
    EXPECT_EQ(Described(second)["studyHeader"]["rect"], views::RectJson(OnScreen(second, second.m_rcStudyHeader)))
        << "the next block's header scrolls with it";
    // The same position worked out without OnScreen, so that a mistake in the helper cannot hide
    // one in the block. If origin and header top add up to 850, the screen top is 30 + 850 - 50 =
    // 830.
    EXPECT_EQ(Described(second)["studyHeader"]["rect"]["top"].asInt(),
              kParentTop + second.m_origin.y + second.m_rcStudyHeader.top - 50);
}

TEST_F(BlockState, TheAnnotationsBoxIsWrittenOnlyWhileTheStudyHasMeasurements)
{
    managertest::RegisteredMeasurements registered;
    ASSERT_NE(registered.manager, nullptr);
    CThmbStudyInfo& block = *LaidOutBlocks({"1"}, 1, 1).at(0);

    Json::Value header = Described(block)["studyHeader"];
    EXPECT_EQ(header["containsAnnotations"], Json::Value(false));
    EXPECT_EQ(header["annotationsFilter"], Json::Value(false)) << "present although there is nothing to filter";
    EXPECT_FALSE(header.isMember("filterRect"));

    // The measurement belongs to the block's own study, which is what ties it to this header. No
    // layout is run after it is added: the next description already tells of it.
    const utility::intrusive_ptr<CMeasurement> measurement(
        new grouptest::GroupOwner(frames::DISTANCE, utility::intrusive_ptr<Study_C>(block.m_study)));
    measurement->SetLinkState(kMeasurementLinked);
    registered.manager->AddMeasurement(measurement);
    block.m_annotationsFilter = true;
    header = Described(block)["studyHeader"];
    EXPECT_EQ(header["containsAnnotations"], Json::Value(true));
    EXPECT_EQ(header["annotationsFilter"], Json::Value(true));
    // Asserted before the member is read, since operator[] on a value that is not const would
    // create a missing one as null, and its edges would then read as 0.
    ASSERT_TRUE(header.isMember("filterRect"));
    // The box sits in the study lines' far corner, inside the header.
    const Json::Value& box = header["filterRect"];
    const Json::Value& rect = header["rect"];
    // The box keeps one pixel from the header's right and top edges: with a header that ends at
    // 240 its right is 239.
    EXPECT_EQ(box["right"].asInt(), rect["right"].asInt() - 1);
    EXPECT_EQ(box["top"].asInt(), rect["top"].asInt() + 1);
    EXPECT_GT(box["right"].asInt(), box["left"].asInt());
    EXPECT_GT(box["bottom"].asInt(), box["top"].asInt());
}

TEST_F(BlockState, TheRowsAreWrittenOnlyWithTheRowsTheHeaderShows)
{
    CThmbStudyInfo& block = *LaidOutBlocks({"1"}, 1, 1).at(0);
    Json::Value state = Described(block);
    EXPECT_FALSE(state.isMember("reportsHeader")) << "no reports";
    EXPECT_FALSE(state.isMember("signaturesHeader")) << "no signatures";
    EXPECT_FALSE(state.isMember("loadingProgress")) << "everything loaded";

    struct Case {
        std::uint64_t reports;
        int written;
    };
    // The count is written as the 32-bit number it is taken as.
    for (const Case c : {Case{2, 2}, Case{(std::uint64_t{1} << 32) + 5, 5}}) {
        block.m_reportsCount = c.reports;
        // The row's rectangle comes from the layout, so a new count needs a new layout before
        // HasReportsRow and the description can be compared.
        palette->RecalcLayout();
        ASSERT_TRUE(block.HasReportsRow());
        state = Described(block);
        EXPECT_EQ(state["reportsHeader"]["reportsCount"], Json::Value(c.written));
        EXPECT_EQ(state["reportsHeader"]["rect"], views::RectJson(OnScreen(block, block.m_rcReportsHeader)));
    }

    // The signatures row as its layout would leave it beside the reports row.
    block.m_rcSignaturesHeader = RECT{100, block.m_rcReportsHeader.top, 200, block.m_rcReportsHeader.bottom};
    // Described without a layout in between, because that would compute the header's rectangles
    // again and could undo the one set by hand.
    state = Described(block);
    ASSERT_TRUE(state.isMember("signaturesHeader"));
    EXPECT_EQ(state["signaturesHeader"]["rect"], views::RectJson(OnScreen(block, block.m_rcSignaturesHeader)));
    EXPECT_EQ(state["signaturesHeader"].size(), 1u) << "the rectangle only";
}

TEST_F(BlockState, LoadingProgressCountsTheImagesUntilAllAreLoadedThenShowsTheJob)
{
    CThmbStudyInfo& block = *LaidOutBlocks({"1"}, 1, 1).at(0);
    // What the job's progress last gave; counting images hides it.
    block.m_progressLow = 5;
    block.m_progressHigh = 200;
    block.m_progressPos = 50;
    block.m_progressText = L"1 MB received";

    struct Counting {
        std::int32_t loaded;
        std::int32_t all;
        const char* label;
    };
    // The word is counted for all images, not for the loaded ones.
    for (const Counting c : {Counting{3, 10, "3/10 images"}, Counting{0, 1, "0/1 image"}}) {
        SCOPED_TRACE(c.label);
        // The pair is loaded images, then all images. While the first is smaller the row counts
        // images: 3 of 10 gives low 0, current 3 and high 10, and the job's 5, 50 and 200 stay out
        // of it.
        block.m_imageCounts = std::pair{c.loaded, c.all};
        palette->RecalcLayout();
        ASSERT_TRUE(block.HasProgressRow());
        const Json::Value progress = Described(block)["loadingProgress"];
        EXPECT_EQ(progress["low"], Json::Value(0));
        EXPECT_EQ(progress["current"], Json::Value(c.loaded));
        EXPECT_EQ(progress["high"], Json::Value(c.all));
        EXPECT_EQ(progress["label"], Json::Value(c.label));
        // The row carries either label, for the image count, or text, for the job; the second half
        // of the test checks the reverse.
        EXPECT_FALSE(progress.isMember("text"));
    }

    // With 10 of 10 loaded there is nothing left to count, so the row is now kept by the job's
    // flags and takes its range and text from the job.
    block.m_imageCounts = std::pair{10, 10};
    block.m_showLoadProgress = true;
    block.m_loading = true;
    palette->RecalcLayout();
    ASSERT_TRUE(block.HasProgressRow()) << "the job is still loading";
    Json::Value progress = Described(block)["loadingProgress"];
    EXPECT_EQ(progress["low"], Json::Value(5));
    EXPECT_EQ(progress["high"], Json::Value(200));
    EXPECT_EQ(progress["current"], Json::Value(50));
    EXPECT_EQ(progress["text"], Json::Value("1 MB received"));
    EXPECT_FALSE(progress.isMember("label"));

    block.m_progressText.clear();
    // An empty text is still written as a member; comparing JSON values would tell a missing one,
    // which is null, from the empty string.
    EXPECT_EQ(Described(block)["loadingProgress"]["text"], Json::Value(""));
}

TEST_F(BlockState, TextsThatAreNotCleanStillGiveParseableJson)
{
    CThmbStudyInfo& block = *LaidOutBlocks({"1"}, 1, 1).at(0);
    // A quote, a backslash, a control character, a lone surrogate of a file's bad text and a
    // letter beyond the basic plane.
    block.m_studyName = std::wstring(L"O\"Neil\\") + L'\x01' + L'\xD800' + L"x" + L'\x1F600';
    // Newline and tab have to come back unchanged, while the surrogate without its partner has no
    // valid UTF-8 form.
    block.m_studyDateTime = std::wstring(L"\n\t") + L'\xDFFF';
    const std::string text = DescriptionText(block);
    const Json::Value state = ParsedState(text);
    // The bytes EF BF BD are U+FFFD, the replacement character, in place of the lone surrogate. F0
    // 9F 98 80 is U+1F600 as one four-byte sequence, so the letter beyond the basic plane is kept
    // whole.
    EXPECT_EQ(state["studyHeader"]["studyName"].asString(), "O\"Neil\\\x01\xEF\xBF\xBDx\xF0\x9F\x98\x80");
    EXPECT_EQ(state["studyHeader"]["studyDateTime"].asString(), "\n\t\xEF\xBF\xBD");
    // Looked for in the raw text because the parsed name rightly contains the character again, and
    // a reader that tolerates unescaped control characters would not reveal a missing escape.
    EXPECT_EQ(text.find('\x01'), std::string::npos) << "control characters are escaped";
}

TEST_F(BlockState, AnotherClientReadsTheDescriptionOverTheAutomationChannel)
{
    describetest::DescribeChannel channel;
    ASSERT_TRUE(channel.started);
    CThmbStudyInfo& block = *LaidOutBlocks({"1"}, 2, 2).at(0);
    block.m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
    block.m_signatureFilter = utility::intrusive_ptr<sig::Signature>(new thumbnailstest::FilterSignature);
    block.m_imagesDisplayMode = 13;
    block.m_imageCounts = std::pair{3, 10};
    // The image counts bring in the progress row, which needs a layout to get its place; the modes
    // set above are read when the description is asked for.
    palette->RecalcLayout();
    // The channel finds the block by its window handle, so without a window there would be nothing
    // to ask.
    ASSERT_NE(block.GetSafeHwnd(), nullptr);

    const Json::Value state = ParsedState(channel.Description(block.GetSafeHwnd()));
    EXPECT_EQ(state["studyInstanceUID"].asString(), block.m_study->GetStudyInstanceUID());
    EXPECT_EQ(state["seriesDisplayMode"]["current"], Json::Value("Unknown"));
    EXPECT_EQ(state["seriesDisplayMode"]["preferred"], Json::Value("Separated"));
    EXPECT_EQ(state["imagesDisplayMode"], Json::Value("Invalid"));
    EXPECT_EQ(state["loadingProgress"]["label"], Json::Value("3/10 images"));
    EXPECT_FALSE(state.isMember("reportsHeader"));
    EXPECT_EQ(channel.Ask(block.GetSafeHwnd(), "get_accName")["text"], Json::Value("StudyThumbnails"));
    EXPECT_EQ(channel.Ask(block.GetSafeHwnd(), "get_accRole")["variant"]["value"], Json::Value(16));
    // The block has far fewer than 99 children. The refusal has to arrive as the method's own
    // result in hr, the same code that a direct call returns.
    const Json::Value refused = channel.Ask(block.GetSafeHwnd(), "get_accDescription", 99);
    EXPECT_EQ(refused["hr"].asInt(), E_INVALIDARG) << "a child the block does not have";
    block.m_signatureFilter = nullptr;
}

}
}
