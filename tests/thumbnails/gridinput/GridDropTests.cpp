// A grid item dragged out of the grid: dropped on the image view of a pane, on the view the main
// working area selects once a waveform working area over it closed, and the cursors over views.
#include "tests/thumbnails/gridinput/GridInputScene.h"

#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "thumbnails/neighbours/PrintExport.h"
#include "thumbnails/model/ThumbObject.h"
#include "views/image/DPView.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"

#include <gtest/gtest.h>

namespace gridinputtest {
namespace {

using GridDrop = GridInputScene;

TEST_F(GridDrop, AnImageDraggedOntoTheViewIsShownThereAndThePayloadCleared)
{
    ASSERT_NE(view, nullptr);
    MakeGrid(ImageItems());
    ASSERT_EQ(FindViewAtPoint(ViewCentre()), view);

    Press(CellCentre(2));
    ASSERT_EQ(grid->GetPressedItem(), 2);
    ASSERT_NE(Global_C::Instance().GetDragThumbItem(), nullptr);
    MoveTo(ViewCentre());
    Release(ViewCentre());

    EXPECT_EQ(drops.calls, std::vector<std::string>{"show image 0 true"});
    EXPECT_EQ(drops.shownIn, view);
    EXPECT_EQ(drops.shownImage, images[2]);
    EXPECT_EQ(grid->GetPressedItem(), -1);
    EXPECT_EQ(Global_C::Instance().GetDragThumbItem(), nullptr);
    // A drop is no click: nothing became selected.
    EXPECT_TRUE(Selected().empty());
}

TEST_F(GridDrop, TheCursorTellsWhetherTheViewTakesTheItem)
{
    ASSERT_NE(view, nullptr);
    CThumbGrid::ItemList items = ImageItems();
    items.push_back(
        CThumbItemInfo(ThumbObject(utility::intrusive_ptr<IReport>(new itemstest::StandInReport(nullptr)))));
    items.push_back(CThumbItemInfo(ThumbObject(itemstest::ObjectPtr(new itemstest::StandInObject()))));
    MakeGrid(std::move(items));
    ASSERT_EQ(grid->GetShownCount(), 6);
    struct Case {
        const char* what;
        int cell;
        bool overView;
        HCURSOR cursor;
    };
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    const Case cases[] = {
        {"an image over the view", 0, true, PackCursor(CThumbGrid::kDropCursor)},
        {"a report over the view", 4, true, PackCursor(CThumbGrid::kNoDropCursor)},
        {"another object over the view", 5, true, PackCursor(CThumbGrid::kNoDropCursor)},
        {"an image over no view", 0, false, PackCursor(CThumbGrid::kNoDropCursor)},
    };
    ASSERT_NE(PackCursor(CThumbGrid::kDropCursor), nullptr);
    ASSERT_NE(PackCursor(CThumbGrid::kNoDropCursor), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(CellCentre(c.cell));
        // Over the pressed cell the cursor stays the arrow.
        MoveTo(POINT{CellCentre(c.cell).x + 3, CellCentre(c.cell).y});
        EXPECT_EQ(::GetCursor(), arrow);
        // Off the cell: the view, or the palette's empty part below the cells.
        const POINT target = c.overView ? ViewCentre() : OnScreen(POINT{150, 250});
        MoveTo(target);
        EXPECT_EQ(::GetCursor(), c.cursor);
        // The release over no view, so that nothing is dropped.
        Release(OnScreen(POINT{150, 250}));
    }
    EXPECT_TRUE(drops.calls.empty());
}

TEST_F(GridDrop, AKeyObjectItemWithoutImageStartsNoDrag)
{
    auto selection = utility::intrusive_ptr<kos::KeyObjectSelection>(new kos::KeyObjectSelection());
    CThumbGrid::ItemList items;
    items.push_back(CThumbItemInfo(utility::intrusive_ptr<kos::ObjectSelection>(selection), nullptr));
    MakeGrid(std::move(items), CThumbGrid::kImageModeAll, CThumbGridInfo::kKeyObjectGrid);
    ASSERT_EQ(grid->GetShownCount(), 1);

    Press(CellCentre(0));
    EXPECT_EQ(grid->GetPressedItem(), -1);
    EXPECT_EQ(Global_C::Instance().GetDragThumbItem(), nullptr);
    MoveTo(ViewCentre());
    Release(ViewCentre());
    EXPECT_TRUE(drops.calls.empty());
}

TEST_F(GridDrop, AScreenCaptureOfTheProgramStartsNoDrag)
{
    ASSERT_NE(view, nullptr);
    frame.active = view;
    const itemstest::ImagePtr capture = AddImage("CT_small.dcm", "1.3.6.1.4.1.32473.1.13");
    ASSERT_NE(capture, nullptr);
    ASSERT_TRUE(IsPrivateClassImage(capture));
    CThumbGrid::ItemList items = ImageItems();
    items.push_back(gridtest::ImageItem(capture));
    MakeGrid(std::move(items));
    ASSERT_EQ(grid->GetShownCount(), 5);

    Press(CellCentre(4));
    EXPECT_EQ(grid->GetPressedItem(), -1);
    EXPECT_EQ(Global_C::Instance().GetDragThumbItem(), nullptr);
    EXPECT_NE(::GetCapture(), grid->m_hWnd);
    MoveTo(ViewCentre());
    Release(ViewCentre());
    // Neither a drop nor, as a click elsewhere, an opening.
    EXPECT_TRUE(drops.calls.empty());
    // A click on it opens nothing either.
    Click(CellCentre(4));
    EXPECT_TRUE(drops.calls.empty());
}

TEST_F(GridDrop, AReleaseOverAWaveformAreaClosesItAndDropsOnTheMainAreasSelectedView)
{
    ASSERT_NE(view, nullptr);
    // The main working area's pane, whose view the close selects again.
    CMultipleViewPane* mainPane = host->MakePane(0, 0, 200, 200);
    ASSERT_NE(mainPane, nullptr);
    mainPane->MoveWindow(0, 320, 200, 200);
    std::unique_ptr<CSegment> mainSegment = CSegmentManager::CreateSegment(CSegmentManager::kImageSegment);
    mainPane->SetSegment(mainSegment.get());
    mainPane->SetOwnerFrame(&frame);
    ISegmentView* mainView = mainPane->GetView(0);
    ASSERT_NE(mainView, nullptr);

    CThumbGrid::ItemList items = ImageItems();
    items.push_back(
        CThumbItemInfo(ThumbObject(utility::intrusive_ptr<IReport>(new itemstest::StandInReport(nullptr)))));
    MakeGrid(std::move(items));
    drops.closeGives = mainView;
    ASSERT_EQ(FindViewAtPoint(ViewCentre()), view);

    // A report does not close the area.
    drops.ownerAreaKind = 5;
    Drag(CellCentre(4), ViewCentre());
    EXPECT_EQ(drops.calls, std::vector<std::string>{});
    EXPECT_EQ(drops.ownerAreaKind, 5);

    ASSERT_EQ(FindViewAtPoint(ViewCentre()), view);
    Press(CellCentre(1));
    ASSERT_EQ(grid->GetPressedItem(), 1);
    MoveTo(ViewCentre());
    ASSERT_EQ(grid->GetPressedItem(), 1);
    Release(ViewCentre());
    EXPECT_EQ(drops.calls, (std::vector<std::string>{"close embedded area", "show image 0 true"}));
    EXPECT_EQ(drops.shownIn, mainView);
    EXPECT_EQ(drops.shownImage, images[1]);
    EXPECT_EQ(Global_C::Instance().GetDragThumbItem(), nullptr);
    EXPECT_EQ(grid->GetPressedItem(), -1);
    mainPane->SetSegment(nullptr);
}
// The print composer's answers: which frame was asked to take its palettes' selections.
class RecordingComposer final : public print::PrintComposerStandIn {
public:
    void AddSelectedThumbnails(CGenericFrameWnd& frame) override { added.push_back(&frame); }
    std::vector<CGenericFrameWnd*> added;
};

class PrintFrameDrop : public GridInputScene {
protected:
    PrintFrameDrop() : GridInputScene(frames::kDicomPrintFrameKind) {}
    RecordingComposer composer;
    app::ServiceOverride<print::PrintComposer> composerInUse = print::OverridePrintComposer(composer);
};

TEST_F(PrintFrameDrop, AnItemDroppedOnAFilmCellGoesToTheFilmWithTheSelection)
{
    // A pane of film cells where the image view's pane lay.
    ASSERT_NE(view, nullptr);
    pane->ShowWindow(SW_HIDE);
    CMultipleViewPane* films = host->MakePane(0, 1, kPaneRect.right, kPaneRect.bottom);
    ASSERT_NE(films, nullptr);
    films->SetOwnerFrame(&frame);
    CBaseView* film = FindViewAtPoint(ViewCentre());
    ASSERT_NE(dynamic_cast<DPView*>(film), nullptr);
    MakeGrid(ImageItems());

    Press(CellCentre(2));
    MoveTo(ViewCentre());
    EXPECT_EQ(::GetCursor(), PackCursor(CThumbGrid::kDropCursor));
    Release(ViewCentre());

    EXPECT_EQ(composer.added, std::vector<CGenericFrameWnd*>{&frame});
    // With nothing selected the dropped item is what the film takes.
    EXPECT_TRUE(grid->IsSelected(2));
    EXPECT_EQ(grid->GetAnchor(), 2);
    EXPECT_TRUE(drops.calls.empty());
    EXPECT_EQ(Global_C::Instance().GetDragThumbItem(), nullptr);
}

TEST_F(PrintFrameDrop, InThePrintFrameOtherViewsTakeNothing)
{
    ASSERT_NE(view, nullptr);
    MakeGrid(ImageItems());
    Drag(CellCentre(2), ViewCentre());
    EXPECT_TRUE(composer.added.empty());
    EXPECT_TRUE(drops.calls.empty());
}
}
}
