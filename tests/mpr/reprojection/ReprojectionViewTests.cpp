// The reprojection view's state: what a new view holds, which changes of the geometry and the
// selection make its radiograph out of date, the up vector each direction kind gives, the
// radiograph handed over (and sums too few for it), the emptying, and the data answers the graph
// and the lower folders read.
#include "tests/mpr/reprojection/ReprojectionViewScene.h"

#include "frames/neighbours/ViewTypes.h"
#include "imagedata/FrameData.h"
#include "imagedata/Graph.h"
#include "imagedata/Reprojection.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CWinApp.h"
#include "settings/ModalitySettings.h"
#include "settings/SettingsCache.h"
#include "settings/ViewKindNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using zolib::Point3;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ReprojectionView : public ReprojectionViewScene {};

TEST_F(ReprojectionView, ANewViewHoldsTheStartingGeometryAndItsSelectionAndShowsNothingYet)
{
    EXPECT_EQ(view->GetViewPoint(), (Point3{0, 0, 800}));
    EXPECT_EQ(view->GetTarget(), (Point3{0, 0, 0}));
    EXPECT_EQ(view->GetWindowSize(), 300.0);
    EXPECT_EQ(view->GetDirectionKind(), CReprojectionView::kAnterior);
    EXPECT_EQ(view->GetUpVector(), (Point3{0, 0, 1}));
    EXPECT_EQ(view->GetImageSize(), 256);
    EXPECT_EQ(view->GetMaxValue(), 4095);
    EXPECT_FALSE(view->IsValid());
    EXPECT_EQ(view->GetViewType(), 0x203u);
    EXPECT_TRUE(frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::Bitmap));
    EXPECT_EQ(view->GetViewKindName(), Settings::kReprojectionViewKind);

    // The selection's series is what the view shows, the lower folders read and the segments
    // ask for; no one image stands behind a radiograph.
    EXPECT_FALSE(view->IsEmpty());
    EXPECT_EQ(view->GetSelection(), odm::SeriesSubset(series));
    EXPECT_EQ(view->GetSeries().get(), series.get());
    EXPECT_TRUE(view->GetDimensionKey().empty());
    EXPECT_EQ(view->GetShownObject(false).get(), series.get());
    EXPECT_EQ(view->GetCurrentImage(), nullptr);
    EXPECT_EQ(view->GetViewImageSelection(false), odm::SeriesSubset(series));
    // The CT's modality setting, read with the selection (default 1).
    EXPECT_EQ(view->GetInterpolationMode(), 1u);

    EXPECT_EQ(view->GetProjectionSource(), nullptr);
    EXPECT_EQ(view->GetGraph(true), nullptr);
}

TEST_F(ReprojectionView, AnyChangedGeometryValueMakesTheRadiographOutOfDateAndIdenticalValuesKeepIt)
{
    const Point3 point{10, -20, 700};
    const Point3 target{1, 2, 3};
    struct Case {
        const char* name;
        Point3 viewPoint;
        Point3 target;
        double windowSize;
        int kind;
        bool valid;
    };
    const Case cases[] = {
        {"all identical", point, target, 250.0, 1, true},
        {"only the window size", point, target, 250.5, 1, false},
        {"the view point's x", {10.001, -20, 700}, target, 250.0, 1, false},
        {"the view point's z", {10, -20, 699}, target, 250.0, 1, false},
        {"the target", point, {1, 2, 4}, 250.0, 1, false},
        {"the direction kind", point, target, 250.0, 2, false},
        // A NaN equals nothing, itself included.
        {"a window size that is no number", point, target, kNaN, 1, false},
        {"a view point that is no number", {kNaN, -20, 700}, target, 250.0, 1, false},
        {"a target that is no number", point, {1, kNaN, 3}, 250.0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetGeometry(point, target, 250.0, 1);
        view->SetValid(true);
        view->SetGeometry(c.viewPoint, c.target, c.windowSize, c.kind);
        EXPECT_EQ(view->IsValid(), c.valid);
        // The values are stored whatever they are.
        EXPECT_EQ(view->GetDirectionKind(), c.kind);
        EXPECT_EQ(std::isnan(view->GetWindowSize()), std::isnan(c.windowSize));
        // The same values again: out of date once more with a NaN, else kept.
        view->SetValid(true);
        view->SetGeometry(c.viewPoint, c.target, c.windowSize, c.kind);
        const bool holdsNaN = std::isnan(c.windowSize) || std::isnan(c.viewPoint.x) || std::isnan(c.target.y);
        EXPECT_EQ(view->IsValid(), !holdsNaN);
    }
}

TEST_F(ReprojectionView, TheDirectionKindSetsTheUpVectorAndTheArbitraryKindKeepsTheStoredOne)
{
    const Point3 stored{0.6, 0.8, 0};
    struct Case {
        int kind;
        Point3 up;
    };
    const Case cases[] = {
        {CReprojectionView::kAnterior, {0, 0, 1}},
        {CReprojectionView::kRight, {0, 0, 1}},
        {CReprojectionView::kTop, {0, 1, 0}},
        {CReprojectionView::kArbitrary, stored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The page stores the up vector it computed with.
        view->SetUpVector(stored);
        view->SetGeometry({0, 0, 800}, {0, 0, 0}, 300, c.kind);
        EXPECT_EQ(view->GetUpVector(), c.up);
    }
}

// The modality's interpolation setting as the settings cache holds it, read anew when the test
// ends.
class ModalityInterpolation {
public:
    ModalityInterpolation(const std::string& modality, int mode)
    {
        Settings::GetModalitySettings(modality).InterpolationMode = mode;
    }
    ~ModalityInterpolation() { Settings::ResetCache(); }
    ModalityInterpolation(const ModalityInterpolation&) = delete;
    ModalityInterpolation& operator=(const ModalityInterpolation&) = delete;
};

TEST_F(ReprojectionView, AnotherSeriesOrSubsetMakesTheRadiographOutOfDateAndTheSameSelectionKeepsIt)
{
    const std::vector<std::int32_t> key{0, -1};
    // A second series of another modality, whose interpolation is not the CT's default 1.
    const ModalityInterpolation mr("MR", 3);
    const auto stored = Store(kPydicomFiles + "/MR_small.dcm");
    ASSERT_TRUE(stored);
    const importtest::SeriesPtr other = LoadOnlySeries(stored->GetStudyInstanceUID(), {stored->GetSOPInstanceUID()});
    ASSERT_TRUE(other);
    ASSERT_EQ(other->GetModality(), "MR");
    struct Case {
        const char* name;
        odm::SeriesSubset selection;
        bool valid;
        std::uint32_t interpolation;
    };
    const Case cases[] = {
        {"the same series", odm::SeriesSubset(series), true, 1},
        {"a subset of it", odm::SeriesSubset(series, key), false, 1},
        {"another series", odm::SeriesSubset(other), false, 3},
        // Without a series the modality has no setting to read.
        {"no series", odm::SeriesSubset{}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetSelection(odm::SeriesSubset(series));
        view->SetValid(true);
        view->SetSelection(c.selection);
        EXPECT_EQ(view->IsValid(), c.valid);
        EXPECT_EQ(view->GetSelection(), c.selection);
        EXPECT_EQ(view->GetSeries().get(), c.selection.series.get());
        EXPECT_EQ(view->GetDimensionKey(), c.selection.key);
        EXPECT_EQ(view->IsEmpty(), !c.selection.series);
        EXPECT_EQ(view->GetInterpolationMode(), c.interpolation);
    }
}

TEST_F(ReprojectionView, TheRadiographIsMadeFromEnoughSumsOnlyAndReplacesTheGraph)
{
    const std::vector<std::int32_t> sums = FilmSums(kSide, [](int column, int row) { return column + row; });
    ASSERT_TRUE(view->SetProjectionImage(sums, 0, 4095));
    ImageData::Graph* first = view->GetGraph(true);
    ASSERT_NE(first, nullptr);
    const auto source = view->GetProjectionSource();
    ASSERT_NE(source, nullptr);

    // Sums too few for the film, or none at all, would be read past their end: nothing changes,
    // the graph included.
    const std::vector<std::int32_t> tooFew(sums.begin(), sums.end() - 1);
    EXPECT_FALSE(view->SetProjectionImage(tooFew, 0, 4095));
    EXPECT_FALSE(view->SetProjectionImage(nullptr, sums.size(), 0, 4095));
    EXPECT_EQ(view->GetProjectionSource(), source);
    EXPECT_EQ(view->GetGraph(false), first);

    // A new radiograph drops the graph; the next one is made over the new source.
    const std::vector<std::int32_t> other = FilmSums(kSide, [](int, int) { return 7; });
    ASSERT_TRUE(view->SetProjectionImage(other, 0, 4095));
    EXPECT_EQ(view->GetGraph(false), nullptr);
    EXPECT_NE(view->GetProjectionSource(), source);
    ImageData::Graph* second = view->GetGraph(true);
    ASSERT_NE(second, nullptr);
    const ImageData::FrameData frame = second->GetSourceSideFrame();
    ASSERT_TRUE(frame.IsValid());
    EXPECT_EQ(*static_cast<const std::uint16_t*>(frame.pixels), 7);

    // A smaller film takes as many sums as it has pixels.
    view->SetFilmShape(16, 4095);
    const std::vector<std::int32_t> small = FilmSums(16, [](int column, int) { return column; });
    EXPECT_TRUE(view->SetProjectionImage(small, 0, 4095));
}

TEST_F(ReprojectionView, ARadiographWhoseImageCannotBeHadReplacesNothing)
{
    ASSERT_TRUE(view->SetProjectionImage(FilmSums(kSide, [](int, int) { return 7; }), 0, 4095));
    ImageData::Graph* graph = view->GetGraph(true);
    ASSERT_NE(graph, nullptr);
    const auto source = view->GetProjectionSource();

    // A film of 2^31 - 1 pixels a side has rows longer than the image can address: its image
    // cannot be had. The node is refused before it reads a sum, so the claimed count need not be
    // real. The radiograph shown stays with its graph and its values.
    const std::vector<std::int32_t> sums = FilmSums(kSide, [](int, int) { return 900; });
    view->SetFilmShape(std::numeric_limits<std::int32_t>::max(), 4095);
    const bool replaced = view->SetProjectionImage(sums.data(), std::numeric_limits<std::size_t>::max(), 0, 4095);
    view->SetFilmShape(kSide, 4095);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(view->GetProjectionSource(), source);
    ASSERT_EQ(view->GetGraph(false), graph);
    const ImageData::FrameData frame = graph->GetSourceSideFrame();
    ASSERT_TRUE(frame.IsValid());
    EXPECT_EQ(*static_cast<const std::uint16_t*>(frame.pixels), 7);
    // The view's own film takes the sums.
    EXPECT_TRUE(view->SetProjectionImage(sums, 0, 4095));
}

TEST_F(ReprojectionView, TheEndOfItsWindowLetsGoOfTheDrawersAlsoWithoutAMainWindow)
{
    ASSERT_EQ(AfxGetMainWnd(), nullptr);
    ASSERT_FALSE(view->ListedKinds().empty());
    view->DestroyWindow();
    EXPECT_TRUE(view->ListedKinds().empty());
}

TEST_F(ReprojectionView, ClearingLeavesNoRadiographNoSelectionAndTheDefaultWindow)
{
    ASSERT_TRUE(view->SetProjectionImage(FilmSums(kSide, [](int, int) { return 100; }), 0, 4095));
    ASSERT_NE(view->GetGraph(true), nullptr);
    ASSERT_TRUE(view->DragWindowLevel(-1000, 300));
    view->SetZoom(2.0);
    view->SetValid(true);

    view->ClearView(false);
    EXPECT_EQ(view->GetProjectionSource(), nullptr);
    EXPECT_EQ(view->GetGraph(true), nullptr);
    EXPECT_TRUE(view->IsEmpty());
    EXPECT_EQ(view->GetSeries(), nullptr);
    EXPECT_FALSE(view->IsValid());
    const ImageData::WindowLevelPreset window = view->GetRecordedWindow();
    EXPECT_EQ(window.width, 4096.0);
    EXPECT_EQ(window.centre, 2047.5);
    double zoom = 0;
    double x = -1;
    double y = -1;
    ASSERT_TRUE(view->GetZoomAndPan(zoom, x, y));
    EXPECT_EQ(zoom, 1.0);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

TEST_F(ReprojectionView, TheFilmsPixelSpacingIsTheWindowSizeOverTheImageSizeAndItsMaximumTheMaxValue)
{
    struct Case {
        double windowSize;
        int imageSize;
        double spacing;
    };
    const Case cases[] = {{300, 256, 300.0 / 256}, {512, 256, 2.0}, {100, 400, 0.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowSize);
        view->SetGeometry({0, 0, 800}, {0, 0, 0}, c.windowSize, 0);
        view->SetFilmShape(c.imageSize, 4095);
        double rows = 0;
        double columns = 0;
        view->GetSectionPixelSpacing(rows, columns);
        EXPECT_DOUBLE_EQ(rows, c.spacing);
        EXPECT_DOUBLE_EQ(columns, c.spacing);
    }
    EXPECT_TRUE(view->IsReprojection());
    EXPECT_EQ(view->GetReprojectionMaximum(), 4095.0);
    view->SetFilmShape(256, 1000);
    EXPECT_EQ(view->GetReprojectionMaximum(), 1000.0);
}

TEST_F(ReprojectionView, AViewACellHoldsGoesWithItsWindowAndAnOwnedViewTakesItsWindowAlong)
{
    bool deleted = false;
    auto* held = new TestReprojectionView(odm::SeriesSubset(series));
    held->deleted = &deleted;
    ASSERT_TRUE(held->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 64, 64), parent.get(), kViewId + 1));
    held->SetDeletedWithWindow();
    held->DestroyWindow();
    EXPECT_TRUE(deleted);

    // Deleted by its owner, the view's window goes first, and nothing is deleted twice.
    deleted = false;
    auto owned = std::make_unique<TestReprojectionView>(odm::SeriesSubset(series));
    owned->deleted = &deleted;
    ASSERT_TRUE(owned->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 64, 64), parent.get(), kViewId + 1));
    const HWND window = owned->GetSafeHwnd();
    owned->SetDeletedWithWindow();
    owned.reset();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(window));
}
}
}
