// A key object selection dropped on a view of the main frame, through the registered answers of
// the key objects and the screen segments: the view's segment shows the selection's set, which
// it recognises, starting at the set's first image, or at the dragged image when one image of
// the selection was dragged.
#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/PresentationStates.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "presentation/keyobjects/KeyObjectFrameServices.h"
#include "presentation/keyobjects/PresentationScreenSegmentServices.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/presentation/keyobjectcontainer/KeyObjectContainerFixture.h"
#include "tests/workspace/OneViewBridge.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/IObjectSelectionImageSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace keyobjectdroptest {
namespace {

using keyobjectcontainertest::ImagePtr;
using keyobjectcontainertest::NumberedImage;
using keyobjectcontainertest::ObjectPtr;
using keyobjectcontainertest::SelectionPtr;
using keyobjectcontainertest::SeriesPtr;
using keyobjectcontainertest::StudyPtr;
using keyobjectlinkstest::LinkWorld;

const std::string kRoot = keyobjectcontainertest::kRoot + "190.";

// The slice a thumbnail drags: the whole selection, or one of its images.
class DraggedSlice final : public VirtualSlice {
public:
    DraggedSlice(ImagePtr image, bool whole) : m_image(std::move(image)), m_whole(whole) {}
    ImagePtr GetImage() const override { return m_image; }
    bool StandsForSelection() const override { return m_whole; }

private:
    ImagePtr m_image;
    bool m_whole;
};

class DraggedItem final : public DragThumbItem {
public:
    std::unique_ptr<DragThumbItem> Clone() const override { return std::make_unique<DraggedItem>(*this); }
    DroppedThumbItem carried;
};

class DraggedThumbnails final : public ThumbnailPaletteStandIn {
public:
    DroppedThumbItem DescribeDragItem(const DragThumbItem& item) override
    {
        return static_cast<const DraggedItem&>(item).carried;
    }
};

// Two CT_small copies of one series and a key object document flagging both (the second
// first), read into a selection linked to the study; the frame's view is a view of a segment
// that the workspace's segment manager reaches through the views' bridge.
class KeyObjectDrop : public ::testing::Test {
protected:
    KeyObjectDrop()
    {
        SetPresentationStateServices(std::make_unique<kos::KeyObjectFrameServices>());
        SetScreenSegmentServices(std::make_unique<presentation::PresentationScreenSegmentServices>());
        SetThumbnailPaletteServices(std::make_unique<DraggedThumbnails>());
    }
    ~KeyObjectDrop() override
    {
        // The frame deletes its segment manager through the services that made it.
        frame.reset();
        ImagePtr none;
        segment.SetImageSet(nullptr, PackedPosition{}, none, 0, -1.0, false);
        if (selection)
            selection->UnlinkAll();
        SetThumbnailPaletteServices(nullptr);
        SetScreenSegmentServices(nullptr);
        SetPresentationStateServices(nullptr);
    }

    void SetUp() override
    {
        series = studytest::SampleStore::MakeSeries(study, kRoot + "1.1", 1);
        for (int number = 1; number <= 2; ++number) {
            const std::string uid = kRoot + "1.1." + std::to_string(number);
            images.push_back(NumberedImage(series, world.Copy(studyUid, kRoot + "1.1", uid), number));
            ASSERT_TRUE(images.back());
        }
        keyobjectreadertest::DocumentPlan plan;
        plan.studyUid = studyUid;
        for (const std::size_t index : {1u, 0u}) {
            const std::string uid = images[index]->GetSopInstanceKey().uid;
            plan.content.push_back(
                keyobjectreadertest::Reference(DSRTypes::VT_Image, keyobjectreadertest::kCtImage, uid));
            plan.evidence.push_back({studyUid, kRoot + "1.1", keyobjectreadertest::kCtImage, uid});
        }
        const ObjectPtr document = keyobjectreadertest::WriteDocument(documents.Raw(), plan);
        ASSERT_TRUE(document);
        selection = kos::ReadKeyObjectSelection(document);
        ASSERT_TRUE(selection);
        ASSERT_TRUE(selection->LinkStudies({study}));

        segment.AddPane(pane);
        pane.views = {&view};
        view.pane = &pane;
        view.segment = &segment;
        segment.SetGrid({1, 1});
        segment.Place(view, {0, 0});
        auto& target = static_cast<framestest::FakeView&>(workspacetest::OneViewBridge::FrameViewOf(view));
        target.framePane = &framePane;
        target.frameSegment = &segment;
        framePane.views = {&target};
        frameView = &target;
    }

    // What the view's cell shows now.
    ImagePtr ShownInView() const { return segment.GetImageAtPosition(segment.GetViewPosition(&view)); }

    LinkWorld world;
    studytest::SampleStore documents;
    const std::string studyUid = kRoot + "1";
    StudyPtr study = world.Study(studyUid);
    SeriesPtr series;
    std::vector<ImagePtr> images;
    SelectionPtr selection;

    workspacetest::StandInPane pane;
    workspacetest::StandInView view;
    workspacetest::TestSegment segment;
    framestest::FakePane framePane;
    IFrameView* frameView = nullptr;
    std::unique_ptr<CMainFrame> frame = std::make_unique<CMainFrame>();
};

TEST_F(KeyObjectDrop, TheViewsSegmentShowsTheSelectionFromTheImageDragged)
{
    struct Case {
        std::string name;
        bool whole;          // the whole selection was dragged, else its image `dragged`
        std::size_t dragged; // the image dragged, and the image the view shows
    };
    const Case cases[] = {
        {"the whole selection starts at its first image", true, 0},
        {"its second image starts there", false, 1},
        {"its first image starts there", false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const workspacetest::RegisteredBridge bridge(view);
        ImagePtr none;
        segment.SetImageSet(nullptr, PackedPosition{}, none, 0, -1.0, false);
        DraggedItem item;
        item.carried.series = series;
        item.carried.selection = selection;
        item.carried.image = images[test.dragged];
        item.carried.slice = new DraggedSlice(test.whole ? nullptr : images[test.dragged], test.whole);

        ASSERT_TRUE(frame->DropObjectOnView(frameView, &item));

        IObjectSelectionImageSet* shown = segment.GetObjectSelectionImageSet();
        ASSERT_NE(shown, nullptr) << "the segment shows a set of the selection";
        EXPECT_EQ(shown->GetObjectSelection(), selection.get());
        std::vector<ImagePtr> entries;
        segment.GetCurrentImageSetConst().GetImages(entries);
        EXPECT_EQ(entries, images) << "in series order";
        EXPECT_EQ(ShownInView(), images[test.dragged]);
    }
}

}
}
