// A caption drag from the palette over a pane's image view on the headless screen: the cursor
// shows whether the view takes what is dragged, and the release hands the payload to the pane's
// drop, which shows a dragged series in an ordinary segment's view, offers it to a linked pair's
// volume, and shows a dragged key object selection with its study; the payload is gone after.
#include "tests/thumbnails/paletteinput/PaletteInputScene.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/workspace/WindowCellViews.h"

#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "views/image/CImageView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace paletteinputtest {
namespace {

// The drop's frame and area questions answered by the test; what it shows recorded.
class DropRecorder final : public workspacetest::CellViewServices {
public:
    using CellViewServices::CellViewServices;

    void ShowSelectionInView(CFrameWnd&, ISegmentView&, const utility::intrusive_ptr<kos::ObjectSelection>& selection,
                             const utility::intrusive_ptr<odm::IStudy>& study, const odm::VirtualSlice&) override
    {
        shownSelection = selection;
        selectionStudy = study;
    }
    ImageSelection BuildImageSelection(std::int32_t kind, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                       const std::vector<utility::intrusive_ptr<odm::Image>>& images) override
    {
        selectedSeries.push_back(series);
        return CellViewServices::BuildImageSelection(kind, series, images);
    }
    bool CanBuildVolumeFromSelection(std::int32_t kind, const ImageSelection&) override
    {
        volumeKinds.push_back(kind);
        return formsVolume;
    }
    std::int32_t GetEmbeddedAreaKindOfView(const ISegmentView&) override { return embeddedKind; }

    utility::intrusive_ptr<kos::ObjectSelection> shownSelection;
    utility::intrusive_ptr<odm::IStudy> selectionStudy;
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> selectedSeries;
    std::vector<std::int32_t> volumeKinds;
    bool formsVolume = false;
    std::int32_t embeddedKind = 0;
};

class ViewDrop : public PaletteInputScene {
protected:
    void SetUp() override
    {
        PaletteInputScene::SetUp();
        workspacetest::UseWorkspaceNeighbours(services);
        // Beside the palette's window, which lies at the screen's origin.
        host.window.MoveWindow(400, 0, 420, 320);
        pane = host.MakePane(0, 0, 400, 300);
        ASSERT_NE(pane, nullptr);
        segment = CSegmentManager::CreateSegment(CSegmentManager::kImageSegment);
        ASSERT_NE(segment, nullptr);
        pane->SetSegment(segment.get());
        pane->SetOwnerFrame(&ownerFrame);
        view = std::make_unique<CImageView>();
        ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, pane,
                                 CImageView::kImageViewControlId));
        view->SetPane(pane);
        viewCentre = uitest::ClientOnScreen(view->m_hWnd, POINT{200, 150});

        study = LoadedStudy("1");
        series = AddSeries(study, 1);
        block = Blocks({study}).front();
        block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
        LayOut();
    }
    void TearDown() override
    {
        view.reset();
        pane->SetSegment(nullptr);
        workspacetest::UseWorkspaceNeighbours(nullptr);
        PaletteInputScene::TearDown();
    }

    // Pressed on the grid's caption and moved in two steps onto the view's centre.
    void DragOntoTheView(const CThmbStudyInfo::GridPtr& grid)
    {
        const POINT caption = CaptionOf(*block, grid);
        mouse.Press(caption);
        mouse.Move(POINT{caption.x + 10, caption.y});
        mouse.Move(viewCentre);
    }
    static bool PayloadEmpty()
    {
        Global_C& state = Global_C::Instance();
        return state.GetDragSeries() == nullptr && state.GetDragThumbItem() == nullptr &&
               state.GetDragKeyObjectSelection() == nullptr && state.GetDragStudy() == nullptr;
    }

    // The segments' screen services outlive the frame, whose manager goes through them.
    struct ScreenSegments {
        ScreenSegments() { RegisterScreenSegmentServices(); }
        ~ScreenSegments() { SetScreenSegmentServices(nullptr); }
    } screenSegments;
    workspacetest::KindFrame threadFrame{frames::kMainFrameKind};
    const workspacetest::ThreadFrame threadFrameGuard{&threadFrame};
    workspacetest::PaneHost host;
    std::shared_ptr<DropRecorder> services = std::make_shared<DropRecorder>(host.journal);
    CMultipleViewPane* pane = nullptr;
    std::unique_ptr<CSegment> segment;
    CFrameWnd ownerFrame;
    std::unique_ptr<CImageView> view;
    POINT viewCentre{};
    StudyPtr study;
    SeriesPtr series;
    CThmbStudyInfo* block = nullptr;
};

TEST_F(ViewDrop, ACaptionDraggedSeriesShowsTheDropCursorAndGoesToTheView)
{
    ASSERT_NE(PaletteCursor(CThumbnailPaletteWnd::kDropCursor), nullptr);
    DragOntoTheView(GridOf(*block, series));
    EXPECT_TRUE(palette->m_dragging);
    EXPECT_EQ(::GetCursor(), PaletteCursor(CThumbnailPaletteWnd::kDropCursor));
    mouse.Release(viewCentre);
    EXPECT_NE(std::find(services->selectedSeries.begin(), services->selectedSeries.end(), series),
              services->selectedSeries.end())
        << "the view's segment was asked to show the dragged series";
    EXPECT_TRUE(PayloadEmpty());
    EXPECT_FALSE(palette->m_buttonDown);
    EXPECT_FALSE(palette->m_dragging);
}

// The cursor tells what the release will do. An ordinary segment's view shows the series in any
// embedded working area; a linked pair shows it only inside an embedded working area other than
// manual registration's, and only when it forms a volume for the pair's section views.
TEST_F(ViewDrop, TheCursorOverAViewTellsWhetherTheReleaseShowsTheSeries)
{
    struct Case {
        const char* name;
        bool linkedPair;
        std::int32_t embeddedKind;
        bool formsVolume;
        bool shown;
    };
    const Case cases[] = {
        {"ordinary view in no embedded area", false, 0, false, true},
        {"ordinary view in the manual registration area", false, 2, false, true},
        {"linked pair in an embedded area, forming a volume", true, 1, true, true},
        {"linked pair in an embedded area, forming none", true, 1, false, false},
        {"linked pair in no embedded area", true, 0, true, false},
        {"linked pair in the manual registration area", true, 2, true, false},
    };
    // A series of its own for each case, so that what an earlier case showed tells nothing.
    std::vector<SeriesPtr> dragged;
    for (int number = 0; number < static_cast<int>(std::size(cases)); ++number)
        dragged.push_back(AddSeries(study, 10 + number));
    block = Blocks({study}).front();
    block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
    LayOut();

    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.name);
        segment->SetLinkFlags(c.linkedPair ? 3 : 0);
        ASSERT_EQ(segment->IsLinkedPair(), c.linkedPair);
        services->embeddedKind = c.embeddedKind;
        services->formsVolume = c.formsVolume;
        const CThmbStudyInfo::GridPtr grid = GridOf(*block, dragged[index]);
        ASSERT_NE(grid, nullptr);
        DragOntoTheView(grid);
        EXPECT_EQ(::GetCursor(),
                  PaletteCursor(c.shown ? CThumbnailPaletteWnd::kDropCursor : CThumbnailPaletteWnd::kNoDropCursor));
        services->volumeKinds.clear();
        mouse.Release(viewCentre);
        EXPECT_EQ(segment->GetImageSelection(0).series == dragged[index], c.shown);
        // Only a pair's drop within the area it takes asks for the volume of its section views.
        const bool asks = c.linkedPair && c.embeddedKind == 1;
        EXPECT_EQ(services->volumeKinds, asks ? std::vector<std::int32_t>{frames::ToKind(frames::ViewType::Section)}
                                              : std::vector<std::int32_t>{});
        EXPECT_TRUE(PayloadEmpty());
    }
}

// A key object selection without slices in its study shows the refusing cursor, yet its release
// over the view still hands it over: the drop shows it with the study it was dragged with. The
// caption of a selection whose first item is an image drags that image's series instead.
TEST_F(ViewDrop, ACaptionDraggedKeyObjectSelectionReachesTheSelectionDisplay)
{
    const utility::intrusive_ptr<kos::KeyObjectSelection> empty =
        KeyObjects(study, {}, study->GetStudyInstanceUID() + ".77");
    ASSERT_TRUE(study->AddObjectSelection(empty));
    const utility::intrusive_ptr<kos::KeyObjectSelection> picking =
        KeyObjects(study, series->GetSeriesUID(), series->GetSeriesUID() + ".91");
    ASSERT_TRUE(kos::GetKeyObjectVirtualSlices(empty, study)->OwnElements().empty());
    ASSERT_FALSE(kos::GetKeyObjectVirtualSlices(picking, study)->OwnElements().empty());

    palette->SyncBlocks(Listed({study}), false);
    LayOut();
    const auto gridOf = [this](const utility::intrusive_ptr<kos::KeyObjectSelection>& selection) {
        for (const CThmbStudyInfo::GridPtr& grid : block->m_grids) {
            if (grid->GetGridInfo() != nullptr && grid->GetGridInfo()->GetKeyObjectSelection() == selection)
                return grid;
        }
        return CThmbStudyInfo::GridPtr();
    };
    ASSERT_NE(gridOf(empty), nullptr);
    ASSERT_NE(gridOf(picking), nullptr);

    DragOntoTheView(gridOf(empty));
    Global_C& state = Global_C::Instance();
    EXPECT_EQ(state.GetDragKeyObjectSelection(), empty);
    EXPECT_EQ(state.GetDragStudy(), study);
    EXPECT_EQ(state.GetDragSeries(), nullptr);
    const std::unique_ptr<DragThumbItem> item = state.GetDragThumbItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), DragThumbItem::kKos);
    EXPECT_EQ(item->GetKeyObjectSelection(), empty);
    EXPECT_EQ(item->GetSeries(), nullptr);
    EXPECT_EQ(::GetCursor(), PaletteCursor(CThumbnailPaletteWnd::kNoDropCursor)) << "no slices";
    mouse.Release(viewCentre);
    EXPECT_EQ(services->shownSelection, empty);
    EXPECT_EQ(services->selectionStudy.get(), static_cast<odm::IStudy*>(study.get()));
    EXPECT_TRUE(PayloadEmpty());

    DragOntoTheView(gridOf(picking));
    EXPECT_EQ(state.GetDragSeries(), series);
    EXPECT_EQ(state.GetDragKeyObjectSelection(), nullptr);
    EXPECT_EQ(::GetCursor(), PaletteCursor(CThumbnailPaletteWnd::kDropCursor));
    mouse.Release(viewCentre);
    EXPECT_TRUE(PayloadEmpty());
}

}
}
