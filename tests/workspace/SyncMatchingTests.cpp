// Matching synchronised positions: which series can be synchronised, which views of two segments
// face each other at link time, the slice filter of MR secondaries, the re-checks of existing
// links, an MPR secondary following its primary's plane and the hand-over of the primary role.
#include "objectmodel/ImageList_C.h"
#include "settings/BehaviourSettings.h"
#include "settings/CachedGetters.h"
#include "tests/workspace/OneCorrelationRegistrations.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/SyncSeriesFixture.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/ISectionView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace syncmatchingtest {

using workspacetest::AxialPlane;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
using workspacetest::StandInView;
using workspacetest::TestSegment;
using workspacetest::Uid;

// With the normal taken as row cross column, kX and kY give (0, 0, 1) and kY and kDown give (-1,
// 0, 0). The image specs below build their geometry from these directions, and the planes typed by
// hand in the tests use the same two normals.
const zolib::Point3 kX{1.0, 0.0, 0.0};
const zolib::Point3 kY{0.0, 1.0, 0.0};
const zolib::Point3 kDown{0.0, 0.0, -1.0};

// Image normals: axial +z, sagittal -x.
seriesstandin::ImageSpec Oriented(const std::string& uid, std::int32_t number, zolib::Point3 position,
                                  zolib::Point3 row, zolib::Point3 column)
{
    // Axial() fills in the fields the geometry does not touch. Its z of 0.0 has no effect, because
    // position and both directions are overwritten right after.
    seriesstandin::ImageSpec spec = workspacetest::Axial(uid, number, 0.0);
    spec.position = position;
    spec.rowDirection = row;
    spec.columnDirection = column;
    return spec;
}

seriesstandin::ImageSpec AxialAt(const std::string& uid, std::int32_t number, double z)
{
    return Oriented(uid, number, {0.0, 0.0, z}, kX, kY);
}

seriesstandin::ImageSpec SagittalAt(const std::string& uid, std::int32_t number, double x)
{
    return Oriented(uid, number, {x, 0.0, 0.0}, kY, kDown);
}

// An axial image turned by `degrees` about the x axis.
seriesstandin::ImageSpec TiltedAt(const std::string& uid, std::int32_t number, double z, double degrees)
{
    // The column becomes (0, cos, sin), so the normal is (0, -sin, cos) and its dot product with
    // an untilted axial normal is cos(degrees). The tolerances are compared with that number: 2
    // degrees give 0.99939, 3 give 0.99863, 4 give 0.99756, 6 give 0.99452 and 8 give 0.99027.
    const double angle = degrees * 3.14159265358979323846 / 180.0;
    return Oriented(uid, number, {0.0, 0.0, z}, kX, {0.0, std::cos(angle), std::sin(angle)});
}

// The plane of the segment's image at the view's cell, read the segment's way.
zolib::Plane PlaneOfView(const CSegment& segment, const ISegmentView& view)
{
    zolib::Plane plane;
    // A view without a plane marks the test as failed but does not stop it; the caller then goes
    // on with a default-constructed plane.
    EXPECT_TRUE(segment.GetImagePlaneOfView(&view, plane));
    return plane;
}

// A segment whose views carry the planes a test gives them, one view per grid row of column 0,
// and which notes every view whose plane was asked for.
class PlaneRowsSegment : public TestSegment {
public:
    // The planes are independent of the images: the series only supplies the image set and one
    // image to show. A row given as std::nullopt is a view for which no plane can be read. The
    // series needs at least one image, because front() is called on its list.
    PlaneRowsSegment(const SeriesPtr& series, const std::vector<std::optional<zolib::Plane>>& rows)
    {
        Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
        // The vector gets its full size once, before any address is taken. The planes map is keyed
        // by the addresses of its elements, so growing it later would leave those keys dangling.
        views.resize(rows.size());
        for (std::size_t row = 0; row < rows.size(); ++row) {
            StandInView& view = views[row];
            view.segment = this;
            // Each view shows the same first image, so tests must compare planes here and not the
            // images shown.
            view.shown = workspacetest::ImagesOf(series).front();
            Place(view, {0, static_cast<std::int32_t>(row)});
            if (rows[row])
                planes[&view] = *rows[row];
        }
        SetGrid({1, static_cast<std::int32_t>(rows.size())});
    }
    bool GetImagePlaneOfView(const ISegmentView* view, zolib::Plane& plane) const override
    {
        // The request is noted before the lookup, so a view without a plane counts as asked too.
        // Tests use this to prove where a search stopped.
        asked.insert(view);
        const auto found = planes.find(view);
        if (found == planes.end())
            return false;
        // The caller's plane is written only when the view has one; on a false return it keeps its
        // old value.
        plane = found->second;
        return true;
    }

    std::vector<StandInView> views;
    std::map<const ISegmentView*, zolib::Plane> planes;
    // Mutable because the plane query that fills it is const.
    mutable std::set<const ISegmentView*> asked;
};

// One column of the series' images in a pane of `rows` views, each showing its cell's image.
struct StackSegment {
    // The views keep the address of the segment member and the pane keeps the addresses of the
    // views, so an object of this type must not be copied or moved. The segment is declared last
    // and is therefore destroyed first, while the pane and the views added to it still exist.
    StackSegment(const SeriesPtr& series, std::int32_t rows) : views(static_cast<std::size_t>(rows))
    {
        segment.Fill(series);
        segment.RebuildPositionTable(-1, false);
        for (StandInView& view : views) {
            view.segment = &segment;
            view.pane = &pane;
            pane.views.push_back(&view);
        }
        segment.AddPane(pane);
        segment.RebuildViewMap(false);
        // This has to come last: it asks the segment for each view's position, and the segment
        // knows the views only after the pane is added and the view map is built.
        ShowCells();
    }
    // Every view shows what its cell holds now.
    void ShowCells()
    {
        // The shown image is a snapshot that does not follow the segment. After a scroll, a new
        // series or a match, a test has to call this again before it reads planes through the
        // views, or it would work with the images from before.
        for (std::size_t row = 0; row < views.size(); ++row)
            views[row].shown = segment.GetImageAtPosition(segment.GetViewPosition(&views[row]));
    }

    std::vector<StandInView> views;
    workspacetest::StandInPane pane;
    TestSegment segment;
};

// ------------------------------------------------------------------ parallel planes

TEST(SyncPlanes, ParallelMeansAnAbsoluteDotProductStrictlyAboveTheTolerance)
{
    // The cases straddle the drift tolerance of cos(5 degrees) = 0.99619: 0.07 radians give
    // 0.99755 and pass, 0.105 radians give 0.99449 and fail. The zero normal fails even at
    // tolerance 0.0, because its dot product of 0 is not above 0. With a NaN component the dot
    // product is NaN, which compares as not above anything.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        zolib::Point3 first;
        zolib::Point3 second;
        double tolerance;
        bool parallel;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, -1}, kSyncSingleOrientationTolerance, true},                 // either orientation
        {{0, 0, 1}, {0, std::sin(0.07), std::cos(0.07)}, kSyncDriftTolerance, true},    // 4.0 degrees
        {{0, 0, 1}, {0, std::sin(0.105), std::cos(0.105)}, kSyncDriftTolerance, false}, // 6.0 degrees
        {{0, 0, 1}, {0, 0, kSyncMatchingTolerance}, kSyncMatchingTolerance, false},     // equal is not above
        {{0, 0, 0}, {0, 0, 1}, 0.0, false},                                             // zero normal
        {{nan, 0, 1}, {0, 0, 1}, 0.5, false},                                           // not finite
    };
    for (const Case& c : cases)
        EXPECT_EQ(AreParallelWithin(c.first, c.second, c.tolerance), c.parallel)
            << c.first.x << " " << c.first.y << " " << c.first.z << " / " << c.second.y << " " << c.second.z;
    // The three limits are pinned because the angles in the other tests are chosen around them. As
    // angles, 0.965 is about 15.2 degrees, the drift tolerance is 5 degrees and 0.999 is about 2.6
    // degrees. Changing one moves the border between accepted and refused tilts.
    EXPECT_DOUBLE_EQ(kSyncMatchingTolerance, 0.965);
    EXPECT_NEAR(kSyncDriftTolerance, std::cos(5.0 * 3.14159265358979323846 / 180.0), 1e-15);
    EXPECT_DOUBLE_EQ(kSyncSingleOrientationTolerance, 0.999);
}

// ------------------------------------------------------------------ series of imported files

class SyncSeries : public workspacetest::SyncSeriesFixture {};

// The type decides which rule applies. Type 1 compares the planes of the two series and also
// accepts a series linked to itself. Other types ignore the angle between the series, but want two
// different series that each have a single orientation.
TEST_F(SyncSeries, AutomaticLinksAcceptFourDegreesOfTiltAndManualLinksNeedTwoSingleOrientationSeries)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr tilt4 = ImportTiltedCT5N(4.0, "tilt4");
    const SeriesPtr tilt6 = ImportTiltedCT5N(6.0, "tilt6");
    const SeriesPtr mr2 = ImportMR2();
    ASSERT_TRUE(ct5n && tilt4 && tilt6 && mr2);
    // If the import had joined the tilted copies to the original series, the tilt cases would
    // compare a series with itself and prove nothing.
    ASSERT_NE(tilt4, ct5n);

    TestSegment owner;
    CSegmentSyncGroup& group = owner.LeadSyncGroup();
    struct Case {
        std::int32_t type;
        odm::SeriesBase_C* primary;
        odm::SeriesBase_C* secondary;
        bool accepted;
        const char* what;
    };
    // The 4 and 6 degree series lie on either side of the 5 degree limit, so the automatic answers
    // differ. The 6 degree series is then accepted by the manual type, which shows that the tilt
    // does not count there. Type 3 is checked with a pair that type 1 accepts as well, and a
    // missing series on either side is refused.
    const Case cases[] = {
        {1, ct5n.get(), tilt4.get(), true, "4 degrees apart"},
        {1, ct5n.get(), tilt6.get(), false, "6 degrees apart"},
        {1, ct5n.get(), ct5n.get(), true, "automatic within one series"},
        {1, ct5n.get(), mr2.get(), true, "MR2's axial image"},
        {1, nullptr, ct5n.get(), false, "no primary series"},
        {2, ct5n.get(), ct5n.get(), false, "manual within one series"},
        {2, ct5n.get(), tilt6.get(), true, "manual between two single-orientation series"},
        {2, ct5n.get(), mr2.get(), false, "manual with three orientations"},
        {3, ct5n.get(), tilt4.get(), true, "an unknown type is manual"},
        {2, ct5n.get(), nullptr, false, "no secondary series"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(group.CanSynchroniseSeries(c.type, c.primary, c.secondary), c.accepted) << c.what;

    // The index names the first image of the secondary's list that faces one of the primary's.
    std::int32_t index = -1;
    // The index argument is optional, and the table above leaves it out. It starts at -1 so that a
    // call which accepts the series but never writes the index fails the range check below.
    ASSERT_TRUE(group.CanSynchroniseSeries(1, ct5n.get(), mr2.get(), &index));
    const auto images = workspacetest::ImagesOf(mr2);
    ASSERT_GE(index, 0);
    ASSERT_LT(static_cast<std::size_t>(index), images.size());
    zolib::Plane plane;
    ASSERT_TRUE(CSegment::GetImagePlane(images[static_cast<std::size_t>(index)], plane));
    // The absolute value accepts a normal pointing either way along z. CT5N is axial, so this
    // shows that the index picked the facing image and not just the first one in MR2's list.
    EXPECT_NEAR(std::abs(plane.C()), 1.0, 1e-6) << "the axial image of MR2";
}

// A series with more than one image direction must be refused, or a manual link could later pair
// views whose planes have nothing in common. Localizers are left out of that judgement, so their
// presence in a list does not change the answer for the slices.
TEST_F(SyncSeries, RadialAndThreeOrientationSeriesAreNotSingleOrientationWhileALocalizerDoesNotCount)
{
    const SeriesPtr mr700 = ImportMR700();
    const SeriesPtr mr2 = ImportMR2();
    ASSERT_TRUE(mr700 && mr2);
    EXPECT_FALSE(IsSingleOrientationSeries(mr700.get()));
    EXPECT_FALSE(IsSingleOrientationSeries(mr2.get()));

    // The study model files localizers in series of their own: CT5N's slices and CT2N's two
    // localizers of the same study are put in one list here.
    SeriesPtr ct5n;
    SeriesPtr ct2n;
    ImportCT5NWithCT2N(ct5n, ct2n);
    ASSERT_TRUE(ct5n && ct2n);
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr withLocalizer = keeper.NewSeries();
    for (const SeriesPtr& part : {ct5n, ct2n})
        for (const ImagePtr& image : workspacetest::ImagesOf(part))
            ASSERT_GE(withLocalizer->AddImage(image, false), 0);
    const auto images = workspacetest::ImagesOf(withLocalizer);
    // The list is checked before it is judged: seven images, of which two are localizers and five
    // are slices. Without these checks the last expectation could pass on a list that holds no
    // localizer at all.
    ASSERT_EQ(images.size(), 7u);
    std::size_t localizers = 0;
    for (const ImagePtr& image : images)
        localizers += image->IsLocalizer() ? 1 : 0;
    ASSERT_EQ(localizers, 2u);
    EXPECT_TRUE(IsSingleOrientationSeries(ct5n.get()));
    EXPECT_TRUE(IsSingleOrientationSeries(withLocalizer.get()));
}

// A filter asks only for what its source image had. Something the filter lacks is not compared,
// while something it asks for and the image lacks is a mismatch. The three sources below, MR with
// a name, MR without one and CT, cover the different combinations.
TEST_F(SyncSeries, TheSliceFilterKeepsTheSequenceNameAndEchoTimeOfMrImagesOnly)
{
    const SeriesPtr mr2 = ImportMR2();
    const SeriesPtr mr700 = ImportMR700();
    // The copies get a Sequence Name (0018,0024) inserted, and their Series and Study Instance
    // UIDs replaced so that they form a series apart from MR2. Their geometry and echo time stay
    // those of the MR2 files, so the name is the difference that matters to the filter.
    const SeriesPtr named = ImportModifiedCopies(workspacetest::kMR2Folder, workspacetest::kMR2Files, "named",
                                                 "-i '(0018,0024)=*fl3d1' -m '(0020,000e)=1.2.826.0.1.3680043.10.543."
                                                 "7.9.1' -m '(0020,000d)=1.2.826.0.1.3680043.10.543.7.9.2'");
    const SeriesPtr ct5n = ImportCT5N();
    ASSERT_TRUE(mr2 && mr700 && named && ct5n);
    // Returns the first image whose normal lies within about 8 degrees of the z axis, in either
    // direction, or a null pointer if there is none. The assertion on the results below catches
    // the null case.
    const auto axialOf = [](const SeriesPtr& series) {
        for (const ImagePtr& image : workspacetest::ImagesOf(series)) {
            zolib::Plane plane;
            if (CSegment::GetImagePlane(image, plane) && std::abs(plane.C()) > 0.99)
                return image;
        }
        return ImagePtr();
    };
    const ImagePtr mr2Axial = axialOf(mr2);
    const ImagePtr namedAxial = axialOf(named);
    const ImagePtr mr700First = workspacetest::ImagesOf(mr700).front();
    const ImagePtr ctAxial = workspacetest::ImagesOf(ct5n).front();
    ASSERT_TRUE(mr2Axial && namedAxial && ctAxial);

    // An MR image that has all three properties fills the whole filter. The name must come back
    // exactly as inserted, including the leading asterisk, and 12.5 is read from the image, as the
    // options of the import do not touch the echo time.
    SyncSliceFilter fromNamed;
    fromNamed.Capture(namedAxial);
    EXPECT_TRUE(fromNamed.hasNormal);
    EXPECT_TRUE(fromNamed.hasSequenceName);
    EXPECT_EQ(fromNamed.sequenceName, L"*fl3d1");
    EXPECT_TRUE(fromNamed.hasEchoTime);
    EXPECT_DOUBLE_EQ(fromNamed.echoTime, 12.5);

    SyncSliceFilter fromCt;
    fromCt.Capture(ctAxial);
    EXPECT_TRUE(fromCt.hasNormal);
    EXPECT_FALSE(fromCt.hasSequenceName);
    EXPECT_FALSE(fromCt.hasEchoTime) << "only MR images give a sequence name and an echo time";

    SyncSliceFilter fromMr2;
    fromMr2.Capture(mr2Axial);
    // The MR2 files carry no sequence name, so the flag stays false and the filter accepts images
    // with any name. That is what the case of namedAxial against this filter relies on.
    EXPECT_FALSE(fromMr2.hasSequenceName);
    EXPECT_TRUE(fromMr2.hasEchoTime);

    const SyncSliceFilter empty;
    struct Case {
        const SyncSliceFilter* filter;
        ImagePtr image;
        bool skipOrientation;
        bool matches;
        const char* what;
    };
    // Where a refusal must come from the name or the echo time, the orientation check is skipped
    // so that it cannot be the cause. The same radial image is tried with and without the check,
    // which isolates the orientation. A null image is refused even by the empty filter, which
    // accepts any real image.
    const Case cases[] = {
        {&fromNamed, mr2Axial, true, false, "an image without a sequence name"},
        {&fromNamed, namedAxial, false, true, "the image itself"},
        {&fromMr2, namedAxial, false, true, "a name the filter does not ask for"},
        {&fromMr2, mr700First, true, false, "another echo time"},
        {&fromCt, mr2Axial, false, true, "axial, with no name or echo asked"},
        {&fromCt, workspacetest::ImagesOf(mr700).back(), false, false, "a radial plane across the axial normal"},
        {&fromCt, workspacetest::ImagesOf(mr700).back(), true, true, "orientation skipped"},
        {&empty, mr700First, false, true, "an empty filter"},
        {&empty, nullptr, true, false, "no image"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.filter->Matches(c.image, c.skipOrientation), c.matches) << c.what;

    // Capturing from no image clears a filter that was full, so a filter can be used again without
    // keeping demands from its earlier source.
    fromNamed.Capture(nullptr);
    EXPECT_FALSE(fromNamed.hasNormal || fromNamed.hasSequenceName || fromNamed.hasEchoTime);
}

// ------------------------------------------------------------------ synthetic series

TEST(SyncOrientation, TheFirstImageThatTakesPartIsTheReferenceWhateverItsPlane)
{
    // The series differ in which image becomes the reference and how far the others lean from it.
    // The limit is 0.999, about 2.6 degrees, which is why 2 and 3 degrees are used.
    workspacetest::SeriesKeeper keeper;
    struct Case {
        std::vector<seriesstandin::ImageSpec> specs;
        bool single;
        const char* what;
    };
    std::vector<Case> cases;
    // With no image there is nothing that disagrees, so the answer is true.
    cases.push_back({{}, true, "an empty series"});
    // An image through the origin must still serve as the reference. If it were skipped because
    // its offset is 0, the two sagittal images would be left, they agree with each other, and the
    // answer would wrongly be true.
    cases.push_back(
        {{AxialAt(Uid("so1", 1), 1, 0.0), SagittalAt(Uid("so1", 2), 2, 1.0), SagittalAt(Uid("so1", 3), 3, 2.0)},
         false,
         "an axial image through z = 0 first"});
    // The image turned by 3 degrees gives a dot product of 0.99863 with the first one, just below
    // 0.999, so a single leaning image is enough for a refusal.
    cases.push_back(
        {{AxialAt(Uid("so2", 1), 1, 0.0), AxialAt(Uid("so2", 2), 2, 1.0), TiltedAt(Uid("so2", 3), 3, 2.0, 3.0)},
         false,
         "one image 3 degrees off"});
    // At 2 degrees the dot product is 0.99939, just above the limit, so the small tilt is
    // tolerated.
    cases.push_back(
        {{AxialAt(Uid("so3", 1), 1, 0.0), AxialAt(Uid("so3", 2), 2, 1.0), TiltedAt(Uid("so3", 3), 3, 2.0, 2.0)},
         true,
         "one image 2 degrees off"});
    // An image without a position has no plane to compare and must not count against the series.
    // The localizer after it is sagittal: without its flag it would stand at a right angle to the
    // axial slices and turn the answer to false.
    auto withoutPlane = workspacetest::Axial(Uid("so4", 3), 3, std::nullopt);
    auto localizer = SagittalAt(Uid("so4", 4), 4, 5.0);
    localizer.localizer = true;
    cases.push_back({{AxialAt(Uid("so4", 1), 1, 0.0), AxialAt(Uid("so4", 2), 2, 1.0), withoutPlane, localizer},
                     true,
                     "an image without geometry and a localizer"});
    for (const Case& c : cases)
        EXPECT_EQ(IsSingleOrientationSeries(keeper.SeriesOf(c.specs).get()), c.single) << c.what;
}

// Pairs are rated by how many rows apart the two views are. A later pair replaces the best one
// only when it is strictly nearer, so on a tie the result depends on the order of the primary's
// rows, and that order must be kept.
TEST(SyncViewPairs, AnEarlierPrimaryRowKeepsItsPairAgainstAnEquallyDistantOne)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr primarySeries =
        keeper.SeriesOf({AxialAt(Uid("bp1", 1), 1, 0.0), SagittalAt(Uid("bp1", 2), 2, 0.0)});
    const SeriesPtr secondarySeries =
        keeper.SeriesOf({AxialAt(Uid("bp2", 1), 1, 10.0), SagittalAt(Uid("bp2", 2), 2, 5.0)});
    const zolib::Plane axial = AxialPlane(0.0);
    const zolib::Plane sagittal(-1.0, 0.0, 0.0, 0.0);
    // The coronal plane is at right angles to both the axial and the sagittal one. It fills rows 0
    // and 3 of the secondary with views that face nothing in the primary.
    const zolib::Plane coronal(0.0, 1.0, 0.0, 0.0);
    const zolib::Plane secondaryAxial = AxialPlane(10.0);
    const zolib::Plane secondarySagittal(-1.0, 0.0, 0.0, 5.0);
    // Primary row 0 (axial) faces secondary row 1; row 1 (sagittal) faces row 2: both one row away.
    PlaneRowsSegment primary(primarySeries, {axial, sagittal});
    PlaneRowsSegment secondary(secondarySeries, {coronal, secondaryAxial, secondarySagittal, coronal});
    TestSegment owner;
    // The group belongs to a third segment and has no link recorded. The search works on the two
    // segments it is given and leaves its result for the primary in the group's own reference
    // fields.
    CSegmentSyncGroup& group = owner.LeadSyncGroup();

    zolib::Plane matched;
    SyncSliceFilter filter;
    ASSERT_TRUE(group.FindBestViewPair(&primary, &secondary, 1, matched, &filter));
    // The primary's side of the pair is stored in the group and the secondary's side comes back
    // through the argument. Both must come from the same pair, so they are checked together here
    // and after the pin.
    EXPECT_EQ(group.referencePlane, axial);
    EXPECT_EQ(matched, secondaryAxial);
    EXPECT_EQ(group.referenceSeries, primarySeries);

    // A pinned candidate is passed over; the sagittal pair of row 1 is then the nearest.
    secondary.views[1].pinState = PinState::ByUser;
    ASSERT_TRUE(group.FindBestViewPair(&primary, &secondary, 1, matched, &filter));
    // Primary row 0 now has no free view that faces it, so it gives no pair at all. Row 1 against
    // secondary row 2, one row apart, is what remains.
    EXPECT_EQ(group.referencePlane, sagittal);
    EXPECT_EQ(matched, secondarySagittal);
}

// Rows 0 and 1 of the primary are axial and face nothing in the secondary, and row 2 has no plane.
// Row 3 meets a sagittal view in the same row, a distance of 0 that cannot be beaten. Row 4 would
// give an equally exact coronal pair, but it must not even be asked for its plane.
TEST(SyncViewPairs, APairAtDistanceZeroEndsTheSearch)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr primarySeries =
        keeper.SeriesOf({AxialAt(Uid("bz1", 1), 1, 0.0), SagittalAt(Uid("bz1", 2), 2, 0.0)});
    const SeriesPtr secondarySeries = keeper.SeriesOf({SagittalAt(Uid("bz2", 1), 1, 3.0)});
    const zolib::Plane sagittal(-1.0, 0.0, 0.0, 0.0);
    const zolib::Plane coronal(0.0, 1.0, 0.0, 0.0);
    const zolib::Plane secondarySagittal(-1.0, 0.0, 0.0, 3.0);
    PlaneRowsSegment primary(primarySeries, {AxialPlane(0.0), AxialPlane(1.0), std::nullopt, sagittal, coronal});
    PlaneRowsSegment secondary(secondarySeries,
                               {secondarySagittal, secondarySagittal, secondarySagittal, secondarySagittal, coronal});
    TestSegment owner;
    CSegmentSyncGroup& group = owner.LeadSyncGroup();

    zolib::Plane matched;
    // The slice filter is optional; with a null pointer the pair is found all the same.
    ASSERT_TRUE(group.FindBestViewPair(&primary, &secondary, 1, matched, nullptr));
    EXPECT_EQ(group.referencePlane, sagittal);
    EXPECT_EQ(matched, secondarySagittal);
    EXPECT_FALSE(primary.asked.contains(&primary.views[4])) << "the row after the exact pair is not looked at";

    // A manual link (between single-orientation series) pairs any orientation: the view of the
    // first primary row's own row ends the search at once.
    const SeriesPtr axialSeries = keeper.SeriesOf({AxialAt(Uid("bz3", 1), 1, 0.0), AxialAt(Uid("bz3", 2), 2, 1.0)});
    // The series is a new one because the first primary series mixes axial and sagittal images and
    // so fails the single-orientation rule of manual links. The planes of the views are the same
    // as before, which leaves the series and the link type as the difference.
    PlaneRowsSegment manualPrimary(axialSeries, {AxialPlane(0.0), AxialPlane(1.0), std::nullopt, sagittal, coronal});
    ASSERT_TRUE(group.FindBestViewPair(&manualPrimary, &secondary, 2, matched, nullptr));
    EXPECT_EQ(group.referencePlane, AxialPlane(0.0));
    EXPECT_EQ(matched, secondarySagittal);
    // Comparing the whole set proves both halves at once: row 0 was asked, and no later row was.
    EXPECT_EQ(manualPrimary.asked, (std::set<const ISegmentView*>{&manualPrimary.views[0]}));
}

// Here the secondary has images but no views, so there is nothing on screen to pair with. The
// match has to be found among the images in its cells, and a later parallel image replaces an
// earlier one.
TEST(SyncViewPairs, WithoutAFacingViewTheLastParallelImageOfTheSecondaryWins)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr primarySeries = keeper.SeriesOf(workspacetest::AxialStack("cm1", 3, 1.0));
    const SeriesPtr secondarySeries = keeper.SeriesOf(
        {AxialAt(Uid("cm2", 1), 1, 4.0), SagittalAt(Uid("cm2", 2), 2, 1.0), AxialAt(Uid("cm2", 3), 3, 6.0)});
    const SeriesPtr sagittalSeries =
        keeper.SeriesOf({SagittalAt(Uid("cm3", 1), 1, 1.0), SagittalAt(Uid("cm3", 2), 2, 2.0)});
    StackSegment primary(primarySeries, 1);
    TestSegment secondary;
    secondary.Fill(secondarySeries);
    TestSegment owner;
    CSegmentSyncGroup& group = owner.LeadSyncGroup();

    zolib::Plane matched;
    SyncSliceFilter filter;
    ASSERT_TRUE(group.CompleteMatch(&primary.segment, AxialPlane(0.0), &secondary, nullptr, 1, matched, &filter));
    // The expected plane is found by walking the cells in the segment's own order and overwriting
    // the result each time. The test therefore does not depend on how the segment sorts its
    // images.
    zolib::Plane last;
    secondary.ForEachCellImage([&](const ImagePtr& image) {
        zolib::Plane plane;
        if (CSegment::GetImagePlane(image, plane) && std::abs(plane.C()) > 0.99)
            last = plane;
    });
    EXPECT_EQ(matched, last);
    // The filter is taken from the matched image also on this path, so later slices can be checked
    // against it.
    EXPECT_TRUE(filter.hasNormal);

    // No image of a sagittal secondary faces an axial primary.
    TestSegment sagittalSegment;
    sagittalSegment.Fill(sagittalSeries);
    // The sagittal and axial normals have a dot product of 0, far below any tolerance, and a
    // search that finds no image reports false.
    EXPECT_FALSE(
        group.CompleteMatch(&primary.segment, AxialPlane(0.0), &sagittalSegment, nullptr, 1, matched, &filter));
    // A manual link between different series takes any image.
    EXPECT_TRUE(group.CompleteMatch(&primary.segment, AxialPlane(0.0), &sagittalSegment, nullptr, 2, matched, &filter));
    // The earlier axial match had an A of 0 and the same variable is passed again, so a value near
    // 1 shows that this call wrote a sagittal plane.
    EXPECT_NEAR(std::abs(matched.A()), 1.0, 1e-9);
}

// ------------------------------------------------------------------ matching a link at a cell

TEST(SyncMatchLink, TheSecondaryViewNearestToThePrimaryViewsRowFacesIt)
{
    // Each stack has four images and three views, so the views show rows 0 to 2 and the last image
    // stays off screen. The primary view in row 2 is used because the search can then move away
    // from its row in one direction only.
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr primarySeries = keeper.SeriesOf(workspacetest::AxialStack("ml1", 4, 1.0));
    const SeriesPtr secondarySeries = keeper.SeriesOf(workspacetest::AxialStack("ml2", 4, 1.0, 0.5));
    StackSegment primary(primarySeries, 3);
    StackSegment secondary(secondarySeries, 3);
    TestSegment owner;
    CSegmentSyncGroup& group = owner.LeadSyncGroup();

    const PackedPosition cell = primary.segment.GetViewPosition(&primary.views[2]);
    zolib::Plane plane;
    SeriesPtr series;
    SyncSliceFilter filter;
    ASSERT_TRUE(
        group.MatchLink(&primary.segment, &primary.views[2], cell, &secondary.segment, 1, plane, series, &filter));
    // The results come back in several places: the primary's plane and series in the group, the
    // secondary's plane, series and filter through the arguments. They must all describe the one
    // pair of row 2.
    EXPECT_EQ(group.referencePlane, PlaneOfView(primary.segment, primary.views[2]));
    EXPECT_EQ(group.referenceSeries, primarySeries);
    EXPECT_EQ(series, secondarySeries);
    EXPECT_EQ(plane, PlaneOfView(secondary.segment, secondary.views[2]));
    // The filter must accept the image it was taken from, with the orientation checked as well.
    EXPECT_TRUE(filter.Matches(secondary.views[2].shown, false));

    // The view of the same row is pinned: the row above wins over the row below.
    secondary.views[2].pinState = PinState::ByOtherView;
    ASSERT_TRUE(
        group.MatchLink(&primary.segment, &primary.views[2], cell, &secondary.segment, 1, plane, series, &filter));
    // With row 2 pinned, the view in row 1 is one row away and the one in row 0 is two rows away,
    // so row 1 is taken.
    EXPECT_EQ(plane, PlaneOfView(secondary.segment, secondary.views[1]));
}

// A refused match is not an error of the call: Resync still returns true, and the outcome is found
// in the link's own flag. Either side in MATRIX mode prevents the match, whatever the link type.
TEST(SyncMatchLink, TheMatrixModeAndAManualLinkInsideOneSeriesAreRefused)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr first = keeper.SeriesOf(workspacetest::AxialStack("mx1", 3, 1.0));
    const SeriesPtr second = keeper.SeriesOf(workspacetest::AxialStack("mx2", 3, 1.0, 0.25));
    struct Case {
        SegmentDisplayMode primaryMode;
        SegmentDisplayMode secondaryMode;
        std::int32_t type;
        bool sameSeries;
        bool synced;
        const char* what;
    };
    const Case cases[] = {
        {SegmentDisplayMode::Stack, SegmentDisplayMode::Stack, 1, false, true, "automatic"},
        {SegmentDisplayMode::Stack, SegmentDisplayMode::Stack, 2, false, true, "manual"},
        {SegmentDisplayMode::Stack, SegmentDisplayMode::Matrix, 1, false, false, "secondary in MATRIX mode"},
        {SegmentDisplayMode::Matrix, SegmentDisplayMode::Stack, 2, false, false, "primary in MATRIX mode"},
        {SegmentDisplayMode::Stack, SegmentDisplayMode::Stack, 2, true, false, "manual inside one series"},
        {SegmentDisplayMode::Stack, SegmentDisplayMode::All, 1, true, true, "automatic inside one series"},
    };
    for (const Case& c : cases) {
        StackSegment primary(first, 2);
        StackSegment secondary(c.sameSeries ? first : second, 2);
        primary.segment.SetMode(c.primaryMode);
        secondary.segment.SetMode(c.secondaryMode);
        CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
        // The link is recorded with the opposite of the expected answer. A Resync that left the
        // flag alone would therefore fail in each case, for refusals as well as for matches.
        group.RecordLink(secondary.segment, c.type, !c.synced);
        EXPECT_TRUE(
            group.Resync(&primary.segment, &secondary.segment, PackedPosition::None(), PackedPosition::None(), false));
        EXPECT_EQ(group.IsLinkSynced(&secondary.segment), c.synced) << c.what;
        // The link is taken away while both segments still exist; the secondary is destroyed
        // before the primary that leads the group.
        group.RemoveLinkWithoutUpdate(secondary.segment);
    }
}

// ------------------------------------------------------------------ re-matching manual links

TEST(SyncResync, AManualLinkKeepsItsFlagWhenNoPrimaryCellIsNamed)
{
    // Both orientations are run because the offset of a plane lies along a different axis in each,
    // and the sign of the normal differs too.
    struct Case {
        bool sagittal;
        const char* what;
    };
    for (const Case c : {Case{true, "sagittal"}, Case{false, "axial"}}) {
        SCOPED_TRACE(c.what);
        workspacetest::SeriesKeeper keeper;
        std::vector<seriesstandin::ImageSpec> firstSpecs;
        std::vector<seriesstandin::ImageSpec> secondSpecs;
        // The first series lies at 0, 2, 4 and 6 and the second at 0.5, 2.5, 4.5 and 6.5. No two
        // planes coincide, so a plane taken from the wrong side would show up in the comparisons.
        for (std::int32_t i = 0; i < 4; ++i) {
            firstSpecs.push_back(c.sagittal ? SagittalAt(Uid("fs1", i + 1), i + 1, i * 2.0)
                                            : AxialAt(Uid("fs1", i + 1), i + 1, i * 2.0));
            secondSpecs.push_back(c.sagittal ? SagittalAt(Uid("fs2", i + 1), i + 1, i * 2.0 + 0.5)
                                             : AxialAt(Uid("fs2", i + 1), i + 1, i * 2.0 + 0.5));
        }
        StackSegment primary(keeper.SeriesOf(firstSpecs), 2);
        StackSegment secondary(keeper.SeriesOf(secondSpecs), 2);
        CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
        group.RecordLink(secondary.segment, SyncLink::kManual, false);
        group.Resync(&primary.segment, &secondary.segment, PackedPosition::None(), PackedPosition::None(), false);
        ASSERT_TRUE(group.IsLinkSynced(&secondary.segment)) << "matched at linking";
        // Kept so that the later re-checks can be told apart from a new match: the flag alone
        // would be true after either.
        const zolib::Plane linkPlane = group.GetLinkPlane(&secondary.segment);
        secondary.ShowCells();

        // Re-checked the way a removal of images or a change of display mode does it.
        group.Resync(&primary.segment, &secondary.segment, PackedPosition::None(), PackedPosition::None(), true);
        EXPECT_TRUE(group.IsLinkSynced(&secondary.segment));
        group.ResyncManualLinks();
        EXPECT_TRUE(group.IsLinkSynced(&secondary.segment));
        EXPECT_EQ(group.GetLinkPlane(&secondary.segment), linkPlane) << "nothing was matched again";

        // The primary loses an image it does not show.
        const auto shownBefore = primary.views[0].shown;
        // The primary has four images and two views, so the last image is off screen. A result of
        // 0 or more means the image was found and removed, without which the next checks would
        // test nothing.
        ASSERT_GE(primary.segment.RemoveImageFromSet(workspacetest::ImagesOf(primary.segment.GetSeries()).back()), 0);
        EXPECT_TRUE(group.IsLinkSynced(&secondary.segment));
        // Taking an image from the end must not shift the cells before it, so the view's cell
        // still holds the same image.
        EXPECT_EQ(primary.segment.GetImageAtPosition(primary.segment.GetViewPosition(&primary.views[0])), shownBefore);
        primary.ShowCells();

        // With a cell the two planes are read and still parallel to those of the link.
        const PackedPosition cell = primary.segment.GetViewPosition(&primary.views[1]);
        // The pair {0, 1} is the place of the view in the grid, column 0 and row 1, and the cell
        // is the position it shows. Naming a cell makes the call compare planes, where the calls
        // above had none to read.
        group.Resync(&primary.segment, &secondary.segment, {0, 1}, cell, false);
        EXPECT_TRUE(group.IsLinkSynced(&secondary.segment));
    }
}

// Carries planes between two series: unchanged, or turned onto the axial orientation.
class PlaneCorrelation final : public odm::CorrelationBase_C {
public:
    explicit PlaneCorrelation(bool toAxial) : odm::CorrelationBase_C("1.2.3.1", "1.2.3.2", 1), m_toAxial(toAxial) {}
    zolib::Plane MapPlane(const zolib::Plane& plane) const override
    {
        // Only the normal is replaced and D is kept, so a tilted plane comes out axial with its
        // old offset. In the unchanged form the tilt passes through and has to be noticed by the
        // caller.
        return m_toAxial ? zolib::Plane(0.0, 0.0, 1.0, plane.D()) : plane;
    }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override { return point; }
    zolib::Transformation3 GetTransformation() const override { return {}; }
    std::int32_t GetType() const override { return 1; }

private:
    bool m_toAxial;
};

// Eight degrees give a dot product of 0.99027, above the matching tolerance of 0.965 but below the
// drift tolerance of 0.99619. A registration alone does not help: the secondary's plane, once
// carried over to the linked series, must also be parallel to the plane of the link.
TEST(SyncResync, AManualSecondaryShowingAnotherSeriesNeedsARegistrationThatKeepsItsPlane)
{
    using Registrations = workspacetest::OneCorrelationRegistrations;
    struct Case {
        int correlation; // 0 none, 1 unchanged planes, 2 planes turned onto the axial orientation
        bool synced;
        const char* what;
    };
    for (const Case c : {Case{0, false, "no registration"}, Case{1, false, "the tilt stays"},
                         Case{2, true, "the registration takes the tilt away"}}) {
        SCOPED_TRACE(c.what);
        workspacetest::SeriesKeeper keeper;
        StackSegment primary(keeper.SeriesOf(workspacetest::AxialStack("rg1", 4, 2.0)), 2);
        StackSegment secondary(keeper.SeriesOf(workspacetest::AxialStack("rg2", 4, 2.0, 0.5)), 2);
        // Read before the segment is filled again, because afterwards GetSeries returns the tilted
        // series. The registration needs both: it leads from the series shown now to the one that
        // was linked.
        const SeriesPtr linkedSeries = secondary.segment.GetSeries();
        CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
        group.RecordLink(secondary.segment, SyncLink::kManual, false);
        group.Resync(&primary.segment, &secondary.segment, PackedPosition::None(), PackedPosition::None(), false);
        ASSERT_TRUE(group.IsLinkSynced(&secondary.segment));

        // The secondary now shows a series tilted by 8 degrees.
        std::vector<seriesstandin::ImageSpec> tilted;
        for (std::int32_t i = 0; i < 4; ++i)
            tilted.push_back(TiltedAt(Uid("rg3", i + 1), i + 1, i * 2.0, 8.0));
        const SeriesPtr tiltedSeries = keeper.SeriesOf(tilted);
        secondary.segment.Fill(tiltedSeries);
        // The table still describes the old images until it is rebuilt, and ShowCells reads the
        // cells through it, so the order of these calls matters.
        secondary.segment.RebuildPositionTable(-1, false);
        secondary.ShowCells();
        if (c.correlation != 0)
            Registrations::Install(
                tiltedSeries.get(), linkedSeries.get(),
                utility::intrusive_ptr<odm::CorrelationBase_C>(new PlaneCorrelation(c.correlation == 2)));

        const PackedPosition cell = primary.segment.GetViewPosition(&primary.views[0]);
        group.Resync(&primary.segment, &secondary.segment, {0, 0}, cell, false);
        EXPECT_EQ(group.IsLinkSynced(&secondary.segment), c.synced);
        // The registration is installed through static calls and would outlast this pass of the
        // loop. No assertion that leaves the test stands between Install and here, so it is always
        // taken out before the next case.
        if (c.correlation != 0)
            Registrations::Uninstall();
        group.RemoveLinkWithoutUpdate(secondary.segment);
    }
}

// ------------------------------------------------------------------ an MPR secondary follows

// The section side of a view with a plane of its own, which notes the planes it is given.
class PlaneSectionView : public StandInView, public ISectionView {
public:
    zolib::Plane GetSectionPlane() const override { return plane; }
    std::int32_t GetSectionOrientation() const override { return 3; }
    void GetLinePoints(zolib::Point3&, zolib::Point3&) const override {}
    // Null unless a test sets it. With a keeper present, a plane can reach the section through the
    // keeper instead of directly, and the counters on both classes tell the two ways apart.
    COrthogonaler* GetOrthogonalGroup() const override { return group; }
    void ResetOrientation() override {}
    void GetCornerPoints(zolib::Point3& first, zolib::Point3& second) const override
    {
        first = corners[0];
        second = corners[1];
    }
    // Corners count as given only when both pointers are set. The plane is stored, so later plane
    // queries of the segment answer with the new position.
    void SetSectionPlane(const zolib::Plane& value, bool force, const zolib::Point3* first,
                         const zolib::Point3* second) override
    {
        plane = value;
        forced = force;
        withCorners = first && second;
        ++placements;
    }

    zolib::Plane plane;
    zolib::Point3 corners[2];
    COrthogonaler* group = nullptr;
    // Starts as true so that finding it false proves that a placement really passed false.
    bool forced = true;
    bool withCorners = false;
    int placements = 0;
};

// Notes the plane and reports success but does not pass it on to the section. A placement through
// the keeper therefore leaves the view's own counter alone, and each route can be counted
// separately.
class RecordingKeeper : public COrthogonaler {
public:
    bool SetSectionPlane(ISectionView&, const zolib::Plane& value, const zolib::Point3* first,
                         const zolib::Point3* second) override
    {
        plane = value;
        withCorners = first && second;
        ++placements;
        return true;
    }
    zolib::Plane plane;
    bool withCorners = false;
    int placements = 0;
};

// The MPR kind as synchronisation sees it: one section view, whose plane answers plane queries.
class SectionSegment : public TestSegment {
public:
    SectionSegment()
    {
        m_isMprKind = true;
        view.segment = this;
        // The view has no image. The plane queries are overridden below to answer from the section
        // itself, and IsViewEmpty returns false so that the view is not passed over for lack of an
        // image.
        view.shown = nullptr;
        Place(view, {0, 0});
        SetGrid({1, 1});
    }
    bool GetImagePlaneOfView(const ISegmentView* asked, zolib::Plane& plane) const override
    {
        if (asked != &view)
            return false;
        plane = view.plane;
        return true;
    }
    // Every position gives the plane of the one view, since a section has no stack of cells behind
    // it.
    bool GetImagePlaneAtPosition(PackedPosition, zolib::Plane& plane) const override
    {
        return GetImagePlaneOfView(&view, plane);
    }
    bool IsViewEmpty(const ISegmentView*) const override { return false; }
    // Counts the request instead of updating the views.
    void UpdateAllViews(bool, bool) override { ++updates; }

    PlaneSectionView view;
    int updates = 0;
};

// A manual link keeps the distance between the two sides. The secondary gets the difference
// between the primary's new and old offsets added to its own D, while its normal stays as it was,
// here 0.02 radians off the primary's.
TEST(SyncMprFollowing, AManualSecondaryMovesByThePrimarysChangeOfOffsetAndKeepsItsOrientation)
{
    workspacetest::SeriesKeeper keeper;
    StackSegment primary(keeper.SeriesOf(workspacetest::AxialStack("mpr1", 12, 1.0)), 1);
    SectionSegment secondary;
    const zolib::Plane tilted(0.0, std::sin(0.02), std::cos(0.02), -10.0);
    secondary.view.plane = tilted;
    CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
    // No Resync runs in this test. The link is recorded as already synchronised, and the two
    // planes a match would have stored, the group's reference and the link's own, are set by hand.
    group.RecordLink(secondary, SyncLink::kManual, true);
    zolib::Plane shownPlane = PlaneOfView(primary.segment, primary.views[0]);
    group.referencePlane = shownPlane;
    // This is a copy, so setting its plane does not change the link kept in the group. The copy is
    // what gets passed to ApplyPrimaryPosition.
    SyncLink link = group.GetLinks().front();
    link.plane = tilted;

    // The primary steps 5 mm along its normal.
    primary.segment.SetScroll({0, 5});
    // Without this the view would still show the image from before the scroll, and the difference
    // in offsets would be 0.
    primary.ShowCells();
    const zolib::Plane moved = PlaneOfView(primary.segment, primary.views[0]);
    group.ApplyPrimaryPosition(link);
    EXPECT_EQ(secondary.view.placements, 1);
    EXPECT_FALSE(secondary.view.forced);
    EXPECT_FALSE(secondary.view.withCorners);
    // The primary's D changes by 5 in one direction or the other, so the secondary goes from -10
    // to -15 or -5. The formula fixes which one, and the next check makes sure that the step was
    // not 0.
    EXPECT_NEAR(secondary.view.plane.D(), tilted.D() + moved.D() - shownPlane.D(), 1e-9);
    EXPECT_NEAR(std::abs(moved.D() - shownPlane.D()), 5.0, 1e-9);
    // The comparison is exact: the normal has to be carried over, not computed again.
    EXPECT_EQ(secondary.view.plane.GetNormal(), tilted.GetNormal());

    // A section turned away from the link's plane breaks the link instead of moving.
    secondary.view.plane = zolib::Plane(1.0, 0.0, 0.0, 0.0);
    group.ApplyPrimaryPosition(link);
    EXPECT_EQ(secondary.view.placements, 1);
}

// In contrast to the manual link, the secondary takes over the whole plane, orientation included,
// and not just a change of offset. Which route the plane takes depends on the primary's kind.
TEST(SyncMprFollowing, AnAutomaticSecondaryTakesThePrimarysPlaneThroughItsKeeperOnlyFromAnMprPrimary)
{
    workspacetest::SeriesKeeper keeper;
    StackSegment primary(keeper.SeriesOf(workspacetest::AxialStack("mpr2", 4, 2.0)), 1);
    SectionSegment secondary;
    RecordingKeeper orthogonal;
    // The keeper is there from the start, so the direct placement expected below is a choice made
    // for a 2D primary and not the result of a missing keeper.
    secondary.view.group = &orthogonal;
    CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
    group.RecordLink(secondary, SyncLink::kAutomatic, true);
    const SyncLink link = group.GetLinks().front();

    group.ApplyPrimaryPosition(link);
    EXPECT_EQ(orthogonal.placements, 0) << "a 2D primary places the view itself";
    EXPECT_EQ(secondary.view.placements, 1);
    EXPECT_EQ(secondary.view.plane, PlaneOfView(primary.segment, primary.views[0]));
    EXPECT_FALSE(secondary.view.withCorners);

    // An MPR primary hands its section's corners on, through the secondary's keeper.
    SectionSegment mprPrimary;
    // The second half uses the same keeper. Its counter was checked to be 0 above, so a count of 1
    // can only come from the follower of this group.
    mprPrimary.view.plane = AxialPlane(3.0);
    CSegmentSyncGroup& mprGroup = mprPrimary.LeadSyncGroup();
    SectionSegment follower;
    follower.view.group = &orthogonal;
    mprGroup.RecordLink(follower, SyncLink::kAutomatic, true);
    mprGroup.ApplyPrimaryPosition(mprGroup.GetLinks().front());
    EXPECT_EQ(orthogonal.placements, 1);
    EXPECT_EQ(orthogonal.plane, AxialPlane(3.0));
    EXPECT_TRUE(orthogonal.withCorners);

    mprGroup.RemoveLinkWithoutUpdate(follower);
    group.RemoveLinkWithoutUpdate(secondary);
}

// ------------------------------------------------------------------ handing the primary role over

TEST(SyncSwapPrimary, TheDrivenSecondaryLeadsAndTheFormerPrimaryFollowsIt)
{
    workspacetest::SeriesKeeper keeper;
    // Both segments are shared by the two passes of the loop, so each pass has to bring them back
    // to the starting roles, selections and cells before it ends.
    StackSegment primary(keeper.SeriesOf(workspacetest::AxialStack("sw1", 6, 1.0)), 2);
    StackSegment secondary(keeper.SeriesOf(workspacetest::AxialStack("sw2", 6, 1.0, 0.25)), 2);
    struct Case {
        std::int32_t type;
        const char* what;
    };
    for (const Case c : {Case{SyncLink::kAutomatic, "automatic"}, Case{SyncLink::kManual, "manual"}}) {
        SCOPED_TRACE(c.what);
        CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
        group.RecordLink(secondary.segment, c.type, false);
        group.Resync(&primary.segment, &secondary.segment, PackedPosition::None(), PackedPosition::None(), false);
        ASSERT_TRUE(group.IsLinkSynced(&secondary.segment));
        // Both planes are read before the swap, because the swap changes what the group holds and
        // the manual case compares with the old values.
        const zolib::Plane linkPlane = group.GetLinkPlane(&secondary.segment);
        const zolib::Plane reference = group.referencePlane;

        // Without a selected view the secondary cannot take over.
        const PackedPosition cell = secondary.segment.GetViewPosition(&secondary.views[1]);
        EXPECT_FALSE(group.SwapPrimary(&secondary.segment, &primary.segment, {0, 1}, cell));
        // The same call that was just refused now succeeds, so the selection is the one thing that
        // made the difference.
        secondary.views[1].selected = true;
        ASSERT_TRUE(group.SwapPrimary(&secondary.segment, &primary.segment, {0, 1}, cell));

        // The group itself moves: the same object now belongs to the secondary, and the reference
        // taken at the top of the loop stays valid. No second group is made.
        EXPECT_EQ(secondary.segment.GetSyncGroup(), &group);
        EXPECT_EQ(primary.segment.GetSyncGroup(), nullptr);
        EXPECT_EQ(group.GetPrimary(), &secondary.segment);
        EXPECT_EQ(secondary.segment.GetPrimarySegment(), nullptr);
        EXPECT_EQ(primary.segment.GetPrimarySegment(), &secondary.segment);
        // The one link is turned round, not added to. A leftover entry for the old direction would
        // have the new primary follow itself.
        ASSERT_EQ(group.GetLinks().size(), 1u);
        EXPECT_EQ(group.GetLinks().front().secondary, &primary.segment);
        EXPECT_TRUE(group.IsLinkSynced(&primary.segment));
        EXPECT_EQ(group.GetLinkType(&primary.segment), c.type);
        if (c.type == SyncLink::kManual) {
            // The kept distance stays: the two sides only change places.
            EXPECT_EQ(group.referencePlane, linkPlane);
            EXPECT_EQ(group.GetLinkPlane(&primary.segment), reference);
        }

        // Back again, and the group ends with the first primary.
        primary.views[0].selected = true;
        // The selection has to change sides as well, because the segment that takes over needs a
        // selected view. It also leaves the secondary without one, which the refusal at the start
        // of the next pass depends on.
        secondary.views[1].selected = false;
        ASSERT_TRUE(group.SwapPrimary(&primary.segment, &secondary.segment, {0, 0},
                                      primary.segment.GetViewPosition(&primary.views[0])));
        EXPECT_EQ(primary.segment.GetSyncGroup(), &group);
        EXPECT_EQ(secondary.segment.GetPrimarySegment(), &primary.segment);
        primary.views[0].selected = false;
        group.RemoveLinkWithoutUpdate(secondary.segment);
        // Let go quietly, the former follower lays its own images out again; the views of both
        // show their cells as an update would.
        secondary.segment.RebuildPositionTable(-1, false);
        primary.ShowCells();
        secondary.ShowCells();
    }
}

// No swap is called by the test: scrolling the driven segment is enough to hand over the group,
// and the former primary stays linked and synchronised as its follower.
TEST(SyncSwapPrimary, ScrollingTheSecondaryMakesItThePrimary)
{
    workspacetest::SeriesKeeper keeper;
    StackSegment primary(keeper.SeriesOf(workspacetest::AxialStack("ss1", 6, 1.0)), 2);
    StackSegment secondary(keeper.SeriesOf(workspacetest::AxialStack("ss2", 6, 1.0, 0.25)), 2);
    CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
    group.RecordLink(secondary.segment, SyncLink::kAutomatic, false);
    group.Resync(&primary.segment, &secondary.segment, PackedPosition::None(), PackedPosition::None(), false);
    ASSERT_TRUE(group.IsLinkSynced(&secondary.segment));

    // A segment without a selected view cannot take the primary role, so this has to be set before
    // the scroll.
    secondary.views[0].selected = true;
    secondary.segment.Scroll(1, 0, 0);
    EXPECT_EQ(secondary.segment.GetSyncGroup(), &group);
    EXPECT_EQ(primary.segment.GetSyncGroup(), nullptr);
    EXPECT_EQ(primary.segment.GetPrimarySegment(), &secondary.segment);
    EXPECT_TRUE(group.IsLinkSynced(&primary.segment));
    secondary.views[0].selected = false;
}

}
