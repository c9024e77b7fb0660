// The two scroll records an image view gives its working area: without a segment the second is
// the image's place in its series (a series of copies of CT_small written with DCMTK), with a
// segment both are the segment's; the frame position record needs a segment that steps through
// frames.
#include "tests/views/framelabels/FrameLabelScene.h"

#include "tests/views/ViewNeighbourFakes.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace framelabelstest {
namespace {

using ImageViewScrollRecord = FrameLabelScene;

struct Record {
    int maximum;
    int position;
    int step;
    friend bool operator==(const Record&, const Record&) = default;
};

Record Of(const SCROLLINFO& info)
{
    return {info.nMax, info.nPos, static_cast<int>(info.nPage)};
}

std::ostream& operator<<(std::ostream& out, const Record& record)
{
    return out << "(" << record.maximum << ", " << record.position << ", " << record.step << ")";
}

// Every view shows a projection.
class ProjectionServices final : public viewstest::ViewNeighbours {
public:
    bool ShowsProjectionImage(CBaseView&) override { return true; }
};

// A segment that steps through frames, or not, whatever it holds.
class StackSegment final : public CSegment_Image {
public:
    explicit StackSegment(bool stepsFrames) : m_stepsFrames(stepsFrames) {}
    bool HasMultiFrameImages() override { return m_stepsFrames; }

private:
    bool m_stepsFrames;
};

TEST_F(ImageViewScrollRecord, WithoutASegmentTheSecondRecordIsThePlaceInTheSeries)
{
    const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 12);
    ASSERT_EQ(images.size(), 12u);
    ASSERT_TRUE(MakeView());
    ASSERT_EQ(view->GetSegment(), nullptr);
    SCOPED_TRACE("image 3 of 12");
    view->ShowObject(At(images[3]), 0, false, false);
    ASSERT_EQ(view->GetCurrentImage(), images[3]);
    SCROLLINFO first{}, second{};
    view->GetScrollInfo(first, second);
    EXPECT_EQ(Of(first), (Record{0, 0, 1}));
    EXPECT_EQ(Of(second), (Record{11, 3, 1}));
    // The slot of the base view answers the second record.
    const CBaseView::ScrollInfo info = static_cast<CBaseView&>(*view).GetScrollInfo();
    EXPECT_EQ(info.maximum, 11);
    EXPECT_EQ(info.position, 3);
    EXPECT_EQ(info.step, 1);

    view->ShowObject(At(images[11]), 0, false, false);
    view->GetScrollInfo(first, second);
    EXPECT_EQ(Of(second), (Record{11, 11, 1}));

    // A projection has no place of its own.
    {
        const viewstest::ViewNeighboursScope projection(std::make_unique<ProjectionServices>());
        view->GetScrollInfo(first, second);
    }
    EXPECT_EQ(Of(first), (Record{0, 0, 1}));
    EXPECT_EQ(Of(second), (Record{0, 0, 1}));
}

TEST_F(ImageViewScrollRecord, AnEmptyViewGivesEmptyRecords)
{
    ASSERT_TRUE(MakeView());
    SCROLLINFO first{}, second{};
    first.nMax = second.nMax = 7;
    view->GetScrollInfo(first, second);
    EXPECT_EQ(Of(first), (Record{0, 0, 1}));
    EXPECT_EQ(Of(second), (Record{0, 0, 1}));
    SCROLLINFO frame{};
    EXPECT_FALSE(view->GetFramePosition(frame)) << "no segment";
    EXPECT_EQ(Of(frame), (Record{0, 0, 1}));
    EXPECT_EQ(static_cast<CBaseView&>(*view).GetFramePosition(), -1);
}

TEST_F(ImageViewScrollRecord, TheFramePositionIsTheFrameOfTheShownImage)
{
    const ImagePtr image = ImportFrames(5);
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeView());
    for (const bool stepsFrames : {false, true}) {
        SCOPED_TRACE(stepsFrames ? "a segment stepping through frames" : "a segment of single images");
        StackSegment segment(stepsFrames);
        pane->SetSegment(&segment);
        view->ShowObject(At(image), 0, false, false);
        ASSERT_EQ(view->GetCurrentImage(), image);
        view->SetFrameIndex(3, false, false);
        ASSERT_EQ(view->GetFrameIndex(false), 3u);
        SCROLLINFO frame{};
        EXPECT_EQ(view->GetFramePosition(frame), stepsFrames);
        EXPECT_EQ(Of(frame), stepsFrames ? (Record{4, 3, 1}) : (Record{0, 0, 1}));
        EXPECT_EQ(static_cast<CBaseView&>(*view).GetFramePosition(), stepsFrames ? 3 : -1);
        pane->SetSegment(nullptr);
    }
}

}
}
