// Thumbnail items dragged onto a view of a pane on the headless screen: the item stored in the
// application state's drag payload and dropped through the pane reaches the frame's services with
// its own image, placeholder, key object selection or MPR object; and what a dragged item carries
// for the frames' drop on a main-frame view.
#include "app/state/Global_C.h"
#include "frames/neighbours/PresentationStates.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/thumbnails/items/ItemScene.h"
#include "tests/workspace/ApplicationStateScope.h"
#include "tests/workspace/WindowCellViews.h"
#include "thumbnails/model/DescribeDragItem.h"
#include "thumbnails/model/ThumbMPRObject.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace itemstest {
namespace {

// What the drop hands the frame, as the frame's services see it.
class ReceivingServices : public workspacetest::CellViewServices {
public:
    using CellViewServices::CellViewServices;

    // Each override keeps the arguments the tests compare and logs a short label; frame, view and
    // the other arguments are dropped. A drop that reaches the wrong service therefore shows up as
    // a different label, not just as a pointer left null.
    void ShowImageInView(CFrameWnd&, ISegmentView&, const utility::intrusive_ptr<odm::Image>& image, std::int32_t,
                         bool) override
    {
        shownImage = image;
        calls.emplace_back("show image");
    }
    void DisplayImage(CFrameWnd&, ISegmentView&, const VirtualImagePtr& placeholder, const SeriesPtr& series) override
    {
        shownPlaceholder = placeholder;
        shownSeries = series;
        calls.emplace_back("display placeholder");
    }
    void ShowSelectionInView(CFrameWnd&, ISegmentView&, const SelectionPtr& selection,
                             const utility::intrusive_ptr<odm::IStudy>& owner, const odm::VirtualSlice& slice) override
    {
        shownSelection = selection;
        shownStudy = owner;
        shownSlice = slice;
        calls.emplace_back("show key objects");
    }
    // The service receives the frames' own MPR type, which does not give the measurement here, so
    // the override casts down to the thumbnails type that does. An object of another type leaves
    // the measurement null, and the comparison in the test then fails without a crash.
    void OpenMPR(CFrameWnd&, const utility::intrusive_ptr<ThumbMPRObject>& mpr) override
    {
        const auto* own = dynamic_cast<const thumbnails::ThumbMPRObject*>(mpr.get());
        openedMeasurement = own != nullptr ? own->GetMeasurement() : nullptr;
        calls.emplace_back("open mpr");
    }
    // The drops here land in a frame that is not the main one. What an item carries for a
    // main-frame view is checked by the DescribeDraggedItem tests, which call DescribeDragItem
    // directly and need no pane.
    bool IsMainFrame(const CFrameWnd&) override { return false; }

    // Labels in call order. Tests compare the whole vector with one entry, so a second service
    // call fails them as much as a wrong one.
    std::vector<std::string> calls;
    // This and the pointers below keep the last value received; Drop clears only the labels. They
    // start out null in each test because gtest builds a new fixture for every TEST_F.
    ImagePtr shownImage;
    VirtualImagePtr shownPlaceholder;
    SeriesPtr shownSeries;
    SelectionPtr shownSelection;
    utility::intrusive_ptr<odm::IStudy> shownStudy;
    odm::VirtualSlice shownSlice;
    MeasurementPtr openedMeasurement;
};

class ThumbItemDrop : public ItemScene {
protected:
    void SetUp() override
    {
        workspacetest::UseWorkspaceNeighbours(services);
        ASSERT_NE(pane, nullptr);
        // The grid comes before the view is fetched: index 1 names the second of the two views,
        // which the test needs to exist.
        ASSERT_TRUE(pane->SetGrid(2, 1));
        view = pane->GetView(1);
        ASSERT_NE(view, nullptr);
        segment = CSegmentManager::CreateSegment(CSegmentManager::kImageSegment);
        ASSERT_NE(segment, nullptr);
        // The pane gets a plain pointer while the fixture's unique_ptr keeps ownership, so the
        // segment has to be detached again before the fixture is destroyed.
        pane->SetSegment(segment.get());
        pane->SetOwnerFrame(&frame);
        mr = AddImage("MR_small.dcm");
        ASSERT_TRUE(mr);
    }
    void TearDown() override
    {
        // The payload lives in application-wide state, so it is cleared here even when a failed
        // check left an item in it; otherwise it could reach the next test.
        Global_C::Instance().ClearDragData();
        // Members are destroyed in reverse order, so the segment goes before the host that made
        // the pane. Detaching it first keeps the pane from holding a pointer to a destroyed
        // segment.
        pane->SetSegment(nullptr);
    }

    // The item goes into the payload as a grid stores it, then onto the pane's second view.
    void Drop(const CThumbItemInfo& item)
    {
        // Whatever set-up or an earlier drop logged is discarded, so the labels compared
        // afterwards belong to this drop alone.
        services->calls.clear();
        // The tests pass a temporary item; it lives until Drop returns, so the address stays valid
        // throughout the drop.
        Global_C::Instance().SetDragThumbItem(&item);
        pane->OnThumbnailDropped(view);
        EXPECT_EQ(Global_C::Instance().GetDragThumbItem(), nullptr) << "the drop lets the payload go";
    }

    workspacetest::ApplicationStateScope stateScope;
    // Has to stay above the services and the pane, because their initialisers use the host's
    // journal and the host itself.
    workspacetest::PaneHost host;
    std::shared_ptr<ReceivingServices> services = std::make_shared<ReceivingServices>(host.journal);
    CMultipleViewPane* pane = host.MakePane(0, 0, 400, 300);
    ISegmentView* view = nullptr;
    std::unique_ptr<CSegment> segment;
    CFrameWnd frame;
    ImagePtr mr;
};

TEST_F(ThumbItemDrop, AnImageItemShowsItsImageInTheView)
{
    Drop(CThumbItemInfo(mr));
    EXPECT_EQ(services->calls, std::vector<std::string>{"show image"});
    EXPECT_EQ(services->shownImage, mr);
}

TEST_F(ThumbItemDrop, APlaceholderItemIsDisplayedWithItsSeries)
{
    const VirtualImagePtr placeholder = MakeVirtualImage(4);
    Drop(CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kVirtualImage>, placeholder)));
    EXPECT_EQ(services->calls, std::vector<std::string>{"display placeholder"});
    EXPECT_EQ(services->shownPlaceholder, placeholder);
    // The test never hands the item a series. The expected one is the series MakeVirtualImage
    // built the placeholder with.
    EXPECT_EQ(services->shownSeries, series);
}

TEST_F(ThumbItemDrop, AKeyObjectItemShowsItsSelectionWithTheStudyAndSlice)
{
    const SelectionPtr selection(new StandInSelection());
    Drop(CThumbItemInfo(selection, mr));
    EXPECT_EQ(services->calls, std::vector<std::string>{"show key objects"});
    EXPECT_EQ(services->shownSelection, selection);
    // The service sees the study through its interface, so the scene's study is converted to the
    // same pointer type before the two are compared.
    EXPECT_EQ(services->shownStudy.get(), static_cast<odm::IStudy*>(study.get()));
    EXPECT_EQ(services->shownSlice, odm::VirtualSlice(mr));
}

TEST_F(ThumbItemDrop, AnMprItemOpensTheMprWithItsMeasurement)
{
    const MeasurementPtr measurement = MakeSectionMeasurement(zolib::Plane(1.0, 0.0, 0.0, -3.0));
    // The index states the item kind outright, and the MPR alternative is built from the
    // measurement alone. The measurement read back in OpenMPR must be this same object.
    Drop(CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kMPRObject>, measurement)));
    EXPECT_EQ(services->calls, std::vector<std::string>{"open mpr"});
    EXPECT_EQ(services->openedMeasurement, measurement);
}

using DescribeDraggedItem = ItemScene;

TEST_F(DescribeDraggedItem, AnItemCarriesItsSeriesSelectionImageAndASliceOfIt)
{
    const ImagePtr image = AddImage("MR_small.dcm");
    ASSERT_TRUE(image);
    const VirtualImagePtr placeholder = MakeVirtualImage(2);
    const SelectionPtr selection(new StandInSelection());
    // With no image given, the point group is attached to the scene's series, which is why the MPR
    // row below expects a series but neither an image nor a slice.
    const MeasurementPtr measurement = MakeSectionMeasurement(zolib::Plane(0.0, 1.0, 0.0, 0.0));
    const ObjectPtr object(new StandInObject());
    const utility::intrusive_ptr<IWaveform> waveform(new StandInWaveform(ObjectPtr(new StandInObject()), L"ECG"));
    const utility::intrusive_ptr<IReport> report(new StandInReport(ObjectPtr(new StandInObject())));
    // Which form the dropped slice must take; Nothing means that there is no slice object at all,
    // not an empty one.
    enum class SliceOf { Nothing, Image, Placeholder, Selection };
    struct Case {
        const char* what;
        CThumbItemInfo item;
        SeriesPtr series;
        SelectionPtr selection;
        ImagePtr image;
        SliceOf slice;
    };
    // An image or placeholder takes precedence over the selection as the source of the slice. The
    // key object with an image expects an image slice, and only the one without either expects a
    // slice standing for the selection, with no series.
    const Case cases[] = {
        {"empty", CThumbItemInfo(), nullptr, nullptr, nullptr, SliceOf::Nothing},
        {"image", CThumbItemInfo(image), series, nullptr, image, SliceOf::Image},
        {"MPR object", CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kMPRObject>, measurement)), series,
         nullptr, nullptr, SliceOf::Nothing},
        {"other object", CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kOtherObject>, object)), nullptr,
         nullptr, nullptr, SliceOf::Nothing},
        {"waveform", CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kWaveform>, waveform)), nullptr,
         nullptr, nullptr, SliceOf::Nothing},
        {"report", CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kReport>, report)), nullptr, nullptr,
         nullptr, SliceOf::Nothing},
        {"missing objects",
         CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kMissingObjects>, ThumbMissingObjects{3})),
         nullptr, nullptr, nullptr, SliceOf::Nothing},
        {"key object with image", CThumbItemInfo(selection, image), series, selection, image, SliceOf::Image},
        {"key object without image", CThumbItemInfo(selection, ImagePtr()), nullptr, selection, nullptr,
         SliceOf::Selection},
        {"key object with placeholder",
         CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kKeyObjectVirtualImage>,
                                    ThumbKeyObjectVirtualImage{selection, placeholder})),
         series, selection, nullptr, SliceOf::Placeholder},
        {"placeholder", CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kVirtualImage>, placeholder)),
         series, nullptr, nullptr, SliceOf::Placeholder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DroppedThumbItem dropped = thumbnails::DescribeDragItem(c.item);
        EXPECT_EQ(dropped.series, c.series);
        EXPECT_EQ(dropped.selection, c.selection);
        EXPECT_EQ(dropped.image, c.image);
        if (c.slice == SliceOf::Nothing) {
            EXPECT_EQ(dropped.slice, nullptr);
            continue;
        }
        // A fatal check, since the next lines dereference the slice; a null one ends the test and
        // leaves the remaining rows unchecked.
        ASSERT_NE(dropped.slice, nullptr);
        // Together the three checks allow exactly one form. For the "placeholder" row the image
        // must be null, the virtual image must be the placeholder, and the slice must not stand
        // for a selection.
        EXPECT_EQ(dropped.slice->GetImage(), c.slice == SliceOf::Image ? image : nullptr);
        EXPECT_EQ(dropped.slice->GetVirtualImage(), c.slice == SliceOf::Placeholder ? placeholder : nullptr);
        EXPECT_EQ(dropped.slice->StandsForSelection(), c.slice == SliceOf::Selection);
    }
}

TEST_F(DescribeDraggedItem, AnItemThatIsNoThumbnailItemCarriesWhatItsGettersGive)
{
    // Overrides nothing but Clone, so the getters DescribeDragItem can reach are those of
    // DragThumbItem itself, and the result must be empty in all four fields.
    class BareItem final : public DragThumbItem {
    public:
        std::unique_ptr<DragThumbItem> Clone() const override { return std::make_unique<BareItem>(*this); }
    };
    const DroppedThumbItem dropped = thumbnails::DescribeDragItem(BareItem());
    EXPECT_EQ(dropped.series, nullptr);
    EXPECT_EQ(dropped.selection, nullptr);
    EXPECT_EQ(dropped.image, nullptr);
    EXPECT_EQ(dropped.slice, nullptr);
}

}
}
