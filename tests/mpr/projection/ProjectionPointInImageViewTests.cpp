// The point-selection tool over a frame of the CT fixture's stored rotating projection in an
// image view of a working area's pane: the application's selected point becomes the voxel the
// projected value came from, with its image and series, and an axial section view of the fixture
// that follows the point moves its plane to that voxel's depth, in the pane and in another pane
// (the pane's segments are sent to the point; every view hears the change of the point). A click
// beside the frame, which
// the projection cannot trace, stores the point on the frame's own plane in the source series.
#include "app/state/Global_C.h"
#include "frames/generic/ViewModes.h"
#include "mpr/sections/SectionOrientation.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SourceReference.h"
#include "settings/CachedGetters.h"
#include "tests/mpr/projection/ProjectionJobScene.h"
#include "tests/mpr/projection/ProjectionOracle.h"
#include "tests/mpr/views/SectionViewDepthScene.h"
#include "views/base/ImagePosition.h"
#include "views/image/CImageView.h"
#include "views/neighbours/ProjectionPointSource.h"
#include "views/neighbours/Sections.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

constexpr std::int32_t kStoredFrames = 72;

// The CT fixture's stored projection of maxima, made by the job and read back by the import,
// shown in the image view of the pane's one cell; an axial section view of the fixture made for
// the pane beside it, and one made for a second pane of the area, follow the selected point.
class ProjectionPointInImageView : public SectionViewDepthScene<ProjectionJobScene> {
protected:
    void SetUp() override
    {
        SectionViewDepthScene::SetUp();
        if (HasFatalFailure())
            return;
        m_wasVisible = Settings::GetIsPointSelectionVisible();
        Settings::SetIsPointSelectionVisible(true);
        Global_C::Instance().ClearPointSelection();
        ProjectionJobScene::frame.storeResult = true;
        series = ImportCtVolume();
        ASSERT_TRUE(series);
        // The job's frame takes no segment manager: the scene's services go before that frame.
        SetScreenSegmentServices(nullptr);
        (void)Frame();
        RegisterScreenSegmentServices();
        RunJob(RequestFor(series));
        const std::vector<ImagePtr> stored = StoredProjections(series);
        ASSERT_EQ(stored.size(), 1u) << "the job stored one projection";
        projection = stored.front();
        ASSERT_EQ(projection->GetFrameCount(false), kStoredFrames);
        imageView = dynamic_cast<CImageView*>(pane->GetView(0));
        ASSERT_NE(imageView, nullptr) << "the pane's cell holds an image view";
        follower = Beside(series);
        ASSERT_NE(follower, nullptr);
        ASSERT_TRUE(follower->GetSectionObject().GetFollowPoint());
        CMultipleViewPane* second = area.AddPane().pane;
        ASSERT_NE(second, nullptr);
        inOtherPane = Beside(series, mpr::kOrientationAxial, second);
        ASSERT_NE(inOtherPane, nullptr);
        ASSERT_TRUE(inOtherPane->GetSectionObject().GetFollowPoint());
    }
    void TearDown() override
    {
        Settings::SetIsPointSelectionVisible(m_wasVisible);
        SectionViewDepthScene::TearDown();
    }

    // The image view shows the frame of the image, drawn.
    void ShowFrame(const ImagePtr& image, std::int32_t shownFrame)
    {
        imageView->ShowObject(views::ImagePosition{image, -1, -1}, shownFrame, false, false);
        imageView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }

    // A press and release of the point-selection tool at the view point.
    void PointAt(POINT at)
    {
        SectionViewDepthScene::frame.SetFrameViewMode(frames::VM_POINT_SELECTION);
        const LPARAM where = static_cast<LPARAM>(MAKELONG(at.x, at.y));
        imageView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, where);
        imageView->SendMessage(WM_LBUTTONUP, 0, where);
        SectionViewDepthScene::frame.SetFrameViewMode(0);
        qvtest::DrainQueue();
    }

    // The stored samples of the frame, row by row, as DCMTK reads the projection's file.
    std::vector<std::uint16_t> StoredFrame(std::int32_t index) const
    {
        std::filesystem::path path;
        const auto object = projection->GetDicomObject();
        if (!object || !object->GetFilePath(path)) {
            ADD_FAILURE() << "the projection has no stored file";
            return {};
        }
        const std::vector<std::uint16_t> samples = ReadSamples(path.string());
        const std::size_t frameSamples =
            static_cast<std::size_t>(projection->GetColumns()) * static_cast<std::size_t>(projection->GetRows());
        if (samples.size() < frameSamples * static_cast<std::size_t>(index + 1)) {
            ADD_FAILURE() << "the stored frames are short";
            return {};
        }
        const auto first = samples.begin() + static_cast<std::ptrdiff_t>(frameSamples * index);
        return {first, first + static_cast<std::ptrdiff_t>(frameSamples)};
    }

    // Where a patient point of one of the fixture's slices lies: the slice's file and the point's
    // column and row there (pixel centres at whole numbers); file -1 for an image of no slice.
    struct SlicePlace {
        int file = -1;
        double column = 0;
        double row = 0;
    };
    SlicePlace PlaceInSlice(const odm::Image& image, const zolib::Point3& point) const
    {
        const std::string uid = image.GetSopInstanceKey().uid;
        for (std::size_t k = 0; k < ctPaths.size(); ++k) {
            if (uid != kCtUidRoot + "3." + std::to_string(k + 1))
                continue;
            const ReferenceVolume file = ReadReferenceVolume({ctPaths[k]});
            if (file.slices.size() != 1)
                return {};
            const ReferenceSlice& slice = file.slices.front();
            const zolib::Point3 offset = point - slice.position;
            return SlicePlace{static_cast<int>(k), zolib::Point3::Dot(offset, slice.rowDirection) / slice.columnSpacing,
                              zolib::Point3::Dot(offset, slice.columnDirection) / slice.rowSpacing};
        }
        return {};
    }

    // Whether one of the voxels whose centres lie within a pixel of the place holds one of the
    // stored values: the search takes a voxel's value and answers a point up to half a voxel
    // from it.
    bool VoxelNearHolds(const SlicePlace& place, const std::vector<std::uint16_t>& values) const
    {
        const std::vector<std::uint16_t> samples = ReadSamples(ctPaths[static_cast<std::size_t>(place.file)]);
        for (int row = static_cast<int>(std::floor(place.row)); row <= static_cast<int>(std::ceil(place.row)); ++row)
            for (int column = static_cast<int>(std::floor(place.column));
                 column <= static_cast<int>(std::ceil(place.column)); ++column)
                if (row >= 0 && row < kCtSize && column >= 0 && column < kCtSize &&
                    std::find(values.begin(), values.end(),
                              samples[static_cast<std::size_t>(row) * kCtSize + column]) != values.end())
                    return true;
        return false;
    }

    // The view point over the middle of pixel (column, row) of the shown frame, and the normalised
    // point the view reads back from it.
    POINT ViewPointOf(int column, int row)
    {
        const zolib::Point2 centre{(column + 0.5) / projection->GetColumns(), (row + 0.5) / projection->GetRows()};
        return imageView->ToViewPoint(centre);
    }

    importtest::SeriesPtr series;
    ImagePtr projection;
    CImageView* imageView = nullptr;
    CSectionView* follower = nullptr;
    CSectionView* inOtherPane = nullptr;

private:
    bool m_wasVisible = false;
};

TEST_F(ProjectionPointInImageView, TheViewShowsAProjectionOnlyWhenItsImageNamesItsSourcesAndRecordsItsProjection)
{
    views::SectionServices& services = views::GetSectionServices();
    views::ProjectionPointSource source;

    ShowFrame(projection, 0);
    EXPECT_TRUE(services.ShowsProjectionImage(*imageView));
    source.image = series->GetFirstImage();
    source.point = zolib::Point3{1.0, 2.0, 3.0};
    ASSERT_TRUE(services.GetProjectionSourceSeries(*imageView, source));
    EXPECT_EQ(source.series.get(), static_cast<odm::Series*>(series.get()));
    EXPECT_EQ(source.image, nullptr) << "a whole series, no image";
    EXPECT_EQ(zolib::Point3::Distance(source.point, zolib::Point3{}), 0.0) << "no point";

    // A slice of the fixture that names an image it was made from, but records no projection.
    const ImagePtr slice = series->GetFirstImage();
    ASSERT_TRUE(slice);
    const std::set<odm::SourceReference> references = projection->GetSourceReferences();
    ASSERT_FALSE(references.empty());
    ShowFrame(slice, 0);
    EXPECT_FALSE(services.ShowsProjectionImage(*imageView)) << "a plain slice";
    slice->AddSourceReference(*references.begin());
    EXPECT_FALSE(services.ShowsProjectionImage(*imageView)) << "a derived slice without projection";
    source.series = series;
    source.image = slice;
    EXPECT_FALSE(services.GetProjectionSourceSeries(*imageView, source));
    EXPECT_EQ(source.series, nullptr) << "cleared";
    EXPECT_EQ(source.image, nullptr) << "cleared";
    source.image = slice;
    EXPECT_FALSE(services.LocateProjectionPoint(*imageView, 0, 0.5, 0.5, source));
    EXPECT_EQ(source.image, nullptr) << "cleared";

    // The section view shows no image of its own; an empty image view none at all.
    EXPECT_FALSE(services.ShowsProjectionImage(*follower));
    EXPECT_FALSE(services.LocateProjectionPoint(*follower, 0, 0.5, 0.5, source));
    imageView->ShowObject(views::ImagePosition{}, 0, false, false);
    EXPECT_FALSE(services.ShowsProjectionImage(*imageView));
}

// At 0 and 90 degrees a frame row is the maxima of the columns or of the rows of one slice: the
// point found for the brightest pixel of the middle row lies in that slice, in a voxel holding the
// largest value of the slice's column or row through it. At an oblique angle the stored value
// comes from the kernel's line for the frame column, while the search walks the slice line the
// column's place gives: the voxel found holds the maximum of the pixel's line or of a
// neighbour's.
TEST_F(ProjectionPointInImageView, PointingAtABrightPixelSelectsTheVoxelItCameFromAndTheAxialViewsMoveToItsDepth)
{
    enum class Line { Column, Row, Oblique };
    const struct {
        std::int32_t frame;
        Line line;
    } cases[] = {{kDirection90, Line::Row}, {kDirection0, Line::Column}, {kDirection90 + 36, Line::Oblique}};
    for (const auto& [shown, line] : cases) {
        SCOPED_TRACE("frame " + std::to_string(shown));
        Global_C::Instance().ClearPointSelection();
        // The followers start half a slice off the slice of the frame's middle row.
        const int rowFile = kCtSlices - 1 - projection->GetRows() / 2;
        const ReferenceVolume between = ReadReferenceVolume(
            {ctPaths[static_cast<std::size_t>(rowFile)], ctPaths[static_cast<std::size_t>(rowFile + 1)]});
        ASSERT_EQ(between.slices.size(), 2u);
        const zolib::Point3 off = (between.slices[0].position + between.slices[1].position) * 0.5;
        for (CSectionView* view : {follower, inOtherPane}) {
            zolib::Plane plane = view->GetSectionPlane();
            plane.PassThrough(off);
            view->SetSectionPlane(plane, true, nullptr, nullptr);
            ASSERT_GT(std::fabs(view->GetSectionPlane().DistanceTo(between.slices[0].position)), 0.1)
                << "a follower starts off the slice";
        }
        ShowFrame(projection, shown);
        ASSERT_EQ(imageView->GetFrameIndex(false), static_cast<unsigned>(shown));
        const std::vector<std::uint16_t> samples = StoredFrame(shown);
        ASSERT_FALSE(samples.empty());
        const int width = projection->GetColumns();
        const int row = projection->GetRows() / 2;
        const auto first = samples.begin() + static_cast<std::ptrdiff_t>(row) * width;
        const int column = static_cast<int>(std::max_element(first + 1, first + width - 1) - first);
        ASSERT_GT(first[column], *std::min_element(first, first + width)) << "a bright pixel";
        PointAt(ViewPointOf(column, row));
        const Global_C::PointSelection selection = Global_C::Instance().GetPointSelection();
        ASSERT_NE(selection.flags & Global_C::PointSelection::kPoint3Valid, 0u);
        ASSERT_TRUE(selection.image) << "the located slice travels with the point";
        EXPECT_EQ(selection.series.get(), static_cast<odm::Series*>(series.get()));
        EXPECT_EQ(selection.image->GetSeries().get(), static_cast<odm::Series*>(series.get()));
        // The slice of the frame row: the stack runs along the frame's rows, one slice a row.
        const ImagePlaneGeometry* plane = selection.image->GetPlaneGeometry();
        ASSERT_NE(plane, nullptr);
        EXPECT_NEAR(plane->GetPlane().DistanceTo(selection.point3), 0.0, 1e-6) << "a point of the slice";
        // Frame row k is the stack's slice k, the stack in the order of its planes' constant
        // terms: the files from the last.
        const SlicePlace place = PlaceInSlice(*selection.image, selection.point3);
        ASSERT_EQ(place.file, kCtSlices - 1 - row) << "the slice of the frame row";
        if (line == Line::Oblique) {
            const std::vector<std::uint16_t> lineMaxima{first[column - 1], first[column], first[column + 1]};
            EXPECT_TRUE(VoxelNearHolds(place, lineMaxima))
                << "no voxel by column " << place.column << ", row " << place.row << " holds " << lineMaxima[1];
        } else {
            // The voxel the point lies in (centres at whole numbers), and the slice's line through
            // it along the rays.
            const int voxelColumn = static_cast<int>(std::floor(place.column + 0.5));
            const int voxelRow = static_cast<int>(std::floor(place.row + 0.5));
            ASSERT_TRUE(voxelColumn >= 0 && voxelColumn < kCtSize && voxelRow >= 0 && voxelRow < kCtSize)
                << "column " << place.column << ", row " << place.row;
            const std::vector<std::uint16_t> slice = ReadSamples(ctPaths[static_cast<std::size_t>(place.file)]);
            const auto at = [&](int c, int r) { return slice[static_cast<std::size_t>(r) * kCtSize + c]; };
            std::uint16_t largest = 0;
            for (int k = 0; k < kCtSize; ++k)
                largest = std::max(largest, line == Line::Row ? at(k, voxelRow) : at(voxelColumn, k));
            EXPECT_EQ(at(voxelColumn, voxelRow), largest)
                << "the voxel at column " << voxelColumn << ", row " << voxelRow << " of its line";
        }

        // The axial views that follow the point, in the pane and in the other pane, lie at its
        // depth.
        EXPECT_NEAR(follower->GetSectionPlane().DistanceTo(selection.point3), 0.0, 1e-6);
        EXPECT_NEAR(inOtherPane->GetSectionPlane().DistanceTo(selection.point3), 0.0, 1e-6) << "another pane";
    }
}

// Beside the frame the projection traces nothing: the point is the one the frame's plane gives
// the click, in the series the projection was made of, with no image.
TEST_F(ProjectionPointInImageView, PointingBesideTheFrameStoresThePointOnTheFramesPlaneInTheSourceSeries)
{
    ShowFrame(projection, kDirection90);
    const POINT topLeft = imageView->ToViewPoint(zolib::Point2{0.0, 0.0});
    const POINT bottomRight = imageView->ToViewPoint(zolib::Point2{1.0, 1.0});
    CRect client;
    imageView->GetClientRect(&client);
    // The view fits the frame into it, leaving bands on two opposite sides: the point lies in the
    // middle of the first band.
    POINT beside{(topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2};
    if (topLeft.x > client.left + 2)
        beside.x = (client.left + topLeft.x) / 2;
    else
        beside.y = (client.top + topLeft.y) / 2;
    const zolib::Point2 normalized = imageView->ToImagePoint(beside);
    ASSERT_TRUE(normalized.x < 0.0 || normalized.y < 0.0) << "a point beside the frame";

    PointAt(beside);
    const Global_C::PointSelection selection = Global_C::Instance().GetPointSelection();
    ASSERT_NE(selection.flags & Global_C::PointSelection::kPoint3Valid, 0u);
    EXPECT_EQ(selection.image, nullptr);
    EXPECT_EQ(selection.series.get(), static_cast<odm::Series*>(series.get()));
    const ImagePlaneGeometry* framePlane = projection->GetFramePlaneGeometry(kDirection90);
    ASSERT_NE(framePlane, nullptr);
    const zolib::Point3 expected = framePlane->GetPlane().ProjectPoint(framePlane->ImageToPatient(normalized));
    EXPECT_NEAR(zolib::Point3::Distance(selection.point3, expected), 0.0, 1e-6);
}

}
}
