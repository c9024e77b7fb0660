// The point behind a pixel of a stored rotating projection: the search along one line of a slice
// on hand-made slices, and the lookup through real projections that the job computed and stored
// of phantoms made with DCMTK (one bright voxel in a stack of slices, the 20-frame Enhanced CT).
#include "mpr/projection/ProjectionPointLookup.h"

#include "core/geometry/Plane.h"
#include "localstudies/DicomObject.h"
#include "mpr/neighbours/Structures.h"
#include "objectmodel/DimensionIndex.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/StudyContainers.h"
#include "tests/mpr/projection/ProjectionJobScene.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mprtest {
namespace {

// --- The search along a line ---------------------------------------------------------------------

constexpr std::int32_t kColumns = 8;
constexpr std::int32_t kRows = 8;

// A sample set at (column, row).
struct Mark {
    std::int32_t column;
    std::int32_t row;
    std::uint16_t value;
};

struct LineCase {
    const char* name;
    std::uint16_t background;
    std::vector<Mark> marks;
    std::int32_t mode;
    zolib::Point2 start;
    zolib::Point2 direction;
    zolib::Point2 expected;
};

// The centre of sample (column, row) in normalized slice coordinates.
constexpr zolib::Point2 Centre(double column, double row)
{
    return {(column + 0.5) / kColumns, (row + 0.5) / kRows};
}

template <typename T>
std::vector<T> MakeSlice(const LineCase& c)
{
    std::vector<T> samples(static_cast<std::size_t>(kColumns * kRows), static_cast<T>(c.background));
    for (const Mark& mark : c.marks)
        samples[static_cast<std::size_t>(mark.row * kColumns + mark.column)] = static_cast<T>(mark.value);
    return samples;
}

TEST(FindExtremeAlongLine, FindsTheBestSampleOfTheLineInBothWidths)
{
    const double diagonal = 1.0 / std::sqrt(2.0);
    // Start values are the neutral value of the mode: the background for these slices. A walk
    // meets samples at the start's phase; from far off the slice it starts at the walk's limit.
    const LineCase cases[] = {
        {"down a column from a sample centre", 10, {{3, 6, 200}}, 0, Centre(3, 1), {0, 1}, Centre(3, 6)},
        {"left of the sample centre", 10, {{3, 6, 200}}, 0, {3.1 / kColumns, 0.1875}, {0, 1}, {3.1 / kColumns, 0.8125}},
        {"along a row", 10, {{6, 2, 200}}, 0, Centre(0, 2), {1, 0}, Centre(6, 2)},
        {"behind the start: the backward walk", 10, {{1, 2, 200}}, 0, Centre(6, 2), {1, 0}, Centre(1, 2)},
        {"up a column, found going back", 10, {{4, 1, 200}}, 0, Centre(4, 6), {0, -1}, Centre(4, 1)},
        {"a diagonal", 10, {{5, 5, 200}}, 0, Centre(0, 0), {diagonal, diagonal}, Centre(5, 5)},
        {"a steep line steps along y", 10, {{3, 6, 200}}, 0, Centre(0, 0), {0.5, 1.0}, Centre(3, 6)},
        {"samples beside the line", 10, {{4, 6, 900}, {3, 6, 200}}, 0, Centre(3, 1), {0, 1}, Centre(3, 6)},
        {"minimum: the darkest sample", 100, {{2, 4, 5}, {2, 6, 50}}, 1, Centre(2, 0), {0, 1}, Centre(2, 4)},
        {"a tie keeps the forward sample", 10, {{3, 2, 200}, {3, 6, 200}}, 0, Centre(3, 4), {0, 1}, Centre(3, 6)},
        {"a tie keeps the nearer sample", 10, {{3, 5, 200}, {3, 7, 200}}, 0, Centre(3, 4), {0, 1}, Centre(3, 5)},
        {"a tie behind: the nearer", 10, {{3, 1, 200}, {3, 3, 200}}, 0, Centre(3, 4), {0, 1}, Centre(3, 3)},
        {"all at the neutral value: the start", 10, {}, 0, Centre(2, 3), {0, 1}, Centre(2, 3)},
        {"minimum over a neutral slice: the start", 100, {}, 1, Centre(2, 3), {1, 0}, Centre(2, 3)},
        {"a start above the slice", 10, {{3, 6, 200}}, 0, {3.5 / kColumns, -0.25}, {0, 1}, {3.5 / kColumns, 0.75}},
        {"a start far before the slice", 10, {{6, 2, 200}}, 0, {-1e12, 2.5 / kRows}, {1, 0}, {0.75, 2.5 / kRows}},
        {"a start far beyond the slice", 10, {{1, 2, 200}}, 0, {1e12, 2.5 / kRows}, {1, 0}, {0.125, 2.5 / kRows}},
        // The cross limit holds at the start itself: a start beside the slice walks nowhere,
        // though skipping ahead to the stepping limit would bring the line back over the mark.
        {"a start left of the cross limit", 10, {{3, 3, 200}}, 0, {-0.7, -1.0}, {0.8, 1.0}, {-0.7, -1.0}},
        {"a start right of the cross limit", 10, {{4, 5, 200}}, 0, {1.7, 2.0}, {0.8, 1.0}, {1.7, 2.0}},
        // Going back along x, y must stay from 0 on: with -0.5 the walk would reach (3, 1).
        {"backward along x keeps y from 0", 10, {{3, 1, 200}}, 0, {0.9, -0.1}, {1.0, -0.5}, {0.9, -0.1}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> bytes = MakeSlice<std::uint8_t>(c);
        const std::vector<std::uint16_t> words = MakeSlice<std::uint16_t>(c);
        zolib::Point2 best8{-7, -7};
        zolib::Point2 best16{-7, -7};
        const zolib::Point2& answer8 =
            FindExtremeAlongLine(best8, static_cast<std::uint8_t>(c.background), bytes.data(), kColumns, kRows, c.mode,
                                 c.start, c.direction);
        const zolib::Point2& answer16 =
            FindExtremeAlongLine(best16, c.background, words.data(), kColumns, kRows, c.mode, c.start, c.direction);
        EXPECT_EQ(&answer8, &best8);
        EXPECT_EQ(&answer16, &best16);
        EXPECT_NEAR(best8.x, c.expected.x, 1e-12);
        EXPECT_NEAR(best8.y, c.expected.y, 1e-12);
        EXPECT_NEAR(best16.x, c.expected.x, 1e-12);
        EXPECT_NEAR(best16.y, c.expected.y, 1e-12);
    }
}

// Samples above the signed range are larger, not negative.
TEST(FindExtremeAlongLine, ComparesSamplesUnsigned)
{
    std::vector<std::uint8_t> bytes(kColumns * kRows, 100);
    bytes[6 * kColumns + 3] = 250;
    std::vector<std::uint16_t> words(kColumns * kRows, 1000);
    words[6 * kColumns + 3] = 60000;
    zolib::Point2 best;
    FindExtremeAlongLine(best, std::uint8_t{100}, bytes.data(), kColumns, kRows, 0, Centre(3, 0), {0, 1});
    EXPECT_NEAR(best.y, Centre(3, 6).y, 1e-12);
    FindExtremeAlongLine(best, std::uint16_t{1000}, words.data(), kColumns, kRows, 0, Centre(3, 0), {0, 1});
    EXPECT_NEAR(best.y, Centre(3, 6).y, 1e-12);
    // As the smallest, the large sample loses to the background that comes first.
    FindExtremeAlongLine(best, std::uint8_t{255}, bytes.data(), kColumns, kRows, 1, Centre(3, 0), {0, 1});
    EXPECT_EQ(best, Centre(3, 0));
    FindExtremeAlongLine(best, std::uint16_t{65535}, words.data(), kColumns, kRows, 1, Centre(3, 0), {0, 1});
    EXPECT_EQ(best, Centre(3, 0));
}

TEST(FindExtremeAlongLine, WithoutSamplesADirectionOrAFiniteStartAnswersTheStart)
{
    const std::vector<std::uint16_t> words(kColumns * kRows, 500);
    const zolib::Point2 start = Centre(2, 2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        const std::uint16_t* samples;
        std::int32_t columns;
        std::int32_t rows;
        zolib::Point2 direction;
    } cases[] = {
        {"no samples", nullptr, kColumns, kRows, {0, 1}},
        {"no columns", words.data(), 0, kRows, {0, 1}},
        {"no rows", words.data(), kColumns, 0, {1, 0}},
        {"a zero direction", words.data(), kColumns, kRows, {0, 0}},
        {"a direction of NaN", words.data(), kColumns, kRows, {nan, nan}},
    };
    const double infinity = std::numeric_limits<double>::infinity();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zolib::Point2 best{-1, -1};
        FindExtremeAlongLine(best, std::uint16_t{0}, c.samples, c.columns, c.rows, 0, start, c.direction);
        EXPECT_EQ(best, start);
    }
    zolib::Point2 best{-1, -1};
    FindExtremeAlongLine(best, std::uint8_t{0}, nullptr, kColumns, kRows, 0, start, {0, 1});
    EXPECT_EQ(best, start);
    // A start at infinity meets no sample (and the walk ends).
    for (const zolib::Point2 far : {zolib::Point2{infinity, 0.5}, zolib::Point2{0.5, -infinity}}) {
        FindExtremeAlongLine(best, std::uint16_t{0}, words.data(), kColumns, kRows, 0, far, {1, 0});
        EXPECT_EQ(best, far);
    }
}

// --- The lookup through stored projections ---------------------------------------------------------

// What one lookup answered.
struct Located {
    bool found = false;
    zolib::Point3 point;
    utility::intrusive_ptr<odm::Image> image;
    utility::intrusive_ptr<odm::Series> series;
};

// Eight 16 x 16 slices 2 mm apart, 1 mm pixels; one bright voxel at column 3, row 5 of slice 5.
PhantomSpec BrightVoxelPhantom()
{
    PhantomSpec spec;
    spec.slices = 8;
    spec.sliceGap = 2.0;
    spec.brightSlice = 5;
    return spec;
}

class ProjectionPointLookup : public ProjectionJobScene {
protected:
    ProjectionPointLookup() { frame.storeResult = true; }

    // The phantom imported and projected, its stored projection kept.
    void ProjectPhantom(const PhantomSpec& spec, const std::string& studyUid, std::int32_t mode = 0)
    {
        const importtest::SeriesPtr series = ImportPhantom(spec, studyUid);
        ASSERT_TRUE(series);
        ProjectImported(spec, series, mode);
    }
    // A phantom imported earlier: every import comes before the first job, whose frame window
    // would otherwise be sent the import's news on this thread while the import waits here.
    void ProjectImported(const PhantomSpec& spec, const importtest::SeriesPtr& series, std::int32_t mode = 0)
    {
        m_spec = spec;
        m_series = series;
        m_images.clear();
        for (const auto& image : *m_series->GetImageList())
            m_images.push_back(image);
        ASSERT_EQ(m_images.size(), static_cast<std::size_t>(spec.slices));
        StoreProjectionOf(m_series, mode);
    }

    void StoreProjectionOf(const importtest::SeriesPtr& series, std::int32_t mode = 0)
    {
        StoreProjectionFor(RequestFor(series, mode));
    }
    // The job's result of `request`, stored in the study of the request's series.
    void StoreProjectionFor(const CMIPCreateInfo& request)
    {
        const importtest::SeriesPtr series = request.volume.series;
        RunJob(request);
        const auto projections = StoredProjections(series);
        ASSERT_EQ(projections.size(), 1u);
        m_projection = projections.front();
        ASSERT_EQ(m_projection->GetFrameCount(false), 72);
    }

    // The image of the phantom at z (mm).
    utility::intrusive_ptr<odm::Image> ImageAt(double z) const
    {
        for (const auto& image : m_images)
            if (std::fabs(image->GetPlaneGeometry()->ImageToPatient(zolib::Point2{0.5, 0.5}).z - z) < 1e-6)
                return image;
        ADD_FAILURE() << "no image at z " << z;
        return nullptr;
    }
    utility::intrusive_ptr<odm::Image> BrightImage() const { return ImageAt(m_spec.brightSlice * m_spec.sliceGap); }
    // The centre of the bright voxel in patient coordinates.
    zolib::Point3 BrightVoxel() const
    {
        const zolib::Point2 centre{(m_spec.brightColumn + 0.5) / m_spec.columns,
                                   (m_spec.brightRow + 0.5) / m_spec.rows};
        return BrightImage()->GetPlaneGeometry()->ImageToPatient(centre);
    }
    // Where `point` lies on a frame of the projection, as the user points at it.
    zolib::Point2 OnFrame(std::int32_t frameIndex, const zolib::Point3& point) const
    {
        const ImagePlaneGeometry* plane = m_projection->GetFramePlaneGeometry(frameIndex);
        EXPECT_NE(plane, nullptr);
        return plane != nullptr ? plane->PatientToImage(point) : zolib::Point2{};
    }
    zolib::Point3 FramePoint(std::int32_t frameIndex, zolib::Point2 at) const
    {
        return m_projection->GetFramePlaneGeometry(frameIndex)->ImageToPatient(at);
    }

    // The answer of a lookup that finds no voxel to go to: the point `at` on frame 0, in the
    // phantom's series, with no image of its own.
    void ExpectThePointOnTheFrame(const Located& located, zolib::Point2 at) const
    {
        ASSERT_TRUE(located.found);
        EXPECT_FALSE(located.image);
        EXPECT_EQ(located.series.get(), m_series.get());
        EXPECT_NEAR((located.point - FramePoint(0, at)).Length(), 0.0, 1e-9);
    }

    Located Locate(std::int32_t frameIndex, double x, double y) const
    {
        Located located;
        // Stale values that the lookup must replace or clear.
        located.point = {99, 99, 99};
        located.image = m_projection;
        located.series = m_projection->GetSeries();
        located.found =
            LocateProjectionPoint(m_projection, frameIndex, x, y, located.point, located.image, located.series);
        return located;
    }
    Located LocateAt(std::int32_t frameIndex, const zolib::Point3& point) const
    {
        const zolib::Point2 at = OnFrame(frameIndex, point);
        return Locate(frameIndex, at.x, at.y);
    }

    // The stored file's samples, all frames one after the other.
    static std::vector<std::uint16_t> StoredSamples(odm::Image& image)
    {
        std::filesystem::path path;
        const auto object = image.GetDicomObject();
        if (!object || !object->GetFilePath(path)) {
            ADD_FAILURE() << "the projection has no stored file";
            return {};
        }
        DcmFileFormat file;
        const Uint16* words = nullptr;
        unsigned long count = 0;
        if (file.loadFile(path.string().c_str()).bad() ||
            file.getDataset()->findAndGetUint16Array(DCM_PixelData, words, &count).bad() || words == nullptr) {
            ADD_FAILURE() << "cannot read " << path;
            return {};
        }
        return std::vector<std::uint16_t>(words, words + count);
    }

    // Leaves only the listed images (by z) in the phantom's series: the others are closed.
    void KeepOnly(const std::vector<double>& positions)
    {
        std::vector<utility::intrusive_ptr<odm::Image>> kept;
        kept.reserve(positions.size());
        for (const double z : positions)
            kept.push_back(ImageAt(z));
        m_series->Clear();
        for (const auto& image : kept)
            ASSERT_GE(m_series->AddImage(image, false), 0);
        ASSERT_EQ(m_series->GetImageList()->size(), kept.size());
    }

    PhantomSpec m_spec;
    importtest::SeriesPtr m_series;
    std::vector<utility::intrusive_ptr<odm::Image>> m_images;
    utility::intrusive_ptr<odm::Image> m_projection;
};

// Frame k looks along (0, 1) of the slice turned by k x 5 degrees: frame 0 down the columns,
// frame 18 along the rows; frame k + 36 looks along the same line. (Exact diagonals are left out:
// a walk along one may meet the slice only at sample corners.)
TEST_F(ProjectionPointLookup, PointingAtTheVoxelOnAnyFrameFindsIt)
{
    // The voxel wins the projection: the brightest for maximum, the darkest for minimum.
    const struct {
        const char* name;
        bool eightBit;
        std::uint16_t background;
        std::uint16_t voxel;
        std::int32_t mode;
    } cases[] = {
        {"16-bit maximum", false, 10, 1000, 0},
        {"8-bit maximum", true, 10, 200, 0},
        {"16-bit minimum", false, 900, 40, 1},
    };
    std::vector<PhantomSpec> specs;
    std::vector<importtest::SeriesPtr> phantoms;
    for (const auto& c : cases) {
        PhantomSpec spec = BrightVoxelPhantom();
        spec.eightBit = c.eightBit;
        spec.background = c.background;
        spec.bright = c.voxel;
        specs.push_back(spec);
        phantoms.push_back(ImportPhantom(spec, "1.2.826.0.1.3680043.9.7433.224." + std::to_string(10 + specs.size())));
        ASSERT_TRUE(phantoms.back());
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        ProjectImported(specs[i], phantoms[i], c.mode);
        ASSERT_TRUE(m_projection);
        ASSERT_EQ(m_projection->GetMipDescription().mode, c.mode);
        const zolib::Point3 voxel = BrightVoxel();
        const auto bright = BrightImage();
        for (const std::int32_t k : {0, 18, 36, 54, 5, 13, 40, 60, 71}) {
            SCOPED_TRACE("frame " + std::to_string(k));
            const Located located = LocateAt(k, voxel);
            ASSERT_TRUE(located.found);
            EXPECT_EQ(located.image, bright);
            EXPECT_EQ(located.series.get(), m_series.get());
            // The answer lies in the voxel, on its slice.
            const zolib::Point2 inSlice = bright->GetPlaneGeometry()->PatientToImage(located.point);
            EXPECT_EQ(std::floor(inSlice.x * m_spec.columns), m_spec.brightColumn);
            EXPECT_EQ(std::floor(inSlice.y * m_spec.rows), m_spec.brightRow);
            EXPECT_NEAR(located.point.z, voxel.z, 1e-6);
            // Along the slice's axes a step is one voxel: the answer is within half of one of
            // the voxel's centre.
            if (k % 18 == 0) {
                EXPECT_LE((located.point - voxel).Length(), 0.5 + 1e-6);
            }
        }
        // The same lines: the answers of frame k and k + 36 coincide.
        for (const std::int32_t k : {0, 5, 18, 31}) {
            SCOPED_TRACE("frames " + std::to_string(k) + " and " + std::to_string(k + 36));
            const Located first = LocateAt(k, voxel);
            const Located mirrored = LocateAt(k + 36, voxel);
            ASSERT_TRUE(first.found && mirrored.found);
            EXPECT_NEAR((first.point - mirrored.point).Length(), 0.0, 1e-6);
            EXPECT_EQ(first.image, mirrored.image);
        }
    }
}

// What the user sees: every pixel of a stored frame that shows the voxel bright leads to the
// voxel's slice, the depth the other views follow. The line searched from the pixel's centre meets
// the voxel, or, passing beside it between samples, only background: then the answer is the
// line's start on the slice, never another place. A frame's rows rotate about the middle of the
// slice; where the output width W and the slice width P differ by an even count, that middle is a
// pixel edge of the frame too, and on the frames that look along the slice's axes the bright
// pixel's centre lies over the voxel's centre: there the answer is the voxel. (Where W - P is odd,
// the kernel's whole-pixel placement leaves half a pixel, and some of these frames show the voxel
// one pixel aside.)
TEST_F(ProjectionPointLookup, EveryBrightPixelOfTheStoredFramesLeadsToTheVoxelsSlice)
{
    const struct {
        const char* name;
        int size;         // columns and rows of the slices
        std::int32_t gap; // W - P
    } cases[] = {
        {"15 x 15 slices", 15, 6},
        {"16 x 16 slices", 16, 7},
    };
    std::vector<PhantomSpec> specs;
    std::vector<importtest::SeriesPtr> phantoms;
    for (const auto& c : cases) {
        PhantomSpec spec = BrightVoxelPhantom();
        spec.columns = c.size;
        spec.rows = c.size;
        specs.push_back(spec);
        phantoms.push_back(ImportPhantom(spec, "1.2.826.0.1.3680043.9.7433.224.7" + std::to_string(specs.size())));
        ASSERT_TRUE(phantoms.back());
    }
    // A point found by its sample lies within that sample: half a diagonal from its centre.
    const double inVoxel = std::sqrt(0.5) + 1e-6;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        ProjectImported(specs[i], phantoms[i]);
        ASSERT_TRUE(m_projection);
        const std::vector<std::uint16_t> samples = StoredSamples(*m_projection);
        const std::int32_t columns = m_projection->GetColumns();
        const std::int32_t rows = m_projection->GetRows();
        ASSERT_EQ(columns - c.size, c.gap);
        ASSERT_EQ(samples.size(), static_cast<std::size_t>(72 * columns * rows));
        const zolib::Point3 voxel = BrightVoxel();
        const zolib::Plane& slice = BrightImage()->GetPlaneGeometry()->GetPlane();
        std::int32_t brightPixels = 0;
        for (std::int32_t k = 0; k < 72; ++k) {
            for (std::int32_t row = 0; row < rows; ++row)
                for (std::int32_t column = 0; column < columns; ++column) {
                    const std::size_t at = static_cast<std::size_t>((k * rows + row) * columns + column);
                    if (samples[at] != m_spec.bright)
                        continue;
                    SCOPED_TRACE("frame " + std::to_string(k) + ", pixel " + std::to_string(column) + ", " +
                                 std::to_string(row));
                    ++brightPixels;
                    const zolib::Point2 centre{(column + 0.5) / columns, (row + 0.5) / rows};
                    const Located located = Locate(k, centre.x, centre.y);
                    ASSERT_TRUE(located.found);
                    EXPECT_EQ(located.image, BrightImage());
                    EXPECT_NEAR(located.point.z, voxel.z, 1e-6);
                    const double fromVoxel = (located.point - voxel).Length();
                    if (c.gap % 2 == 0 && k % 18 == 0) {
                        EXPECT_LE(fromVoxel, 0.5 + 1e-6);
                    } else if (fromVoxel > inVoxel) {
                        const zolib::Point3 start = slice.ProjectPoint(FramePoint(k, centre));
                        EXPECT_NEAR((located.point - start).Length(), 0.0, 1e-6);
                    }
                }
        }
        EXPECT_GE(brightPixels, 36) << "the frames show the voxel";
    }
}

// Beside the voxel a line meets only background: the answer is where the line meets the frame
// row's slice, not the voxel.
TEST_F(ProjectionPointLookup, ALineOfBackgroundAnswersItsStartOnTheSlice)
{
    ProjectPhantom(BrightVoxelPhantom(), "1.2.826.0.1.3680043.9.7433.224.2");
    ASSERT_TRUE(m_projection);
    const zolib::Point3 voxel = BrightVoxel();
    // Frame 0 looks down the columns: two columns beside the voxel nothing is bright.
    const zolib::Point3 beside = BrightImage()->GetPlaneGeometry()->ImageToPatient(
        zolib::Point2{(m_spec.brightColumn + 2.5) / m_spec.columns, (m_spec.brightRow + 0.5) / m_spec.rows});
    const zolib::Point2 at = OnFrame(0, beside);
    const Located located = Locate(0, at.x, at.y);
    ASSERT_TRUE(located.found);
    EXPECT_EQ(located.image, BrightImage());
    const zolib::Point3 start = BrightImage()->GetPlaneGeometry()->GetPlane().ProjectPoint(FramePoint(0, at));
    EXPECT_NEAR((located.point - start).Length(), 0.0, 1e-6);
    EXPECT_GT((located.point - voxel).Length(), 1.5);
}

// The frame row names the slice: rows x y, the last row for y = 1.
TEST_F(ProjectionPointLookup, TheFrameRowPicksTheSlice)
{
    ProjectPhantom(BrightVoxelPhantom(), "1.2.826.0.1.3680043.9.7433.224.3");
    ASSERT_TRUE(m_projection);
    const std::int32_t rows = m_projection->GetRows();
    ASSERT_EQ(rows, m_spec.slices);
    const double x = OnFrame(0, BrightVoxel()).x;
    // The image nearest to the centre of a frame row is that row's slice.
    const auto nearestImage = [this](const zolib::Point3& point) {
        utility::intrusive_ptr<odm::Image> nearest;
        double distance = std::numeric_limits<double>::max();
        for (const auto& image : m_images) {
            const double d = image->GetPlaneGeometry()->GetPlane().DistanceTo(point);
            if (d < distance) {
                distance = d;
                nearest = image;
            }
        }
        return nearest;
    };
    const struct {
        const char* name;
        double y;
        std::int32_t row;
    } cases[] = {
        {"y = 0: the first row", 0.0, 0},
        {"inside the first row", 0.9 / rows, 0},
        {"the start of the third row", 2.0 / rows, 2},
        {"inside the last row", (rows - 0.5) / rows, rows - 1},
        {"y = 1: the last row", 1.0, rows - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Located located = Locate(0, x, c.y);
        ASSERT_TRUE(located.found);
        const auto expected = nearestImage(FramePoint(0, zolib::Point2{x, (c.row + 0.5) / rows}));
        EXPECT_EQ(located.image, expected);
    }
}

TEST_F(ProjectionPointLookup, APointOffTheFrameOrAFrameOutsideTheProjectionAnswersNothing)
{
    ProjectPhantom(BrightVoxelPhantom(), "1.2.826.0.1.3680043.9.7433.224.4");
    ASSERT_TRUE(m_projection);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::int32_t frame;
        double x;
        double y;
    } cases[] = {
        {"x below 0", 0, -0.01, 0.5},   {"x above 1", 0, 1.01, 0.5},    {"y below 0", 18, 0.5, -1e-9},
        {"y above 1", 18, 0.5, 1.0001}, {"x NaN", 0, nan, 0.5},         {"frame -1", -1, 0.5, 0.5},
        {"frame 72", 72, 0.5, 0.5},     {"frame 1000", 1000, 0.5, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Located located = Locate(c.frame, c.x, c.y);
        EXPECT_FALSE(located.found);
        EXPECT_EQ(located.point, zolib::Point3{});
        EXPECT_FALSE(located.image);
        EXPECT_FALSE(located.series);
    }
    // A projection that names no sources, and no projection at all.
    zolib::Point3 point{1, 2, 3};
    utility::intrusive_ptr<odm::Image> image = m_projection;
    utility::intrusive_ptr<odm::Series> series = m_projection->GetSeries();
    EXPECT_FALSE(LocateProjectionPoint(m_images.front(), 0, 0.5, 0.5, point, image, series));
    EXPECT_FALSE(image);
    EXPECT_FALSE(series);
    EXPECT_FALSE(LocateProjectionPoint(nullptr, 0, 0.5, 0.5, point, image, series));
}

// With some source images closed the frame rows no longer name slices: the slice is the first
// whose plane lies within one slice spacing of the point, and without one the answer is the point
// on the frame, in the projection's source series.
TEST_F(ProjectionPointLookup, WithSourceImagesClosedTheSliceIsFoundByItsPlane)
{
    ProjectPhantom(BrightVoxelPhantom(), "1.2.826.0.1.3680043.9.7433.224.5");
    ASSERT_TRUE(m_projection);
    const zolib::Point3 voxel = BrightVoxel();
    const zolib::Point2 at0 = OnFrame(0, voxel);
    const zolib::Point2 at18 = OnFrame(18, voxel);
    const auto bright = BrightImage();
    // Slices at 0, 2 and 10 mm remain: the spacing is 2 mm, the bright slice 8 mm from the next.
    KeepOnly({0.0, 2.0, 10.0});
    for (const auto& [k, at] : {std::pair{0, at0}, std::pair{18, at18}}) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const Located located = Locate(k, at.x, at.y);
        ASSERT_TRUE(located.found);
        EXPECT_EQ(located.image, bright);
        EXPECT_LE((located.point - voxel).Length(), 0.5 + 1e-6);
    }

    // Only the slices at 0 and 2 mm: none lies within 2 mm of the voxel's row.
    KeepOnly({0.0, 2.0});
    const Located fallback = Locate(0, at0.x, at0.y);
    ASSERT_NO_FATAL_FAILURE(ExpectThePointOnTheFrame(fallback, at0));
    // Midway between the two open slices both lie within the spacing: the first in slice order
    // wins, the one whose row lies higher on the frame (the frame's rows follow the slices).
    const auto rowOf = [this](double z) {
        return OnFrame(0, ImageAt(z)->GetPlaneGeometry()->ImageToPatient(zolib::Point2{0.5, 0.5})).y;
    };
    const auto first = rowOf(0.0) < rowOf(2.0) ? ImageAt(0.0) : ImageAt(2.0);
    const Located midway = Locate(0, at0.x, (rowOf(0.0) + rowOf(2.0)) / 2.0);
    ASSERT_TRUE(midway.found);
    EXPECT_EQ(midway.image, first);
    // Half a millimetre beyond either slice, away from the other, only that slice lies within
    // the spacing.
    for (const double z : {0.0, 2.0}) {
        SCOPED_TRACE("beyond the slice at " + std::to_string(z));
        const double y = rowOf(z) - (rowOf(2.0 - z) - rowOf(z)) * 0.25;
        const Located beside = Locate(0, at0.x, y);
        ASSERT_TRUE(beside.found);
        EXPECT_EQ(beside.image, ImageAt(z));
    }
}

// A region the projection was limited to: a field of one value everywhere.
class UniformRegion final : public IStructure {
public:
    std::wstring GetName() override { return L"region"; }
};
class UniformField final : public mpr::StructureField {
public:
    explicit UniformField(float value) : m_value(value) {}
    float Sample(const zolib::Point3&) const override { return m_value; }
    double GetVoxelSize() const override { return 1.0; }

private:
    float m_value;
};
class UniformFieldStructures final : public mpr::StructureStandIn {
public:
    mpr::StructureFieldState GetStructureField(IStructure&, std::shared_ptr<const mpr::StructureField>& answer) override
    {
        answer = field;
        return mpr::StructureFieldState::Ready;
    }
    std::shared_ptr<const mpr::StructureField> field;
};

// The samples outside the projection's region count as the neutral value: a voxel outside it is
// never the answer.
TEST_F(ProjectionPointLookup, TheProjectionsRegionMasksTheSlice)
{
    ProjectPhantom(BrightVoxelPhantom(), "1.2.826.0.1.3680043.9.7433.224.8");
    ASSERT_TRUE(m_projection);
    const zolib::Point3 voxel = BrightVoxel();
    const zolib::Point2 at = OnFrame(0, voxel);
    const zolib::Point3 start = BrightImage()->GetPlaneGeometry()->GetPlane().ProjectPoint(FramePoint(0, at));
    ASSERT_GT((start - voxel).Length(), 1.5);
    UniformFieldStructures structures;
    const auto installed = mpr::OverrideStructureServices(structures);
    const utility::intrusive_ptr<IStructure> region(new UniformRegion);
    {
        const std::lock_guard guard(m_projection->GetLock());
        odm::MipDescription& description = m_projection->GetMipDescription();
        description.roi = true;
        description.roiStructure = region;
        description.roiSense = 1; // kept where the field is at most the threshold
        description.roiThreshold = 0.0f;
    }
    const struct {
        const char* name;
        float field;
        zolib::Point3 expected;
    } cases[] = {{"the voxel inside", -1.0f, voxel}, {"the voxel outside", 1.0f, start}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        structures.field = std::make_shared<UniformField>(c.field);
        const Located located = Locate(0, at.x, at.y);
        ASSERT_TRUE(located.found);
        EXPECT_EQ(located.image, BrightImage());
        EXPECT_LE((located.point - c.expected).Length(), 0.5 + 1e-6);
    }
    // A stored projection records only that it had a region: without the region the bright voxel
    // might lie outside it, so the answer is the point on the frame.
    {
        const std::lock_guard guard(m_projection->GetLock());
        m_projection->GetMipDescription().roiStructure = nullptr;
    }
    const Located unmasked = Locate(0, at.x, at.y);
    ASSERT_NO_FATAL_FAILURE(ExpectThePointOnTheFrame(unmasked, at));
}

// A damaged stack whose images record no pixel spacing gives no direction to search along: the
// answer is the point on the frame.
TEST_F(ProjectionPointLookup, SlicesWithoutPixelSpacingAnswerThePointOnTheFrame)
{
    ProjectPhantom(BrightVoxelPhantom(), "1.2.826.0.1.3680043.9.7433.224.6");
    ASSERT_TRUE(m_projection);
    const zolib::Point2 at = OnFrame(0, BrightVoxel());
    const struct {
        const char* name;
        double columnSpacing;
        double rowSpacing;
    } cases[] = {{"no column spacing", 0.0, 1.0}, {"no row spacing", 1.0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& image : m_images)
            image->SetPixelSpacing(c.columnSpacing, c.rowSpacing);
        const Located located = Locate(0, at.x, at.y);
        ASSERT_NO_FATAL_FAILURE(ExpectThePointOnTheFrame(located, at));
    }
}

// The 20 frames of an Enhanced CT object are images of their own that differ in one dimension:
// the stack they form is rebuilt, and the answer is the line's largest sample of the frame row's
// frame.
TEST_F(ProjectionPointLookup, AnEnhancedCtStackIsRebuiltFromItsFrames)
{
    const importtest::SeriesPtr series = ImportEnhancedCt(20);
    ASSERT_TRUE(series);
    StoreProjectionOf(series);
    ASSERT_TRUE(m_projection);
    const std::int32_t rows = m_projection->GetRows();
    ASSERT_EQ(rows, 20);
    const struct {
        std::int32_t frame;
        double x;
        std::int32_t row;
        bool downColumns;
    } cases[] = {{0, 0.5, 7, true}, {0, 0.37, 15, true}, {18, 0.5, 3, false}, {54, 0.62, 19, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + ", row " + std::to_string(c.row));
        const Located located = Locate(c.frame, c.x, (c.row + 0.5) / rows);
        ASSERT_TRUE(located.found);
        ASSERT_TRUE(located.image);
        EXPECT_EQ(located.series.get(), series.get());
        const std::int32_t k = located.image->GetSopInstanceKey().frame;
        ASSERT_GE(k, 0);
        // The frame row's slice: the stack runs from the largest z down.
        EXPECT_EQ(k, rows - 1 - c.row);
        const ImagePlaneGeometry& plane = *located.image->GetPlaneGeometry();
        const zolib::Point2 start = plane.PatientToImage(FramePoint(c.frame, zolib::Point2{c.x, (c.row + 0.5) / rows}));
        const zolib::Point2 answer = plane.PatientToImage(located.point);
        const auto index = [](double v) { return static_cast<std::int32_t>(std::floor(v * kCtSize)); };
        // The line of the search, and the largest sample on it.
        const std::int32_t fixed = c.downColumns ? index(start.x) : index(start.y);
        std::uint16_t largest = 0;
        for (std::int32_t i = 0; i < kCtSize; ++i)
            largest = std::max(largest, c.downColumns ? EnhancedSample(k, fixed, i) : EnhancedSample(k, i, fixed));
        // The answer lies on a sample of the line that holds the largest value: within half a
        // sample of its centre (walks from the middle of the slice meet the samples at their
        // edges).
        bool onLargest = false;
        for (std::int32_t i = 0; i < kCtSize; ++i) {
            const std::int32_t column = c.downColumns ? fixed : i;
            const std::int32_t row = c.downColumns ? i : fixed;
            if (EnhancedSample(k, column, row) == largest &&
                std::fabs(answer.x * kCtSize - (column + 0.5)) <= 0.5 + 1e-6 &&
                std::fabs(answer.y * kCtSize - (row + 0.5)) <= 0.5 + 1e-6)
                onLargest = true;
        }
        EXPECT_TRUE(onLargest) << "answer " << answer.x * kCtSize << ", " << answer.y * kCtSize << " largest "
                               << largest;
    }
}

class TwoPhaseLookup : public ProjectionPointLookup {
protected:
    static constexpr std::int32_t kPhases = 2;
    static constexpr std::int32_t kSlices = 6;
    static constexpr std::int32_t kSize = 16;
    static constexpr std::int32_t kBrightSlice = 3;

    // Two temporal positions of one Enhanced CT object, each a stack of six 16 x 16 slices 2 mm
    // apart, every frame with its dimension index (temporal position, in-stack position): the
    // bright voxel sits at column 3, row 5 of slice 3 of the second position only. Its series,
    // filed and loaded, or null.
    importtest::SeriesPtr ImportTwoPhases(const std::string& root)
    {
        DcmFileFormat file;
        DcmDataset& data = *file.getDataset();
        data.putAndInsertString(DCM_SOPClassUID, UID_EnhancedCTImageStorage);
        data.putAndInsertString(DCM_SOPInstanceUID, (root + ".3").c_str());
        data.putAndInsertString(DCM_StudyInstanceUID, (root + ".1").c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, (root + ".2").c_str());
        data.putAndInsertString(DCM_PatientID, "LOOKUP-PHASES");
        data.putAndInsertString(DCM_Modality, "CT");
        data.putAndInsertString(DCM_SeriesNumber, "1");
        data.putAndInsertString(DCM_InstanceNumber, "1");
        data.putAndInsertString(DCM_ImageType, "ORIGINAL\\PRIMARY\\AXIAL\\NONE");
        data.putAndInsertString(DCM_NumberOfFrames, std::to_string(kPhases * kSlices).c_str());
        data.putAndInsertUint16(DCM_Rows, kSize);
        data.putAndInsertUint16(DCM_Columns, kSize);
        data.putAndInsertUint16(DCM_SamplesPerPixel, 1);
        data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
        data.putAndInsertUint16(DCM_BitsAllocated, 16);
        data.putAndInsertUint16(DCM_BitsStored, 16);
        data.putAndInsertUint16(DCM_HighBit, 15);
        data.putAndInsertUint16(DCM_PixelRepresentation, 0);
        DcmItem* dimension = nullptr;
        data.findOrCreateSequenceItem(DCM_DimensionIndexSequence, dimension, 0);
        dimension->putAndInsertTagKey(DCM_DimensionIndexPointer, DCM_TemporalPositionIndex);
        dimension->putAndInsertTagKey(DCM_FunctionalGroupPointer, DCM_FrameContentSequence);
        data.findOrCreateSequenceItem(DCM_DimensionIndexSequence, dimension, 1);
        dimension->putAndInsertTagKey(DCM_DimensionIndexPointer, DCM_InStackPositionNumber);
        dimension->putAndInsertTagKey(DCM_FunctionalGroupPointer, DCM_FrameContentSequence);
        DcmItem* shared = nullptr;
        DcmItem* item = nullptr;
        data.findOrCreateSequenceItem(DCM_SharedFunctionalGroupsSequence, shared, 0);
        shared->findOrCreateSequenceItem(DCM_PixelMeasuresSequence, item, 0);
        item->putAndInsertString(DCM_PixelSpacing, "1\\1");
        item->putAndInsertString(DCM_SliceThickness, "2");
        item->putAndInsertString(DCM_SpacingBetweenSlices, "2");
        shared->findOrCreateSequenceItem(DCM_PlaneOrientationSequence, item, 0);
        item->putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
        std::vector<Uint16> pixels(static_cast<std::size_t>(kPhases * kSlices * kSize * kSize), 10);
        for (std::int32_t phase = 1; phase <= kPhases; ++phase) {
            for (std::int32_t slice = 1; slice <= kSlices; ++slice) {
                DcmItem* frame = nullptr;
                data.findOrCreateSequenceItem(DCM_PerFrameFunctionalGroupsSequence, frame, -2);
                frame->findOrCreateSequenceItem(DCM_FrameContentSequence, item, 0);
                const Uint32 values[2] = {static_cast<Uint32>(phase), static_cast<Uint32>(slice)};
                item->putAndInsertUint32Array(DCM_DimensionIndexValues, values, 2);
                frame->findOrCreateSequenceItem(DCM_PlanePositionSequence, item, 0);
                item->putAndInsertString(DCM_ImagePositionPatient,
                                         ("0\\0\\" + std::to_string(2 * (slice - 1))).c_str());
            }
        }
        const std::size_t frameSamples = static_cast<std::size_t>(kSize * kSize);
        const std::size_t brightFrame = static_cast<std::size_t>((kPhases - 1) * kSlices + kBrightSlice);
        pixels[brightFrame * frameSamples + 5 * kSize + 3] = 1000;
        data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
        const std::string path = raw.File("two-phases.dcm");
        if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad()) {
            ADD_FAILURE() << "cannot write " << path;
            return nullptr;
        }
        const auto object = Store(path);
        if (!object) {
            ADD_FAILURE() << "the store refused " << path;
            return nullptr;
        }
        return LoadOnlySeries(root + ".1", {object->GetSOPInstanceUID()});
    }
};

// The frames of the projected phase and the other phase lie at the same positions: only the key
// of the found images with their differing dimension open rebuilds the projected stack.
TEST_F(TwoPhaseLookup, AnEnhancedSourceTakesTheKeyOfItsDifferingDimension)
{
    const importtest::SeriesPtr series = ImportTwoPhases("1.2.826.0.1.3680043.9.7433.224.40");
    ASSERT_TRUE(series);
    ASSERT_EQ(series->GetImageList()->size(), static_cast<std::size_t>(kPhases * kSlices));
    // The second phase's frames, and its bright one.
    std::vector<utility::intrusive_ptr<odm::Image>> second;
    for (const auto& image : *series->GetImageList())
        if (image->GetSopInstanceKey().frame >= kSlices)
            second.push_back(image);
    ASSERT_EQ(second.size(), static_cast<std::size_t>(kSlices));
    utility::intrusive_ptr<odm::Image> bright;
    for (const auto& image : second)
        if (image->GetSopInstanceKey().frame == kSlices + kBrightSlice)
            bright = image;
    ASSERT_TRUE(bright);
    ASSERT_GE(DimensionIndex::SingleDifference(second.front().get(), second.back().get()), 0);

    CMIPCreateInfo request = RequestFor(series);
    request.startImage = bright;
    request.volume = odm::SeriesSubset::FromImagePair(second.front(), second.back());
    StoreProjectionFor(request);
    ASSERT_TRUE(m_projection);
    for (const auto& key : m_projection->GetSourceReferences())
        ASSERT_GE(key.frame, kSlices) << "the projection is of the second phase";

    const zolib::Point3 voxel = bright->GetPlaneGeometry()->ImageToPatient(zolib::Point2{3.5 / kSize, 5.5 / kSize});
    for (const std::int32_t k : {0, 18}) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const Located located = LocateAt(k, voxel);
        ASSERT_TRUE(located.found);
        EXPECT_EQ(located.image, bright);
        EXPECT_LE((located.point - voxel).Length(), 0.5 + 1e-6);
    }
}

// A multi-frame object gives its frames no planes of their own: the projection of it records no
// frame planes, and the lookup answers nothing (the view then takes the point on the frame).
TEST_F(ProjectionPointLookup, AMultiFrameSourceAnswersNothing)
{
    PhantomSpec spec = BrightVoxelPhantom();
    spec.multiFrame = true;
    spec.frameSpacing = spec.sliceGap;
    m_series = ImportPhantom(spec, "1.2.826.0.1.3680043.9.7433.224.30");
    ASSERT_TRUE(m_series);
    ASSERT_TRUE(m_series->GetFirstImage()->IsMultiFrameObject());
    StoreProjectionOf(m_series);
    ASSERT_TRUE(m_projection);
    ASSERT_EQ(m_projection->GetSourceReferences().size(), 1u);
    EXPECT_EQ(m_projection->GetFramePlaneGeometry(18), nullptr);
    const Located located = Locate(18, 0.4, 0.6);
    EXPECT_FALSE(located.found);
    EXPECT_FALSE(located.image);
    EXPECT_FALSE(located.series);
}
}
}
