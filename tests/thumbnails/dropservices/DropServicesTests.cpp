// The thumbnails' own answers to what a thumbnail dropped on a view or clicked in a grid asks of
// the frames: once registered they answer the drops; a clicked or dropped image cell shows its
// image in the view, a key object item the selection's images from its slice, a series dragged by
// its caption or with one of its images the series; a view in an embedded waveform working area
// gives way to the view that closing the area selects.
#include "tests/thumbnails/dropservices/DropServicesScene.h"

#include "thumbnails/ThumbnailServices.h"
#include "thumbnails/model/SeriesDragItem.h"

#include <gtest/gtest.h>

namespace dropservicestest {
namespace {

TEST(ThumbnailServicesRegistration, TheThumbnailsAnswerTheDropsOnceRegistered)
{
    EXPECT_EQ(dynamic_cast<thumbnails::DropServices*>(&workspace::GetThumbnailDropServices()), nullptr);
    thumbnails::RegisterThumbnailServices();
    EXPECT_NE(dynamic_cast<thumbnails::DropServices*>(&workspace::GetThumbnailDropServices()), nullptr);
    EXPECT_NE(dynamic_cast<thumbnails::PaletteServices*>(&GetThumbnailPaletteServices()), nullptr);
    workspace::SetThumbnailDropServices(nullptr);
    SetThumbnailPaletteServices(nullptr);
}

using DropServices = DropServicesScene;

TEST_F(DropServices, AClickedOrDroppedImageCellShowsItsImageInTheView)
{
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* what;
        bool drop; // dragged onto the view, else clicked with the view active
        int cell;
    };
    const Case cases[] = {
        {"a click on the second cell", false, 1},
        {"a click on the last cell", false, 3},
        {"the third cell dropped on the view", true, 2},
        {"the first cell dropped on the view", true, 0},
    };
    MakeGrid(ImageItems());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        if (test.drop)
            Drag(CellCentre(test.cell), ViewCentre());
        else
            Click(CellCentre(test.cell));
        EXPECT_EQ(Shown(), images[static_cast<std::size_t>(test.cell)]);
        EXPECT_EQ(Global_C::Instance().GetDragThumbItem(), nullptr);
    }
}

TEST_F(DropServices, AViewInAWaveformAreaGivesWayToTheViewTheClosingSelects)
{
    ASSERT_NE(view, nullptr);
    // The main working area's pane below the first, with a segment of its own.
    const std::unique_ptr<CSegment> mainSegment = CSegmentManager::CreateSegment(CSegmentManager::kImageSegment);
    CMultipleViewPane* mainPane = host->MakePane(0, 310, 400, 280);
    ASSERT_NE(mainPane, nullptr);
    mainSegment->SetPanes({mainPane});
    mainPane->SetOwnerFrame(&frame);
    ISegmentView* mainView = mainPane->GetView(0);
    ASSERT_NE(mainView, nullptr);
    struct Case {
        const char* what;
        std::int32_t kind;
        bool closingGivesView;
        int closes;
        bool shownInView;     // the image lands in the view itself
        bool shownInMainView; // or in the main area's view
    };
    // Each case clicks a cell of its own: its image tells where it went.
    const Case cases[] = {
        {"a waveform area closes and its main area's view shows the image", 5, true, 1, false, true},
        {"a closing that selects no view shows the image nowhere", 5, false, 1, false, false},
        {"another embedded area stays and the view shows the image", 1, true, 0, true, false},
    };
    MakeGrid(ImageItems());
    for (std::size_t cell = 0; cell < std::size(cases); ++cell) {
        const Case& test = cases[cell];
        SCOPED_TRACE(test.what);
        services.inArea = view;
        services.areaKind = test.kind;
        services.closeGives = test.closingGivesView ? mainView : nullptr;
        services.closes = 0;

        Click(CellCentre(static_cast<int>(cell)));

        EXPECT_EQ(services.closes, test.closes);
        EXPECT_EQ(Shown() == images[cell], test.shownInView);
        EXPECT_EQ(ShownIn(mainView) == images[cell], test.shownInMainView);
    }
    mainSegment->RemovePane(mainPane, false);
}

TEST_F(DropServices, AKeyObjectItemShowsTheSelectionFromItsSlice)
{
    ASSERT_NE(view, nullptr);
    SelectImages({3, 1});
    // The selection's items as its grid lists them: images 1 and 3.
    CThumbGrid::ItemList items;
    items.emplace_back(selection, images[1]);
    items.emplace_back(selection, images[3]);
    MakeGrid(std::move(items), CThumbGrid::kImageModeAll, CThumbGridInfo::kKeyObjectGrid);
    struct Case {
        const char* what;
        bool drop;
        int cell;
        std::size_t shown;
    };
    const Case cases[] = {
        {"a click on the second item", false, 1, 3},
        {"a click on the first item", false, 0, 1},
        {"the second item dropped on the view", true, 1, 3},
    };
    // Outside the selection: what the view shows before each case.
    const itemstest::ImagePtr before = images[2];
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_NO_FATAL_FAILURE(ShowBefore(before));
        if (test.drop)
            Drag(CellCentre(test.cell), ViewCentre());
        else
            Click(CellCentre(test.cell));
        EXPECT_EQ(ShownSelectionImages(), (std::vector<itemstest::ImagePtr>{images[1], images[3]}))
            << "the view's segment shows the selection's images of the study";
        EXPECT_EQ(Shown(), images[test.shown]);
    }
}

TEST_F(DropServices, AKeyObjectSelectionDraggedAsAWholeStartsAtItsFirstImage)
{
    ASSERT_NE(view, nullptr);
    SelectImages({2, 0});
    // As the palette arms a drag of the selection's caption: the item without image stands for
    // the whole selection, its study dragged with it.
    Global_C& state = Global_C::Instance();
    state.SetDragKeyObjectSelection(selection, study);
    const CThumbItemInfo whole(selection, utility::intrusive_ptr<odm::Image>());
    state.SetDragThumbItem(&whole);

    pane->OnThumbnailDropped(static_cast<ISegmentView*>(view));

    EXPECT_EQ(ShownSelectionImages(), (std::vector<itemstest::ImagePtr>{images[0], images[2]}));
    EXPECT_EQ(Shown(), images[0]);
    EXPECT_EQ(state.GetDragKeyObjectSelection(), nullptr);
}

TEST_F(DropServices, ADraggedSeriesShowsInTheViewAtItsImage)
{
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* what;
        bool byCaption; // the palette's series item, else the series and image pair alone
        int image;      // the image dragged with the series, -1 none
        std::size_t shown;
    };
    const Case cases[] = {
        {"a series dragged by its caption starts at its first image", true, -1, 0},
        {"a series dragged without an item starts at its first image", false, -1, 0},
        {"a series dragged with its third image shows that image", false, 2, 2},
    };
    // The view shows another series of the study before each case.
    const itemstest::SeriesPtr other = studytest::SampleStore::MakeSeries(study, itemstest::kRoot + "1.2", 2);
    const itemstest::ObjectPtr otherObject = StoreCopy("MR_small.dcm", itemstest::kRoot + "4.1");
    ASSERT_NE(otherObject, nullptr);
    const itemstest::ImagePtr before = studytest::SampleStore::AddImage(other, otherObject);
    ASSERT_NE(before, nullptr);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_NO_FATAL_FAILURE(ShowBefore(before));
        Global_C& state = Global_C::Instance();
        state.SetDragSeriesImage(series, test.image >= 0 ? images[static_cast<std::size_t>(test.image)] : nullptr);
        if (test.byCaption) {
            const thumbnails::SeriesDragItem item(series);
            state.SetDragThumbItem(&item);
        }

        pane->OnThumbnailDropped(static_cast<ISegmentView*>(view));

        EXPECT_EQ(Shown(), images[test.shown]);
        EXPECT_EQ(state.GetDragSeries(), nullptr);
    }
}

}
}
