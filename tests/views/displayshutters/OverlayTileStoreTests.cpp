// The view's store of turned overlay tiles, tiles far outside the image, shutter sets that stop
// at a shape that cannot be drawn, and the colours of shutters and overlays.
#include "tests/views/displayshutters/DisplayShutterScene.h"

#include "objectmodel/COverlayForEmbeddedImages.h"
#include "objectmodel/Image.h"
#include "objectmodel/OverlayTile.h"
#include "objectmodel/OverlayTileContainer.h"
#include "objectmodel/Slice_C.h"
#include "platform/mfc/core/CClientDC.h"
#include "tests/objectmodel/FakeDicomObject.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace overlaytilestoretests {

using displayshuttertest::DisplayShutterScene;
using displayshuttertest::DrawingShapeFactory;
using displayshuttertest::DrawnRectangle;
using displayshuttertest::OverlayBit;
using displayshuttertest::OwningOverlayModule;
using displayshuttertest::PutOverlayPlane;
using displayshuttertest::PutOverlayPlaneOf;
using displayshuttertest::PutRectangularShutter;
using displayshuttertest::ShutterView;
using drawtest::Picture;
using imageviewtest::ImagePtr;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Fixture for the tests below, which share one pattern: import a changed copy of CT_small, show it
// in a view, call the view directly, then look either at its tile store or at the pixels of the
// window. The view must exist before its graph or store is asked for, so each test asserts on both
// image and view first.
class OverlayTileStore : public DisplayShutterScene {
protected:
    // Pixels of the host window that differ from the bare bitmap, with the shutter colour
    // outside `opening` when one is given.
    int DifferencesFromBitmap(ImageData::Graph& graph, const RECT* opening, std::string& first)
    {
        // The expected picture is computed from the graph and never read back from the view, so a
        // drawing error cannot hide in both sides of the comparison.
        Picture picture = PictureOf(graph, BitmapRectOf(graph), kWhite, kCellSize, kCellSize);
        // The opening is in window pixels and half open: left and top belong to it, right and
        // bottom do not, as with a GDI rectangle. With left 128 and right 384, columns 128 to 383
        // keep the bitmap. Null leaves the whole bitmap uncovered.
        if (opening != nullptr)
            for (int y = 0; y < kCellSize; ++y)
                for (int x = 0; x < kCellSize; ++x)
                    if (x < opening->left || x >= opening->right || y < opening->top || y >= opening->bottom)
                        picture.pixels[std::size_t(y) * kCellSize + std::size_t(x)] = kBlack;
        return CountDifferences(picture, first);
    }
};

// Walks the eight orientation codes and compares the stored copies with the image's own tiles,
// pixel by pixel. Orientations that keep rows as rows must leave the store empty.
TEST_F(OverlayTileStore, HoldsTransposedCopiesOnlyForOrientationsThatExchangeRowsAndColumns)
{
    const ImagePtr image = ImportCtSmall(PutOverlayPlane);
    ASSERT_TRUE(image);
    ShutterView* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    odm::COverlayForEmbeddedImages* own = image->GetEmbeddedOverlays();
    ASSERT_NE(own, nullptr);
    // These are plain pointers into the image's overlays, taken once and read on every pass. The
    // image has to outlive the loop, and rebuilding the view's store must leave the sources
    // untouched.
    const std::vector<const odm::OverlayTileContainer*> sources = own->GetTileContainers(0);
    ASSERT_EQ(sources.size(), 1u);
    // 128 x 128 pixels: two by two tiles.
    ASSERT_EQ(sources.front()->GetTileCount(), 4u);

    for (std::int32_t code = 0; code < 8; ++code) {
        SCOPED_TRACE(code);
        view->SetOrientationCode(code);
        // Setting the code calls no rebuild itself, so the store has to be refilled before it is
        // looked at.
        view->RebuildOverlayTiles(0);
        // The codes that exchange the axes are those with the bit of value 2 set: 2, 3, 6 and 7
        // are 010, 011, 110 and 111 in binary.
        const bool exchanges = code == 2 || code == 3 || code == 6 || code == 7;
        EXPECT_EQ(view->TileStore().IsEmpty(), !exchanges);
        if (!exchanges)
            continue;
        const std::vector<const odm::OverlayTileContainer*> copies =
            view->TileStore().Get(ShutterView::OverlayTileStore::kImageOverlays);
        ASSERT_EQ(copies.size(), 1u);
        const odm::OverlayTileContainer& copy = *copies.front();
        const odm::OverlayTileContainer& source = *sources.front();
        ASSERT_EQ(copy.GetTileCount(), source.GetTileCount());
        EXPECT_EQ(copy.colour, source.colour);
        EXPECT_EQ(copy.grey, source.grey);
        int wrong = 0;
        for (std::size_t t = 0; t < copy.GetTileCount(); ++t) {
            const odm::OverlayTile& turned = copy.GetTile(t);
            const odm::OverlayTile& original = source.GetTile(t);
            // A tile keeps its untransposed origin; only the 64 x 64 pixels inside it are turned.
            // Whoever draws a copy must still exchange the origin's x and y.
            EXPECT_EQ(turned.x, original.x);
            EXPECT_EQ(turned.y, original.y);
            // Row r, column c of the copy comes from row c, column r of the source: for r = 1, c =
            // 2, index 66 of the copy must equal index 129 of the source. Mirroring is not part of
            // the stored copy, so codes 2, 3, 6 and 7 expect the same pixels.
            for (int r = 0; r < odm::OverlayTile::kSize; ++r)
                for (int c = 0; c < odm::OverlayTile::kSize; ++c)
                    if (turned.pixels[std::size_t(r * 64 + c)] != original.pixels[std::size_t(c * 64 + r)])
                        ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        // The plane is not its own transpose, so the copies differ from their sources.
        EXPECT_NE(copy.GetTile(0).pixels, source.GetTile(0).pixels);
    }
}

TEST_F(OverlayTileStore, RebuildingTheGraphAndTheEndOfLoadingRefillTheStoreForTheViewsOrientation)
{
    const ImagePtr image = ImportCtSmall(PutOverlayPlane);
    ASSERT_TRUE(image);
    ShutterView* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->TileStore().IsEmpty());
    struct Refill {
        const char* name;
        std::function<void(ShutterView&)> run;
    };
    const Refill refills[] = {{"RebuildGraph", [](ShutterView& v) { v.RebuildGraph(0, 0); }},
                              {"OnLoadFinished", [](ShutterView& v) { v.OnLoadFinished(1); }}};
    // Each pass ends upright with an empty store, so the copies the second entry finds cannot be
    // left over from the first.
    for (const Refill& refill : refills) {
        SCOPED_TRACE(refill.name);
        // Turned by a quarter: the store holds the turned copies of the current frame.
        view->SetOrientationCode(2);
        refill.run(*view);
        EXPECT_EQ(view->TileStore().frame, 0);
        EXPECT_EQ(view->TileStore().Get(ShutterView::OverlayTileStore::kImageOverlays).size(), 1u);
        // Upright again: nothing is stored.
        view->SetOrientationCode(0);
        refill.run(*view);
        EXPECT_TRUE(view->TileStore().IsEmpty());
    }
}

// The store keeps two collections that go stale independently. The test drops one at a time
// through the view's handlers and follows the addresses of the containers to tell a kept copy from
// one that was made again.
TEST_F(OverlayTileStore, StateOverlayChangesRemakeOnlyTheStateOverlaysAndImageOverlayChangesOnlyTheImageOverlays)
{
    // The image's own plane and a presentation state's layer plane 6000 and separate plane 6002.
    DcmDataset state;
    state.putAndInsertString(DCM_SOPClassUID, UID_GrayscaleSoftcopyPresentationStateStorage);
    // The two planes of the state fill opposite halves, rows 0 to 63 and rows 64 to 127, so
    // neither has a set bit where the other does.
    PutOverlayPlaneOf(state, 0x6000, [](int row, int column) { return row < 64 && OverlayBit(row, column); });
    PutOverlayPlaneOf(state, 0x6002, [](int row, int column) { return row >= 64 && OverlayBit(row, column); });
    utility::intrusive_ptr<objectmodeltest::FakeDicomObject> object(new objectmodeltest::FakeDicomObject(state));
    ASSERT_TRUE(object->IsReady());
    auto overlays = std::make_unique<odm::COverlayPRObject>(object);
    ASSERT_TRUE(overlays->Load());
    // The plane has to be moved while this pointer still owns the overlays; the insertion below
    // hands them to the module and leaves it null.
    overlays->MovePlaneToSeparateSet(0x6002, std::nullopt, RGB(0, 200, 0));
    const ImagePtr image = ImportCtSmall(PutOverlayPlane);
    ASSERT_TRUE(image);
    auto* slice = dynamic_cast<Slice_C*>(image.get());
    ASSERT_NE(slice, nullptr);
    slice->InsertOverlayModule(
        utility::intrusive_ptr<CPresentationStateOverlay>(new OwningOverlayModule(std::move(overlays))));
    ShutterView* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    view->SetShuttersShown(true);
    // Turned by a quarter, so that the store holds copies; the paint makes both collections.
    view->SetOrientationCode(2);
    Paint(*view);

    using Store = ShutterView::OverlayTileStore;
    // The split does not follow the owner: the state's separate plane is counted with the image's
    // own overlays, and only its layers form the state collection. Hence the expected sizes of one
    // container for the state and two for the image side, and a change of image overlays drops the
    // separate plane too.
    const auto copiesOf = [view](bool stateOverlays) {
        const Store& store = view->TileStore();
        if (stateOverlays)
            return store.Get(Store::kStateLayers);
        std::vector<const odm::OverlayTileContainer*> both = store.Get(Store::kImageOverlays);
        for (const odm::OverlayTileContainer* container : store.Get(Store::kStateSeparate))
            both.push_back(container);
        return both;
    };
    // The handlers receive the address of a set as an integer, so both sets must live until the
    // calls are over. The empty one stands for a change that does not concern the image on show,
    // which must leave both collections alone.
    const CImageView::PresentationImageSet shown{image.get()};
    const CImageView::PresentationImageSet none;
    struct Case {
        const char* name;
        INT_PTR (CImageView::*handler)(UINT_PTR, UINT_PTR);
        const CImageView::PresentationImageSet* images;
        bool stateDropped;
        bool imageDropped;
    };
    const Case cases[] = {
        {"76 for the shown image", &CImageView::OnStateOverlaysChanged, &shown, true, false},
        {"77 for the shown image", &CImageView::OnImageOverlaysChanged, &shown, false, true},
        {"76 for other images", &CImageView::OnStateOverlaysChanged, &none, false, false},
        {"77 for other images", &CImageView::OnImageOverlaysChanged, &none, false, false},
    };
    // The cases build on each other: each needs both collections filled, which the paint at the
    // end of the previous pass provides.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<const odm::OverlayTileContainer*> stateBefore = copiesOf(true);
        const std::vector<const odm::OverlayTileContainer*> imageBefore = copiesOf(false);
        ASSERT_EQ(stateBefore.size(), 1u);
        ASSERT_EQ(imageBefore.size(), 2u);
        (view->*c.handler)(reinterpret_cast<UINT_PTR>(c.images), 0);
        EXPECT_EQ(view->TileStore().IsStale(Store::kStateOverlayCollection), c.stateDropped);
        EXPECT_EQ(view->TileStore().IsStale(Store::kImageOverlayCollection), c.imageDropped);
        EXPECT_EQ(copiesOf(true).empty(), c.stateDropped);
        EXPECT_EQ(copiesOf(false).empty(), c.imageDropped);
        // The kept collection keeps its very copies.
        if (!c.stateDropped) {
            // Compares pointers, not contents, so an equal copy made afresh would normally fail
            // here.
            EXPECT_EQ(copiesOf(true), stateBefore);
        }
        if (!c.imageDropped) {
            EXPECT_EQ(copiesOf(false), imageBefore);
        }
        // The next paint makes the dropped one again and leaves the other alone.
        Paint(*view);
        EXPECT_FALSE(view->TileStore().IsStale(Store::kStateOverlayCollection));
        EXPECT_FALSE(view->TileStore().IsStale(Store::kImageOverlayCollection));
        // For the dropped collection only the count is checked, since its old pointers may no
        // longer refer to anything and a new container could even get the same address.
        EXPECT_EQ(copiesOf(true).size(), 1u);
        EXPECT_EQ(copiesOf(false).size(), 2u);
        if (!c.stateDropped) {
            EXPECT_EQ(copiesOf(true), stateBefore);
        }
        if (!c.imageDropped) {
            EXPECT_EQ(copiesOf(false), imageBefore);
        }
    }
}

// Gives the view fully set tiles in a colour foreign to the grey bitmap, so a single pixel drawn
// by mistake would count as a difference.
TEST_F(OverlayTileStore, TilesFarOutsideTheImageDrawNothing)
{
    const ImagePtr image = ImportCtSmall(nullptr);
    ASSERT_TRUE(image);
    ShutterView* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);

    odm::OverlayTileContainer container;
    // The first three origins lie so near the ends of the 32-bit range that adding or subtracting
    // a tile's 64 pixels overflows. Next come the closest misses: -64 covers columns -64 to -1,
    // and 128 starts just past the last column, 127. The last pair survives adding 64 but not
    // scaling by 4 in 32 bits.
    const std::pair<std::int32_t, std::int32_t> origins[] = {
        {INT_MAX - 10, 0}, {0, INT_MAX - 10}, {INT_MIN + 10, INT_MIN + 10},
        {-64, 0},          {128, 5},          {2000000000, -2000000000}};
    for (const auto& [x, y] : origins) {
        auto tile = std::make_unique<odm::OverlayTile>();
        tile->pixels.fill(255);
        tile->x = x;
        tile->y = y;
        container.AddTile(std::move(tile));
    }
    {
        CClientDC dc(view);
        view->DrawOverlayTiles(&dc, RGB(255, 0, 255), &container, graph);
    }
    std::string first;
    EXPECT_EQ(DifferencesFromBitmap(*graph, nullptr, first), 0) << "first at " << first;
}

TEST_F(OverlayTileStore, AShapeThatCannotBeDrawnStopsItsSetAfterTheShapesBeforeIt)
{
    // Circles of the object model alone: the rectangle before one is drawn, the set then stops.
    odm::InstallShutterFactory(std::make_unique<DrawingShapeFactory>(true));
    const ImagePtr image = ImportCtSmall([](DcmDataset& data) {
        // This call writes a single shape name, which the next line overwrites with two. In the
        // opposite order only the rectangle would remain.
        PutRectangularShutter(data);
        data.putAndInsertString(DCM_ShutterShape, "RECTANGULAR\\CIRCULAR");
        // The circle would span 44 to 84 both ways, wholly inside the rectangle. Were it drawn,
        // the opening would shrink to it and the comparison below would fail.
        data.putAndInsertString(DCM_CenterOfCircularShutter, "64\\64");
        data.putAndInsertString(DCM_RadiusOfCircularShutter, "20");
    });
    ASSERT_TRUE(image);
    ASSERT_EQ(image->GetShutter()->GetShapes().size(), 2u);
    ShutterView* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    {
        CClientDC dc(view);
        // The result is 1 even though the set stops at its second shape, so it does not tell
        // whether every shape was drawn. A null shutter also gives 1 and must leave the window as
        // the first call left it.
        EXPECT_EQ(view->DrawDisplayShutter(&dc, image, image->GetShutter(), graph, nullptr), 1);
        EXPECT_EQ(view->DrawDisplayShutter(&dc, image, nullptr, graph, nullptr), 1);
    }
    // Four window pixels show one image pixel, so the rectangle's edges 32, 40, 96 and 100 become
    // 128, 160, 384 and 400.
    const RECT opening{32 * 4, 40 * 4, 96 * 4, 100 * 4};
    std::string first;
    EXPECT_EQ(DifferencesFromBitmap(*graph, &opening, first), 0) << "first at " << first;
}

// Asks the view for colours without drawing. Shape and container are made anew for each case, so
// no value carries over from the one before.
TEST_F(OverlayTileStore, ShuttersPreferTheirColourAndOverlaysTheirColourThenTheirGrey)
{
    const ImagePtr image = ImportCtSmall(nullptr);
    ASSERT_TRUE(image);
    ShutterView* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    constexpr COLORREF kGrey = RGB(128, 128, 128);
    constexpr COLORREF kGreen = RGB(0, 200, 0);
    constexpr COLORREF kMagenta = RGB(255, 0, 255);
    struct Case {
        std::optional<std::uint32_t> grey;
        std::optional<std::uint32_t> colour;
        COLORREF shutter;
        COLORREF overlay;
    };
    // Without either the shutter takes the lowest entry of the normal window, the overlay the
    // default "OverlayColor".
    const Case cases[] = {{kGrey, kGreen, kGreen, kGreen},
                          {kGrey, std::nullopt, kGrey, kGrey},
                          {std::nullopt, kGreen, kGreen, kGreen},
                          {std::nullopt, std::nullopt, kBlack, kMagenta}};
    for (const Case& c : cases) {
        DrawnRectangle shape;
        shape.presentationGrey = c.grey;
        shape.presentationColor = c.colour;
        EXPECT_EQ(view->GetShutterColor(&shape), c.shutter);
        odm::OverlayTileContainer container;
        container.grey = c.grey;
        container.colour = c.colour;
        EXPECT_EQ(view->GetOverlayColor(&container), c.overlay);
    }
}

}
